#pragma once
// The phone binding ("绑定手机"): one number field that shows the digits as
// 3-4-4 groups, a bind button and the hint that only the operator's own
// numbers earn points. The field's border turns green as the eleventh digit
// comes in and light grey again on a deletion; a twelfth digit is refused.
// Binding sends the bare digits when there are exactly eleven (else
// "请输入正确的手机号码"); success offers the monthly points ("查看积分") or
// the exchange page ("兑换积分") in an alert a tap beside it does not close;
// a number that is not the operator's (code -1) gets a notice whose button
// closes the screen; any other failure is shown as a prompt and the field
// keeps its text. The binding goes out once per tap: "绑定" takes no tap
// until the answer, and a time-out says where to see whether it was bound;
// the binding is then remembered (session/UnknownOutcomes.h): "绑定" shows
// "结果确认中", drawn grey, on every opening and across a restart, until a
// read of the points centre (the screen reads no bound number of its own)
// is sent once the binding's time-out has passed again: the screen sends
// one itself at that moment, or as it opens where that time has passed.
//
// Pushed by the discovery screens, or presented by name at the root of a
// stack of its own. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TextField.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Label;
}

namespace quv {

class BindPhoneResultModel;
class ConfirmedCommand;
class NbButton;

class BindingPhoneViewController : public BaseViewController, public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "BindingPhoneViewController";
    static constexpr const char* kTitle = "绑定手机";
    static constexpr const char* kPromptText = "请输入兑换手机号码";
    static constexpr const char* kMask = "***-****-****";
    static constexpr const char* kBindTitle = "绑定";
    static constexpr const char* kHintText = "注：建议绑定Haldorn号码，可以获得积分";
    static constexpr const char* kWrongNumberText = "请输入正确的手机号码";
    static constexpr const char* kBoundText = "兑换手机绑定成功！";
    static constexpr const char* kShowPointsTitle = "查看积分";
    static constexpr const char* kExchangeTitle = "兑换积分";
    static constexpr const char* kNoticeTitle = "温馨提示";
    static constexpr const char* kNotOperatorText = "您绑定的非Haldorn手机将不能获得积分";
    // Said when the binding timed out or ended without an answer.
    static constexpr const char* kUnknownResultText = "绑定可能已完成，请稍后在“积分中心”中查看，勿重复绑定";
    static constexpr int64_t kNotOperatorAlertTag = 1000;
    static constexpr size_t kNumberDigits = 11;

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void tapGestureAction();
    void bindingPhoneAction();
    void navigationToPointMainVC();
    void convertWithUrl(const std::optional<std::string>& url);
    void alertView(TzAlertView& alert, int64_t index) override;

    bool shouldChangeCharactersInRange(platform::ui::TextField& field, platform::ui::Range range,
                                       const std::string& replacement) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;

    // ---- Views (read by tests) -------------------------------------------------------------
    std::shared_ptr<platform::ui::Label> converPhoneLabel;
    std::shared_ptr<platform::ui::TextField> phoneTextFiled;
    std::shared_ptr<NbButton> bindingBtn;
    std::shared_ptr<platform::ui::Label> warningLabel;

private:
    void setBorderColor(const platform::ui::Color& color);
    void bound(const std::shared_ptr<BindPhoneResultModel>& result);
    void refused(const std::string& text, int64_t code);

    std::shared_ptr<ConfirmedCommand> binding_;
};

}  // namespace quv
