#pragma once
// Settings in the user defaults, global or private to the current role.
//
// A private key gets a suffix formed from the current role: "<key>_<join id>"
// for a free user, "<key>_<area abbreviation>_<role id>" otherwise; while
// nobody is signed in, and for global keys, the key is used as it is. Every
// write is saved at once, and says by its result whether the defaults' file
// took it: false when it could not be written (a full disk), when the value
// stays in the defaults' memory for this run, and the next write that is
// saved saves it too. No write throws.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace quv {

class RoleModel;

class DataDefault {
public:
    static std::string getRoleKeyWithRole(const RoleModel* role, const std::string& key, bool isPrivate);
    // The key formed with the current role of the session.
    static std::string getRealKey(const std::string& key, bool isPrivate);
    static std::string getKeyWithRoleInfo(const std::string& key) { return getRealKey(key, true); }

    static std::optional<nlohmann::json> objectForKey(const std::string& key, bool isPrivate);
    // A nil object (nullopt) is ignored: nothing is stored or removed (true).
    static bool setObject(const std::optional<nlohmann::json>& object, const std::string& key, bool isPrivate);
    static int64_t integerForKey(const std::string& key, bool isPrivate);
    static bool setInteger(int64_t value, const std::string& key, bool isPrivate);
    static bool boolForKey(const std::string& key, bool isPrivate);
    static bool setBool(bool value, const std::string& key, bool isPrivate);
    static std::optional<std::string> stringForKey(const std::string& key, bool isPrivate);
    static bool setString(const std::optional<std::string>& value, const std::string& key, bool isPrivate);
    static bool removeWithKey(const std::string& key, bool isPrivate);

    static void setTabBarCount(int64_t count);
    static int64_t getTabBarCount();

    // Once-a-day flags: [flag, "yyyy-MM-dd" of the day it was stored].
    static bool boolForTodayDoWithKey(const std::string& key, bool isPrivate);
    static void setBoolForTodayDo(bool value, const std::string& key, bool isPrivate);

    // Removes every stored key that ends with the role's private form of
    // `suffix` (the table versions of a role whose database goes).
    static void removeKeysEndingWithPrivateForm(const RoleModel& role, const std::string& suffix);
};

// Typed values chosen by a number. Type 1 is the school introduction of the
// current role's school; other numbers have no key and are refused.
class DefaultData {
public:
    static constexpr int64_t kSchoolIntroduction = 1;

    // The key of a type; "" for a type without one.
    static std::string keyForType(int64_t type);
    static std::optional<nlohmann::json> getData(int64_t type);
    static int64_t getInteger(int64_t type);
    static bool getBool(int64_t type);
    // Stores the object (nullopt removes the key) and saves at once.
    static void setData(const std::optional<nlohmann::json>& object, int64_t type);
    static void setInteger(int64_t value, int64_t type);
    static void setBool(bool value, int64_t type);
};

}  // namespace quv
