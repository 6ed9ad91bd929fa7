#pragma once
// Text helpers used by every form and list: blankness, input checks, regular
// expression edits, display length (a UTF-16 unit below 128 counts one half,
// any other one), cutting, grouping, tag stripping and the sensitive-word
// check. Lengths and indexes are in UTF-16 code units unless said otherwise.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {
class Date;
}
namespace platform::ui {
struct Font;
struct Color;
struct Size;
class AttributedString;
}  // namespace platform::ui

namespace quv::NSStringCategory {

// The text without white space and line breaks at both ends.
std::string trimWithSpace(std::string_view text);
// Whether nothing is left after trimWithSpace.
bool isEmpty(std::string_view text);
// nil, or nothing left after trimming white space and line breaks.
bool isNullOrEmpty(const std::optional<std::string>& text);
bool isNullOrEmpty(std::string_view text);
bool isNullOrEmpty(const std::string& text);
bool isNullOrEmpty(const char* text);
// Plain, case-sensitive containment; false when either text is empty.
bool contains(std::string_view text, std::string_view other);
// Whole-text matches of ^[a-zA-Z0-9]*$ and ^[0-9]*$ (an empty text matches).
bool isDigitOrLetter(std::string_view text);
bool isDigit(std::string_view text);
// One integer (or floating-point number), white space allowed around it, nothing else.
bool isIntString(std::string_view text);
bool isFloatString(std::string_view text);

// Every match of `pattern` replaced by `replacement` ($1 references allowed).
// An empty text or a pattern that does not compile gives the text unchanged.
std::string replaceStringWithRegular(std::string_view text, std::string_view pattern,
                                     std::string_view replacement = {});
// The first match; empty when the pattern does not compile or nothing matches.
std::string subStringWithRegular(std::string_view text, std::string_view pattern);
// The part before the first occurrence of `str` (with `str` appended when
// `include`); nullopt when `str` is empty or absent.
std::optional<std::string> substringWithStr(std::string_view text, std::string_view str, bool include);
// Only the digits 0-9 of the text.
std::string ExtractionNumberByString(std::string_view text);
std::string toStringWith(int64_t number);
// At most 9 units: unchanged; otherwise the part before the first "T", or the first 10 units.
std::string toShortDateStr(std::string_view text);
// Every "T" made a space, then parsed as "yyyy-MM-dd HH:mm:ss" (device zone).
std::optional<platform::Date> toDateWithTdate(std::string_view text);
// A space before every unit whose index is a positive multiple of n (n < 1: unchanged).
std::string formatStringSeparatedByNumber(std::string_view text, int64_t n);
// 11 units become 3-4-4 groups separated by spaces; anything else is unchanged.
std::string formatStringAsPhoneNumber(std::string_view text);
// Removes every tag; trims white space and line breaks when asked.
std::string stringByConvertingHTMLToPlain(std::string_view html, bool trimWhiteSpace);

// Display length rounded up: ceil((units below 128 + 2 * other units) / 2).
int64_t getTextLength(std::string_view text);
// The prefix that reaches a display length of n (the unit that reaches or
// crosses the limit stays); the whole text when it is shorter.
std::string subStringWithText(std::string_view text, int64_t maxLength);

// The width and the height (rounded up to a whole point) of the text laid
// out in the font within the width; a nil text gives a height of 0.
platform::ui::Size getHeightWithText(const std::optional<std::string>& text, double width,
                                     const platform::ui::Font& font);

// The process-wide sensitive-word list, loaded on first use (and retried
// while it is empty). In the "QuvOrvin" edition it comes from
// Documents/Sensitive.plist ("SensitiveArray"), elsewhere from the edition's
// resource bundle "ResourcesFor<name>.bundle/plist/Sensitive.plist".
std::vector<std::string> preLoadSensitiveWords();
// Whether a listed word occurs; the one that occurs earliest (the first
// listed on a tie) is stored in `outWord`.
bool isHaveSensitiveWordWithContent(std::string_view content, std::string* outWord);
// Forgets the loaded list (tests, edition switches).
void resetSensitiveWords();

}  // namespace quv::NSStringCategory

namespace quv::NSStringTzUrl {

// The query of a link as a dictionary of texts (a later pair replaces an
// earlier one with the same key); nullopt when the link has no "?".
std::optional<nlohmann::json> UrlParametersToDictionary(std::string_view link);

}  // namespace quv::NSStringTzUrl

namespace quv::NSStringAttribute {

// The text in colour 1 and the system font of size 1, with the first
// occurrence of `hint` in colour 2 and size 2.
platform::ui::AttributedString attributedStringWithColor(const std::string& text, const platform::ui::Color& color,
                                                         double fontSize, const std::string& hint,
                                                         const platform::ui::Color& hintColor, double hintFontSize);

}  // namespace quv::NSStringAttribute

namespace quv::NSStringPinyin {

// '#' for no letter; ASCII letters and digits themselves; a CJK unified
// ideograph (U+4E00..U+9FA5) its upper-case pinyin initial.
char letterPinyinAtIndex(std::string_view text, int64_t index);
char firstLetter(std::string_view text);
// Initials compared position by position, then the shorter text first: -1, 0 or 1.
int64_t pinyinCompareTo(std::string_view text, std::string_view other);
// The initials of every UTF-16 unit: two texts' keys compare as the texts
// compare by pinyinCompareTo, so a long list is sorted with one key per text.
std::string pinyinSortKey(std::string_view text);

}  // namespace quv::NSStringPinyin
