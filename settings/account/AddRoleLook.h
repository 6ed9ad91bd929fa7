#pragma once
// How the screen that adds a role (AddRoleViewController) differs between
// editions: whether a parent role may be added only by an account that
// signed in with its mobile number. Rows are read through of(...).
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct AddRoleLook {
    bool parentNeedsMobileAccount = false;

    static const AddRoleLook& current() { return table().current(); }
    static const AddRoleLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<AddRoleLook>& table();
};

}  // namespace quv
