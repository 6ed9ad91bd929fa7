#pragma once
// How the ordering screens differ between editions: whether the learning
// app's order form offers ordering for another number ("更改号码" opens
// ChangeMobileNumberForBussinessOrderViewController), where its text sends
// a person when nobody knows whether an order went through, and whether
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

    bool ordersForAnotherNumber = false;
    bool presentsLoginAfterSignOut = false;
    // The side menu's row that lists the account's orders; empty where the
    // side menu has none.
    std::string orderedRow;

    // The form's text for an order whose result is not known.
    std::string unknownResultText() const;

    static const BussinessOrderLook& current() { return table().current(); }
    static const BussinessOrderLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<BussinessOrderLook>& table();
};

}  // namespace quv
