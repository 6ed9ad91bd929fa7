#pragma once
// How the attendance screens differ between editions: whether the
// teacher's attendance page and the checkup page carry the leave buttons
// in their bars. The screens read their look, never the edition; an
// edition the table does not name gets the default look.
#include <string>

#include "data/Edition.h"

namespace quv {

struct AttendanceLook {
    // The bar's leave buttons with their unread dot (the attendance page's
    // leave and leave-management buttons, the checkup page's leave button).
    bool leaveButtons = false;

    // The look of the running edition, and of any edition.
    static const AttendanceLook& current() { return table().current(); }
    static const AttendanceLook& of(std::string_view edition) { return table().of(edition); }
    // Every edition's look.
    static const EditionTable<AttendanceLook>& table();
};

}  // namespace quv
