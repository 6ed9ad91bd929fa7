/*
 * Draws a group row in two steps: the constructor fixes the places, fonts and colours, and
 * showGroup then sets both texts and the picture, so a reused row takes over nothing from its
 * previous group.
 */
#include "contacts/DiscussGroupCell.h"

#include "contacts/ContactModels.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

DiscussGroupCell::DiscussGroupCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {
    headImageView_ = ui::View::make<ui::ImageView>(Rect(10, 12.5, 35, 35));
    // Half of the side of 35, which makes the square a circle; the clipping below cuts the picture
    // to it.
    headImageView_->layer().setCornerRadius(17.5);
    headImageView_->setClipsToBounds(true);
    titleLabel_ = ui::View::make<ui::Label>(Rect(50, 5, 160, 25));
    titleLabel_->setFont(ui::Font::system(16));
    titleLabel_->setBackgroundColor(ui::Color::clear());
    personCountLabel_ = ui::View::make<ui::Label>(Rect(50, 30, 250, 25));
    personCountLabel_->setFont(ui::Font::system(12));
    personCountLabel_->setTextColor(ui::Color::withRGB255(152, 152, 152));
    personCountLabel_->setTextAlignment(ui::TextAlignment::Left);
    contentView()->addSubview(headImageView_);
    contentView()->addSubview(titleLabel_);
    contentView()->addSubview(personCountLabel_);
}

std::string DiscussGroupCell::groupDesc(const GroupInfo& group) {
    // Other types give an empty text, which showGroup still sets, so that an old count is wiped.
    if (group.type != groupType::kClass && group.type != groupType::kDiscussion) return "";
    return "(" + std::to_string(group.count) + "人)";
}

void DiscussGroupCell::showGroup(const GroupInfo& group) {
    personCountLabel_->setText(groupDesc(group));
    titleLabel_->setText(group.name.value_or(""));
    // Any type other than a class group gets the second picture, including types without a count.
    headImageView_->setImage(BaseHelperTheme::themeImageWithImageName(
        group.type == groupType::kClass ? "classgroup_chat" : "customGroup_chat"));
}

}  // namespace quv
