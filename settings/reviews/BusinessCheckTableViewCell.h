#pragma once
// A parent's service application: the picture, the name, the phone, the
// school and class, and either "通过审核" (waiting) or the approval time.
// The button asks "确定通过该家长信息的审核？" before it tells the delegate.
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class BusinessCheckTableViewCellDelegate;
class NbButton;
class ServiceCheck4UserModel;

class BusinessCheckTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kCheckTitle = "通过审核";
    static constexpr const char* kConfirmText = "确定通过该家长信息的审核？";
    static constexpr const char* kPlaceholder = "person_chat";
    // The confirmation's "确定" and "取消" buttons, under white titles.
    static platform::ui::Color confirmColour();
    static platform::ui::Color cancelColour();

    explicit BusinessCheckTableViewCell(std::string reuseIdentifier);

    std::weak_ptr<BusinessCheckTableViewCellDelegate> checkDelegate;
    const std::shared_ptr<ServiceCheck4UserModel>& model() const { return model_; }
    void setModel(std::shared_ptr<ServiceCheck4UserModel> model);

    // Asks for the confirmation; "确定" tells the delegate, "取消" nothing.
    void checkAction();

    std::shared_ptr<platform::ui::ImageView> thumb() const { return thumb_; }
    std::shared_ptr<platform::ui::Label> nameLabel() const { return name_; }
    std::shared_ptr<platform::ui::Label> phoneLabel() const { return phone_; }
    std::shared_ptr<platform::ui::Label> schoolLabel() const { return school_; }
    std::shared_ptr<platform::ui::Label> timeLabel() const { return time_; }
    std::shared_ptr<NbButton> checkBtn() const { return checkBtn_; }
    void layoutSubviews() override;

private:
    void confirmed();
    std::shared_ptr<ServiceCheck4UserModel> model_;
    std::shared_ptr<platform::ui::ImageView> thumb_;
    std::shared_ptr<platform::ui::Label> name_;
    std::shared_ptr<platform::ui::Label> phone_;
    std::shared_ptr<platform::ui::Label> school_;
    std::shared_ptr<platform::ui::Label> time_;
    std::shared_ptr<NbButton> checkBtn_;
    bool wired_ = false;
};

}  // namespace quv
