#pragma once
// How the more-functions chooser differs between editions: whether a
// teacher without classes is kept from attendance with a prompt. Rows are
// read through of(...).
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct FunctionChooserLook {
    bool attendanceNeedsClass = false;

    static const FunctionChooserLook& current() { return table().current(); }
    static const FunctionChooserLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<FunctionChooserLook>& table();
};

}  // namespace quv
