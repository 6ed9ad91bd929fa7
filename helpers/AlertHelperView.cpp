#include "helpers/AlertHelperView.h"

#include "data/Edition.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"

namespace quv {

std::string AlertHelperView::brandTitle() {
    const std::string current = edition::current();
    if (current == edition::kKesmar) return "KesmarSelvane";
    if (current == edition::kWendaroProvince || current == edition::kPomra) return "Selvane";
    if (current == edition::kOrvin || current == edition::kLunvar || current == edition::kTarsel) return "Corvale";
    if (current == edition::kSorvik) return "Tessivo";
    if (current == edition::kWendaro) return "Maroset";
    return "Pyxlin";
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
