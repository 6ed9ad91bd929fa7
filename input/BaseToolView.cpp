/*
 * Builds a bar of three buttons and turns their touches into calls on two weakly held listeners.
 * The outer buttons go to the tool delegate, the middle one passes its status to the record
 * listener.
 */
#include "input/BaseToolView.h"

#include "input/HoldToTalkButton.h"
#include "input/InputArtwork.h"
#include "platform/ui/Button.h"

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

BaseToolView::BaseToolView(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::withRGB255(244, 244, 246));
    // The blocks hold a plain pointer because the view owns the buttons; a shared one would make a
    // cycle. Listeners are looked up at each touch, so they can be set after construction.
    BaseToolView* self = this;
    leftBtn_ = View::make<Button>();
    leftBtn_->setImage(InputArtwork::icon(InputArtwork::Icon::Album, {26, 26}));
    leftBtn_->addAction(platform::ui::TouchUpInside, [self](platform::ui::Control&) {
        if (auto d = self->delegate_.lock()) d->choosePicture();
    });
    voiceBtn_ = makeHoldToTalkButton([self](int status) {
        if (auto listener = self->recordListener_.lock()) listener->recordWithStatus(status);
    });
    rightBtn_ = View::make<Button>();
    rightBtn_->setImage(InputArtwork::icon(InputArtwork::Icon::Face, {26, 26}));
    rightBtn_->addAction(platform::ui::TouchUpInside, [self](platform::ui::Control&) {
        if (auto d = self->delegate_.lock()) d->rightAction();
    });
    addSubview(leftBtn_);
    addSubview(voiceBtn_);
    addSubview(rightBtn_);
    layoutSubviews();
}

void BaseToolView::layoutSubviews() {
    const double w = bounds().width();
    leftBtn_->setFrame({0, 0, kHeight, kHeight});
    // At width 320 the button is 222 wide; below 98 the width stays at zero instead of going
    // negative.
    voiceBtn_->setFrame({49, 7, std::max(0.0, w - 98), 30});
    rightBtn_->setFrame({w - kHeight, 0, kHeight, kHeight});
}

}  // namespace quv
