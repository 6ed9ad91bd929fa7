#include "statistics/StatisticsService.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "data/Edition.h"
#include "data/NetworkHelper.h"
#include "data/RoadChannel.h"
#include "data/RoadTypes.h"
#include "helpers/AlertHelperView.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSDictionaryCategory.h"
#include "utilities/NSStringCategory.h"

namespace quv {

using nlohmann::json;

// One event as its method describes it.
struct StatisticsService::Event {
    std::string code;
    // "QojNet" for the partner-product events; otherwise the edition's brand.
    std::optional<std::string> moduleName;
    int64_t appType = 1;
    std::optional<std::string> thirdId;
    int32_t eventType = 1;
    Extras extras;
    std::string callbackName;
    bool filtered = true;
    // Writes the event code and the URL to the console before sending.
    bool logged = false;
    // What a failed post writes to the console ("error:" and the text).
    bool logsFailure = false;
};

namespace {

std::string decimal(int64_t value) {
    return std::to_string(value);
}

// An integer of the information list, whether stored as a number or a text.
int64_t infoInteger(const char* key) {
    json value = platform::Bundle::main().infoValue(key);
    return value.is_null() ? 0 : JsonValue::longLongValue(value);
}

std::mutex& firstOpenMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

std::shared_ptr<StatisticsService> StatisticsService::sharedStatisticsService() {
    static platform::SharedSlot<StatisticsService> slot;
    return slot.get();
}

void StatisticsService::installRoadChannel() {
    RoadChannel::install([] { return sharedStatisticsService()->downloadChannelType(); });
}

StatisticsService::~StatisticsService() {
    if (center_) center_->removeObserver(this);
}

// --- the road ----------------------------------------------------------------

bool StatisticsService::needRequestStatisticsWithModuleCode(const std::string& moduleCode) {
    if (edition::is(edition::kKesmar)) return true;
    if (edition::isOneOf({edition::kTarsel, edition::kPomra, edition::kLunvar})) {
        return moduleCode == kLoginCode || moduleCode == kShareSuccessCode;
    }
    return false;
}

json StatisticsService::getStatisticsParamsWithModuleName(const std::string& moduleName, const std::string& moduleCode,
                                                          int64_t appType, const std::optional<std::string>& thirdId,
                                                          int32_t eventType, const Extras& extras) const {
    json params = json::object();
    NSMutableDictionaryCategory::setKey(params, "tid", json(thirdId.value_or("")));
    NSMutableDictionaryCategory::setKey(params, "name", json(moduleName));
    NSMutableDictionaryCategory::setKey(params, "modCode", json(moduleCode));
    const int64_t download = downloadChannelType();
    const bool lunvar = edition::is(edition::kLunvar);
    params["channel"] = download;
    params["type"] = lunvar ? 3 : -1;
    params["eventType"] = eventType;
    params["modType"] = appType;
    params["systemVersion"] = TzDeviceHelper::sysVersion();
    params["networkType"] = networkType();

    if (moduleCode == kSurvivalCode) {
        std::string seconds = extras.text.value_or("");
        params["extValue"] = NSStringCategory::isEmpty(seconds) ? std::string() : seconds;
    } else {
        params["extValue"] = decimal(channelType());
    }
    if (lunvar) params["extValue"] = decimal(extras.sharePlatformType.value_or(sharePlatformType()));
    params["extValue2"] = decimal(download);

    if (moduleCode == "user_push_open" || moduleCode == "user_brevian_statistics") {
        params["extValue"] = decimal(extras.extValue);
        params["extValue2"] = decimal(extras.extValue2);
    } else if (moduleCode == "user_qojnet_without_register" || moduleCode == "user_filter_class_chat" ||
               moduleCode == "user_join_class_way" || moduleCode == "user_share_document") {
        params["extValue"] = decimal(extras.extValue);
    } else if (moduleCode == "user_select_more_functions" || moduleCode == "user_class_sync") {
        if (extras.text) params["extValue"] = *extras.text;
    }
    NetworkHelper::insertUserInfoToDictionary(params, kUsageEventCmd);
    return params;
}

std::string StatisticsService::getUrlForModule(const std::string&, int64_t) {
    return NetworkHelper::urlForModule(DataConfig::GET_BASIC_MODULE());
}

void StatisticsService::requestWithURL(const std::string& url, const json& params, const Delegate& delegate,
                                       const std::string& successCallback, Failure failure) {
    ExecuteCallback(
        successCallback, delegate,
        [this, url, params, delegate, failure](const std::optional<std::string>& selector) {
            if (url.empty()) {
                if (failure) failure("请提供URL", response::kUnreadable);
                return;
            }
            const int64_t flags = edition::is(edition::kLunvar) ? contentFlags::kJsonBody | contentFlags::kHtmlTypes
                                                                : contentFlags::kJsonBody | contentFlags::kPlainType;
            postWithURL(
                url, params, flags, delegate,
                [delegate, selector](const json& reply) {
                    if (selector && delegate) delegate->performSelector(*selector, reply);
                },
                failure);
        },
        failure);
}

std::string StatisticsService::networkType() {
    return TzDeviceHelper::networkType();
}

void StatisticsService::setEventListener(EventListener listener) {
    std::lock_guard<std::mutex> lock(listenerMutex_);
    listener_ = std::move(listener);
}

void StatisticsService::tellListener(const std::string& code) {
    EventListener listener;
    {
        std::lock_guard<std::mutex> lock(listenerMutex_);
        listener = listener_;
    }
    if (listener) listener(code);
}

void StatisticsService::report(Event event) {
    tellListener(event.code);
    // Captured now: a share screen sets the platform just before it reports.
    if (!event.extras.sharePlatformType) event.extras.sharePlatformType = sharePlatformType();
    platform::dispatch::global().async([self = shared_from_this(), event = std::move(event)] {
        if (event.filtered && !needRequestStatisticsWithModuleCode(event.code)) return;
        self->post(event);
    });
}

void StatisticsService::post(const Event& event) {
    const std::string url = getUrlForModule(DataConfig::GET_BASIC_MODULE(), kUsageEventCmd);
    const std::string name = event.moduleName.value_or(AlertHelperView::brandTitle());
    json params = getStatisticsParamsWithModuleName(name, event.code, event.appType, event.thirdId, event.eventType,
                                                    event.extras);
    // The parameters carry the session and the token: never to the console.
    if (event.logged) {
        platform::console::log("XXX:====" + event.code);
        platform::console::log("XXX:===" + url);
    }
    Failure failure;
    if (event.logsFailure) failure = [](const std::string& text, int64_t) { platform::console::log("error:" + text); };
    requestWithURL(url, params, shared_from_this(), event.callbackName, std::move(failure));
}

// --- channels and the active period --------------------------------------------

void StatisticsService::setSystemChannel() {
    channelType_ = infoInteger(kChannelTypeKey);
    downloadChannelType_ = infoInteger(kDownloadChannelKey);
}

void StatisticsService::setupNotifiers() {
    setSystemChannel();
    using platform::ui::Application;
    if (center_) center_->removeObserver(this);
    center_ = platform::NotificationCenter::defaultCenter();
    auto center = center_;
    std::weak_ptr<StatisticsService> weak = weak_from_this();
    auto observe = [&](const char* name, void (StatisticsService::*handler)()) {
        center->addObserver(this, name, [weak, handler](const platform::Notification&) {
            if (auto self = weak.lock(); self && handler) (self.get()->*handler)();
        });
    };
    // Launching needs nothing; the others measure the active period.
    observe(Application::kDidFinishLaunchingNotification, nullptr);
    observe(Application::kDidEnterBackgroundNotification, &StatisticsService::appDidEnterBackgroundNotify);
    observe(Application::kDidBecomeActiveNotification, &StatisticsService::appDidBecomeActiveNotify);
    observe(Application::kWillTerminateNotification, &StatisticsService::appWillTerminateNotify);
}

void StatisticsService::saveSurvivalTimeWithKey(const std::string& key) {
    auto defaults = platform::UserDefaults::standard();
    defaults->setString(NSDateCategory::NowString(), key);
    defaults->synchronize();
}

double StatisticsService::getAppSurvivalTime() {
    auto defaults = platform::UserDefaults::standard();
    auto start = NSDateCategory::createDateWithTimeStr(defaults->stringForKey(kSurvivalStartKey));
    auto end = NSDateCategory::createDateWithTimeStr(defaults->stringForKey(kSurvivalEndKey));
    // An end without a start: the handlers were registered after the
    // application first became active, so there is no period to measure.
    if (!start || !end) return 0;
    return std::fabs(end->timeIntervalSince(*start));
}

void StatisticsService::survivalAppTimeWith(double seconds) {
    if (seconds < 1) return;
    char text[64];
    std::snprintf(text, sizeof text, "%f", seconds);
    Event event{.code = kSurvivalCode, .extras = {.text = std::string(text)}, .filtered = false, .logsFailure = true};
    report(std::move(event));
}

void StatisticsService::appDidEnterBackgroundNotify() {
    saveSurvivalTimeWithKey(kSurvivalEndKey);
}

void StatisticsService::appWillTerminateNotify() {
    saveSurvivalTimeWithKey(kSurvivalEndKey);
}

void StatisticsService::appDidBecomeActiveNotify() {
    // The period that ended when the application last left: measured
    // before this activation's start replaces the stored one.
    double seconds = getAppSurvivalTime();
    saveSurvivalTimeWithKey(kSurvivalStartKey);
    survivalAppTimeWith(seconds);
}

// --- the events ------------------------------------------------------------------

namespace {

StatisticsService::Extras numbers(int64_t extValue, int64_t extValue2 = 0) {
    return {.extValue = extValue, .extValue2 = extValue2};
}

}  // namespace

void StatisticsService::openOmbrelApp() {
    report({.code = "circle_app_ombrel", .moduleName = kPartnerModuleName, .appType = 3, .thirdId = kPartnerThirdId});
}

void StatisticsService::openOmbrelWebApp() {
    report({.code = "circle_h5_ombrel", .moduleName = kPartnerModuleName, .appType = 3, .thirdId = kPartnerThirdId});
}

void StatisticsService::messageAppOmbrel() {
    report({.code = "message_app_ombrel", .moduleName = kPartnerModuleName, .appType = 3, .thirdId = kPartnerThirdId});
}

void StatisticsService::messageH5Ombrel() {
    report({.code = "message_h5_ombrel", .moduleName = kPartnerModuleName, .appType = 3, .thirdId = kPartnerThirdId});
}

void StatisticsService::downLoadOmbrel() {
    report({.code = "download_ombrel",
            .moduleName = kPartnerModuleName,
            .appType = 3,
            .thirdId = kPartnerThirdId,
            .eventType = 2});
}

void StatisticsService::moduleAttentionQojNetNewsWithType(int64_t type) {
    report({.code = "user_qojnet_without_register",
            .moduleName = kPartnerModuleName,
            .appType = 3,
            .thirdId = kPartnerThirdId,
            .extras = numbers(type)});
}

void StatisticsService::studyThirdRecommendationWithCpId(int64_t cpId, int64_t eventType) {
    report({.code = "study_third_recommendation_button",
            .appType = 3,
            .thirdId = decimal(cpId),
            .eventType = static_cast<int32_t>(eventType)});
}

void StatisticsService::recommendationWithCpId(const std::string& cpId) {
    report({.code = "study_third_recommendation", .appType = 3, .thirdId = cpId});
}

void StatisticsService::thirdAppAdvertisementWithAdvertId(const std::string& advertId) {
    report({.code = "study_third_advertisement", .appType = 5, .thirdId = advertId});
}

void StatisticsService::moduleThirdWithBannerId(const std::string& bannerId) {
    report({.code = "study_third_module", .appType = 3, .thirdId = bannerId});
}

void StatisticsService::firstOpenApp() {
    Event event{.code = "channel_statistics", .appType = 4};
    tellListener(event.code);
    event.extras.sharePlatformType = sharePlatformType();
    platform::dispatch::global().async([self = shared_from_this(), event = std::move(event)] {
        if (!needRequestStatisticsWithModuleCode(event.code)) return;
        {
            // Asked and marked in one step, so two starts at once send one event.
            std::lock_guard<std::mutex> lock(firstOpenMutex());
            auto defaults = platform::UserDefaults::standard();
            if (defaults->boolForKey(kAlreadyOpenAppKey)) return;
            defaults->setBool(true, kAlreadyOpenAppKey);
            defaults->synchronize();
        }
        self->post(event);
    });
}

void StatisticsService::autoUpdateAppPyxlin() {
    report({.code = "aoto_update_app_pyxlin", .eventType = 2});
}

void StatisticsService::checkUpdateAppPyxlin() {
    report({.code = "check_update_app_pyxlin", .eventType = 2});
}

void StatisticsService::jumpIntroducePyxlin() {
    report({.code = "jump_introduce_app_pyxlin", .callbackName = "successCrossMainView"});
}

void StatisticsService::accessAppPyxlin() {
    report({.code = "access_app_pyxlin", .callbackName = "successCrossMainView"});
}

void StatisticsService::changeUserRoleWithMore() {
    report({.code = "user_change_role_statistics", .logged = true});
}

void StatisticsService::moduleUserPushOpenWithType(int64_t type, int64_t subType, const std::string& mid) {
    report({.code = "user_push_open", .thirdId = mid, .extras = numbers(type, subType)});
}

void StatisticsService::moduleUsingBrevianWithType(int64_t type, int64_t count) {
    report({.code = "user_brevian_statistics", .extras = numbers(type, count)});
}

void StatisticsService::moduleUserRegister() {
    report({.code = "user_register"});
}

void StatisticsService::moduleCompleteUserRegister() {
    report({.code = "user_complete_register"});
}

void StatisticsService::moduleJoinClass() {
    report({.code = "user_join_class"});
}

void StatisticsService::moduleJoinClassWithType(int64_t type) {
    report({.code = "user_join_class_way", .extras = numbers(type)});
}

void StatisticsService::moduleJoinClassChat() {
    report({.code = "user_join_class_chat"});
}

void StatisticsService::moduleJoinCommitteeChat() {
    report({.code = "user_join_committee_chat"});
}

void StatisticsService::moduleCreateVote() {
    report({.code = "user_create_vote"});
}

void StatisticsService::moduleShareDocumentWithType(int64_t type) {
    report({.code = "user_share_document", .extras = numbers(type)});
}

void StatisticsService::moduleFilterClassChatWithType(int64_t type) {
    report({.code = "user_filter_class_chat", .extras = numbers(type)});
}

void StatisticsService::moduleClassSynchronizeWithSyncType(const std::optional<std::string>& syncType) {
    report({.code = "user_class_sync", .extras = {.text = syncType}});
}

void StatisticsService::moduleUsingMoreFunction() {
    report({.code = "user_more_functions"});
}

void StatisticsService::moduleSetMoreFunctionWithModuleName(const std::optional<std::string>& moduleName) {
    report({.code = "user_select_more_functions", .extras = {.text = moduleName}});
}

void StatisticsService::moduleUsingCookBook() {
    report({.code = "user_view_cookbook"});
}

void StatisticsService::moduleLoginStatistics() {
    report({.code = kLoginCode});
}

void StatisticsService::moduleShareSuccessStatistics() {
    report({.code = kShareSuccessCode});
}

}  // namespace quv
