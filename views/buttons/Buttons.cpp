/*
 * Builds and drives the small buttons, which differ in how they take touches and when they redraw.
 * The icon-and-text button routes touches through click and setSelected into showLook, which
 * paints from the stored theme colour and the two tinted images. The floating button handles raw
 * touches itself, using the highlight as its sign that a touch is still a tap. The
 * image-above-title and rounded buttons do their work in layoutSubviews, after the base class has
 * laid itself out.
 */
#include "views/buttons/Buttons.h"

#include "helpers/UIImageCategory.h"
#include "platform/ui/Event.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;

namespace quv {

// ---- QuvIconTextButton ----

QuvIconTextButton::QuvIconTextButton(const Rect& frame, const std::string& title, const std::string& subTitle)
    : Button(frame), title_(title), subTitle_(subTitle) {
    const double W = frame.width(), H = frame.height();
    layer().setBorderWidth(1);
    icon_ = View::make<platform::ui::ImageView>(Rect{10, 10, H - 20, H - 20});
    icon_->setCenter({icon_->center().x, H / 2});
    addSubview(icon_);
    const Rect iconFrame = icon_->frame();
    // With H = 50 the icon covers y 10 to 40, the title 8 to 28 and the subtitle 29 to 49. Without
    // a subtitle the title is centred on H / 2 instead.
    top_ = View::make<platform::ui::Label>(Rect{iconFrame.maxX() + 10, iconFrame.y() - 2, W - iconFrame.maxX(), 20});
    top_->setFont(Font::system(14));
    top_->setBackgroundColor(Color::clear());
    top_->setText(title_);
    addSubview(top_);
    if (!subTitle_.empty()) {
        sub_ = View::make<platform::ui::Label>(
            Rect{top_->frame().x(), top_->frame().maxY() + 1, top_->frame().width(), 20});
        sub_->setFont(Font::system(13));
        sub_->setBackgroundColor(Color::clear());
        sub_->setText(subTitle_);
        addSubview(sub_);
    } else {
        top_->setCenter({top_->center().x, H / 2});
    }
    // The look follows the finger: pressed on touch-down, back when it lifts or is cancelled.
    addAction(platform::ui::TouchDown | platform::ui::TouchUpInside | platform::ui::TouchUpOutside |
                  platform::ui::TouchCancel,
              [this](platform::ui::Control&) { click(); });
}

void QuvIconTextButton::click() {
    if (!themeColor_) setThemeColor(Color::white());
    // This flips rather than sets, so the look stays right only while each touch-down is matched
    // by one lift or cancel.
    pressed_ = !pressed_;
    setSelected(pressed_);
}

// Both tinted copies are made from the image the icon holds now, so the image has to be set before
// the colour; without copies showLook leaves the icon as it is.
void QuvIconTextButton::setThemeColor(const Color& color) {
    themeColor_ = color;
    layer().setBorderColor(color);
    if (auto image = icon_->image()) {
        normalImage_ = UIImageCategory::changeImageColor(image, color);
        selectedImage_ = UIImageCategory::changeImageColor(image, selectedColor_);
        icon_->setImage(normalImage_);
    }
    top_->setTextColor(color);
}

void QuvIconTextButton::showLook(bool selected) {
    const Color color = selected ? selectedColor_ : themeColor_.value_or(Color::white());
    if (auto image = selected ? selectedImage_ : normalImage_) icon_->setImage(image);
    layer().setBorderColor(color);
    top_->setTextColor(color);
    if (sub_) sub_->setTextColor(color);
}

void QuvIconTextButton::setSelected(bool selected) {
    showLook(selected);
}

void QuvIconTextButton::setEnabled(bool enabled) {
    Button::setEnabled(enabled);
    // A disabled button borrows the grey pressed look.
    showLook(!enabled);
}

void QuvIconTextButton::setCenterForOnlyTopTitle() {
    // The gap is read before anything moves. In a button 200 wide, an icon at x 10 to 40 and a
    // fitted title at 50 to 110 form a group of 100, so the icon moves to x 50 and the title to
    // 90, leaving 50 on either side.
    const double gap = top_->frame().x() - icon_->frame().maxX();
    top_->sizeToFit();
    const double group = top_->frame().maxX() - icon_->frame().x();
    Rect icon = icon_->frame();
    icon_->setFrame({(bounds().width() - group) / 2, icon.y(), icon.width(), icon.height()});
    Rect title = top_->frame();
    top_->setFrame({icon_->frame().maxX() + gap, title.y(), title.width(), title.height()});
}

// ---- UIButtonNM ----

void UIButtonNM::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event&) {
    setHighlighted(true);
    if (dragEnable_ && !touches.empty()) beginPoint_ = touches.front()->locationInView(this);
}

void UIButtonNM::touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event&) {
    // Any move drops the highlight, so touchesEnded no longer counts the touch as a tap, even when
    // dragging is off.
    setHighlighted(false);
    if (!dragEnable_ || touches.empty()) return;
    // The point is in the button's own coordinates, which travel with it. Grabbed at (10, 10) with
    // the finger now at (14, 10), the centre shifts by 4 and the finger is back over (10, 10), so
    // beginPoint_ needs no update.
    platform::ui::Point now = touches.front()->locationInView(this);
    platform::ui::Point c = center();
    setCenter({c.x + now.x - beginPoint_.x, c.y + now.y - beginPoint_.y});
}

void UIButtonNM::touchesEnded(const platform::ui::TouchSet&, const platform::ui::Event&) {
    // An action may drop the last outside reference to this button; the local one keeps it alive
    // until the method returns.
    auto keep = sharedView();
    if (isHighlighted()) {
        sendActionsForControlEvents(platform::ui::TouchUpInside);
        setHighlighted(false);
    }
    // Checked after the action has run, because the action may have taken the button out of its
    // superview.
    if (!superview() || !adsorbEnable_) return;
    const Rect target = snappedFrame(frame(), superview()->bounds().size);
    View::animate(kSnapDuration, [&] { setFrame(target); });
}

void UIButtonNM::touchesCancelled(const platform::ui::TouchSet&, const platform::ui::Event&) {
    setHighlighted(false);
}

// The top band is tested first, then the bottom, then the sides. In a 320 by 480 superview a 50 by
// 50 button at (100, 30) goes to (100, 5), while one at (200, 200) has 70 free on the right
// against 200 on the left and goes to (265, 200). Equal side distances go right.
Rect UIButtonNM::snappedFrame(const Rect& f, platform::ui::Size s) {
    const double left = f.x(), top = f.y();
    const double right = s.width - f.x() - f.width(), bottom = s.height - f.y() - f.height();
    double x = f.x(), y = f.y();
    // Along the top or bottom edge x changes only to keep a margin of 5 from the nearer side.
    auto nearSide = [&] {
        if (left < right) return left < 5 ? 5.0 : x;
        return right < 5 ? s.width - f.width() - 5 : x;
    };
    if (top < 60) {
        y = 5;
        x = nearSide();
    } else if (bottom < 60) {
        y = s.height - f.height() - 5;
        x = nearSide();
    } else {
        x = left < right ? 5 : s.width - f.width() - 5;
    }
    return {x, y, f.width(), f.height()};
}

// ---- Image above title ----

void UIButtonVertical::layoutSubviews() {
    // The base layout comes first, as it would otherwise overwrite the positions set below.
    Button::layoutSubviews();
    const double w = bounds().width(), imageH = imageView()->frame().height();
    imageView()->setCenter({w / 2, imageH / 2});
    titleLabel()->setFrame({0, imageH + padForIconAndTitle, w, titleLabel()->frame().height()});
    titleLabel()->setTextAlignment(platform::ui::TextAlignment::Center);
}

void TzTabBarButton::layoutSubviews() {
    Button::layoutSubviews();
    const double w = bounds().width(), imageH = imageView()->frame().height();
    // An image 24 high is centred at y 14, covers 2 to 26, and the title starts right at 26.
    imageView()->setCenter({w / 2, imageH / 2 + 2});
    titleLabel()->setFrame({0, imageH + 2, w, titleLabel()->frame().height()});
    titleLabel()->setTextAlignment(platform::ui::TextAlignment::Center);
    titleLabel()->setFont(Font::system(14));
}

// ---- UIRoundButton ----

UIRoundButton::UIRoundButton(const Rect& frame, const Color& titleColor, const Color& selectTitleColor,
                             const Color& borderColor, const Color& selectedBColor)
    : Button(frame), bordColor(borderColor), selectedBordColor(selectedBColor) {
    setTitleColor(titleColor);
    setTitleColor(selectTitleColor, platform::ui::StateHighlighted);
    setTitleColor(selectTitleColor, platform::ui::StateSelected);
    layer().setCornerRadius(5);
    layer().setBorderWidth(1);
    layer().setBorderColor(borderColor);
}

void UIRoundButton::layoutSubviews() {
    Button::layoutSubviews();
    // The colour is chosen during layout, so a new value in either colour field shows at the next
    // pass.
    layer().setBorderColor(isSelected() ? selectedBordColor : bordColor);
}

}  // namespace quv
