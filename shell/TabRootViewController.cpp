/*
 * Connects a tab's root screen to the two events that change its look while it stays loaded, the
 * red-dot flag and a login, and asks for the login prompt whenever the screen is about to appear.
 */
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
    platform::NotificationCenter::defaultCenter()->addObserver(this, kResearchRedDotNotification,
                                                               weakly(&TabRootViewController::updateHeadImageRedFlag));
    // The main queue is named because the block changes views; loginSuccess runs before the avatar
    // is refreshed.
    platform::NotificationCenter::defaultCenter()->addObserver(this, notification::kLogin,
                                                               whileShown([this](const platform::Notification& n) {
                                                                   loginSuccess(n);
                                                                   updateSmallHeadImage();
                                                               }),
                                                               nullptr, &platform::dispatch::main());
}

void TabRootViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Asked for here rather than in viewDidLoad, which does not run again when the user comes back
    // to a tab that is already loaded.
    showLoginPromptViewWithText("");
}

}  // namespace quv
