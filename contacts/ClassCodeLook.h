#pragma once
// How the class invitation page (ClassCodeViewController) differs between
// editions. The screen reads its look, never the edition; an edition the
// table does not name gets the default look.
#include <string>

#include "data/Edition.h"

namespace quv {

struct ClassCodeLook {
    // The bar button shares at once (else it opens the menu of saving and sharing).
    bool shareAtOnce = false;
    // The plain invitation line, the edition's picture behind a smaller QR, and no guide.
    bool pictureCard = false;

    // The look of the running edition, and of any edition.
    static const ClassCodeLook& current() { return table().current(); }
    static const ClassCodeLook& of(std::string_view edition) { return table().of(edition); }
    // Every edition's look.
    static const EditionTable<ClassCodeLook>& table();
};

}  // namespace quv
