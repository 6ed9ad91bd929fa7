#pragma once
// A teacher adds a new student to a class: the student's name, a parent's
// mobile number (typed as 3, 4 and 4 digits with spaces), and whether that
// parent is invited into the class circle at once. "确认" checks the two,
// sends the new student (command 100724) and, once it went through, closes
// the screen a second later.
#include <memory>
#include <string>

#include "platform/ui/TextField.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

class ClassModel;

class BusinessAddStuentViewController : public BaseViewController, public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "BusinessAddStuentViewController";
    static constexpr const char* kTitle = "新学生信息添加";
    static constexpr int64_t kNameTag = 101;
    static constexpr int64_t kPhoneTag = 102;
    static constexpr const char* kInvitedText = "已向学生家长发出邀请";
    static constexpr const char* kAddedText = "新增学生成功";

    // The class to add to, set by the opener.
    std::shared_ptr<ClassModel> classInfo;
    // The fields' texts, taken at each confirmation.
    std::string stuName, stuPhone;

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void clickInviteParentsBtn();
    bool isInviting() const;
    // The first failing check's text for the typed name and phone, "" when both pass.
    static std::string validationMessage(const std::string& name, const std::string& phone);
    void confirmButtonClick();
    void sendRequestInviteParentsWithName(const std::string& name, const std::string& phone);
    bool shouldChangeCharactersInRange(platform::ui::TextField& field, platform::ui::Range range,
                                       const std::string& replacement) override;

    std::shared_ptr<platform::ui::TextField> studentNameField() const { return nameField_; }
    std::shared_ptr<platform::ui::TextField> studentPhoneField() const { return phoneField_; }
    std::shared_ptr<platform::ui::Button> btnInviteParents() const { return checkBox_; }

private:
    std::shared_ptr<platform::ui::View> makeInputRow(double y, const char* background, const char* icon,
                                                     const std::shared_ptr<platform::ui::TextField>& field);

    std::shared_ptr<platform::ui::Label> classLabel_, explanation_;
    std::shared_ptr<platform::ui::TextField> nameField_, phoneField_;
    std::shared_ptr<platform::ui::View> userNameView_, studentPhoneView_;
    std::shared_ptr<platform::ui::Button> checkBox_;
    std::shared_ptr<platform::ui::Label> checkLabel_;
};

}  // namespace quv
