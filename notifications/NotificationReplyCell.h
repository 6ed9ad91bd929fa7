#pragma once
// One reply to a notification: the replier's round avatar, name and reply
// time on one line and the reply text, wrapped, beneath. The all-replies
// list and the sender's reply box size their rows with its height rule.
// Main thread only.
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class NotificationReplyModel;

class NotificationReplyCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "NotificationReplyCell";
    static constexpr const char* kAvatarPlaceholder = "person_chat";
    // The reply text's top and the room under it.
    static constexpr double kTextTop = 35;
    static constexpr double kTextBottom = 5;

    explicit NotificationReplyCell(platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::Default,
                                   const std::string& reuseIdentifier = kReuseIdentifier);

    const std::shared_ptr<NotificationReplyModel>& notificationReplyModel() const { return model_; }
    void setNotificationReplyModel(const std::shared_ptr<NotificationReplyModel>& model);
    // The row height of the reply: its measured text height plus 40.
    static double getNotificationReplyCellHeightByNotificationReplyModel(const NotificationReplyModel& model);

    std::shared_ptr<platform::ui::ImageView> iconImgView;
    std::shared_ptr<platform::ui::Label> titleLabel;
    std::shared_ptr<platform::ui::Label> timeLabel;
    std::shared_ptr<platform::ui::Label> subTitleLabel;

private:
    std::shared_ptr<NotificationReplyModel> model_;
};

}  // namespace quv
