#pragma once
// One row of the classic chat: a message with whether the row shows a time
// label and whether the message is the user's own. Setting the message also
// lays out a simple chat row for the screen's width (time label, avatar,
// content button) and its height, which the dictionary chat row draws;
// set the two flags first (a flag changed later moves no frame).
//
// Time label: the message's time (formatDate type 1) in font 12, centred,
// 15 wider and 10 higher than its text, 10 from the top; the message part
// starts 10 below it. Avatar 40 x 40, 10 from the side of its sender.
// Content button: the content and margins of 40 across and 25 down, 10 from
// the avatar: a text in font 15 within 180 points, a picture (30, 30), a
// clip (30, 10), a link's title as a text; nothing for other types. Height:
// the lower of the content and the avatar, + 10.
#include <memory>
#include <optional>

#include "platform/foundation/Date.h"
#include "platform/ui/Geometry.h"

namespace quv {

class MessageInfo;

class MessageFrame {
public:
    static constexpr double kTimeRuleSeconds = 300;

    const std::shared_ptr<MessageInfo>& messageInfo() const { return messageInfo_; }
    void setMessageInfo(const std::shared_ptr<MessageInfo>& message);
    bool showTime = false;
    bool isMe = false;

    const platform::ui::Rect& timeF() const { return timeF_; }
    const platform::ui::Rect& iconF() const { return iconF_; }
    const platform::ui::Rect& contentF() const { return contentF_; }
    double cellHeight() const { return cellHeight_; }

    // Whether a time label is due: no last time, or more than 300 s after it.
    static bool curtTimeCompareLastTimeWith(const platform::Date& current, const std::optional<platform::Date>& last);
    // Whether the moment is at least 300 s past.
    static bool compareWithNow(const platform::Date& date);

private:
    std::shared_ptr<MessageInfo> messageInfo_;
    platform::ui::Rect timeF_;
    platform::ui::Rect iconF_;
    platform::ui::Rect contentF_;
    double cellHeight_ = 0;
};

}  // namespace quv
