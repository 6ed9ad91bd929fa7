#pragma once
// The settings list of the signed-in user (or of nobody): the push switch
// of the current role, clearing the chat records and three caches, the app
// lock's switch with its PIN flow, the version row (a check outside the App
// Store build), the feature-introduction page, the guide pages and in one
// edition the update record. Which rows show is decided once, when the
// screen is built, from the role, the sign-in, the App Store flag and the
// edition; a hidden strip near the bottom shows the channel and build on a
// one-second press. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "logic-bases/BaseLogicViewController.h"
#include "platform/ui/TableView.h"
#include "settings/setup/AppLockFlow.h"
#include "settings/setup/SharePopBackViewDelegate.h"

namespace platform::ui {
class Switch;
class View;
}  // namespace platform::ui

namespace quv {

struct SetupLook;

class SetupViewController : public BaseLogicViewController,
                            public SharePopBackViewDelegate,
                            public platform::ui::TableViewDataSource,
                            public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "SetupViewController";
    static constexpr const char* kTitle = "设置";
    static constexpr const char* kPushRow = "消息通知";
    static constexpr const char* kClearRow = "清除缓存";
    static constexpr const char* kLockRow = "密码锁设置";
    static constexpr const char* kCheckRow = "检查更新";
    static constexpr const char* kVersionRow = "当前版本";
    static constexpr const char* kIntroductionRow = "功能介绍";
    static constexpr const char* kGuideRow = "欢迎页";
    static constexpr const char* kUpdateRecordRow = "更新记录";
    static constexpr const char* kCheckingText = "正在检查更新…";
    static constexpr const char* kCheckFailedText = "检查更新失败";
    static constexpr const char* kNoFunctionAddressText = "服务端未提供功能地址";
    static constexpr int64_t kPushSwitchTag = 1000;
    static constexpr int64_t kLockSwitchTag = 2000;

    using Lists = std::vector<std::vector<std::string>>;

    // The lists (sections of row titles) for who is signed in, by the rules of the look.
    static Lists listsFor(bool teacher, bool signedIn, bool appStore, const SetupLook& look);
    // The user-defaults key of the current role's push setting ("kMessageNotifi_<role id>_<role type>").
    static std::string pushSettingKey();
    // Whether the information list marks the App Store build.
    static bool isAppStoreChannel();

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;

    const Lists& dataSources() const { return dataSources_; }
    std::shared_ptr<platform::ui::TableView> mainTableView() const { return mainTableView_; }
    std::shared_ptr<platform::ui::Switch> msgSwitch() const { return msgSwitch_; }
    std::shared_ptr<platform::ui::Switch> lockSwitch() const { return lockSwitch_; }
    std::shared_ptr<platform::ui::View> infoStrip() const { return infoStrip_; }
    const AppLockFlow& lockFlow() const { return lockFlow_; }

    void navigationToViewControllerWithTitle(const std::string& title);
    void clearCache();
    void photoSetting();
    void versionCheck();
    void productIntroduce();
    void welcomeViewController();
    void versionRecorder();
    void messageSwitchAction();
    void lockSwitchAction();
    void showAppInfoView();
    void showHudWithMessage(const std::string& message, bool success);
    void didSelectedButtonWithTitle(const std::string& title) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 44; }
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

    // The PIN pad of the app lock.
    size_t pinLengthForPinViewController(platform::ui::PinViewController&) override { return 4; }
    bool pinViewControllerIsPinValid(platform::ui::PinViewController& pad, const std::string& pin) override;
    bool userCanRetryInPinViewController(platform::ui::PinViewController&) override;
    void incorrectPinEnteredInPinViewController(platform::ui::PinViewController&) override;
    void pinViewControllerWillDismissAfterPinEntryWasSuccessful(platform::ui::PinViewController&) override;
    void pinViewControllerWillDismissAfterPinEntryWasCancelled(platform::ui::PinViewController&) override;

private:
    void showPinViewController();
    void showPINViewWithTitle(const std::string& title, bool animated);
    void cleared(const char* text);
    void clearChoice(long buttonIndex);
    void pushWebPage(int32_t type, const std::string& url);
    bool teacher_ = false;
    bool signedIn_ = false;
    bool appStore_ = false;
    Lists dataSources_;
    AppLockFlow lockFlow_;
    // Where the lock switch stood before the user flipped it.
    bool lockWasOn_ = false;
    std::shared_ptr<platform::ui::TableView> mainTableView_;
    std::shared_ptr<platform::ui::Switch> msgSwitch_;
    std::shared_ptr<platform::ui::Switch> lockSwitch_;
    std::shared_ptr<platform::ui::View> infoStrip_;
};

}  // namespace quv
