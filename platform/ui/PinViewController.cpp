/*
 * Builds the pad and runs the entry of the digits. Key taps end in the same enterDigit,
 * deleteDigit and cancel that other code can call directly, and the circles are painted from
 * entered_ after a digit is added or removed. The delegate is held weakly and gives the PIN's
 * length, the verdict and leave to retry; without it digits are ignored. A valid PIN, a refused
 * retry and a cancel all leave through close, which sets closing_ so that later input does
 * nothing.
 */
#include "platform/ui/PinViewController.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace platform::ui {

namespace {
constexpr double kCircle = 14;
constexpr double kKeyWidth = 70, kKeyHeight = 50;
}  // namespace

PinViewController::PinViewController(std::weak_ptr<PinViewControllerDelegate> delegate)
    : delegate_(std::move(delegate)) {}

void PinViewController::loadView() {
    const Rect bounds = Screen::main().bounds;
    auto root = View::make<View>(bounds);
    root->setBackgroundColor(translucentBackground ? backgroundColor.withAlpha(0.92) : backgroundColor);
    setView(root);
    const double w = bounds.width();
    prompt_ = View::make<Label>(Rect(20, 90, w - 40, 24));
    prompt_->setText(promptTitle);
    prompt_->setTextColor(promptColor);
    prompt_->setTextAlignment(TextAlignment::Center);
    root->addSubview(prompt_);
    // Four circles are drawn when the delegate is gone. A length of 0 is raised to 1 because
    // length - 1 below is unsigned and would wrap round to a huge number.
    size_t length = 4;
    if (auto d = delegate_.lock()) length = std::max<size_t>(1, d->pinLengthForPinViewController(*this));
    // Four digits take 4 * 14 + 3 * 24 = 128, so in a width of 320 the circles start at 96 and
    // follow every 38.
    const double gap = 24, rowWidth = length * kCircle + (length - 1) * gap;
    for (size_t i = 0; i < length; ++i) {
        auto circle = View::make<View>(Rect((w - rowWidth) / 2 + i * (kCircle + gap), 135, kCircle, kCircle));
        circle->layer().setCornerRadius(kCircle / 2);
        circle->layer().setBorderWidth(1);
        circle->layer().setBorderColor(promptColor);
        circles_.push_back(circle);
        root->addSubview(circle);
    }
    const char* titles[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", kCancelTitle, "0", kDeleteTitle};
    // Three keys of 70 and two gaps of 16 make 242, so a width of 320 leaves 39 on the left. Entry
    // 10, the "0", falls in column 10 % 3 = 1 of row 10 / 3 = 3, under the "8".
    const double left = (w - 3 * kKeyWidth - 2 * 16) / 2;
    // The pad owns its keys and they hold these actions, so a strong pointer here would keep the
    // pad alive for good.
    std::weak_ptr<ViewController> weak = sharedController();
    for (int i = 0; i < 12; ++i) {
        auto key = View::make<Button>(
            Rect(left + (i % 3) * (kKeyWidth + 16), 190 + (i / 3) * (kKeyHeight + 14), kKeyWidth, kKeyHeight));
        const std::string title = titles[i];
        key->setTitle(title);
        key->setTitleColor(promptColor);
        key->addAction(TouchUpInside, [weak, title](Control&) {
            auto self = std::static_pointer_cast<PinViewController>(weak.lock());
            if (!self) return;
            if (title == kCancelTitle) {
                self->cancel();
            } else if (title == kDeleteTitle) {
                self->deleteDigit();
            } else {
                self->enterDigit(title[0] - '0');
            }
        });
        keys_.push_back(key);
        root->addSubview(key);
    }
    refreshCircles();
}

std::shared_ptr<Button> PinViewController::keyWithTitle(const std::string& title) const {
    for (const auto& key : keys_) {
        if (key->titleForState(StateNormal) == title) return key;
    }
    return nullptr;
}

void PinViewController::refreshCircles() {
    // The prompt and its colour may change while the pad is shown.
    if (prompt_) {
        prompt_->setText(promptTitle);
        prompt_->setTextColor(promptColor);
    }
    // With two digits entered, circles 0 and 1 are filled and the others are clear.
    for (size_t i = 0; i < circles_.size(); ++i)
        circles_[i]->setBackgroundColor(i < entered_.size() ? promptColor : Color::clear());
}

void PinViewController::enterDigit(int digit) {
    auto d = delegate_.lock();
    if (closing_ || !d || digit < 0 || digit > 9) return;
    const size_t length = d->pinLengthForPinViewController(*this);
    if (entered_.size() >= length) return;
    entered_ += static_cast<char>('0' + digit);
    refreshCircles();
    if (entered_.size() < length) return;
    if (d->pinViewControllerIsPinValid(*this, entered_)) {
        close(true);
        return;
    }
    // The delegate hears of the wrong PIN before it is asked about a retry. A prompt it changes in
    // this call shows at once when the retry is allowed, since refreshCircles sets the text again.
    d->incorrectPinEnteredInPinViewController(*this);
    if (shouldShake) ++shakes_;
    if (d->userCanRetryInPinViewController(*this)) {
        entered_.clear();
        refreshCircles();
    } else {
        // A refused retry reaches the delegate as a cancelled entry, just as the cancel key does.
        close(false);
    }
}

void PinViewController::deleteDigit() {
    if (entered_.empty() || closing_) return;
    entered_.pop_back();
    refreshCircles();
}

void PinViewController::cancel() {
    if (!closing_) close(false);
}

void PinViewController::close(bool success) {
    // Set before the delegate is called, so that a cancel from inside its callback does not close
    // the pad a second time.
    closing_ = true;
    // Keeps the controller alive until the end of the method, even if a callback or the dismissal
    // drops the last other reference.
    auto keep = sharedController();
    if (auto d = delegate_.lock()) {
        if (success) {
            d->pinViewControllerWillDismissAfterPinEntryWasSuccessful(*this);
        } else {
            d->pinViewControllerWillDismissAfterPinEntryWasCancelled(*this);
        }
    }
    dismissViewController(true);
}

}  // namespace platform::ui
