/*
 * Checks, edits and measures UTF-8 text, reads a link's query into JSON and ranks texts by pinyin
 * initial. Code that counts or cuts by position goes through UTF-16 units, while the digit and
 * letter checks look at single bytes. The number checks share one scanner that has to reach the
 * end of the text. The pinyin functions all rest on one mapping from a unit to a letter, which
 * keeps sort keys and direct comparison in step. No function here keeps state between calls.
 */
#include "utilities/NSStringCategory.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Text.h"
#include "utilities/PinyinTable.h"

namespace quv::NSStringCategory {
namespace {

// Tests bytes, not characters: the bytes of a non-ASCII UTF-8 character lie outside the ranges
// both predicates below accept, so such a text fails. An empty text passes, as the loop finds
// nothing to reject.
bool allAscii(std::string_view text, bool (*accept)(char)) {
    for (char c : text) {
        if (!accept(c)) return false;
    }
    return true;
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAsciiAlnum(char c) {
    return isAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A number scanner that skips white space and line breaks before the number
// and must then stand at the end (only skippable characters left).
class NumberScanner {
public:
    explicit NumberScanner(std::string_view text) : text_(text) {}

    // For " -12 " the space and the sign are passed, two digits are counted and the last space is
    // skipped, so the check holds; "12a" stops at the a and fails. The position is not reset
    // afterwards, so one scanner serves one check.
    bool integerToEnd() {
        skipSpace();
        sign();
        if (digits() == 0) return false;
        return atEnd();
    }

    // Digits may be missing on one side of the point but not on both: "5." and ".5" pass, "."
    // fails.
    bool floatToEnd() {
        skipSpace();
        sign();
        size_t whole = digits();
        size_t fraction = 0;
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            fraction = digits();
        }
        if (whole + fraction == 0) return false;
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            size_t mark = pos_;
            ++pos_;
            sign();
            // An exponent mark without digits is not part of the number. Going back to it makes
            // atEnd fail on the "e", so "1e" and "1e+" are refused while "1e+5" passes.
            if (digits() == 0) pos_ = mark;
        }
        return atEnd();
    }

private:
    void skipSpace() {
        std::string_view rest = text_.substr(pos_);
        std::string trimmed = platform::text::trimWhitespaceAndNewlines(rest);
        if (trimmed.empty()) {
            // Blank remainders need their own branch: searching for an empty text would give 0,
            // the position would not move, and "12 " would never reach the end.
            pos_ = text_.size();
        } else {
            // The trimmed text starts with a character that is not white space, so its first
            // occurrence lies right behind the leading white space: "  7 " trims to "7", found at
            // 2.
            pos_ += rest.find(trimmed);
        }
    }
    void sign() {
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
    }
    size_t digits() {
        size_t n = 0;
        while (pos_ < text_.size() && isAsciiDigit(text_[pos_])) ++pos_, ++n;
        return n;
    }
    bool atEnd() {
        skipSpace();
        return pos_ == text_.size();
    }

    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

std::string trimWithSpace(std::string_view text) {
    return platform::text::trimWhitespaceAndNewlines(text);
}

bool isEmpty(std::string_view text) {
    return platform::text::isBlank(text);
}

bool isNullOrEmpty(const std::optional<std::string>& text) {
    return !text || isEmpty(*text);
}
bool isNullOrEmpty(std::string_view text) {
    return isEmpty(text);
}
// A std::string converts equally well to the optional and to the string_view, so without this
// overload such a call would be ambiguous. The const char* overload settles the same question for
// literals.
bool isNullOrEmpty(const std::string& text) {
    return isEmpty(text);
}
bool isNullOrEmpty(const char* text) {
    // The null test has to come first, because building a string_view from a null pointer is
    // undefined.
    return text == nullptr || isEmpty(text);
}

bool contains(std::string_view text, std::string_view other) {
    // find reports an empty search text at position 0, which would otherwise count as contained.
    if (text.empty() || other.empty()) return false;
    return text.find(other) != std::string_view::npos;
}

bool isDigitOrLetter(std::string_view text) {
    return allAscii(text, isAsciiAlnum);
}
bool isDigit(std::string_view text) {
    return allAscii(text, isAsciiDigit);
}

bool isIntString(std::string_view text) {
    return NumberScanner(text).integerToEnd();
}
bool isFloatString(std::string_view text) {
    return NumberScanner(text).floatToEnd();
}

std::string replaceStringWithRegular(std::string_view text, std::string_view pattern, std::string_view replacement) {
    // An empty text returns before the pattern is tried, so even a pattern that matches nothing at
    // all, such as "^", inserts no replacement.
    if (text.empty()) return std::string(text);
    return platform::Regex::compile(pattern).replaceAll(text, replacement);
}

std::string subStringWithRegular(std::string_view text, std::string_view pattern) {
    if (text.empty()) return std::string(text);
    auto match = platform::Regex::compile(pattern).firstMatch(text);
    return match ? match->text() : std::string();
}

// With "a=b=c" and "=" the result is "a", or "a=" when included. A match at the very start without
// include gives an empty text, which callers must tell apart from nullopt.
std::optional<std::string> substringWithStr(std::string_view text, std::string_view str, bool include) {
    if (str.empty()) return std::nullopt;
    size_t at = text.find(str);
    if (at == std::string_view::npos) return std::nullopt;
    std::string out(text.substr(0, at));
    if (include) out += str;
    return out;
}

// Digits from separate places run together: "a1-2" gives "12".
std::string ExtractionNumberByString(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (isAsciiDigit(c)) out += c;
    }
    return out;
}

std::string toStringWith(int64_t number) {
    return std::to_string(number);
}

std::string toShortDateStr(std::string_view text) {
    if (platform::text::utf16Length(text) <= 9) return std::string(text);
    // The length check above guarantees at least 10 units, so the fallback cut stays within the
    // text. "2024-05-06T07:08" is cut at its T, index 10, and "2024-05-06 07:08" at the fallback,
    // both leaving "2024-05-06".
    size_t t = platform::text::findUtf16(text, "T").value_or(10);
    return platform::text::substringUtf16(text, platform::text::Range{0, t});
}

std::optional<platform::Date> toDateWithTdate(std::string_view text) {
    std::string spaced(text);
    std::replace(spaced.begin(), spaced.end(), 'T', ' ');
    return platform::DateFormatter("yyyy-MM-dd HH:mm:ss").parse(spaced);
}

std::string formatStringSeparatedByNumber(std::string_view text, int64_t n) {
    // This also keeps zero away from the division and the remainder below, and negative values
    // away from the unsigned casts.
    if (n < 1) return std::string(text);
    std::u16string units = platform::text::toUtf16(text);
    std::u16string out;
    out.reserve(units.size() + units.size() / static_cast<size_t>(n));
    for (size_t i = 0; i < units.size(); ++i) {
        // Testing i before adding the unit means no space at the start or the end: "123456" by 3
        // gives "123 456".
        if (i > 0 && i % static_cast<size_t>(n) == 0) out += u' ';
        out += units[i];
    }
    return platform::text::fromUtf16(out);
}

std::string formatStringAsPhoneNumber(std::string_view text) {
    std::u16string units = platform::text::toUtf16(text);
    if (units.size() != 11) return std::string(text);
    // "12345678901" becomes "123 4567 8901".
    return platform::text::fromUtf16(units.substr(0, 3) + u' ' + units.substr(3, 4) + u' ' + units.substr(7));
}

std::string stringByConvertingHTMLToPlain(std::string_view html, bool trimWhiteSpace) {
    // Tags are located in the unchanged input and erased from this copy, so pos stays valid
    // however much the copy shrinks.
    std::string working(html);
    size_t pos = 0;
    while (pos < html.size()) {
        size_t open = html.find('<', pos);
        if (open == std::string_view::npos) break;
        size_t close = html.find('>', open);
        // A "<" without a later ">" takes the rest of the input as its tag and ends the scan. In
        // "a < b" the tag becomes "< b>", which the copy does not hold, so the text stays.
        std::string tag(html.substr(open, close == std::string_view::npos ? std::string_view::npos : close - open));
        pos = close == std::string_view::npos ? html.size() : close;
        tag += '>';
        // Erases each occurrence of this exact tag at once; when the scan meets a repeat later,
        // there is nothing left to find. The search resumes at the erased position, where the
        // following text has moved up.
        for (size_t at = working.find(tag); at != std::string::npos; at = working.find(tag, at)) {
            working.erase(at, tag.size());
        }
    }
    return trimWhiteSpace ? trimWithSpace(working) : working;
}

// Counts in halves to stay with integers, and adding 1 before halving rounds up: "abc" is 3 halves
// and gives 2. A character stored as a surrogate pair adds 4 halves, so 2.
int64_t getTextLength(std::string_view text) {
    int64_t halfUnits = 0;
    for (char16_t unit : platform::text::toUtf16(text)) halfUnits += unit < 128 ? 1 : 2;
    return (halfUnits + 1) / 2;
}

// The limit is compared in halves too. For a limit of 2, "abcde" reaches 4 halves at its fourth
// unit and gives "abcd". Three ASCII letters followed by an ideograph go from 3 to 5 halves, so
// the ideograph stays and getTextLength of the result is 3.
std::string subStringWithText(std::string_view text, int64_t maxLength) {
    std::u16string units = platform::text::toUtf16(text);
    int64_t halfUnits = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        halfUnits += units[i] < 128 ? 1 : 2;
        // A cut inside a surrogate pair keeps the pair whole.
        if (halfUnits >= 2 * maxLength) return platform::text::substringUtf16(text, platform::text::Range{0, i + 1});
    }
    return std::string(text);
}

}  // namespace quv::NSStringCategory

namespace quv::NSStringTzUrl {

namespace {

// Percent escapes decoded as UTF-8; nullopt when an escape is malformed or
// the result is not UTF-8.
std::optional<std::string> percentDecoded(std::string_view text) {
    auto out = platform::text::percentDecoded(text);
    if (!out || !platform::text::isValidUtf8(*out)) return std::nullopt;
    return out;
}

// Returns at least one part, and empty parts are kept: "a&&b" by "&" gives "a", "" and "b". The
// parts are views into the text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}
}  // namespace

std::optional<nlohmann::json> UrlParametersToDictionary(std::string_view link) {
    size_t question = link.find('?');
    if (question == std::string_view::npos) return std::nullopt;
    nlohmann::json result = nlohmann::json::object();
    for (std::string_view pair : split(link.substr(question + 1), '&')) {
        // Only one or two parts make an entry: in "a=1&b&c=2=3" a gets "1", b gets an empty text
        // and c, with three parts, is left out. Keys are stored without decoding.
        std::vector<std::string_view> parts = split(pair, '=');
        if (parts.size() == 1) {
            result[std::string(parts[0])] = "";
        } else if (parts.size() == 2) {
            // A value whose escapes do not decode is kept as it came (never nil).
            std::optional<std::string> value = percentDecoded(parts[1]);
            result[std::string(parts[0])] = value ? *value : std::string(parts[1]);
        }
    }
    return result;
}

}  // namespace quv::NSStringTzUrl

namespace quv::NSStringPinyin {

namespace {
char letterOfUnit(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) return static_cast<char>(c);
    // The range test is what keeps the table index within bounds: U+4E00 reads entry 0 and U+9FA5
    // the last one. An entry outside a-z yields '#'.
    if (c >= pinyin::kFirstIdeograph && c <= pinyin::kLastIdeograph) {
        char letter = pinyin::kInitials[c - pinyin::kFirstIdeograph];
        return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : '#';
    }
    return '#';
}
}  // namespace

char letterPinyinAtIndex(std::string_view text, int64_t index) {
    std::u16string units = platform::text::toUtf16(text);
    if (index < 0 || static_cast<uint64_t>(index) >= units.size()) return '#';
    return letterOfUnit(units[static_cast<size_t>(index)]);
}

char firstLetter(std::string_view text) {
    return letterPinyinAtIndex(text, 0);
}

std::string pinyinSortKey(std::string_view text) {
    const std::u16string units = platform::text::toUtf16(text);
    // One letter per unit keeps the key as long as the text in units, so a shorter text still
    // sorts before a longer one that starts with it. The letters are all ASCII, so plain string
    // comparison orders them as pinyinCompareTo does.
    std::string key(units.size(), '#');
    for (size_t i = 0; i < units.size(); ++i) key[i] = letterOfUnit(units[i]);
    return key;
}

// Order follows the ASCII codes: '#', then digits, upper case and lower case, so "B" comes before
// "a", and ideographs, mapped to upper case, also come before "a". A result of 0 does not mean
// equal texts, as different ideographs can share an initial.
int64_t pinyinCompareTo(std::string_view text, std::string_view other) {
    std::u16string a = platform::text::toUtf16(text);
    std::u16string b = platform::text::toUtf16(other);
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        auto x = static_cast<signed char>(letterOfUnit(a[i]));
        auto y = static_cast<signed char>(letterOfUnit(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace quv::NSStringPinyin
