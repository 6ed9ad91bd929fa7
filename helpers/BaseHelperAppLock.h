#pragma once
// The app lock's stored PIN, switch and lock time. The PIN is kept as a
// salted, slow hash under "screenNumKey"; it cannot be read back, only
// checked. A PIN stored by an older version (AES ciphertext under the legacy
// key) is accepted once by verifyScreenPSWAction and then replaced by its hash.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace quv {

namespace settings {
// The AES key text under which older versions kept the app-lock PIN; needed
// only to accept such a stored PIN once and replace it by its hash.
constexpr const char* kLegacyScreenLockKey = "LegacyScreenLockKey";
}  // namespace settings

struct BaseHelperAppLock {
    // Trims spaces and tabs at both ends and stores the PIN's hash.
    static void saveScreenPSWAction(std::string_view pin);
    // Whether a PIN (in either form) is stored.
    static bool hasScreenPSW();
    // Whether the entered text is the stored PIN (compared as entered).
    static bool verifyScreenPSWAction(std::string_view entered);
    // Stores the switch value ("1" on, "0" off) under "openScreenKey".
    static void saveScreenLockKey(const nlohmann::json& value);
    // The switch's integer value; 0 when absent or not a number.
    static int64_t loadScreenLockKey();
    // Notes the lock time now (or clears it).
    static void saveLockedDateTimes(bool locked);
    // Seconds since the noted lock time; -100 when none is noted.
    static double getLockedTimeDifferent();

    static constexpr const char* kScreenNumKey = "screenNumKey";
    static constexpr const char* kOpenScreenKey = "openScreenKey";
    static constexpr const char* kScreenLockDateKey = "screenLockDateKey";
};

}  // namespace quv
