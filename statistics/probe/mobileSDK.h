#pragma once
// The entry of the probe statistics library. The host starts it with an app
// key when the application starts or comes back, reports screens and events,
// and tells it when the application leaves. A first start of the process, or
// a return after 2 minutes or more, starts a session: the stored records are
// sent, a launch is recorded and the device head is built. A return within 2
// minutes continues the session: the record saved at leaving is dropped and
// the time spent away is taken off the next screen stay. Leaving stores the
// whole session as one record (myDataBase). Sending posts each stored record
// to the collecting service (the deployment setting
// "ProbeCollectingServiceURL", or the address given at start) as "content="
// with the record's JSON text in Base64, percent-encoded; a record is deleted
// only when its own post was answered with status 200.
//
// Missing values (an event or a leaving before any session id, a missing
// label or attribute) are stored as empty texts. The posts' replies arrive on
// the run loop of the thread that sent them. Nothing in the client starts
// the library.
#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace quv {

class mobileSDK : public std::enable_shared_from_this<mobileSDK> {
public:
    static constexpr const char* kServiceSetting = "ProbeCollectingServiceURL";
    static constexpr const char* kKeychainGeneric = "Haldorn_OSKEV_SDK_DeviceIdentifier";
    // A return after this long starts a new session.
    static constexpr int64_t kSessionGapMillis = 120000;
    static constexpr const char* kTimePattern = "yyyyMMddHHmmssSSS";

    static std::shared_ptr<mobileSDK> sharedMobileSDK();
    mobileSDK();
    ~mobileSDK();

    // The host's interface.
    static void startWithAppkey(const std::string& appKey);
    // Starts with a channel and an address (none: the deployment's); the
    // stored records are sent at every start when `everyTimeStartSendData`,
    // otherwise at most once a day.
    static void startWithAppkey(const std::string& appKey, const std::string& channelId,
                                const std::optional<std::string>& customURL, bool everyTimeStartSendData);
    static void startActivityWithClassName(const std::string& className);
    // The stored screen when no name is given.
    static void endActivityWithClassName(const std::optional<std::string>& className);
    static void setEventWithID(const std::optional<std::string>& eventId, const std::optional<std::string>& attribute,
                               const std::optional<std::string>& label);
    static void setTerminateProgram();
    static void setUserid(const std::optional<std::string>& userId);

    bool sendDataOnlyWifi() const;
    void setSendDataOnlyWifi(bool onlyWifi);

    void getHeadDictionary();
    void setLaunchProgram();
    void saveDeviceInfo();
    void sendURLConnection();
    void SendTheDataOnceADay();
    // Whether sending may go ahead now: always, or with sendDataOnlyWifi
    // only over Wi-Fi.
    bool onlyWifiSendData() const;
    std::string getSession_id();
    // Now as a time text.
    std::string getNSTimeInterval() const;
    // Whole milliseconds from one time text to another ("0" below one
    // millisecond or when either is not a time text).
    std::string timeTransformationWithlaunchTime(const std::string& launchTime, const std::string& terminateTime) const;
    std::string getMd5_32Bit_String(const std::string& text) const;

    // Device identity and facts.
    std::string getAdvertisingIdentifier();
    std::optional<std::string> createIpAddresses();
    std::string getDeviceType() const;
    std::string getVersion() const;
    std::string GetDeviceResolution() const;
    std::string getPreferredLanguage() const;
    std::string getCarrier() const;
    std::string getProgramVersion() const;
    // "WIFI", "3G", "2G" or "NO CONNECT".
    std::string getReachability() const;
    std::string GetTimeZone() const;

    // The body posted for a stored record.
    static std::string postBody(const std::string& record);
    // The collecting service's address in use.
    std::string serviceURL() const;
    // The collections, for tests.
    nlohmann::ordered_json head() const;
    nlohmann::ordered_json collections() const;
    // Posts started whose reply has not been handled yet.
    int pendingPosts() const { return pendingPosts_.load(); }

    struct State;

private:
    void endActivity(const std::optional<std::string>& className);
    void startSession();
    void delivered(int64_t groupID, long status);

    std::unique_ptr<State> state_;
    mutable std::recursive_mutex mutex_;
    std::atomic<int> pendingPosts_{0};
};

}  // namespace quv
