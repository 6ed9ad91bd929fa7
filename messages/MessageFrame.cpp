/*
 * Turns one message into the rectangles of a chat row, and tells when a time label is due.
 * setMessageInfo works from the top down: the label pushes the avatar and the content button
 * lower, and the height follows from those two.
 */
#include "messages/MessageFrame.h"

#include <algorithm>
#include <limits>

#include "helpers/BaseHelperText.h"
#include "messages/ChatLayout.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "platform/ui/Text.h"
#include "utilities/NSDateCategory.h"

namespace quv {

namespace ui = platform::ui;

namespace {

constexpr double kFrameAvatarSide = 40;
constexpr double kFrameMargin = 10;
constexpr double kFrameContentWidth = 180;

ui::Size frameMeasured(const std::optional<std::string>& text) {
    return BaseHelperText::getSizeWithString(text.value_or(""), ui::Font::system(15), kFrameContentWidth,
                                             std::numeric_limits<double>::max());
}

}  // namespace

void MessageFrame::setMessageInfo(const std::shared_ptr<MessageInfo>& message) {
    messageInfo_ = message;
    // A null message replaces the stored one, but the frames and the height keep their last
    // values.
    if (!message) return;
    const double width = ChatLayout::screenWidth();
    double top = 0;
    if (showTime) {
        const std::string time = NSDateCategory::formatDate(message->dt, 1);
        const ui::Size size = BaseHelperText::sizeOfString(time, ui::Font::system(12));
        timeF_ = {(width - size.width) / 2, kFrameMargin, size.width + 15, size.height + 10};
        // A time text 14 high gives a label from 10 to 34, so the avatar and the content start at
        // 44.
        top = timeF_.maxY() + kFrameMargin;
    }
    const double iconX = isMe ? width - kFrameMargin - kFrameAvatarSide : kFrameMargin;
    iconF_ = {iconX, top, kFrameAvatarSide, kFrameAvatarSide};
    ui::Size content;
    switch (message->messageType) {
        case messageType::kText:
            content = frameMeasured(message->content);
            break;
        case messageType::kPicture:
            content = {30, 30};
            break;
        case messageType::kVoice:
            content = {30, 10};
            break;
        case messageType::kLink:
            content = frameMeasured(message->title);
            break;
        default:
            break;
    }
    // The 25 and 15 make up the 40 added to the width below. On a screen 320 wide an own avatar
    // stands at 270; content 100 wide then starts at 120 and ends at 260, 10 before the avatar.
    const double contentX =
        isMe ? iconX - kFrameMargin - content.width - 25 - 15 : iconX + kFrameAvatarSide + kFrameMargin;
    contentF_ = {contentX, top, content.width + 40, content.height + 25};
    cellHeight_ = std::max(contentF_.maxY(), iconF_.maxY()) + kFrameMargin;
}

// Exactly 300 s after the last time gives no label here, while compareWithNow already answers true
// at 300 s.
bool MessageFrame::curtTimeCompareLastTimeWith(const platform::Date& current,
                                               const std::optional<platform::Date>& last) {
    return !last || current.timeIntervalSince(*last) > kTimeRuleSeconds;
}

bool MessageFrame::compareWithNow(const platform::Date& date) {
    return platform::Date::now().timeIntervalSince(date) >= kTimeRuleSeconds;
}

}  // namespace quv
