#pragma once
// How the ordering screens differ between editions: whether the learning
// app's order form offers ordering for another number ("更改号码" opens
// ChangeMobileNumberForBussinessOrderViewController), and whether the
// order result presents the login screen after its sign-out.
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct BussinessOrderLook {
    bool ordersForAnotherNumber = false;
    bool presentsLoginAfterSignOut = false;

    static const BussinessOrderLook& current() { return table().current(); }
    static const BussinessOrderLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<BussinessOrderLook>& table();
};

}  // namespace quv
