#pragma once
// The school picker of the area chain: the schools of the chosen district
// (list request type 3, with the current role's join id for purpose 2). A
// school leads to the class picker with the same purpose; for a person's
// own profile (purpose 5) it goes to the person-detail screen instead, and
// a link to customer service sits under the list.
#include <memory>

#include "login/AreaPickerViewController.h"

namespace platform::ui {
class Button;
}

namespace quv {

class SchoolViewController : public AreaPickerViewController {
public:
    static constexpr const char* kClassName = "SchoolViewController";
    static constexpr const char* kTitle = "选择学校";
    static constexpr int64_t kListType = 3;
    static constexpr const char* kServiceLinkTitle = "没有找到孩子所在学校？点击这里问客服吧~";
    static constexpr const char* kPersonDetailScreen = "PersonDetailViewController";
    static constexpr const char* kPersonDetailFunction = "popToPersonDetailViewController";
    static constexpr const char* kCustomerServiceScreen = "CustomerServiceViewController";

    void createViews() override;
    void requestData() override;
    void didSelectNameValModel(platform::ui::TableView&, const platform::ui::IndexPath&,
                               const std::shared_ptr<NameValueModel>& item) override;
    void navigationToClassVC(const std::shared_ptr<NameValueModel>& school);
    // Pushes the add-school screen for this city and district.
    void navigationToAppendView();
    // Opens customer service by name (purpose 5's link).
    void bottomBtnClicked();

    std::shared_ptr<platform::ui::Button> bottomButton() const { return bottomButton_; }

private:
    std::shared_ptr<platform::ui::Button> bottomButton_;
};

}  // namespace quv
