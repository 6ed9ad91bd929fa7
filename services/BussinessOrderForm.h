#pragma once
// What the two forms that order a learning app's service share
// (BussinessOrderViewController for the account's own phone,
// ChangeMobileNumberForBussinessOrderViewController for a typed number):
// the app and its service code set by the opener, the service's name and
// monthly fee, the code field with "发送验证码" and its 60-second countdown
// (started only once the server accepted the code request), "立即订购" with
// its loading over the window, and the end of an accepted order: the
// confirmation overlay on the window, which stays over the root screen
// after the pop until "知道了". A refused order shows "提交失败" with the
// server's text and leaves the form as it was. The order goes out once per
// tap: "立即订购" takes no tap until the answer, and a time-out says that the
// order may have gone through and where to look, a place the edition has
// (BussinessOrderLook); the app's order is then remembered
// (session/UnknownOutcomes.h): "立即订购" shows "结果确认中", drawn grey, and
// a tap says where to look, here and on the app's detail, across a
// reopening and a restart, until a read of the app (the detail's, on the
// data class's notice, session/ServiceStateNotice.h) says it was ordered or,
// sent after the order's time-out had passed again, that it was not. The fee is shown
// to the fen; an app whose price is not known shows no fee and "立即订购"
// takes no order. While a field is edited the form moves up so that the keyboard
// leaves "立即订购" in sight. The forms check neither the phone nor the code
// before ordering: the server's answer decides.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "shell/RouteHelper.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class Label;
class TextField;
}  // namespace platform::ui

namespace quv {

class ConfirmedCommand;
class CPModel;
class ReqOpenCampusService;
class ServiceCodeCountdown;
class TzTextFieldScrollView;

class BussinessOrderForm : public BaseViewController {
public:
    static constexpr const char* kTitle = "手机验证";
    static constexpr const char* kNameTitle = "业务名称:";
    static constexpr const char* kFeeTitle = "业务费用:";
    static constexpr const char* kFeeUnit = "元/月";
    static constexpr const char* kCodePlaceholder = "请输入短信验证码";
    static constexpr const char* kSendCodeTitle = "发送验证码";
    static constexpr const char* kOrderTitle = "立即订购";
    static constexpr const char* kFailedTitle = "提交失败";
    static constexpr const char* kNoCodeText = "Sorry，该应用暂时无法订购";
    static constexpr const char* kSubmittedText = "申请已经提交，请按照短信内容操作完成订购";
    static constexpr const char* kUnderstoodTitle = "知道了";
    static constexpr const char* kConfirmIcon = "comfirmIcon";

    // The route's values: "detailModel" (a std::shared_ptr<CPModel>), "businessCode" and "title".
    void takeRouteValues(const RouteParameters& parameters);

    // Set by the opener before the view loads.
    std::shared_ptr<CPModel> detailModel;
    std::string businessCode;

    int32_t timerMaxSeconds() const;
    std::shared_ptr<ServiceCodeCountdown> countdown() const { return countdown_; }
    std::shared_ptr<platform::ui::Label> bussinessNameLable() const { return bussinessNameLable_; }
    std::shared_ptr<platform::ui::Label> bussinessFeeLable() const { return bussinessFeeLable_; }
    std::shared_ptr<platform::ui::TextField> verifyCodTextView() const { return verifyCodTextView_; }
    std::shared_ptr<platform::ui::Button> sendVerifyCodeButton() const { return sendVerifyCodeButton_; }
    std::shared_ptr<platform::ui::Button> confirmButton() const { return confirmButton_; }
    // What holds the form's views and moves them above the keyboard.
    std::shared_ptr<TzTextFieldScrollView> content() const { return content_; }
    std::shared_ptr<ConfirmedCommand> orderCommand() const { return order_; }
    // The confirmation overlay's two views while it shows, else nullptr.
    std::shared_ptr<platform::ui::View> backView() const { return backView_; }
    std::shared_ptr<platform::ui::View> alertBox() const { return alertView_; }

    void sendVerifyCodeAction();
    void confirmOrderBussinessAction();
    // Shows the confirmation overlay on the window that holds the screen.
    void alertViewShow();
    // "知道了": removes the overlay.
    void cancelAction();

    void createFields() override;
    void createViews() override;
    void createEvents() override;
    // The form follows the keyboard while it is shown.
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

protected:
    // How the two forms lay out the shared views.
    struct Metrics {
        double left;  // of the captions, the code field and the order button
        platform::ui::Font nameFont;
        std::optional<platform::ui::Font> feeFont;  // nullopt: the label's default font
        double codeFieldTop;                        // below the top band
    };
    virtual Metrics metrics() const = 0;
    // The number the code is asked for; nullopt when it may not be asked.
    virtual std::optional<std::string> codePhone() = 0;
    // The order to send; nullptr when none may be sent (the form said why).
    virtual std::shared_ptr<ReqOpenCampusService> order() = 0;
    // The server accepted the code request for the number.
    virtual void codeSent(const std::string&) {}
    // The fields typed into, which the keyboard must not hide "立即订购" from.
    virtual std::vector<std::shared_ptr<platform::ui::TextField>> typedFields();

    std::shared_ptr<TzTextFieldScrollView> content_;
    std::shared_ptr<platform::ui::View> topView_;
    std::shared_ptr<platform::ui::Label> bussinessTitleLable_, bussinessNameLable_, bussinessFeeTitleLabel_,
        bussinessFeeLable_, label_;
    std::shared_ptr<platform::ui::TextField> verifyCodTextView_;
    std::shared_ptr<platform::ui::Button> sendVerifyCodeButton_, confirmButton_;
    std::shared_ptr<ServiceCodeCountdown> countdown_;
    std::shared_ptr<platform::ui::View> backView_, alertView_;
    std::shared_ptr<ConfirmedCommand> order_;

    // The name and the fee of the app.
    void updateLabelDate();
    // A white field with the grey border and centred 14-point text.
    static void styleField(platform::ui::TextField& field, const std::string& placeholder);
};

}  // namespace quv
