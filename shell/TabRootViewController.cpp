#include "shell/TabRootViewController.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "session/UserModuleData.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(TabRootViewController)

void TabRootViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    updateSmallHeadImage();
    std::weak_ptr<ViewController> weak = sharedController();
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, kResearchRedDotNotification, [weak](const platform::Notification& n) {
            if (auto self = std::dynamic_pointer_cast<TabRootViewController>(weak.lock()))
                self->updateHeadImageRedFlag(n);
        });
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, notification::kLogin,
        [weak](const platform::Notification& n) {
            if (auto self = std::dynamic_pointer_cast<TabRootViewController>(weak.lock())) {
                self->loginSuccess(n);
                self->updateSmallHeadImage();
            }
        },
        nullptr, &platform::dispatch::main());
}

void TabRootViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    showLoginPromptViewWithText("");
}

}  // namespace quv
