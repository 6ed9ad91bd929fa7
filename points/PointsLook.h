#pragma once
// How the monthly points, gold-bean and phone-binding screens differ between
// editions: the head card's height and warm tips, the row label, the
// gold-bean months by year, and the discovery screen the monthly points go
// back to. The screens read their look, never the edition.
#include <string>

#include "data/Edition.h"

namespace quv {

struct PointsLook {
    // The head card (PointView): its height, and the warm tips under the
    // total that make the card grow to fit them.
    double headCardHeight = 168;
    bool warmTips = false;
    // The row's left label: 12 points in and left-aligned, else at 0 and centred.
    bool rowLabelInset = false;
    // The gold-bean months: a white year band over the first month of each
    // year (70-point header, 40 for the others), a line under each header and
    // separators without inset; otherwise 96-point headers and separators
    // inset 10 points on each side.
    bool goldBeanYearBands = false;
    // The screen the monthly points screen goes back to when it is in the stack.
    std::string discoveryScreen = "DiscoveryMainViewController";

    static const PointsLook& current() { return table().current(); }
    static const PointsLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<PointsLook>& table();
};

}  // namespace quv
