#pragma once
// The row of the SMS and notice lists: one conversation as the sender's
// avatar, who it went to ("发给：…") or came from ("来自:…"), the time of the
// newest message ending 5 points from the right edge, its summary with the
// sending or failed mark (light grey once read) and the unread badge. Every
// setMessageInfo redraws everything, so a reused row keeps nothing of its
// previous conversation. The lists give it a height of 82. Main thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class NumberCircle;
class PersonModel;
class RecentMessageInfo;

class MessageTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "SMSListCell";
    static constexpr const char* kPlaceholderImage = "person_chat";
    static constexpr double kHeight = 82;

    explicit MessageTableViewCell(const std::string& reuseIdentifier = kIdentifier);

    const std::shared_ptr<RecentMessageInfo>& messageInfo() const { return messageInfo_; }
    void setMessageInfo(const std::shared_ptr<RecentMessageInfo>& info);
    bool isShowDeleteButton = false;

    std::shared_ptr<platform::ui::ImageView> headImageView;
    std::shared_ptr<platform::ui::Label> nameLabel;
    std::shared_ptr<platform::ui::Label> contentLable;
    std::shared_ptr<platform::ui::Label> timeLabel;
    std::shared_ptr<NumberCircle> numberCircle;
    std::shared_ptr<platform::ui::Button> deleBtn;

    // The summary shown: the mark ("[发送失败]", "[发送中]") then "[图片]",
    // "[音频]" or the text of the newest message.
    std::string combineContentString() const;
    // The same naming the sender in a discussion group ("林海:[图片]"), and
    // a row height from it (its measured height + 40, at least 55).
    static std::string combineContentString(const RecentMessageInfo& info);
    static double cellHeigthForInfo(const RecentMessageInfo& info);
    // "发给:A", "发给:A、B...等3人"; "" for nobody.
    static std::string nameStringWithArray(const std::vector<std::shared_ptr<PersonModel>>& persons);
    // The name line for the running edition and role.
    static std::string nameLineOf(const RecentMessageInfo& info);

private:
    void setUpContentView();

    std::shared_ptr<RecentMessageInfo> messageInfo_;
    double initialWidth_ = 320;
};

}  // namespace quv
