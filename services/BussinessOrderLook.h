#pragma once
// How the ordering screens differ between editions: whether the learning
// app's order form offers ordering for another number ("更改号码" opens
// ChangeMobileNumberForBussinessOrderViewController), where its text sends
// a person when nobody knows whether an order of an app or a service went
// through, and whether
// the order result presents the login screen after its sign-out.
#include <string>
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct BussinessOrderLook {
    // Said by the learning app's order forms when an order timed out or
    // ended without an answer, naming the side menu's row of what the
    // account ordered, or, where the side menu has none, the app's detail
    // (which shows an ordered app as "已订购").
    static constexpr const char* kUnknownInRowFormat = "订购可能已提交，请稍后在“%@”中查看，勿重复订购";
    static constexpr const char* kUnknownInDetailText = "订购可能已提交，请稍后在该应用的详情中查看，勿重复订购";
    // Said by the school's service list and the service opening form (command
    // 100012) for an order whose result is not known, naming the place that
    // lists the family's services; where the edition has none, naming none.
    static constexpr const char* kServiceUnknownWithoutPlaceText = "订购可能已提交，请稍后再查看，勿重复订购";

    bool ordersForAnotherNumber = false;
    bool presentsLoginAfterSignOut = false;
    // The side menu's row that lists the account's orders; empty where the
    // side menu has none.
    std::string orderedRow;
    // The side menu's row that lists the services the family has opened;
    // empty where the side menu has none.
    std::string servicesRow;

    // The form's text for an order whose result is not known.
    std::string unknownResultText() const;
    // The same for a service ordered on the school's service list or the
    // opening form; `place` names a place on the screen itself (the list's
    // "已订购"), which wins over the side menu's row.
    std::string serviceUnknownResultText(std::string_view place = {}) const;

    static const BussinessOrderLook& current() { return table().current(); }
    static const BussinessOrderLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<BussinessOrderLook>& table();
};

}  // namespace quv
