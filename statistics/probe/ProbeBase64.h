#pragma once
// Base64 of the probe statistics library (RFC 4648 alphabet, "=" as the pad
// character). Decoding takes a text whose length is a multiple of four;
// characters outside the alphabet decode as the value 0, and every read
// stays inside the text.
#include <optional>
#include <string>

namespace quv {

class base64 {
public:
    base64() = delete;

    // Builds the decoding table (once per process; every decode does it too).
    static void base64Initialize();
    static std::string base64EncodeString(const std::string& text);
    static std::string base64Encode(const std::string& bytes);
    static std::string base64Encode(const unsigned char* bytes, size_t length);
    // nullopt when the length is not a multiple of 4.
    static std::optional<std::string> base64DecodeToData(const std::string& text);
    // The decoded bytes as text; nullopt as above.
    static std::optional<std::string> base64DecodeToString(const std::string& text);
    static std::optional<std::string> base64Decode(const char* text, size_t length);
    // The text without leading and trailing white space and line feeds.
    static std::string removeStringSpace(const std::string& text);
};

}  // namespace quv
