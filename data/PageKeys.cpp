/*
 * Keeps database page keys in a process-wide map and in a sealed file beside each database. Both
 * ways in, kept() and keep(), first form the sealing key from pass phrase and salt; it serves as
 * the proof for the map entry and as the AES key for the file. kept() tries the map, then the
 * file, and copies a key found in the file into the map. The map is touched only under its mutex,
 * while file work is done outside it.
 */
#include "data/PageKeys.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

#include "platform/foundation/Sandbox.h"

namespace quv::sql::pagekeys {
namespace {

// "<magic><nonce><sealed key><tag>"; the magic and the salt are
// authenticated with it.
constexpr std::string_view kMagic = "QPK1";
constexpr std::string_view kSealLabel = "page key file";
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;
constexpr size_t kPageKeyBytes = 32;
// 4 + 12 + 32 + 16 = 64 bytes; unseal() refuses a file of any other length.
constexpr size_t kFileBytes = kMagic.size() + kNonceBytes + kPageKeyBytes + kTagBytes;
// Roles a process opens are few; past this many the oldest are dropped.
constexpr size_t kKeptInProcess = 32;

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* bytesOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

// A string whose bytes are wiped when it ends.
struct Secret {
    std::string bytes;
    Secret() = default;
    explicit Secret(std::string_view from) : bytes(from) {}
    // Not copyable, so that no second copy of the bytes is left behind unwiped.
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;
    // OPENSSL_cleanse is not optimised away, as a plain memset before the end of a lifetime may
    // be.
    ~Secret() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// The key that seals a page key: HMAC-SHA-256 of the label and the salt
// under the pass phrase.
bool sealingKey(std::string_view passPhrase, std::string_view salt, Secret& out) {
    std::string message(kSealLabel);
    // The zero byte marks where the label ends and the salt begins. Changing the label, this byte
    // or the order makes existing key files unreadable.
    message.push_back('\0');
    message.append(salt);
    // HMAC writes into this buffer, so it has room for the largest digest and is cut to the 32
    // bytes of SHA-256 afterwards.
    out.bytes.assign(EVP_MAX_MD_SIZE, '\0');
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), passPhrase.data(), static_cast<int>(passPhrase.size()), bytesOf(message), message.size(),
              bytesOf(out.bytes), &length)) {
        return false;
    }
    out.bytes.resize(length);
    return length == 32;
}

// The salt is not stored in the key file, but goes into the tag; seal() and unseal() must build
// the same bytes here.
std::string additionalData(std::string_view salt) {
    std::string data(kMagic);
    data.append(salt);
    return data;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// `pageKey` must be exactly 32 bytes, which keep() checks: the cipher writes as many bytes as it
// is given, and the slot lies between the nonce and the tag. The parts start at 4 (nonce), 16
// (sealed key) and 48 (tag).
std::optional<std::string> seal(const Secret& key, std::string_view salt, std::string_view pageKey) {
    std::string out(kMagic);
    out.resize(kFileBytes);
    unsigned char* nonce = bytesOf(out) + kMagic.size();
    unsigned char* sealed = nonce + kNonceBytes;
    unsigned char* tag = sealed + kPageKeyBytes;
    // Fresh for each sealing: the same pass phrase and salt give the same key again, and GCM must
    // not meet a nonce twice under one key.
    if (RAND_bytes(nonce, static_cast<int>(kNonceBytes)) != 1) return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const std::string aad = additionalData(salt);
    int written = 0;
    int last = 0;
    // The order matters: nonce length before the nonce, additional data before the key bytes, and
    // the tag only after the final step.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceBytes), nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytesOf(key.bytes), nonce) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &written, bytesOf(aad), static_cast<int>(aad.size())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), sealed, &written, bytesOf(pageKey), static_cast<int>(pageKey.size())) != 1 ||
        written != static_cast<int>(kPageKeyBytes) || EVP_EncryptFinal_ex(ctx.get(), sealed + written, &last) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes), tag) != 1) {
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> unseal(const Secret& key, std::string_view salt, std::string_view file) {
    // The exact length makes the fixed offsets below safe to read.
    if (file.size() != kFileBytes || file.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    const unsigned char* nonce = bytesOf(file) + kMagic.size();
    const unsigned char* sealed = nonce + kNonceBytes;
    std::string tag(file.substr(kMagic.size() + kNonceBytes + kPageKeyBytes, kTagBytes));
    std::string pageKey(kPageKeyBytes, '\0');
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const std::string aad = additionalData(salt);
    int written = 0;
    int last = 0;
    const bool opened =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceBytes), nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytesOf(key.bytes), nonce) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &written, bytesOf(aad), static_cast<int>(aad.size())) == 1 &&
        EVP_DecryptUpdate(ctx.get(), bytesOf(pageKey), &written, sealed, static_cast<int>(kPageKeyBytes)) == 1 &&
        written == static_cast<int>(kPageKeyBytes) &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag.data()) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), bytesOf(pageKey) + written, &last) == 1;
    // The decrypted bytes are already in pageKey before the final step checks the tag, so a
    // failure wipes them and returns nothing.
    if (!opened) {
        OPENSSL_cleanse(pageKey.data(), pageKey.size());
        return std::nullopt;
    }
    return pageKey;
}

// The keys of this process, by database file. `proof` is the sealing key:
// only the pass phrase the key was derived from forms it again.
struct KeptKey {
    std::string salt;
    std::string proof;
    std::string pageKey;
    ~KeptKey() {
        OPENSSL_cleanse(proof.data(), proof.size());
        OPENSSL_cleanse(pageKey.data(), pageKey.size());
    }
};

struct Kept {
    std::mutex mutex;
    // Keyed by the path as written: two spellings of one file have separate entries.
    std::map<std::string, std::unique_ptr<KeptKey>> keys;
    std::atomic<size_t> derivations{0};
};

Kept& keptKeys() {
    static Kept* kept = new Kept;  // never destroyed: openings may run while the process ends
    return *kept;
}

void keepInProcess(const std::filesystem::path& database, std::string_view salt, const Secret& proof,
                   std::string_view pageKey) {
    auto key = std::make_unique<KeptKey>();
    key->salt = salt;
    key->proof = proof.bytes;
    key->pageKey = pageKey;
    Kept& kept = keptKeys();
    std::lock_guard<std::mutex> lock(kept.mutex);
    // With 32 entries kept, a new path pushes out the entry whose path sorts first; replacing a
    // known path pushes out none.
    if (kept.keys.size() >= kKeptInProcess && !kept.keys.count(database.string())) kept.keys.erase(kept.keys.begin());
    kept.keys[database.string()] = std::move(key);
}

}  // namespace

// Appended to the whole name: "book.db" gives "book.db-pagekey".
std::filesystem::path keyFile(const std::filesystem::path& database) {
    return database.string() + "-pagekey";
}

std::optional<std::string> kept(const std::filesystem::path& database, std::string_view passPhrase,
                                std::string_view salt) {
    if (database.empty() || passPhrase.empty()) return std::nullopt;
    Secret proof;
    if (!sealingKey(passPhrase, salt, proof)) return std::nullopt;
    {
        Kept& kept = keptKeys();
        std::lock_guard<std::mutex> lock(kept.mutex);
        auto it = kept.keys.find(database.string());
        if (it != kept.keys.end()) {
            const KeptKey& key = *it->second;
            // The sizes are compared first because CRYPTO_memcmp reads that many bytes from both
            // sides, in a time that does not depend on where they differ. An entry that does not
            // match is passed over and the key file is tried.
            if (key.salt == salt && key.proof.size() == proof.bytes.size() &&
                CRYPTO_memcmp(key.proof.data(), proof.bytes.data(), proof.bytes.size()) == 0) {
                return key.pageKey;
            }
        }
    }
    auto file = platform::sandbox::readFile(keyFile(database));
    if (!file) return std::nullopt;
    auto pageKey = unseal(proof, salt, *file);
    if (pageKey) keepInProcess(database, salt, proof, *pageKey);
    return pageKey;
}

void keep(const std::filesystem::path& database, std::string_view passPhrase, std::string_view salt,
          std::string_view pageKey) {
    if (database.empty() || passPhrase.empty() || pageKey.size() != kPageKeyBytes) return;
    Secret proof;
    if (!sealingKey(passPhrase, salt, proof)) return;
    // Kept in the process first, so the key is still found there when sealing or writing fails.
    keepInProcess(database, salt, proof, pageKey);
    if (auto sealed = seal(proof, salt, pageKey)) platform::sandbox::writeFileAtomically(keyFile(database), *sealed);
}

void forget(const std::filesystem::path& database) {
    {
        Kept& kept = keptKeys();
        std::lock_guard<std::mutex> lock(kept.mutex);
        kept.keys.erase(database.string());
    }
    std::error_code ec;
    // With the error code a failed removal is ignored instead of thrown.
    std::filesystem::remove(keyFile(database), ec);
}

void forgetInProcess() {
    Kept& kept = keptKeys();
    std::lock_guard<std::mutex> lock(kept.mutex);
    // Dropping the entries wipes their keys; the derivation count stays.
    kept.keys.clear();
}

size_t derivations() {
    return keptKeys().derivations.load();
}

// kept() and keep() do not count: whoever derives a key calls this.
void countDerivation() {
    ++keptKeys().derivations;
}

}  // namespace quv::sql::pagekeys
