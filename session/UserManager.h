#pragma once
// Ties the session to the rest of the client: restores the signed-in user at
// start-up, switches the open database with the current role (creating or
// upgrading every table) and runs the thread that polls for new messages
// every 10 seconds while a role is signed in.
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {
class RunLoop;
class Timer;
}  // namespace platform

namespace quv {

class UserManager : public std::enable_shared_from_this<UserManager> {
public:
    static constexpr const char* kPullReturnedKey = "looperMsgRequestReturnSucKey";
    static constexpr const char* kPullFailTimesKey = "looperMsgRequestFailTimesKey";
    static constexpr int64_t kPollingSeconds = 10;
    // Ticks that may find a pull still out before it is given up.
    static constexpr int64_t kMaxFailTimes = 5;

    static std::shared_ptr<UserManager> sharedUserManager();
    UserManager();
    ~UserManager();
    UserManager(const UserManager&) = delete;
    UserManager& operator=(const UserManager&) = delete;

    // Installs the stored user (none when nothing is stored), then changeUserRole.
    void loadGlobalUserFromDisk();
    // Stops polling, opens the current role's database (the public one with
    // no role), creates or upgrades every table, starts polling again.
    void changeUserRole();
    // Opens the current role's database (in the background: DBHelper::openWithRole) or the public one;
    // whether it opened.
    bool createDB();
    // Starts the polling thread when a role is signed in and the edition polls.
    void createMessageThread();
    // Stops polling: once it returns no tick runs any more and the polling
    // thread has ended. Nothing happens when nothing runs.
    void stopMessagePolling();
    // One tick of the polling thread.
    void pullMessage();

    // Whether a polling thread runs.
    bool isPolling() const;
    // The polling thread's timer and run loop (nullptr when none runs).
    std::shared_ptr<platform::Timer> pollingTimer() const;
    std::shared_ptr<platform::RunLoop> pollingRunLoop() const;

private:
    struct Polling;
    // Body of the polling thread.
    void setTimerForPullMessage(const std::shared_ptr<Polling>& polling);

    mutable std::mutex mutex_;  // guards polling_
    std::shared_ptr<Polling> polling_;
};

}  // namespace quv
