/*
 * Checks text helpers with tables of UTF-8 input: blankness, validation patterns, regular
 * expression edits, cutting and grouping, tag removal, query parsing and pinyin ordering. Many
 * rows use Chinese text or emoji, because several helpers count UTF-16 units or whole characters,
 * not bytes. The last two tests belong together: one fixes the pinyin order for chosen pairs, the
 * other requires that sort keys reproduce the comparison function's order.
 */
#include "utilities/NSStringCategory.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "utilities/TzStaticHelper.h"

using namespace quv;
using nlohmann::json;

// Two functions named isEmpty disagree on purpose in this table: for "\n" the one in
// NSStringCategory says empty and the one in TzStaticHelper does not. trimWithSpace sides with the
// former and removes line breaks as well.
TEST(NSStringCategory, BlanknessTreatsWhiteSpaceAndLineBreaksAsEmpty) {
    struct Case {
        const char* text;
        bool nullOrEmpty;    // trims white space and line breaks
        bool staticIsEmpty;  // trims white space only
        const char* trimmed;
    } cases[] = {
        {"", true, true, ""},
        {" \t ", true, true, ""},
        {" \n\r\n ", true, false, ""},
        {"\n", true, false, ""},
        {"\u3000a\u00a0", false, false, "a"},  // ideographic and no-break spaces are white space
        {"  a b  ", false, false, "a b"},
        {"\u2028x\u0085", false, false, "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NSStringCategory::isNullOrEmpty(std::string_view(c.text)), c.nullOrEmpty) << c.text;
        EXPECT_EQ(NSStringCategory::isEmpty(c.text), c.nullOrEmpty) << c.text;
        EXPECT_EQ(TzStaticHelper::isEmpty(std::string(c.text)), c.staticIsEmpty) << c.text;
        EXPECT_EQ(NSStringCategory::trimWithSpace(c.text), c.trimmed) << c.text;
    }
    EXPECT_TRUE(NSStringCategory::isNullOrEmpty(std::optional<std::string>()));
    // The cast gives the null pointer a character pointer type, so this checks the C string form
    // apart from the empty optional above.
    EXPECT_TRUE(NSStringCategory::isNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(TzStaticHelper::isEmpty(std::nullopt));
}

TEST(NSStringCategory, ContentChecks) {
    // For empty text the two character checks are true, as no character breaks the rule, while the
    // two number checks are false. The number checks accept a sign and surrounding white space,
    // which the character checks refuse. Twenty nines pass isIntString although the value exceeds
    // a 64-bit integer, so a true result does not mean the number fits.
    struct Case {
        const char* text;
        bool digitOrLetter, digit, isInt, isFloat;
    } cases[] = {
        {"", true, true, false, false},       {"abc123", true, false, false, false},
        {"0123", true, true, true, true},     {" -12 \n", false, false, true, true},
        {"+7", false, false, true, true},     {"1.5", false, false, false, true},
        {".5", false, false, false, true},    {"2e10", true, false, false, true},
        {"12abc", true, false, false, false}, {"-", false, false, false, false},
        {"中文", false, false, false, false}, {"99999999999999999999", true, true, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NSStringCategory::isDigitOrLetter(c.text), c.digitOrLetter) << c.text;
        EXPECT_EQ(NSStringCategory::isDigit(c.text), c.digit) << c.text;
        EXPECT_EQ(NSStringCategory::isIntString(c.text), c.isInt) << c.text;
        EXPECT_EQ(NSStringCategory::isFloatString(c.text), c.isFloat) << c.text;
    }
    EXPECT_TRUE(NSStringCategory::contains("hello", "ell"));
    EXPECT_FALSE(NSStringCategory::contains("hello", "Ell"));
    // An empty needle is not found, unlike with std::string::find, which reports it at position 0.
    EXPECT_FALSE(NSStringCategory::contains("hello", ""));
    EXPECT_FALSE(NSStringCategory::contains("", "a"));
}

TEST(TzStaticHelper, ValidationPatterns) {
    // Phone numbers may have up to 20 digits and no spaces. For mail addresses the last label is
    // bounded on both sides: one letter and the six of "museum" are refused. The URL check ignores
    // case, needs something after "://" and must match from the first character.
    struct Case {
        const char* text;
        bool tel, email, http;
    } cases[] = {
        {"", false, false, false},
        {"13800138000", true, false, false},
        {"12345678901234567890", true, false, false},
        {"123456789012345678901", false, false, false},
        {"138 0013", false, false, false},
        {"a.b+c@example.com", false, true, false},
        {"a@b.c", false, false, false},
        {"a@example.museum", false, false, false},
        {"HTTPS://Example.com/x", false, false, true},
        {"http://a", false, false, true},
        {"http://", false, false, false},
        {"ftp://example.com", false, false, false},
        {" http://a", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TzStaticHelper::isValidateTelNumber(c.text), c.tel) << c.text;
        EXPECT_EQ(TzStaticHelper::isValidEmail(c.text), c.email) << c.text;
        EXPECT_EQ(TzStaticHelper::isValidateHttp(c.text), c.http) << c.text;
    }
}

TEST(NSStringCategory, RegularExpressionEdits) {
    // A pattern that does not compile behaves like one without a match: the text comes back
    // unchanged and the first match is empty. "$3/$2/$1" inserts the captured groups. In "世." the
    // dot takes one whole character, not one of its three UTF-8 bytes.
    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* replaced;
        const char* firstMatch;
    } cases[] = {
        {"a1b22c333", "[0-9]+", "#", "a#b#c#", "1"},
        {"2024-05-06", "(\\d+)-(\\d+)-(\\d+)", "$3/$2/$1", "06/05/2024", "2024-05-06"},
        {"no digits", "[0-9]+", "#", "no digits", ""},
        {"unchanged", "([", "#", "unchanged", ""},  // does not compile
        {"", "a", "b", "", ""},
        {"你好世界", "世.", "X", "你好X", "世界"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NSStringCategory::replaceStringWithRegular(c.text, c.pattern, c.replacement), c.replaced)
            << c.pattern;
        EXPECT_EQ(NSStringCategory::subStringWithRegular(c.text, c.pattern), c.firstMatch) << c.pattern;
    }
    // Without a replacement argument, matches are deleted.
    EXPECT_EQ(NSStringCategory::replaceStringWithRegular("a1b2", "[0-9]"), "ab");
}

TEST(NSStringCategory, ExtractionAndShortForms) {
    // The last argument decides whether the separator stays in the result. A missing or empty
    // separator gives no value, which differs from an empty prefix.
    EXPECT_EQ(NSStringCategory::substringWithStr("key=value", "=", false), "key");
    EXPECT_EQ(NSStringCategory::substringWithStr("key=value", "=", true), "key=");
    EXPECT_EQ(NSStringCategory::substringWithStr("key=value", ":", true), std::nullopt);
    EXPECT_EQ(NSStringCategory::substringWithStr("key=value", "", true), std::nullopt);
    // Digits are gathered from the whole text, so the 9 after the x is joined to the number.
    EXPECT_EQ(NSStringCategory::ExtractionNumberByString("tel: 138-0013 x9"), "13800139");
    EXPECT_EQ(NSStringCategory::toStringWith(-42), "-42");

    // "20141212T0800" stops at the T after eight characters. The Chinese date has no T or space
    // and is cut to ten characters, losing its eleventh, 日. Shorter text is kept whole.
    struct Case {
        const char* text;
        const char* shortDate;
    } dates[] = {
        {"2014-12-1", "2014-12-1"},
        {"2014-12-12T08:00:00", "2014-12-12"},
        {"2014/12/12 08:00", "2014/12/12"},
        {"20141212T0800", "20141212"},
        {"二〇一四年十二月十二日", "二〇一四年十二月十二"},
    };
    for (const auto& c : dates) EXPECT_EQ(NSStringCategory::toShortDateStr(c.text), c.shortDate) << c.text;
}

TEST(NSStringCategory, GroupingCountsUtf16Units) {
    // Grouping as 3-4-4 applies to eleven digits; ten come back unchanged.
    EXPECT_EQ(NSStringCategory::formatStringAsPhoneNumber("13800138000"), "138 0013 8000");
    EXPECT_EQ(NSStringCategory::formatStringAsPhoneNumber("1380013800"), "1380013800");
    EXPECT_EQ(NSStringCategory::formatStringSeparatedByNumber("12345678", 4), "1234 5678");
    // The remainder forms a shorter last group, and a length that divides evenly leaves no space
    // at the end.
    EXPECT_EQ(NSStringCategory::formatStringSeparatedByNumber("1234567", 3), "123 456 7");
    // A group size of zero returns the text unchanged.
    EXPECT_EQ(NSStringCategory::formatStringSeparatedByNumber("1234", 0), "1234");
    EXPECT_EQ(NSStringCategory::formatStringSeparatedByNumber("一二三四", 2), "一二 三四");
}

TEST(NSStringCategory, DisplayLengthAndCutting) {
    // A unit up to 127 counts as half and a higher one as one, with the total rounded up: "abc" is
    // 1.5, so 2. Cutting adds units until the sum reaches the limit: "abcdef" at 2 keeps four
    // halves. The sum is tested after a unit is added, so a limit of 0 still keeps "a".
    struct Case {
        const char* text;
        int64_t length;
        int64_t cutAt;
        const char* cut;
    } cases[] = {
        {"", 0, 3, ""},
        {"a", 1, 1, "a"},
        {"abc", 2, 5, "abc"},
        {"中文", 2, 1, "中"},
        {"一二三四五", 5, 2, "一二"},
        {"abcdef", 3, 2, "abcd"},
        {"abcdef", 3, 0, "a"},
        {"a中b", 2, 1, "a中"},  // the unit that crosses the limit stays
        {"😀a", 3, 1, "😀"},      // two units above 127, counted one each
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NSStringCategory::getTextLength(c.text), c.length) << c.text;
        EXPECT_EQ(NSStringCategory::subStringWithText(c.text, c.cutAt), c.cut) << c.text << " " << c.cutAt;
    }
    // A cut inside a surrogate pair keeps the pair whole.
    EXPECT_EQ(NSStringCategory::subStringWithText("a😀b", 1), "a😀");
}

TEST(NSStringCategory, TagRemoval) {
    // A lone "<" is not taken for a tag. White space around removed tags survives unless trim is
    // set, and a tag that occurs twice is removed in both places.
    struct Case {
        const char* html;
        bool trim;
        const char* plain;
    } cases[] = {
        {"<p>Hello <b>world</b></p>", false, "Hello world"},
        {"  <div>\n text </div>  ", true, "text"},
        {"  <div>\n text </div>  ", false, "  \n text   "},
        {"a < b", false, "a < b"},
        {"<br/>line<br/>", false, "line"},
        {"", true, ""},
        {"<a href=\"x\">link</a> and <a href=\"x\">again</a>", false, "link and again"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NSStringCategory::stringByConvertingHTMLToPlain(c.html, c.trim), c.plain) << c.html;
    }
}

// Without a question mark there is no dictionary at all. In the query, the later "a" wins, "d"
// without an equals sign gets empty text, "c=1=2" is dropped for its second equals sign, and the
// malformed escape "%zz" is kept as written.
TEST(NSStringTzUrl, QueryBecomesDictionary) {
    EXPECT_EQ(NSStringTzUrl::UrlParametersToDictionary("http://x/y"), std::nullopt);
    auto dict = NSStringTzUrl::UrlParametersToDictionary("http://x/y?a=1&b=%E4%BD%A0%20x&c=1=2&d&a=3&e=%zz");
    ASSERT_TRUE(dict);
    EXPECT_EQ(*dict, (json{{"a", "3"}, {"b", "你 x"}, {"d", ""}, {"e", "%zz"}}));
    // An empty query still counts as one part, giving an empty key with an empty value.
    EXPECT_EQ(*NSStringTzUrl::UrlParametersToDictionary("nbapp://api?"), (json{{"", ""}}));
}

TEST(NSStringPinyin, InitialsAndOrder) {
    // Chinese characters give an upper-case initial, while Latin letters keep their case and
    // digits stay. White space, punctuation, emoji and an index outside the text, including -1,
    // give '#'.
    struct Case {
        const char* text;
        int64_t index;
        char letter;
    } cases[] = {
        {"张三", 0, 'Z'}, {"张三", 1, 'S'}, {"北京", 1, 'J'}, {"abc", 0, 'a'}, {"Abc", 0, 'A'}, {"9号", 0, '9'},
        {" a", 0, '#'},   {"a", 1, '#'},    {"a", -1, '#'},   {"😀", 0, '#'},   {"。", 0, '#'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NSStringPinyin::letterPinyinAtIndex(c.text, c.index), c.letter) << c.text << c.index;
    }
    EXPECT_EQ(NSStringPinyin::firstLetter("王五"), 'W');

    // The order matches ASCII, with Chinese read as upper-case pinyin: '#', then digits, then 阿
    // and "Z", then "a". Texts with the same reading, such as 张三 and 章散, compare as equal, and a
    // text that is a prefix of another comes first.
    struct Order {
        const char* a;
        const char* b;
        int64_t result;
    } orders[] = {
        {"张三", "张三丰", -1}, {"张三丰", "张三", 1}, {"张三", "章散", 0}, {"#", "1", -1},
        {"1", "阿", -1},        {"阿", "a", -1},       {"Z", "a", -1},      {"李", "王", -1},
    };
    for (const auto& o : orders) EXPECT_EQ(NSStringPinyin::pinyinCompareTo(o.a, o.b), o.result) << o.a << " " << o.b;
}

// Sorting by precomputed keys must give the same order as comparing the texts. The loops cover
// both directions of a pair and a text against itself. The list includes incomplete UTF-8, since
// such input must also get a consistent place.
TEST(NSStringPinyin, SortKeysCompareAsTheTextsDo) {
    const char* const texts[] = {"",     "#",   "1",    "9号",    "a",  "A",   "Z",   "z",  "阿", "张三", "张三丰",
                                 "章散", "李",  "王",   "王五",   " a", "😀",   "😀a",  "a😀", "。", "Abc",  "abc",
                                 "张a",  "张A", "\xff", "中\xe4", "ÿ",  "é李", "李é", "Ｚ", "龥", "一丁", "丁一"};
    for (const char* a : texts) {
        for (const char* b : texts) {
            const int64_t byText = NSStringPinyin::pinyinCompareTo(a, b);
            const int byKey = NSStringPinyin::pinyinSortKey(a).compare(NSStringPinyin::pinyinSortKey(b));
            // compare() promises just a sign, not a size, so its result is reduced to -1, 0 or 1
            // before the check.
            EXPECT_EQ(byText, (byKey > 0) - (byKey < 0)) << "\"" << a << "\" against \"" << b << "\"";
        }
    }
}
