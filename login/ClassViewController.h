#pragma once
// The class picker that ends the area chain: the classes of the chosen
// school (list request type 4, with the current role's join id for
// purpose 2), or, above the grade picker, the numbered classes 1班 to 20班
// without a request and without a search bar. The choice goes back to the
// form by the look (AccountFormsLook) and purpose: to the
// registration-details form (a numbered class is first created on the
// server) or the join application (purpose 3) where the look sends it back
// to the account forms; elsewhere to the student's service order (purpose 4)
// or the business-opening form.
#include <memory>

#include "login/AreaPickerViewController.h"

namespace quv {

class ClassViewController : public AreaPickerViewController {
public:
    static constexpr const char* kClassName = "ClassViewController";
    static constexpr const char* kTitle = "选择班级";
    static constexpr int64_t kListType = 4;
    static constexpr int kNumberedClasses = 20;

    void createViews() override;
    void requestData() override;
    void didSelectNameValModel(platform::ui::TableView&, const platform::ui::IndexPath&,
                               const std::shared_ptr<NameValueModel>& item) override;
    void navigationToBussinessVC(const std::shared_ptr<NameValueModel>& klass);
    // Pushes the grade picker for this city, district and school.
    void navigationToAppendView();

    // Whether the screen below is the grade picker (taken when the views are built).
    bool isAboveGradePicker() const;

private:
    void requestAddClass(const std::shared_ptr<NameValueModel>& klass);
    std::weak_ptr<platform::ui::ViewController> preVC_;
};

}  // namespace quv
