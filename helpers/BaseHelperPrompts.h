#pragma once
// Progress and failure prompts: overlays on the windows and on views,
// alerts, the points badge and the dot indicator. The failure forms pass
// over the response codes of the request road that BaseHelper names: a
// time-out the road has announced already (-98) and an expired session (4,
// the road shows its own alert; only the view form passes over it).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <vector>

namespace platform::ui {
class AlertView;
class ProgressOverlay;
class View;
}  // namespace platform::ui

namespace quv {

// The window spinner of one caller (BaseHelperPrompts::showOwnedProgressLoading),
// and what a ProgressHudSlot shows: only this handle, or its slot, hides it.
// Another owner's prompts and hides leave it up. Copies share the
// overlays; main thread only.
class ProgressHud {
public:
    ProgressHud() = default;
    // Whether one of its overlays still shows.
    bool isShown() const;
    // Hides its overlays, animated; nothing once they are gone.
    void hide() const;
    // Its overlays still on a window, one for each window it was shown on.
    std::vector<std::shared_ptr<platform::ui::ProgressOverlay>> overlays() const;

private:
    friend struct BaseHelperPrompts;
    friend class ProgressHudSlot;
    std::vector<std::weak_ptr<platform::ui::ProgressOverlay>> overlays_;
};

// The window prompts of one owner: a screen, a view or cell, a kit. Each
// form shows the overlay of the same name on the windows (below, "Window
// overlays": the same looks, windows, delays and touch rules), first hiding
// the prompt this slot showed before, so that an owner shows one prompt at a
// time. It hides nothing that another slot or handle showed, and no other
// slot hides what it shows: one screen's text, failure or hide leaves
// another screen's spinner up. Only the texts that hide by themselves are
// one to a window: a new window prompt, whoever's, takes them away.
//
// What stays until hidden (a spinner, a text that does not hide by itself)
// goes with its owner: takeAway hides it (a screen calls it when it is
// popped or dismissed), and so does the slot's end; a toast that hides by
// itself stays its 2.5 s. Main thread only.
class ProgressHudSlot {
public:
    ProgressHudSlot() = default;
    ~ProgressHudSlot();
    ProgressHudSlot(const ProgressHudSlot&) = delete;
    ProgressHudSlot& operator=(const ProgressHudSlot&) = delete;

    void showProgressHud(const std::optional<std::string>& title, const std::optional<std::string>& details,
                         bool showLoading, bool canHide);
    void showProgressHud(const std::optional<std::string>& title, bool showLoading, bool canHide);
    void showProgressHudWithText(const std::string& text);
    // A spinner that stays until hideProgressHud (or takeAway).
    void showProgressLoading();
    // The text (the default failure text when empty). For -98 (a time-out
    // the road has announced) nothing shows, but the prompt before still
    // goes: a failure ends its owner's spinner whatever its code.
    void showProgressHudWithFailText(const std::optional<std::string>& text, int64_t responseType);
    // The text in the details in system font 16.
    void showMultiLineProgressHub(const std::string& text);
    // Hides what this slot shows, animated.
    void hideProgressHud();
    // Hides what this slot shows when it stays until hidden; a toast that
    // hides by itself is left to end on its own time.
    void takeAway();

    // What the slot shows now (the last prompt; hidden once it is gone).
    const ProgressHud& shown() const { return hud_; }
    bool isShown() const { return hud_.isShown(); }

private:
    void take(std::vector<std::shared_ptr<platform::ui::ProgressOverlay>> overlays, bool staysUntilHidden);

    ProgressHud hud_;
    bool staysUntilHidden_ = false;
};

// The slot's forms as members of the owner's class, under the names the
// owner calls: the screen base (BaseViewController), the view and cell
// bases (BaseView, BaseTableViewCell) and any other view or kit that shows
// window prompts derive from it.
class ProgressHudOwner {
public:
    void showProgressHud(const std::optional<std::string>& title, const std::optional<std::string>& details,
                         bool showLoading, bool canHide) {
        progressHud_.showProgressHud(title, details, showLoading, canHide);
    }
    void showProgressHud(const std::optional<std::string>& title, bool showLoading, bool canHide) {
        progressHud_.showProgressHud(title, showLoading, canHide);
    }
    void showProgressHudWithText(const std::string& text) { progressHud_.showProgressHudWithText(text); }
    void showProgressLoading() { progressHud_.showProgressLoading(); }
    void showProgressHudWithFailText(const std::optional<std::string>& text, int64_t responseType) {
        progressHud_.showProgressHudWithFailText(text, responseType);
    }
    void showMultiLineProgressHub(const std::string& text) { progressHud_.showMultiLineProgressHub(text); }
    void hideProgressHud() { progressHud_.hideProgressHud(); }
    // The slot itself, for a kit that shows the owner's prompts.
    ProgressHudSlot& progressHud() { return progressHud_; }
    const ProgressHudSlot& progressHud() const { return progressHud_; }

protected:
    ProgressHudOwner() = default;
    ~ProgressHudOwner() = default;

private:
    ProgressHudSlot progressHud_;
};

struct BaseHelperPrompts {
    // The points badge on the key window and the dot indicator, found again by these tags.
    static constexpr int64_t kPointsBadgeTag = 20000000;
    static constexpr int64_t kDotIndicatorTag = 10091111;
    // Shown for a failure that comes without a text.
    static constexpr const char* kDefaultFailText = "获取数据失败";
    // Titles of this many UTF-16 units or more go to a window overlay's details.
    static constexpr size_t kLongTitleLength = 16;
    // When overlays hide by themselves, in milliseconds.
    static constexpr int64_t kWindowHideMillis = 2500;
    static constexpr int64_t kViewHideMillis = 1500;
    static constexpr int64_t kIconHideMillis = 3000;

    // Window overlays (shown through a ProgressHudSlot): on the main window
    // (tag 88888) and, when it is another window, the login window (tag
    // 77777); each falls back to the key window. A title of 16 or more
    // units shows in the details in place of the given details. The hiding
    // forms fade out after 2.5 s. A window shows one text that hides by
    // itself at a time: a new window prompt takes the one before away,
    // whoever showed it.
    //
    // A toast (an overlay without spinner that hides by itself, on a window or
    // a view) takes no touch: a tap goes through it to what lies under it. A
    // spinner, and a text that stays until hidden, take the touches.

    // Every window prompt has an owner (a screen, a view or cell, a kit,
    // the road): it shows through that owner's slot or a handle, never as
    // a prompt of nobody's that any other caller could hide.

    // A spinner (with the title, when given) on the windows that belongs to
    // the caller: it stays until the handle hides it, whatever other callers
    // show or hide meanwhile.
    static ProgressHud showOwnedProgressLoading(const std::optional<std::string>& title = std::nullopt);

    // An alert that says a command's result is not known
    // (helpers/ConfirmedCommand.h): for as long as it is on a window, no
    // window toast shows, whoever's (a list's failed reload, the road's
    // time-out), so that nobody reads a plain failure beside an order that
    // may have gone through. The toasts asked for meanwhile do not show
    // later; what a screen shows in its own views stays.
    static void keepToastsOffWhileShown(const std::shared_ptr<platform::ui::View>& alert);

    // View overlays: they act on the one view given, which belongs to the
    // caller. The forms without a rule of their own first hide the overlay
    // already on the view (never a window prompt of a slot). The title
    // always in the title label; the hiding forms fade out after 1.5 s (the
    // multi-line form after 2.5 s).

    static void showProgressHudInView(platform::ui::View& view, const std::optional<std::string>& labelText,
                                      const std::optional<std::string>& detailsLabel, bool showLoading, bool canHide);
    static void showProgressHudInView(platform::ui::View& view, bool showLoading, bool canHide);
    // A spinner that stays until hideProgressHudInView.
    static void showProgressLoadingInView(platform::ui::View& view);
    // The text (the default failure text when empty); nothing for -98 and 4.
    static void showProgressHudInView(platform::ui::View& view, const std::optional<std::string>& failText,
                                      int64_t responseType);
    static void showProgressHudInView(platform::ui::View& view, const char* failText, int64_t responseType) {
        showProgressHudInView(view, std::optional<std::string>(failText ? failText : ""), responseType);
    }
    static void showMultiLineProgressHub(const std::string& text, platform::ui::View& view);
    // As the five-argument form, but laid over the overlay already on the
    // view, which stays; the tag is not applied.
    static void showProgressHudInView(platform::ui::View& view, const std::optional<std::string>& labelText,
                                      const std::optional<std::string>& detailsLabel, bool showLoading, bool canHide,
                                      int64_t tag);
    // The icon overlay with the themed image of the name. Alignment 1: the
    // image above the text as title, the action called at once, hidden after
    // 3 s. Any other: a 40-point strip of image and white text (as wide as
    // both plus 40, at most the screen less 40) that slides in from below and
    // hides itself; the action is not called.
    static void showProgressHudInView(platform::ui::View& view, int64_t alignment, const std::string& imageName,
                                      const std::string& text, const std::function<void()>& action);
    static void hideProgressHudInView(platform::ui::View& view);

    // An alert with the title, the message and one button "确定", not shown.
    static std::shared_ptr<platform::ui::AlertView> showAlertViewWithTitle(const std::optional<std::string>& title,
                                                                           const std::optional<std::string>& message);
    // Opens the URL when the system can; else shows an alert "警告" with the
    // error text.
    static void handleURLWithString(const std::string& url, const std::optional<std::string>& error);

    // The text when it is not empty, else the backup (the default failure text).
    static std::string getStringDefault(const std::optional<std::string>& text, const std::string& backupString);
    static std::string getErrorDefault(const std::optional<std::string>& text);
    // The badge "积分+<points>" on the key window: it rises and fades in and
    // out over 1.25 s, then stays there invisible until the next badge
    // replaces it.
    static void showPointsAlert(const std::string& points);
    // A 220 x 140 dot panel with the title, centred on the screen, on the
    // main window in the theme colour (on the view in the green base
    // colour). It stays until hidden.
    static void showDotIndicatorWithTitle(const std::string& title);
    static void showDotIndicatorView(platform::ui::View& view, const std::string& title);
    static std::shared_ptr<platform::ui::View> DotForView(platform::ui::View& view);
    static void hideDoctIndicatorView(platform::ui::View& view);
    static void hideDoctIndicator();
};

}  // namespace quv
