#pragma once
// How the homework list's cards (HomeworkNormalCell) differ between
// editions. The card reads its look, never the edition; an edition the
// table does not name gets the default look.
#include "data/Edition.h"

namespace quv {

struct HomeworkCardLook {
    // A long press on the card's text offers to copy it, on its picture to
    // save it (the copy-and-save card of views/popups/TextCopyImgSaveView.h).
    bool pressToCopyAndSave = false;

    // The look of the running edition, and of any edition.
    static const HomeworkCardLook& current() { return table().current(); }
    static const HomeworkCardLook& of(std::string_view edition) { return table().of(edition); }
    // Every edition's look.
    static const EditionTable<HomeworkCardLook>& table();
};

}  // namespace quv
