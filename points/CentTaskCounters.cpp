// The task requirements of CentModuleData (the request and the table reads)
// and the per-day task counters in the global user defaults.
#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleFence.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "data/DataDefault.h"
#include "data/ModuleRequest.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "points/CentModels.h"
#include "points/CentModuleData.h"
#include "points/CentTaskRequirementTable.h"
#include "session/UserModuleData.h"
#include "utilities/NSStringCategory.h"

namespace quv {

using nlohmann::json;

namespace {

// The full key is this prefix, the task type and a scope suffix. Counters already stored are found
// by this text, so another prefix would start every task from 0 again.
constexpr const char* kCounterKeyFormat = "keyForCentTaskType_";

// The day is compared as text, so the counter's writer and its reader must both take it from here.
std::string counterDay() {
    return platform::DateFormatter("yyyy-MM-dd").format(platform::Date::now());
}

// The stored counter: its count (0 when missing) and its day ("" when missing).
std::pair<int64_t, std::string> storedCounter(const std::string& key) {
    auto value = DataDefault::objectForKey(key, false);
    // A missing value, one that is not an array and an empty array all read as no counter. The
    // emptiness test has to come before front() and back(), which an empty array does not allow.
    if (!value || !value->is_array() || value->empty()) return {0, ""};
    const json& first = value->front();
    const json& last = value->back();
    int64_t count = 0;
    if (first.is_number()) {
        // The count is read leniently: 2.9 is cut to 2, and a text goes through leadingInteger.
        // Other kinds leave it at 0.
        count = first.is_number_float() ? static_cast<int64_t>(first.get<double>()) : first.get<int64_t>();
    } else if (first.is_string()) {
        count = leadingInteger(first.get<std::string>());
    }
    // An empty day never equals today's text, so a counter without a day counts as one of another
    // day.
    return {count, last.is_string() ? last.get<std::string>() : ""};
}

}  // namespace

// The fence is taken while the command is being sent, so it stands for the role that asked, not
// the one current when the reply comes. The reader replaces the table before it hands the list on,
// and it always returns a list, so no reply counts as unreadable here.
void CentModuleData::requestCentTaskRequirement(StartBlock start, ListBlock<CentTaskRequirementModel> success,
                                                FailureBlock failure) {
    ModuleCommand command{.module = DataConfig::GET_CENTS_MODULE(), .cmd = kCentTaskRequirementCmd};
    request::send(
        command, start,
        request::fenced(RoleFence::current(),
                        [](const json& reply) -> std::optional<std::vector<std::shared_ptr<CentTaskRequirementModel>>> {
                            auto kept = request::itemsOf<CentTaskRequirementModel>(reply);
                            CentTaskRequirementTable::sharedCentTaskRequirementTable()->replaceAll(kept);
                            return kept;
                        }),
        std::move(success), std::move(failure));
}

std::vector<std::shared_ptr<CentTaskRequirementModel>> CentModuleData::localCentTaskRequirementList() {
    return CentTaskRequirementTable::sharedCentTaskRequirementTable()->list();
}

std::shared_ptr<CentTaskRequirementModel> CentModuleData::centTaskRequirementByTaskType(uint64_t taskType) {
    return CentTaskRequirementTable::sharedCentTaskRequirementTable()->itemWithTaskType(taskType);
}

// With type 301, a free user of joinId 7 and class "5" give "keyForCentTaskType_301_7_5"; another
// role with areaAbb "s1" and roleId 42, without a class, gives "keyForCentTaskType_301_s1_42".
// Reading and adding must pass the same flags and class, or they work on different counters.
std::string CentModuleData::keyForModuleOfPointsWithTaskType(uint64_t taskType, bool isRelationAccount,
                                                             bool isRelationRole,
                                                             const std::optional<std::string>& relationClass) {
    std::string key = kCounterKeyFormat + std::to_string(taskType);
    auto global = QuvGlobal::sharedQuvGlobal();
    const auto role = global->currentRole();
    // Trimming serves the blank test alone; the key takes the class text as it was given.
    const bool hasClass = !NSStringCategory::isNullOrEmpty(
        relationClass ? std::optional<std::string>(NSStringCategory::trimWithSpace(*relationClass)) : std::nullopt);
    if (hasClass || isRelationRole) {
        // Without a role the plain key goes back at once, and the account flag is not tried.
        if (!role) return key;
        key += role->isFreeUser ? "_" + std::to_string(role->joinId)
                                : "_" + role->areaAbb + "_" + std::to_string(role->roleId);
        if (hasClass) key += "_" + *relationClass;
        return key;
    }
    if (isRelationAccount && global->getIsLogin()) {
        if (auto account = UserModuleData::getAccountNo()) key += "_" + *account;
    }
    return key;
}

bool CentModuleData::boolForFinishTodayToDoWithTaskType(uint64_t taskType, bool isRelationAccount, bool isRelationRole,
                                                        const std::optional<std::string>& relationClass) {
    const std::string key =
        keyForModuleOfPointsWithTaskType(taskType, isRelationAccount, isRelationRole, relationClass);
    auto data = sharedCentModuleData();
    auto requirement = data->centTaskRequirementByTaskType(taskType);
    if (!requirement) {
        // The blocks are null because only the side effect matters: the reply fills the table, and
        // a later call can then answer.
        data->requestCentTaskRequirement(nullptr, nullptr, nullptr);
        return false;
    }
    const auto [count, day] = storedCounter(key);
    // The comparison is strict: with times 3, a count of 3 is not finished and 4 is. A high count
    // of another day does not matter.
    return count > requirement->times && day == counterDay();
}

void CentModuleData::addTimesForTodayToDoWithTaskType(uint64_t taskType, int64_t times, bool isRelationAccount,
                                                      bool isRelationRole,
                                                      const std::optional<std::string>& relationClass) {
    const std::string key =
        keyForModuleOfPointsWithTaskType(taskType, isRelationAccount, isRelationRole, relationClass);
    // The day is read once, so the comparison and the stored value agree even when midnight passes
    // in between.
    const std::string today = counterDay();
    const auto [count, day] = storedCounter(key);
    // A stored [2, today] with 1 more becomes [3, today], while [2, yesterday] becomes [1, today].
    const int64_t next = day == today ? count + times : times;
    // The order is fixed, count first and day last, because storedCounter reads the two ends of
    // the array.
    DataDefault::setObject(json::array({next, today}), key, false);
}

}  // namespace quv
