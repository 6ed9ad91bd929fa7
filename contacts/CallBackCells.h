#pragma once
// The rows of the call-back screens: a past call-back call in the dial pad
// (name, number, when and for how long) and a person of the multi-party
// screen (a fixed mark, the avatar and the name).
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class CTDRecordModel;
class PersonModel;

class PhoneRecordCell : public platform::ui::TableViewCell {
public:
    static constexpr double kHeight = 60;
    explicit PhoneRecordCell(const std::string& reuseIdentifier);

    // Fills the row; a duration below 1 becomes 0 on the record itself.
    void updateCTDRecordData(const std::shared_ptr<CTDRecordModel>& record);
    // "HH:mm" today, "昨天" yesterday, "yyyy-MM-dd" otherwise; "" without a date.
    static std::string callTimeText(const CTDRecordModel& record);

    std::shared_ptr<platform::ui::Label> userNameLabel() const { return userNameLabel_; }
    std::shared_ptr<platform::ui::Label> phoneNumLabel() const { return phoneNumLabel_; }
    std::shared_ptr<platform::ui::Label> callTimeLabel() const { return callTimeLabel_; }
    std::shared_ptr<platform::ui::Label> usedTimeLabel() const { return usedTimeLabel_; }

private:
    std::shared_ptr<platform::ui::Label> userNameLabel_, phoneNumLabel_, callTimeLabel_, usedTimeLabel_;
};

class CalledPhoneCell : public platform::ui::TableViewCell {
public:
    static constexpr double kHeight = 44;
    explicit CalledPhoneCell(const std::string& reuseIdentifier);

    // A nil person changes nothing.
    void updateCellData(const std::shared_ptr<PersonModel>& person);

    std::shared_ptr<platform::ui::Button> statusButton() const { return statusButton_; }
    std::shared_ptr<platform::ui::ImageView> userHeadView() const { return userHeadView_; }
    std::shared_ptr<platform::ui::Label> userNameLabel() const { return userNameLabel_; }

private:
    std::shared_ptr<platform::ui::Button> statusButton_;
    std::shared_ptr<platform::ui::ImageView> userHeadView_;
    std::shared_ptr<platform::ui::Label> userNameLabel_;
};

}  // namespace quv
