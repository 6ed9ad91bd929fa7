/*
 * Reads and writes the standard user defaults: DataDefault under a caller's key, DefaultData under
 * a key made from a type number. A private key is worked out from the current role at each call,
 * so the same key can lead to another entry once the role changes. Each writer sets its value and
 * then synchronizes. Strings and once-a-day flags are stored through setObject, and DefaultData's
 * typed calls all pass through getData and setData.
 */
#include "data/DataDefault.h"

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/UserDefaults.h"

namespace quv {

namespace {

constexpr const char* kTabBarCountKey = "App_TabBarCount_Key";

std::shared_ptr<platform::UserDefaults> defaults() {
    return platform::UserDefaults::standard();
}

// Used both when a daily flag is stored and when it is read. The two texts are compared for
// equality, so a changed pattern would make the flags already stored read as false.
std::string todayText() {
    return platform::DateFormatter("yyyy-MM-dd").format(platform::Date::now());
}

}  // namespace

// With key "K", a free user with join id 12 gets "K_12", and another role with area "ab" and id 7
// gets "K_ab_7". A null role falls back to the plain key, the same entry a global call uses.
std::string DataDefault::getRoleKeyWithRole(const RoleModel* role, const std::string& key, bool isPrivate) {
    if (!role || !isPrivate) return key;
    if (role->isFreeUser) return key + "_" + std::to_string(role->joinId);
    return key + "_" + role->areaAbb + "_" + std::to_string(role->roleId);
}

std::string DataDefault::getRealKey(const std::string& key, bool isPrivate) {
    if (!isPrivate) return key;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return getRoleKeyWithRole(role.get(), key, isPrivate);
}

std::optional<nlohmann::json> DataDefault::objectForKey(const std::string& key, bool isPrivate) {
    return defaults()->objectForKey(getRealKey(key, isPrivate));
}

// A JSON null is ignored like nullopt, so storing null does not delete an entry; removeWithKey
// does that.
bool DataDefault::setObject(const std::optional<nlohmann::json>& object, const std::string& key, bool isPrivate) {
    if (!object || object->is_null()) return true;
    auto d = defaults();
    d->setObject(*object, getRealKey(key, isPrivate));
    return d->synchronize();
}

int64_t DataDefault::integerForKey(const std::string& key, bool isPrivate) {
    return defaults()->integerForKey(getRealKey(key, isPrivate));
}

bool DataDefault::setInteger(int64_t value, const std::string& key, bool isPrivate) {
    auto d = defaults();
    d->setInteger(value, getRealKey(key, isPrivate));
    return d->synchronize();
}

bool DataDefault::boolForKey(const std::string& key, bool isPrivate) {
    return defaults()->boolForKey(getRealKey(key, isPrivate));
}

bool DataDefault::setBool(bool value, const std::string& key, bool isPrivate) {
    auto d = defaults();
    d->setBool(value, getRealKey(key, isPrivate));
    return d->synchronize();
}

std::optional<std::string> DataDefault::stringForKey(const std::string& key, bool isPrivate) {
    return defaults()->stringForKey(getRealKey(key, isPrivate));
}

// Only nullopt is skipped; an empty string is a value and gets stored.
bool DataDefault::setString(const std::optional<std::string>& value, const std::string& key, bool isPrivate) {
    if (!value) return true;
    return setObject(nlohmann::json(*value), key, isPrivate);
}

bool DataDefault::removeWithKey(const std::string& key, bool isPrivate) {
    auto d = defaults();
    d->removeObjectForKey(getRealKey(key, isPrivate));
    return d->synchronize();
}

// Stored under a global key, so all roles share one count.
void DataDefault::setTabBarCount(int64_t count) {
    setInteger(count, kTabBarCountKey, false);
}

int64_t DataDefault::getTabBarCount() {
    return integerForKey(kTabBarCountKey, false);
}

// The flag expires without being deleted: from the next day its stored text no longer equals
// today's, and the result is false. A missing value or one of another shape is false too.
bool DataDefault::boolForTodayDoWithKey(const std::string& key, bool isPrivate) {
    auto value = objectForKey(key, isPrivate);
    if (!value || !value->is_array() || value->empty()) return false;
    // In a list of one element, front and back are the same value, which cannot be both a true
    // flag and a text, so the result is false.
    const auto& first = value->front();
    const auto& last = value->back();
    // A number counts as a flag as well: 1 beside today's text reads as true, 0 as false.
    bool flag = first.is_boolean() ? first.get<bool>() : (first.is_number() && first.get<double>() != 0);
    return flag && last.is_string() && last.get<std::string>() == todayText();
}

void DataDefault::setBoolForTodayDo(bool value, const std::string& key, bool isPrivate) {
    setObject(nlohmann::json::array({value, todayText()}), key, isPrivate);
}

void DataDefault::removeKeysEndingWithPrivateForm(const RoleModel& role, const std::string& suffix) {
    // For suffix "_v" and a role with area "ab" and id 7 the ending is "_v_ab_7", so "Msg_v_ab_7"
    // is removed and "Msg_v_ab_8" stays.
    const std::string ending = getRoleKeyWithRole(&role, suffix, true);
    auto d = defaults();
    for (const auto& key : d->allKeys()) {
        // The length test must come first: for a key shorter than the ending the unsigned
        // subtraction would wrap around and compare would throw.
        if (key.size() >= ending.size() && key.compare(key.size() - ending.size(), ending.size(), ending) == 0) {
            d->removeObjectForKey(key);
        }
    }
    // One save after the loop covers all the removals.
    d->synchronize();
}

std::string DefaultData::keyForType(int64_t type) {
    if (type != kSchoolIntroduction) return "";
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Without a role the school id is 0. This text is the stored key, so changing it would cut off
    // values saved earlier.
    return "schollIntro_" + std::to_string(role ? role->schoolId : 0);
}

std::optional<nlohmann::json> DefaultData::getData(int64_t type) {
    std::string key = keyForType(type);
    if (key.empty()) return std::nullopt;
    return defaults()->objectForKey(key);
}

int64_t DefaultData::getInteger(int64_t type) {
    auto value = getData(type);
    if (!value) return 0;
    // A fraction is cut toward zero, so 2.9 gives 2. Booleans are not numbers in this library and
    // need their own case, which getBool relies on to read what setBool stored.
    if (value->is_number()) return value->get<int64_t>();
    if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
    return 0;
}

bool DefaultData::getBool(int64_t type) {
    return getInteger(type) != 0;
}

void DefaultData::setData(const std::optional<nlohmann::json>& object, int64_t type) {
    std::string key = keyForType(type);
    if (key.empty()) return;
    auto d = defaults();
    // Unlike DataDefault::setObject, null here removes the entry.
    if (!object || object->is_null()) {
        d->removeObjectForKey(key);
    } else {
        d->setObject(*object, key);
    }
    d->synchronize();
}

void DefaultData::setInteger(int64_t value, int64_t type) {
    setData(nlohmann::json(value), type);
}

void DefaultData::setBool(bool value, int64_t type) {
    setData(nlohmann::json(value), type);
}

}  // namespace quv
