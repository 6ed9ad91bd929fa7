#include "messages/MessageMainViewController.h"

#include "data/Edition.h"
#include "helpers/UserLevelHelper.h"
#include "platform/ui/NavigationController.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(MessageMainViewController)

namespace {
// The bar-button kinds of the address-book icon and of a text item.
constexpr int64_t kAddressBookIcon = 26;
}  // namespace

void MessageMainViewController::createViews() {
    if (edition::isOneOf({edition::kTarsel, edition::kSorvik, edition::kPomra})) {
        navItemType(kAddressBookIcon, false, weakly(&MessageMainViewController::openAddressBook));
    } else if (!edition::isOneOf({edition::kWendaro, edition::kWendaroProvince, edition::kOrvin})) {
        navItemType(kTextItem, false, std::string(kAddressBookTitle), weakly(&MessageMainViewController::openAddressBook));
    }
}

void MessageMainViewController::openAddressBook() {
    needLoginFunctionWithAction(
        whileShown([this] {
            const bool allowed = UserLevelHelper::haveLevelToDoWithFunctionName(
                "LevelFor_DeskMainViewController",
                whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }));
            if (!allowed) return;
            auto book = ScreenRegistry::create("AddressBookMainViewController");
            if (auto* nav = navigationController(); nav && book) nav->pushViewController(book, true);
        }),
        nullptr, true);
}

}  // namespace quv
