#pragma once
// The storage and transport half of the market statistics library: records
// become small log files under "<root>/Library/vantrel/logs/", queued for
// upload in the user defaults ("uploadList", "uploadpopindex"); posts go to
// the library's statistics server (the deployment setting
// "MarketStatisticsServerURL", ending in "/gxsdk/gxsdk") as JSON bodies, the
// function named after "func=" in the query; and a daily mark per kind
// remembers the month and day of the last success.
//
// A log file's name is its kind's prefix ("sys", "evn", "act", "err")
// followed by its queue index in decimal. Only names of that form are ever
// read, posted or deleted, and only inside the log folder: any other entry
// found in "uploadList" is dropped from the queue untouched.
//
// The online parameters of the server are kept in the library's own store, a
// dictionary under "GxOnlineParameters" in the user defaults; no key of a
// reply reaches anything outside it.
//
// One lock guards saving, the queue, reading a file and posting, so only one
// post is under way at a time. Operations report failure by their result.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace quv {

class LogMgr {
public:
    // Log file kinds.
    static constexpr int64_t kTypeSystem = 1;
    static constexpr int64_t kTypeEvent = 2;
    static constexpr int64_t kTypeAction = 3;
    static constexpr int64_t kTypeError = 4;

    static constexpr const char* kServerSetting = "MarketStatisticsServerURL";
    static constexpr const char* kOnlineParametersKey = "GxOnlineParameters";
    static constexpr const char* kUploadListKey = "uploadList";
    static constexpr const char* kPopIndexKey = "uploadpopindex";
    static constexpr const char* kSessionIdKey = "sessionId";
    // Pieces of "uploadList" split at "|" (the empty piece after the last
    // "|" counts) beyond which the oldest file is dropped.
    static constexpr size_t kMaxQueuePieces = 200;
    static constexpr int64_t kPostTimeoutSeconds = 30;
    static constexpr int64_t kParametersTimeoutSeconds = 20;

    static std::shared_ptr<LogMgr> sharedInstance();

    // The server's address with "?func=" and the function.
    static std::string functionURL(const std::string& function);
    static std::filesystem::path logFolder();
    // Whether the name is a log file name: a known prefix and decimal digits.
    static bool isLogFileName(const std::string& name);
    // The prefix of a type ("" for an unknown type).
    static std::string prefixOf(int64_t type);

    // Saves a non-empty text as a new log file of a known type and queues it.
    bool saveLog(const std::string& text, int64_t type);
    // Turns an error text into an error file while a session id is stored.
    void recordErr(const std::string& text);
    // The file's text, or nullopt (also for a name that is not a log file name).
    std::optional<std::string> getLogStr(const std::string& fileName);
    // A log file's text read back as its JSON object; an empty object when
    // the text is none.
    static nlohmann::ordered_json readLogFile(const std::string& text);
    // The file's path in the log folder; empty for a name that is not a log file name.
    std::filesystem::path getPathWithFileName(const std::string& fileName);
    bool removeFileWithName(const std::string& fileName);
    void checkCreateDirectionary();

    int64_t getPopIndex();
    // Appends the name to the queue (a full queue drops its oldest file)
    // and stores the next index.
    void pushUploadFileName(const std::string& name, int64_t popIndex);
    // The oldest queued log file name, or ""; entries that are not log file
    // names are dropped from the queue on the way.
    std::string popUploadFileName();
    // Removes every entry equal to the name.
    void delPopUpload(const std::string& name);

    // 1 when the server answered 200, 2 otherwise.
    int HttpPostData(const std::string& url, const std::string& body);

    // Posts the event text, or without one the named event file.
    bool sendEventMessage(const std::optional<std::string>& fileName, const std::optional<std::string>& eventText);
    bool sendActionMessage(const std::string& fileName);
    bool sendErrorMessage(const std::string& fileName);
    bool sendSystemMessage(const std::string& fileName);
    void sendFeedbackMessage(const std::string& feedback, const std::optional<std::string>& sex,
                             const std::optional<std::string>& age);

    // Today's month and day as the type's daily mark.
    void recordDate(int64_t type);
    // True unless the type's mark is today's month and day.
    bool isOnce(int64_t type);

    // The keys and values of an online-parameter reply: a JSON object, else nullopt.
    static std::optional<nlohmann::ordered_json> readOnlineParameters(const std::string& reply);
    // Merges the parameters into the library's store.
    void storeOnlineParameters(const nlohmann::ordered_json& parameters);
    // One stored online parameter, or nullopt.
    std::optional<nlohmann::json> onlineParameter(const std::string& key);

private:
    std::recursive_mutex mutex_;
};

}  // namespace quv
