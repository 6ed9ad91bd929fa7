#include "services/BussinessOrderLook.h"

namespace quv {

const EditionTable<BussinessOrderLook>& BussinessOrderLook::table() {
    static const EditionTable<BussinessOrderLook> looks = EditionTable<BussinessOrderLook>::derived(
        BussinessOrderLook{}, {{edition::kTarsel,
                                [](BussinessOrderLook& l) {
                                    l.ordersForAnotherNumber = true;
                                    l.presentsLoginAfterSignOut = true;
                                }},
                               {edition::kSorvik, [](BussinessOrderLook& l) { l.presentsLoginAfterSignOut = true; }},
                               {edition::kPomra, [](BussinessOrderLook& l) { l.presentsLoginAfterSignOut = true; }}});
    return looks;
}

}  // namespace quv
