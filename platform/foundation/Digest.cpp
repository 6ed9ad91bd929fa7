#include "platform/foundation/Digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstdint>

namespace platform::digest {

namespace {

// The digest's implementation, looked up once: a lookup at each call costs
// more than hashing a short text (a picture's address, for its cache file).
const EVP_MD* md5Digest() {
    static const EVP_MD* const fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return fetched ? fetched : EVP_md5();
}

}  // namespace

std::string md5(std::string_view bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out, &length, md5Digest(), nullptr) != 1) return {};
    return std::string(reinterpret_cast<const char*>(out), length);
}

std::string sha1(std::string_view bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out, &length, EVP_sha1(), nullptr) != 1) return {};
    return std::string(reinterpret_cast<const char*>(out), length);
}

// OpenSSL's own PBKDF2 copies its digest state through the provider layer,
// one allocation and release per copy, two copies a round: 128,000 of each
// for one database key, which under a sanitizer's allocator takes more time
// than the hashing. The digest state copied here is a plain value, so a
// key costs no allocation at all; the result is the same (the tests check it
// against OpenSSL's). The functions on that state are deprecated in favour of
// the provider layer, but kept, and the only way to copy a state for free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
std::string pbkdf2HmacSha1(std::string_view passPhrase, std::string_view salt, int iterations, size_t length) {
    if (iterations < 1) return {};
    constexpr size_t kBlock = SHA_CBLOCK;
    constexpr size_t kDigest = SHA_DIGEST_LENGTH;
    // The HMAC key: the pass phrase, or its digest when longer than a block.
    unsigned char key[kBlock] = {};
    if (passPhrase.size() > kBlock) {
        SHA1(reinterpret_cast<const unsigned char*>(passPhrase.data()), passPhrase.size(), key);
    } else {
        std::copy(passPhrase.begin(), passPhrase.end(), key);
    }
    // The hash states after the inner and the outer padded key, copied for
    // every HMAC of the rounds below.
    SHA_CTX inner, outer;
    unsigned char pad[kBlock];
    bool ok = SHA1_Init(&inner) == 1 && SHA1_Init(&outer) == 1;
    for (size_t i = 0; i < kBlock; ++i) pad[i] = key[i] ^ 0x36;
    ok = ok && SHA1_Update(&inner, pad, kBlock) == 1;
    for (size_t i = 0; i < kBlock; ++i) pad[i] = key[i] ^ 0x5c;
    ok = ok && SHA1_Update(&outer, pad, kBlock) == 1;
    OPENSSL_cleanse(key, sizeof key);
    OPENSSL_cleanse(pad, sizeof pad);

    std::string out;
    out.reserve(length);
    unsigned char u[kDigest], t[kDigest];
    for (uint32_t block = 1; ok && out.size() < length; ++block) {
        const unsigned char index[4] = {static_cast<unsigned char>(block >> 24),
                                        static_cast<unsigned char>(block >> 16), static_cast<unsigned char>(block >> 8),
                                        static_cast<unsigned char>(block)};
        SHA_CTX work = inner;
        ok = SHA1_Update(&work, salt.data(), salt.size()) == 1 && SHA1_Update(&work, index, sizeof index) == 1 &&
             SHA1_Final(u, &work) == 1;
        work = outer;
        ok = ok && SHA1_Update(&work, u, kDigest) == 1 && SHA1_Final(u, &work) == 1;
        std::copy(u, u + kDigest, t);
        for (int round = 1; ok && round < iterations; ++round) {
            work = inner;
            ok = SHA1_Update(&work, u, kDigest) == 1 && SHA1_Final(u, &work) == 1;
            work = outer;
            ok = ok && SHA1_Update(&work, u, kDigest) == 1 && SHA1_Final(u, &work) == 1;
            for (size_t i = 0; i < kDigest; ++i) t[i] ^= u[i];
        }
        out.append(reinterpret_cast<const char*>(t), std::min(kDigest, length - out.size()));
        OPENSSL_cleanse(&work, sizeof work);
    }
    OPENSSL_cleanse(u, sizeof u);
    OPENSSL_cleanse(t, sizeof t);
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
    if (!ok) {
        OPENSSL_cleanse(out.data(), out.size());
        return {};
    }
    return out;
}
#pragma GCC diagnostic pop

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
