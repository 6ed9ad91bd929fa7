#pragma once
// The conversation row of the older message list: the avatar, the
// conversation's name, the newest message as one line of summary (the
// sender's name first in a discussion group, the sending or failed mark in
// front), its time and a red unread badge over the avatar's corner. The
// list gives it a height of 65. Main thread.
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class RecentMessageInfo;

class MessageMainCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "mianMessageCellId";
    static constexpr const char* kPlaceholderImage = "person_chat";
    static constexpr double kHeight = 65;

    explicit MessageMainCell(const std::string& reuseIdentifier = kIdentifier);

    const std::shared_ptr<RecentMessageInfo>& messageInfo() const { return messageInfo_; }
    void setMessageInfo(const std::shared_ptr<RecentMessageInfo>& info);
    bool isShowDeleteButton = false;

    // The summary line of a conversation (mark, then the newest message's kind or text).
    static std::string summaryOf(const RecentMessageInfo& info);

    std::shared_ptr<platform::ui::ImageView> headImageView;
    std::shared_ptr<platform::ui::Label> nameLabel;
    std::shared_ptr<platform::ui::Label> contentLable;
    std::shared_ptr<platform::ui::Label> timeLabel;
    std::shared_ptr<platform::ui::Label> countLabel;
    std::shared_ptr<platform::ui::Button> deleBtn;

private:
    void setUpContentView();

    std::shared_ptr<RecentMessageInfo> messageInfo_;
};

}  // namespace quv
