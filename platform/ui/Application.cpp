/*
 * Keeps the application's status bar settings, life-cycle state and known URL schemes, and reports
 * changes through the delegate and NotificationCenter. Status bar visibility, style and network
 * activity are stored first and then pushed into one window that is made on first use. Life-cycle
 * moves set the state, call the delegate and then post, in that order. Launching and returning to
 * the foreground both end in becomeActive, while entering the background goes through resignActive
 * first.
 */
#include "platform/ui/Application.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

// Marks the status bar's window so that Application::windows can leave it out.
constexpr const char* kSystemWindowSlot = "platform.ui.systemWindow";

// The status bar: time in the middle, signal at the left, battery at the right.
class StatusBarWindow : public Window {
public:
    StatusBarWindow() : Window(Rect{0, 0, 320, Application::kStatusBarHeight}) {
        setUserInteractionEnabled(false);
        setSlot(kSystemWindowSlot, true);
    }
    StatusBarStyle style = StatusBarStyle::Default;
    bool activity = false;

    void drawRect(cairo_t* cr, const Rect&) override {
        Color ink = style == StatusBarStyle::LightContent ? Color::white() : Color::black();
        Rect b = bounds();
        // Signal: five dots.
        for (int i = 0; i < 5; ++i) draw::fillEllipse(cr, {6.0 + i * 6.5, 7, 5.5, 5.5}, ink);
        Font font = Font::boldSystem(12);
        std::string time = DateFormatter("HH:mm").format(Date::now());
        Size ts = singleLineSize(time, font);
        drawText(cr, time, {(b.width() - ts.width) / 2, (b.height() - ts.height) / 2}, font, ink);
        // The last dot starts at 6 + 4 * 6.5 = 32 and ends at 37.5, so this mark at 42 stays clear
        // of it.
        if (activity) {
            // A small spinner mark after the signal dots.
            draw::strokeRect(cr, {42, 6, 8, 8}, ink, 1.5);
        }
        // Battery: outline, fill and cap.
        Rect battery{b.width() - 31, 5.5, 24, 10};
        // Placed from the right edge: at a width of 320 the outline runs from 289 to 313 and the
        // cap from 313.5 to 315.5.
        draw::strokeRect(cr, battery, ink, 1);
        draw::fillRect(cr, battery.insetBy(2, 2), ink);
        draw::fillRect(cr, {battery.maxX() + 0.5, 8.5, 2, 4}, ink);
        Font small = Font::system(12);
        // The charge is a constant, and the fill above is drawn to match it.
        std::string level = "100%";
        Size ls = singleLineSize(level, small);
        drawText(cr, level, {battery.x() - ls.width - 3, (b.height() - ls.height) / 2}, small, ink);
    }
};

// Recurses because a view deep in the tree may depend on the status bar even when its parent keeps
// its size.
void markForLayout(View& v) {
    v.setNeedsLayout();
    for (const auto& s : v.subviews()) markForLayout(*s);
}

}  // namespace

std::string urlScheme(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    for (char c : scheme) {
        bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        if (!ok) return {};
    }
    // The early return for a colon at 0 guarantees that front() has a character to read.
    if (!std::isalpha(static_cast<unsigned char>(scheme.front()))) return {};
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

// Schemes are stored in lower case because lookups use the lowered result of urlScheme.
Application::Application() : schemes_{"http", "https", "tel", "sms", "mailto"} {}

// The status bar window leaves the screen with the window stack, which is
// reset together with the shared application.
Application::~Application() = default;

std::shared_ptr<Application> Application::shared() {
    static SharedSlot<Application> slot;
    return slot.get();
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
    std::vector<std::shared_ptr<Window>> out;
    for (const auto& w : Window::windows()) {
        if (!w->slot(kSystemWindowSlot)) out.push_back(w);
    }
    return out;
}

std::shared_ptr<Window> Application::keyWindow() const {
    return Window::keyWindow();
}

void Application::setStatusBarHidden(bool hidden, bool) {
    // Setting the same value again causes no layout and no notification.
    if (statusBarHidden_ == hidden) return;
    statusBarHidden_ = hidden;
    updateStatusBarWindow();
    // Bars under the status bar move with it.
    for (const auto& w : Window::windows()) markForLayout(*w);
    // Posted last, so an observer that asks for statusBarFrame already gets the new one.
    NotificationCenter::defaultCenter()->post(kStatusBarChangedNotification, {}, this);
}

void Application::setStatusBarStyle(StatusBarStyle style, bool) {
    if (statusBarStyle_ == style) return;
    statusBarStyle_ = style;
    updateStatusBarWindow();
    NotificationCenter::defaultCenter()->post(kStatusBarChangedNotification, {}, this);
}

// Only stores and announces the value; the bar's window and frame do not depend on it.
void Application::setStatusBarOrientation(InterfaceOrientation orientation, bool) {
    if (statusBarOrientation_ == orientation) return;
    statusBarOrientation_ = orientation;
    NotificationCenter::defaultCenter()->post(kStatusBarChangedNotification, {}, this);
}

// Unlike the setters above, this posts no notification.
void Application::setNetworkActivityIndicatorVisible(bool visible) {
    networkActivity_ = visible;
    updateStatusBarWindow();
}

Rect Application::statusBarFrame() const {
    if (statusBarHidden_) return {};
    return {0, 0, Screen::main().bounds.width(), kStatusBarHeight};
}

// Brings the window in line with the stored settings. While hidden, nothing is created and style
// or activity changes are not copied; they reach the window when it is next shown, because that
// path copies both each time.
void Application::updateStatusBarWindow() {
    if (statusBarHidden_) {
        if (statusBarWindow_) statusBarWindow_->setHidden(true);
        return;
    }
    if (!statusBarWindow_) {
        auto w = std::make_shared<StatusBarWindow>();
        w->setWindowLevel(Window::LevelStatusBar);
        statusBarWindow_ = w;
    }
    // The cast relies on the window having been created above as a StatusBarWindow.
    auto* bar = static_cast<StatusBarWindow*>(statusBarWindow_.get());
    bar->style = statusBarStyle_;
    bar->activity = networkActivity_;
    bar->setNeedsDisplay();
    bar->setHidden(false);
}

// --- URLs

bool Application::openURL(const std::string& url) {
    // Recorded before the check, so refused URLs are in the list too.
    opened_.push_back(url);
    return canOpenURL(url);
}

bool Application::canOpenURL(const std::string& url) const {
    std::string scheme = urlScheme(url);
    return !scheme.empty() && schemes_.count(scheme) > 0;
}

void Application::registerInstalledScheme(const std::string& scheme) {
    // The added colon lets urlScheme validate and lower the name: "MyApp" is stored as "myapp",
    // while "my app" gives an empty string and is dropped.
    std::string s = urlScheme(scheme + ":");
    if (!s.empty()) schemes_.insert(s);
}

void Application::unregisterInstalledScheme(const std::string& scheme) {
    // An invalid name becomes an empty string, which is never stored, so nothing is erased.
    schemes_.erase(urlScheme(scheme + ":"));
}

bool Application::handleIncomingURL(const std::string& url, const std::string& sourceApplication) {
    // The locked pointer keeps the delegate alive during the call; without a delegate the URL
    // counts as not handled.
    auto d = delegate.lock();
    return d && d->openURL(url, sourceApplication);
}

// --- life cycle

void Application::post(const char* name) {
    NotificationCenter::defaultCenter()->post(name, {}, this);
}

void Application::finishLaunching() {
    // Keeps this object alive if a callback drops the last outside reference. It needs the
    // application to be owned by a shared_ptr already.
    auto keep = shared_from_this();
    if (auto d = delegate.lock()) d->didFinishLaunching();
    post(kDidFinishLaunchingNotification);
    becomeActive();
}

void Application::becomeActive() {
    if (state_ == ApplicationState::Active) return;
    auto keep = shared_from_this();
    // Set before the callbacks, so they see the new state and a nested becomeActive returns at
    // once.
    state_ = ApplicationState::Active;
    if (auto d = delegate.lock()) d->didBecomeActive();
    post(kDidBecomeActiveNotification);
}

void Application::resignActive() {
    if (state_ != ApplicationState::Active) return;
    auto keep = shared_from_this();
    state_ = ApplicationState::Inactive;
    if (auto d = delegate.lock()) d->willResignActive();
    post(kWillResignActiveNotification);
}

void Application::enterBackground() {
    if (state_ == ApplicationState::Background) return;
    auto keep = shared_from_this();
    // From Active, this sends the resign callbacks before the background ones; from Inactive it
    // does nothing.
    resignActive();
    state_ = ApplicationState::Background;
    if (auto d = delegate.lock()) d->didEnterBackground();
    post(kDidEnterBackgroundNotification);
}

void Application::enterForeground() {
    if (state_ != ApplicationState::Background) return;
    auto keep = shared_from_this();
    // Callbacks for the foreground see Inactive; becomeActive below then makes the second step to
    // Active.
    state_ = ApplicationState::Inactive;
    if (auto d = delegate.lock()) d->willEnterForeground();
    post(kWillEnterForegroundNotification);
    becomeActive();
}

// Leaves the state unchanged and has no guard, so each call notifies again.
void Application::terminate() {
    auto keep = shared_from_this();
    if (auto d = delegate.lock()) d->willTerminate();
    post(kWillTerminateNotification);
}

}  // namespace platform::ui
