#include "services/BussinessOrderLook.h"

namespace quv {

const EditionTable<BussinessOrderLook>& BussinessOrderLook::table() {
    static const EditionTable<BussinessOrderLook> looks = EditionTable<BussinessOrderLook>::derived(
        BussinessOrderLook{}, {{edition::kTarsel,
                                [](BussinessOrderLook& l) {
                                    l.ordersForAnotherNumber = true;
                                    l.presentsLoginAfterSignOut = true;
                                }},
                               {edition::kSorvik,
                                [](BussinessOrderLook& l) {
                                    l.presentsLoginAfterSignOut = true;
                                    l.orderedRow = "已订购";
                                }},
                               {edition::kPomra, [](BussinessOrderLook& l) { l.presentsLoginAfterSignOut = true; }},
                               {edition::kWendaro, [](BussinessOrderLook& l) { l.orderedRow = "我的订购"; }},
                               {edition::kWendaroProvince, [](BussinessOrderLook& l) { l.orderedRow = "我的订购"; }}});
    return looks;
}

std::string BussinessOrderLook::unknownResultText() const {
    if (orderedRow.empty()) return kUnknownInDetailText;
    std::string text = kUnknownInRowFormat;
    text.replace(text.find("%@"), 2, orderedRow);
    return text;
}

}  // namespace quv
