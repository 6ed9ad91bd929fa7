#pragma once
// The session manager of the market statistics library: it starts sessions,
// builds the activity and event lines kept in the user defaults
// ("activitieslogsstr", "eventlogs", "sessionId", "endTime"), moves them into
// log files, and decides after every resume whether to start an upload, by
// the send policy of the online parameters:
//
//   1  upload at launch and at every screen resume
//   2  upload at launch after waiting "updatedelay" seconds (also when the
//      parameter is missing or 0)
//   3  upload at launch while no upload has succeeded today
//   any other: never
//
// At launch the network must fit: Wi-Fi when "updateonlyonwifi" is "1", else
// Wi-Fi or mobile data, by the network monitor of the configured server.
// Times in lines are milliseconds since 1970 taken from whole seconds.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace platform::ui {
class ApplicationDelegate;
class ViewController;
}  // namespace platform::ui

namespace quv {

class SessionMgr {
public:
    static constexpr const char* kEventLogsKey = "eventlogs";
    static constexpr const char* kActivitiesKey = "activitieslogsstr";
    static constexpr const char* kEndTimeKey = "endTime";
    // A pending text longer than this (in bytes) becomes a log file.
    static constexpr size_t kMaxPendingBytes = 10000;

    static std::shared_ptr<SessionMgr> sharedInstance();

    bool updateOnlyWifi() const;
    int64_t uploadType() const;
    int64_t updateDelay() const;

    // A launch: the day's system description, the last session's texts into
    // files, a new session. Answers true.
    bool sessionPolicy(const platform::ui::ApplicationDelegate& delegate);
    // A screen resume: its line joins the activity text. Answers false.
    bool sessionPolicy(const platform::ui::ViewController& screen);
    // Decides and starts an upload after a resume.
    void strategy(bool launch);
    // Reads the online parameters into the policy fields.
    void syncParams();

    void onPause(const platform::ui::ViewController& screen);
    void onEvent(const std::string& eventId, const std::string& label, uint64_t count);
    void onRTEvent(const std::string& eventId, const std::string& label, int32_t count);

    void generateSystemLog();
    void getLastEventData();
    void getLastLaunchData();
    // The old text with the screen's line added ("onResume" or "onPause").
    std::string getActivityStateStr(const std::string& className, const std::string& state, const std::string& oldStr);

    // The name by which records know a screen: its run-time class name
    // without namespaces.
    static std::string classNameOf(const platform::ui::ViewController& screen);
    // The immediate-event line of an event id and label.
    static std::string immediateEventLine(const std::string& eventId, const std::string& label);

private:
    mutable std::recursive_mutex mutex_;
    bool mUpdateOnlyWifi = false;
    int64_t mUploadType = -1;
    int64_t mUpdateDelay = 0;
    std::string lastActivity;
    int64_t lastTime = 0;
};

}  // namespace quv
