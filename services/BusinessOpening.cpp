/*
 * Builds the screen on which a service is opened and pushes it on the caller's navigation stack.
 * The road picks the view controller: the form receives a service taken from the record, the other
 * two keep the record itself. Without a record or a navigation controller, open ends without
 * showing anything.
 */
#include "services/BusinessOpening.h"

#include "platform/ui/NavigationController.h"
#include "services/BusinessRecords.h"
#include "services/OpeningOfBusinessViewController.h"
#include "services/RegisterGuideViewController.h"
#include "services/WdOpeningOfBusinessViewController.h"
#include "session/BusinessModels.h"

namespace quv {

std::shared_ptr<platform::ui::ViewController> BusinessOpening::screenFor(
    BusinessOpeningLook::Road road, const std::shared_ptr<BusinessDetailModel>& record) {
    // Must stay ahead of the switch, because the form's branch dereferences the record.
    if (!record) return nullptr;
    switch (road) {
        case BusinessOpeningLook::Road::OpeningForm: {
            auto form = std::make_shared<RegisterGuideViewController>();
            form->setRegisterType(1);
            form->setBussinessObj(BusinessRecords::chosenService(*record));
            return form;
        }
        case BusinessOpeningLook::Road::PayerScreen: {
            auto screen = std::make_shared<WdOpeningOfBusinessViewController>();
            screen->setTitle(kPayerScreenTitle);
            screen->businessDetailModel = record;
            return screen;
        }
        // Sharing this branch with default means that a road value outside the enum still gives a
        // screen, so a present record never yields null.
        case BusinessOpeningLook::Road::CodeScreen:
        default: {
            auto screen = std::make_shared<OpeningOfBusinessViewController>();
            screen->setTitle(kCodeScreenTitle);
            screen->businessDetailModel = record;
            return screen;
        }
    }
}

void BusinessOpening::open(platform::ui::ViewController& from, BusinessOpeningLook::Road road,
                           const std::shared_ptr<BusinessDetailModel>& record) {
    auto screen = screenFor(road, record);
    if (!screen) return;
    if (auto* nav = from.navigationController()) nav->pushViewController(screen, true);
}

}  // namespace quv
