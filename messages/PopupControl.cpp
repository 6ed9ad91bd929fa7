/*
 * Runs a pop-up's whole life as one chain: popup() grows the frame, the end of that animation
 * places the corner controls and starts the first tick, and each tick either schedules the next or
 * calls close(), which shrinks the frame and removes the view. Before popup() is called, the
 * seconds per picture, then the pictures, must be set and the control added to a superview.
 * closing_ is the gate shared by these steps: once close() sets it nothing here resets it, so a
 * late callback stops there.
 */
#include "messages/PopupControl.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

namespace {

const Color kBadgeGrey = Color::withWhite(0.5, 0.8);

// Rounds to a whole number for the countdown text: 3.0 gives "3" and 2.6 also gives "3".
std::string wholeSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", seconds);
    return text;
}

template <class V>
void styleCorner(V& view) {
    view.setBackgroundColor(kBadgeGrey);
    view.layer().setCornerRadius(5);
    view.setClipsToBounds(true);
}

}  // namespace

PopupControl::PopupControl(const Rect&) : View(Rect()) {
    setBackgroundColor(Color::black());
    container_ = View::make<ui::ImageView>(Rect());
    container_->setContentMode(ui::ContentMode::ScaleAspectFit);
    container_->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    container_->setUserInteractionEnabled(true);
    addSubview(container_);
    // The label and the button get only a size here; popup() works out their origin and adds them
    // once the opening animation has ended.
    second_ = View::make<ui::Label>(Rect(0, 0, 50, 17));
    second_->setTextColor(Color::white());
    second_->setTextAlignment(ui::TextAlignment::Center);
    second_->setFont(ui::Font::system(15));
    styleCorner(*second_);
    jump_ = View::make<ui::Button>(Rect(0, 0, 60, 17));
    jump_->setTitle(kSkipTitle, ui::StateNormal);
    jump_->setTitleColor(Color::white(), ui::StateNormal);
    jump_->titleLabel()->setFont(ui::Font::system(15));
    styleCorner(*jump_);
}

PopupControl::~PopupControl() {
    if (timer_) timer_->invalidate();
}

// The lists are compared by pointer, so passing the same image objects again returns early and
// leaves the playback length and the countdown text untouched. Otherwise the length covers the
// whole series in milliseconds: 4 pictures at 3 seconds each give 12000.
void PopupControl::setAnimationImages(std::vector<std::shared_ptr<ui::Image>> images) {
    if (images == images_) return;
    images_ = std::move(images);
    container_->animationImages = images_;
    container_->animationDuration =
        platform::Duration(std::llround(animationDuration_ * static_cast<double>(images_.size()) * 1000));
    if (container_->isAnimating()) container_->stopAnimating();
    second_->setText(wholeSeconds(animationDuration_));
    second_->setHidden(true);
    jump_->setHidden(true);
}

void PopupControl::popup() {
    auto* parent = superview();
    if (!parent) return;
    // The controls are wired once the control is shared (a block holds it weakly).
    container_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(weakly(&PopupControl::tapped)));
    jump_->addAction(ui::TouchUpInside, weakly(&PopupControl::close));
    const Rect bounds = parent->bounds();
    setFrame(Rect(bounds.midX(), bounds.midY(), 0, 0));
    container_->setFrame(Rect());
    setAlpha(0);
    View::animate(
        platform::Duration(std::llround(kShowSeconds * 1000)),
        [this, bounds] {
            setFrame(bounds);
            container_->setFrame(Rect(0, 0, bounds.width(), bounds.height()));
            setAlpha(1);
        },
        whileShown([this](bool) {
            // A close() during the opening animation does not cancel this callback, and without
            // the check it would add the controls and start ticking on a control that is
            // shrinking.
            if (closing_) return;
            const Rect shown = frame();
            const Rect label = second_->frame();
            // Both controls are measured from the right edge. At a width of 320 the 50-wide label
            // spans 170 to 220 and the 60-wide button 250 to 310.
            second_->setFrame(Rect(shown.width() - 100 - label.width(), 20, label.width(), label.height()));
            const Rect button = jump_->frame();
            jump_->setFrame(Rect(shown.width() - 10 - button.width(), 20, button.width(), button.height()));
            addSubview(second_);
            addSubview(jump_);
            second_->setHidden(false);
            jump_->setHidden(false);
            container_->startAnimating();
            ticks_ = 0;
            scheduleTick();
        }));
}

// Arms a single second. The chain ends simply because tick() does not call this again.
void PopupControl::scheduleTick() {
    timer_ = platform::Timer::scheduled(platform::Duration(1000), false, weakly(&PopupControl::tick));
}

void PopupControl::tick() {
    if (closing_) return;
    ++ticks_;
    // The label's own text holds the countdown state: at 3 seconds per picture it runs 3, 2, 1 and
    // then starts again at 3.
    const int64_t shown = std::strtoll(second_->text().c_str(), nullptr, 10);
    second_->setText(shown > 1 ? std::to_string(shown - 1) : wholeSeconds(animationDuration_));
    const double total = animationDuration_ * static_cast<double>(images_.size());
    // The series plays once: past its end the last picture is over.
    if (static_cast<double>(ticks_) >= total && container_->isAnimating()) container_->stopAnimating();
    // Closing comes one tick before the full length: 4 pictures of 3 seconds close at tick 11, not
    // 12. With a total of 2.5 the value 1.5 is never equal to a tick, and the check above stops
    // the pictures at tick 3.
    if (static_cast<double>(ticks_) == total - 1) {
        close();
    } else {
        scheduleTick();
    }
}

void PopupControl::tapped() {
    // The duration check also keeps the division below from dividing by zero. At 3 seconds per
    // picture, tick 7 reports index 2.
    if (!imageTapped || animationDuration_ <= 0) return;
    imageTapped(static_cast<int64_t>(std::floor(static_cast<double>(ticks_) / animationDuration_)));
}

void PopupControl::stopTicks() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void PopupControl::close() {
    if (closing_) return;
    // Set before anything else, so a skip tap and the last tick cannot both start the closing
    // animation.
    closing_ = true;
    stopTicks();
    second_->setHidden(true);
    jump_->setHidden(true);
    container_->stopAnimating();
    auto* parent = superview();
    // Without a superview the control shrinks towards the middle of its own frame.
    const Rect bounds = parent ? parent->bounds() : frame();
    View::animate(
        platform::Duration(std::llround(kShowSeconds * 1000)),
        [this, bounds] {
            setFrame(Rect(bounds.midX(), bounds.midY(), 0, 0));
            container_->setFrame(Rect());
            setAlpha(0);
        },
        whileShown([this](bool) {
            stopTicks();
            removeFromSuperview();
        }));
}

}  // namespace quv
