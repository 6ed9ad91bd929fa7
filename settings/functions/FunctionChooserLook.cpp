/*
 * Holds the one edition row that sets attendanceNeedsClass; the field is false by default.
 */
#include "settings/functions/FunctionChooserLook.h"

namespace quv {

const EditionTable<FunctionChooserLook>& FunctionChooserLook::table() {
    static const EditionTable<FunctionChooserLook> looks({
        {edition::kKesmar, {.attendanceNeedsClass = true}},
    });
    return looks;
}

}  // namespace quv
