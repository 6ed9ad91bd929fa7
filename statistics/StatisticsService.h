#pragma once
// Named usage events (an app start, a successful share, an accepted upgrade,
// a learning app tried ...) reported to the back end, one JSON POST of
// command 50005 to the base-data module per event, on the older request
// road. The edition decides which events leave the client at all; most
// editions send only the login and share events, some none.
//
// Every event method returns at once: the filter, the parameters (the
// network kind included) and the post run as one task on the global queue,
// and nothing comes back to the caller. Each event carries its own extras
// from the call to the parameter builder, so events reported at the same
// moment never mix their values.
//
// The service also holds the two channel numbers of the information list
// (the request road sends the download channel with every command, through
// the seam of data/RoadChannel.h) and, once setupNotifiers ran, measures how
// long the application stays active and reports each period when it becomes
// active again.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "data/BaseRequest.h"

namespace platform {
class NotificationCenter;
}

namespace quv {

// The extras of one usage event, handed from the call to the parameter
// builder. A missing share platform reads the service's current one.
struct UsageEventExtras {
    int64_t extValue = 0;
    int64_t extValue2 = 0;
    std::optional<std::string> text;  // the survival seconds, targets or function names
    std::optional<int32_t> sharePlatformType;
};

class StatisticsService : public BaseRequest,
                          public RequestDelegate,
                          public std::enable_shared_from_this<StatisticsService> {
public:
    static constexpr int64_t kUsageEventCmd = 50005;
    static constexpr const char* kPartnerModuleName = "QojNet";
    static constexpr const char* kPartnerThirdId = "103";
    // Information-list keys of the two channel numbers.
    static constexpr const char* kChannelTypeKey = "CHANNEL_TYPE";
    static constexpr const char* kDownloadChannelKey = "MOBILE_CHANNEL";
    // User defaults of the active period ("yyyy-MM-dd HH:mm:ss", local time)
    // and of the first start.
    static constexpr const char* kSurvivalStartKey = "NSUserData_Start_AppSurvivalTime_Key";
    static constexpr const char* kSurvivalEndKey = "NSUserData_End_AppSurvivalTime_Key";
    static constexpr const char* kAlreadyOpenAppKey = "already_open_app";
    // Event codes with a meaning of their own on the road.
    static constexpr const char* kLoginCode = "login_Statistics";
    static constexpr const char* kShareSuccessCode = "user_share_success";
    static constexpr const char* kSurvivalCode = "survival_time_pyxlin";

    using Extras = UsageEventExtras;
    // Told the code of every event asked for through the event methods, on
    // the asking thread, before the edition's filter decides whether it
    // leaves the client (events that are never posted show only here).
    using EventListener = std::function<void(const std::string& code)>;

    static std::shared_ptr<StatisticsService> sharedStatisticsService();
    // Makes the shared service the request road's channel provider.
    static void installRoadChannel();

    StatisticsService() = default;
    ~StatisticsService() override;
    StatisticsService(const StatisticsService&) = delete;
    StatisticsService& operator=(const StatisticsService&) = delete;

    // ---- the road ----
    // Whether an event with that code may be sent in the running edition:
    // every event in "QuvKesmar"; the login and share events in "QuvTarsel",
    // "QuvPomra" and "QuvLunvar"; none elsewhere.
    static bool needRequestStatisticsWithModuleCode(const std::string& moduleCode);
    // The parameters of one event: its own keys, then the common parameters
    // with command 50005.
    nlohmann::json getStatisticsParamsWithModuleName(const std::string& moduleName, const std::string& moduleCode,
                                                     int64_t appType, const std::optional<std::string>& thirdId,
                                                     int32_t eventType, const Extras& extras = {}) const;
    // The edition's base-data URL, whatever the arguments.
    static std::string getUrlForModule(const std::string& module, int64_t cmd);
    // Sends an event: with a callback name only when the delegate answers it
    // (its reply then goes there), without one always (the reply is
    // dropped). An empty URL fails with "请提供URL" and 5.
    void requestWithURL(const std::string& url, const nlohmann::json& params, const Delegate& delegate,
                        const std::string& successCallback, Failure failure);
    // "Wifi", "2G", "3G", "4G" or "无", from the device's data network.
    static std::string networkType();

    // ---- channels and the active period ----
    // Reads "CHANNEL_TYPE" and "MOBILE_CHANNEL" (0 when missing).
    void setSystemChannel();
    // setSystemChannel, then observes the application's launch, background,
    // activation and termination.
    void setupNotifiers();
    // Stores the current time under the key and saves the defaults.
    static void saveSurvivalTimeWithKey(const std::string& key);
    // Seconds between the stored start and end of the last active period;
    // 0 when either is missing.
    static double getAppSurvivalTime();
    // Reports the survival event on the global queue; below 1 second nothing.
    void survivalAppTimeWith(double seconds);

    int64_t channelType() const { return channelType_; }
    int64_t downloadChannelType() const { return downloadChannelType_; }
    // The platform of the last successful share ("QuvLunvar" share screens
    // set it before they report the share); read when an event is reported.
    int32_t sharePlatformType() const { return sharePlatformType_; }
    void setSharePlatformType(int32_t type) { sharePlatformType_ = type; }
    void setEventListener(EventListener listener);

    // ---- the events ----
    // Partner-product events: module "QojNet", application type 3, third id "103".
    void openOmbrelApp();
    void openOmbrelWebApp();
    void messageAppOmbrel();
    void messageH5Ombrel();
    void downLoadOmbrel();
    void moduleAttentionQojNetNewsWithType(int64_t type);
    // Learning apps, advertisements and banners.
    void studyThirdRecommendationWithCpId(int64_t cpId, int64_t eventType);
    void recommendationWithCpId(const std::string& cpId);
    void thirdAppAdvertisementWithAdvertId(const std::string& advertId);
    void moduleThirdWithBannerId(const std::string& bannerId);
    // At most once per installation.
    void firstOpenApp();
    void autoUpdateAppPyxlin();
    void checkUpdateAppPyxlin();
    // These two name a callback the service does not answer, so they are
    // never posted.
    void jumpIntroducePyxlin();
    void accessAppPyxlin();
    void changeUserRoleWithMore();
    void moduleUserPushOpenWithType(int64_t type, int64_t subType, const std::string& mid);
    void moduleUsingBrevianWithType(int64_t type, int64_t count);
    void moduleUserRegister();
    void moduleCompleteUserRegister();
    void moduleJoinClass();
    void moduleJoinClassWithType(int64_t type);
    void moduleJoinClassChat();
    void moduleJoinCommitteeChat();
    void moduleCreateVote();
    void moduleShareDocumentWithType(int64_t type);
    void moduleFilterClassChatWithType(int64_t type);
    void moduleClassSynchronizeWithSyncType(const std::optional<std::string>& syncType);
    void moduleUsingMoreFunction();
    void moduleSetMoreFunctionWithModuleName(const std::optional<std::string>& moduleName);
    void moduleUsingCookBook();
    void moduleLoginStatistics();
    void moduleShareSuccessStatistics();

private:
    struct Event;
    // Queues the event's task: filter, then post.
    void report(Event event);
    void tellListener(const std::string& code);
    void post(const Event& event);
    void appDidEnterBackgroundNotify();
    void appDidBecomeActiveNotify();
    void appWillTerminateNotify();

    std::atomic<int64_t> channelType_{0};
    std::atomic<int64_t> downloadChannelType_{0};
    std::atomic<int32_t> sharePlatformType_{0};
    std::mutex listenerMutex_;
    EventListener listener_;
    // The centre observed since setupNotifiers (main thread only).
    std::shared_ptr<platform::NotificationCenter> center_;
};

}  // namespace quv
