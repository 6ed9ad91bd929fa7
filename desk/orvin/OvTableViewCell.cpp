#include "desk/orvin/OvTableViewCell.h"

#include <algorithm>

#include "desk/DeskItemModels.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSStringCategory.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

namespace {

ui::Color ovCellGrey() {
    return ui::Color::withRGB255(128, 128, 128);
}

std::shared_ptr<ui::Label> ovCellLabel(const Rect& frame, const ui::Font& font) {
    auto label = ui::View::make<ui::Label>(frame);
    label->setFont(font);
    label->setBackgroundColor(ui::Color::clear());
    return label;
}

}  // namespace

OvTableViewCell::OvTableViewCell(const std::string& reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    const double screenWidth = ui::Screen::main().bounds.width();
    const double cellWidth = frame().width();
    headImageView = ui::View::make<ui::ImageView>(Rect{10, 10, 60, 60});
    titleLabel = ovCellLabel({80, 10, screenWidth - 100, 20}, ui::Font::boldSystem(14));
    contentLabel = ovCellLabel({80, 35, screenWidth - 90, 40}, ui::Font::system(13));
    contentLabel->setNumberOfLines(2);
    contentLabel->setLineBreakMode(ui::LineBreakMode::WordWrap);
    contentLabel->setTextColor(ovCellGrey());
    timeLabel = ovCellLabel({cellWidth - 110, 55, 100, 20}, ui::Font::system(12));
    timeLabel->setTextColor(ovCellGrey());
    timeLabel->setTextAlignment(ui::TextAlignment::Right);
    for (const auto& part :
         std::initializer_list<std::shared_ptr<ui::View>>{headImageView, titleLabel, contentLabel, timeLabel})
        contentView()->addSubview(part);
}

std::string OvTableViewCell::contentText(const EducationAidModel& item) {
    return NSStringCategory::subStringWithText(platform::text::trimWhitespace(item.desc), kDescriptionWidth) + "...";
}

void OvTableViewCell::showItem(const EducationAidModel& item) {
    UIImageViewCategory::setImageWithURLStr(headImageView, item.thumb);
    timeLabel->setText(NSDateCategory::formatDate(item.dt, 0));
    titleLabel->setText(item.title);
    contentLabel->setText(contentText(item));
    setContentLabelLineHeight(kContentLineHeight);
}

void OvTableViewCell::setContentLabelLineHeight(double height) {
    // Lines of exactly that height: the font's own line and the spacing up to it.
    contentLabel->setLineSpacing(std::max(0.0, height - contentLabel->font().lineHeight()));
}

}  // namespace quv
