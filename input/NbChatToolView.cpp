/*
 * Runs a bar that turns speech into text and follows the keyboard. A tap on the speech button
 * starts or stops the shared recognizer, whose callbacks reach the nested Listener; that gathers
 * the pieces and hands the whole text to the delegate. The flag recognizing_ decides what a tap
 * does and is changed through showRecognizing, which keeps the button's look in step. Keyboard
 * notifications move the bar inside its superview and then report the new frame.
 */
#include "input/NbChatToolView.h"

#include "input/InputArtwork.h"
#include "platform/devices/SpeechRecognizer.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

// Collects one session's pieces of text and hands the whole text over.
class NbChatToolView::Listener : public platform::SpeechRecognizerDelegate {
public:
    // Holds the bar by plain reference, so callbacks must arrive while the bar lives; the bar's
    // destructor cancels a session still running.
    explicit Listener(NbChatToolView& bar) : bar_(bar) {}
    void begin() { text_.clear(); }
    void onResults(const std::string& text, bool isLast) override {
        text_ += text;
        // The last piece was appended above, so its text counts too: "ab" followed by a last "c"
        // gives one call with "abc". A session that heard nothing still reports an empty text.
        if (!isLast) return;
        bar_.showRecognizing(false);
        // The flag and the buffer are both reset before the delegate runs, so it finds the bar
        // idle and can begin another session.
        const std::string heard = std::exchange(text_, {});
        if (auto d = bar_.delegate_.lock()) d->finishVoiceToText(heard);
    }
    // Drops the pieces heard so far and returns the button to idle; the delegate gets no text.
    void onError(int, const std::string&) override {
        text_.clear();
        bar_.showRecognizing(false);
    }

private:
    NbChatToolView& bar_;
    std::string text_;
};

NbChatToolView::NbChatToolView(int viewType)
    : View(Rect{0, platform::ui::Screen::main().bounds.height() - kHeight, platform::ui::Screen::main().bounds.width(),
                kHeight}),
      viewType_(viewType) {
    setBackgroundColor(Color::withRGB255(244, 244, 246));
    // The button actions take a raw pointer because the bar owns the buttons; an owning pointer
    // would form a cycle.
    NbChatToolView* self = this;
    albumBtn_ = View::make<Button>(Rect{0, 0, kHeight, kHeight});
    albumBtn_->setImage(InputArtwork::icon(InputArtwork::Icon::Album, {26, 26}));
    albumBtn_->addAction(platform::ui::TouchUpInside, [self](platform::ui::Control&) {
        if (auto d = self->delegate_.lock()) d->selectedAlbum();
    });
    speechBtn_ = View::make<Button>(Rect{kHeight + 5, 0, kHeight, kHeight});
    speechBtn_->setImage(InputArtwork::icon(InputArtwork::Icon::Speech, {26, 26}));
    speechBtn_->setImage(InputArtwork::icon(InputArtwork::Icon::Speech, {26, 26}, Color::withRGB255(0, 122, 255)),
                         platform::ui::StateSelected);
    speechBtn_->addAction(platform::ui::TouchUpInside, [self](platform::ui::Control&) { self->speechTapped(); });
    addSubview(albumBtn_);
    addSubview(speechBtn_);
    listener_ = std::make_shared<Listener>(*this);
}

NbChatToolView::~NbChatToolView() {
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
    if (recognizing_) platform::SpeechRecognizer::shared()->cancel();
}

bool NbChatToolView::isVoiceRecognizing() const {
    return recognizing_;
}

// Flag and selected state change together; the selected state shows the blue speech icon.
void NbChatToolView::showRecognizing(bool recognizing) {
    recognizing_ = recognizing;
    speechBtn_->setSelected(recognizing);
}

void NbChatToolView::speechTapped() {
    auto recognizer = platform::SpeechRecognizer::shared();
    if (recognizing_) {
        // The text follows in the delegate's finishVoiceToText:.
        recognizer->stopListening();
        return;
    }
    recognizer->setAppId(platform::Bundle::main().settingString(settings::kSpeechAppId));
    // A cancelled session can leave pieces behind, since stopVoiceRecognizing does not empty the
    // buffer. Clearing before the start keeps them out of the new text.
    listener_->begin();
    if (recognizer->startListening(listener_)) showRecognizing(true);
}

void NbChatToolView::stopVoiceRecognizing() {
    if (!recognizing_) return;
    platform::SpeechRecognizer::shared()->cancel();
    showRecognizing(false);
}

void NbChatToolView::closeToolView() {
    stopVoiceRecognizing();
    if (auto* w = window()) w->endEditing(true);
}

void NbChatToolView::registerKeyboardNotify() {
    auto center = platform::NotificationCenter::defaultCenter();
    // Removing first makes repeated calls harmless; otherwise one notification would move the bar
    // and call the delegate twice.
    center->removeObserver(this);
    center->addObserver(this, platform::ui::Keyboard::kWillShowNotification,
                        [this](const platform::Notification& n) { keyboardWillChange(n, true); });
    center->addObserver(this, platform::ui::Keyboard::kWillHideNotification,
                        [this](const platform::Notification& n) { keyboardWillChange(n, false); });
}

void NbChatToolView::removeKeyboardNotify() {
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

void NbChatToolView::keyboardWillChange(const platform::Notification& notification, bool showing) {
    const auto info = platform::ui::KeyboardInfo::from(notification);
    if (!info) return;
    // The bar's frame is in its superview's coordinates, so the keyboard's end frame has to be
    // converted before the two are compared.
    const Rect keyboard = superview() ? superview()->convertRectFrom(info->frameEnd, nullptr) : info->frameEnd;
    const double bottom = superview() ? superview()->bounds().height() : platform::ui::Screen::main().bounds.height();
    // With a superview 800 high and the keyboard's top at 500, the bar goes to 456. A keyboard top
    // below the bottom edge is limited to 800, giving 756, which is also the place taken on
    // hiding.
    const double top = showing ? std::min(bottom, keyboard.y()) - kHeight : bottom - kHeight;
    const Rect target{frame().x(), top, frame().width(), kHeight};
    setFrame(target);
    if (auto d = delegate_.lock()) {
        if (showing) {
            d->toolForShowWithframe(target);
        } else {
            d->toolForHiddenWithframe(target);
        }
    }
}

}  // namespace quv
