#pragma once
// How the icon-text row (TzIconTextCell) differs between editions. The row
// reads its look, never the edition; an edition the table does not name gets
// the default look.
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct IconTextCellLook {
    // For a teacher the right button is a plain 80 x 60 button at the top,
    // without the follow titles or action; otherwise (and for everybody
    // else) the follow button.
    bool teacherPlainButton = false;

    static const IconTextCellLook& current() { return table().current(); }
    static const IconTextCellLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<IconTextCellLook>& table() {
        static const EditionTable<IconTextCellLook> looks({{edition::kSorvik, {.teacherPlainButton = true}}});
        return looks;
    }
};

}  // namespace quv
