/*
 * Couples a text field with a send button and moves the bar along with the keyboard. Edits pass
 * through the relay, which asks the delegate first, turns the return key into a send and refreshes
 * the button after each change. Both ways of sending end in send, which gives the delegate trimmed
 * text and drops the keyboard; the field keeps its text until resetText.
 */
#include "input/ChatToolHelperView.h"

#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "views/input/PlaceholderTextView.h"

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::Range;
using platform::ui::Rect;
using platform::ui::TextView;

namespace quv {

// Lets the text view's callbacks reach private members of the bar. The bar holds the relay, so the
// plain reference back does not form an ownership cycle.
class ChatToolHelperView::Relay : public platform::ui::TextViewDelegate {
public:
    explicit Relay(ChatToolHelperView& bar) : bar_(bar) {}
    bool shouldChangeTextInRange(TextView& view, Range range, const std::string& replacement) override {
        // The delegate can refuse any edit, including the return key, in which case nothing is
        // sent. Without a delegate the edit goes on.
        if (auto d = bar_.delegate_.lock()) {
            if (!d->textView(view, range, replacement)) return false;
        }
        // Only a replacement that is exactly one line break sends; returning false keeps it out of
        // the text. Pasted text with a line break inside it is inserted as usual.
        if (replacement == "\n") {
            bar_.send();
            return false;
        }
        return true;
    }
    void textViewDidChange(TextView& view) override {
        bar_.refreshSendButton();
        if (auto d = bar_.delegate_.lock()) d->chatToolsViewDidChange(view);
    }

private:
    ChatToolHelperView& bar_;
};

ChatToolHelperView::ChatToolHelperView(const Rect& frame) : View(frame) {
    const double screenWidth = platform::ui::Screen::main().bounds.width();
    setBackgroundColor(Color::withRGB255(244, 244, 246));
    // Widths come from the screen, not the frame: at 320 the field spans 5 to 265 and the button
    // 270 to 316.
    textView_ = View::make<PlaceholderTextView>(Rect{5, 6, screenWidth - 60, 32});
    textView_->setFont(platform::ui::Font::system(15));
    textView_->setBackgroundColor(Color::white());
    textView_->layer().setCornerRadius(5);
    textView_->layer().setBorderWidth(1);
    textView_->layer().setBorderColor(Color::withRGB255(200, 200, 200));
    textView_->setTextContainerInset({6, 0, 6, 0});
    textView_->returnKeyType = platform::ui::ReturnKeyType::Send;
    relay_ = std::make_shared<Relay>(*this);
    textView_->delegate = relay_;
    addSubview(textView_);

    sendBtn_ = View::make<Button>(Rect{screenWidth - 50, 8, 46, 28});
    sendBtn_->setTitle("发送");
    sendBtn_->setTitleColor(Color::withRGB255(90, 90, 90));
    sendBtn_->setTitleColor(Color::withRGB255(170, 170, 170), platform::ui::StateDisabled);
    sendBtn_->titleLabel()->setFont(platform::ui::Font::system(14));
    sendBtn_->layer().setCornerRadius(3);
    sendBtn_->layer().setBorderWidth(1);
    sendBtn_->layer().setBorderColor(Color::withRGB255(200, 200, 200));
    ChatToolHelperView* self = this;
    sendBtn_->addAction(platform::ui::TouchUpInside, [self](platform::ui::Control&) { self->send(); });
    addSubview(sendBtn_);
    refreshSendButton();
}

ChatToolHelperView::~ChatToolHelperView() = default;

void ChatToolHelperView::setPlaceholderText(const std::string& text) {
    textView_->setPlaceholder(text);
}

void ChatToolHelperView::resetText() {
    textView_->setText("");
    // Refreshed here so that the button does not depend on the text view reporting a change made
    // in code.
    refreshSendButton();
}

void ChatToolHelperView::resignTextView() {
    textView_->resignFirstResponder();
}

void ChatToolHelperView::refreshSendButton() {
    // Tests the untrimmed text, so a single space already enables the button.
    sendBtn_->setEnabled(!textView_->text().empty());
}

void ChatToolHelperView::send() {
    const std::string text = platform::text::trimWhitespaceAndNewlines(textView_->text());
    if (auto d = delegate_.lock()) d->sendText(text);
    resignTextView();
}

void ChatToolHelperView::followKeyboard(const platform::Notification& notification, bool showing) {
    auto info = platform::ui::KeyboardInfo::from(notification);
    auto* host = superview();
    if (!info || !host) return;
    const double keyboardHeight = info->frameEnd.height();
    // A keyboard reported as showing but without height leaves the bar where it is.
    if (showing && keyboardHeight <= 0) return;
    const double hostHeight = host->bounds().height();
    host->bringSubviewToFront(this);
    View::animate(info->duration, whileShown([this, showing, keyboardHeight, hostHeight] {
                      platform::ui::Rect moved = frame();
                      // In a host 568 high with a keyboard of 216, the bar's lower edge lands at
                      // 352. On hiding, its top goes to 568, just below the host's visible area.
                      moved.origin.y = showing ? hostHeight - keyboardHeight - kHeight : hostHeight;
                      setFrame(moved);
                  }));
}

}  // namespace quv
