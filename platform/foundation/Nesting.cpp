/*
 * Reads JSON and CBOR with a cap on how deeply containers may nest, so that hostile or broken
 * input cannot drive recursion without bound. JSON is built in one pass by a handler that counts
 * levels before it passes each container on. CBOR takes two passes, one that only counts and one
 * that builds. For JSON the result tells too deep from malformed, and for string input a plain
 * bracket scan backs up that answer.
 */
#include "platform/foundation/Nesting.h"

#include <nlohmann/json.hpp>

namespace platform::nesting {
namespace {

using nlohmann::json;

// Reads nothing but the nesting: refuses the first container past the
// limit, which stops the reader before it recurses any deeper.
class DepthCheck final : public nlohmann::json_sax<json> {
public:
    explicit DepthCheck(int limit) : limit_(limit) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    // Returning false makes the parser stop. With a limit of 2, the third nested opening raises
    // depth_ to 3 and is refused, while siblings are unlimited because each end lowers the count
    // again.
    bool start_object(std::size_t) override { return ++depth_ <= limit_; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return --depth_ >= 0; }
    bool start_array(std::size_t) override { return ++depth_ <= limit_; }
    bool end_array() override { return --depth_ >= 0; }
    bool parse_error(std::size_t, const std::string&, const json::exception&) override { return false; }

private:
    int limit_;
    int depth_ = 0;
};

// The JSON library's own reader of values, refusing the first container
// past the limit before it is built.
class LimitedDom {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    // With exceptions off, the inner reader reports a syntax error by returning false, so
    // readLimited sees failures as a plain result.
    LimitedDom(json& result, int limit) : dom_(result, /*allow_exceptions=*/false), limit_(limit) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) { return dom_.number_float(value, text); }
    bool string(string_t& value) { return dom_.string(value); }
    bool binary(binary_t& value) { return dom_.binary(value); }
    // The depth test must come first: the short circuit keeps a refused container from reaching
    // the inner reader.
    bool start_object(std::size_t size) { return deeper() && dom_.start_object(size); }
    bool key(string_t& value) { return dom_.key(value); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t size) { return deeper() && dom_.start_array(size); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        return dom_.parse_error(position, token, error);
    }

    // Tells a refusal for depth from a syntax error, since both make sax_parse return false.
    bool tooDeep() const { return tooDeep_; }

private:
    bool deeper() {
        if (++depth_ <= limit_) return true;
        tooDeep_ = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int limit_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

template <class Input>
JsonRead readLimited(Input&& input, json& value, int limit) {
    // Parsing fills a local, so the caller's value stays unchanged unless the whole text was read.
    json read;
    LimitedDom dom(read, limit);
    if (json::sax_parse(std::forward<Input>(input), &dom)) {
        value = std::move(read);
        return JsonRead::Value;
    }
    return dom.tooDeep() ? JsonRead::TooDeep : JsonRead::NotJson;
}

}  // namespace

// The stream is consumed by the one pass and not scanned again, so text that breaks before its
// deep part is NotJson here, where the string version may say TooDeep.
JsonRead readJson(std::istream& text, json& value, int limit) {
    return readLimited(text, value, limit);
}

JsonRead readJson(std::string_view text, json& value, int limit) {
    const JsonRead read = readLimited(text, value, limit);
    // With a limit of 2, "x [[[" fails at the x and would be NotJson, but the scan below counts
    // three open brackets and the answer becomes TooDeep.
    if (read != JsonRead::NotJson) return read;
    // Text the library stops reading early may still nest too deep further on.
    return jsonWithinLimit(text, limit) ? JsonRead::NotJson : JsonRead::TooDeep;
}

// Counts brackets outside strings and checks nothing else, so true does not mean the text is valid
// JSON. Going byte by byte works for UTF-8, as the bytes of a multi-byte character never equal
// these ASCII signs.
bool jsonWithinLimit(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string. After a
                // trailing backslash the index passes the end and the loop stops.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<json> readCbor(std::string_view bytes, int limit) {
    DepthCheck check(limit);
    // Runs before from_cbor so that the tree is built only from input known to be within the
    // limit. Strict also refuses bytes left over after the first value.
    if (!json::sax_parse(bytes.begin(), bytes.end(), &check, json::input_format_t::cbor, /*strict=*/true)) {
        return std::nullopt;
    }
    json value = json::from_cbor(bytes.begin(), bytes.end(), /*strict=*/true, /*allow_exceptions=*/false);
    // Too deep and malformed input both come back as nullopt; a caller cannot tell them apart.
    if (value.is_discarded()) return std::nullopt;
    return value;
}

}  // namespace platform::nesting
