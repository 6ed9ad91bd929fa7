/*
 * Lays out a conversation row once, at construction, and refills the same subviews for each
 * conversation handed to setMessageInfo. That method stores the conversation, writes the labels,
 * switches the badge and picks the avatar, so a reused row needs no new views. The summary line
 * comes from a static function that reads only the conversation it is given and touches no view.
 */
#include "messages/MessageMainCell.h"

#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "messages/ChatLayout.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "utilities/NSDateCategory.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

MessageMainCell::MessageMainCell(const std::string& reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    setUpContentView();
    isShowDeleteButton = false;
}

void MessageMainCell::setUpContentView() {
    // A cell without a width yet falls back on the screen's. Only the time label depends on it: at
    // 375 it spans x 285 to 365.
    const double rowWidth = frame().width() > 0 ? frame().width() : ChatLayout::screenWidth();
    headImageView = ui::View::make<ui::ImageView>(Rect(10, 10, 45, 45));
    headImageView->layer().setCornerRadius(22);
    headImageView->layer().setMasksToBounds(true);
    contentView()->addSubview(headImageView);
    nameLabel = BaseHelperText::labelWithFrame(Rect(65, 10, 120, 20), "XXX", 15, Color::black(), false, nullptr);
    contentView()->addSubview(nameLabel);
    contentLable =
        BaseHelperText::labelWithFrame(Rect(65, 35, 165, 20), "测试", 15, Color::lightGray(), false, nullptr);
    contentView()->addSubview(contentLable);
    timeLabel =
        BaseHelperText::labelWithFrame(Rect(rowWidth - 90, 10, 80, 20), "昨天10:00", 13, Color::gray(), false, nullptr);
    timeLabel->setTextAlignment(ui::TextAlignment::Right);
    contentView()->addSubview(timeLabel);
    // Covers x 42 to 62 and y 3 to 23, across the top right corner of the avatar (10 to 55), and
    // is added last so that it draws over it. Radius 10 on a side of 20 makes a circle; longer
    // counts shrink their font to fit.
    countLabel = ui::View::make<ui::Label>(Rect(42, 3, 20, 20));
    countLabel->setBackgroundColor(Color::red());
    countLabel->setTextColor(Color::white());
    countLabel->setTextAlignment(ui::TextAlignment::Center);
    countLabel->setAdjustsFontSizeToFitWidth(true);
    countLabel->layer().setCornerRadius(10);
    countLabel->layer().setMasksToBounds(true);
    countLabel->setText("9");
    contentView()->addSubview(countLabel);
}

std::string MessageMainCell::summaryOf(const RecentMessageInfo& info) {
    if (!info.data) return {};
    const auto& message = *info.data;
    const bool rowInDiscussion =
        info.chatType == chatType::kDiscussionGroup || message.groupType == chatType::kDiscussionGroup;
    std::string summary;
    if (message.messageType == messageType::kPicture) {
        summary = rowInDiscussion ? message.senderName + ":[图片]" : "[图片]";
    } else if (message.messageType == messageType::kVoice) {
        summary = rowInDiscussion ? message.senderName + ":[音频]" : "[音频]";
    } else {
        const bool messageInDiscussion =
            message.chatType == chatType::kDiscussionGroup || message.groupType == chatType::kDiscussionGroup;
        const std::string content = message.content.value_or("");
        summary = messageInDiscussion ? message.senderName + ":" + content : content;
    }
    // The mark goes in front of the finished summary, sender included: a failed picture from A in
    // a discussion group reads "[发送失败]A:[图片]".
    if (message.sendState == sendState::kFailed) return "[发送失败]" + summary;
    if (message.sendState == sendState::kSending) return "[发送中]" + summary;
    return summary;
}

void MessageMainCell::setMessageInfo(const std::shared_ptr<RecentMessageInfo>& info) {
    messageInfo_ = info;
    if (!info) return;
    nameLabel->setText(info->chatName);
    timeLabel->setText(NSDateCategory::formatDate(info->dt, 1));
    contentLable->setText(summaryOf(*info));
    // Both branches set the hidden flag, since a reused row still carries the state of its last
    // conversation.
    if (info->unReadCount != 0) {
        countLabel->setHidden(false);
        countLabel->setText(std::to_string(info->unReadCount));
    } else {
        countLabel->setHidden(true);
    }
    auto placeholder = BaseHelperTheme::themeImageWithImageName(kPlaceholderImage);
    if (!info->chatThumb.empty()) {
        UIImageViewCategory::setImageWithURLStr(headImageView, info->data ? info->data->senderThumb : std::string(),
                                                placeholder);
    } else {
        // Set explicitly, or a reused row would keep the former conversation's picture.
        headImageView->setImage(placeholder);
    }
}

}  // namespace quv
