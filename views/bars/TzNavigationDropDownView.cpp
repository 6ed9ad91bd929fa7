/*
 * Shows a title with an icon beside it and works as one switch. The icon button's selected flag is
 * the only record of the state: a tap flips it and tells the delegate, while setIconUp sets it
 * silently.
 */
#include "views/bars/TzNavigationDropDownView.h"

#include <algorithm>

#include "helpers/BaseHelperText.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;

namespace quv {

TzNavigationDropDownView::TzNavigationDropDownView(const Rect& frame, const std::string& title,
                                                   std::shared_ptr<platform::ui::Image> upIcon,
                                                   std::shared_ptr<platform::ui::Image> downIcon)
    : View(frame) {
    const double w = frame.width(), h = frame.height();
    const double screenWidth = platform::ui::Screen::main().bounds.width();
    const Font font = Font::boldSystem(16);
    // The cap comes from the screen's width, not the frame's; a longer title is cut in the middle
    // by the label.
    double l = std::min(BaseHelperText::sizeOfString(title, font).width, screenWidth - kTitleMargin);

    // Title and 20-point icon are centred as a pair: with w = 200 and l = 100 the label runs from
    // 40 to 140 and the icon to 160.
    titleLabel_ = View::make<platform::ui::Label>(Rect{(w - 20 - l) / 2, 0, l, h});
    titleLabel_->setLineBreakMode(platform::ui::LineBreakMode::TruncateMiddle);
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setFont(font);
    titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    titleLabel_->setText(title);
    addSubview(titleLabel_);

    iconButton_ = View::make<platform::ui::Button>(Rect{titleLabel_->frame().maxX(), 0, 20, h});
    // The button only displays the state; the tap is handled by the recognizer on the whole view.
    iconButton_->setUserInteractionEnabled(false);
    iconButton_->setImage(std::move(upIcon));
    iconButton_->setImage(std::move(downIcon), platform::ui::StateSelected);
    // The view starts as selected, showing downIcon, so the first tap reports false unless
    // setIconUp changed the state before.
    iconButton_->setSelected(true);
    addSubview(iconButton_);

    setUserInteractionEnabled(true);
    addGestureRecognizer(
        std::make_shared<platform::ui::TapGestureRecognizer>([this](platform::ui::GestureRecognizer& g) {
            if (g.state() == platform::ui::GestureRecognized) tapGesture();
        }));
}

void TzNavigationDropDownView::setIconUp(bool up) {
    iconButton_->setSelected(up);
}

void TzNavigationDropDownView::tapGesture() {
    iconButton_->setSelected(!iconButton_->isSelected());
    // The flag is flipped first, so the delegate receives the new state.
    if (auto d = delegate.lock()) d->TzNavigationDropDownViewClicked(*this, iconButton_->isSelected());
}

}  // namespace quv
