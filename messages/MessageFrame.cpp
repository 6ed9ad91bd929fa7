#include "messages/MessageFrame.h"

#include <algorithm>
#include <limits>

#include "helpers/BaseHelperText.h"
#include "helpers/NSDateCategory.h"
#include "messages/ChatLayout.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "platform/ui/Text.h"

namespace quv {

namespace ui = platform::ui;

namespace {

constexpr double kAvatarSide = 40;
constexpr double kMargin = 10;
constexpr double kContentWidth = 180;

ui::Size measured(const std::optional<std::string>& text) {
    return BaseHelperText::getSizeWithString(text.value_or(""), ui::Font::system(15), kContentWidth,
                                             std::numeric_limits<double>::max());
}

}  // namespace

void MessageFrame::setMessageInfo(const std::shared_ptr<MessageInfo>& message) {
    messageInfo_ = message;
    if (!message) return;
    const double width = ChatLayout::screenWidth();
    double top = 0;
    if (showTime) {
        const std::string time = NSDateCategory::formatDate(message->dt, 1);
        const ui::Size size = BaseHelperText::sizeOfString(time, ui::Font::system(12));
        timeF_ = {(width - size.width) / 2, kMargin, size.width + 15, size.height + 10};
        top = timeF_.maxY() + kMargin;
    }
    const double iconX = isMe ? width - kMargin - kAvatarSide : kMargin;
    iconF_ = {iconX, top, kAvatarSide, kAvatarSide};
    ui::Size content;
    switch (message->messageType) {
        case messageType::kText:
            content = measured(message->content);
            break;
        case messageType::kPicture:
            content = {30, 30};
            break;
        case messageType::kVoice:
            content = {30, 10};
            break;
        case messageType::kLink:
            content = measured(message->title);
            break;
        default:
            break;
    }
    const double contentX = isMe ? iconX - kMargin - content.width - 25 - 15 : iconX + kAvatarSide + kMargin;
    contentF_ = {contentX, top, content.width + 40, content.height + 25};
    cellHeight_ = std::max(contentF_.maxY(), iconF_.maxY()) + kMargin;
}

bool MessageFrame::curtTimeCompareLastTimeWith(const platform::Date& current,
                                               const std::optional<platform::Date>& last) {
    return !last || current.timeIntervalSince(*last) > kTimeRuleSeconds;
}

bool MessageFrame::compareWithNow(const platform::Date& date) {
    return platform::Date::now().timeIntervalSince(date) >= kTimeRuleSeconds;
}

}  // namespace quv
