#include "platform/foundation/Digest.h"

#include <openssl/evp.h>

namespace platform::digest {

std::string md5(std::string_view bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out, &length, EVP_md5(), nullptr) != 1) return {};
    return std::string(reinterpret_cast<const char*>(out), length);
}

std::string sha1(std::string_view bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out, &length, EVP_sha1(), nullptr) != 1) return {};
    return std::string(reinterpret_cast<const char*>(out), length);
}

std::string hex(std::string_view bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string md5Hex(std::string_view bytes, bool upperCase) {
    return hex(md5(bytes), upperCase);
}

std::optional<std::string> md5UpperHexText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return md5Hex(text, true);
}

}  // namespace platform::digest
