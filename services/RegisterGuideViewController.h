#pragma once
// The guided form by which a parent or a new user opens one of the
// operator's services for a phone: the phone (the account), the child's
// name, the child's city, district, school and class (from the area
// chain), the service (from the edition's service picker) and, in some
// editions, an SMS code; then the order request (100012) or the SMS
// opening screen. What rows it has, how it submits and whether it asks
// for the registration profile first is the edition's look
// (RegisterGuideLook).
//
// Opened by name (its route takes "registerType"): plain from the login
// screens, the ways screen and the scanner's service-order code; with
// registerType 1 and a service from the family list and the service
// detail; with registerType 2, presented in a stack of its own, from the
// base screen's service prompt (a class chosen then clears the service).
// The order goes out once per tap ("提 交" takes no tap until the answer;
// a time-out says where to see whether it went through, and the service's
// opening is then remembered, session/UnknownOutcomes.h: "提 交" shows
// "结果确认中", drawn grey, for that service on this and every screen that
// offers it, across a reopening, until a read of the family's services says
// it took effect or, sent once the order's time-out has passed again, that
// it did not); a chosen service whose
// price is not known shows none, and "提 交" is not offered for it.
// The area chain and the service pickers hand their choices back through
// the AreaChainForm setters. After a successful order (of which the data
// class tells every screen that shows services, session/ServiceStateNotice.h)
// the form returns to the learning-app detail, or, when it was presented,
// closes its stack. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "login/AreaChainForm.h"
#include "platform/ui/TextField.h"
#include "services/RegisterGuideLook.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class NameValueModel;
class ConfirmedCommand;
class NbButton;
class OpenBusinessViewModel;
class PerfectInfoModel;
class RootModel;
class ServiceCodeCountdown;
class TzImageValueView;
class TzNameValueView;
class TzTextFieldScrollView;

class RegisterGuideViewController : public BaseViewController,
                                    public AreaChainForm,
                                    public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "RegisterGuideViewController";
    static constexpr const char* kLearningAppDetail = "CPDetailViewController";
    static constexpr const char* kNoticeText = "提示：您的所有真实信息只用于班级身份验证，我们会严格保密。";
    static constexpr const char* kNewUserNoteText = "新用户首次开通可免费体验一个月，到期后按月计费";
    static constexpr const char* kSubmitTitle = "提 交";
    static constexpr const char* kCodeTitle = "获得验证码";
    static constexpr const char* kDoneButtonTitle = "我知道了";
    static constexpr int64_t kDoneAlertTag = 1;

    // How the form was opened: 1 from the family list or the detail (with a
    // service), 2 from the base screen's service prompt.
    int64_t registerType = 0;
    void setRegisterType(int64_t type) { registerType = type; }

    std::shared_ptr<NameValueModel> cityObj, areaObj, schoolObj, classObj;
    std::shared_ptr<OpenBusinessViewModel> bussinessObj;
    void setCityObj(std::shared_ptr<NameValueModel> city) override { cityObj = std::move(city); }
    void setAreaObj(std::shared_ptr<NameValueModel> area) override { areaObj = std::move(area); }
    void setSchoolObj(std::shared_ptr<NameValueModel> school) override { schoolObj = std::move(school); }
    void setClassObj(std::shared_ptr<NameValueModel> klass) override { classObj = std::move(klass); }
    void setBussinessObj(std::shared_ptr<OpenBusinessViewModel> business) override;
    // Opened from the service prompt (2), the form forgets its service once a class was chosen.
    void classChainReturned() override {
        if (registerType == 2) setBussinessObj(nullptr);
    }

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- Pickers ---------------------------------------------------------------------------
    // Pushes the city picker with no purpose set (0).
    void navigationToCityVC();
    // The edition's service picker for the chosen city.
    void navigationToBussinessVC();

    // ---- Filling ---------------------------------------------------------------------------
    void getPerfectInfo();
    void fillFromPerfectInfo(const PerfectInfoModel& info);
    void setDataToUI();
    void setBussinessLabelText();

    // ---- Checks, code and submitting ---------------------------------------------------------
    // The first failing check's text, "" when the form may be submitted.
    std::string validationMessage() const;
    // Closes the keyboard and shows the first failing check's text; whether none failed.
    bool checkValues();
    void getVerificationCode();
    void confirm();
    void navigationToPhoneVC();
    void OpenBusinessRequest();
    void showAlertViewWithMsg(const std::string& message);
    void alertView(TzAlertView& alert, int64_t didSelectedIndex) override;

    bool textFieldShouldReturn(platform::ui::TextField& field) override;

    // ---- Views ---------------------------------------------------------------------------------
    const RegisterGuideLook& look() const { return RegisterGuideLook::current(); }
    // Whether the child and class rows are locked (a level-gated edition and an allowed user).
    bool locksChildAndClass() const { return look().levelGated && allowed_; }
    std::shared_ptr<TzNameValueView> phoneView() const { return phoneView_; }
    std::shared_ptr<TzNameValueView> childNameView() const { return childNameView_; }
    std::shared_ptr<TzNameValueView> classView() const { return classView_; }
    std::shared_ptr<platform::ui::Label> bussinessDescLabel() const { return bussinessDescLabel_; }
    std::shared_ptr<TzImageValueView> verificationNV() const { return verificationNV_; }
    std::shared_ptr<platform::ui::Button> getCodeButton() const { return getCodeButton_; }
    std::shared_ptr<platform::ui::Label> experiencePromptLabel() const { return experiencePromptLabel_; }
    std::shared_ptr<NbButton> confirmButton() const { return confirmButton_; }
    std::shared_ptr<ServiceCodeCountdown> countdown() const { return countdown_; }

private:
    // The order's item: the chosen service's opening for the role's own family.
    void keyOrder();
    std::shared_ptr<TzNameValueView> makeRow(double y, const std::string& name, const std::string& placeholder);
    void createVerifyView(double y);
    std::string phoneText() const;
    std::string childText() const;
    std::string codeText() const;
    void ordered(const RootModel& reply);
    void pushSmsScreen(const std::string& className);

    std::string account_;
    bool allowed_ = true;
    bool openedWithService_ = false;
    std::shared_ptr<TzTextFieldScrollView> scrollView_;
    std::shared_ptr<TzNameValueView> phoneView_, childNameView_, classView_;
    std::shared_ptr<platform::ui::Label> bussinessDescLabel_, noticeLabel_, experiencePromptLabel_;
    std::shared_ptr<platform::ui::ImageView> bussinessArrow_;
    std::shared_ptr<TzImageValueView> verificationNV_;
    std::shared_ptr<platform::ui::Button> getCodeButton_;
    std::shared_ptr<NbButton> confirmButton_;
    std::shared_ptr<ServiceCodeCountdown> countdown_;
    std::shared_ptr<ConfirmedCommand> order_;
};

}  // namespace quv
