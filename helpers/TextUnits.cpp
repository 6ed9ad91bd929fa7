/*
 * Converts text between UTF-8 and UTF-16 and cuts, checks and trims it with ICU. prefix counts
 * UTF-16 units, while isValidUtf8 and trim walk UTF-8 bytes one code point at a time. Lengths are
 * passed to ICU as int32_t, so a text must fit that range.
 */
#include "helpers/TextUnits.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace quv::textunits {

// Malformed bytes do not fail here; ICU replaces them with U+FFFD.
std::u16string toUtf16(std::string_view text) {
    icu::UnicodeString converted =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    return std::u16string(converted.getBuffer(), static_cast<size_t>(converted.length()));
}

std::string toUtf8(std::u16string_view units) {
    std::string out;
    // This constructor aliases the units instead of copying them, and false says that no
    // terminating zero is promised.
    icu::UnicodeString(false, units.data(), static_cast<int32_t>(units.size())).toUTF8String(out);
    return out;
}

std::u16string_view prefix(std::u16string_view units, size_t count) {
    if (count >= units.size()) return units;
    // A cut inside a surrogate pair moves one unit on, so the result may hold count + 1 units: "a"
    // plus a two-unit emoji, cut at 2, gives 3.
    if (count > 0 && U16_IS_LEAD(units[count - 1]) && U16_IS_TRAIL(units[count])) ++count;
    return units.substr(0, count);
}

bool isValidUtf8(std::string_view text) {
    int32_t i = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    auto length = static_cast<int32_t>(text.size());
    while (i < length) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

bool isWhitespaceOrNewline(char32_t c) {
    // These are control characters, which u_charType does not class as separators, so they are
    // tested by value.
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85) return true;
    int8_t type = u_charType(static_cast<UChar32>(c));
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

std::string_view trim(std::string_view text, bool newlines) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    auto length = static_cast<int32_t>(text.size());
    int32_t start = -1;
    int32_t end = 0;
    for (int32_t i = 0; i < length;) {
        int32_t at = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // A malformed sequence gives a negative c, which counts as text and is never trimmed.
        bool space = c >= 0 && (newlines ? isWhitespaceOrNewline(static_cast<char32_t>(c))
                                         : isWhitespace(static_cast<char32_t>(c)));
        if (space) continue;
        // start is fixed at the first non-space and end follows each later one, so inner spaces
        // stay: "  a b " gives start 2, end 5. The result views the caller's bytes and must not
        // outlive them.
        if (start < 0) start = at;
        end = i;
    }
    if (start < 0) return {};
    return text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

bool isWhitespace(char32_t c) {
    return c == 0x09 || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

}  // namespace quv::textunits
