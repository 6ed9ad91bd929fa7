/*
 * Builds the fixed parts of a chooser tile from the frame given to initUI, while makeIconView,
 * addParts and selectTouched let a cell kind supply its icon view, extra parts and touch handling.
 */
#include "settings/functions/FunctionGridCell.h"

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace quv {

namespace ui = platform::ui;
using Color = ui::Color;
using Rect = ui::Rect;

FunctionGridCell::FunctionGridCell(const Rect& frame) : ui::CollectionViewCell(frame) {}

std::shared_ptr<ui::ImageView> FunctionGridCell::makeIconView(const Rect& frame) {
    return ui::View::make<ui::ImageView>(frame);
}

// Only the first call builds, so a reused cell can call it again without stacking a second set of
// views; a later, different frame is ignored. The part getters return null until then. Called from
// here, the virtual hooks reach the derived overrides, which they would not from the base
// constructor.
void FunctionGridCell::initUI(const Rect& frame) {
    if (built_) return;
    built_ = true;
    const double width = frame.width();
    const double height = frame.height();
    contentView()->setBackgroundColor(Color::withRGB255(250, 250, 250));
    const Color line = Color::withRGB255(220, 220, 220);
    auto right = ui::View::make<ui::View>(Rect(width - 0.5, 0, 0.5, height));
    right->setBackgroundColor(line);
    contentView()->addSubview(right);
    auto bottom = ui::View::make<ui::View>(Rect(0, height - 0.5, width, 0.5));
    bottom->setBackgroundColor(line);
    contentView()->addSubview(bottom);

    // In a 100 x 105 tile the icon starts at x 27.5, y 20 and ends at y 65, so the title runs from
    // 70 to 90. The title hangs on the icon view's own frame, so makeIconView must return a view
    // that keeps the frame it was given.
    headImageView_ = makeIconView(Rect((width - kIconSide) / 2, (height - 65) / 2, kIconSide, kIconSide));
    contentView()->addSubview(headImageView_);
    titleLabel_ = ui::View::make<ui::Label>(Rect(0, headImageView_->frame().maxY() + 5, width, 20));
    titleLabel_->setFont(ui::Font::system(13));
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setNumberOfLines(2);
    titleLabel_->setBackgroundColor(Color::clear());
    contentView()->addSubview(titleLabel_);

    selectButton_ = ui::View::make<ui::Button>(Rect(width - 24, 4, 20, 20));
    selectButton_->setImage(BaseHelperTheme::themeImageWithImageName("function_no_selected"), ui::StateNormal);
    selectButton_->setImage(BaseHelperTheme::themeImageWithImageName("ImageSelectedOn"), ui::StateSelected);
    selectButton_->setImage(BaseHelperTheme::themeImageWithImageName("ImageSelectedOn"), ui::StateHighlighted);
    selectButton_->setHidden(true);
    selectButton_->addAction(ui::TouchUpInside, whileShown([this](ui::Control&) { selectTouched(); }));
    contentView()->addSubview(selectButton_);
    addParts();
}

}  // namespace quv
