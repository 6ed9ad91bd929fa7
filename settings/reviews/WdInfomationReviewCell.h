#pragma once
// One member's waiting application to change the name or class he appears
// under: picture, present name, what he asks to change, and when.
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class InfoChangeApplyModel;

class WdInfomationReviewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "WdInfomationReviewCell";

    // "申请变更班级和姓名", "申请变更班级", "申请变更姓名" or "".
    static std::string changeText(const InfoChangeApplyModel& apply);

    WdInfomationReviewCell();
    void setApply(const InfoChangeApplyModel& apply);

    std::shared_ptr<platform::ui::ImageView> avatarImageView() const { return avatarImageView_; }
    std::shared_ptr<platform::ui::Label> nameLabel() const { return nameLabel_; }
    std::shared_ptr<platform::ui::Label> changeInfoLabel() const { return changeInfoLabel_; }
    std::shared_ptr<platform::ui::Label> timeLabel() const { return timeLabel_; }

private:
    std::shared_ptr<platform::ui::ImageView> avatarImageView_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<platform::ui::Label> changeInfoLabel_;
    std::shared_ptr<platform::ui::Label> timeLabel_;
};

}  // namespace quv
