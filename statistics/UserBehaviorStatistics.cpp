#include "statistics/UserBehaviorStatistics.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"

namespace quv {
namespace {

using nlohmann::json;

constexpr const char* kModelNumber = "modelNumber";
constexpr const char* kTime = "time";

// The current role's id; 0 without one.
int64_t currentRoleId() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return role ? role->roleId : 0;
}

// The record list stored for the role; nullopt when nothing, or something
// other than a list, is stored.
std::optional<json> storedList(int64_t roleId) {
    auto stored = platform::UserDefaults::standard()->objectForKey(UserBehaviorStatistics::statisticKey(roleId));
    if (!stored || !stored->is_array()) return std::nullopt;
    return stored;
}

void storeList(int64_t roleId, const json& list) {
    auto defaults = platform::UserDefaults::standard();
    const std::string key = UserBehaviorStatistics::statisticKey(roleId);
    if (list.empty()) {
        defaults->removeObjectForKey(key);
    } else {
        defaults->setObject(list, key);
    }
    defaults->synchronize();
}

bool isRecordOf(const json& record, const std::string& modelNumber) {
    if (!record.is_object()) return false;
    auto number = record.find(kModelNumber);
    return number != record.end() && number->is_string() && number->get<std::string>() == modelNumber;
}

std::optional<json> recordIn(const json& list, const std::string& modelNumber) {
    for (const auto& record : list) {
        if (isRecordOf(record, modelNumber)) return record;
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<UserBehaviorStatistics> UserBehaviorStatistics::sharedUserBehaviorStatistics() {
    static platform::SharedSlot<UserBehaviorStatistics> slot;
    return slot.get();
}

std::string UserBehaviorStatistics::statisticKey(int64_t roleId) {
    return "kStatisticUser" + std::to_string(roleId);
}

// --- recording ---------------------------------------------------------------

void UserBehaviorStatistics::statisticalWithModelNumber(const std::string& modelNumber) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!role) return;
    std::lock_guard<std::mutex> lock(mutex_);
    json list = storedList(role->roleId).value_or(json::array());
    json record = recordIn(list, modelNumber).value_or(json::object());
    json times = record.contains(kTime) && record[kTime].is_array() ? record[kTime] : json::array();
    times.push_back(platform::Clock::nowMillis());
    configStatisticDic(record, modelNumber, times);
    configStatisticDatasArray(list, record);
    storeList(role->roleId, list);
}

void UserBehaviorStatistics::statisticalAppLaunch() {
    statisticalWithModelNumber("000000");
}
void UserBehaviorStatistics::statisticalBackendActiveApp() {
    statisticalWithModelNumber("001000");
}
void UserBehaviorStatistics::statisticalTapLogin() {
    statisticalWithModelNumber("002000");
}
void UserBehaviorStatistics::statisticalShareToFriendCircle() {
    statisticalWithModelNumber("003000");
}
void UserBehaviorStatistics::statisticalShareToFriend() {
    statisticalWithModelNumber("003002");
}
void UserBehaviorStatistics::statisticalSendNotice() {
    statisticalWithModelNumber("004000");
}
void UserBehaviorStatistics::statisticalPublishHomeWork() {
    statisticalWithModelNumber("005000");
}
void UserBehaviorStatistics::statisticalPublishNotice() {
    statisticalWithModelNumber("006000");
}
void UserBehaviorStatistics::statisticalUploadPhoto() {
    statisticalWithModelNumber("007000");
}
void UserBehaviorStatistics::statisticalCommentsPhoto() {
    statisticalWithModelNumber("007001");
}
void UserBehaviorStatistics::statisticalStarPhoto() {
    statisticalWithModelNumber("007002");
}
void UserBehaviorStatistics::statisticalOpenPublicFunction() {
    statisticalWithModelNumber("008000");
}
void UserBehaviorStatistics::statisticalOpenSomePubic() {
    statisticalWithModelNumber("008001");
}
void UserBehaviorStatistics::statisticalOpenSomePubicDetail() {
    statisticalWithModelNumber("008002");
}
void UserBehaviorStatistics::statisticalTapCTDForParentFunction() {
    statisticalWithModelNumber("009000");
}
void UserBehaviorStatistics::statisticalPublishSchoolCircle() {
    statisticalWithModelNumber("010000");
}
void UserBehaviorStatistics::statisticalPublishClassCircle() {
    statisticalWithModelNumber("010001");
}
void UserBehaviorStatistics::statisticalCommentsCircle() {
    statisticalWithModelNumber("010002");
}
void UserBehaviorStatistics::statisticalStarCircle() {
    statisticalWithModelNumber("010003");
}
void UserBehaviorStatistics::statisticalHomeCircleSegment() {
    statisticalWithModelNumber("010004");
}
void UserBehaviorStatistics::statisticalPublishInterestCircle() {
    statisticalWithModelNumber("011000");
}
void UserBehaviorStatistics::statisticalCommentsInterestCircle() {
    statisticalWithModelNumber("011001");
}
void UserBehaviorStatistics::statisticalStarInterestCircle() {
    statisticalWithModelNumber("011002");
}
void UserBehaviorStatistics::statisticalShareCircle() {
    statisticalWithModelNumber("011003");
}
void UserBehaviorStatistics::statisticalInterestCircleSegment() {
    statisticalWithModelNumber("011004");
}
void UserBehaviorStatistics::statisticalCircleId(const std::string& circleId) {
    statisticalWithModelNumber("011" + circleId);
}
void UserBehaviorStatistics::statisticalTapCTDForTeacherFunction() {
    statisticalWithModelNumber("012000");
}
void UserBehaviorStatistics::statisticalCircleTab() {
    statisticalWithModelNumber("013000");
}
void UserBehaviorStatistics::statisticalStudyTab() {
    statisticalWithModelNumber("014000");
}
void UserBehaviorStatistics::statisticalStudyCPId(const std::string& cpId) {
    statisticalWithModelNumber("014" + cpId);
}
void UserBehaviorStatistics::statisticalOpenStudy(const std::string& cpId) {
    statisticalWithModelNumber("015" + cpId + "_1");
}
void UserBehaviorStatistics::statisticalOrderStudy(const std::string& cpId) {
    statisticalWithModelNumber("015" + cpId + "_2");
}

// --- the store ------------------------------------------------------------------

std::optional<json> UserBehaviorStatistics::getStatisticalDatas() const {
    return storedList(currentRoleId());
}

void UserBehaviorStatistics::saveStatisticalDatas(const std::optional<json>& list) {
    if (!list) return;
    std::lock_guard<std::mutex> lock(mutex_);
    auto defaults = platform::UserDefaults::standard();
    defaults->setObject(*list, statisticKey(currentRoleId()));
    defaults->synchronize();
}

void UserBehaviorStatistics::removeStatisticalDatas() {
    std::lock_guard<std::mutex> lock(mutex_);
    auto defaults = platform::UserDefaults::standard();
    defaults->removeObjectForKey(statisticKey(currentRoleId()));
    defaults->synchronize();
}

void UserBehaviorStatistics::removeStatisticalDatas(const Upload& upload) {
    json sent = json::parse(upload.statisticalDatas, nullptr, false);
    if (!sent.is_array()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    auto stored = storedList(upload.roleId);
    if (!stored) return;
    json kept = json::array();
    for (json record : *stored) {
        if (!record.is_object() || !record.contains(kModelNumber) || !record[kModelNumber].is_string()) {
            kept.push_back(record);
            continue;
        }
        auto sentRecord = recordIn(sent, record[kModelNumber].get<std::string>());
        if (sentRecord && record.contains(kTime) && record[kTime].is_array() && sentRecord->contains(kTime) &&
            (*sentRecord)[kTime].is_array()) {
            json& times = record[kTime];
            for (const auto& sentTime : (*sentRecord)[kTime]) {
                auto found = std::find(times.begin(), times.end(), sentTime);
                if (found != times.end()) times.erase(found);
            }
            if (times.empty()) continue;
        }
        kept.push_back(std::move(record));
    }
    if (kept != *stored) storeList(upload.roleId, kept);
}

std::optional<json> UserBehaviorStatistics::getStatisticDictionaryWithModelNumber(
    const std::string& modelNumber) const {
    auto list = getStatisticalDatas();
    if (!list) return std::nullopt;
    return recordIn(*list, modelNumber);
}

std::optional<json> UserBehaviorStatistics::getStatisticTimeArrayWithModelNumber(const std::string& modelNumber) const {
    auto record = getStatisticDictionaryWithModelNumber(modelNumber);
    if (!record || !record->contains(kTime)) return std::nullopt;
    return (*record)[kTime];
}

void UserBehaviorStatistics::configStatisticDic(json& dic, const std::string& modelNumber,
                                                const json& statisticTimeArray) {
    if (!dic.is_object()) dic = json::object();
    dic[kModelNumber] = modelNumber;
    dic[kTime] = statisticTimeArray;
}

void UserBehaviorStatistics::configStatisticDatasArray(json& list, const json& dic) {
    if (!list.is_array()) list = json::array();
    const auto number = dic.is_object() ? dic.find(kModelNumber) : dic.end();
    const std::string modelNumber = number != dic.end() && number->is_string() ? number->get<std::string>() : "";
    for (auto& record : list) {
        if (isRecordOf(record, modelNumber)) {
            record = dic;
            return;
        }
    }
    list.push_back(dic);
}

// --- the upload -------------------------------------------------------------------

void UserBehaviorStatistics::requestCommitUserBehaviorStart(const StartBlock&, ResultBlock<Upload> success,
                                                            FailureBlock failure) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!role) return;
    auto stored = storedList(role->roleId);
    if (!stored || stored->empty()) return;
    Upload upload{role->roleId, stored->dump()};
    request::send(
        {.module = DataConfig::GET_BASIC_MODULE(), .cmd = kCommitCmd, .after = {{"statisticalDatas", *stored}}},
        nullptr, [upload](const json&) -> std::optional<Upload> { return upload; }, std::move(success),
        std::move(failure));
}

}  // namespace quv
