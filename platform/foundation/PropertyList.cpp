/*
 * Turns an XML property list into a JSON value in one forward pass, reading just the XML that such
 * lists need. parse() checks the encoding, document() requires one plist element around one value,
 * and element() calls itself for the contents of arrays and dictionaries. The reading methods
 * share one position and move it past what they have consumed. Any failure travels up as nullopt
 * without rewinding, so a caller gets the whole document or nothing.
 */
#include "platform/foundation/PropertyList.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"

using nlohmann::json;

namespace platform::propertylist {
namespace {

// Bounds the recursion of element(), and with it the stack. The value directly inside plist has
// depth 0, so 257 levels are read and an element one level further down fails the document.
constexpr int kMaxDepth = 256;

// Holds a view of the caller's text, which must outlive the reader. The position is not reset, so
// one reader reads one document.
class Reader {
public:
    explicit Reader(std::string_view xml) : xml_(xml) {}

    std::optional<json> document() {
        skipProlog();
        std::string_view name;
        bool empty = false;
        if (!openTag(name, empty) || name != "plist") return std::nullopt;
        if (empty) return std::nullopt;
        auto value = element(0);
        if (!value) return std::nullopt;
        skipSpace();
        if (!closeTag("plist")) return std::nullopt;
        skipSpace();
        // Only whitespace may follow the closing plist tag; anything else refuses a document that
        // was otherwise read in full.
        return pos_ == xml_.size() ? value : std::nullopt;
    }

private:
    void skipSpace() {
        while (pos_ < xml_.size() &&
               (xml_[pos_] == ' ' || xml_[pos_] == '\t' || xml_[pos_] == '\n' || xml_[pos_] == '\r'))
            ++pos_;
    }

    bool startsWith(std::string_view s) const { return xml_.substr(pos_, s.size()) == s; }

    bool skipPast(std::string_view end) {
        size_t at = xml_.find(end, pos_);
        if (at == std::string_view::npos) return false;
        pos_ = at + end.size();
        return true;
    }

    // XML declaration, DOCTYPE and comments before the root.
    void skipProlog() {
        // "<!--" is tested before "<!", which it also begins with; otherwise a comment holding a
        // '>' would end there. An unterminated part leaves the position where it is, and
        // document() then fails because the next tag is not plist.
        while (true) {
            skipSpace();
            if (startsWith("<?")) {
                if (!skipPast("?>")) return;
            } else if (startsWith("<!--")) {
                if (!skipPast("-->")) return;
            } else if (startsWith("<!")) {
                if (!skipPast(">")) return;
            } else {
                return;
            }
        }
    }

    void skipComments() {
        while (true) {
            skipSpace();
            if (!startsWith("<!--") || !skipPast("-->")) return;
        }
    }

    // "<name attr...>" or "<name/>"; leaves the position after it.
    bool openTag(std::string_view& name, bool& empty) {
        skipComments();
        if (pos_ >= xml_.size() || xml_[pos_] != '<' || startsWith("</")) return false;
        size_t close = xml_.find('>', pos_);
        if (close == std::string_view::npos) return false;
        std::string_view inside = xml_.substr(pos_ + 1, close - pos_ - 1);
        // "<array/>" and "<array />" both give the name "array" with `empty` set. Attributes are
        // dropped: for plist version="1.0" the name is "plist". The name is a view into the
        // document, so it stays valid as the position moves on.
        empty = !inside.empty() && inside.back() == '/';
        if (empty) inside.remove_suffix(1);
        name = inside.substr(0, inside.find_first_of(" \t\r\n"));
        pos_ = close + 1;
        return !name.empty();
    }

    bool closeTag(std::string_view name) {
        skipComments();
        std::string expected = "</" + std::string(name);
        if (!startsWith(expected)) return false;
        pos_ += expected.size();
        skipSpace();
        // Requiring '>' after optional space keeps "</strings>" from closing "string", whose name
        // it begins with.
        if (pos_ >= xml_.size() || xml_[pos_] != '>') return false;
        ++pos_;
        return true;
    }

    // Character data up to the closing tag, entities decoded.
    std::optional<std::string> text(std::string_view name) {
        size_t end = xml_.find("</", pos_);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view raw = xml_.substr(pos_, end - pos_);
        // A '<' before the closing tag means a child element, a comment or a CDATA section inside
        // the text, and each is refused. Entities are decoded after this check, so "&lt;" in the
        // text does not count as markup.
        if (raw.find('<') != std::string_view::npos) return std::nullopt;
        pos_ = end;
        auto decoded = decodeEntities(raw);
        if (!decoded || !closeTag(name)) return std::nullopt;
        return decoded;
    }

    static std::optional<std::string> decodeEntities(std::string_view raw) {
        std::string out;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            size_t semi = raw.find(';', i);
            if (semi == std::string_view::npos) return std::nullopt;
            std::string_view entity = raw.substr(i + 1, semi - i - 1);
            if (entity == "amp") {
                out += '&';
            } else if (entity == "lt") {
                out += '<';
            } else if (entity == "gt") {
                out += '>';
            } else if (entity == "quot") {
                out += '"';
            } else if (entity == "apos") {
                out += '\'';
            } else if (entity.size() > 1 && entity[0] == '#') {
                // "#x41" and "#65" both give 65, the letter A. The size check above makes
                // entity[1] readable, and "#x" alone leaves no digits and is refused below.
                bool hex = entity[1] == 'x' || entity[1] == 'X';
                std::string_view digits = entity.substr(hex ? 2 : 1);
                uint32_t code = 0;
                auto result = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
                // from_chars stops at the first character that is no digit, so the end pointer is
                // compared to refuse "12z". Zero, values past the last code point and lone
                // surrogates are no XML characters.
                if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size() ||
                    code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
                    return std::nullopt;
                }
                std::u16string units;
                // Code points from 0x10000 up need a surrogate pair. For 0x1F600 the offset is
                // 0xF600: its upper bits, 0x3D, give 0xD83D, and its lower ten, 0x200, give
                // 0xDE00.
                if (code >= 0x10000) {
                    units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
                    units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
                } else {
                    units += static_cast<char16_t>(code);
                }
                out += text::fromUtf16(units);
            } else {
                return std::nullopt;
            }
            // Lands on the ';', and the loop's own increment steps past it.
            i = semi;
        }
        return out;
    }

    std::optional<json> element(int depth) {
        if (depth > kMaxDepth) return std::nullopt;
        std::string_view name;
        bool empty = false;
        if (!openTag(name, empty)) return std::nullopt;
        if (name == "true" || name == "false") {
            if (!empty && !closeTag(name)) return std::nullopt;
            return json(name == "true");
        }
        if (name == "array" || name == "dict") {
            json container = name == "array" ? json::array() : json::object();
            if (empty) return container;
            // Ends at any closing tag; closeTag below then checks that it is the container's own.
            // When the text runs out first, openTag fails, so the loop cannot run on.
            while (true) {
                skipComments();
                if (startsWith("</")) break;
                if (name == "array") {
                    auto value = element(depth + 1);
                    if (!value) return std::nullopt;
                    container.push_back(std::move(*value));
                    continue;
                }
                std::string_view keyName;
                bool keyEmpty = false;
                if (!openTag(keyName, keyEmpty) || keyName != "key") return std::nullopt;
                std::optional<std::string> key = keyEmpty ? std::optional<std::string>("") : text("key");
                if (!key) return std::nullopt;
                auto value = element(depth + 1);
                if (!value) return std::nullopt;
                // A key that appears twice keeps its later value.
                container[*key] = std::move(*value);
            }
            if (!closeTag(name)) return std::nullopt;
            return container;
        }
        std::optional<std::string> content = empty ? std::optional<std::string>("") : text(name);
        if (!content) return std::nullopt;
        // Dates and data stay strings exactly as written, surrounding whitespace included; the
        // base64 of data is not decoded.
        if (name == "string" || name == "date" || name == "data") return json(*content);
        if (name == "integer") {
            if (auto n = text::parseInteger(*content)) return json(*n);
            return std::nullopt;
        }
        if (name == "real") {
            auto d = text::parseDouble(*content);
            // JSON has no infinity or NaN, so a real that parses to one fails the document.
            if (d && std::isfinite(*d)) return json(*d);
            return std::nullopt;
        }
        return std::nullopt;
    }

    std::string_view xml_;
    // Index of the next unread byte. It must not pass the size of xml_, since substr in startsWith
    // throws beyond the end.
    size_t pos_ = 0;
};

}  // namespace

std::optional<json> parse(std::string_view xml) {
    // XML text is UTF-8; anything else would hand on texts no writer takes.
    if (!text::isValidUtf8(xml)) return std::nullopt;
    return Reader(xml).document();
}

// An unreadable file and a malformed one both give nullopt, so the caller cannot tell them apart.
std::optional<json> parseFile(const std::filesystem::path& path) {
    auto bytes = sandbox::readFile(path);
    if (!bytes) return std::nullopt;
    return parse(*bytes);
}

}  // namespace platform::propertylist
