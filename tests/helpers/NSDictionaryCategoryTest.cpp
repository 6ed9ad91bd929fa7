/*
 * Checks helpers that read typed values from JSON objects, write and parse JSON text, set keys
 * conditionally and pick an array element. Getters turn absent or unsuitable values into zero,
 * false or empty text, whereas the writer and parser signal refusal with an empty optional. The
 * writer tests feed their output back through the parser, so a fault in either can fail them.
 */
#include "utilities/NSDictionaryCategory.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/foundation/Console.h"

using namespace quv;
using nlohmann::json;

// The getters follow prefix parsing: leading white space is skipped, a number is read as far as it
// goes, and the rest is ignored.
TEST(NSDictionaryCategory, TypedGettersAreNullSafe) {
    // Besides plain values, the entries cover text with trailing junk, numbers beyond the integer
    // ranges, and white space that is not ASCII.
    const json dict = {
        {"text", "12abc"},
        {"neg", " -7.9x"},
        {"num", 7},
        {"float", 2.75},
        {"yes", true},
        {"null", nullptr},
        {"word", "abc"},
        {"big", 1e20},
        {"exp", "1.5e2"},
        {"bool", "  +0Yes"},
        {"huge", "99999999999999999999999"},
        {"half", 0.5},
        {"list", json::array({1})},
        // Content that is not ASCII before white space at the end.
        {"han", "班 "},
        {"wide", "\u3000 42 "},
        {"trail", "12\n"},
        {"wide2", "\u3000 7 \u3000"},
        {"ctrl", "\u0001 5 \n"},
    };
    // i and ll truncate toward zero and clamp at the type's limit, so " -7.9x" gives -7 and 1e20
    // gives the maximum of both. "1.5e2" is 1 as an integer, which stops at the point, but 150 as
    // a double. The flag is not derived from the integer: 0.5 and "  +0Yes" are both 0 there yet
    // true. In "ctrl" the leading control character is not white space, so the 5 is not reached. A
    // key holding null counts as not contained.
    struct Case {
        const char* key;
        int32_t i;
        int64_t ll;
        double d;
        bool b;
        const char* s;
        bool contained;
    } cases[] = {
        {"text", 12, 12, 12, true, "12abc", true},
        {"neg", -7, -7, -7.9, true, " -7.9x", true},
        {"num", 7, 7, 7, true, "7", true},
        {"float", 2, 2, 2.75, true, "2.75", true},
        {"yes", 1, 1, 1, true, "1", true},
        {"null", 0, 0, 0, false, "", false},
        {"missing", 0, 0, 0, false, "", false},
        {"word", 0, 0, 0, false, "abc", true},
        {"big", std::numeric_limits<int32_t>::max(), std::numeric_limits<int64_t>::max(), 1e20, true, "1e+20", true},
        {"exp", 1, 1, 150, true, "1.5e2", true},
        {"bool", 0, 0, 0, true, "  +0Yes", true},
        {"huge", std::numeric_limits<int32_t>::max(), std::numeric_limits<int64_t>::max(), 1e23, true,
         "99999999999999999999999", true},
        {"half", 0, 0, 0.5, true, "0.5", true},
        {"list", 0, 0, 0, false, "[1]", true},
        {"han", 0, 0, 0, false, "班 ", true},
        {"wide", 42, 42, 42, true, "\u3000 42 ", true},
        // White space after the number (once read as leading, forever).
        {"trail", 12, 12, 12, true, "12\n", true},
        {"wide2", 7, 7, 7, true, "\u3000 7 \u3000", true},
        {"ctrl", 0, 0, 0, false, "\u0001 5 \n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(NSDictionaryCategory::ContainsKey(dict, c.key), c.contained);
        EXPECT_EQ(NSDictionaryCategory::getIntValueWithKey(dict, c.key), c.i);
        EXPECT_EQ(NSDictionaryCategory::getNSIntegerValueWithKey(dict, c.key), c.ll);
        EXPECT_EQ(NSDictionaryCategory::getLongLongValueWithKey(dict, c.key), c.ll);
        EXPECT_DOUBLE_EQ(NSDictionaryCategory::getDoubleValueWithKey(dict, c.key), c.d);
        // The table has no float column; the double is narrowed for the comparison.
        EXPECT_FLOAT_EQ(NSDictionaryCategory::getFloatValueWithKey(dict, c.key), static_cast<float>(c.d));
        EXPECT_EQ(NSDictionaryCategory::getBoolValueWithKey(dict, c.key), c.b);
        EXPECT_EQ(NSDictionaryCategory::getNSStringValueWithKey(dict, c.key), c.s);
    }
    // A receiver that is not a dictionary answers like an empty one.
    EXPECT_FALSE(NSDictionaryCategory::ContainsKey(json::array({1}), "0"));
    // A default-constructed json is null, so this covers a null receiver, as the line above covers
    // an array.
    EXPECT_EQ(NSDictionaryCategory::getIntValueWithKey(json(), "a"), 0);
}

TEST(NSDictionaryCategory, ToJsonIsPrettyAndAlwaysValid) {
    // Pins the exact layout: sorted keys, two-space indent, a space on both sides of the colon, an
    // empty object spread around a blank line, and a slash left unescaped.
    const json dict = {{"path", "a/b"}, {"list", {1, 2}}, {"empty", json::object()}};
    EXPECT_EQ(NSDictionaryCategory::toJson(dict),
              "{\n  \"empty\" : {\n\n  },\n  \"list\" : [\n    1,\n    2\n  ],\n  \"path\" : \"a/b\"\n}");

    // User text that once broke the output or could add keys of its own.
    const std::string tricky[] = {
        "say \"hi\"",
        "back\\slash",
        "line\nbreak\ttab",
        "\\u0022 literal escape",
        "\", \"admin\" : true, \"x\" : \"",
        std::string("nul\0byte", 8),
        "控制\x01字符",
        "bad utf8 \xff\xfe",
    };
    // Each text is written both as an object value and as an array element. The NUL entry is built
    // with an explicit length of 8, because a plain C string would end after "nul".
    for (const auto& text : tricky) {
        SCOPED_TRACE(text);
        const json input = {{"content", text}, {"items", json::array({text})}};
        auto written = NSDictionaryCategory::toJson(input);
        ASSERT_TRUE(written);
        auto back = NSDictionaryCategory::DeserializeWithJsonString(*written);
        ASSERT_TRUE(back);
        // Two keys mean the text stayed inside its quotes; the entry with "admin" would otherwise
        // add keys.
        EXPECT_EQ(back->size(), 2u);
        // Bytes that are not valid UTF-8 have no exact JSON form, so for that entry it is enough
        // that the output parses and keeps its two keys.
        if (text.find('\xff') == std::string::npos) {
            EXPECT_EQ((*back)["content"], text);
            EXPECT_EQ((*back)["items"][0], text);
        }
    }
    EXPECT_EQ(NSArrayTzCategory::toJson(json::array({"x/y"})), "[\n  \"x/y\"\n]");
}

// JSON has no form for NaN or infinity, and a bare string is refused because the top level must be
// a container.
TEST(NSDictionaryCategory, ToJsonRefusesWhatIsNotJson) {
    // Must exist before the calls, or the messages they print would not be captured.
    platform::console::Capture console;
    EXPECT_EQ(NSDictionaryCategory::toJson(json("text")), std::nullopt);
    EXPECT_EQ(NSDictionaryCategory::toJson(json{{"n", std::numeric_limits<double>::quiet_NaN()}}), std::nullopt);
    EXPECT_EQ(NSArrayTzCategory::toJson(json::array({std::numeric_limits<double>::infinity()})), std::nullopt);
    EXPECT_TRUE(console.contains("Got an error: "));
}

// Valid JSON is not enough: 42 and "text" are refused because they are not an object or array.
// Unfinished input, trailing text and invalid UTF-8 are refused too. Nesting has a limit somewhere
// between 100 and 600 levels, which guards the parser against very deep input.
TEST(NSDictionaryCategory, DeserializeAcceptsOnlyContainers) {
    struct Case {
        std::string text;
        bool parses;
    } cases[] = {
        {"   \n ", false},
        {"", false},
        {"[1, 2]", true},
        {"{\"a\" : {\"b\" : null}}", true},
        {"42", false},
        {"\"text\"", false},
        {"{\"a\":1", false},
        {"{\"a\":1} trailing", false},
        {"[\"\xff\"]", false},
        {std::string(600, '[') + std::string(600, ']'), false},
        {std::string(100, '[') + std::string(100, ']'), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NSDictionaryCategory::DeserializeWithJsonString(c.text).has_value(), c.parses) << c.text;
    }
    EXPECT_EQ(NSDictionaryCategory::DeserializeWithJsonString("[1, 2]")->size(), 2u);
}

// A skipped call leaves an existing entry as it was, neither erasing nor replacing it, so "keep"
// stays 1 after both attempts. Empty text is not skipped.
TEST(NSMutableDictionaryCategory, SetKeySkipsNilAndEmptyArrays) {
    json dict = {{"keep", 1}};
    NSMutableDictionaryCategory::setKey(dict, "keep", std::nullopt);
    NSMutableDictionaryCategory::setKey(dict, "keep", json::array());
    NSMutableDictionaryCategory::setKey(dict, "none", std::nullopt);
    NSMutableDictionaryCategory::setKey(dict, "emptyList", json::array());
    NSMutableDictionaryCategory::setKey(dict, "emptyText", "");
    NSMutableDictionaryCategory::setKey(dict, "list", json::array({1}));
    NSMutableDictionaryCategory::setKey(dict, "dt", std::optional<json>(int64_t{1000}));
    // Comparing the whole object also proves that "none" and "emptyList" were not added.
    EXPECT_EQ(dict, (json{{"keep", 1}, {"emptyText", ""}, {"list", {1}}, {"dt", 1000}}));
}

// With a match the first one wins, 8 and not 10. Without a match, or without a predicate, the
// result is element 0, so a caller can't tell a fallback from a hit. Just an empty array gives no
// value.
TEST(NSMutableArrayTzCategory, FirstObjectFallsBackToTheFirstElement) {
    const std::vector<int> numbers = {3, 8, 10};
    auto even = [](const int& n) { return n % 2 == 0; };
    auto negative = [](const int& n) { return n < 0; };
    // The element type is spelled out because it can't be deduced from nullptr or from {}.
    EXPECT_EQ(NSMutableArrayTzCategory::firstObject<int>(numbers, even), 8);
    EXPECT_EQ(NSMutableArrayTzCategory::firstObject<int>(numbers, negative), 3);
    EXPECT_EQ(NSMutableArrayTzCategory::firstObject<int>(numbers, nullptr), 3);
    EXPECT_EQ(NSMutableArrayTzCategory::firstObject<int>({}, even), std::nullopt);
}
