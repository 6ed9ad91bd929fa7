/*
 * Resizes a text view to its content and reports height and cursor position to an outside owner.
 * Construction wires two inputs: OwnDelegate forwards text changes to textViewDidChange, and the
 * notification centre delivers keyboard announcements. Text changes and keyboard shows both
 * measure the cursor with calcuCursorPosition and pass cursorEnd_ on through
 * delegateOfAutoSizeTextView, which may be gone by then. The height at creation is kept in
 * minimumHeight_ as the floor for later resizes.
 */
#include "views/input/AutoSizeTextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"

using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

// The view is its own text-view delegate through this small object.
class AutoSizeTextView::OwnDelegate : public platform::ui::TextViewDelegate {
public:
    explicit OwnDelegate(AutoSizeTextView* view) : view_(view) {}
    void textViewDidChange(platform::ui::TextView&) override { view_->textViewDidChange(); }

private:
    // A raw back pointer: the view owns this object through ownDelegate_, so a shared pointer here
    // would make a cycle.
    AutoSizeTextView* view_;
};

AutoSizeTextView::AutoSizeTextView(const Rect& frame) : PlaceholderTextView(frame) {
    initUI(frame);
}

// The observers hold a raw this, so both must go before the view does; otherwise the centre would
// call into a destroyed view.
AutoSizeTextView::~AutoSizeTextView() {
    platform::NotificationCenter::defaultCenter()->removeObserver(this, platform::ui::Keyboard::kWillShowNotification);
    platform::NotificationCenter::defaultCenter()->removeObserver(this, platform::ui::Keyboard::kWillHideNotification);
}

void AutoSizeTextView::initUI(const Rect& frame) {
    ownDelegate_ = std::make_shared<OwnDelegate>(this);
    // This takes the text view's own delegate slot, so owners listen on
    // delegateOfAutoSizeTextView; another object here would stop the resizing.
    delegate = ownDelegate_;
    returnKeyType = platform::ui::ReturnKeyType::Default;
    setFont(platform::ui::Font::system(14));
    setTextColor(Color::withRGB255(43, 42, 40));
    setPlaceholder("回复内容");
    minimumHeight_ = frame.height();

    auto bar = View::make<View>(Rect{0, 0, 320, 30});
    bar->setBackgroundColor(Color::clear());
    auto down = View::make<platform::ui::Button>(Rect{platform::ui::Screen::main().bounds.width() - 62, 0, 52, 30});
    down->setImage(platform::ui::Image::named("button_down"));
    down->setImageEdgeInsets({3, 3, 3, 3});
    // The button lives in the bar, which this view holds.
    down->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { hideKeyboard(); });
    bar->addSubview(down);
    setInputAccessoryView(bar);
    initKeyboard();
}

void AutoSizeTextView::initKeyboard() {
    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(this, platform::ui::Keyboard::kWillShowNotification,
                        [this](const platform::Notification& n) { keyboardWillShow(n); });
    center->addObserver(this, platform::ui::Keyboard::kWillHideNotification,
                        [this](const platform::Notification& n) { keyboardWillHide(n); });
}

void AutoSizeTextView::hideKeyboard() {
    endEditing(true);
}

void AutoSizeTextView::textViewDidChange() {
    Rect f = frame();
    platform::ui::Size fitting = sizeThatFits({f.width(), 0});
    // Compared as float, so that a difference too small for float precision does not widen the
    // view.
    double width = static_cast<float>(fitting.width) > static_cast<float>(f.width()) ? fitting.width : f.width();
    double height = std::max(fitting.height, minimumHeight_);
    setFrame({f.origin, {width, height}});
    calcuCursorPosition();
    if (auto d = delegateOfAutoSizeTextView.lock()) d->textViewDidChangeWithHeight(height, cursorEnd_);
}

void AutoSizeTextView::calcuCursorPosition() {
    // With a range selected or the focus elsewhere nothing is measured, and the last cursorFrame_
    // and cursorEnd_ stay in force.
    if (selectedRange().length != 0 || !isFirstResponder()) return;
    cursorFrame_ = caretRectForPosition(selectedRange().location);
    // One caret height below the caret's bottom edge: y 20 and height 17 give 54, while the caret
    // itself ends at 37.
    cursorEnd_ = cursorFrame_.y() + 2 * cursorFrame_.height();
}

void AutoSizeTextView::keyboardWillShow(const platform::Notification& notification) {
    // The keyboard announces itself as this view takes the typed text.
    if (!isFirstResponder()) return;
    auto info = platform::ui::KeyboardInfo::from(notification);
    if (!info) return;
    // The call carries the cursor measured at the announcement.
    calcuCursorPosition();
    keyboardFrame_ = info->frameEnd;
    invokeShowKeyboardDelegate();
}

void AutoSizeTextView::invokeShowKeyboardDelegate() {
    if (auto d = delegateOfAutoSizeTextView.lock()) d->showKeyboard(keyboardFrame_, frame().height(), cursorEnd_);
}

// Unlike keyboardWillShow this does not ask for focus, so the owner also hears of a hide while
// this view is not the one typing. Without keyboard info the frame passed on is an empty Rect.
void AutoSizeTextView::keyboardWillHide(const platform::Notification& notification) {
    auto info = platform::ui::KeyboardInfo::from(notification);
    if (auto d = delegateOfAutoSizeTextView.lock())
        d->keyboardDisappear(info ? info->frameEnd : Rect{}, frame().height());
}

}  // namespace quv
