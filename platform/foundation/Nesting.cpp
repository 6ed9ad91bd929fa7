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

}  // namespace

bool jsonWithinLimit(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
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
    if (!json::sax_parse(bytes.begin(), bytes.end(), &check, json::input_format_t::cbor, /*strict=*/true)) {
        return std::nullopt;
    }
    json value = json::from_cbor(bytes.begin(), bytes.end(), /*strict=*/true, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

}  // namespace platform::nesting
