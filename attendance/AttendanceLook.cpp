/*
 * Builds on first use the one table of looks, where kLunvar turns leaveButtons on.
 */
#include "attendance/AttendanceLook.h"

#include "data/Edition.h"

namespace quv {

const EditionTable<AttendanceLook>& AttendanceLook::table() {
    static const EditionTable<AttendanceLook> looks({
        {edition::kLunvar, {.leaveButtons = true}},
    });
    return looks;
}

}  // namespace quv
