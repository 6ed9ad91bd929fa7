#pragma once
// Asks the user to let a learning app (another app on the device) use the
// signed-in account ("授权信息", then the app's name): its icon, name and
// description, the three permissions it gets, "取消" and "允许". Allowing
// fetches the app's token (command 10084) and returns to the app through
// the URL scheme of the back end's record of it (command 10083), the reply's
// pairs as its query; cancelling returns without them. The token goes only
// to another installed app's scheme; otherwise, and whenever the way back
// cannot be opened, the alert "由于某种原因，无法返回到<name>" comes and the
// screen stays. Presented modally after `cpId` is set. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "shell/base/BaseViewController.h"

namespace platform::ui {
class ScrollView;
}

namespace quv {

class CPModel;
class NbButton;

class CPAuthViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "CPAuthViewController";
    static constexpr const char* kTitle = "授权信息";
    static constexpr const char* kLoadingText = "正在加载产品信息...";
    static constexpr const char* kCheckPicture = "check_selected.png";

    CPAuthViewController();
    int64_t cpId = 0;
    void setCpId(int64_t id) { cpId = id; }
    const std::shared_ptr<CPModel>& cpInfo() const { return cpInfo_; }
    std::shared_ptr<NbButton> cancelButton() const { return cancel_; }
    std::shared_ptr<NbButton> allowButton() const { return allow_; }
    std::shared_ptr<platform::ui::View> panel() const { return panel_; }

    void createViews() override;
    void createEvents() override;
    void initView();
    std::shared_ptr<platform::ui::View> authOption(const std::string& text, bool hasCheck);
    void cancelAction();
    void allowAction();

private:
    void cannotReturn();
    std::shared_ptr<CPModel> cpInfo_;
    std::shared_ptr<platform::ui::ScrollView> scroll_;
    std::shared_ptr<platform::ui::View> panel_;
    std::shared_ptr<NbButton> cancel_;
    std::shared_ptr<NbButton> allow_;
};

}  // namespace quv
