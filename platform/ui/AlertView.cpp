/*
 * Shows alerts and action sheets in windows of their own and reports the tapped button by index.
 * Both types keep button titles in one list, and rebuild() turns that list into views whose
 * callbacks carry the index. Showing adds the prompt to a shared list that owns it, places it in a
 * fresh window and animates it in. A tap goes through tapped(), which calls the delegate, then the
 * handler, then starts the dismissal; the dismissal closes the window, leaves the shared list and
 * reports last. The flags visible_ and dismissing_ guard each of these steps, so a second tap or
 * dismissal during the fade does nothing. A prompt has to be owned by a shared_ptr before it is
 * shown.
 */
#include "platform/ui/AlertView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

constexpr double kButtonHeight = 44;
const Color kLine = Color::withWhite(0.8);

// The list holds strong references, so an alert whose caller kept no pointer stays alive from
// show() until its dismissal has finished.
std::vector<std::shared_ptr<AlertView>>& shownAlerts() {
    static SharedSlot<std::vector<std::shared_ptr<AlertView>>> slot;
    return *slot.get();
}

// Same ownership as for alerts: showInView() adds the sheet and the end of the dismissal drops it.
std::vector<std::shared_ptr<ActionSheet>>& shownSheets() {
    static SharedSlot<std::vector<std::shared_ptr<ActionSheet>>> slot;
    return *slot.get();
}

// A window over the whole screen at the alert level, dimming what is under it.
std::shared_ptr<Window> promptWindow() {
    auto w = View::make<Window>();
    w->setWindowLevel(Window::LevelAlert);
    w->setBackgroundColor(Color::withWhite(0, 0.4));
    return w;
}

// The callers pass bold for the cancel button; destructive (red) comes from action sheets alone.
std::shared_ptr<Button> promptButton(const std::string& title, bool bold, bool destructive) {
    auto b = View::make<Button>(ButtonType::System);
    b->setTitle(title);
    b->titleLabel()->setFont(bold ? Font::boldSystem(17) : Font::system(17));
    if (destructive) b->setTitleColor(Color::withRGB255(255, 59, 48));
    return b;
}

std::shared_ptr<View> line() {
    auto v = View::make<View>();
    v->setBackgroundColor(kLine);
    // Separators are added after the buttons and overlap their edges, so they must not take
    // touches meant for a button.
    v->setUserInteractionEnabled(false);
    return v;
}

}  // namespace

// --- what prompts share

long PromptView::addButtonWithTitle(const std::string& title) {
    // The new button goes at the end, whatever the cancel index is: with two buttons present it
    // gets index 2, which is returned. Existing indexes do not move. A hidden prompt needs no
    // rebuild here because showing it rebuilds anyway.
    buttons_.push_back(title);
    if (visible_) rebuild();
    return numberOfButtons() - 1;
}

std::optional<std::string> PromptView::buttonTitleAtIndex(long index) const {
    if (index < 0 || index >= numberOfButtons()) return std::nullopt;
    return buttons_[static_cast<size_t>(index)];
}

void PromptView::setCancelButtonIndex(long index) {
    // An index out of range means no cancel button (-1); it is not clamped to the nearest button.
    cancelIndex_ = index >= 0 && index < numberOfButtons() ? index : -1;
    if (visible_) rebuild();
}

std::shared_ptr<Button> PromptView::buttonAtIndex(long index) const {
    // Checked against the views and not the titles: before the first rebuild() there are titles
    // but no views, and the result is nullptr.
    if (index < 0 || index >= static_cast<long>(buttonViews_.size())) return nullptr;
    return buttonViews_[static_cast<size_t>(index)];
}

void PromptView::closeWindow() {
    // Leaving the superview can drop the last other reference to this prompt. The local one keeps
    // it alive until the flags below are written.
    auto keep = sharedView();
    if (window_) {
        window_->setHidden(true);
        removeFromSuperview();
        window_.reset();
    }
    // Clearing both flags is what allows the same prompt to be shown again.
    visible_ = false;
    dismissing_ = false;
}

// --- alert view

AlertView::AlertView(std::optional<std::string> title, std::optional<std::string> message,
                     std::weak_ptr<AlertViewDelegate> d, std::optional<std::string> cancelButtonTitle,
                     std::vector<std::string> otherButtonTitles)
    : PromptView(Rect{0, 0, kWidth, 100}),
      delegate(std::move(d)),
      title_(std::move(title)),
      message_(std::move(message)) {
    // With a cancel title "No" and others "Yes" and "Later" the indexes are 0, 1 and 2. Without a
    // cancel title cancelIndex_ stays -1 and the others start at 0.
    if (cancelButtonTitle) {
        buttons_.push_back(*cancelButtonTitle);
        cancelIndex_ = 0;
    }
    for (auto& t : otherButtonTitles) buttons_.push_back(std::move(t));
    setBackgroundColor(Color::withWhite(0.97, 0.98));
    layer().setCornerRadius(7);
    setClipsToBounds(true);
    titleLabel_ = View::make<Label>();
    titleLabel_->setFont(Font::boldSystem(17));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    messageLabel_ = View::make<Label>();
    messageLabel_->setFont(Font::system(13));
    messageLabel_->setTextAlignment(TextAlignment::Center);
    messageLabel_->setNumberOfLines(0);
    addSubview(titleLabel_);
    addSubview(messageLabel_);
}

AlertView::~AlertView() = default;

std::shared_ptr<AlertView> AlertView::show(std::optional<std::string> title, std::optional<std::string> message,
                                           std::optional<std::string> cancelButtonTitle,
                                           std::vector<std::string> otherButtonTitles, Handler h) {
    // Made through make_shared because show() does nothing for an alert without a shared owner.
    // The delegate is left empty; the handler alone hears the tap.
    auto alert = std::make_shared<AlertView>(std::move(title), std::move(message), std::weak_ptr<AlertViewDelegate>{},
                                             std::move(cancelButtonTitle), std::move(otherButtonTitles));
    alert->handler = std::move(h);
    alert->show();
    return alert;
}

void AlertView::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    // The label itself is filled in rebuild(), so a change made while hidden appears at the next
    // show().
    if (visible_) rebuild();
}

void AlertView::setMessage(std::optional<std::string> message) {
    message_ = std::move(message);
    if (visible_) rebuild();
}

void AlertView::setAlertViewStyle(AlertViewStyle style) {
    style_ = style;
    // The fields are always made anew, so setting a style, even the current one, discards text
    // already typed.
    for (auto& f : fields_) f->removeFromSuperview();
    fields_.clear();
    auto field = [this](const std::string& placeholder, bool secure) {
        auto f = View::make<TextField>();
        f->setBorderStyle(TextBorderStyle::Line);
        f->setBackgroundColor(Color::white());
        f->setFont(Font::system(13));
        f->setPlaceholder(placeholder);
        f->setSecureTextEntry(secure);
        // The alert owns the field and the field owns this callback, so a strong pointer would
        // form a cycle. It is taken now: the alert must already have a shared owner for text
        // changes to reach it.
        std::weak_ptr<View> weak = sharedView();
        f->addAction(EditingChanged, [weak](Control&) {
            if (auto self = std::static_pointer_cast<AlertView>(weak.lock())) self->updateFirstOtherButton();
        });
        addSubview(f);
        fields_.push_back(f);
    };
    switch (style) {
        case AlertViewStyle::Default:
            break;
        case AlertViewStyle::PlainTextInput:
            field("", false);
            break;
        case AlertViewStyle::SecureTextInput:
            field("", true);
            break;
        case AlertViewStyle::LoginAndPasswordInput:
            field("登录", false);
            field("密码", true);
            break;
    }
    if (visible_) rebuild();
}

std::shared_ptr<TextField> AlertView::textFieldAtIndex(long index) const {
    if (index < 0 || index >= static_cast<long>(fields_.size())) return nullptr;
    return fields_[static_cast<size_t>(index)];
}

long AlertView::firstOtherButtonIndex() const {
    // With the cancel button at 0 and at least one more button the answer is 1; with the cancel
    // button at 1 it is 0.
    for (long i = 0; i < numberOfButtons(); ++i) {
        if (i != cancelIndex_) return i;
    }
    return -1;
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts() {
    // Returned by value, so a caller can dismiss alerts while walking the result without
    // disturbing its own loop.
    return shownAlerts();
}

// Brings labels and buttons in line with the stored title, message and button list. All button
// views are replaced, because each callback has its index fixed when it is made.
void AlertView::rebuild() {
    titleLabel_->setText(title_.value_or(""));
    // layoutSubviews() goes by this hidden flag while sizeThatFits() tests the string itself. Both
    // use the same condition, nil or empty, and must keep doing so, or the height would not match
    // the content.
    titleLabel_->setHidden(!title_ || title_->empty());
    messageLabel_->setText(message_.value_or(""));
    messageLabel_->setHidden(!message_ || message_->empty());
    for (auto& b : buttonViews_) b->removeFromSuperview();
    for (auto& s : separators_) s->removeFromSuperview();
    buttonViews_.clear();
    separators_.clear();
    std::weak_ptr<View> weak = sharedView();
    for (long i = 0; i < numberOfButtons(); ++i) {
        auto b = promptButton(buttons_[static_cast<size_t>(i)], i == cancelIndex_, false);
        // Weak for the same reason as in the text fields: the alert owns the button that holds
        // this callback.
        b->addAction(TouchUpInside, [weak, i](Control&) {
            if (auto self = std::static_pointer_cast<AlertView>(weak.lock())) self->tapped(i);
        });
        addSubview(b);
        buttonViews_.push_back(b);
    }
    // Has to follow the loop, since it looks the button up among the new views, and these start
    // without the delegate's answer applied.
    updateFirstOtherButton();
    setNeedsLayout();
    sizeToFit();
}

void AlertView::updateFirstOtherButton() {
    // Without text fields the delegate is not asked and the button stays as it was made.
    if (fields_.empty()) return;
    long first = firstOtherButtonIndex();
    auto b = buttonAtIndex(first);
    if (!b) return;
    auto d = delegate.lock();
    // No delegate means enabled. With one, its answer is applied on each text change and each
    // rebuild.
    b->setEnabled(!d || d->shouldEnableFirstOtherButton(*this));
}

// Adds up the same heights as layoutSubviews(), so a change to a gap or row there must be made
// here too. The proposed size is ignored; the width is fixed. With a title 21 high, a message 16
// high and two buttons: 20 + 25 + 16 + 20 + 44 = 125.
Size AlertView::sizeThatFits(Size) const {
    double y = 20;
    double textWidth = kWidth - 32;
    if (title_ && !title_->empty()) y += std::ceil(titleLabel_->sizeThatFits({textWidth, 0}).height) + 4;
    if (message_ && !message_->empty()) y += std::ceil(messageLabel_->sizeThatFits({textWidth, 0}).height);
    if (!fields_.empty()) y += 12 + static_cast<double>(fields_.size()) * 30;
    y += 20;
    long n = numberOfButtons();
    // Exactly two buttons share one row. One button takes 44, three take 132.
    if (n == 2) {
        y += kButtonHeight;
    } else {
        y += static_cast<double>(n) * kButtonHeight;
    }
    return {kWidth, y};
}

void AlertView::layoutSubviews() {
    double textWidth = kWidth - 32;
    double y = 20;
    if (!titleLabel_->isHidden()) {
        double h = std::ceil(titleLabel_->sizeThatFits({textWidth, 0}).height);
        titleLabel_->setFrame({16, y, textWidth, h});
        y += h + 4;
    }
    if (!messageLabel_->isHidden()) {
        double h = std::ceil(messageLabel_->sizeThatFits({textWidth, 0}).height);
        messageLabel_->setFrame({16, y, textWidth, h});
        y += h;
    }
    if (!fields_.empty()) {
        y += 12;
        for (auto& f : fields_) {
            // A field is 28 high in a 30 step, which leaves 2 between fields and matches the 30
            // per field in sizeThatFits().
            f->setFrame({16, y, textWidth, 28});
            y += 30;
        }
    }
    y += 20;
    // The lines depend on the arrangement of the buttons, so each layout pass drops the old ones;
    // otherwise they would pile up.
    for (auto& s : separators_) s->removeFromSuperview();
    separators_.clear();
    long n = static_cast<long>(buttonViews_.size());
    auto addLine = [this](const Rect& r) {
        auto l = line();
        l->setFrame(r);
        addSubview(l);
        separators_.push_back(l);
    };
    if (n == 2) {
        // Side by side, the cancel button on the left.
        long left = cancelIndex_ == 1 ? 1 : 0;
        // With cancelIndex_ 1, button 1 goes to x 0 and button 0 to x 135. With the cancel button
        // at 0, or none, button 0 is on the left.
        buttonViews_[static_cast<size_t>(left)]->setFrame({0, y, kWidth / 2, kButtonHeight});
        buttonViews_[static_cast<size_t>(1 - left)]->setFrame({kWidth / 2, y, kWidth / 2, kButtonHeight});
        addLine({0, y, kWidth, 0.5});
        addLine({kWidth / 2, y, 0.5, kButtonHeight});
    } else {
        // Stacked, the cancel button at the bottom.
        for (long i = 0; i < n; ++i) {
            // The cancel button is skipped here and placed after the loop. For buttons 0 (cancel),
            // 1 and 2 the rows from the top are 1, 2, 0; the indexes reported on a tap do not
            // change.
            if (i == cancelIndex_) continue;
            buttonViews_[static_cast<size_t>(i)]->setFrame({0, y, kWidth, kButtonHeight});
            addLine({0, y, kWidth, 0.5});
            y += kButtonHeight;
        }
        if (cancelIndex_ >= 0 && cancelIndex_ < n) {
            buttonViews_[static_cast<size_t>(cancelIndex_)]->setFrame({0, y, kWidth, kButtonHeight});
            addLine({0, y, kWidth, 0.5});
        }
    }
    if (window_) {
        Rect w = window_->bounds();
        double cy = w.midY();
        // Above the keyboard while fields take text.
        if (!fields_.empty()) cy = std::min(cy, (w.height() - Keyboard::kHeight) / 2);
        // The box is centred here because its height can change with each rebuild. On a window 568
        // high with a keyboard of 216, an alert with fields is centred at min(284, 176) = 176.
        setCenter({w.midX(), cy});
    }
}

void AlertView::show() {
    if (visible_) return;
    auto self = std::static_pointer_cast<AlertView>(sharedView());
    // Without a shared owner the alert could not be kept in the list, so nothing is shown and no
    // flag is changed.
    if (!self) return;
    visible_ = true;
    dismissing_ = false;
    // Done first so that the box has its buttons and size before it enters the window and before
    // the delegate is told.
    rebuild();
    shownAlerts().push_back(self);
    // Must be read before makeKeyAndVisible() below, which would make the answer the alert's own
    // window. It is held weakly, so the alert does not keep that window alive.
    previousKey_ = Window::keyWindow();
    window_ = promptWindow();
    window_->addSubview(self);
    if (auto d = delegate.lock()) d->willPresentAlertView(*this);
    window_->makeKeyAndVisible();
    window_->layoutIfNeeded();
    // Waits until the window is key and laid out, so that typing goes to the first field at once.
    if (!fields_.empty()) fields_.front()->becomeFirstResponder();
    // Sets the starting state, transparent and 1.2 times the size, without animating it. The block
    // below then runs from these values to the final ones, even if show() is called inside another
    // animation block.
    View::performWithoutAnimation([&] {
        window_->setAlpha(0);
        setTransform(AffineTransform::makeScale(1.2, 1.2));
    });
    std::weak_ptr<View> weak = self;
    auto w = window_;
    View::animate(
        kAnimationDuration,
        [&] {
            w->setAlpha(1);
            setTransform(AffineTransform::identity());
        },
        [weak](bool) {
            // The animation holds the alert weakly and may end after a dismissal has begun. In
            // that case didPresentAlertView is not sent, so it cannot arrive after
            // willDismissWithButtonIndex for the same showing.
            auto alert = std::static_pointer_cast<AlertView>(weak.lock());
            if (!alert || !alert->visible_ || alert->dismissing_) return;
            if (auto d = alert->delegate.lock()) d->didPresentAlertView(*alert);
        });
}

void AlertView::tapped(long index) {
    if (!visible_ || dismissing_) return;
    // The delegate or the handler may dismiss the alert without animation, which takes it off the
    // shared list. This reference keeps it valid for the lines that follow.
    auto keep = sharedView();
    if (auto d = delegate.lock()) d->clickedButtonAtIndex(*this, index);
    if (handler) handler(*this, index);
    // If a callback has already dismissed the alert, this call returns at its first check, so the
    // dismissal is reported once.
    dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(long index, bool animated) {
    if (!visible_ || dismissing_) return;
    auto self = std::static_pointer_cast<AlertView>(sharedView());
    // Set before the delegate is told, so a dismissal asked for from within
    // willDismissWithButtonIndex returns at once.
    dismissing_ = true;
    if (auto d = delegate.lock()) d->willDismissWithButtonIndex(*this, index);
    endEditing(true);
    // The key goes back as the alert starts to go, not once it has faded: what
    // a button's action shows meanwhile (a prompt for a quick answer) lands in
    // the window that stays, never in the one that is closing. A window made
    // key while the alert was up (a button's action opened it) stays key; only
    // the alert's own key goes back.
    const bool heldKey = window_ && window_->isKeyWindow();
    // Nothing is handed back if the earlier window is gone or hidden, or if the alert's window no
    // longer had the key.
    if (auto previous = previousKey_.lock(); heldKey && previous && !previous->isHidden()) previous->makeKeyWindow();
    // Holding self strongly keeps the alert alive through the fade. The window is closed and the
    // list entry removed before the delegate hears of it, so in didDismissWithButtonIndex the
    // alert is no longer visible and may be shown again.
    auto finish = [self, index] {
        self->closeWindow();
        auto& list = shownAlerts();
        list.erase(std::remove(list.begin(), list.end(), self), list.end());
        if (auto d = self->delegate.lock()) d->didDismissWithButtonIndex(*self, index);
    };
    if (!animated || !window_) {
        finish();
        return;
    }
    // The fade needs its own reference to the window, since closeWindow() resets window_.
    auto w = window_;
    View::animate(
        kAnimationDuration, [w] { w->setAlpha(0); }, [finish](bool) { finish(); });
}

// --- action sheet

namespace {
// Used at the sides, below the sheet and between the two panels.
constexpr double kSheetMargin = 8;
}

ActionSheet::ActionSheet(std::optional<std::string> title, std::weak_ptr<ActionSheetDelegate> d,
                         std::optional<std::string> cancelButtonTitle,
                         std::optional<std::string> destructiveButtonTitle, std::vector<std::string> otherButtonTitles)
    : PromptView(Screen::main().bounds), delegate(std::move(d)), title_(std::move(title)) {
    // With destructive "Delete", others "Copy" and "Move" and cancel "Cancel" the indexes are 0,
    // 1, 2 and 3, so destructiveIndex_ is 0 and cancelIndex_ is 3.
    if (destructiveButtonTitle) {
        buttons_.push_back(*destructiveButtonTitle);
        destructiveIndex_ = 0;
    }
    for (auto& t : otherButtonTitles) buttons_.push_back(std::move(t));
    if (cancelButtonTitle) {
        buttons_.push_back(*cancelButtonTitle);
        // Read after the push, so it points at the button just added.
        cancelIndex_ = numberOfButtons() - 1;
    }
    panel_ = View::make<View>();
    panel_->setBackgroundColor(Color::withWhite(0.97, 0.98));
    panel_->layer().setCornerRadius(4);
    panel_->setClipsToBounds(true);
    // The cancel button gets a panel of its own so it can stand apart. Both panels lie in the
    // sheet view, which itself fills the window and does the dimming.
    cancelPanel_ = View::make<View>();
    cancelPanel_->setBackgroundColor(Color::withWhite(0.97, 0.98));
    cancelPanel_->layer().setCornerRadius(4);
    cancelPanel_->setClipsToBounds(true);
    titleLabel_ = View::make<Label>();
    titleLabel_->setFont(Font::system(13));
    titleLabel_->setTextColor(Color::withWhite(0.56));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    addSubview(panel_);
    addSubview(cancelPanel_);
    panel_->addSubview(titleLabel_);
}

ActionSheet::~ActionSheet() = default;

void ActionSheet::setDestructiveButtonIndex(long index) {
    // As with the cancel index, a value out of range means there is no such button.
    destructiveIndex_ = index >= 0 && index < numberOfButtons() ? index : -1;
    if (visible_) rebuild();
}

long ActionSheet::firstOtherButtonIndex() const {
    for (long i = 0; i < numberOfButtons(); ++i) {
        // In the four-button example above this gives 1. If the cancel and destructive buttons are
        // the only ones, the result is -1.
        if (i != cancelIndex_ && i != destructiveIndex_) return i;
    }
    return -1;
}

// Makes the button views again, kept in title order even though the cancel button has another
// parent view. layoutSubviews() indexes these views by button number, so this must run whenever
// the button list changes.
void ActionSheet::rebuild() {
    for (auto& b : buttonViews_) b->removeFromSuperview();
    buttonViews_.clear();
    titleLabel_->setText(title_.value_or(""));
    titleLabel_->setHidden(!title_ || title_->empty());
    std::weak_ptr<View> weak = sharedView();
    for (long i = 0; i < numberOfButtons(); ++i) {
        auto b = promptButton(buttons_[static_cast<size_t>(i)], i == cancelIndex_, i == destructiveIndex_);
        b->addAction(TouchUpInside, [weak, i](Control&) {
            if (auto self = std::static_pointer_cast<ActionSheet>(weak.lock())) self->tapped(i);
        });
        (i == cancelIndex_ ? cancelPanel_ : panel_)->addSubview(b);
        buttonViews_.push_back(b);
    }
    setNeedsLayout();
}

// Works upwards from the bottom edge. On a 320 by 568 screen with no title, three ordinary buttons
// and a cancel button: width 304, height 132, cancel part 52, so the top is 568 - 8 - 52 - 132 =
// 376.
Rect ActionSheet::panelFrame() const {
    Rect b = bounds();
    double w = b.width() - 2 * kSheetMargin;
    double h = 0;
    if (!titleLabel_->isHidden())
        h += std::max(kButtonHeight, std::ceil(titleLabel_->sizeThatFits({w - 32, 0}).height) + 28);
    for (long i = 0; i < numberOfButtons(); ++i) {
        if (i != cancelIndex_) h += kButtonHeight;
    }
    double cancel = cancelIndex_ >= 0 ? kButtonHeight + kSheetMargin : 0;
    return {kSheetMargin, b.height() - kSheetMargin - cancel - h, w, h};
}

void ActionSheet::layoutSubviews() {
    Rect b = bounds();
    Rect panel = panelFrame();
    double w = panel.width();
    for (auto& l : lines_) l->removeFromSuperview();
    lines_.clear();
    // While the panel slides, a layout pass leaves the two panel frames to the animation and
    // arranges just what is inside them.
    bool sliding = panel_->layer().hasAnimations();
    if (!sliding) panel_->setFrame(panel);
    double y = 0;
    if (!titleLabel_->isHidden()) {
        // The same height rule as in panelFrame(): the text plus 28, but at least one button row.
        // The two must agree or the last button would not fit the panel.
        double h = std::max(kButtonHeight, std::ceil(titleLabel_->sizeThatFits({w - 32, 0}).height) + 28);
        titleLabel_->setFrame({16, 0, w - 32, h});
        y += h;
    }
    for (long i = 0; i < numberOfButtons(); ++i) {
        if (i == cancelIndex_) continue;
        auto& v = buttonViews_[static_cast<size_t>(i)];
        v->setFrame({0, y, w, kButtonHeight});
        // The topmost row gets no line, since it starts at the panel's own edge.
        if (y > 0) {
            auto l = line();
            l->setFrame({0, y, w, 0.5});
            panel_->addSubview(l);
            lines_.push_back(l);
        }
        y += kButtonHeight;
    }
    cancelPanel_->setHidden(cancelIndex_ < 0);
    if (cancelIndex_ >= 0) {
        if (!sliding)
            cancelPanel_->setFrame({kSheetMargin, b.height() - kSheetMargin - kButtonHeight, w, kButtonHeight});
        // The position is relative to the cancel panel, hence the origin at 0, 0.
        buttonViews_[static_cast<size_t>(cancelIndex_)]->setFrame({0, 0, w, kButtonHeight});
    }
}

void ActionSheet::showInView(View&) {
    if (visible_) return;
    auto self = std::static_pointer_cast<ActionSheet>(sharedView());
    if (!self) return;
    visible_ = true;
    dismissing_ = false;
    rebuild();
    shownSheets().push_back(self);
    window_ = promptWindow();
    // The sheet view does the dimming here, so its colour can fade while the panels slide; a
    // dimmed window would add a second layer of darkness.
    window_->setBackgroundColor(std::nullopt);
    setFrame(window_->bounds());
    setBackgroundColor(Color::withWhite(0, 0.4));
    window_->addSubview(self);
    if (auto d = delegate.lock()) d->willPresentActionSheet(*this);
    // The window is shown without being made key, which is why dismissing a sheet has no key to
    // give back.
    window_->setHidden(false);
    // Layout is forced now because the final panel frames are read just below.
    layoutIfNeeded();
    // The distance that puts the panel's top at the bottom edge of the screen. With the panel at
    // 376 of 568 it is 192: the panel starts at 568 and a cancel panel at 516 starts at 708.
    double rise = bounds().height() - panel_->frame().y();
    Rect panel = panel_->frame(), cancel = cancelPanel_->frame();
    View::performWithoutAnimation([&] {
        setAlpha(1);
        panel_->setFrame(panel.offsetBy(0, rise));
        cancelPanel_->setFrame(cancel.offsetBy(0, rise));
        setBackgroundColor(Color::withWhite(0, 0));
    });
    std::weak_ptr<View> weak = self;
    View::animate(
        kAnimationDuration,
        [&] {
            panel_->setFrame(panel);
            cancelPanel_->setFrame(cancel);
            setBackgroundColor(Color::withWhite(0, 0.4));
        },
        [weak](bool) {
            auto sheet = std::static_pointer_cast<ActionSheet>(weak.lock());
            // A sheet already being dismissed when the slide ends does not report that it was
            // presented.
            if (!sheet || !sheet->visible_ || sheet->dismissing_) return;
            if (auto d = sheet->delegate.lock()) d->didPresentActionSheet(*sheet);
        });
}

void ActionSheet::touchesEnded(const TouchSet& touches, const Event&) {
    if (touches.empty() || !visible_) return;
    Point p = touches.front()->locationInView(this);
    // Touches on a panel, even between its buttons, do not cancel. The frame of a hidden cancel
    // panel may be left from an earlier layout, so it is not counted.
    if (panel_->frame().contains(p) || (!cancelPanel_->isHidden() && cancelPanel_->frame().contains(p))) return;
    if (cancelIndex_ >= 0) {
        // A tap outside counts as a tap on the cancel button, with the click callbacks. Without
        // one, the sheet just goes away and reports index -1 to the dismissal callbacks.
        tapped(cancelIndex_);
    } else {
        dismissWithClickedButtonIndex(-1, true);
    }
}

void ActionSheet::tapped(long index) {
    if (!visible_ || dismissing_) return;
    // Keeps the sheet valid if a callback dismisses it at once, as in the alert's tapped().
    auto keep = sharedView();
    if (auto d = delegate.lock()) d->clickedButtonAtIndex(*this, index);
    if (handler) handler(*this, index);
    dismissWithClickedButtonIndex(index, true);
}

void ActionSheet::dismissWithClickedButtonIndex(long index, bool animated) {
    if (!visible_ || dismissing_) return;
    auto self = std::static_pointer_cast<ActionSheet>(sharedView());
    dismissing_ = true;
    if (auto d = delegate.lock()) d->willDismissWithButtonIndex(*this, index);
    // Same order as for alerts: close, leave the list, then tell the delegate, with self keeping
    // the sheet alive until the slide is over.
    auto finish = [self, index] {
        self->closeWindow();
        auto& list = shownSheets();
        list.erase(std::remove(list.begin(), list.end(), self), list.end());
        if (auto d = self->delegate.lock()) d->didDismissWithButtonIndex(*self, index);
    };
    if (!animated) {
        finish();
        return;
    }
    // The reverse of the opening slide: both panels move down by the same distance, so the gap
    // between them stays.
    double drop = bounds().height() - panel_->frame().y();
    Rect panel = panel_->frame(), cancel = cancelPanel_->frame();
    View::animate(
        kAnimationDuration,
        [&] {
            panel_->setFrame(panel.offsetBy(0, drop));
            cancelPanel_->setFrame(cancel.offsetBy(0, drop));
            setBackgroundColor(Color::withWhite(0, 0));
        },
        [finish](bool) { finish(); });
}

std::shared_ptr<AlertView> AlertView::showWithActions(std::optional<std::string> title,
                                                      std::optional<std::string> message, ButtonAction cancel,
                                                      std::vector<ButtonAction> others) {
    // Titles and actions are kept in parallel, with the cancel action in slot 0 and others[k] in
    // slot k + 1.
    std::vector<std::string> titles;
    for (const auto& other : others) titles.push_back(other.title);
    // Shared, so that copies of the handler refer to one list of actions instead of copying them
    // all.
    auto actions = std::make_shared<std::vector<std::function<void()>>>();
    actions->push_back(cancel.action);
    for (auto& other : others) actions->push_back(std::move(other.action));
    return show(std::move(title), std::move(message), cancel.title, std::move(titles),
                [actions](AlertView& alert, long index) {
                    // The cancel button is index 0; the others follow in order.
                    const long cancelIndex = alert.cancelButtonIndex();
                    // With the cancel button at 0, a tap on index 2 gives slot 2, which is
                    // others[1]. With no cancel button every index moves up by one, past the
                    // cancel slot.
                    long slot = index == cancelIndex ? 0 : (index < cancelIndex || cancelIndex < 0 ? index + 1 : index);
                    if (slot >= 0 && slot < static_cast<long>(actions->size()) && (*actions)[slot]) (*actions)[slot]();
                });
}

}  // namespace platform::ui
