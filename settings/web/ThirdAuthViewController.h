#pragma once
// The consent screen ("授权信息") on which the user lets another application,
// a partner app the back end knows by its app id, use this client's
// sign-in: its icon, name and description, the permissions it asks for,
// "取消" and "允许". Setting `thirdId` loads the app's record (command
// 10083); "允许" asks for an authorisation (command 10084) and hands the
// reply back through the app's URL scheme as the record names it, as a
// query of percent-encoded pairs; "取消" returns to the app without it.
// The reply goes only to a verified receiver: the scheme of another
// installed app (never a web, file, script or bridge scheme, nor this
// client's own); for any other scheme nothing is opened and the alert
// "由于某种原因，无法返回到<name>" shows. Presented modally; every way out
// dismisses it. Main thread only.
#include <memory>
#include <string>

#include "shell/base/BaseViewController.h"

namespace platform::ui {
class ScrollView;
}

namespace quv {

class CPModel;
class NbButton;

class ThirdAuthViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "ThirdAuthViewController";
    static constexpr const char* kTitle = "授权信息";
    static constexpr const char* kLoadingText = "正在加载产品信息...";
    static constexpr const char* kLoadFailedText = "加载产品信息失败...";
    static constexpr const char* kHintTitle = "温馨提示";
    static constexpr const char* kCannotReturnText = "由于某种原因，无法返回到";
    static constexpr const char* kAuthFailedText = "授权失败，请重试。";

    ThirdAuthViewController();

    std::string thirdId;
    // Stores the app id and loads the app's record.
    void setThirdId(const std::string& appId);
    const std::shared_ptr<CPModel>& thirdCpModel() const { return thirdCpModel_; }

    void viewDidLoad() override;
    // The content, once the record is there (and only once).
    void initView();
    // One permission row, the screen's width and 35 points high.
    std::shared_ptr<platform::ui::View> authOption(const std::string& text, bool hasCheck);
    void acceptBtnThirdAuthAction();
    void cancelButtonThirdAuthAction();

    std::shared_ptr<NbButton> acceptButton() const { return accept_; }
    std::shared_ptr<NbButton> cancelButton() const { return cancel_; }
    std::shared_ptr<NbButton> barCancelButton() const { return barCancel_; }
    std::shared_ptr<platform::ui::View> permissionPanel() const { return panel_; }

private:
    void cannotReturn();
    std::shared_ptr<CPModel> thirdCpModel_;
    std::shared_ptr<platform::ui::ScrollView> scroll_;
    std::shared_ptr<platform::ui::View> panel_;
    std::shared_ptr<NbButton> accept_, cancel_, barCancel_;
};

}  // namespace quv
