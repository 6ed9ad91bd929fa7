/*
 * Turns bytes into Base64 text and back, three bytes to four characters, through one alphabet and
 * one process-wide reverse table. Encoding reads the alphabet directly; decoding first makes sure
 * that the table is built, so callers need no set-up call.
 */
#include "statistics/probe/ProbeBase64.h"

#include <array>
#include <mutex>

#include "platform/foundation/Text.h"

namespace quv {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::array<unsigned char, 256>& decodingTable() {
    static std::array<unsigned char, 256> table{};
    return table;
}

}  // namespace

void base64::base64Initialize() {
    static std::once_flag built;
    // Threads that decode at the same time wait here until the table is complete, so none reads a
    // half-filled one.
    std::call_once(built, [] {
        auto& table = decodingTable();
        table.fill(0);
        for (unsigned char i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    });
}

std::string base64::base64EncodeString(const std::string& text) {
    return base64Encode(text);
}

std::string base64::base64Encode(const std::string& bytes) {
    return base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string base64::base64Encode(const unsigned char* bytes, size_t length) {
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    for (size_t i = 0; i < length; i += 3) {
        // Bytes past the end count as 0 and their characters become "=": "Ma" gives 0x4D6100,
        // which is written as "TWE=".
        const unsigned value = (unsigned{bytes[i]} << 16) | (i + 1 < length ? unsigned{bytes[i + 1]} << 8 : 0u) |
                               (i + 2 < length ? unsigned{bytes[i + 2]} : 0u);
        out += kAlphabet[(value >> 18) & 63];
        out += kAlphabet[(value >> 12) & 63];
        out += i + 1 < length ? kAlphabet[(value >> 6) & 63] : '=';
        out += i + 2 < length ? kAlphabet[value & 63] : '=';
    }
    return out;
}

std::optional<std::string> base64::base64DecodeToData(const std::string& text) {
    return base64Decode(text.data(), text.size());
}

std::optional<std::string> base64::base64DecodeToString(const std::string& text) {
    return base64DecodeToData(text);
}

std::optional<std::string> base64::base64Decode(const char* text, size_t length) {
    // Empty input passes this test and decodes to an empty string, not to nullopt.
    if (length % 4 != 0 || (length > 0 && !text)) return std::nullopt;
    base64Initialize();
    const auto& table = decodingTable();
    std::string out;
    out.reserve(length / 4 * 3);
    for (size_t i = 0; i < length; i += 4) {
        unsigned value = 0;
        for (size_t j = 0; j < 4; ++j) value = (value << 6) | table[static_cast<unsigned char>(text[i + j])];
        out += static_cast<char>((value >> 16) & 0xff);
        // The pad has the table value 0, so it must be looked for in the text itself: "TWE="
        // yields 0x4D and 0x61 and drops the third byte.
        if (text[i + 2] != '=') out += static_cast<char>((value >> 8) & 0xff);
        if (text[i + 2] != '=' && text[i + 3] != '=') out += static_cast<char>(value & 0xff);
    }
    return out;
}

std::string base64::removeStringSpace(const std::string& text) {
    return platform::text::trimWhitespaceAndNewlines(text);
}

}  // namespace quv
