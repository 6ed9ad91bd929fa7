#pragma once
// Message digests of byte strings.
#include <optional>
#include <string>
#include <string_view>

namespace platform::digest {

// The 16 raw bytes of the MD5 digest (RFC 1321).
std::string md5(std::string_view bytes);
// The 20 raw bytes of the SHA-1 digest.
std::string sha1(std::string_view bytes);
// PBKDF2 (RFC 8018) with HMAC-SHA-1: `length` bytes derived from a pass
// phrase and a salt in `iterations` rounds (at least one); empty when the
// digest fails.
std::string pbkdf2HmacSha1(std::string_view passPhrase, std::string_view salt, int iterations, size_t length);
// The MD5 digest as 32 hexadecimal digits.
std::string md5Hex(std::string_view bytes, bool upperCase);
// The MD5 text of a text's UTF-8 bytes in upper-case digits; nullopt for an
// empty text.
std::optional<std::string> md5UpperHexText(std::string_view text);
// Bytes as hexadecimal digits, two per byte.
std::string hex(std::string_view bytes, bool upperCase);

}  // namespace platform::digest
