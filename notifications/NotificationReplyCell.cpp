/*
 * Builds a table row for one reply, fills it, and measures how tall it must be. The constructor
 * lays out the four views once from the screen width; setting a model then replaces their contents
 * and changes only the height of the reply text. The setter and the static height rule measure
 * through the same helper, so a list that takes its row height from the rule leaves room for the
 * whole text.
 */
#include "notifications/NotificationReplyCell.h"

#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "notifications/NotificationModels.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "utilities/NSDateCategory.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

namespace {

const Color kReplyGrey = Color::withWhite(0.6);
constexpr double kReplyMaxHeight = 20000;

double replyWidth() {
    return platform::ui::Screen::main().bounds.width();
}

// The 90 is the text's left edge of 60 plus 30 on the right: a 375-point screen leaves 285. Width
// and font size must match those of subTitleLabel, or the measured height no longer fits the drawn
// text.
double replyTextHeight(const std::optional<std::string>& text) {
    return BaseHelperText::getSizeWithString(text.value_or(""), Font::system(14), replyWidth() - 90, kReplyMaxHeight)
        .height;
}

}  // namespace

NotificationReplyCell::NotificationReplyCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    const double width = replyWidth();
    iconImgView = View::make<platform::ui::ImageView>(Rect{10, 10, 40, 40});
    // Half of the 40-point side, which makes the square a circle; clipping keeps the picture
    // inside it.
    iconImgView->layer().setCornerRadius(20);
    iconImgView->setClipsToBounds(true);
    iconImgView->setImage(BaseHelperTheme::themeImageWithImageName(kAvatarPlaceholder));
    contentView()->addSubview(iconImgView);

    timeLabel = View::make<Label>(Rect{width - 150, 11, 120, 20});
    timeLabel->setFont(Font::boldSystem(11));
    timeLabel->setTextColor(kReplyGrey);
    timeLabel->setTextAlignment(platform::ui::TextAlignment::Right);
    contentView()->addSubview(timeLabel);

    // The name ends where the time begins, so timeLabel must exist first. At a width of 375 the
    // time starts at 225 and the name gets 165.
    titleLabel = View::make<Label>(Rect{60, 10, timeLabel->frame().x() - 60, 20});
    titleLabel->setFont(Font::boldSystem(15));
    contentView()->addSubview(titleLabel);

    subTitleLabel = View::make<Label>(Rect{60, kTextTop, width - 90, 20});
    subTitleLabel->setFont(Font::system(14));
    subTitleLabel->setTextColor(kReplyGrey);
    subTitleLabel->setNumberOfLines(0);
    subTitleLabel->setLineBreakMode(platform::ui::LineBreakMode::CharWrap);
    contentView()->addSubview(subTitleLabel);
}

void NotificationReplyCell::setNotificationReplyModel(const std::shared_ptr<NotificationReplyModel>& model) {
    model_ = model;
    if (!model) return;
    UIImageViewCategory::setCornerImageWithURLStr(iconImgView, model->userThumb,
                                                  BaseHelperTheme::themeImageWithImageName(kAvatarPlaceholder));
    // Absent values become empty texts, so a reused row does not keep those of its previous reply.
    titleLabel->setText(model->user.value_or(""));
    timeLabel->setText(model->dt ? NSDateCategory::formattedDateDescription(*model->dt) : std::string());
    subTitleLabel->setText(model->content.value_or(""));
    Rect frame = subTitleLabel->frame();
    frame.size.height = replyTextHeight(model->content);
    subTitleLabel->setFrame(frame);
}

double NotificationReplyCell::getNotificationReplyCellHeightByNotificationReplyModel(
    const NotificationReplyModel& model) {
    // Static, so a list can size a row before a cell exists. A text 34 high gives 34 + 35 + 5 =
    // 74.
    return replyTextHeight(model.content) + kTextTop + kTextBottom;
}

}  // namespace quv
