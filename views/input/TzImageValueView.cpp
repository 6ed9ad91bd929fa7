/*
 * Lays out a bordered row with an icon and a text field, and draws a dashed line in a second,
 * independent view. Both row constructors only work out a wished field width and leave the
 * building to initUI, which caps it at the space right of the icon. The optional eye button sits
 * in the field as its right view, and its tag is the state that decides what the next tap does.
 */
#include "views/input/TzImageValueView.h"

#include <algorithm>

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Path.h"
#include "platform/ui/TextField.h"

using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

TzImageValueView::TzImageValueView(const Rect& frame, platform::ui::Size imgSize) : View(frame), iconSize_(imgSize) {
    initUI(frame, frame.width() - imgSize.width);
}

// The offset moves neither icon nor field; it only shortens the wished width. In a row 300 wide
// with an icon 20 wide, an offset of 30 gives 220, while an offset of 5 gives 270, which initUI
// cuts to 260. Offsets up to 10 therefore make no difference.
TzImageValueView::TzImageValueView(const Rect& frame, platform::ui::Size imageSize, double startingPositionX)
    : View(frame), iconSize_(imageSize) {
    initUI(frame, frame.width() - imageSize.width - 2 * startingPositionX);
}

void TzImageValueView::initUI(const Rect& frame, double fieldWidth) {
    const double h = frame.height();
    layer().setBorderWidth(1);
    layer().setBorderColor(Color::withRGBA(0.8667, 0.8941, 0.8824));
    setBackgroundColor(Color::white());
    // The icon is centred vertically: at row height 50 and icon height 20 its top is at 15.
    icon_ =
        View::make<platform::ui::ImageView>(Rect{10, (h - iconSize_.height) / 2, iconSize_.width, iconSize_.height});
    addSubview(icon_);
    // The field ends inside the row, so its clear button is never cut by the row's edge.
    const double fieldX = icon_->frame().maxX() + 10;
    field_ = View::make<platform::ui::TextField>(Rect{fieldX, 0, std::min(fieldWidth, frame.width() - fieldX), h});
    field_->setClearButtonMode(platform::ui::ViewMode::UnlessEditing);
    field_->setBackgroundColor(Color::white());
    field_->setContentVerticalAlignment(platform::ui::ContentVerticalAlignment::Center);
    addSubview(field_);
}

void TzImageValueView::showValueVisibilityControl(bool show) {
    if (!show) {
        // The field and this view each hold the button, so both references are let go.
        field_->setRightView(nullptr);
        visibleBtn_.reset();
        return;
    }
    visibleBtn_ = View::make<platform::ui::Button>(Rect{0, 0, 50, 50});
    // Starting with the hidden tag sends the first tap into the branch that reveals the text.
    visibleBtn_->setTag(kHiddenTag);
    visibleBtn_->setImage(BaseHelperTheme::themeImageWithImageName("pasVis_close"));
    // The button lives in this row's field.
    visibleBtn_->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control& c) { visibleBtnTapped(c); });
    field_->setRightView(visibleBtn_);
    field_->setRightViewMode(platform::ui::ViewMode::Always);
}

void TzImageValueView::visibleBtnTapped(platform::ui::Control& control) {
    auto* button = dynamic_cast<platform::ui::Button*>(&control);
    if (!button) return;
    // Picture, tag and secure entry change together in each branch, so a new way of toggling must
    // set all three. Any tag other than kHiddenTag counts as shown.
    if (button->tag() == kHiddenTag) {
        button->setImage(BaseHelperTheme::themeImageWithImageName("pasVis_open"));
        field_->setSecureTextEntry(false);
        button->setTag(kShownTag);
    } else {
        button->setImage(BaseHelperTheme::themeImageWithImageName("pasVis_close"));
        button->setTag(kHiddenTag);
        field_->setSecureTextEntry(true);
    }
}

TzLineView::TzLineView(const Rect& frame, const Color& lineColor) : View(frame), lineColor_(lineColor) {
    setBackgroundColor(Color::clear());
}

void TzLineView::drawRect(cairo_t* cr, const Rect& rect) {
    platform::ui::Path line;
    line.moveTo({0, 0});
    line.lineTo({rect.width(), 0});
    line.lineWidth = 1;
    line.dashes = {7, 5};
    // The phase skips the first 3 points of the first dash, so the drawn stretches run from 0 to
    // 4, 9 to 16, 21 to 28 and so on.
    line.dashPhase = 3;
    line.stroke(cr, lineColor_);
}

}  // namespace quv
