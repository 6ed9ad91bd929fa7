/*
 * Sets up a text field in its constructor: placeholder, border, left view and optional right
 * button. A borderType of 0 leaves the outline to the layer; other values set hasBottomLine_,
 * which drawRect reads to stroke a line instead. The left side gets at least a spacer, and the
 * right button is made only for a non-zero rightIconType.
 */
#include "views/input/NbTextField.h"

#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "views/buttons/NbButton.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

NbTextField::NbTextField(const Rect& frame, const std::string& holder, uint64_t borderType,
                         const std::optional<std::string>& leftTitle, int64_t leftIconType, int64_t rightIconType,
                         std::function<void()> rightActionBlock)
    : TextField(frame) {
    const double h = frame.height();
    setAttributedPlaceholder(
        platform::ui::AttributedString(holder, {.font = Font::system(13), .color = Color::withWhite(0.8, 0.7)}));
    if (borderType == 0) {
        layer().setBorderWidth(1);
        layer().setBorderColor(Color::withWhite(kLineWhite));
    } else {
        hasBottomLine_ = true;
    }
    setBackgroundColor(Color::clear());
    setContentVerticalAlignment(platform::ui::ContentVerticalAlignment::Center);
    setFont(Font::system(13));

    // An 8-point spacer that stays when neither title nor icon is asked for; the view mode set
    // next also serves the view that may replace it.
    setLeftView(View::make<View>(Rect{0, 0, 8, h}));
    setLeftViewMode(platform::ui::ViewMode::Always);
    if (leftTitle || leftIconType != 0) {
        auto left = View::make<View>(Rect{0, 0, 35, 18});
        left->setBackgroundColor(Color::clear());
        // A title wins over an icon when both are given.
        if (leftTitle) {
            // The frame grows before the label is made, because the label takes its size from
            // left->bounds().
            left->setFrame({0, 0, 70, 34});
            auto label =
                BaseHelperText::labelWithFrame(left->bounds(), *leftTitle, 13, Color::withWhite(0.447), false, nullptr);
            label->setTextAlignment(platform::ui::TextAlignment::Center);
            left->addSubview(label);
        } else {
            auto icon = View::make<platform::ui::ImageView>(Rect{8, 0, 18, 18});
            icon->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
            icon->setImage(BaseHelperTheme::imageFromBundle(std::string("BaseLib"), ""));
            left->addSubview(icon);
        }
        setLeftView(left);
    }

    if (rightIconType != 0) {
        auto right = View::make<View>(Rect{0, (h - 20) / 2, 30, 20});
        rightButton_ = View::make<NbButton>(Rect{0, 0, 20, 20});
        if (rightIconType == 1) {
            rightButton_->setFrame({0, -3, 25, 25});
            rightButton_->setImage(BaseHelperTheme::imageFromBundle(std::string("Base"), "textView_normal"));
            rightButton_->setImage(BaseHelperTheme::imageFromBundle(std::string("Base"), "textView_selected"),
                                   platform::ui::StateSelected);
            // Taller than its 20-point container: it runs from -10 to 30, centred on 10, and
            // stands 10 points to the left, so it shows only while the container does not clip.
            auto separator = View::make<platform::ui::ImageView>(Rect{-10, -10, 0.5, 40});
            separator->setBackgroundColor(Color::gray());
            right->addSubview(separator);
        }
        // The callback is moved into the button, so the constructor must not use it afterwards;
        // with rightIconType 0 it is dropped uncalled.
        rightButton_->addActionWithBlock(std::move(rightActionBlock));
        right->addSubview(rightButton_);
        setRightView(right);
        setRightViewMode(platform::ui::ViewMode::Always);
    }
}

void NbTextField::drawRect(cairo_t* cr, const Rect& rect) {
    // The base draws first, so the line lies on top. For a rect 40 high the line sits at y 39.5.
    TextField::drawRect(cr, rect);
    if (!hasBottomLine_) return;
    double y = rect.height() - 0.5;
    platform::ui::draw::strokeLine(cr, {rect.x(), y}, {rect.x() + rect.width(), y}, Color::withWhite(kLineWhite, 0.5));
}

}  // namespace quv
