#pragma once
// How the ordered-service list (MyOrderListViewController and its
// OrderBusinessCell rows) differs between editions.
#include <string>

#include "data/Edition.h"

namespace quv {

struct MyOrderListLook {
    // The screen "退订" opens, by class name.
    std::string unsubscribeScreen = "OpeningOfBusinessViewController";
    // A free service's row shows no time line.
    bool hidesFreeTimeLine = false;

    static const MyOrderListLook& current() { return table().current(); }
    static const MyOrderListLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<MyOrderListLook>& table();
};

}  // namespace quv
