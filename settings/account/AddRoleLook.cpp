#include "settings/account/AddRoleLook.h"

namespace quv {

const EditionTable<AddRoleLook>& AddRoleLook::table() {
    static const EditionTable<AddRoleLook> looks({
        {edition::kKesmar, {.parentNeedsMobileAccount = true}},
    });
    return looks;
}

}  // namespace quv
