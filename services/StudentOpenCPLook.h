#pragma once
// How the school ordering screen (StudentOpenCPViewController) differs
// between editions: whether a role of level 1 sees the note asking for the
// pupil's records under the rows. The screen reads its look, never the edition.
#include "data/Edition.h"

namespace quv {

struct StudentOpenCPLook {
    bool remarkForLevelOne = false;

    static const StudentOpenCPLook& current() { return table().current(); }
    static const StudentOpenCPLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<StudentOpenCPLook>& table();
};

}  // namespace quv
