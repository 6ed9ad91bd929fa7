#pragma once
// Helpers for UTF-8 texts (std::string) where lengths and ranges are
// counted in UTF-16 code units, the unit the rest of the client speaks.
//
// Ill-formed UTF-8 never crashes or reads out of bounds: each ill-formed
// sequence counts as one U+FFFD (one UTF-16 unit) and comes out as U+FFFD
// in any text that is rebuilt from UTF-16. Offsets and ranges beyond the
// end are clamped to the end.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// The value of one hexadecimal digit, or -1 when the character is none.
constexpr int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A range of units (UTF-16 units or bytes, as the function says).
struct Range {
    size_t location = 0;
    size_t length = 0;
    constexpr size_t end() const { return location + length; }
    friend constexpr bool operator==(Range, Range) = default;
};

// --- UTF-8 and UTF-16 ---
bool isValidUtf8(std::string_view text);
// The text with every ill-formed sequence replaced by U+FFFD.
std::string sanitizeUtf8(std::string_view text);
std::u16string toUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string fromUtf16(std::u16string_view text);
size_t utf16Length(std::string_view text);
// The UTF-16 unit at an index; nullopt beyond the end.
std::optional<char16_t> utf16UnitAt(std::string_view text, size_t index);

// --- Offsets and ranges ---
// Byte offset of a UTF-16 offset. An offset inside a surrogate pair moves
// back to the start of its code point.
size_t byteOffsetForUtf16(std::string_view text, size_t utf16Offset);
// UTF-16 offset of a byte offset. An offset inside a multi-byte sequence
// moves back to the start of its code point.
size_t utf16OffsetForByte(std::string_view text, size_t byteOffset);
// Ranges are widened to whole code points: a range never splits one.
Range byteRangeForUtf16(std::string_view text, Range utf16Range);
Range utf16RangeForBytes(std::string_view text, Range byteRange);

std::string substringUtf16(std::string_view text, Range utf16Range);
// From a UTF-16 offset to the end.
std::string substringUtf16(std::string_view text, size_t fromUtf16);
std::string replaceUtf16(std::string_view text, Range utf16Range, std::string_view replacement);
// UTF-16 offset of the first occurrence of `needle` at or after a UTF-16
// offset (plain, case-sensitive); nullopt when absent or when needle is empty.
std::optional<size_t> findUtf16(std::string_view text, std::string_view needle, size_t fromUtf16 = 0);

// --- Composed character sequences (what a reader sees as one character:
// a letter with its accents, an emoji with modifiers, a flag) ---
// The UTF-16 range of the sequence containing the unit at an index; an
// empty range at the end when the index is beyond it.
Range composedCharacterRange(std::string_view text, size_t utf16Index);
// The UTF-16 ranges of every sequence, in order.
std::vector<Range> composedCharacterRanges(std::string_view text);
// A UTF-16 range widened so that it never splits a sequence.
Range composedCharacterRangeFor(std::string_view text, Range utf16Range);

// --- Code points ---
std::vector<char32_t> codePoints(std::string_view text);
// Calls `visit` with every code point and its byte range.
void forEachCodePoint(std::string_view text, const std::function<void(char32_t, Range bytes)>& visit);

// --- Case and white space ---
std::string toLower(std::string_view text);

std::string toUpper(std::string_view text);
// White space: space separators and the tab.
bool isWhitespace(char32_t c);
// White space, line and paragraph separators and the line-break controls
// (U+000A..U+000D, U+0085).
bool isWhitespaceOrNewline(char32_t c);
std::string trimWhitespace(std::string_view text);
std::string trimWhitespaceAndNewlines(std::string_view text);
// True when nothing is left after trimming white space and line breaks.
bool isBlank(std::string_view text);

// Every byte other than letters, digits, "-", ".", "_" and "~" as "%XX"
// (upper-case hexadecimal), as in query values and form bodies.
std::string percentEncodeUnreserved(std::string_view text);
// An address made loadable: every byte that may not stand in an address
// (spaces, quotes, non-ASCII bytes of UTF-8 text, ...) as "%XX", while the
// separators and sub-delimiters of an address (":/?#[]@!$&'()*+,;="), "%"
// and the unreserved characters stay as they are.
std::string percentEncodeAddress(std::string_view text);
// "%XX" back to bytes; nullopt for a "%" not followed by two hex digits.
std::optional<std::string> percentDecoded(std::string_view text);

// The text as one double-quoted script string literal, valid as JSON too:
// quotes, backslashes and control characters escaped, and "<", ">", "&", "'"
// and the line and paragraph separators U+2028 and U+2029 as "\\uXXXX", so
// the literal can neither close its script element nor end its line. Bytes
// that are not UTF-8 become U+FFFD first. The one escaping for every value a
// script is built around.
std::string scriptStringLiteral(std::string_view text);

// --- Numbers ---
// A decimal integer with an optional sign, white space and line breaks
// allowed around it, nothing else. nullopt when the text is not such a
// number or does not fit in 64 bits.
std::optional<int64_t> parseInteger(std::string_view text);
// A decimal floating-point number ("12", "-1.5", ".5", "3.", "1e-3") with the
// same rules; no hexadecimal, infinity or NaN. nullopt when out of range.
std::optional<double> parseDouble(std::string_view text);
// Whether the text is a plain decimal number: spaces, tabs and line ends
// around it, an optional sign, digits with at most one decimal point ("5",
// "-0.5", ".5", "3."); no exponent, no other white space. How a reply writes
// an amount as text.
bool isPlainDecimal(std::string_view text);

}  // namespace platform::text
