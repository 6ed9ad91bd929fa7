#pragma once
// How the interest circles differ between editions: the circle square (its
// header with cover, members, description and follow button; the sort menu
// of its hottest tab), the square's post card, and the buttons of the two
// interest-circle homes that open the list of more circles. The screens and
// the card read their look, never the edition; an edition the table does not
// name gets the default look (no header, no menu, no buttons).
#include <string>

#include "data/Edition.h"

namespace quv {

struct InterestCirclesLook {
    // ---- The square ----
    // The circle header above the tabs: its lists ask for the circle's own
    // topics, posting needs the circle followed, and the header slides away
    // while a list scrolls.
    bool squareHeader = false;
    // The hottest tab carries a menu that sorts its list by likes or by comments.
    bool hotSortMenu = false;
    // The card shows the first 100 characters of a longer text with a "more" label.
    bool cardCutsLongText = false;

    // ---- The homes ----
    // The title of the button on the recommended section's header of the
    // interest-circle home; empty for none.
    std::string homeMoreTitle;
    // The same on the home of the province edition.
    std::string provinceHomeMoreTitle;

    static const InterestCirclesLook& current() { return table().current(); }
    static const InterestCirclesLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<InterestCirclesLook>& table();
};

}  // namespace quv
