/*
 * Checks how BaseHelper keeps the app lock's PIN, switch and lock time in the user defaults. The
 * PIN tests save or plant a record, read it back raw to see its form, and then try PINs against
 * it. All PIN records share one key, so each save replaces the one before, and the order of the
 * steps within a test matters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "helpers/BaseHelper.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "utilities/Encryption.h"

using namespace quv;

namespace {

// Reads the record past BaseHelper, so its stored form can be checked and not just its answers.
std::optional<nlohmann::json> storedPin() {
    return platform::UserDefaults::standard()->objectForKey(BaseHelper::kScreenNumKey);
}

// The form an older version left behind: the PIN's AES ciphertext as data.
std::string legacyCiphertext(const std::string& pin) {
    std::string key = platform::Bundle::main().settingString(settings::kLegacyScreenLockKey);
    return NSDataEncryption::AES256EncryptWithKey(pin, key).value();
}

// CBOR keeps text and binary values as raw bytes, so one search covers a record of either kind.
bool containsBytes(const nlohmann::json& value, const std::string& needle) {
    std::vector<uint8_t> bytes = nlohmann::json::to_cbor(value);
    return std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end()) != bytes.end();
}

}  // namespace

TEST(AppLockStorage, PinIsKeptAsASaltedHashAndCheckedAsEntered) {
    EXPECT_FALSE(BaseHelper::hasScreenPSW());
    EXPECT_FALSE(BaseHelper::verifyScreenPSWAction(""));
    EXPECT_FALSE(BaseHelper::verifyScreenPSWAction("1234"));

    // Blanks around the PIN are dropped when it is saved but not when it is checked: "1234"
    // matches this record and " 1234 " does not.
    BaseHelper::saveScreenPSWAction(" \t1234 ");
    ASSERT_TRUE(BaseHelper::hasScreenPSW());
    auto first = storedPin().value();
    EXPECT_FALSE(containsBytes(first, "1234"));
    EXPECT_FALSE(first.is_binary()) << "not the reversible ciphertext form";

    const std::pair<const char*, bool> attempts[] = {
        {"1234", true}, {" 1234 ", false}, {"1235", false}, {"123", false}, {"12345", false}, {"", false},
    };
    for (const auto& [entered, ok] : attempts) EXPECT_EQ(BaseHelper::verifyScreenPSWAction(entered), ok) << entered;

    // The same PIN saved again gets a new salt, so equal PINs do not show as equal records.
    BaseHelper::saveScreenPSWAction("1234");
    auto second = storedPin().value();
    EXPECT_NE(first, second);
    EXPECT_TRUE(BaseHelper::verifyScreenPSWAction("1234"));

    BaseHelper::saveScreenPSWAction("8888");
    EXPECT_FALSE(BaseHelper::verifyScreenPSWAction("1234"));
    EXPECT_TRUE(BaseHelper::verifyScreenPSWAction("8888"));
}

TEST(AppLockStorage, OldEncryptedPinIsAcceptedOnceThenReplacedByItsHash) {
    const std::string ciphertext = legacyCiphertext("2468");
    // Four PIN bytes are padded to one 16-byte block.
    ASSERT_EQ(ciphertext.size(), 16u);  // one AES block, as older versions stored it
    auto defaults = platform::UserDefaults::standard();
    defaults->setData(ciphertext, BaseHelper::kScreenNumKey);
    ASSERT_TRUE(BaseHelper::hasScreenPSW());

    // A wrong PIN changes nothing.
    EXPECT_FALSE(BaseHelper::verifyScreenPSWAction("1357"));
    // The old ciphertext must survive a failed attempt, or the right PIN could no longer be
    // checked against it.
    EXPECT_EQ(defaults->dataForKey(BaseHelper::kScreenNumKey), ciphertext);

    // The first match rewrites the record, so the same two attempts are repeated below against the
    // new form.
    EXPECT_TRUE(BaseHelper::verifyScreenPSWAction("2468"));
    auto record = storedPin().value();
    EXPECT_FALSE(record.is_binary());
    EXPECT_FALSE(containsBytes(record, ciphertext));
    EXPECT_TRUE(BaseHelper::verifyScreenPSWAction("2468"));
    EXPECT_FALSE(BaseHelper::verifyScreenPSWAction("1357"));

    // A stored value that is not ciphertext under the key never matches.
    defaults->setData("not a cipher block", BaseHelper::kScreenNumKey);
    // These 18 bytes are not a whole number of AES blocks; entering the stored text itself must
    // not match either.
    EXPECT_FALSE(BaseHelper::verifyScreenPSWAction("not a cipher block"));
    EXPECT_FALSE(BaseHelper::verifyScreenPSWAction(""));
}

TEST(AppLockStorage, SwitchValueReadsAsInteger) {
    EXPECT_EQ(BaseHelper::loadScreenLockKey(), 0);
    // Text, number and boolean are all accepted; text without a number reads as 0, the same as no
    // value.
    const std::pair<nlohmann::json, int64_t> cases[] = {
        {"1", 1}, {"0", 0}, {"abc", 0}, {1, 1}, {true, 1}, {"", 0},
    };
    for (const auto& [value, expected] : cases) {
        BaseHelper::saveScreenLockKey(value);
        EXPECT_EQ(BaseHelper::loadScreenLockKey(), expected) << value.dump();
    }
}

TEST(AppLockStorage, LockTimeIsMeasuredOnTheClock) {
    platform::ScopedVirtualClock clock;
    // -100 stands for "no lock time stored", both before the first save and after saving false.
    EXPECT_EQ(BaseHelper::getLockedTimeDifferent(), -100);
    BaseHelper::saveLockedDateTimes(true);
    clock.advance(std::chrono::seconds(42));
    EXPECT_DOUBLE_EQ(BaseHelper::getLockedTimeDifferent(), 42);
    BaseHelper::saveLockedDateTimes(false);
    EXPECT_EQ(BaseHelper::getLockedTimeDifferent(), -100);
}
