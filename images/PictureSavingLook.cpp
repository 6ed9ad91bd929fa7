/*
 * Builds the shared table on first use; only edition::kOrvin is given the save card.
 */
#include "images/PictureSavingLook.h"

#include "data/Edition.h"

namespace quv {

const EditionTable<PictureSavingLook>& PictureSavingLook::table() {
    static const EditionTable<PictureSavingLook> looks({
        {edition::kOrvin, {.saveCard = true}},
    });
    return looks;
}

}  // namespace quv
