/*
 * Holds the prompts in use in one process-wide slot, with console prompts as its default. An
 * alert's visible flag, guarded by its mutex, decides whether showing or dismissing it does
 * anything; the screen hooks and the delegate run after the lock is released. The spinner watch
 * has a slot of its own, and a start block goes through it only on the main thread.
 */
#include "data/RoadPrompts.h"

#include <mutex>

#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {
namespace {

platform::InstalledSlot<RoadPrompts>& installedPrompts() {
    static platform::InstalledSlot<RoadPrompts> slot([] { return std::make_shared<ConsoleRoadPrompts>(); });
    return slot;
}

}  // namespace

RoadAlert::RoadAlert(std::optional<std::string> title, std::string message, std::weak_ptr<RoadAlertDelegate> delegate,
                     std::vector<std::string> buttonTitles, int64_t tag)
    : title_(std::move(title)),
      message_(std::move(message)),
      delegate_(std::move(delegate)),
      buttonTitles_(std::move(buttonTitles)),
      tag_(tag) {}

// The flag is set before present() runs, so of two concurrent calls only one presents the alert.
void RoadAlert::show() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (visible_) return;
        visible_ = true;
    }
    // Runs unlocked: the mutex is not recursive, so an override that calls isVisible() would
    // deadlock under it.
    present();
}

bool RoadAlert::isVisible() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return visible_;
}

void RoadAlert::dismissWithClickedButtonIndex(int64_t buttonIndex) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A second press, or a dismissal of a hidden alert, ends here, so the delegate hears one
        // index per showing.
        if (!visible_) return;
        visible_ = false;
    }
    remove();
    // The delegate is held weakly; if it is gone, the alert just closes. The flag is already
    // cleared, so the delegate may show the same alert again from this call.
    if (auto delegate = delegate_.lock()) delegate->alertView(*this, buttonIndex);
}

void RoadAlert::present() {
    platform::console::log("alert: " + message_);
}

std::shared_ptr<RoadPrompts> RoadPrompts::shared() {
    return installedPrompts().get();
}

void RoadPrompts::install(std::shared_ptr<RoadPrompts> prompts) {
    installedPrompts().install(std::move(prompts));
}

// The title "A" with showLoading gives "overlay (loading): A", without it "overlay: A".
void ConsoleRoadPrompts::showProgressHud(const std::string& title, bool showLoading, bool) {
    platform::console::log(std::string("overlay") + (showLoading ? " (loading): " : ": ") + title);
}

void ConsoleRoadPrompts::showProgressHudWithText(const std::string& text) {
    platform::console::log("overlay: " + text);
}

void ConsoleRoadPrompts::showMultiLineProgressHub(const std::string& text) {
    platform::console::log("overlay: " + text);
}

void ConsoleRoadPrompts::showPointsAlert(const std::string& points) {
    platform::console::log("积分+" + points);
}

void ConsoleRoadPrompts::showProgressHudInKeyWindow(int64_t, const std::string&, const std::string& text) {
    platform::console::log("overlay: " + text);
}

std::shared_ptr<RoadAlert> ConsoleRoadPrompts::makeAlert(const std::optional<std::string>& title,
                                                         const std::string& message,
                                                         std::weak_ptr<RoadAlertDelegate> delegate,
                                                         const std::vector<std::string>& buttonTitles, int64_t tag) {
    return std::make_shared<RoadAlert>(title, message, std::move(delegate), buttonTitles, tag);
}

}  // namespace quv

namespace quv::spinnerWatch {
namespace {

struct Installed {
    std::mutex mutex;
    Watch watch;
};

Installed& installed() {
    static Installed slot;
    return slot;
}

}  // namespace

void install(Watch watch) {
    std::lock_guard<std::mutex> lock(installed().mutex);
    installed().watch = std::move(watch);
}

// Off the main thread the local watch stays empty, so the start block runs unwatched and the ender
// is nullptr; callers must test the ender before calling it.
Ender run(const std::function<void()>& start) {
    Watch watch;
    if (platform::RunLoop::isMainThread()) {
        std::lock_guard<std::mutex> lock(installed().mutex);
        // Copied so that the start block runs without the lock and may itself call run() or
        // install().
        watch = installed().watch;
    }
    if (!watch) {
        if (start) start();
        return nullptr;
    }
    return watch(start);
}

}  // namespace quv::spinnerWatch
