/*
 * Holds the per-edition differences of the ordering screens and chooses the sentence shown when an
 * order's outcome is unknown. The table's row names feed the two text methods: a named row is put
 * into a shared format, and an empty one selects a fixed sentence instead.
 */
#include "services/BussinessOrderLook.h"

namespace quv {

// Built once, on the first call, and shared afterwards. Each edition's function sets only what
// differs from the default look, so a row it does not mention stays empty and leads to the fixed
// sentence.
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
                                    l.servicesRow = "已订购";
                                }},
                               {edition::kPomra, [](BussinessOrderLook& l) { l.presentsLoginAfterSignOut = true; }},
                               // A parent's "业务办理" shows the opened services on its "已开通" page.
                               {edition::kLunvar, [](BussinessOrderLook& l) { l.servicesRow = "业务办理"; }},
                               {edition::kWendaro,
                                [](BussinessOrderLook& l) {
                                    l.orderedRow = "我的订购";
                                    l.servicesRow = "我的订购";
                                }},
                               {edition::kWendaroProvince, [](BussinessOrderLook& l) {
                                    l.orderedRow = "我的订购";
                                    l.servicesRow = "我的订购";
                                }}});
    return looks;
}

namespace {

// Relies on the format containing "%@": without it, find gives npos and replace throws. The place
// "我的订购" yields "订购可能已提交，请稍后在“我的订购”中查看，勿重复订购".
std::string namingPlace(std::string_view place) {
    std::string text = BussinessOrderLook::kUnknownInRowFormat;
    text.replace(text.find("%@"), 2, place);
    return text;
}

}  // namespace

std::string BussinessOrderLook::unknownResultText() const {
    return orderedRow.empty() ? std::string(kUnknownInDetailText) : namingPlace(orderedRow);
}

// The order of choice is the caller's place, then the edition's servicesRow, then the sentence
// without a place. orderedRow plays no part here, so an edition may name a row for services and
// none for app orders.
std::string BussinessOrderLook::serviceUnknownResultText(std::string_view place) const {
    if (!place.empty()) return namingPlace(place);
    return servicesRow.empty() ? std::string(kServiceUnknownWithoutPlaceText) : namingPlace(servicesRow);
}

}  // namespace quv
