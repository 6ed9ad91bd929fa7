/*
 * Keeps a one-entry table that turns long-press copy and save on for kOrvin.
 */
#include "homework/HomeworkCardLook.h"

namespace quv {

const EditionTable<HomeworkCardLook>& HomeworkCardLook::table() {
    static const EditionTable<HomeworkCardLook> looks({
        {edition::kOrvin, {.pressToCopyAndSave = true}},
    });
    return looks;
}

}  // namespace quv
