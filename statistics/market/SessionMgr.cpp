#include "statistics/market/SessionMgr.h"

#include <cxxabi.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <typeinfo>

#include "platform/foundation/Clock.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "statistics/market/LogMgr.h"
#include "statistics/market/MobileUtils.h"
#include "statistics/market/UploadThread.h"

namespace quv {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

std::shared_ptr<platform::UserDefaults> sessionDefaults() {
    return platform::UserDefaults::standard();
}

std::string pendingText(const char* key) {
    return sessionDefaults()->stringForKey(key).value_or("");
}

// Milliseconds since 1970 of the current whole second.
int64_t wholeSecondMillis() {
    return platform::Clock::nowMillis() / 1000 * 1000;
}

// The whole-number value of an online parameter: a number, or the leading
// decimal digits of a text; 0 otherwise.
int64_t wholeNumber(const std::optional<json>& value) {
    if (!value) return 0;
    if (value->is_number_integer()) return value->get<int64_t>();
    if (value->is_number_float()) {
        double number = value->get<double>();
        return number > -9e18 && number < 9e18 ? static_cast<int64_t>(number) : 0;
    }
    if (!value->is_string()) return 0;
    const std::string& text = value->get_ref<const std::string&>();
    size_t at = text.find_first_not_of(" \t\n");
    if (at == std::string::npos) return 0;
    bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+') ++at;
    int64_t number = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        if (number > (INT64_MAX - 9) / 10) break;
        number = number * 10 + (text[at] - '0');
    }
    return negative ? -number : number;
}

bool isText(const std::optional<json>& value, const char* text) {
    return value && value->is_string() && value->get<std::string>() == text;
}

bool exceedsPendingLimit(const std::string& text) {
    return text.size() > SessionMgr::kMaxPendingBytes;
}

}  // namespace

std::shared_ptr<SessionMgr> SessionMgr::sharedInstance() {
    static platform::SharedSlot<SessionMgr> slot;
    return slot.get();
}

bool SessionMgr::updateOnlyWifi() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return mUpdateOnlyWifi;
}
int64_t SessionMgr::uploadType() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return mUploadType;
}
int64_t SessionMgr::updateDelay() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return mUpdateDelay;
}

std::string SessionMgr::classNameOf(const platform::ui::ViewController& screen) {
    const char* mangled = typeid(screen).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // The last part outside template arguments.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

std::string SessionMgr::immediateEventLine(const std::string& eventId, const std::string& label) {
    std::string details = label;
    for (const std::string& part :
         {urlEncode(MobileUtils::getChannel()), MobileUtils::getIMSI(), MobileUtils::getDeviceDetail(),
          MobileUtils::getPhoneOS(), MobileUtils::getMacAddress(), MobileUtils::getNetworkInfo()}) {
        details += "@@" + part;
    }
    return urlEncode(eventId) + "|" + urlEncode(details) + "|1|" + std::to_string(wholeSecondMillis()) + "\r\n";
}

bool SessionMgr::sessionPolicy(const platform::ui::ApplicationDelegate&) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (LogMgr::sharedInstance()->isOnce(LogMgr::kTypeSystem)) generateSystemLog();
    getLastEventData();
    getLastLaunchData();
    auto defaults = sessionDefaults();
    defaults->setString("", kEventLogsKey);
    defaults->setString("", kActivitiesKey);
    defaults->setString(MobileUtils::getSessionID(), LogMgr::kSessionIdKey);
    defaults->synchronize();
    return true;
}

bool SessionMgr::sessionPolicy(const platform::ui::ViewController& screen) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::string text = pendingText(kActivitiesKey);
    if (exceedsPendingLimit(text)) {
        getLastLaunchData();
        text.clear();
    }
    auto defaults = sessionDefaults();
    defaults->setString(getActivityStateStr(classNameOf(screen), "onResume", text), kActivitiesKey);
    defaults->synchronize();
    return false;
}

void SessionMgr::syncParams() {
    auto manager = LogMgr::sharedInstance();
    auto onlyWifi = manager->onlineParameter("updateonlyonwifi");
    auto delay = manager->onlineParameter("updatedelay");
    auto policy = manager->onlineParameter("send_policy");
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    mUpdateOnlyWifi = isText(onlyWifi, "1");
    if (!isText(delay, "0")) mUpdateDelay = wholeNumber(delay);
    mUploadType = wholeNumber(policy);
    if (mUploadType == 0) mUploadType = 2;
}

void SessionMgr::strategy(bool launch) {
    syncParams();
    const int64_t policy = uploadType();
    if (launch) {
        const bool fits = updateOnlyWifi() ? MobileUtils::isWiFi() : (MobileUtils::isWiFi() || MobileUtils::is3G());
        if (!fits) return;
        if (policy == 3) {
            if (!LogMgr::sharedInstance()->isOnce(LogMgr::kTypeAction)) return;
        } else if (policy != 1 && policy != 2) {
            return;
        }
        std::make_shared<UploadListThread>()->start();
    } else if (policy == 1) {
        getLastLaunchData();
        getLastEventData();
        std::make_shared<UploadListThread>()->start();
    }
}

void SessionMgr::onPause(const platform::ui::ViewController& screen) {
    auto defaults = sessionDefaults();
    std::string text = pendingText(kActivitiesKey);
    defaults->setInteger(platform::Clock::nowMillis(), kEndTimeKey);
    if (defaults->stringForKey(LogMgr::kSessionIdKey)) text += getActivityStateStr(classNameOf(screen), "onPause", "");
    defaults->setString(text, kActivitiesKey);
    defaults->synchronize();
}

void SessionMgr::onEvent(const std::string& eventId, const std::string& label, uint64_t count) {
    if (eventId.empty() || label.empty() || count == 0) return;
    if (eventId == "userID") {
        std::make_shared<UploadEventThread>(immediateEventLine(eventId, label))->start();
        return;
    }
    auto defaults = sessionDefaults();
    std::string text = pendingText(kEventLogsKey) + urlEncode(eventId) + "|" + urlEncode(label) + "|" +
                       std::to_string(count) + "|" + std::to_string(wholeSecondMillis()) + "\r\n";
    const bool sent = LogMgr::sharedInstance()->sendEventMessage(std::nullopt, text);
    defaults->setString(sent ? std::string() : text, kEventLogsKey);
    defaults->synchronize();
    statisticsLog(sent ? "上传事件成功！" : "上传失败，已保存至本地！");
    if (exceedsPendingLimit(text)) getLastEventData();
}

void SessionMgr::onRTEvent(const std::string& eventId, const std::string& label, int32_t count) {
    if (eventId.empty() || label.empty() || count <= 0) return;
    std::make_shared<UploadEventThread>(immediateEventLine(eventId, label))->start();
}

void SessionMgr::generateSystemLog() {
    ordered_json description;
    description["pid"] = std::to_string(MobileUtils::getPID());
    description["protocolVersion"] = MobileUtils::getPV();
    description["sdkVersion"] = MobileUtils::getSV();
    description["cid"] = MobileUtils::getCid();
    description["deviceId"] = MobileUtils::getDeviceID();
    description["appKey"] = MobileUtils::getAppKey().value_or("");
    description["packageName"] = MobileUtils::getPackageName();
    description["versionCode"] = MobileUtils::getVersionCode();
    description["versionName"] = MobileUtils::getVersionName();
    description["sendTime"] = std::to_string(platform::Clock::nowMillis());
    description["imsi"] = MobileUtils::getIMSI();
    description["mac"] = MobileUtils::getMacAddress();
    description["deviceDetail"] = urlEncode(MobileUtils::getDeviceDetail());
    description["manufacturer"] = urlEncode(MobileUtils::getManufacturer());
    description["phoneOS"] = urlEncode(MobileUtils::getPhoneOS());
    description["screenWidth"] = std::to_string(MobileUtils::getScreenWidth());
    description["screenHeight"] = std::to_string(MobileUtils::getScreenHeight());
    description["screenDensity"] = std::to_string(MobileUtils::getScreenDensity());
    description["carrierName"] = urlEncode(MobileUtils::getCarrierName());
    description["accessPoint"] = MobileUtils::getNetworkInfo();
    description["countryCode"] = MobileUtils::getCountryCode();
    description["languageCode"] = MobileUtils::getLanguageCode();
    description["channel"] = urlEncode(MobileUtils::getChannel());
    auto manager = LogMgr::sharedInstance();
    if (auto text = jsonTextFromObject(description); text && manager->saveLog(*text, LogMgr::kTypeSystem)) {
        manager->recordDate(LogMgr::kTypeSystem);
    }
}

void SessionMgr::getLastEventData() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto defaults = sessionDefaults();
    auto sessionId = defaults->stringForKey(LogMgr::kSessionIdKey);
    const std::string text = pendingText(kEventLogsKey);
    if (!sessionId || text.empty()) return;
    ordered_json file;
    file["sid"] = *sessionId;
    file["logs"] = text;
    if (auto written = jsonTextFromObject(file);
        written && LogMgr::sharedInstance()->saveLog(*written, LogMgr::kTypeEvent)) {
        defaults->setString("", kEventLogsKey);
        defaults->synchronize();
    }
}

void SessionMgr::getLastLaunchData() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto defaults = sessionDefaults();
    auto sessionId = defaults->stringForKey(LogMgr::kSessionIdKey);
    const std::string text = pendingText(kActivitiesKey);
    if (!sessionId || text.empty()) return;
    ordered_json entry;
    entry["netWorkType"] = MobileUtils::getNetworkInfo();
    entry["sid"] = *sessionId;
    entry["flowConsumpRev"] = "0";
    entry["flowConsumpSnd"] = "0";
    entry["logs"] = text;
    ordered_json file;
    file["sid"] = *sessionId;
    file["logJsonAry"] = ordered_json::array({entry});
    if (auto written = jsonTextFromObject(file);
        written && LogMgr::sharedInstance()->saveLog(*written, LogMgr::kTypeAction)) {
        defaults->setString("", kActivitiesKey);
        defaults->synchronize();
    }
}

std::string SessionMgr::getActivityStateStr(const std::string& className, const std::string& state,
                                            const std::string& oldStr) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const int64_t now = wholeSecondMillis();
    std::string text = oldStr;
    if (state == "onResume") {
        lastTime = now;
        text += "onResume|" + className + "|" + std::to_string(now) + "|0|" + lastActivity + "|\r\n";
    } else if (state == "onPause" && lastActivity == className) {
        const int64_t pausedAt = wholeSecondMillis();
        text += "onPause|" + className + "|" + std::to_string(pausedAt) + "|" + std::to_string(pausedAt - lastTime) +
                "|\r\n";
    }
    lastActivity = className;
    return text;
}

}  // namespace quv
