#pragma once
// How the family service list (NewBusinessListViewController) and the
// service detail (BusinessDetailViewController) differ between editions:
// the screen that opens a service the family has not opened, from the
// list and from the detail, and whether the list shows the opened section.
#include <string>

#include "data/Edition.h"

namespace quv {

struct BusinessOpeningLook {
    enum class Road {
        OpeningForm,  // RegisterGuideViewController, registerType 1, with the service
        CodeScreen,   // OpeningOfBusinessViewController, "套餐开通"
        PayerScreen,  // WdOpeningOfBusinessViewController, "开通业务"
    };

    Road fromList = Road::CodeScreen;
    Road fromDetail = Road::CodeScreen;
    bool showsOpenedSection = true;
    // The list's registerNotify also listens for new questionnaires.
    bool questionnaireEvent = false;

    static const BusinessOpeningLook& current() { return table().current(); }
    static const BusinessOpeningLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<BusinessOpeningLook>& table();
};

}  // namespace quv
