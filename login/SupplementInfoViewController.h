#pragma once
// The registration-details form: a role's details completed before the
// role is used (for a parent the child's name and sex, for every role the
// city and district, the school and class, for a business application the
// business). It opens the area chain for the city and the school, takes
// the choices back through its setters and shows them again each time it
// reappears; it submits them (command 100015, with the remembered
// password), tells the outcome in an alert and, from that alert, signs the
// user in again so that the new or completed role takes effect.
//
// Why it is shown (supplementInfoFromType): 0 a new account (ids of the
// form, a skip link), 1 a role added to a signed-in account, 2 an
// application to open a business (business row and notice; the known
// details are loaded when signed in), 3 an application without a business.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "login/AreaChainForm.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class Label;
class View;
}  // namespace platform::ui

namespace quv {

class NameValueModel;
class NbButton;
class OpenBusinessViewModel;
class PerfectInfoModel;
class TzNameValueView;
class TzTextFieldScrollView;

class SupplementInfoViewController : public BaseViewController, public AreaChainForm {
public:
    static constexpr const char* kClassName = "SupplementInfoViewController";
    enum FromType : int64_t { kNewAccount = 0, kAddedRole = 1, kBusinessApplication = 2, kApplication = 3 };
    static constexpr int64_t kBoy = 1;
    static constexpr int64_t kGirl = 2;

    static constexpr const char* kNoChildNameText = "请输入孩子姓名";
    static constexpr const char* kNoCityText = "请选择一个城市";
    static constexpr const char* kNoDistrictText = "请选择一个镇区";
    static constexpr const char* kNoSchoolText = "请选择一所学校";
    static constexpr const char* kNoClassText = "请选择相应的班级";
    static constexpr const char* kNoBusinessText = "请选择业务";
    static constexpr const char* kSkipText = "跳过此步骤,完成注册";
    static constexpr const char* kNoticeText = "提示：您的所有真实信息只用于班级身份验证，我们会严格保密。";
    static constexpr const char* kAlertTitle = "提示";
    static constexpr const char* kAlertButton = "确定";
    static constexpr const char* kRegisteredFormat = "恭喜您，注册成功！您的账号为：%@";
    static constexpr const char* kRoleAddedText = "角色添加成功！";
    static constexpr const char* kAppliedText = "恭喜，您的申请已成功提交，请耐心等待审核结果。";

    // ---- Set by the opener ----------------------------------------------------
    int64_t supplementInfoFromType = kNewAccount;
    void setSupplementInfoFromType(int64_t type) { supplementInfoFromType = type; }
    // 1 teacher, 2 parent; 0 when the opener sets none.
    int64_t selectedRole = 0;
    // The new account's ids (used only for a new account).
    int64_t joinId = 0;
    int64_t accountId = 0;

    // ---- Chosen values (set by the pickers on their way back) -----------------
    std::shared_ptr<NameValueModel> cityObj, areaObj, schoolObj, gradeObj, classObj;
    std::shared_ptr<OpenBusinessViewModel> bussinessObj;
    void setCityObj(std::shared_ptr<NameValueModel> city) override { cityObj = std::move(city); }
    void setAreaObj(std::shared_ptr<NameValueModel> area) override { areaObj = std::move(area); }
    void setSchoolObj(std::shared_ptr<NameValueModel> school) override { schoolObj = std::move(school); }
    void setClassObj(std::shared_ptr<NameValueModel> klass) override { classObj = std::move(klass); }
    void setGradeObj(std::shared_ptr<NameValueModel> grade) override { gradeObj = std::move(grade); }
    void setBussinessObj(std::shared_ptr<OpenBusinessViewModel> business) override {
        bussinessObj = std::move(business);
    }

    // The child's sex: 1 boy, 2 girl.
    int64_t stuSex = kBoy;

    // ---- Life cycle -------------------------------------------------------------
    void viewDidLoad() override;
    void createViews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- Operations ----------------------------------------------------------------
    void navigationToCityVC();
    void navigationToSchoolVC();
    // The business picker by name, with the city (nothing opens while no
    // screen of that name is registered).
    void navigationToBussinessVC();
    // Shows the chosen values.
    void setDataToUI();
    // Fills the form from the details the server knows (nothing without a city id).
    void fillWithPerfectInfo(const PerfectInfoModel& info);
    // The first failing check's prompt, in order; whether all passed.
    bool checkValues();
    void confirm();
    // The outcome alert; its only button signs in.
    void navigationToHomeVC();
    void requestLogin();
    // The sex choices.
    void selectedRoleTapGesture(platform::ui::View& choice);
    void selectedRoleButttonAction(platform::ui::Button& button);
    void selecteRoleView(platform::ui::View* choice, bool isSelected);

    // ---- Views (nullptr for a row the case does not show) ----------------------
    std::shared_ptr<TzTextFieldScrollView> scrollView() const { return scrollView_; }
    std::shared_ptr<TzNameValueView> childNameView() const { return childNameView_; }
    std::shared_ptr<TzNameValueView> childSexView() const { return childSexView_; }
    std::shared_ptr<TzNameValueView> cityNameView() const { return cityNameView_; }
    std::shared_ptr<TzNameValueView> schoolNameView() const { return schoolNameView_; }
    std::shared_ptr<TzNameValueView> businessView() const { return businessView_; }
    std::shared_ptr<platform::ui::View> boyView() const { return boyView_; }
    std::shared_ptr<platform::ui::View> girlView() const { return girlView_; }
    std::shared_ptr<NbButton> confirmButton() const { return confirmButton_; }
    std::shared_ptr<platform::ui::Label> promoptLabel() const { return promoptLabel_; }
    std::shared_ptr<platform::ui::Label> skipLabel() const { return skipLabel_; }

private:
    bool asksForChild() const;
    std::shared_ptr<TzNameValueView> addRow(double y, const std::string& name, const std::string& placeholder);
    void makeRowTappable(const std::shared_ptr<TzNameValueView>& row, void (SupplementInfoViewController::*action)());
    void createRoleView();
    std::shared_ptr<platform::ui::View> creatRoleViewRadioButtonWithRole(int64_t role, double x);
    std::string childName() const;

    std::shared_ptr<TzTextFieldScrollView> scrollView_;
    std::shared_ptr<TzNameValueView> childNameView_, childSexView_, cityNameView_, schoolNameView_, businessView_;
    std::shared_ptr<platform::ui::View> boyView_, girlView_;
    std::shared_ptr<NbButton> confirmButton_;
    std::shared_ptr<platform::ui::Label> promoptLabel_, skipLabel_;
};

}  // namespace quv
