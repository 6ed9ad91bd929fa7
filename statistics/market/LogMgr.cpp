/*
 * Keeps statistics records on disk until the server has accepted them. Saving takes the next index
 * from the user defaults, names a file after it and appends that name to the queue; an uploader
 * asks for the front name and passes it to the send method of its kind, which adds identity and
 * device members, posts, and on success removes both file and queue entry. A failed post leaves
 * both in place for another attempt. The public methods call each other while holding the lock, so
 * the mutex has to be recursive.
 */
#include "statistics/market/LogMgr.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "statistics/market/MarketHttp.h"
#include "statistics/market/MobileUtils.h"

namespace quv {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
namespace fs = std::filesystem;

std::shared_ptr<platform::UserDefaults> marketDefaults() {
    return platform::UserDefaults::standard();
}

std::string storedSessionId() {
    return marketDefaults()->stringForKey(LogMgr::kSessionIdKey).value_or("");
}

// The pieces of "uploadList" split at "|", the empty one after the last "|" included.
std::vector<std::string> queuePieces(const std::string& list) {
    // "sys1|evn2|" gives "sys1", "evn2" and an empty piece; an empty list gives a single empty
    // piece, so the result is never empty.
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t bar = list.find('|', start);
        pieces.push_back(list.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return pieces;
}

std::string joinQueue(const std::vector<std::string>& names) {
    std::string list;
    // The bar follows each name, the last one too, so a new name can be appended to the stored
    // list without looking at its end.
    for (const auto& name : names) list += name + "|";
    return list;
}

// The names of the queue, oldest first (the pieces without the empty last one).
std::vector<std::string> queuedNames() {
    std::string list = marketDefaults()->stringForKey(LogMgr::kUploadListKey).value_or("");
    if (list.empty()) return {};
    auto pieces = queuePieces(list);
    if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
    return pieces;
}

void storeQueue(const std::vector<std::string>& names) {
    marketDefaults()->setString(joinQueue(names), LogMgr::kUploadListKey);
    marketDefaults()->synchronize();
}

std::string nowMillisText() {
    return std::to_string(platform::Clock::nowMillis());
}

// A text member of a log file's object; "" when absent or not a text.
std::string textMember(const ordered_json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The file's JSON object; an empty object when it is missing or not an object.
ordered_json fileObject(LogMgr& manager, const std::string& fileName) {
    auto text = manager.getLogStr(fileName);
    return text ? LogMgr::readLogFile(*text) : ordered_json::object();
}

void setIdentity(ordered_json& body) {
    body["pid"] = std::to_string(MobileUtils::getPID());
    body["protocolVersion"] = MobileUtils::getPV();
    body["sdkVersion"] = MobileUtils::getSV();
    body["cid"] = MobileUtils::getCid();
}

void setApplication(ordered_json& body) {
    body["appKey"] = MobileUtils::getAppKey().value_or("");
    body["packageName"] = MobileUtils::getPackageName();
    body["versionCode"] = MobileUtils::getVersionCode();
    body["versionName"] = MobileUtils::getVersionName();
    // The time of building the body, not the time the record was made.
    body["sendTime"] = nowMillisText();
}

void setDevice(ordered_json& body) {
    body["phoneOs"] = urlEncode(MobileUtils::getPhoneOS());
    body["accessPoint"] = MobileUtils::getNetworkInfo();
    body["mac"] = MobileUtils::getMacAddress();
    body["deviceId"] = MobileUtils::getDeviceID();
    body["deviceDetail"] = urlEncode(MobileUtils::getDeviceDetail());
    body["manufacturer"] = urlEncode(MobileUtils::getManufacturer());
}

// The month and day keys of a type's daily mark.
std::pair<const char*, const char*> markKeys(int64_t type) {
    if (type == LogMgr::kTypeEvent) return {"eventmonth", "eventday"};
    if (type == LogMgr::kTypeAction) return {"actionmonth", "actionday"};
    // Errors and unknown types share the system mark.
    return {"sysmonth", "sysday"};
}

}  // namespace

std::shared_ptr<LogMgr> LogMgr::sharedInstance() {
    static platform::SharedSlot<LogMgr> slot;
    return slot.get();
}

std::string LogMgr::functionURL(const std::string& function) {
    return platform::Bundle::main().settingString(kServerSetting) + "?func=" + function;
}

fs::path LogMgr::logFolder() {
    return platform::sandbox::root() / "Library" / "vantrel" / "logs";
}

bool LogMgr::isLogFileName(const std::string& name) {
    // One to 19 digits after the prefix, enough for the largest int64_t. "sys7" passes; "sys",
    // "sys-1" and "sys1.txt" do not. As only digits may follow the prefix, a name can hold neither
    // a path separator nor the queue's "|".
    if (name.size() < 4 || name.size() > 3 + 19) return false;
    const std::string prefix = name.substr(0, 3);
    if (prefix != "sys" && prefix != "evn" && prefix != "act" && prefix != "err") return false;
    return std::all_of(name.begin() + 3, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string LogMgr::prefixOf(int64_t type) {
    switch (type) {
        case kTypeSystem:
            return "sys";
        case kTypeEvent:
            return "evn";
        case kTypeAction:
            return "act";
        case kTypeError:
            return "err";
        default:
            return "";
    }
}

// Checks type and text before touching the index, so a refused record uses up no number. With
// index 12 an error record becomes "err12" and 13 is stored as the next index. The lock spans
// reading the index and storing its successor; without it two threads could give their records the
// same name.
bool LogMgr::saveLog(const std::string& text, int64_t type) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const std::string prefix = prefixOf(type);
    if (prefix.empty() || text.empty()) return false;
    const int64_t index = getPopIndex();
    const std::string name = prefix + std::to_string(index);
    pushUploadFileName(name, index + 1);
    checkCreateDirectionary();
    return platform::sandbox::writeFileAtomically(getPathWithFileName(name), text);
}

// Wraps the text in an array of one entry, beside the session id that was stored when the error
// occurred. Without a session id nothing is written. The crash handler calls this just before the
// process ends, so the upload has to come from a later run.
void LogMgr::recordErr(const std::string& text) {
    const std::string sessionId = storedSessionId();
    if (sessionId.empty()) return;
    ordered_json record;
    record["sid"] = sessionId;
    ordered_json entry;
    entry["occurtime"] = nowMillisText();
    entry["errmsg"] = urlEncode(text);
    record["errjsonary"] = ordered_json::array({entry});
    auto saved = jsonTextFromObject(record);
    bool ok = saved && saveLog(*saved, kTypeError);
    statisticsLog(std::string("异常信息保存至本地") + (ok ? "成功" : "失败") + "！");
}

std::optional<std::string> LogMgr::getLogStr(const std::string& fileName) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const fs::path path = getPathWithFileName(fileName);
    if (path.empty()) return std::nullopt;
    return platform::sandbox::readFile(path);
}

fs::path LogMgr::getPathWithFileName(const std::string& fileName) {
    // The name is checked before a path is built, so a queue entry such as "../x" yields an empty
    // path, which the reading and removing methods treat as failure.
    if (!isLogFileName(fileName)) return {};
    return platform::sandbox::safeChild(logFolder(), fileName);
}

bool LogMgr::removeFileWithName(const std::string& fileName) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const fs::path path = getPathWithFileName(fileName);
    if (path.empty()) return false;
    std::error_code ec;
    // With the error code this overload reports a failure instead of throwing, and it returns
    // false as well when there was no file.
    return fs::remove(path, ec);
}

void LogMgr::checkCreateDirectionary() {
    std::error_code ec;
    // A folder that already exists is no error, so this can run before each save.
    fs::create_directories(logFolder(), ec);
}

int64_t LogMgr::getPopIndex() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return marketDefaults()->integerForKey(kPopIndexKey, 0);
}

void LogMgr::pushUploadFileName(const std::string& name, int64_t popIndex) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::string list = marketDefaults()->stringForKey(kUploadListKey).value_or("") + name + "|";
    auto pieces = queuePieces(list);
    // The empty last piece counts, so 200 pieces mean 199 names. Appending a 200th name makes 201
    // pieces, and the oldest file goes together with its entry. One push adds one name and drops
    // at most one.
    if (pieces.size() > kMaxQueuePieces) {
        const std::string oldest = pieces.front();
        removeFileWithName(oldest);
        // The extra character is the bar: dropping "sys1" from "sys1|evn2|" erases five characters
        // and leaves "evn2|".
        list.erase(0, oldest.size() + 1);
    }
    marketDefaults()->setInteger(popIndex, kPopIndexKey);
    marketDefaults()->setString(list, kUploadListKey);
    marketDefaults()->synchronize();
}

// Returns the front name but leaves it in the queue; delPopUpload takes it out once the upload has
// succeeded, so until then the next call gives the same name. Only malformed entries ahead of the
// first valid name are dropped; one further back stays until it reaches the front.
std::string LogMgr::popUploadFileName() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto names = queuedNames();
    size_t dropped = 0;
    while (dropped < names.size() && !isLogFileName(names[dropped])) ++dropped;
    if (dropped > 0) {
        names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(dropped));
        storeQueue(names);
    }
    return names.empty() ? std::string() : names.front();
}

void LogMgr::delPopUpload(const std::string& name) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto names = queuedNames();
    // Leaves the next index alone, so numbers of uploaded files are not used again.
    std::erase(names, name);
    storeQueue(names);
}

int LogMgr::HttpPostData(const std::string& url, const std::string& body) {
    // Held until the reply or the timeout, so a save on another thread waits for a running post.
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    HttpRequestSettings settings;
    settings.method = "POST";
    // The values are percent-encoded: a channel or key with a space or a
    // reserved character would otherwise break the address or add to its query.
    settings.url = url + "&appkey=" + urlEncode(MobileUtils::getAppKey().value_or("")) +
                   "&deviceid=" + urlEncode(MobileUtils::getDeviceID()) +
                   "&channel=" + urlEncode(MobileUtils::getChannel()) + "&code=100";
    settings.timeout = std::chrono::seconds(kPostTimeoutSeconds);
    // Cleaned before the headers are made, because replacing invalid bytes can change the size
    // that Content-Length reports.
    settings.body = platform::text::isValidUtf8(body) ? body : platform::text::sanitizeUtf8(body);
    settings.headers = {{"Accept", "text/javascript"},
                        {"Content-Length", std::to_string(settings.body.size())},
                        {"Content-Type", "application/octet-stream;charset=utf-8"}};
    return sendAndWait(std::move(settings)).status == 200 ? 1 : 2;
}

// A given text wins over the file name and goes out with the session id stored now; a file brings
// the id it was saved with. The text, the missing file and the file without a "logs" member all
// meet in the empty check, which ends the call before any post.
bool LogMgr::sendEventMessage(const std::optional<std::string>& fileName, const std::optional<std::string>& eventText) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::string logs, sid;
    if (eventText) {
        logs = *eventText;
        sid = storedSessionId();
    } else if (fileName) {
        const ordered_json file = fileObject(*this, *fileName);
        logs = textMember(file, "logs");
        sid = textMember(file, "sid");
    }
    if (logs.empty()) return false;
    ordered_json body;
    body["logJsonAry"] = logs;
    body["sid"] = sid;
    setIdentity(body);
    setApplication(body);
    setDevice(body);
    body["channel"] = urlEncode(MobileUtils::getChannel());
    auto text = jsonTextFromObject(body);
    if (!text || HttpPostData(functionURL("gxsdk:posteventlog"), *text) != 1) return false;
    recordDate(kTypeAction);
    // With a text given, the named file was not what was sent, so it stays queued.
    if (fileName && !eventText) {
        removeFileWithName(*fileName);
        delPopUpload(*fileName);
    }
    return true;
}

bool LogMgr::sendActionMessage(const std::string& fileName) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto saved = getLogStr(fileName);
    if (!saved || saved->empty()) return false;
    // The saved object is the base of the body: its own members stay, while those set below
    // replace members of the same name.
    ordered_json body = fileObject(*this, fileName);
    setIdentity(body);
    setApplication(body);
    body["channel"] = MobileUtils::getChannel();
    body["cpuRatioMax"] = "0";
    body["cpuRatioAve"] = "0";
    body["menoryRatio"] = "0";
    setDevice(body);
    // Replaces the plain value set above with the encoded one. The ordered object keeps a key
    // where it was first inserted, so "channel" still precedes the ratio members in the text.
    body["channel"] = urlEncode(MobileUtils::getChannel());
    auto text = jsonTextFromObject(body);
    if (!text || HttpPostData(functionURL("gxsdk:postactlog"), *text) != 1) return false;
    recordDate(kTypeAction);
    removeFileWithName(fileName);
    delPopUpload(fileName);
    return true;
}

bool LogMgr::sendErrorMessage(const std::string& fileName) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Only the name is checked here. A file that cannot be read counts as an empty object, so the
    // identity and application members are then posted alone, and a 200 reply still clears the
    // queue entry.
    if (!isLogFileName(fileName)) return false;
    ordered_json body = fileObject(*this, fileName);
    setIdentity(body);
    body["deviceId"] = MobileUtils::getDeviceID();
    setApplication(body);
    auto text = jsonTextFromObject(body);
    if (!text || HttpPostData(functionURL("gxsdk:posterrlog"), *text) != 1) return false;
    recordDate(kTypeAction);
    removeFileWithName(fileName);
    delPopUpload(fileName);
    return true;
}

bool LogMgr::sendSystemMessage(const std::string& fileName) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto saved = getLogStr(fileName);
    // Sends the saved text as it is, without adding members, and sets no daily mark; a caller that
    // relies on isOnce for this kind has to record the date itself.
    if (!saved || HttpPostData(functionURL("gxsdk:postsyslog"), *saved) != 1) return false;
    removeFileWithName(fileName);
    delPopUpload(fileName);
    return true;
}

// Feedback is never written to a file, so a failed post is only logged and not tried again. Sex
// and age are left out of the body when absent instead of being sent empty.
void LogMgr::sendFeedbackMessage(const std::string& feedback, const std::optional<std::string>& sex,
                                 const std::optional<std::string>& age) {
    ordered_json body;
    if (auto sid = marketDefaults()->stringForKey(kSessionIdKey)) body["sid"] = *sid;
    setIdentity(body);
    body["deviceId"] = MobileUtils::getDeviceID();
    setApplication(body);
    std::string text = feedback;
    // Line breaks are removed, not replaced by spaces: "a", a break and "b" become "ab".
    std::erase(text, '\n');
    body["userFeedback"] = urlEncode(text);
    if (sex) body["userSex"] = urlEncode(*sex);
    if (age) body["userAge"] = urlEncode(*age);
    auto written = jsonTextFromObject(body);
    const bool sent = written && HttpPostData(functionURL("gxsdk:feedback"), *written) == 1;
    statisticsLog(std::string("上传反馈信息") + (sent ? "成功" : "失败") + "!");
}

void LogMgr::recordDate(int64_t type) {
    const auto today = platform::Calendar().components(platform::Date::now());
    const auto [monthKey, dayKey] = markKeys(type);
    marketDefaults()->setInteger(today.month, monthKey);
    marketDefaults()->setInteger(today.day, dayKey);
    marketDefaults()->synchronize();
}

bool LogMgr::isOnce(int64_t type) {
    const auto today = platform::Calendar().components(platform::Date::now());
    const auto [monthKey, dayKey] = markKeys(type);
    auto defaults = marketDefaults();
    auto month = defaults->objectForKey(monthKey);
    auto day = defaults->objectForKey(dayKey);
    // A missing half of the mark counts as never sent. With 3 and 14 stored, the answer is false
    // on 14 March and true on 15 March.
    if (!month || !day) return true;
    return defaults->integerForKey(monthKey, -1) != today.month || defaults->integerForKey(dayKey, -1) != today.day;
}

ordered_json LogMgr::readLogFile(const std::string& text) {
    auto parsed = jsonObjectFromText(text);
    // Text that parses to an array or a number becomes an empty object too, since the senders add
    // members by key and the JSON library throws when that is done on such a value.
    return parsed && parsed->is_object() ? *parsed : ordered_json::object();
}

std::optional<ordered_json> LogMgr::readOnlineParameters(const std::string& reply) {
    auto parsed = jsonObjectFromText(reply);
    // Unlike readLogFile, this keeps a bad reply apart from an empty object, so the caller can
    // tell failure from a reply without parameters.
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

void LogMgr::storeOnlineParameters(const ordered_json& parameters) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    json store = marketDefaults()->dictionaryForKey(kOnlineParametersKey).value_or(json::object());
    // Keys the reply does not mention keep their old values: a store of a=1, b=2 merged with b=3
    // becomes a=1, b=3. Nothing is deleted here.
    for (const auto& [key, value] : parameters.items()) store[key] = json(value);
    marketDefaults()->setObject(store, kOnlineParametersKey);
    marketDefaults()->synchronize();
}

std::optional<json> LogMgr::onlineParameter(const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto store = marketDefaults()->dictionaryForKey(kOnlineParametersKey);
    if (!store) return std::nullopt;
    auto it = store->find(key);
    // A stored null reads as absent, so a null in a reply hides an earlier value.
    if (it == store->end() || it->is_null()) return std::nullopt;
    return *it;
}

}  // namespace quv
