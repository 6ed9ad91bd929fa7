/*
 * Builds the edition table once, on first use, with the remark switched on for one edition.
 */
#include "services/StudentOpenCPLook.h"

namespace quv {

const EditionTable<StudentOpenCPLook>& StudentOpenCPLook::table() {
    static const EditionTable<StudentOpenCPLook> looks({
        {edition::kSorvik, {.remarkForLevelOne = true}},
    });
    return looks;
}

}  // namespace quv
