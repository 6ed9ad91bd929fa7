// UTF-8 texts measured and cut in UTF-16 units, composed characters, case,
// white space and numbers.
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <thread>

#include "platform/foundation/Text.h"

namespace {

namespace text = platform::text;
using text::Range;

// 你 好 😀 世 界 🇨🇳 !  — UTF-16 units 0 1 2-3 4 5 6-9 10, bytes 0 3 6 10 13 16 24.
const std::string kMixed = "你好😀世界🇨🇳!";

TEST(Text, Utf16Lengths) {
    // Malformed bytes count as the U+FFFD they turn into, one unit each. The cut-off sequence e4
    // bd gives one, while the encoded surrogate ed a0 80 gives one for each byte, so 3. The
    // literal with \x80 is split because the hex escape would otherwise swallow the b.
    struct Case {
        std::string text;
        size_t units;
    } cases[] = {{"", 0},
                 {"abc", 3},
                 {"中文", 2},
                 {"😀", 2},
                 {"🇨🇳", 4},
                 {"e\u0301", 2},
                 {kMixed, 11},
                 {"a\x80"
                  "b",
                  3},
                 {"\xe4\xbd", 1},
                 {"\xed\xa0\x80", 3},
                 {"\xc0\xaf", 2},
                 {"\xf4\x90\x80\x80", 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(text::utf16Length(c.text), c.units) << c.text;
        EXPECT_EQ(text::toUtf16(c.text).size(), c.units) << c.text;
    }
    EXPECT_EQ(text::toUtf16(kMixed), u"你好😀世界🇨🇳!");
    EXPECT_EQ(text::fromUtf16(u"你好😀世界🇨🇳!"), kMixed);
    // A high surrogate without its low half has no UTF-8 form and becomes U+FFFD; the letter after
    // it is kept.
    EXPECT_EQ(text::fromUtf16(std::u16string{0xD800, u'a'}), "\uFFFDa");
    // The emoji is U+1F600. Less 0x10000 that is 0xF600, whose upper bits 0x3D give 0xD83D and
    // whose low ten bits 0x200 give 0xDE00.
    EXPECT_EQ(text::utf16UnitAt(kMixed, 2), char16_t(0xD83D));
    EXPECT_EQ(text::utf16UnitAt(kMixed, 3), char16_t(0xDE00));
    EXPECT_EQ(text::utf16UnitAt(kMixed, 10), u'!');
    EXPECT_FALSE(text::utf16UnitAt(kMixed, 11).has_value());
}

TEST(Text, OffsetsAndRanges) {
    // An offset inside a surrogate pair falls back to the start of its code point, so unit 3 gives
    // byte 6 just as unit 2 does. Offsets past the end stop at the length, 25 bytes.
    struct Offset {
        size_t utf16, byte;
    } offsets[] = {{0, 0}, {1, 3}, {2, 6}, {3, 6}, {4, 10}, {6, 16}, {7, 16}, {10, 24}, {11, 25}, {99, 25}};
    for (const auto& o : offsets) EXPECT_EQ(text::byteOffsetForUtf16(kMixed, o.utf16), o.byte) << o.utf16;

    struct Back {
        size_t byte, utf16;
    } backs[] = {{0, 0}, {2, 0}, {3, 1}, {7, 2}, {10, 4}, {17, 6}, {24, 10}, {25, 11}, {99, 11}};
    for (const auto& b : backs) EXPECT_EQ(text::utf16OffsetForByte(kMixed, b.byte), b.utf16) << b.byte;

    // Every code point boundary survives the trip there and back.
    for (size_t unit = 0; unit <= text::utf16Length(kMixed); ++unit) {
        const size_t byte = text::byteOffsetForUtf16(kMixed, unit);
        // These units are low halves and come back as 2, 6 and 8. Unit 8, in the middle of the
        // flag, is still a code point boundary and survives.
        const bool insidePair = unit == 3 || unit == 7 || unit == 9;
        if (!insidePair) {
            EXPECT_EQ(text::utf16OffsetForByte(kMixed, byte), unit);
        }
    }

    // Ranges widen to whole code points at both ends: {3, 1} covers just the low half of the emoji
    // and yields all of it. Ends are cut to the length of the text. In the last row location plus
    // length would wrap round to 0 in size_t, so the cut must not rely on that sum.
    struct Sub {
        Range utf16;
        const char* expected;
        Range bytes;
    } subs[] = {
        {{2, 2}, "😀", {6, 4}},      {{3, 1}, "😀", {6, 4}},
        {{0, 3}, "你好😀", {0, 10}}, {{6, 4}, "🇨🇳", {16, 8}},
        {{7, 1}, "🇨", {16, 4}},     {{8, 2}, "🇳", {20, 4}},
        {{10, 5}, "!", {24, 1}},    {{20, 1}, "", {25, 0}},
        {{4, 0}, "", {10, 0}},      {{1, std::numeric_limits<size_t>::max()}, "好😀世界🇨🇳!", {3, 22}},
    };
    for (const auto& s : subs) {
        EXPECT_EQ(text::substringUtf16(kMixed, s.utf16), s.expected) << s.utf16.location << "+" << s.utf16.length;
        EXPECT_EQ(text::byteRangeForUtf16(kMixed, s.utf16), s.bytes) << s.utf16.location << "+" << s.utf16.length;
    }
    EXPECT_EQ(text::utf16RangeForBytes(kMixed, {7, 1}), (Range{2, 2}));
    EXPECT_EQ(text::utf16RangeForBytes(kMixed, {3, 7}), (Range{1, 3}));
    EXPECT_EQ(text::substringUtf16(kMixed, 4), "世界🇨🇳!");

    EXPECT_EQ(text::replaceUtf16(kMixed, {2, 2}, "🙂"), "你好🙂世界🇨🇳!");
    EXPECT_EQ(text::replaceUtf16(kMixed, {0, 2}, ""), "😀世界🇨🇳!");
    EXPECT_EQ(text::replaceUtf16(kMixed, {11, 0}, "?"), kMixed + "?");
    // The range starts on the emoji's low half and ends after 世, so both characters are replaced
    // and no half pair is left behind.
    EXPECT_EQ(text::replaceUtf16(kMixed, {3, 2}, "x"), "你好x界🇨🇳!");

    const std::string twice = "你好😀世界😀";
    EXPECT_EQ(text::findUtf16(twice, "😀"), 2u);
    // The search starts at unit 4, but the result still counts from the beginning of the text: 6,
    // not 2.
    EXPECT_EQ(text::findUtf16(twice, "😀", 4), 6u);
    EXPECT_EQ(text::findUtf16(twice, "世界"), 4u);
    EXPECT_FALSE(text::findUtf16(twice, "😀", 8).has_value());
    EXPECT_FALSE(text::findUtf16(twice, "").has_value());
}

TEST(Text, ComposedCharacterSequences) {
    // a, the flag of China, e with a combining acute, a family emoji (three
    // people joined by zero-width joiners), a skin-toned thumb, !
    const std::string s = "a🇨🇳e\u0301👨\u200d👩\u200d👧👍🏽!";
    const std::vector<Range> expected = {{0, 1}, {1, 4}, {5, 2}, {7, 8}, {15, 4}, {19, 1}};
    EXPECT_EQ(text::composedCharacterRanges(s), expected);
    std::string rebuilt;
    for (const Range r : expected) {
        const std::string cluster = text::substringUtf16(s, r);
        EXPECT_TRUE(text::isValidUtf8(cluster));
        rebuilt += cluster;
        // Asking at any unit of a sequence, even between the halves of a pair, must give the whole
        // sequence.
        for (size_t i = r.location; i < r.end(); ++i) EXPECT_EQ(text::composedCharacterRange(s, i), r) << i;
    }
    EXPECT_EQ(rebuilt, s);
    EXPECT_EQ(text::composedCharacterRange(s, 20), (Range{20, 0}));
    // Units 2 to 5 touch the flag {1, 4} and the accented e {5, 2}, so the result spans both.
    // Below, an empty range moves to the start of its sequence and stays empty, and an overlong
    // one is cut at 20.
    EXPECT_EQ(text::composedCharacterRangeFor(s, {2, 4}), (Range{1, 6}));
    EXPECT_EQ(text::composedCharacterRangeFor(s, {8, 0}), (Range{7, 0}));
    EXPECT_EQ(text::composedCharacterRangeFor(s, {16, 100}), (Range{15, 5}));
    EXPECT_TRUE(text::composedCharacterRanges("").empty());
}

TEST(Text, ComposedSequencesOnManyThreads) {
    const std::string s = "学生🇨🇳e\u0301👍🏽" + kMixed;
    const std::vector<Range> expected = text::composedCharacterRanges(s);
    // Each thread adds to its own element and the vector is not resized, so no lock is needed; the
    // counts are read after the joins.
    std::vector<int> failures(4, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < failures.size(); ++t) {
        // t is captured by value because the loop goes on changing it while the threads run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                if (text::composedCharacterRanges(s) != expected) ++failures[t];
                // Unit 3 lies inside the flag (units 2 to 5), the third sequence after 学 and 生.
                if (text::composedCharacterRange(s, 3) != expected[2]) ++failures[t];
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

TEST(Text, MalformedUtf8NeverBreaksTheHelpers) {
    const std::string bad[] = {"\xff",
                               "abc\xc3",
                               "\xe4\xbd",
                               "\xed\xa0\x80",
                               "\xc0\xaf",
                               "a\x80"
                               "b",
                               "中\xf0\x9f\x98",
                               "\xf8\x88\x80\x80\x80",
                               std::string("x\0y", 3) + "\xfe"};
    for (const std::string& s : bad) {
        SCOPED_TRACE(testing::PrintToString(s));
        EXPECT_FALSE(text::isValidUtf8(s));
        const std::string clean = text::sanitizeUtf8(s);
        EXPECT_TRUE(text::isValidUtf8(clean));
        // Both ways must put U+FFFD in the same places, or offsets measured on the raw text would
        // not fit the cleaned one.
        EXPECT_EQ(text::fromUtf16(text::toUtf16(s)), clean);
        EXPECT_EQ(text::utf16Length(clean), text::utf16Length(s));
        const size_t n = text::utf16Length(s);
        for (size_t at = 0; at <= n + 1; ++at) {
            // Ranges reach one unit past the end to try the cutting there. The unsigned
            // subtraction cannot wrap, since at is at most n + 1.
            for (size_t len = 0; len <= n + 1 - at; ++len) {
                const Range bytes = text::byteRangeForUtf16(s, {at, len});
                EXPECT_LE(bytes.end(), s.size());
                EXPECT_EQ(text::substringUtf16(s, {at, len}).size(), bytes.length);
            }
        }
        size_t covered = 0;
        for (const Range r : text::composedCharacterRanges(s)) covered += r.length;
        EXPECT_EQ(covered, n);
        size_t bytesSeen = 0;
        text::forEachCodePoint(s, [&](char32_t, Range r) {
            // The byte ranges must follow one another without gap or overlap, malformed bytes
            // included.
            EXPECT_EQ(r.location, bytesSeen);
            bytesSeen = r.end();
        });
        EXPECT_EQ(bytesSeen, s.size());
        EXPECT_TRUE(text::isValidUtf8(text::toLower(s)));
    }
    EXPECT_TRUE(text::isValidUtf8(kMixed));
    EXPECT_EQ(text::sanitizeUtf8("a\x80"
                                 "b"),
              "a\uFFFDb");
    EXPECT_EQ(text::codePoints("a中😀\xff"), (std::vector<char32_t>{U'a', U'中', U'😀', 0xFFFD}));
}

TEST(Text, CaseAndWhiteSpace) {
    EXPECT_EQ(text::toLower("HTTPS://Example.COM/中文ÄÖ"), "https://example.com/中文äö");
    // ß becomes two letters, so 10 characters turn into 11 and the conversion cannot go letter by
    // letter.
    EXPECT_EQ(text::toUpper("straße abc"), "STRASSE ABC");
    struct Case {
        // In the first row the space before the newline stays, because the newline ends the
        // trimming. U+2028 and U+0085 count as newlines, and a stray \xff counts as text and is
        // kept.
        std::string in, spaces, spacesAndNewlines;
    } cases[] = {
        {" \t中文 \n", "中文 \n", "中文"},
        {"\u3000全角\u3000", "全角", "全角"},
        {"\u00a0x\u2028", "x\u2028", "x"},
        {"\n", "\n", ""},
        {"", "", ""},
        {" a b ", "a b", "a b"},
        {"\r\n\u0085 \xff ", "\r\n\u0085 \xff", "\xff"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::trimWhitespace(c.in), c.spaces) << testing::PrintToString(c.in);
        EXPECT_EQ(text::trimWhitespaceAndNewlines(c.in), c.spacesAndNewlines) << testing::PrintToString(c.in);
        EXPECT_EQ(text::isBlank(c.in), c.spacesAndNewlines.empty());
    }
    // White space as the character tables have it, for the code points of
    // ASCII (tested without the tables) and those around the other spaces.
    for (char32_t c = 0; c < 0x3100; ++c) {
        const int8_t type = u_charType(static_cast<UChar32>(c));
        // The tables class the tab as a control character, so it is added by hand. The loop's
        // bound of 0x3100 takes in the ideographic space U+3000.
        const bool space = c == U'\t' || type == U_SPACE_SEPARATOR;
        EXPECT_EQ(text::isWhitespace(c), space) << static_cast<unsigned>(c);
        EXPECT_EQ(text::isWhitespaceOrNewline(c), space || (c >= 0x0A && c <= 0x0D) || c == 0x85 ||
                                                      type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR)
            << static_cast<unsigned>(c);
    }
}

TEST(Text, NumbersParseStrictly) {
    struct IntCase {
        const char* in;
        // Empty means refused. White space around the number is dropped, but none is allowed
        // inside it. Full-width digits are refused, and a value one past the limit gives nothing
        // instead of the limit.
        std::optional<int64_t> value;
    } ints[] = {{"42", 42},
                {" -7 \n", -7},
                {"+3", 3},
                {"007", 7},
                {"1.5", {}},
                {"abc", {}},
                {"", {}},
                {"-", {}},
                {"+-1", {}},
                {"1 2", {}},
                {"12abc", {}},
                {"１２", {}},
                {"9223372036854775807", std::numeric_limits<int64_t>::max()},
                {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
                {"9223372036854775808", {}}};
    for (const auto& c : ints) EXPECT_EQ(text::parseInteger(c.in), c.value) << c.in;

    struct DoubleCase {
        const char* in;
        // The expected values have exact binary forms, so plain equality works. "1e400" exceeds
        // the largest double, about 1.8e308, and is refused rather than read as infinity.
        std::optional<double> value;
    } doubles[] = {{"1.5", 1.5}, {"-.5", -0.5}, {"3.", 3.0}, {"1e3", 1000.0}, {" 2.5E-1 ", 0.25}, {"+7", 7.0},
                   {"inf", {}},  {"nan", {}},   {"1e", {}},  {".", {}},       {"0x10", {}},       {"1e400", {}},
                   {"", {}},     {"1.2.3", {}}, {"- 1", {}}, {"1e+2", 100.0}, {"+-1", {}}};
    for (const auto& c : doubles) EXPECT_EQ(text::parseDouble(c.in), c.value) << c.in;

    // An amount as a reply writes it: a number a person would read as one.
    struct PlainCase {
        // Stricter than parseDouble, which takes "1e3" while this refuses the exponent. Spaces and
        // a newline around the number pass, a no-break space or vertical tab does not.
        const char* in;
        bool plain;
    } plains[] = {{"5", true},      {" 5.50\n", true}, {"-0.5", true},  {"+7", true},   {".5", true},
                  {"3.", true},     {"1e3", false},    {".", false},    {"", false},    {"-", false},
                  {"1.2.3", false}, {"+-1", false},    {"- 1", false},  {"5元", false}, {"\u00a05", false},
                  {"\v5", false},   {"inf", false},    {"0x10", false}, {"１２", false}};
    for (const auto& c : plains) EXPECT_EQ(text::isPlainDecimal(c.in), c.plain) << c.in;
}

}  // namespace

TEST(Text, AddressEncodingKeepsTheSeparators) {
    // Escapes already present are left alone, so %20 does not become %2520. 中 is written as its
    // three UTF-8 bytes, E4 B8 AD.
    struct Case {
        const char* address;
        const char* encoded;
    } cases[] = {
        {.address = "http://h:8/a b/c?q=1&r=[x]#f", .encoded = "http://h:8/a%20b/c?q=1&r=[x]#f"},
        {.address = "https://h/中?v=\"<'>\"", .encoded = "https://h/%E4%B8%AD?v=%22%3C'%3E%22"},
        {.address = "http://h/a%20b?x=%E4", .encoded = "http://h/a%20b?x=%E4"},
        {.address = "http://h/!$()*+,;=@~", .encoded = "http://h/!$()*+,;=@~"},
        {.address = "http://h/\\|^`{}", .encoded = "http://h/%5C%7C%5E%60%7B%7D"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::text::percentEncodeAddress(c.address), c.encoded) << c.address;
}

TEST(Text, PercentEncodingRoundTripsAndRefusesBrokenEscapes) {
    // Unlike the address encoding, this escapes the slash too, so "../x/y" becomes a single path
    // segment.
    struct Case {
        std::string plain;
        std::string encoded;
    } cases[] = {
        {.plain = "Camera Roll", .encoded = "Camera%20Roll"},
        {.plain = "a-b_c.d~e", .encoded = "a-b_c.d~e"},
        {.plain = "../x/y", .encoded = "..%2Fx%2Fy"},
        {.plain = "相册", .encoded = "%E7%9B%B8%E5%86%8C"},
        {.plain = "", .encoded = ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::text::percentEncodeUnreserved(c.plain), c.encoded);
        EXPECT_EQ(platform::text::percentDecoded(c.encoded), c.plain);
    }
    for (const char* broken : {"%", "%2", "%zz", "a%G1"}) {
        // One broken escape refuses the whole text: "a%G1" does not come back as "a".
        EXPECT_EQ(platform::text::percentDecoded(broken), std::nullopt) << broken;
    }
    // The encoder writes upper-case hex digits, but the decoder must read lower-case ones as well.
    EXPECT_EQ(platform::text::percentDecoded("%2f"), "/");
}

TEST(Text, AddressEscapingKeepsTheAddressesOwnDelimiters) {
    // Control characters are escaped as well: the newline becomes %0A and the byte 0x7F becomes
    // %7F.
    struct Case {
        std::string address;
        std::string escaped;
    };
    const Case cases[] = {
        {.address = "http://h:8/a/b.html?x=1&y=[2]#top", .escaped = "http://h:8/a/b.html?x=1&y=[2]#top"},
        {.address = "http://h/课 程.html", .escaped = "http://h/%E8%AF%BE%20%E7%A8%8B.html"},
        {.address = "http://h/a%20b", .escaped = "http://h/a%20b"},
        {.address = "http://h/\"<x>{|}^`\\", .escaped = "http://h/%22%3Cx%3E%7B%7C%7D%5E%60%5C"},
        {.address = "a\nb\x7f", .escaped = "a%0Ab%7F"},
        {.address = "", .escaped = ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::text::percentEncodeAddress(c.address), c.escaped) << c.address;
    }
}

TEST(Text, ScriptStringLiteralsReadBackExactAndCannotLeaveTheirScript) {
    struct Case {
        std::string text;
        std::string literal;
    } cases[] = {
        {.text = "", .literal = R"("")"},
        {.text = "王老师", .literal = R"("王老师")"},
        {.text = R"(say "hi")", .literal = R"("say \"hi\"")"},
        {.text = R"(a\b)", .literal = R"("a\\b")"},
        {.text = "it's", .literal = R"("it\u0027s")"},
        {.text = "</script><script>x()</script>",
         .literal = R"("\u003c/script\u003e\u003cscript\u003ex()\u003c/script\u003e")"},
        {.text = "a&b", .literal = R"("a\u0026b")"},
        {.text = "1\n2\r3\t4\x01", .literal = R"("1\n2\r3\t4\u0001")"},
        {.text = "\xE2\x80\xA8|\xE2\x80\xA9", .literal = R"("\u2028|\u2029")"},
        {.text = "http://h/p?a=1&b=2", .literal = R"("http://h/p?a=1\u0026b=2")"},
    };
    for (const auto& c : cases) {
        const std::string literal = text::scriptStringLiteral(c.text);
        EXPECT_EQ(literal, c.literal) << c.text;
        // Parsing the literal as JSON shows that the escapes change the spelling alone and not the
        // text.
        EXPECT_EQ(nlohmann::json::parse(literal).get<std::string>(), c.text) << c.text;
    }
    // Bytes that are not UTF-8 still give valid JSON.
    const std::string broken = text::scriptStringLiteral("a\xFF\xC3");
    // accept reports invalid JSON as false instead of throwing, so a failure can still print the
    // literal.
    EXPECT_TRUE(nlohmann::json::accept(broken)) << broken;
    EXPECT_EQ(broken.find('<'), std::string::npos);
}
