#pragma once
// The app lock's PIN flow, switching the lock on or off through the PIN pad.
// Which way it goes is read again at every step from a mode: 1 switches the
// lock off (the entry must be the stored PIN), 0 switches it on (a new PIN
// typed twice), anything else accepts nothing. The stored PIN is only ever
// checked (a salted hash): `correctPin` holds nothing but the first entry
// while the lock is being switched on, and is emptied once stored. Nothing
// about the PIN is printed. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

namespace platform::ui {
class PinViewController;
}

namespace quv {

class AppLockFlow {
public:
    static constexpr const char* kEnterPrompt = "请输入密码";
    static constexpr const char* kNewPrompt = "请输入锁屏密码";
    static constexpr const char* kConfirmPrompt = "请再次确认密码";
    static constexpr const char* kMismatchTitle = "您输入的两次密码不一致！";
    static constexpr const char* kMismatchMessage = "请重新输入";
    static constexpr const char* kWrongTitle = "温馨提示";
    static constexpr const char* kWrongMessage = "您输入的密码错误，请重试";

    using Mode = std::function<int64_t()>;
    // The settings' mode: the stored switch value.
    static int64_t storedMode();

    explicit AppLockFlow(Mode mode = storedMode) : mode_(std::move(mode)) {}

    // Starts a flow; the prompt the pad opens with.
    std::string start();
    // The pad's questions and reports.
    bool isPinValid(platform::ui::PinViewController& pad, const std::string& pin);
    bool userCanRetry() const;
    void incorrectPinEntered();
    // Stores the outcome: the lock off (switch "0", lock time 0) or on
    // (switch "1" and the confirmed PIN's hash).
    void succeeded();

    std::string correctPin;
    uint64_t remainingPinEntries = 0;

private:
    Mode mode_;
};

}  // namespace quv
