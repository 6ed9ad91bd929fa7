// Regular expressions over UTF-8 texts, with byte and UTF-16 ranges.
#include <gtest/gtest.h>

#include <thread>

#include "platform/foundation/Regex.h"

namespace {

using platform::Regex;
using platform::text::Range;

TEST(Regex, WholeTextMatches) {
    // The part after the last dot must be two to four letters, so "li.lei@school" fails for want
    // of a dot after the @.
    const char* email = "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}";
    struct Case {
        const char* pattern;
        std::string text;
        // Whether the pattern covers the whole text. 21 digits fail against a limit of 20 even
        // though a part of them would match.
        bool matches;
    } cases[] = {
        {"[0-9]{1,20}", "123", true},
        {"[0-9]{1,20}", "", false},
        {"[0-9]{1,20}", std::string(21, '1'), false},
        {"[0-9]{1,20}", "12a", false},
        {"^1\\d{10}$", "13812345678", true},
        {"^1\\d{10}$", " 13812345678", false},
        {"^[a-zA-Z0-9]*$", "", true},
        {email, "li.lei@school.cn", true},
        {email, "li.lei@school", false},
        {"^[\\u4e00-\\u9fa5]+$", "中文汉字", true},
        {"^[\\u4e00-\\u9fa5]+$", "中文a", false},
        {"^.{3}$", "a😀中", true},  // a code point is one character, not two
        {"^http[s]?://.+", "https://x", true},
    };
    for (const auto& c : cases) EXPECT_EQ(Regex::fullMatch(c.pattern, c.text), c.matches) << c.pattern << " " << c.text;
    EXPECT_TRUE(Regex::compile("^HTTPS?://", Regex::CaseInsensitive).contains("Https://x"));
    // Without Multiline the anchors hold only at the ends of the text, so "b" on a second line is
    // not found.
    EXPECT_FALSE(Regex::compile("^b$").contains("a\nb"));
    EXPECT_TRUE(Regex::compile("^b$", Regex::Multiline).contains("a\nb"));
}

// A Range is a location and a length, counted in UTF-8 bytes or in UTF-16 units. The last check
// gets three matches for "a*" in "中a": an empty one at the start, the "a", and an empty one at the
// end.
TEST(Regex, FindAllReportsByteAndUtf16Ranges) {
    const std::string s = "ab中文😀汉字c";  // a b 中 文 😀 汉 字 c: units 0 1 2 3 4-5 6 7 8
    const auto hanzi = Regex::compile("[\\u4e00-\\u9fa5]+").findAll(s);
    ASSERT_EQ(hanzi.size(), 2u);
    EXPECT_EQ(hanzi[0].text(), "中文");
    EXPECT_EQ(hanzi[0].utf16(), (Range{2, 2}));
    // "ab" takes bytes 0 and 1 and each Chinese character takes three, so the match starts at 2
    // and is 6 long.
    EXPECT_EQ(hanzi[0].bytes(), (Range{2, 6}));
    EXPECT_EQ(hanzi[1].text(), "汉字");
    EXPECT_EQ(hanzi[1].utf16(), (Range{6, 2}));
    // The emoji fills bytes 8 to 11 but only units 4 and 5, so 汉 starts at byte 12 and at unit 6.
    EXPECT_EQ(hanzi[1].bytes(), (Range{12, 6}));

    const auto smile = Regex::compile("\\x{1F600}").firstMatch(s);
    ASSERT_TRUE(smile.has_value());
    EXPECT_EQ(smile->utf16(), (Range{4, 2}));
    EXPECT_EQ(smile->bytes(), (Range{8, 4}));

    const auto groups = Regex::compile("(\\d+)-(\\d+)?(班)").findAll("3-班 12-5班");
    ASSERT_EQ(groups.size(), 2u);
    // Group 0 is the whole match, so three bracketed groups make four entries.
    EXPECT_EQ(groups[0].groups.size(), 4u);
    EXPECT_EQ(groups[0].groups[1].text, "3");
    // An optional group that took no part keeps its place in the list and is marked unmatched, so
    // the numbers of later groups do not shift.
    EXPECT_FALSE(groups[0].groups[2].matched);
    EXPECT_EQ(groups[0].groups[3].utf16, (Range{2, 1}));
    EXPECT_EQ(groups[1].text(), "12-5班");
    EXPECT_EQ(groups[1].utf16(), (Range{4, 5}));
    EXPECT_EQ(groups[1].groups[2].text, "5");

    EXPECT_TRUE(Regex::compile("x").findAll(s).empty());
    EXPECT_FALSE(Regex::compile("x").firstMatch(s).has_value());
    // Empty matches advance instead of looping.
    EXPECT_EQ(Regex::compile("a*").findAll("中a").size(), 3u);
}

TEST(Regex, ReplaceAll) {
    struct Case {
        const char* pattern;
        const char* text;
        // $1 stands for a group of the match, and a backslash before the dollar makes it literal.
        // In the last row one dollar is found and two are written.
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"\\s+", "a  b\tc", "-", "a-b-c"},
        {"(\\d{3})(\\d{4})(\\d{4})", "13812345678", "$1 $2 $3", "138 1234 5678"},
        {"<[^>]*>", "<p>你好<b>世界</b></p>", "", "你好世界"},
        {"学生", "学生和学生家长", "老师", "老师和老师家长"},
        {"[^0-9]", "电话:138-1234", "", "1381234"},
        {"x", "中文😀", "y", "中文😀"},
        {"\\$", "a$b", "\\$\\$", "a$$b"},
    };
    for (const auto& c : cases) EXPECT_EQ(Regex::compile(c.pattern).replaceAll(c.text, c.replacement), c.expected);
    // A template naming a group that does not exist leaves the text alone.
    EXPECT_EQ(Regex::compile("(a)").replaceAll("abc", "$9"), "abc");
}

TEST(Regex, BadPatternsAreReportedNotThrown) {
    for (const char* pattern : {"(", "[a-", "*", "a{2,1}", "(?<name", "\\"}) {
        // compile does not throw on a bad pattern; it hands back a Regex that carries the error
        // and still answers every call.
        const Regex r = Regex::compile(pattern);
        EXPECT_FALSE(r.ok()) << pattern;
        EXPECT_FALSE(r.error().empty()) << pattern;
        // The pattern serves as its own text. A broken Regex finds nothing in it, and its
        // replaceAll gives the text back unchanged.
        EXPECT_FALSE(r.matchesWhole(pattern));
        EXPECT_FALSE(r.contains(pattern));
        EXPECT_TRUE(r.findAll(pattern).empty());
        EXPECT_EQ(r.replaceAll("keep 中文", "x"), "keep 中文");
        EXPECT_FALSE(Regex::fullMatch(pattern, ""));
    }
    EXPECT_TRUE(Regex::compile("ok").ok());
    EXPECT_TRUE(Regex::compile("ok").error().empty());
}

TEST(Regex, MalformedInputKeepsRangesInsideTheText) {
    // Three spots are malformed: a stray byte, a three-byte sequence cut after two bytes, and a
    // lone continuation byte at the end. Each counts as one U+FFFD, giving units 0 to 4 with 中 at
    // 1 and 文 at 3.
    const std::string s = "\xff中\xe4\xbd文\x80";
    const auto found = Regex::compile("[\\u4e00-\\u9fa5]").findAll(s);
    ASSERT_EQ(found.size(), 2u);
    for (const auto& m : found) {
        EXPECT_LE(m.bytes().end(), s.size());
        // Byte ranges refer to the text as passed in. U+FFFD takes three bytes in UTF-8, so ranges
        // into a repaired copy would be off after the first bad byte.
        EXPECT_EQ(s.substr(m.bytes().location, m.bytes().length), m.text());
    }
    EXPECT_EQ(found[0].text(), "中");
    EXPECT_EQ(found[1].text(), "文");
    EXPECT_EQ(found[1].utf16(), (Range{3, 1}));
    EXPECT_EQ(Regex::compile("\\x{FFFD}").findAll(s).size(), 3u);
}

TEST(Regex, OneRegexSharedByThreads) {
    const Regex email = Regex::compile("([a-z]+)@([a-z]+)\\.cn");
    // Each thread writes its own slot and the slots are read after the joins, so no lock is
    // needed.
    std::vector<int> failures(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                // Every thread uses its own letter and lengths from 1 to 7. Thread 1 starts with
                // "bb", so a result mixed up with another thread's shows at once.
                const std::string name(static_cast<size_t>(1 + (i + t) % 7), static_cast<char>('a' + t));
                const std::string text = "联系 " + name + "@school.cn 谢谢";
                const auto m = email.firstMatch(text);
                // replaceAll puts the second group in place of the whole address, which leaves
                // "school" whatever the name was.
                if (!m || m->groups[1].text != name || email.replaceAll(text, "$2") != "联系 school 谢谢") {
                    ++failures[static_cast<size_t>(t)];
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int f : failures) EXPECT_EQ(f, 0);
}

}  // namespace
