#pragma once
// Adding a school the school picker does not list: the user types the
// school's full name and confirms; the server creates it (command 100013)
// and the grade picker follows with the new school, so that a class can be
// created in it. An empty name is refused with an alert and sends nothing.
#include <memory>

#include "shell/base/BaseViewController.h"

namespace quv {

class NameValueModel;
class NbButton;
class PlaceholderTextView;

class AppendSchoolViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "AppendSchoolViewController";
    static constexpr const char* kTitle = "添加学校";
    static constexpr const char* kPlaceholder = "请输入学校全名";
    static constexpr const char* kAlertTitle = "温馨提示";
    static constexpr const char* kNoNameText = "请输入学校名称";

    std::shared_ptr<NameValueModel> cityModel;
    std::shared_ptr<NameValueModel> areaModel;
    std::shared_ptr<NameValueModel> schoolModel;

    void viewDidLoad() override;
    void createViews() override;
    void ensureButtonClick();

    std::shared_ptr<PlaceholderTextView> nameField() const { return nameField_; }
    std::shared_ptr<NbButton> ensureButton() const { return ensureButton_; }

private:
    std::shared_ptr<PlaceholderTextView> nameField_;
    std::shared_ptr<NbButton> ensureButton_;
};

}  // namespace quv
