#pragma once
// Base64 (RFC 4648) in the standard and the URL-safe alphabet. Bytes travel
// as std::string holding raw bytes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::base64 {

enum class Alphabet { Standard, UrlSafe };

struct EncodeOptions {
    Alphabet alphabet = Alphabet::Standard;
    bool padding = true;
    // When not 0: a line break ("\r\n") after every `lineLength` characters
    // (none after the last line).
    size_t lineLength = 0;
};

struct DecodeOptions {
    Alphabet alphabet = Alphabet::Standard;
    // Skip characters outside the alphabet (line breaks, spaces, anything)
    // instead of failing.
    bool ignoreUnknownCharacters = false;
    // Require "=" padding to a multiple of four characters.
    bool requirePadding = true;
};

std::string encode(std::string_view bytes, const EncodeOptions& options = {});
// nullopt when the text is not Base64 under the options.
std::optional<std::string> decode(std::string_view text, const DecodeOptions& options = {});
// The length of the text's leading groups of four alphabet characters (no
// padding, nothing else in them): the part that decodes on its own, whatever
// follows it.
size_t plainGroupsLength(std::string_view text, Alphabet alphabet = Alphabet::Standard);

}  // namespace platform::base64
