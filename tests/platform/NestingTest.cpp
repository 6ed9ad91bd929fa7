/*
 * Reads JSON texts through readJson and checks each outcome twice: against the outcome written in
 * the table, and against a separate nesting scan followed by the library's own parse. The second
 * check keeps the single pass in step with the two it replaces, including which refusal wins when
 * a text is both too deep and malformed. The output value is checked as well, since a refused read
 * must leave it alone.
 */
#include "platform/foundation/Nesting.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/NestedShapes.h"

using nlohmann::json;
using platform::nesting::JsonRead;
using quv::test::nestedJsonArrays;
using quv::test::nestedJsonEnvelope;

namespace {

// What the two steps the one-pass read stands for come to: the nesting
// scan, then the JSON library's parse.
JsonRead scannedThenParsed(const std::string& text, int limit) {
    // The scan comes first, so a text that is both too deep and malformed counts as TooDeep. The
    // parse is told not to throw and marks a failure as a discarded value.
    if (!platform::nesting::jsonWithinLimit(text, limit)) return JsonRead::TooDeep;
    return json::parse(text, nullptr, false).is_discarded() ? JsonRead::NotJson : JsonRead::Value;
}

}  // namespace

TEST(Nesting, OnePassReadRefusesWhatTheScanAndTheLibraryRefuse) {
    struct Case {
        std::string text;
        // The deepest nesting still accepted: three nested arrays pass with 3 and fail with 2.
        // Objects and arrays count alike.
        int limit;
        JsonRead read;
    };
    const Case cases[] = {
        {R"({"a":[1,2.5,{"b":null,"c":true}],"d":"x"})", 512, JsonRead::Value},
        {"  42 ", 512, JsonRead::Value},
        {R"("[[[[")", 1, JsonRead::Value},  // brackets in a text do not nest
        {R"({"a":"[[[[\"]]","b":[]})", 2, JsonRead::Value},
        {R"([[["x"]]])", 3, JsonRead::Value},
        {R"([[["x"]]])", 2, JsonRead::TooDeep},
        {R"({"a":{},"b":[{}]})", 3, JsonRead::Value},
        {R"({"a":{},"b":[{}]})", 2, JsonRead::TooDeep},
        {nestedJsonEnvelope(512), 512, JsonRead::Value},
        {nestedJsonEnvelope(513), 512, JsonRead::TooDeep},
        {nestedJsonArrays(60000), 512, JsonRead::TooDeep},
        // Not JSON, and nested too deep further on than the library reads.
        {R"({"a" [[[[)", 2, JsonRead::TooDeep},
        {R"({"a" [[)", 3, JsonRead::NotJson},
        {"[1,2", 512, JsonRead::NotJson},
        {"[1] x", 512, JsonRead::NotJson},
        {"", 512, JsonRead::NotJson},
        {"{\"a\":\"\xff\"}", 512, JsonRead::NotJson},
        {"{\"a\":\"\xc3\x28\"}", 512, JsonRead::NotJson},
        {R"({"a":"\ud800"})", 512, JsonRead::NotJson},
        {"{\"a\":\"\xe4\xb8\xad\"}", 512, JsonRead::Value},
    };
    // The malformed text with an object and four open arrays reaches depth 5, so a limit of 2
    // gives TooDeep even though the syntax breaks earlier. With two arrays it reaches 3, which a
    // limit of 3 allows, so the syntax error decides.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        // A marker that no text in the table parses to, so any write by a refused read shows up.
        json value = "untouched";
        const JsonRead read = platform::nesting::readJson(c.text, value, c.limit);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(read, scannedThenParsed(c.text, c.limit));
        if (read == JsonRead::Value) {
            EXPECT_EQ(value, json::parse(c.text));
        } else {
            EXPECT_EQ(value, "untouched");
        }
    }
}
