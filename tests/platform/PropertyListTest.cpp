/*
 * Parses XML property lists into JSON values. One well-formed list covers the element kinds and is
 * compared as a whole; a table of broken texts must each give an empty result instead of an
 * exception or half a value.
 */
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using nlohmann::json;
using namespace platform;

TEST(PropertyList, ReadsXmlPropertyLists) {
    const char* text = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<!-- a comment -->
<dict>
  <key>words</key>
  <array><string>a &amp; b</string><string/><string>&#x4F60;&#22909;</string></array>
  <key>n</key><integer>-12</integer>
  <key>r</key><real>1.5</real>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>nested</key><dict><key>empty</key><array/></dict>
</dict>
</plist>)";
    auto parsed = propertylist::parse(text);
    ASSERT_TRUE(parsed);
    // The hexadecimal and the decimal reference both become characters: 0x4F60 is 你 and 22909 is
    // 好. A self-closed string is an empty text that keeps its place in the array.
    EXPECT_EQ(*parsed, (json{{"words", {"a & b", "", "你好"}},
                             {"n", -12},
                             {"r", 1.5},
                             {"yes", true},
                             {"no", false},
                             {"nested", {{"empty", json::array()}}}}));
}

TEST(PropertyList, MalformedTextFailsCleanly) {
    // The refusals cover structure, digits followed by a letter, unknown entities and elements, a
    // lone surrogate, bytes that are not UTF-8, text after the end and a wrong root element.
    const std::string bad[] = {
        "",
        "<plist>",
        "<plist><array><string>x</array></plist>",
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><integer>12x</integer></plist>",
        "<plist><string>&bogus;</string></plist>",
        "<plist><string>&#xD800;</string></plist>",
        "<plist><dict><key>Sensitive\xff</key><string>x</string></dict></plist>",
        "<plist><string>\xc3</string></plist>",
        "<plist><unknown/></plist>",
        "<plist><array/></plist> trailing",
        "<notplist><array/></notplist>",
        "<plist>" + std::string(1000, '<') + "</plist>",
        "<plist>" +
            [] {
                std::string deep;
                // 300 arrays are opened and none is closed, so the closing plist tag also meets an
                // open array.
                for (int i = 0; i < 300; ++i) deep += "<array>";
                return deep;
            }() +
            "</plist>",
    };
    // The message shows at most 60 bytes, since some rows run to a thousand or more.
    for (const auto& text : bad) EXPECT_EQ(propertylist::parse(text), std::nullopt) << text.substr(0, 60);
}
