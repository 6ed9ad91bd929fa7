/*
 * Converts bytes to Base64 text and back, through tables built at compile time that map each byte
 * to its six-bit value or to -1. encode() makes one unbroken text first and then cuts it into
 * lines. decode() takes whole groups of four in a quick loop, then goes on character by character
 * from the group that stopped it, which is where padding, skipped characters and the tail are
 * handled. plainGroupsLength() applies the same test as the quick loop, so its result is a
 * multiple of four.
 */
#include "platform/foundation/Base64.h"

#include <array>
#include <cstdint>

namespace platform::base64 {
namespace {

constexpr char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrlSafe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

using ReverseTable = std::array<int8_t, 256>;

// The callers rely on -1 being the only negative entry. In the URL-safe table '-' gives 62 and '+'
// gives -1; in the standard one it is the reverse.
constexpr ReverseTable reverse(const char* alphabet) {
    ReverseTable table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr ReverseTable kStandardReverse = reverse(kStandard);
constexpr ReverseTable kUrlSafeReverse = reverse(kUrlSafe);

}  // namespace

std::string encode(std::string_view bytes, const EncodeOptions& options) {
    const char* alphabet = options.alphabet == Alphabet::UrlSafe ? kUrlSafe : kStandard;
    std::string plain;
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    // Without padding this is an upper bound.
    plain.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts to unsigned char keep bytes above 0x7F from being sign-extended over their
        // neighbours. "Man" is 0x4D616E, which splits into 19, 22, 5, 46 and gives "TWFu".
        uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                     static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                     static_cast<unsigned char>(bytes[i + 2]);
        plain += alphabet[n >> 18 & 63];
        plain += alphabet[n >> 12 & 63];
        plain += alphabet[n >> 6 & 63];
        plain += alphabet[n & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        // One byte left gives two characters and two give three, with zeros for the missing low
        // bits: "M" gives 19 and 16, so "TQ", then "==".
        if (rest == 2) n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        plain += alphabet[n >> 18 & 63];
        plain += alphabet[n >> 12 & 63];
        if (rest == 2) plain += alphabet[n >> 6 & 63];
        if (options.padding) plain.append(3 - rest, '=');
    }
    if (options.lineLength == 0 || plain.size() <= options.lineLength) return plain;
    std::string lines;
    lines.reserve(plain.size() + plain.size() / options.lineLength * 2);
    for (size_t at = 0; at < plain.size(); at += options.lineLength) {
        if (at > 0) lines += "\r\n";
        lines.append(plain, at, options.lineLength);
    }
    return lines;
}

std::optional<std::string> decode(std::string_view text, const DecodeOptions& options) {
    const ReverseTable& table = options.alphabet == Alphabet::UrlSafe ? kUrlSafeReverse : kStandardReverse;
    // An upper bound, since the writes below go through a raw pointer with no check. Seven
    // characters reserve 1 * 3 + 3 = 6 bytes and fill at most 5; the resize at the end trims the
    // rest.
    std::string out(text.size() / 4 * 3 + 3, '\0');
    char* written = out.data();
    auto value = [&](size_t at) { return table[static_cast<unsigned char>(text[at])]; };
    // Groups of four alphabet characters, the whole of a long text but its
    // end, three bytes each without a check per character; the first group
    // with anything else (padding, a break) is read below with the rest.
    size_t at = 0;
    for (; at + 4 <= text.size(); at += 4) {
        const int8_t a = value(at), b = value(at + 1), c = value(at + 2), d = value(at + 3);
        // A single -1 makes the whole OR negative, so one test covers four characters. `at` stays
        // on the group's start, and the loop below reads it again in full.
        if ((a | b | c | d) < 0) break;
        const uint32_t group = static_cast<uint32_t>(a) << 18 | static_cast<uint32_t>(b) << 12 |
                               static_cast<uint32_t>(c) << 6 | static_cast<uint32_t>(d);
        written[0] = static_cast<char>(group >> 16 & 0xFF);
        written[1] = static_cast<char>(group >> 8 & 0xFF);
        written[2] = static_cast<char>(group & 0xFF);
        written += 3;
    }
    uint32_t accumulator = 0;
    size_t symbols = 0;  // alphabet characters seen from here on
    size_t padding = 0;  // "=" seen (only at the end)
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '=') {
            ++padding;
            continue;
        }
        const int8_t v = value(at);
        if (v < 0) {
            // "=" is handled before this point, so it still counts as padding when unknown
            // characters are skipped.
            if (options.ignoreUnknownCharacters) continue;
            return std::nullopt;
        }
        if (padding > 0) return std::nullopt;  // data after padding
        accumulator = accumulator << 6 | static_cast<uint32_t>(v);
        if (++symbols % 4 == 0) {
            *written++ = static_cast<char>(accumulator >> 16 & 0xFF);
            *written++ = static_cast<char>(accumulator >> 8 & 0xFF);
            *written++ = static_cast<char>(accumulator & 0xFF);
            accumulator = 0;
        }
    }
    size_t rest = symbols % 4;
    // A lone character carries six bits, too few for a byte.
    if (rest == 1 || padding > 2) return std::nullopt;
    // Padding that is present must complete the group even when it is not required: "TQ=" fails
    // under either setting, while "TQ" passes only without requirePadding.
    if (padding > 0 && (rest == 0 || rest + padding != 4)) return std::nullopt;
    if (options.requirePadding && rest != 0 && rest + padding != 4) return std::nullopt;
    // Two characters hold 12 bits, of which the top 8 are the byte: "TQ" gives 19 * 64 + 16 =
    // 1232, and 1232 >> 4 is 77, "M". Three hold 18 bits, for two bytes.
    if (rest == 2) {
        *written++ = static_cast<char>(accumulator >> 4 & 0xFF);
    } else if (rest == 3) {
        *written++ = static_cast<char>(accumulator >> 10 & 0xFF);
        *written++ = static_cast<char>(accumulator >> 2 & 0xFF);
    }
    out.resize(static_cast<size_t>(written - out.data()));
    return out;
}

size_t plainGroupsLength(std::string_view text, Alphabet alphabet) {
    const ReverseTable& table = alphabet == Alphabet::UrlSafe ? kUrlSafeReverse : kStandardReverse;
    size_t at = 0;
    for (; at + 4 <= text.size(); at += 4) {
        const auto value = [&](size_t i) { return table[static_cast<unsigned char>(text[at + i])]; };
        // "TWFuTQ==" stops at the second group and gives 4; a text shorter than four characters
        // gives 0.
        if ((value(0) | value(1) | value(2) | value(3)) < 0) break;
    }
    return at;
}

}  // namespace platform::base64
