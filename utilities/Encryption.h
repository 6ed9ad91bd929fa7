#pragma once
// Symmetric ciphers, digests and Base64 forms of the client. Byte sequences
// travel as std::string holding raw bytes; texts are UTF-8.
//
// The "AES256" routines are AES-128 in ECB mode with PKCS#7 padding: the key
// text's UTF-8 bytes, zero-padded, give the 16 key bytes (bytes past the 16th
// are ignored). The Triple-DES routines use a 24-byte key and, in CBC mode,
// an 8-byte initialisation vector, both zero-padded when shorter.
#include <optional>
#include <string>
#include <string_view>

namespace quv::NSDataEncryption {

// Ciphertext bytes; nullopt when the cipher fails.
std::optional<std::string> AES256EncryptWithKey(std::string_view bytes, std::string_view key);
// Plain bytes; nullopt when the cipher fails (wrong length or padding included).
std::optional<std::string> AES256DecryptWithKey(std::string_view bytes, std::string_view key);
// Triple-DES CBC of the text's bytes; empty when the cipher fails.
std::string Encrypt3DESWithText(std::string_view text, std::string_view key, std::string_view initVec);
// Triple-DES CBC decryption of standard Base64 text; empty when the text is
// not Base64 or the cipher fails.
std::string Decrypt3DESWithText(std::string_view base64Text, std::string_view key, std::string_view initVec);

}  // namespace quv::NSDataEncryption

namespace quv::NSStringBase64 {

// Standard Base64 of the text's bytes.
std::string encodeBase64String(std::string_view text);
// The decoded text; nullopt when the text is not Base64 or the bytes are not UTF-8.
std::optional<std::string> decodeBase64String(std::string_view text);
std::string encodeBase64Data(std::string_view bytes);
std::optional<std::string> decodeBase64Data(std::string_view base64Bytes);

// AES ciphertext of the text under the key (the configured default key when
// the key is empty).
std::optional<std::string> encodeAES256String(std::string_view text, std::string_view key);
// The text decrypted under the key (default key when empty); nullopt when
// the cipher fails or the bytes are not UTF-8.
std::optional<std::string> decodeAES256Data(std::string_view bytes, std::string_view key);
// encodeAES256String as Base64 in lines of 64 characters separated by CR LF.
std::optional<std::string> GetEncodeAES256String(std::string_view text, std::string_view key);
// Triple-DES CBC then standard Base64; "" for blank text (no cipher call).
std::string Encrypt3DESWithText(std::string_view text, std::string_view key, std::string_view initVec);
// Base64 decode, Triple-DES CBC decrypt, UTF-8; "" for blank text, nullopt
// when the plain bytes are not UTF-8.
std::optional<std::string> Decrypt3DESWithText(std::string_view text, std::string_view key, std::string_view initVec);

}  // namespace quv::NSStringBase64

namespace quv {

// The Triple-DES CBC decryption of standard Base64 text that arrives a piece
// at a time. Each piece gives the cipher blocks it completes, which decrypt
// on their own (a block's plain text needs only it and the block before it),
// on any thread, in any order; their plain bytes put in order are what
// NSDataEncryption::Decrypt3DESWithText gives for the whole text (nothing
// at all when the whole does not decrypt).
class TripleDESTextDecryption {
public:
    // Whole cipher blocks, after the block `previous` (the vector before the
    // text's first block).
    struct Blocks {
        std::string previous;
        std::string cipherText;
    };

    TripleDESTextDecryption(std::string_view key, std::string_view initVec);

    // The blocks the next piece of text completes, the last one held back
    // (it may end in the padding); none when it completes none. False once
    // the text can no longer decrypt, whatever follows.
    bool update(std::string_view text, Blocks& blocks);
    // The blocks held back, once the text has ended; false when the whole
    // text does not decrypt.
    bool finish(Blocks& blocks);
    // The plain bytes of blocks it gave; of the blocks of finish() (`last`)
    // without the padding, which is checked. nullopt when they do not
    // decrypt. Any thread.
    std::optional<std::string> decrypt(const Blocks& blocks, bool last) const;

private:
    std::string key_;
    std::string previous_;  // the last block handed out (the vector at first)
    std::string held_;      // cipher bytes not handed out yet
    // Text not decoded yet: less than a group of four characters, or, from
    // the first group with anything but the alphabet in it, the text's end.
    std::string rest_;
    bool ending_ = false;
    bool failed_ = false;
};

class TzMathHelper {
public:
    // MD5 of the text's bytes (up to the first zero byte) as 32 lower-case digits.
    static std::string md5DigestFor32(std::string_view text);
    // Triple-DES ECB under the configured QR-code key. Operation 0 encrypts
    // and gives standard Base64; 1 decrypts URL-safe Base64 and gives the text.
    // nullopt when decoding or the cipher fails or the text is not UTF-8.
    static std::optional<std::string> tripleDES(std::string_view text, int operation);
    // Whether the search text's characters (UTF-16 units) occur in the
    // original text in order; an empty search text matches.
    static bool isMatchWithSeatchText(std::string_view searchText, std::string_view originalText);
    // The same on texts already in UTF-16, for a list searched at every
    // keystroke that keeps its texts converted.
    static bool isMatchWithSeatchText(std::u16string_view searchUnits, std::u16string_view originalUnits);
};

// Names of the deployment settings (information list, "QuvSettings") that
// hold the helpers' keys.
namespace settings {
constexpr const char* kDefaultAESKey = "DefaultAESKey";
constexpr const char* kQRCodeTripleDESKey = "QRCodeTripleDESKey";
}  // namespace settings

}  // namespace quv
