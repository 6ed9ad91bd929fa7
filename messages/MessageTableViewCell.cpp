/*
 * Lays out and fills the list row of one conversation. The constructor creates the views once;
 * setMessageInfo then sets text, colour, badge and avatar from the conversation given. The summary
 * text is put together by two small helpers, one for the state mark and one for the body, which
 * the row and the height calculation share. The name line depends on the current role and on the
 * running edition's look.
 */
#include "messages/MessageTableViewCell.h"

#include <algorithm>

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "messages/ChatLayout.h"
#include "messages/GroupMessageLook.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSStringCategory.h"
#include "views/badges/NumberCircle.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

namespace {

// The kind of the newest message: "[图片]", "[音频]" or its text.
std::string smsRowBody(const MessageInfo& message) {
    if (message.messageType == messageType::kPicture) return "[图片]";
    if (message.messageType == messageType::kVoice) return "[音频]";
    return message.content.value_or("");
}

// The mark goes in front of the body. A message in any other state gets an empty mark, so a sent
// text shows unchanged.
std::string smsRowMark(const MessageInfo& message) {
    if (message.sendState == sendState::kFailed) return "[发送失败]";
    if (message.sendState == sendState::kSending) return "[发送中]";
    return {};
}

}  // namespace

MessageTableViewCell::MessageTableViewCell(const std::string& reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    // A new cell may have no width yet; the screen's width then places the time label until
    // setMessageInfo moves it.
    initialWidth_ = frame().width() > 0 ? frame().width() : ChatLayout::screenWidth();
    setUpContentView();
    isShowDeleteButton = false;
}

void MessageTableViewCell::setUpContentView() {
    // The summary starts at 55 and is w - 75 wide, which leaves 20 points on the right: 245 points
    // on a screen of 320. cellHeigthForInfo measures with the same width and font, so change them
    // together.
    const double w = ChatLayout::screenWidth();
    headImageView = ui::View::make<ui::ImageView>(Rect(10, 10, 35, 35));
    headImageView->layer().setCornerRadius(17);
    // Without the mask the corner radius would not clip the picture to a circle.
    headImageView->layer().setMasksToBounds(true);
    contentView()->addSubview(headImageView);
    nameLabel = BaseHelperText::labelWithFrame(Rect(55, 10, 180, 20), "XXX", 13, Color::black(), false, nullptr);
    contentView()->addSubview(nameLabel);
    contentLable = ui::View::make<ui::Label>(Rect(55, 35, w - 75, 42));
    // 0 lifts the line limit; the label's height of 42 then bounds the text, and the tail is cut
    // with dots.
    contentLable->setNumberOfLines(0);
    contentLable->setFont(ui::Font::system(13));
    contentLable->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    contentView()->addSubview(contentLable);
    timeLabel =
        BaseHelperText::labelWithFrame(Rect(initialWidth_ - 90, 10, 80, 20), "", 13, Color::gray(), false, nullptr);
    timeLabel->setTextAlignment(ui::TextAlignment::Right);
    contentView()->addSubview(timeLabel);
    // The badge's circle is drawn 3 points inside its square: it rides on the avatar's top
    // right corner and ends before the sender's line.
    numberCircle = ui::View::make<NumberCircle>(Rect(30, 7, NumberCircle::kSide, NumberCircle::kSide));
    contentView()->addSubview(numberCircle);
}

std::string MessageTableViewCell::nameLineOf(const RecentMessageInfo& info) {
    const auto& message = info.data;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // A message of the current role's own shows whom it went to, taken from the chat's name.
    // Without a message or a role it falls through to the sender's form.
    if (message && role && message->senderId == role->roleId) return "发给：" + info.chatName;
    const std::string sender = message ? message->senderName : std::string();
    // Editions with this look add the kind in brackets: sub send type 0 with sender 林海 gives
    // "来自:林海 (平台短信)", any other sub type "客户端通知".
    if (GroupMessageLook::current().smsRowKind) {
        return "来自:" + sender + " (" + (info.subSendType != 0 ? "客户端通知" : "平台短信") + ")";
    }
    return "来自:" + sender;
}

void MessageTableViewCell::setMessageInfo(const std::shared_ptr<RecentMessageInfo>& info) {
    messageInfo_ = info;
    if (!info) return;
    nameLabel->setText(nameLineOf(*info));
    const std::string time = NSDateCategory::formatDate(info->dt, 1);
    timeLabel->setText(time);
    const double width = BaseHelperText::sizeOfString(time, timeLabel->font()).width;
    Rect frame = timeLabel->frame();
    // The label is fitted to its text and moved so that it ends 5 points from the edge: on a
    // screen of 320, a time 60 points wide starts at 255. The vertical place is kept from the old
    // frame.
    frame.origin.x = ChatLayout::screenWidth() - width - 5;
    frame.size.width = width;
    timeLabel->setFrame(frame);
    contentLable->setText(combineContentString());
    // The colour follows the newest message's own read flag while the badge below follows the
    // conversation's count. A conversation without a message is drawn in black.
    const bool read = info->data && info->data->isReaded;
    contentLable->setTextColor(read ? Color::lightGray() : Color::black());
    if (info->unReadCount == 0) {
        numberCircle->setHidden(true);
    } else {
        // A reused row may have hidden the badge for its previous conversation, so it has to be
        // shown again.
        numberCircle->setHidden(false);
        numberCircle->setNumber(info->unReadCount);
    }
    auto placeholder = BaseHelperTheme::themeImageWithImageName(kPlaceholderImage);
    const std::string thumb = info->data ? info->data->senderThumb : std::string();
    if (!thumb.empty()) {
        UIImageViewCategory::setImageWithURLStr(headImageView, thumb, placeholder);
    } else {
        // Set explicitly, or a reused row would go on showing the previous sender's picture.
        headImageView->setImage(placeholder);
    }
}

std::string MessageTableViewCell::combineContentString() const {
    if (!messageInfo_ || !messageInfo_->data) return {};
    return smsRowMark(*messageInfo_->data) + smsRowBody(*messageInfo_->data);
}

std::string MessageTableViewCell::combineContentString(const RecentMessageInfo& info) {
    if (!info.data) return {};
    const auto& message = *info.data;
    std::string body = smsRowBody(message);
    // Either the conversation or the message itself can say that this is a discussion group. The
    // name goes between mark and body: a failed picture reads "[发送失败]林海:[图片]".
    if (info.chatType == chatType::kDiscussionGroup || message.groupType == chatType::kDiscussionGroup) {
        body = message.senderName + ":" + body;
    }
    return smsRowMark(message) + body;
}

double MessageTableViewCell::cellHeigthForInfo(const RecentMessageInfo& info) {
    const double height = NSStringCategory::getHeightWithText(combineContentString(info),
                                                              ChatLayout::screenWidth() - 75, ui::Font::system(13))
                              .height;
    // The 40 points cover the 35 above the summary and 5 below it. A text 32 points high gives 72;
    // one of 10 would give 50 and is raised to 55, the bottom of the 35-point avatar plus its
    // margins.
    return std::max(height + 40, 55.0);
}

std::string MessageTableViewCell::nameStringWithArray(const std::vector<std::shared_ptr<PersonModel>>& persons) {
    auto nameOf = [](const std::shared_ptr<PersonModel>& person) {
        return person ? person->name.value_or("") : std::string();
    };
    // The early returns for none and one make persons[1] below valid. A null person counts but
    // shows an empty name.
    if (persons.empty()) return {};
    if (persons.size() == 1) return "发给:" + nameOf(persons[0]);
    // Two names at most are spelled out, and the number is the total, not the rest: two persons
    // give "发给:A、B...等2人".
    return "发给:" + nameOf(persons[0]) + "、" + nameOf(persons[1]) + "...等" + std::to_string(persons.size()) + "人";
}

}  // namespace quv
