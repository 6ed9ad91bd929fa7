// The app lock's storage: the PIN as a salted hash, the switch and the lock time.
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <nlohmann/json.hpp>

#include "helpers/BaseHelperAppLock.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "utilities/Encryption.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

namespace {

constexpr const char* kScheme = "pbkdf2-sha256";
// Used for new hashes only; a check takes the count from the stored record, so changing this keeps
// existing PINs valid. Changing kHashLength would not, because matchesHash compares the sizes.
constexpr int kIterations = 100000;
constexpr size_t kSaltLength = 16;
constexpr size_t kHashLength = 32;

using Bytes = std::vector<uint8_t>;

std::optional<Bytes> derive(std::string_view pin, const Bytes& salt, int iterations) {
    // The count may come from a stored record, so a value below 1 is refused before it reaches the
    // derivation.
    if (iterations < 1) return std::nullopt;
    Bytes out(kHashLength);
    int ok = PKCS5_PBKDF2_HMAC(pin.data(), static_cast<int>(pin.size()), salt.data(), static_cast<int>(salt.size()),
                               iterations, EVP_sha256(), static_cast<int>(out.size()), out.data());
    if (ok != 1) return std::nullopt;
    return out;
}

// Writes only after both the salt and the hash have succeeded, so a failure leaves whatever was
// stored before in place.
bool storeHash(std::string_view pin) {
    Bytes salt(kSaltLength);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
        platform::console::log("app lock: no random salt, PIN not stored");
        return false;
    }
    auto hash = derive(pin, salt, kIterations);
    if (!hash) return false;
    // The salt and the count are stored beside the hash because a check must repeat the derivation
    // with exactly the same inputs.
    nlohmann::json record = {{"scheme", kScheme},
                             {"iterations", kIterations},
                             {"salt", nlohmann::json::binary(salt)},
                             {"hash", nlohmann::json::binary(*hash)}};
    auto defaults = platform::UserDefaults::standard();
    defaults->setObject(record, BaseHelperAppLock::kScreenNumKey);
    defaults->synchronize();
    return true;
}

bool matchesHash(const nlohmann::json& record, std::string_view entered) {
    if (!record.is_object()) return false;
    auto scheme = record.find("scheme");
    if (scheme == record.end() || !scheme->is_string() || scheme->get_ref<const std::string&>() != kScheme)
        return false;
    // Presence is checked here and the types below, because the JSON getters throw on a missing
    // key or a wrong type. A malformed record thus answers false.
    for (const char* key : {"salt", "hash", "iterations"}) {
        if (!record.contains(key)) return false;
    }
    const nlohmann::json& salt = record.at("salt");
    const nlohmann::json& hash = record.at("hash");
    const nlohmann::json& iterations = record.at("iterations");
    if (!salt.is_binary() || !hash.is_binary() || !iterations.is_number_integer()) return false;
    const Bytes& stored = hash.get_binary();
    auto derived = derive(entered, salt.get_binary(), iterations.get<int>());
    // The sizes must agree first, as the comparison reads stored.size() bytes from both sides.
    // CRYPTO_memcmp takes the same time wherever the bytes differ.
    return derived && derived->size() == stored.size() &&
           CRYPTO_memcmp(derived->data(), stored.data(), stored.size()) == 0;
}

// The PIN of the older stored form: AES ciphertext under the legacy key.
std::optional<std::string> legacyPin(const std::string& ciphertext) {
    std::string key = platform::Bundle::main().settingString(settings::kLegacyScreenLockKey);
    auto plain = NSDataEncryption::AES256DecryptWithKey(ciphertext, key);
    // Decryption can also yield bytes that are no text; these count as no PIN.
    if (!plain || !platform::text::isValidUtf8(*plain)) return std::nullopt;
    return plain;
}

}  // namespace

void BaseHelperAppLock::saveScreenPSWAction(std::string_view pin) {
    // Only saving trims: " 1234 " is stored as "1234", and entering " 1234 " at a later check does
    // not match.
    storeHash(platform::text::trimWhitespace(pin));
}

bool BaseHelperAppLock::hasScreenPSW() {
    return platform::UserDefaults::standard()->objectForKey(kScreenNumKey).has_value();
}

bool BaseHelperAppLock::verifyScreenPSWAction(std::string_view entered) {
    auto defaults = platform::UserDefaults::standard();
    // Both forms share one key and are told apart by type: raw data is the old ciphertext, a JSON
    // object the hash record. Storing the hash therefore overwrites the ciphertext.
    if (auto legacy = defaults->dataForKey(kScreenNumKey)) {
        auto pin = legacyPin(*legacy);
        // A wrong entry ends here and leaves the ciphertext for the next attempt.
        if (!pin || pin->size() != entered.size() || CRYPTO_memcmp(pin->data(), entered.data(), entered.size()) != 0) {
            return false;
        }
        // Accepted once in the old form; from now on only the hash is kept.
        storeHash(*pin);
        // The answer is true even if the hash could not be stored; the ciphertext then remains and
        // the next check takes this branch again.
        return true;
    }
    auto record = defaults->objectForKey(kScreenNumKey);
    return record && matchesHash(*record, entered);
}

void BaseHelperAppLock::saveScreenLockKey(const nlohmann::json& value) {
    auto defaults = platform::UserDefaults::standard();
    defaults->setObject(value, kOpenScreenKey);
    defaults->synchronize();
}

int64_t BaseHelperAppLock::loadScreenLockKey() {
    auto value = platform::UserDefaults::standard()->objectForKey(kOpenScreenKey);
    return value ? JsonValue::longLongValue(*value) : 0;
}

void BaseHelperAppLock::saveLockedDateTimes(bool locked) {
    auto defaults = platform::UserDefaults::standard();
    // Unlocking writes 0, which getLockedTimeDifferent reads as no lock time.
    defaults->setDouble(locked ? platform::Date::now().secondsSince1970() : 0.0, kScreenLockDateKey);
    defaults->synchronize();
}

double BaseHelperAppLock::getLockedTimeDifferent() {
    double stored = platform::UserDefaults::standard()->doubleForKey(kScreenLockDateKey, 0.0);
    // A missing value defaults to 0 and a cleared one is 0, so both give -100. With 1000 stored
    // and the clock at 1090, the result is 90.
    if (stored <= 0) return -100;
    return platform::Date::now().secondsSince1970() - stored;
}

}  // namespace quv
