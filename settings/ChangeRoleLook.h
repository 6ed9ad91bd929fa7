#pragma once
// How the role list (ChangeRoleViewController and its PlayerView rows)
// differs between editions.
#include <string>

#include "data/Edition.h"

namespace quv {

struct ChangeRoleLook {
    // "编辑" with deleting, the "刷新角色" bar and a white table.
    bool editsRoles = false;
    // A teacher reads "<name>老师"; otherwise the name alone.
    bool teacherSuffix = true;
    // The role badge beside the name.
    bool badge = false;
    // A teacher's badge names the sub-role ("管理员" 4, "班主任" 5).
    bool subRoleBadge = false;
    // Choosing a parent role shows the personal centre's service alert.
    bool parentServiceAlert = false;

    static const ChangeRoleLook& current() { return table().current(); }
    static const ChangeRoleLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<ChangeRoleLook>& table();
};

}  // namespace quv
