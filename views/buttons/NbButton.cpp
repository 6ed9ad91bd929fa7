/*
 * Runs one stored block on a tap and swaps the button's colours as it is disabled and enabled. The
 * touch action is registered once and looks up the stored block at each tap, so a block can be
 * replaced without registering again. The colours to restore are taken at the first setEnabled
 * call that finds a background, whichever state it asks for.
 */
#include "views/buttons/NbButton.h"

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Label.h"

using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

NbButton::NbButton() : Button(platform::ui::ButtonType::Custom) {}

NbButton::NbButton(const Rect& frame) : Button(frame, platform::ui::ButtonType::Custom) {}

std::shared_ptr<NbButton> NbButton::buttonWithFrame(const Rect& frame, uint64_t type, Block action) {
    auto button = View::make<NbButton>(frame);
    button->titleLabel()->setFont(platform::ui::Font::system(14));
    if (type == 1 || type == 2) {
        button->setTitle(type == 1 ? "更换一批" : "管理圈子");
        button->setTitleColor(BaseHelperTheme::currentThemeColor());
    } else {
        button->setTitleColor(Color::white());
    }
    button->addActionWithBlock(std::move(action));
    return button;
}

void NbButton::addActionWithBlock(Block block) {
    block_ = std::move(block);
    // A second registration would run the block twice for one tap.
    if (hasTarget_) return;
    hasTarget_ = true;
    addAction(platform::ui::TouchUpInside, [this](platform::ui::Control& sender) { buttonAction(sender); });
}

void NbButton::buttonAction(platform::ui::Control&) {
    if (block_) {
        Block block = block_;  // the block may replace itself
        block();
    }
}

void NbButton::setEnabled(bool enabled) {
    std::optional<Color> background = backgroundColor();
    // Nothing is saved without a background, so one given later is still picked up by the next
    // call.
    if (!background) {
        Button::setEnabled(enabled);
        return;
    }
    // Only the first colours are kept: on a second disabling in a row the current ones are already
    // the grey and white.
    if (!savedBackground_) savedBackground_ = background;
    if (!savedTitleColor_) savedTitleColor_ = titleLabel()->textColor();
    Button::setEnabled(enabled);
    if (enabled) {
        setBackgroundColor(savedBackground_);
        titleLabel()->setTextColor(*savedTitleColor_);
    } else {
        setBackgroundColor(Color::withRGBA(kDisabledGrey, kDisabledGrey, kDisabledGrey, 1));
        titleLabel()->setTextColor(Color::white());
    }
}

}  // namespace quv
