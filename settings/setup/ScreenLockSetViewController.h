#pragma once
// The two-choice app-lock screen ("关闭" / "开启") with "保存": saving runs
// the settings' PIN flow for the chosen way, or says that the lock already
// stands so. Reached only from the accessibility menu. Main thread only.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/ui/TableView.h"
#include "settings/setup/AppLockFlow.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class ScreenLockSetViewController : public BaseViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "ScreenLockSetViewController";
    static constexpr const char* kAlreadyOnText = "您已开启密码锁！";
    static constexpr const char* kChooseOnText = "请选择开启状态，再确定！";
    static constexpr const char* kSwitchedOffText = "您已关闭密码锁！";

    ScreenLockSetViewController();

    void loadData() override;
    void viewDidLoad() override;
    void createViews() override;

    // 0 "关闭" chosen (or the lock was on when the screen opened), 1 "开启"
    // chosen (or after a change), -1 the lock was off when it opened.
    int64_t lockedState = -1;
    bool oldLockedValue = false;
    // The marks of the rows "关闭" and "开启".
    std::array<bool, 2> dataSource = {false, false};
    const AppLockFlow& lockFlow() const { return lockFlow_; }
    std::shared_ptr<platform::ui::TableView> lockTable() const { return table_; }

    void showPinViewController();
    // A tap on a row's check button.
    void btnAction(int64_t row);

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 2; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 44; }
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

    size_t pinLengthForPinViewController(platform::ui::PinViewController&) override { return 4; }
    bool pinViewControllerIsPinValid(platform::ui::PinViewController& pad, const std::string& pin) override;
    bool userCanRetryInPinViewController(platform::ui::PinViewController&) override;
    void incorrectPinEnteredInPinViewController(platform::ui::PinViewController&) override;
    void pinViewControllerWillDismissAfterPinEntryWasSuccessful(platform::ui::PinViewController&) override;
    void pinViewControllerWillDismissAfterPinEntryWasCancelled(platform::ui::PinViewController&) override;

private:
    // The flow's way: 1 off, 0 on, -1 none.
    int64_t flowMode() const;
    void moveMark(bool fromButton);
    AppLockFlow lockFlow_;
    std::shared_ptr<platform::ui::TableView> table_;
};

}  // namespace quv
