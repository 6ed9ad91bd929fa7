#pragma once
// UTF-16 views of UTF-8 texts for the helpers that count, cut and index in
// UTF-16 code units, and the white-space classes of the text helpers.
#include <string>
#include <string_view>

namespace quv::textunits {

// Invalid UTF-8 becomes U+FFFD.
std::u16string toUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string toUtf8(std::u16string_view units);
// The first `count` units; when the cut falls inside a surrogate pair the
// pair stays whole, so a prefix never ends in half a character.
std::u16string_view prefix(std::u16string_view units, size_t count);
bool isValidUtf8(std::string_view text);
// The text without white space at both ends (line breaks too when asked).
std::string_view trim(std::string_view text, bool newlines);
// White space and line breaks (separators Z*, U+0009..U+000D, U+0085).
bool isWhitespaceOrNewline(char32_t c);
// White space without line breaks (Zs and tab).
bool isWhitespace(char32_t c);

}  // namespace quv::textunits
