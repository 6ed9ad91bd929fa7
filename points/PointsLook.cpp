/*
 * Builds the table of looks on first use and hands out the same one afterwards. The empty base
 * takes the struct's defaults, and each edition's function changes just the fields that differ, so
 * a field not set here keeps its default from the header.
 */
#include "points/PointsLook.h"

namespace quv {

const EditionTable<PointsLook>& PointsLook::table() {
    static const EditionTable<PointsLook> looks =
        EditionTable<PointsLook>::derived({}, {{edition::kSorvik,
                                                [](PointsLook& l) {
                                                    l.headCardHeight = 175;
                                                    l.rowLabelInset = true;
                                                    l.goldBeanYearBands = true;
                                                }},
                                               {edition::kLunvar, [](PointsLook& l) {
                                                    l.warmTips = true;
                                                    l.discoveryScreen = "Lv_DisCoveryMainViewController";
                                                }}});
    return looks;
}

}  // namespace quv
