#pragma once
// The application object: its windows and key window, the status bar, the
// URLs it was asked to open (recorded, never handed to this machine), which
// URL schemes count as installed, and the life-cycle notifications.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

class Window;

enum class ApplicationState { Active, Inactive, Background };

// Which way up the interface stands (the values of the phone's framework).
enum class InterfaceOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 4, LandscapeRight = 3 };
inline bool isPortrait(InterfaceOrientation o) {
    return o == InterfaceOrientation::Portrait || o == InterfaceOrientation::PortraitUpsideDown;
}

// What the application delegate hears (all optional).
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunching() { return true; }
    virtual void willResignActive() {}
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
    virtual void didBecomeActive() {}
    virtual void willTerminate() {}
    // A URL handed to the application by another one; whether it was handled.
    virtual bool openURL(const std::string& /*url*/, const std::string& /*sourceApplication*/) { return false; }
    // The application's main window, once the delegate made it (nullptr before).
    virtual std::shared_ptr<Window> window() const { return nullptr; }
};

class Application : public std::enable_shared_from_this<Application> {
public:
    // Notification names, posted on the default centre with the application as sender.
    static constexpr const char* kDidFinishLaunchingNotification = "ApplicationDidFinishLaunching";
    static constexpr const char* kDidBecomeActiveNotification = "ApplicationDidBecomeActive";
    static constexpr const char* kWillResignActiveNotification = "ApplicationWillResignActive";
    static constexpr const char* kDidEnterBackgroundNotification = "ApplicationDidEnterBackground";
    static constexpr const char* kWillEnterForegroundNotification = "ApplicationWillEnterForeground";
    static constexpr const char* kWillTerminateNotification = "ApplicationWillTerminate";
    static constexpr const char* kStatusBarChangedNotification = "ApplicationStatusBarChanged";

    static constexpr double kStatusBarHeight = 20;

    Application();
    ~Application();
    // The shared application (new in every test case).
    static std::shared_ptr<Application> shared();

    std::weak_ptr<ApplicationDelegate> delegate;

    // Windows on the screen, back to front (the status bar and keyboard
    // windows are not among them), and the key window.
    std::vector<std::shared_ptr<Window>> windows() const;
    std::shared_ptr<Window> keyWindow() const;

    // The status bar, drawn over the windows while it is shown. It starts
    // hidden; start-up shows it.
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden, bool animated = false);
    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style, bool animated = false);
    // The orientation of the status bar, and so of the interface: portrait
    // until set. Windows are not turned; views that lay out by orientation read it.
    InterfaceOrientation statusBarOrientation() const { return statusBarOrientation_; }
    void setStatusBarOrientation(InterfaceOrientation orientation, bool animated = false);
    // (0, 0, 320, 20) while shown, empty while hidden.
    Rect statusBarFrame() const;
    double statusBarHeight() const { return statusBarHidden_ ? 0 : kStatusBarHeight; }
    bool isNetworkActivityIndicatorVisible() const { return networkActivity_; }
    void setNetworkActivityIndicatorVisible(bool visible);
    // The status bar's window, while it exists (for tests and tools).
    std::shared_ptr<Window> statusBarWindow() const { return statusBarWindow_; }

    // Opening URLs: nothing is launched; every request is recorded, and the
    // answer is whether the scheme is installed ("http", "https", "tel",
    // "sms" and "mailto" are from the start).
    bool openURL(const std::string& url);
    bool canOpenURL(const std::string& url) const;
    const std::vector<std::string>& openedURLs() const { return opened_; }
    void registerInstalledScheme(const std::string& scheme);
    void unregisterInstalledScheme(const std::string& scheme);
    const std::set<std::string>& installedSchemes() const { return schemes_; }
    // A URL handed in by another application: goes to the delegate.
    bool handleIncomingURL(const std::string& url, const std::string& sourceApplication = {});

    // Life cycle: each step calls the delegate, then posts its notification.
    ApplicationState applicationState() const { return state_; }
    void finishLaunching();
    void becomeActive();
    void resignActive();
    // Resigns first when active.
    void enterBackground();
    void enterForeground();
    void terminate();

    // Screen lock timer, kept as a value.
    bool idleTimerDisabled = false;
    long applicationIconBadgeNumber = 0;

private:
    void post(const char* name);
    void updateStatusBarWindow();

    std::vector<std::string> opened_;
    std::set<std::string> schemes_;
    bool statusBarHidden_ = true;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    InterfaceOrientation statusBarOrientation_ = InterfaceOrientation::Portrait;
    bool networkActivity_ = false;
    std::shared_ptr<Window> statusBarWindow_;
    ApplicationState state_ = ApplicationState::Inactive;
};

// The scheme of a URL ("http" for "http://x"), lower-cased; empty when none.
std::string urlScheme(const std::string& url);

}  // namespace platform::ui
