/*
 * Builds the one table that tells how the interest circles look in each named edition. An entry
 * pairs an edition with a function that sets fields on the look it is handed, and a field it
 * leaves alone keeps its value from the empty base look. current() and of() both go through
 * table(), so a change to an entry reaches every reader of the look.
 */
#include "circles/InterestCirclesLook.h"

namespace quv {

const EditionTable<InterestCirclesLook>& InterestCirclesLook::table() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const EditionTable<InterestCirclesLook> looks =
        EditionTable<InterestCirclesLook>::derived({}, {
                                                           {edition::kOrvin,
                                                            [](InterestCirclesLook& l) {
                                                                l.squareHeader = true;
                                                                // The only entry with the sort menu; the other three
                                                                // leave it false.
                                                                l.hotSortMenu = true;
                                                                l.homeMoreTitle = "更多圈子";
                                                            }},
                                                           {edition::kLunvar,
                                                            [](InterestCirclesLook& l) {
                                                                l.squareHeader = true;
                                                                l.homeMoreTitle = "更多圈子";
                                                            }},
                                                           {edition::kWendaro,
                                                            [](InterestCirclesLook& l) {
                                                                l.squareHeader = true;
                                                                l.homeMoreTitle = "更多圈子";
                                                                l.provinceHomeMoreTitle = "更多";
                                                            }},
                                                           {edition::kWendaroProvince,
                                                            [](InterestCirclesLook& l) {
                                                                // Repeats the values of the entry above, since each
                                                                // function changes only the look it is given; a
                                                                // change meant for both editions has to be made
                                                                // twice.
                                                                l.squareHeader = true;
                                                                l.cardCutsLongText = true;
                                                                l.homeMoreTitle = "更多圈子";
                                                                l.provinceHomeMoreTitle = "更多";
                                                            }},
                                                       });
    return looks;
}

}  // namespace quv
