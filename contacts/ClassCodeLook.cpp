/*
 * Supplies the page looks by edition from one table, built on the first call.
 */
#include "contacts/ClassCodeLook.h"

#include "data/Edition.h"

namespace quv {

const EditionTable<ClassCodeLook>& ClassCodeLook::table() {
    static const EditionTable<ClassCodeLook> looks({
        {edition::kSorvik, {.shareAtOnce = true, .pictureCard = true}},
    });
    return looks;
}

}  // namespace quv
