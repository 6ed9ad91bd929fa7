#pragma once
// The row of the notification lists: one notification as a white card,
// 100 points high for text only and 130 with a picture or a voice clip (its
// content type: 2 with a picture, else 3 with a clip, else 1), with the
// category icon, the title, the text on one line, the first picture or a
// horn tile, the time and, by the list's kind, the confirmation status of a
// sent notification ("全部已确认", "%d人未确认") or "取消发送" on a waiting one.
// Cells are reused per content type, so a reused cell has the layout its
// notification needs. The two-argument constructor makes a row without
// content (what the waiting notifications' placeholder shows).
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class NotificationModel;
class NotifyCopyLabel;

class MsgNotifyListCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MsgNotifyListCell";
    static constexpr int64_t kTextOnly = 1;
    static constexpr int64_t kWithPicture = 2;
    static constexpr int64_t kWithVoice = 3;
    static constexpr double kTextHeight = 100;
    static constexpr double kMediaHeight = 130;
    static constexpr const char* kAllConfirmedText = "全部已确认";
    static constexpr const char* kNotConfirmedFormat = "%d人未确认";
    static constexpr const char* kCancelTitle = "取消发送";

    explicit MsgNotifyListCell(platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::Default,
                               const std::string& reuseIdentifier = kReuseIdentifier)
        : TableViewCell(style, reuseIdentifier) {}
    MsgNotifyListCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier, int64_t contentType);

    // The notification's content type, and the reuse identifier and row height of one.
    static int64_t modelContentType(const NotificationModel& model);
    static std::string reuseIdentifierFor(int64_t contentType);
    static double heightFor(int64_t contentType) { return contentType == kTextOnly ? kTextHeight : kMediaHeight; }
    // The status text of a sent notification; "" for an ordinary one.
    static std::string statusTextFor(const NotificationModel& model);

    int64_t contentType() const { return contentType_; }
    const std::shared_ptr<NotificationModel>& notifModel() const { return model_; }
    // Fills the views for the notification and the list's kind.
    void setNotifModel(const std::shared_ptr<NotificationModel>& model, int64_t notifyType);

    std::shared_ptr<platform::ui::ImageView> imageViewCategory;
    std::shared_ptr<platform::ui::Label> fromNameLabel;
    std::shared_ptr<NotifyCopyLabel> contentLabel;
    std::shared_ptr<platform::ui::ImageView> imgView;
    std::shared_ptr<platform::ui::Label> dateLabel;
    std::shared_ptr<platform::ui::Label> addDateLabel;
    std::shared_ptr<platform::ui::Label> not_ReplyLabel;
    std::shared_ptr<platform::ui::Button> cancelSendBtn;
    std::shared_ptr<platform::ui::View> flagView;

private:
    int64_t contentType_ = 0;
    std::shared_ptr<NotificationModel> model_;
    std::shared_ptr<platform::ui::View> card_;
};

// A waiting notification's row (nothing creates it in this version).
class MsgNotifyWaitSendCell : public MsgNotifyListCell {
public:
    using MsgNotifyListCell::MsgNotifyListCell;
};

}  // namespace quv
