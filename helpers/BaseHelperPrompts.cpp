/*
 * Builds the short-lived prompts laid over windows and views, together with the alerts, the points
 * badge and the dot panel. Overlays on both roads end in showOverlay, driven by an OverlayLook;
 * the icon form builds its overlay itself. On the window road a ProgressHudSlot or
 * showOwnedProgressLoading calls showOnWindows, which marks each overlay as owned and hands it
 * back to be held weakly. The view road leaves its overlays unmarked, and hideShared replaces only
 * those. The marks live in slots on the overlays themselves, so they are shared by all callers, as
 * is the static list of alerts that keep toasts off. Hiding the old prompt comes before showing
 * the new one throughout.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "data/RoadTypes.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/TzDeviceHelper.h"
#include "helpers/UIViewCategory.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "views/DotIndicatorView.h"
#include "views/ProgressOverlayAdditions.h"

using platform::ui::Color;
using platform::ui::ProgressOverlay;
using platform::ui::ProgressOverlayMode;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {
namespace {

// The badge's rise and fade: (key path, from, to, start, duration) in seconds.
struct Step {
    const char* keyPath;
    double from, to, start, duration;
};
// The rows run in pairs, a move and an opacity over the same span, and each pair starts where the
// one before ended: y goes 0 to -6 by 0.25 s, to -24 by 1.0 s and to -30 by 1.25 s. A changed
// start or duration has to be carried into the next pair, and the last end (1.0 + 0.25) into the
// group's duration in showPointsAlert, or the badge jumps or is cut short.
constexpr Step kPointsSteps[] = {
    {"transform.translation.y", 0, -6, 0, 0.25},      {"opacity", 0, 1, 0, 0.25},
    {"transform.translation.y", -6, -24, 0.25, 0.75}, {"opacity", 1, 1, 0.25, 0.75},
    {"transform.translation.y", -24, -30, 1.0, 0.25}, {"opacity", 1, 0, 1.0, 0.25},
};

// Adding 0.5 before the cast rounds to the nearest millisecond where a plain cast would cut off:
// 0.25 gives 250.5 and so 250, 1.25 gives 1250. This holds for values of zero and up, as in the
// table above.
platform::Duration millis(double seconds) {
    return platform::Duration(static_cast<int64_t>(seconds * 1000 + 0.5));
}

// What one overlay shows and how long it stays.
struct OverlayLook {
    // Either may be missing; showOverlay then sets an empty string.
    std::optional<std::string> title, details;
    bool spinner = false;
    // Only with this flag does hideAfter count; without it the overlay stays whatever the delay
    // says.
    bool canHide = false;
    platform::Duration hideAfter{0};
    // Titles of 16 units or more go to the details (window overlays only).
    bool longTitlesAsDetails = false;
    // When empty, the overlay keeps the details font it was made with.
    std::optional<platform::ui::Font> detailsFont;
    // Keep the overlay already on the host and lay this one over it.
    bool keepPrevious = false;
};

// Marks the window overlays that a ProgressHud or a ProgressHudSlot holds,
// and the window texts that hide by themselves (whoever showed them).
constexpr const char* kOwnedSlot = "quv.prompts.owned";
// Set in addition to the owner's mark, so a toast carries both: hideToasts finds it by this one,
// while hideShared passes over it because of the other.
constexpr const char* kToastSlot = "quv.prompts.toast";

// The presence of the mark decides, not the value stored in it.
bool isOwned(const ProgressOverlay& overlay) {
    return overlay.slot(kOwnedSlot) != nullptr;
}

// A window shows one text that hides by itself at a time: a new window
// prompt takes away the texts of that kind already there, whoever showed
// them. Spinners, and texts that stay until hidden, are their owners' to hide.
void hideToasts(View& window) {
    // An overlay that no longer shows is passed over, so a hide already under way is not started
    // again.
    for (const auto& overlay : ProgressOverlay::allForView(window)) {
        if (!overlay->slot(kToastSlot) || !overlay->isShowing()) continue;
        overlay->removeFromSuperViewOnHide = true;
        overlay->hide(true);
    }
}

// Hides the topmost overlay of the host that has no owner: the view forms
// replace their own overlay, never a window prompt.
void hideShared(View& host) {
    auto all = ProgressOverlay::allForView(host);
    // Walks from the end of the list, where the topmost overlay is expected, and stops after one.
    // Of two ownerless overlays laid over each other, a call takes the upper and leaves the lower.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (isOwned(**it)) continue;
        (*it)->removeFromSuperViewOnHide = true;
        (*it)->hide(true);
        return;
    }
}

std::shared_ptr<ProgressOverlay> showOverlay(View& host, const OverlayLook& look) {
    // Has to come before the new overlay is added: the new one bears no owner's mark yet and would
    // itself be the topmost ownerless overlay that hideShared picks.
    if (!look.keepPrevious) hideShared(host);
    auto overlay = View::make<ProgressOverlay>(host);
    overlay->removeFromSuperViewOnHide = true;
    // A toast lets the taps through to what lies under it.
    overlay->setUserInteractionEnabled(look.spinner || !look.canHide);
    overlay->animationType = platform::ui::ProgressOverlayAnimation::Zoom;
    overlay->setMode(ProgressOverlayMode::Text);
    host.addSubview(overlay);
    // Details go in before the title, because a long title is written over them below.
    overlay->setDetailsLabelText(look.details.value_or(std::string()));
    if (look.detailsFont) overlay->setDetailsLabelFont(*look.detailsFont);
    if (look.spinner) overlay->setMode(ProgressOverlayMode::Indeterminate);
    const std::string title = look.title.value_or(std::string());
    // With the flag set, a title of 15 units stays in the title label and one of 16 replaces the
    // details, leaving the title label unset. The units are UTF-16, so a character outside the
    // basic plane, such as most emoji, counts as two.
    if (look.longTitlesAsDetails && platform::text::utf16Length(title) >= BaseHelperPrompts::kLongTitleLength) {
        overlay->setDetailsLabelText(title);
    } else {
        overlay->setLabelText(title);
    }
    overlay->show(true);
    // The delayed hide is asked for after show, and for a spinner too when canHide is set.
    if (look.canHide) overlay->hide(true, look.hideAfter);
    return overlay;
}

// The main window and, when it is another one, the login window.
std::vector<std::shared_ptr<platform::ui::Window>> overlayWindows() {
    // May come back empty, when there is neither window; the callers then show nothing. The test
    // for an empty list guards windows[0], and the comparison keeps one window that serves as both
    // from getting two overlays.
    std::vector<std::shared_ptr<platform::ui::Window>> windows;
    if (auto main = UIApplicationAppInfo::mainWindow()) windows.push_back(main);
    if (auto login = UIApplicationAppInfo::loginWindow(); login && (windows.empty() || login != windows[0]))
        windows.push_back(login);
    return windows;
}

// The alerts over which no toast shows (keepToastsOffWhileShown). Main thread only.
std::vector<std::weak_ptr<View>>& toastFreeAlerts() {
    // Weak references, so that being listed here does not keep a dismissed alert alive.
    static std::vector<std::weak_ptr<View>> alerts;
    return alerts;
}

// Whether one of those alerts is on a window now; forgets the others.
bool toastFreeAlertShows() {
    auto& alerts = toastFreeAlerts();
    // An alert found off any window is dropped for good, not just skipped. It therefore has to be
    // on a window by the time the next toast is asked for, and one shown again later has to be
    // registered again.
    std::erase_if(alerts, [](const std::weak_ptr<View>& held) {
        auto alert = held.lock();
        return !alert || !alert->window();
    });
    return !alerts.empty();
}

// The window overlay of the look on each window, after the texts that hide
// by themselves, laid over what other owners show: every window overlay
// has an owner, who alone hides it.
std::vector<std::shared_ptr<ProgressOverlay>> showOnWindows(OverlayLook look) {
    // The look is taken by value because these three fields are the same for every window prompt;
    // whatever a caller put in them is overwritten.
    look.longTitlesAsDetails = true;
    look.hideAfter = platform::Duration(BaseHelperPrompts::kWindowHideMillis);
    look.keepPrevious = true;
    const bool toast = !look.spinner && look.canHide;
    // Returns before hideToasts, so a refused toast leaves the texts already on the windows alone.
    // The caller gets an empty list and holds nothing. Spinners and texts that stay never reach
    // the alert check.
    if (toast && toastFreeAlertShows()) return {};
    std::vector<std::shared_ptr<ProgressOverlay>> shown;
    for (const auto& window : overlayWindows()) {
        // Must run before the new overlay gets its toast mark; the other way round the new toast
        // would be hidden along with the old ones.
        hideToasts(*window);
        auto overlay = showOverlay(*window, look);
        // Marked straight after it is shown, so that a later view prompt or hide on the same
        // window passes over it.
        overlay->setSlot(kOwnedSlot, true);
        if (toast) overlay->setSlot(kToastSlot, true);
        shown.push_back(std::move(overlay));
    }
    return shown;
}

// Whether a look stays until it is hidden.
bool staysUntilHidden(const OverlayLook& look) {
    return look.spinner || !look.canHide;
}

// Each turn looks the tag up afresh, so several views with the same tag all go. The lookup may
// find the host itself; the loop ends there, since the host must not be taken out of its own
// parent.
void removeTagged(View& host, int64_t tag) {
    while (auto found = host.viewWithTag(tag)) {
        if (found.get() == &host) return;
        found->removeFromSuperview();
    }
}

void showDot(View& host, const std::string& title, const Color& color) {
    // Centred by the screen's bounds, not the host's: on a screen of 375 x 667 the panel's origin
    // is (77.5, 263.5) in the host's coordinates. It lies in the middle of the screen only if the
    // host fills the screen.
    const Rect screen = platform::ui::Screen::main().bounds;
    auto dot = View::make<DotIndicatorView>(Rect{(screen.width() - 220) / 2, (screen.height() - 140) / 2, 220, 140},
                                            title, 2, color, platform::ui::Size{10, 10});
    dot->setTag(BaseHelperPrompts::kDotIndicatorTag);
    dot->layer().setCornerRadius(5);
    dot->setBackgroundColor(Color::withWhite(0.33, 0.9));
    host.addSubview(dot);
    dot->startAnimating();
}

}  // namespace

// A missing text and an empty one are treated alike; a text of blanks counts as a text and is
// returned.
std::string BaseHelperPrompts::getStringDefault(const std::optional<std::string>& text,
                                                const std::string& backupString) {
    return text && !text->empty() ? *text : backupString;
}

std::string BaseHelperPrompts::getErrorDefault(const std::optional<std::string>& text) {
    return getStringDefault(text, kDefaultFailText);
}

// ---- window overlays ----------------------------------------------------------

ProgressHud BaseHelperPrompts::showOwnedProgressLoading(const std::optional<std::string>& title) {
    ProgressHud hud;
    // The handle keeps weak references and does nothing when it is destroyed, so a caller that
    // drops its last copy without calling hide leaves the spinner up. canHide stays false, so no
    // delay ends it either.
    for (const auto& overlay : showOnWindows({.title = title, .spinner = true})) hud.overlays_.push_back(overlay);
    return hud;
}

// Null is ignored. Nothing is taken down here: toasts already on the windows end on their own
// time.
void BaseHelperPrompts::keepToastsOffWhileShown(const std::shared_ptr<View>& alert) {
    if (alert) toastFreeAlerts().push_back(alert);
}

bool ProgressHud::isShown() const {
    for (const auto& held : overlays_) {
        auto overlay = held.lock();
        // All three conditions count: the overlay still exists, still shows and is still in a
        // view. One overlay that meets them is enough, even if the one on the other window is
        // gone.
        if (overlay && overlay->isShowing() && overlay->superview()) return true;
    }
    return false;
}

std::vector<std::shared_ptr<ProgressOverlay>> ProgressHud::overlays() const {
    std::vector<std::shared_ptr<ProgressOverlay>> live;
    for (const auto& held : overlays_) {
        auto overlay = held.lock();
        // Unlike isShown this does not ask isShowing, so an overlay that has been told to hide can
        // still be listed while it remains on its window.
        if (overlay && overlay->superview()) live.push_back(std::move(overlay));
    }
    return live;
}

void ProgressHud::hide() const {
    for (const auto& held : overlays_) {
        auto overlay = held.lock();
        // The list is not cleared, as the method is const and copies share the overlays; this test
        // makes a second hide, from this handle or a copy, do nothing.
        if (!overlay || !overlay->isShowing()) continue;
        overlay->removeFromSuperViewOnHide = true;
        overlay->hide(true);
    }
}

ProgressHudSlot::~ProgressHudSlot() {
    // A toast is left up, to end by the delay it was given when shown.
    if (!staysUntilHidden_) return;
    // Its owner is gone: the spinner leaves at once, without a fade that
    // would outlive it.
    auto remove = [held = hud_.overlays_] {
        for (const auto& weak : held) {
            auto overlay = weak.lock();
            if (!overlay || !overlay->isShowing()) continue;
            overlay->removeFromSuperViewOnHide = true;
            overlay->hide(false);
        }
    };
    // The closure holds its own copy of the weak list and never touches the slot, which is already
    // destroyed when the queued call runs. An overlay that has gone by then fails to lock and is
    // skipped.
    if (platform::RunLoop::isMainThread()) {
        remove();
    } else {
        platform::dispatch::main().async(remove);
    }
}

// Replaces the list without hiding what was in it, so hideProgressHud has to come first. The
// strong references end with this call; from then on the slot only watches overlays that their
// windows keep.
void ProgressHudSlot::take(std::vector<std::shared_ptr<ProgressOverlay>> overlays, bool staysUntilHidden) {
    hud_.overlays_.assign(overlays.begin(), overlays.end());
    staysUntilHidden_ = staysUntilHidden;
}

void ProgressHudSlot::showProgressHud(const std::optional<std::string>& title,
                                      const std::optional<std::string>& details, bool showLoading, bool canHide) {
    // The old prompt goes even when the new one is then refused because of an alert, which leaves
    // the slot empty. Without this line take would overwrite the only references by which the slot
    // can hide the old overlays.
    hideProgressHud();
    const OverlayLook look{.title = title, .details = details, .spinner = showLoading, .canHide = canHide};
    take(showOnWindows(look), staysUntilHidden(look));
}

void ProgressHudSlot::showProgressHud(const std::optional<std::string>& title, bool showLoading, bool canHide) {
    showProgressHud(title, std::nullopt, showLoading, canHide);
}

void ProgressHudSlot::showProgressHudWithText(const std::string& text) {
    hideProgressHud();
    // The text goes in as details, so the rule for long titles does not touch it and the title
    // stays empty.
    take(showOnWindows({.details = text, .canHide = true}), false);
}

void ProgressHudSlot::showProgressLoading() {
    hideProgressHud();
    take(showOnWindows({.spinner = true}), true);
}

void ProgressHudSlot::showProgressHudWithFailText(const std::optional<std::string>& text, int64_t responseType) {
    hideProgressHud();
    if (responseType == response::kTimedOut) return;
    // A missing or empty text becomes the default one here, before it reaches the overlay.
    take(showOnWindows({.details = BaseHelperPrompts::getErrorDefault(text), .canHide = true}), false);
}

void ProgressHudSlot::showMultiLineProgressHub(const std::string& text) {
    hideProgressHud();
    take(showOnWindows({.details = text, .canHide = true, .detailsFont = platform::ui::Font::system(16)}), false);
}

// Forgetting the overlays at once makes isShown false even while they still fade out, and a second
// call finds nothing to do. Resetting the flag keeps the destructor and takeAway from acting on a
// prompt that is gone.
void ProgressHudSlot::hideProgressHud() {
    hud_.hide();
    hud_.overlays_.clear();
    staysUntilHidden_ = false;
}

void ProgressHudSlot::takeAway() {
    if (staysUntilHidden_) hideProgressHud();
}

// ---- view overlays -------------------------------------------------------------

void BaseHelperPrompts::showProgressHudInView(View& view, const std::optional<std::string>& labelText,
                                              const std::optional<std::string>& detailsLabel, bool showLoading,
                                              bool canHide) {
    // No owner's mark is set on this road, which is what lets the next view prompt or
    // hideProgressHudInView take the overlay away. The delay is passed in every case but used only
    // with canHide.
    showOverlay(view, {.title = labelText,
                       .details = detailsLabel,
                       .spinner = showLoading,
                       .canHide = canHide,
                       .hideAfter = platform::Duration(kViewHideMillis)});
}

void BaseHelperPrompts::showProgressHudInView(View& view, bool showLoading, bool canHide) {
    showProgressHudInView(view, std::nullopt, std::nullopt, showLoading, canHide);
}

void BaseHelperPrompts::showProgressLoadingInView(View& view) {
    showProgressHudInView(view, true, false);
}

void BaseHelperPrompts::showProgressHudInView(View& view, const std::optional<std::string>& failText,
                                              int64_t responseType) {
    // Returns before anything is hidden, so for these two codes a spinner already on the view
    // stays until the caller hides it. The slot's failure form differs: it hides first and then
    // looks at the code.
    if (responseType == response::kTimedOut || responseType == response::kSessionExpired) return;
    showProgressHudInView(view, std::nullopt, getErrorDefault(failText), false, true);
}

void BaseHelperPrompts::showMultiLineProgressHub(const std::string& text, View& view) {
    // Uses the window delay, not the shorter one of the other view forms.
    showOverlay(view, {.details = text,
                       .canHide = true,
                       .hideAfter = platform::Duration(kWindowHideMillis),
                       .detailsFont = platform::ui::Font::system(16)});
}

void BaseHelperPrompts::showProgressHudInView(View& view, const std::optional<std::string>& labelText,
                                              const std::optional<std::string>& detailsLabel, bool showLoading,
                                              bool canHide, int64_t) {
    // Since the earlier overlay stays underneath, hiding the view's prompt afterwards takes away
    // the upper one alone.
    showOverlay(view, {.title = labelText,
                       .details = detailsLabel,
                       .spinner = showLoading,
                       .canHide = canHide,
                       .hideAfter = platform::Duration(kViewHideMillis),
                       .keepPrevious = true});
}

void BaseHelperPrompts::showProgressHudInView(View& view, int64_t alignment, const std::string& imageName,
                                              const std::string& text, const std::function<void()>& action) {
    // Done here because neither branch below goes through showOverlay.
    hideShared(view);
    auto image = BaseHelperTheme::themeImageWithImageName(imageName);
    if (alignment == 1) {
        auto overlay = View::make<ProgressOverlay>(view);
        overlay->removeFromSuperViewOnHide = true;
        overlay->setUserInteractionEnabled(false);
        view.addSubview(overlay);
        auto icon = View::make<platform::ui::ImageView>(Rect{});
        icon->setImage(image);
        // The icon starts with an empty frame, so it can only take its size once the image is set.
        icon->sizeToFit();
        overlay->setCustomView(icon);
        overlay->setMode(ProgressOverlayMode::CustomView);
        overlay->setLabelText(text);
        overlay->show(true);
        // Runs synchronously between show and hide: the 3 s are counted from its return, so a slow
        // action keeps the overlay up for longer.
        if (action) action();
        overlay->hide(true, platform::Duration(kIconHideMillis));
        return;
    }
    auto overlay = ProgressOverlayAdditions::showNewHUDAddedTo(view, true);
    overlay->setUserInteractionEnabled(false);
    overlay->setMode(ProgressOverlayMode::CustomView);
    const platform::ui::Font font = platform::ui::Font::system(15);
    // An image that could not be found counts as width 0, and the strip then holds the text alone.
    const double imageWidth = image ? image->size().width : 0;
    const double screenWidth = platform::ui::Screen::main().bounds.width();
    // A text 100 wide with an image of 20 gives 160. On a screen 320 wide, a text of 300 would
    // need 360 and is held to 280.
    const double width = std::min(BaseHelperText::sizeOfString(text, font).width + imageWidth + 40, screenWidth - 40);
    auto strip = View::make<platform::ui::Button>(Rect{0, 0, width, 40});
    strip->setUserInteractionEnabled(false);
    strip->setTitle(text);
    strip->setTitleColor(Color::white());
    strip->titleLabel()->setFont(font);
    strip->setImage(image);
    strip->setImageEdgeInsets({0, 0, 0, 10});
    strip->setTitleEdgeInsets({0, 10, 0, 0});
    overlay->setCustomView(strip);
    overlay->setMargin(0);
    overlay->setCornerRadius(4);
    ProgressOverlayAdditions::showWithCustomAnimationToView(*overlay, view);
}

void BaseHelperPrompts::hideProgressHudInView(View& view) {
    hideShared(view);
}

// ---- alerts ----------------------------------------------------------------------

std::shared_ptr<platform::ui::AlertView> BaseHelperPrompts::showAlertViewWithTitle(
    const std::optional<std::string>& title, const std::optional<std::string>& message) {
    // The delegate is empty, so no one is told when the button is tapped; a caller has to show the
    // returned alert itself.
    return View::make<platform::ui::AlertView>(title, message, std::weak_ptr<platform::ui::AlertViewDelegate>(),
                                               std::string("确定"), std::vector<std::string>{});
}

void BaseHelperPrompts::handleURLWithString(const std::string& url, const std::optional<std::string>& error) {
    auto application = platform::ui::Application::shared();
    // The error text is used only when the system cannot open the URL. The result of openURL is
    // not looked at, so a failure there brings no alert.
    if (application->canOpenURL(url)) {
        application->openURL(url);
        return;
    }
    auto alert = View::make<platform::ui::AlertView>(std::string("警告"), error,
                                                     std::weak_ptr<platform::ui::AlertViewDelegate>(),
                                                     std::string("确定"), std::vector<std::string>{});
    alert->show();
}

// ---- badge and dots ------------------------------------------------------------

void BaseHelperPrompts::showPointsAlert(const std::string& points) {
    auto window = platform::ui::Window::keyWindow();
    if (!window) return;
    // A finished badge is still on the window, only invisible; without this each call would leave
    // another one behind.
    removeTagged(*window, kPointsBadgeTag);

    auto badge = View::make<platform::ui::ImageView>(Rect{0, 0, 90, 36});
    badge->setImage(BaseHelperTheme::imageFromBundle(std::string("Points"), "TlAddJiFen"));
    badge->setCenter(window->bounds().center());
    badge->setTag(kPointsBadgeTag);
    window->addSubview(badge);

    auto coin = View::make<platform::ui::ImageView>(Rect{15, 10, 18, 17});
    coin->setImage(BaseHelperTheme::imageFromBundle(std::string("Points"), "TlJiFen"));
    badge->addSubview(coin);

    auto label = View::make<platform::ui::Label>(Rect{36, 10, 0, 0});
    // The x of 36 follows from the coin's frame, which ends at 15 + 18 = 33, plus a gap of 3.
    // Moving or widening the coin means moving the label too.
    label->setText("积分+" + points);
    label->setFont(platform::ui::Font::system(12));
    label->setTextColor(UIColorCategory::colorWithHexadecimal("f28c00").value_or(Color::orange()));
    label->setBackgroundColor(Color::clear());
    // Needs the text and the font set before it, as the label starts at zero size. The badge
    // itself keeps its 90 points, however long the number is.
    label->sizeToFit();
    badge->addSubview(label);

    // The view's own alpha stays 0 and only the animations make the badge visible, so it is unseen
    // again as soon as they end.
    badge->setAlpha(0);
    auto group = std::make_shared<platform::ui::AnimationGroup>();
    group->duration = millis(1.25);
    for (const Step& step : kPointsSteps) {
        auto part = std::make_shared<platform::ui::BasicAnimation>(step.keyPath);
        part->from = step.from;
        part->to = step.to;
        // Each part's delay counts from the start of the group: the third row waits 250 ms, runs
        // 750 ms and hands over to the fifth at 1000 ms.
        part->delay = millis(step.start);
        part->duration = millis(step.duration);
        group->animations.push_back(part);
    }
    badge->layer().addAnimation(group, "pointsBadge");
}

void BaseHelperPrompts::showDotIndicatorWithTitle(const std::string& title) {
    if (auto window = UIApplicationAppInfo::mainWindow()) showDot(*window, title, BaseHelperTheme::currentThemeColor());
}

void BaseHelperPrompts::showDotIndicatorView(View& view, const std::string& title) {
    showDot(view, title, BaseHelperTheme::orvinThemeColor());
}

std::shared_ptr<View> BaseHelperPrompts::DotForView(View& view) {
    return view.viewWithTag(kDotIndicatorTag);
}

void BaseHelperPrompts::hideDoctIndicatorView(View& view) {
    // showDot adds a panel without looking for an earlier one, and this removes one per call, so
    // shows and hides on a view have to be paired.
    if (auto dot = DotForView(view)) dot->removeFromSuperview();
}

void BaseHelperPrompts::hideDoctIndicator() {
    // Looks the main window up again; if it is a different window by now, a panel on the former
    // one is not found.
    if (auto window = UIApplicationAppInfo::mainWindow()) hideDoctIndicatorView(*window);
}

}  // namespace quv
