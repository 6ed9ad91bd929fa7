/*
 * Answers from the device's registration state and, for an unregistered device, uses up the stored
 * hint flag: the call that finds it set shows the alert and clears it, so later calls only return
 * false.
 */
#include "helpers/AlertHelperView.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BrandLook.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"

namespace quv {

std::string AlertHelperView::brandTitle() {
    return BrandLook::current().brand;
}

bool AlertHelperView::showNotNotifyAlerView() {
    if (TzDeviceHelper::isRegisteredForRemoteNotifications()) return true;
    auto defaults = platform::UserDefaults::standard();
    if (defaults->boolForKey(kHintKey)) {
        BaseHelperPrompts::showAlertViewWithTitle(brandTitle(), std::string(kHintMessage))->show();
        defaults->setBool(false, kHintKey);
        defaults->synchronize();
    }
    return false;
}

}  // namespace quv
