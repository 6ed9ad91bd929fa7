/*
 * Builds one table on first use and keeps it: the struct's defaults, with two editions sharing
 * another unsubscribe screen and hidden free-service time lines.
 */
#include "settings/reviews/MyOrderListLook.h"

namespace quv {

const EditionTable<MyOrderListLook>& MyOrderListLook::table() {
    using L = MyOrderListLook;
    auto wendaro = [](L& l) {
        l.unsubscribeScreen = "WdOpeningOfBusinessViewController";
        l.hidesFreeTimeLine = true;
    };
    static const EditionTable<L> looks =
        EditionTable<L>::derived({}, {{edition::kWendaro, wendaro}, {edition::kWendaroProvince, wendaro}});
    return looks;
}

}  // namespace quv
