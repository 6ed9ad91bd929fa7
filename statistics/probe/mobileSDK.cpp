/*
 * Collects the usage data of a session and delivers it at a later start. A start posts the records
 * already in myDataBase, notes the launch and builds the head; screens and events then gather in
 * State until setTerminateProgram stores everything as one JSON record. A record leaves the
 * database once its post is answered with 200. Times, session id and current screen pass between
 * the methods as texts in the user defaults, so they can outlast the process. The mutex is
 * recursive because methods that hold it call others that lock it again.
 */
#include "statistics/probe/mobileSDK.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <random>

#include "data/HttpTransport.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "statistics/probe/ProbeBase64.h"
#include "statistics/probe/ProbeDeviceFacts.h"
#include "statistics/probe/myDataBase.h"

namespace quv {
namespace {

using nlohmann::ordered_json;

std::shared_ptr<platform::UserDefaults> probeDefaults() {
    return platform::UserDefaults::standard();
}

std::string storedText(const char* key) {
    return probeDefaults()->stringForKey(key).value_or("");
}

// Prints whole milliseconds without fraction or exponent, so 1500.0 becomes "1500".
std::string formatMillis(double millis) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", millis);
    return text;
}

// Milliseconds from one time text to another; nullopt when either is not one.
std::optional<double> millisBetween(const std::string& from, const std::string& to) {
    platform::DateFormatter formatter(mobileSDK::kTimePattern);
    auto start = formatter.parse(from);
    auto end = formatter.parse(to);
    if (!start || !end) return std::nullopt;
    // The result is negative when the second time is the earlier one; callers that test for less
    // than 1 turn that into "0".
    return static_cast<double>((*end - *start).count());
}

std::string newUuidText() {
    std::random_device random;
    unsigned char b[16];
    for (auto& byte : b) byte = static_cast<unsigned char>(random() & 0xff);
    // Sets the version and variant bits of a random (version 4) UUID: 0xAB in byte 6 becomes 0x4B,
    // and 0xFF in byte 8 becomes 0xBF.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

int64_t wholeSystemVersion() {
    const std::string version = platform::Device::current()->systemVersion();
    int64_t major = 0;
    // Reads the digits before the first other character, so "12.4.1" gives 12. The limit of nine
    // digits keeps the number from overflowing, and an empty version gives 0.
    for (size_t i = 0; i < version.size() && i < 9 && version[i] >= '0' && version[i] <= '9'; ++i)
        major = major * 10 + (version[i] - '0');
    return major;
}

std::string firstPreferredLanguage() {
    if (auto languages = probeDefaults()->arrayForKey("AppleLanguages");
        languages && !languages->empty() && languages->front().is_string()) {
        return languages->front().get<std::string>();
    }
    return platform::Device::current()->preferredLanguage();
}

}  // namespace

// The session as it will be stored: saveDeviceInfo writes head under "19" and launches, terminate
// and events under "21", while screens travel inside the terminate record. All access goes through
// mutex_.
struct mobileSDK::State {
    ordered_json head = ordered_json::object();
    ordered_json launches = ordered_json::array();
    ordered_json terminate = ordered_json::array();
    ordered_json events = ordered_json::array();
    ordered_json screens = ordered_json::array();
    // Time between the stored terminateTime and the latest start; endActivity takes it off the
    // first screen that ends after a resume.
    double backgroundMillis = 0;
    // Set when a start continues the old session, and cleared by the next endActivity so that the
    // pause is subtracted once.
    bool resumed = false;
    // True until the first start of this process, which therefore opens a new session however
    // short the pause was.
    bool firstStart = true;
    std::optional<std::string> customURL;
    std::optional<std::string> userId;
    bool sendDataOnlyWifi = false;
};

mobileSDK::mobileSDK() : state_(std::make_unique<State>()) {
    base64::base64Initialize();
}

// Defined here because the unique_ptr needs the complete State type to delete it.
mobileSDK::~mobileSDK() = default;

std::shared_ptr<mobileSDK> mobileSDK::sharedMobileSDK() {
    static platform::SharedSlot<mobileSDK> slot;
    return slot.get();
}

bool mobileSDK::sendDataOnlyWifi() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return state_->sendDataOnlyWifi;
}

void mobileSDK::setSendDataOnlyWifi(bool onlyWifi) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    state_->sendDataOnlyWifi = onlyWifi;
}

void mobileSDK::startWithAppkey(const std::string& appKey) {
    auto sdk = sharedMobileSDK();
    std::lock_guard<std::recursive_mutex> lock(sdk->mutex_);
    State& state = *sdk->state_;
    const std::string now = sdk->getNSTimeInterval();
    platform::console::log("程序启动第一时间： " + now);
    // Without a stored terminateTime the current time stands in, which makes the pause 0.
    const std::string left = probeDefaults()->stringForKey("terminateTime").value_or(now);
    state.backgroundMillis = millisBetween(left, now).value_or(0);
    char line[96];
    std::snprintf(line, sizeof line, "_druationTimeBackground = %f", state.backgroundMillis);
    platform::console::log(line);
    if (state.backgroundMillis >= kSessionGapMillis || state.firstStart) {
        state.screens = ordered_json::array();
        state.launches = ordered_json::array();
        state.terminate = ordered_json::array();
        state.events = ordered_json::array();
        state.head = ordered_json::object();
        // Must be stored before startSession, since getHeadDictionary reads the key back from the
        // defaults.
        probeDefaults()->setString(appKey, "appKey");
        state.firstStart = false;
        // With the Wi-Fi-only setting on and no Wi-Fi, the whole of startSession is skipped: no
        // post, no launch entry and no head.
        if (!state.sendDataOnlyWifi || sdk->getReachability() == "WIFI") sdk->startSession();
    } else {
        auto store = myDataBase::sharedMyDataBase();
        // The session goes on, so the record under the current group id is removed: launches,
        // events and screens are still held here, and the next setTerminateProgram stores them
        // again together with what is added until then.
        store->removeDataWithId(store->getGroupID());
        state.terminate = ordered_json::array();
        state.resumed = true;
    }
}

// The posts carry what the database already holds; the session opened here gets there through
// setTerminateProgram.
void mobileSDK::startSession() {
    sendURLConnection();
    setLaunchProgram();
    getHeadDictionary();
}

// Unlike the one-argument start, this one looks neither at the pause nor at the Wi-Fi setting and
// keeps the collections as they are. Key and channel are stored first because getHeadDictionary
// reads them.
void mobileSDK::startWithAppkey(const std::string& appKey, const std::string& channelId,
                                const std::optional<std::string>& customURL, bool everyTimeStartSendData) {
    auto sdk = sharedMobileSDK();
    std::lock_guard<std::recursive_mutex> lock(sdk->mutex_);
    probeDefaults()->setString(appKey, "appKey");
    probeDefaults()->setString(channelId, "channelId");
    sdk->state_->customURL = customURL;
    if (everyTimeStartSendData) {
        sdk->sendURLConnection();
    } else {
        sdk->SendTheDataOnceADay();
    }
    sdk->setLaunchProgram();
    sdk->getHeadDictionary();
}

void mobileSDK::SendTheDataOnceADay() {
    const std::string last = storedText("currentTime");
    const std::string today = platform::DateFormatter("yyyyMMdd").format(platform::Date::now());
    // The day is written before anything is sent, so a failed post is not repeated by another
    // start on the same day. On the first run the stored day is empty, differs from today and lets
    // the send go ahead.
    probeDefaults()->setString(today, "currentTime");
    platform::console::log("lastTime:" + last + ",currentTime:" + today);
    if (last != today) sendURLConnection();
}

void mobileSDK::setLaunchProgram() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const std::string sessionId = getSession_id();
    const std::string now = getNSTimeInterval();
    // Each inner list is a pair that begins with a string, so the JSON library builds an object
    // with the keys "6" and "9", not an array.
    state_->launches.push_back(ordered_json{{"6", sessionId}, {"9", now}});
    // Events and the terminate record take the session id from the defaults, and launchTime is the
    // start from which the session length is measured.
    probeDefaults()->setString(sessionId, "session_id");
    probeDefaults()->setString(now, "launchTime");
}

// Remembers one screen at a time: a second call overwrites the name and start time of the first.
// Both stay stored after the screen ends, and setTerminateProgram relies on that.
void mobileSDK::startActivityWithClassName(const std::string& className) {
    auto sdk = sharedMobileSDK();
    probeDefaults()->setString(sdk->getNSTimeInterval(), "startActivityTime");
    probeDefaults()->setString(className, "className");
}

void mobileSDK::endActivityWithClassName(const std::optional<std::string>& className) {
    sharedMobileSDK()->endActivity(className);
}

void mobileSDK::endActivity(const std::optional<std::string>& className) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const double stay = millisBetween(storedText("startActivityTime"), getNSTimeInterval()).value_or(0);
    std::string length = stay < 1 ? std::string("0") : formatMillis(stay);
    if (state_->resumed) {
        // The stay is measured by the clock and includes the pause: 90000 ms on screen with 20000
        // ms in the background is recorded as "70000".
        length = formatMillis(stay - state_->backgroundMillis);
        state_->resumed = false;
    }
    const std::string name = className.value_or(storedText("className"));
    const ordered_json pair = ordered_json::array({name, length});
    auto& screens = state_->screens;
    // The same screen ending twice in a row replaces its entry. This happens when
    // setTerminateProgram ends a screen that endActivityWithClassName has already closed; the
    // later stay, counted from the same start, then stands.
    if (!screens.empty() && screens.back().is_array() && !screens.back().empty() && screens.back()[0] == name) {
        screens.back() = pair;
    } else {
        screens.push_back(pair);
    }
}

// An absent id, attribute or label is stored as an empty text, so an event has the same six keys
// in the same order. It is kept in memory until setTerminateProgram writes the session out.
void mobileSDK::setEventWithID(const std::optional<std::string>& eventId, const std::optional<std::string>& attribute,
                               const std::optional<std::string>& label) {
    auto sdk = sharedMobileSDK();
    std::lock_guard<std::recursive_mutex> lock(sdk->mutex_);
    ordered_json event;
    event["17"] = label.value_or("");
    event["18"] = 1;
    event["16"] = eventId.value_or("");
    event["50"] = attribute.value_or("");
    event["9"] = sdk->getNSTimeInterval();
    event["6"] = storedText("session_id");
    sdk->state_->events.push_back(std::move(event));
}

void mobileSDK::setTerminateProgram() {
    auto sdk = sharedMobileSDK();
    std::lock_guard<std::recursive_mutex> lock(sdk->mutex_);
    // Closes the current screen first, so that its stay is part of the screens copied into the
    // record below.
    if (probeDefaults()->stringForKey("className")) sdk->endActivity(std::nullopt);
    const std::string now = sdk->getNSTimeInterval();
    ordered_json record;
    record["6"] = storedText("session_id");
    record["9"] = now;
    record["1"] = sdk->timeTransformationWithlaunchTime(storedText("launchTime"), now);
    record["4"] = sdk->state_->screens;
    // Replaces the earlier record instead of adding one, so a session that stops several times
    // holds just its latest end.
    sdk->state_->terminate = ordered_json::array({record});
    sdk->saveDeviceInfo();
    // The next start measures its pause from this time; synchronize is called at once because the
    // process may end soon after.
    probeDefaults()->setString(now, "terminateTime");
    probeDefaults()->synchronize();
}

void mobileSDK::setUserid(const std::optional<std::string>& userId) {
    auto sdk = sharedMobileSDK();
    {
        std::lock_guard<std::recursive_mutex> lock(sdk->mutex_);
        sdk->state_->userId = userId;
    }
    // The head is built again so that the next stored record carries the new id; nullopt shows
    // there as "unknown".
    sdk->getHeadDictionary();
}

void mobileSDK::saveDeviceInfo() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    ordered_json body;
    body["19"] = state_->head;
    body["21"] = ordered_json{{"8", state_->launches}, {"11", state_->terminate}, {"15", state_->events}};
    std::string text;
    try {
        text = body.dump(2);
    } catch (const ordered_json::exception&) {
        return;  // not valid JSON (a text that is not UTF-8): not stored
    }
    platform::console::log("json = " + text);
    auto store = myDataBase::sharedMyDataBase();
    // One above the current group id, so the new record does not take the place of one still
    // waiting to be sent.
    store->insertData(text, store->getGroupID() + 1);
}

// Base64 can contain "+", "/" and "=", which have a meaning of their own in a form body, so the
// text is percent-encoded afterwards: the record "Ma" becomes "content=TWE%3D".
std::string mobileSDK::postBody(const std::string& record) {
    return "content=" + platform::text::percentEncodeUnreserved(base64::base64EncodeString(record));
}

std::string mobileSDK::serviceURL() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // A custom address wins as soon as it is set, even when it is an empty text.
    if (state_->customURL) return *state_->customURL;
    return platform::Bundle::main().settingString(kServiceSetting);
}

void mobileSDK::sendURLConnection() {
    auto records = myDataBase::sharedMyDataBase()->fillData();
    const std::string url = serviceURL();
    // Replies are handed back to the run loop of the calling thread, so delivered and the
    // countdown of pendingPosts_ run there and not on a transport thread. The shared pointer keeps
    // the loop alive until the reply is in.
    auto loop = platform::RunLoop::current().shared_from_this();
    std::weak_ptr<mobileSDK> weak = weak_from_this();
    for (const auto& [groupID, record] : records) {
        HttpRequestSettings settings;
        settings.method = "POST";
        settings.url = url;
        settings.body = postBody(record);
        settings.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                            {"Content-Length", std::to_string(settings.body.size())}};
        platform::console::log("string = \n" + settings.body + "\n");
        const int64_t id = groupID;
        // Counted before the post starts, so that a quick reply cannot be subtracted before it was
        // added.
        ++pendingPosts_;
        HttpTransport::shared()->start(std::move(settings), [loop, weak, id](const HttpResponse& response) {
            loop->perform([weak, id, status = response.status, error = response.errorDescription] {
                auto sdk = weak.lock();
                // If the object is gone the record stays in the database, and a later
                // sendURLConnection posts it again.
                if (!sdk) return;
                if (status == 0) platform::console::log("数据接收错误:" + error);
                sdk->delivered(id, status);
                --sdk->pendingPosts_;
            });
        });
    }
}

void mobileSDK::delivered(int64_t groupID, long status) {
    // Any other status, 0 for a failed connection included, keeps the record for the next sending
    // run.
    if (status != 200) return;
    platform::console::log("HttpResponseCode:" + std::to_string(status) + " success");
    myDataBase::sharedMyDataBase()->removeDataWithId(groupID);
}

// True means that sending is allowed now: either there is no Wi-Fi restriction or the device is on
// Wi-Fi.
bool mobileSDK::onlyWifiSendData() const {
    return !sendDataOnlyWifi() || getReachability() == "WIFI";
}

// Joins the identifier and the current milliseconds without a separator; the time part tells
// sessions of one device apart.
std::string mobileSDK::getSession_id() {
    return getAdvertisingIdentifier() + formatMillis(static_cast<double>(platform::Date::now().millisSince1970()));
}

std::string mobileSDK::getNSTimeInterval() const {
    return platform::DateFormatter(kTimePattern).format(platform::Date::now());
}

std::string mobileSDK::timeTransformationWithlaunchTime(const std::string& launchTime,
                                                        const std::string& terminateTime) const {
    // A time that cannot be read and an end before the launch both give "0".
    double length = millisBetween(launchTime, terminateTime).value_or(0);
    return length < 1 ? std::string("0") : formatMillis(length);
}

std::string mobileSDK::getMd5_32Bit_String(const std::string& text) const {
    return platform::digest::md5Hex(text, false);
}

std::string mobileSDK::getAdvertisingIdentifier() {
    if (wholeSystemVersion() < 6) {
        if (auto stored = probeDefaults()->stringForKey("macIp")) return *stored;
        auto address = createIpAddresses();
        // Nothing is stored in this case, so the next call looks at the interfaces again.
        if (!address || address->empty()) return "";
        probeDefaults()->setString(*address, "macIp");
        return *address;
    }
    auto keychain = platform::Keychain::shared();
    auto item = keychain->find(kKeychainGeneric);
    if (!item || item->data.empty()) {
        // Clears away an item with empty data before a new UUID is saved under the same key.
        keychain->remove(kKeychainGeneric);
        const std::string uuid = newUuidText();
        keychain->save({kKeychainGeneric, uuid, uuid});
        // The answer is what the keychain really holds: if saving failed the identifier is empty,
        // not a UUID that would change with each call.
        item = keychain->find(kKeychainGeneric);
    }
    return item ? item->data : std::string();
}

std::optional<std::string> mobileSDK::createIpAddresses() {
    ProbeInterfaceTable table;
    table.clearInterfaceTable();
    table.listInterfaceAddresses();
    table.listHardwareAddresses();
    return table.chosenHardwareAddress();
}

std::string mobileSDK::getDeviceType() const {
    return platform::Device::current()->model();
}

std::string mobileSDK::getVersion() const {
    return platform::Device::current()->systemVersion();
}

std::string mobileSDK::GetDeviceResolution() const {
    const platform::ScreenSize size = platform::Device::current()->screenSize();
    // Height comes first and fractions are cut off: 1334 by 750 gives "1334*750".
    return std::to_string(static_cast<long>(size.height)) + "*" + std::to_string(static_cast<long>(size.width));
}

std::string mobileSDK::getPreferredLanguage() const {
    return firstPreferredLanguage();
}

std::string mobileSDK::getCarrier() const {
    std::string carrier = platform::Device::current()->carrierName();
    return carrier.empty() ? "unknown" : carrier;
}

std::string mobileSDK::getProgramVersion() const {
    return platform::Bundle::main().version();
}

std::string mobileSDK::getReachability() const {
    if (ProbeReachability::isNetWorkViaWiFi()) return "WIFI";
    // Status 2 stands for any mobile link that the device does not report as 2G, so faster
    // networks read as "3G" too.
    if (ProbeReachability::isNetWorkVia3G()) return "3G";
    if (ProbeReachability::isNetWorkVia2G()) return "2G";
    return "NO CONNECT";
}

std::string mobileSDK::GetTimeZone() const {
    // The zone described as the phone does: "Asia/Shanghai (GMT+8) offset 28800".
    const platform::TimeZone zone = platform::TimeZone::device();
    const int64_t offset = zone.offsetSeconds(platform::Date::now());
    std::string gmt = "GMT";
    if (offset != 0) {
        gmt += offset > 0 ? "+" : "-";
        // Works on the magnitude because the sign is already written: 19800 gives "GMT+5:30" and
        // -12600 gives "GMT-3:30".
        const int64_t magnitude = offset > 0 ? offset : -offset;
        gmt += std::to_string(magnitude / 3600);
        if (magnitude % 3600 != 0) {
            char minutes[8];
            std::snprintf(minutes, sizeof minutes, ":%02d", static_cast<int>(magnitude % 3600 / 60));
            gmt += minutes;
        }
    }
    const std::string description = zone.id() + " (" + gmt + ") offset " + std::to_string(offset);
    std::vector<std::string> parts;
    for (size_t start = 0; start <= description.size();) {
        size_t space = description.find(' ', start);
        if (space == std::string::npos) space = description.size();
        parts.push_back(description.substr(start, space - start));
        start = space + 1;
    }
    std::string answer = "unknown";
    if (parts.size() >= 3) {
        if (parts[1].size() >= 5) {
            // Drops "(GMT" in front and ")" at the end, so "(GMT+8)" becomes "+8".
            answer = parts[1].substr(4, parts[1].size() - 5);
        } else if (parts[2].size() >= 3) {
            answer = parts[2].substr(1, parts[2].size() - 3);
        }
    }
    std::string list;
    for (const auto& part : parts) list += (list.empty() ? "" : ", ") + part;
    platform::console::log("currentZone = " + description + ", array = (" + list + ")");
    platform::console::log("str:" + answer);
    return answer;
}

// Takes a snapshot: network, language and place are those of this moment and stay until the next
// call. App key and channel must be in the defaults by then. A repeated call overwrites the values
// and keeps the order of the keys.
void mobileSDK::getHeadDictionary() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const std::string identifier = getAdvertisingIdentifier();
    ordered_json& head = state_->head;
    head["24"] = identifier;
    head["35"] = getVersion();
    head["27"] = getDeviceType();
    head["46"] = "unknown";
    head["36"] = "unknown";
    head["33"] = 1;
    head["34"] = "iOS";
    head["25"] = identifier;
    head["39"] = GetDeviceResolution();
    head["26"] = "unknown";
    head["37"] = getPreferredLanguage();
    head["28"] = "apple";
    head["38"] = 8;
    head["29"] = getProgramVersion();
    head["43"] = getCarrier();
    head["42"] = "unknown";
    head["41"] = getReachability();
    head["32"] = "iphone";
    head["31"] = 0;
    const std::string lat = storedText("lat");
    const std::string lng = storedText("lng");
    // Latitude and longitude count as a pair; if one is empty, both are sent as "unknown".
    const bool located = !lat.empty() && !lng.empty();
    head["44"] = located ? lat : "unknown";
    head["45"] = located ? lng : "unknown";
    head["5"] = storedText("appKey");
    head["51"] = state_->userId.value_or("unknown");
    const std::string channel = storedText("channelId");
    head["52"] = channel.empty() ? "appStore" : channel;
}

ordered_json mobileSDK::head() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return state_->head;
}

// Returns a copy made under the lock, so later events do not change it. The screens appear here
// under "4" as gathered so far, while a stored record holds them inside its terminate entry.
ordered_json mobileSDK::collections() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return ordered_json{
        {"8", state_->launches}, {"11", state_->terminate}, {"15", state_->events}, {"4", state_->screens}};
}

}  // namespace quv
