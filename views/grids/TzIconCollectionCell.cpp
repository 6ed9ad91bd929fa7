/*
 * Builds the two grid cells with fixed frames taken from the cell size at construction. The icon
 * cell creates its picture, red dot and name once and leaves them to the grid to fill, while its
 * number badge comes and goes through showFlag. The text cell is laid out the same way and leaves
 * its check mark to the owner.
 */
#include "views/grids/TzIconCollectionCell.h"

#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "views/badges/JFBadgeView.h"

using platform::ui::Color;
using platform::ui::ImageView;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

TzIconCollectionCell::TzIconCollectionCell(const Rect& frame) : CollectionViewCell(frame), width_(frame.width()) {
    icon_ = View::make<ImageView>(Rect{(width_ - kIconSide) / 2, 0, kIconSide, kIconSide});
    contentView()->addSubview(icon_);
    // The dot and the name hang off the icon's frame. In a 75-point cell the icon spans x 15 to
    // 60, the dot starts at (54, 4) and the name at y 50.
    const Rect icon = icon_->frame();
    flag_ = View::make<ImageView>(Rect{icon.maxX() - 6, icon.minY() + 4, 10, 10});
    flag_->setImage(BaseHelperImages::getRoundRedColorImg());
    flag_->setHidden(true);
    contentView()->addSubview(flag_);
    name_ = View::make<Label>(Rect{0, icon.maxY() + 5, width_, 10});
    name_->setFont(platform::ui::Font::system(12));
    name_->setTextAlignment(platform::ui::TextAlignment::Center);
    name_->setNumberOfLines(2);
    contentView()->addSubview(name_);
}

void TzIconCollectionCell::updateNameLabel(const std::string& name) {
    name_->setText(name);
    name_->sizeToFit();
    const Rect sized = name_->frame();
    // sizeToFit may also change the width, so the full cell width is put back to keep the text
    // centred; only the fitted height stays.
    name_->setFrame({sized.x(), sized.y(), width_, sized.height()});
}

void TzIconCollectionCell::showFlag(bool show, int32_t number) {
    if (!show) {
        if (badge_) badge_->removeFromSuperview();
        // Dropping the pointer as well lets the next show build a new badge.
        badge_.reset();
        return;
    }
    if (!badge_) {
        badge_ = View::make<JFBadgeView>(Rect{0, 0, 3, 3});
        // Only the horizontal centre moves: 75 / 2 + 13 = 50.5 in a 75-point cell.
        badge_->setCenter({contentView()->frame().width() / 2 + 13, badge_->center().y});
        contentView()->addSubview(badge_);
    }
    badge_->setBadgeString(number < 1 ? std::string() : std::to_string(number));
}

TzTextCollectionCell::TzTextCollectionCell(const Rect& frame) : CollectionViewCell(frame) {
    const double w = frame.width(), h = frame.height();
    title_ = View::make<Label>(Rect{5, 10, w - 10, h - 10});
    title_->setFont(platform::ui::Font::system(17));
    title_->setTextAlignment(platform::ui::TextAlignment::Center);
    title_->setTextColor(Color::white());
    contentView()->addSubview(title_);
    checked_ = View::make<ImageView>(Rect{w - 15, 5, 15, 15});
    checked_->setImage(BaseHelperTheme::themeImageWithImageName("ImageSelectedOn"));
    checked_->setHidden(true);
    contentView()->addSubview(checked_);
}

}  // namespace quv
