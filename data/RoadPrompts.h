#pragma once
// What the request road shows the user, behind one seam: the window
// overlays (no network, time-out, network changes, points texts), the points
// badge and the session-expired alert. The shell installs the prompts of the
// screens here; until then the default writes each prompt to the console.
// Tests install a recorder. Every operation is called on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quv {

class RoadAlert;

// Told when an alert made by RoadPrompts::makeAlert is dismissed.
class RoadAlertDelegate {
public:
    virtual ~RoadAlertDelegate() = default;
    virtual void alertView(RoadAlert& alert, int64_t didDismissWithButtonIndex) = 0;
};

// An alert with buttons; made hidden, shown by show(). When the user presses
// a button, the screen side calls dismissWithClickedButtonIndex: the alert
// goes away and its delegate hears the button's index. Thread-safe.
class RoadAlert : public std::enable_shared_from_this<RoadAlert> {
public:
    RoadAlert(std::optional<std::string> title, std::string message, std::weak_ptr<RoadAlertDelegate> delegate,
              std::vector<std::string> buttonTitles, int64_t tag);
    virtual ~RoadAlert() = default;
    RoadAlert(const RoadAlert&) = delete;
    RoadAlert& operator=(const RoadAlert&) = delete;

    // Shows the alert (present() runs) unless it is visible already.
    void show();
    bool isVisible() const;
    void dismissWithClickedButtonIndex(int64_t buttonIndex);

    const std::optional<std::string>& title() const { return title_; }
    const std::string& message() const { return message_; }
    const std::vector<std::string>& buttonTitles() const { return buttonTitles_; }
    int64_t tag() const { return tag_; }

protected:
    // Puts the alert on screen; the default writes it to the console.
    virtual void present();
    // Takes it off the screen again.
    virtual void remove() {}

private:
    std::optional<std::string> title_;
    std::string message_;
    std::weak_ptr<RoadAlertDelegate> delegate_;
    std::vector<std::string> buttonTitles_;
    int64_t tag_;
    mutable std::mutex mutex_;
    bool visible_ = false;
};

class RoadPrompts {
public:
    virtual ~RoadPrompts() = default;

    // The prompts in use: the installed ones, else the console prompts.
    static std::shared_ptr<RoadPrompts> shared();
    // Installs prompts until the next reset of the shared instances; nullptr
    // restores the console prompts.
    static void install(std::shared_ptr<RoadPrompts> prompts);

    // Window overlay with a title; a spinner when `showLoading`, hiding by
    // itself when `canHide`.
    virtual void showProgressHud(const std::string& title, bool showLoading, bool canHide) = 0;
    // Text-only window overlay that hides by itself.
    virtual void showProgressHudWithText(const std::string& text) = 0;
    // Multi-line text window overlay that hides by itself.
    virtual void showMultiLineProgressHub(const std::string& text) = 0;
    // The animated points badge "积分+<points>" on the key window.
    virtual void showPointsAlert(const std::string& points) = 0;
    // The icon overlay on the key window with the themed image of that name.
    virtual void showProgressHudInKeyWindow(int64_t alignment, const std::string& imageName,
                                            const std::string& text) = 0;
    // A hidden alert without title unless one is given.
    virtual std::shared_ptr<RoadAlert> makeAlert(const std::optional<std::string>& title, const std::string& message,
                                                 std::weak_ptr<RoadAlertDelegate> delegate,
                                                 const std::vector<std::string>& buttonTitles, int64_t tag) = 0;
};

// The spinners a request's start block puts on the screen, watched so that
// a request that ends without an answer takes them off again
// (data/ModuleRequest.h). The screen toolbox installs the watch once when
// the program starts (helpers/ScreenSpinners.cpp); without one nothing is
// watched. Main thread only; elsewhere `run` just runs the start block.
namespace spinnerWatch {
// Takes off the spinners one start block showed, those still shown.
using Ender = std::function<void()>;
// Runs the start block and gives the ender of the spinners it showed
// (nullptr when it showed none).
using Watch = std::function<Ender(const std::function<void()>& start)>;
void install(Watch watch);
Ender run(const std::function<void()>& start);
}  // namespace spinnerWatch

// Writes every prompt to the console; its alerts are written there and stay
// visible until dismissed.
class ConsoleRoadPrompts : public RoadPrompts {
public:
    void showProgressHud(const std::string& title, bool showLoading, bool canHide) override;
    void showProgressHudWithText(const std::string& text) override;
    void showMultiLineProgressHub(const std::string& text) override;
    void showPointsAlert(const std::string& points) override;
    void showProgressHudInKeyWindow(int64_t alignment, const std::string& imageName, const std::string& text) override;
    std::shared_ptr<RoadAlert> makeAlert(const std::optional<std::string>& title, const std::string& message,
                                         std::weak_ptr<RoadAlertDelegate> delegate,
                                         const std::vector<std::string>& buttonTitles, int64_t tag) override;
};

}  // namespace quv
