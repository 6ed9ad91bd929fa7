/*
 * Checks base64::encode and base64::decode against fixed texts, then against each other on a text
 * of some thousands of characters. Decoding gives an optional that is empty when the text is
 * refused, so results compare directly with a plain string or std::nullopt. Options choose the
 * alphabet, the padding, the line length and whether foreign characters are skipped; the defaults
 * are strict. The tests share no state and can run in any order.
 */
#include "platform/foundation/Base64.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Base64, Rfc4648VectorsBothWays) {
    struct Case {
        const char* plain;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64::encode(c.plain), c.encoded);
        EXPECT_EQ(base64::decode(c.encoded), c.plain);
    }
}

TEST(Base64, AlphabetsPaddingAndLines) {
    // The length is given because the fourth byte is zero and would otherwise end the string. The
    // first three bytes split into the six-bit values 62, 63, 63, 62, the two places where the
    // alphabets differ.
    const std::string bytes("\xfb\xff\xfe\x00\x3e\x3f", 6);
    EXPECT_EQ(base64::encode(bytes), "+//+AD4/");
    EXPECT_EQ(base64::encode(bytes, {base64::Alphabet::UrlSafe}), "-__-AD4_");
    EXPECT_EQ(base64::decode("-__-AD4_", {base64::Alphabet::UrlSafe}), bytes);
    EXPECT_EQ(base64::decode("-__-AD4_"), std::nullopt);
    EXPECT_EQ(base64::encode("f", {base64::Alphabet::UrlSafe, false}), "Zg");
    EXPECT_EQ(base64::decode("Zg", {base64::Alphabet::Standard, false, false}), "f");

    const std::string long60(60, 'x');
    // Sixty bytes make 80 characters, so one break falls after the 64th and none follows the last
    // 16.
    std::string lined = base64::encode(long60, {base64::Alphabet::Standard, true, 64});
    ASSERT_GT(lined.size(), 64u);
    EXPECT_EQ(lined.substr(64, 2), "\r\n");
    EXPECT_EQ(lined.find("\r\n", 66), std::string::npos);
    EXPECT_EQ(base64::decode(lined), std::nullopt);  // strict: line breaks are not Base64
    EXPECT_EQ(base64::decode(lined, {base64::Alphabet::Standard, true}), long60);
    // 48 bytes fill exactly one line of 64 characters. A break only goes between lines, so there
    // is none.
    EXPECT_EQ(base64::encode(std::string(48, 'x'), {base64::Alphabet::Standard, true, 64}).find('\r'),
              std::string::npos);
}

TEST(Base64, MalformedTextFailsCleanly) {
    // "Zg" is refused for its missing padding, which the default options require.
    const char* bad[] = {"Z", "Zg=", "Zg===", "Z===", "====", "Zg==Zg==", "Zm9v YmFy", "Zm9\x80", "Zg", "=Zg="};
    for (const char* text : bad) EXPECT_EQ(base64::decode(text), std::nullopt) << text;
    // Ignoring unknown characters still refuses impossible lengths.
    EXPECT_EQ(base64::decode("Z\n", {base64::Alphabet::Standard, true}), std::nullopt);
    EXPECT_EQ(base64::decode("Zm9v\nYmFy", {base64::Alphabet::Standard, true}), "foobar");
}

// A long text is read a group of four at a time until something that is no
// alphabet character: whatever comes after many whole groups (padding, a
// break, a bad character, data after padding) is judged as in a short text.
TEST(Base64, ALongTextIsJudgedWhereverItsEndOrFaultComes) {
    std::string bytes;
    for (int i = 0; i < 3001; ++i) bytes += static_cast<char>(i * 7 % 256);
    const std::string text = base64::encode(bytes);
    // 3001 bytes are 1000 groups of three and one byte over: 4004 characters, two of them padding.
    // The cuts at 2000 below fall between groups, those at 2001 inside one.
    ASSERT_EQ(text.substr(text.size() - 2), "==");
    EXPECT_EQ(base64::decode(text), bytes);
    const base64::DecodeOptions lenient{base64::Alphabet::Standard, true};
    const struct {
        const char* name;
        std::string text;
        base64::DecodeOptions options;
        std::optional<std::string> decoded;
    } cases[] = {
        {.name = "a bad character", .text = text.substr(0, 2000) + "*" + text.substr(2000), .decoded = std::nullopt},
        {.name = "a break, strict", .text = text.substr(0, 2001) + "\n" + text.substr(2001), .decoded = std::nullopt},
        {.name = "a break, lenient",
         .text = text.substr(0, 2001) + "\r\n" + text.substr(2001),
         .options = lenient,
         .decoded = bytes},
        {.name = "data after padding", .text = text + "QUJD", .decoded = std::nullopt},
        {.name = "padding inside", .text = text.substr(0, 2000) + "=" + text.substr(2001), .decoded = std::nullopt},
        {.name = "a group cut short", .text = text.substr(0, 2001), .decoded = std::nullopt},
        {.name = "without its padding",
         .text = text.substr(0, text.size() - 2),
         .options = {base64::Alphabet::Standard, false, false},
         .decoded = bytes},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64::decode(c.text, c.options), c.decoded) << c.name;
    }
}
