#include "utilities/Encryption.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Base64.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/DispatchApply.h"
#include "platform/foundation/Text.h"
#include "utilities/NSStringCategory.h"

namespace quv {
namespace {

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Key material of a fixed length: the given bytes, cut or zero-padded.
std::string fitted(std::string_view bytes, size_t length) {
    std::string out(bytes.substr(0, std::min(bytes.size(), length)));
    out.resize(length, '\0');
    return out;
}

// One pass of a block cipher over `input` into `out` (room for the input and
// a block more), with PKCS#7 padding or none; the bytes written, nullopt on
// any failure. `key` and `iv` are of the cipher's lengths.
std::optional<size_t> cipherInto(const EVP_CIPHER* cipher, bool encrypt, const std::string& key, std::string_view iv,
                                 std::string_view input, bool padding, char* out) {
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (!context) return std::nullopt;
    const auto* keyData = reinterpret_cast<const unsigned char*>(key.data());
    const auto* ivData = iv.empty() ? nullptr : reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, keyData, ivData, encrypt ? 1 : 0) != 1) return std::nullopt;
    if (!padding && EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) return std::nullopt;
    if (input.size() > static_cast<size_t>(INT32_MAX) - 64) return std::nullopt;
    int written = 0;
    auto* outData = reinterpret_cast<unsigned char*>(out);
    if (EVP_CipherUpdate(context.get(), outData, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int finalWritten = 0;
    if (EVP_CipherFinal_ex(context.get(), outData + written, &finalWritten) != 1) return std::nullopt;
    return static_cast<size_t>(written + finalWritten);
}

// One pass of a block cipher with PKCS#7 padding; nullopt on any failure.
std::optional<std::string> runCipher(const EVP_CIPHER* cipher, bool encrypt, std::string_view key, std::string_view iv,
                                     std::string_view input) {
    if (!cipher) return std::nullopt;
    const std::string keyBytes = fitted(key, static_cast<size_t>(EVP_CIPHER_get_key_length(cipher)));
    const std::string ivBytes = fitted(iv, static_cast<size_t>(std::max(EVP_CIPHER_get_iv_length(cipher), 0)));
    std::string out(input.size() + static_cast<size_t>(EVP_CIPHER_get_block_size(cipher)) + 16, '\0');
    auto written = cipherInto(cipher, encrypt, keyBytes, ivBytes, input, true, out.data());
    if (!written) return std::nullopt;
    out.resize(*written);
    return out;
}

// A long text in CBC mode is decrypted in pieces at once (a block's plain
// text needs only its own cipher block and the one before it): a reply of
// a few hundred kilobytes no longer takes a core for tens of milliseconds
// on the way to its screen. Pieces of at least kPieceBytes, kMostPieces of
// them at the most; the same bytes, or nullopt, as one pass.
constexpr size_t kPieceBytes = 64 * 1024;
constexpr size_t kMostPieces = 4;

std::optional<std::string> decryptCbc(const EVP_CIPHER* cipher, std::string_view key, std::string_view iv,
                                      std::string_view input) {
    const size_t block = cipher ? static_cast<size_t>(EVP_CIPHER_get_block_size(cipher)) : 0;
    const size_t pieces = std::min(kMostPieces, input.size() / kPieceBytes);
    if (pieces < 2 || block == 0 || input.size() % block != 0) return runCipher(cipher, false, key, iv, input);
    const std::string keyBytes = fitted(key, static_cast<size_t>(EVP_CIPHER_get_key_length(cipher)));
    const std::string ivBytes = fitted(iv, static_cast<size_t>(std::max(EVP_CIPHER_get_iv_length(cipher), 0)));
    const size_t pieceBytes = (input.size() / block + pieces - 1) / pieces * block;
    std::string out(input.size() + block, '\0');
    std::vector<std::optional<size_t>> written(pieces);
    platform::dispatch::apply(pieces, pieces - 1, [&](size_t piece) {
        const size_t first = piece * pieceBytes;
        const size_t length = std::min(pieceBytes, input.size() - first);
        const std::string_view pieceIv = piece == 0 ? std::string_view(ivBytes) : input.substr(first - block, block);
        // Only the last piece ends in the padding.
        written[piece] = cipherInto(cipher, false, keyBytes, pieceIv, input.substr(first, length), piece + 1 == pieces,
                                    out.data() + first);
    });
    for (size_t piece = 0; piece + 1 < pieces; ++piece) {
        if (written[piece] != pieceBytes) return std::nullopt;
    }
    if (!written.back()) return std::nullopt;
    out.resize((pieces - 1) * pieceBytes + *written.back());
    return out;
}

std::string aesKey(std::string_view key) {
    // The key text goes into a 33-byte zero-filled buffer (32 bytes of text at
    // most); AES-128 takes the first 16.
    return fitted(key.substr(0, std::min<size_t>(key.size(), 32)), 16);
}

std::optional<std::string> utf8Text(std::optional<std::string> bytes) {
    if (!bytes || !platform::text::isValidUtf8(*bytes)) return std::nullopt;
    return bytes;
}

std::string defaultAESKey() {
    return platform::Bundle::main().settingString(settings::kDefaultAESKey);
}

std::string keyOrDefault(std::string_view key) {
    return key.empty() ? defaultAESKey() : std::string(key);
}

}  // namespace

TripleDESTextDecryption::TripleDESTextDecryption(std::string_view key, std::string_view initVec) {
    const EVP_CIPHER* cipher = EVP_des_ede3_cbc();
    key_ = fitted(key, static_cast<size_t>(EVP_CIPHER_get_key_length(cipher)));
    previous_ = fitted(initVec, static_cast<size_t>(EVP_CIPHER_get_iv_length(cipher)));
}

bool TripleDESTextDecryption::update(std::string_view text, Blocks& blocks) {
    blocks.cipherText.clear();
    if (failed_) return false;
    if (ending_) {
        // Past the first group with padding or a stray character only its
        // end may follow: the four characters of one padded group at most.
        rest_.append(text);
        failed_ = rest_.size() > 4;
        return !failed_;
    }
    // Whole groups of the alphabet decode on their own, as in one pass over
    // the whole text; the first group with anything else is the text's end.
    std::string joined;
    std::string_view groups = text;
    if (!rest_.empty()) {
        joined = rest_;
        joined.append(text);
        groups = joined;
    }
    const size_t whole = platform::base64::plainGroupsLength(groups);
    if (whole + 4 <= groups.size()) ending_ = true;
    if (whole > 0) {
        auto bytes = platform::base64::decode(groups.substr(0, whole));
        if (!bytes) {
            failed_ = true;
            return false;
        }
        held_.append(*bytes);
    }
    rest_.assign(groups.substr(whole));
    if (ending_ && rest_.size() > 4) {
        failed_ = true;
        return false;
    }
    // Every whole block but the last goes out.
    const size_t blockCount = held_.size() / 8;
    if (blockCount >= 2) {
        const size_t out = (blockCount - 1) * 8;
        blocks.previous = previous_;
        blocks.cipherText.assign(held_, 0, out);
        previous_.assign(held_, out - 8, 8);
        held_.erase(0, out);
    }
    return true;
}

bool TripleDESTextDecryption::finish(Blocks& blocks) {
    blocks.cipherText.clear();
    if (failed_) return false;
    failed_ = true;  // nothing more is read
    if (!rest_.empty()) {
        auto bytes = platform::base64::decode(rest_);
        if (!bytes) return false;
        held_.append(*bytes);
    }
    if (held_.empty() || held_.size() % 8 != 0) return false;
    blocks.previous = previous_;
    blocks.cipherText = std::move(held_);
    return true;
}

std::optional<std::string> TripleDESTextDecryption::decrypt(const Blocks& blocks, bool last) const {
    if (blocks.cipherText.empty() && !last) return std::string();
    std::string plain(blocks.cipherText.size() + 8, '\0');
    auto written = cipherInto(EVP_des_ede3_cbc(), false, key_, blocks.previous, blocks.cipherText, last, plain.data());
    if (!written) return std::nullopt;
    plain.resize(*written);
    return plain;
}

namespace NSDataEncryption {

std::optional<std::string> AES256EncryptWithKey(std::string_view bytes, std::string_view key) {
    return runCipher(EVP_aes_128_ecb(), true, aesKey(key), {}, bytes);
}

std::optional<std::string> AES256DecryptWithKey(std::string_view bytes, std::string_view key) {
    return runCipher(EVP_aes_128_ecb(), false, aesKey(key), {}, bytes);
}

std::string Encrypt3DESWithText(std::string_view text, std::string_view key, std::string_view initVec) {
    return runCipher(EVP_des_ede3_cbc(), true, key, initVec, text).value_or(std::string());
}

std::string Decrypt3DESWithText(std::string_view base64Text, std::string_view key, std::string_view initVec) {
    auto cipherText = platform::base64::decode(base64Text);
    if (!cipherText) return {};
    return decryptCbc(EVP_des_ede3_cbc(), key, initVec, *cipherText).value_or(std::string());
}

}  // namespace NSDataEncryption

namespace NSStringBase64 {

std::string encodeBase64String(std::string_view text) {
    return platform::base64::encode(text);
}

std::optional<std::string> decodeBase64String(std::string_view text) {
    return utf8Text(platform::base64::decode(text));
}

std::string encodeBase64Data(std::string_view bytes) {
    return platform::base64::encode(bytes);
}

std::optional<std::string> decodeBase64Data(std::string_view base64Bytes) {
    return utf8Text(platform::base64::decode(base64Bytes));
}

std::optional<std::string> encodeAES256String(std::string_view text, std::string_view key) {
    return NSDataEncryption::AES256EncryptWithKey(text, keyOrDefault(key));
}

std::optional<std::string> decodeAES256Data(std::string_view bytes, std::string_view key) {
    return utf8Text(NSDataEncryption::AES256DecryptWithKey(bytes, keyOrDefault(key)));
}

std::optional<std::string> GetEncodeAES256String(std::string_view text, std::string_view key) {
    auto cipherText = encodeAES256String(text, key);
    if (!cipherText) return std::nullopt;
    platform::base64::EncodeOptions options;
    options.lineLength = 64;
    return platform::base64::encode(*cipherText, options);
}

std::string Encrypt3DESWithText(std::string_view text, std::string_view key, std::string_view initVec) {
    if (NSStringCategory::isNullOrEmpty(text)) return {};
    return platform::base64::encode(NSDataEncryption::Encrypt3DESWithText(text, key, initVec));
}

std::optional<std::string> Decrypt3DESWithText(std::string_view text, std::string_view key, std::string_view initVec) {
    if (NSStringCategory::isNullOrEmpty(text)) return std::string();
    return utf8Text(NSDataEncryption::Decrypt3DESWithText(text, key, initVec));
}

}  // namespace NSStringBase64

std::string TzMathHelper::md5DigestFor32(std::string_view text) {
    return platform::digest::md5Hex(text.substr(0, text.find('\0')), false);
}

std::optional<std::string> TzMathHelper::tripleDES(std::string_view text, int operation) {
    std::string key = platform::Bundle::main().settingString(settings::kQRCodeTripleDESKey);
    if (key.empty()) return std::nullopt;
    if (operation == 0) {
        auto cipherText = runCipher(EVP_des_ede3_ecb(), true, key, {}, text);
        if (!cipherText) return std::nullopt;
        return platform::base64::encode(*cipherText);
    }
    if (operation != 1) return std::nullopt;
    platform::base64::DecodeOptions options;
    options.alphabet = platform::base64::Alphabet::UrlSafe;
    options.requirePadding = false;
    auto cipherText = platform::base64::decode(text, options);
    if (!cipherText) return std::nullopt;
    return utf8Text(runCipher(EVP_des_ede3_ecb(), false, key, {}, *cipherText));
}

bool TzMathHelper::isMatchWithSeatchText(std::string_view searchText, std::string_view originalText) {
    return isMatchWithSeatchText(platform::text::toUtf16(searchText), platform::text::toUtf16(originalText));
}

bool TzMathHelper::isMatchWithSeatchText(std::u16string_view search, std::u16string_view original) {
    size_t position = 0;
    for (char16_t c : search) {
        // Once one unit is missing the text does not match.
        if (position >= original.size()) return false;
        size_t found = original.find(c, position);
        if (found == std::u16string_view::npos) return false;
        position = found + 1;
    }
    return true;
}

}  // namespace quv
