#pragma once
// How the plain web page (QuvWebViewController) differs between editions.
#include "data/Edition.h"

namespace quv {

struct QuvWebLook {
    // The school-information page carries "?flag=1".
    bool flagQuery = false;

    static const QuvWebLook& current() { return table().current(); }
    static const QuvWebLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<QuvWebLook>& table() {
        static const EditionTable<QuvWebLook> looks({{edition::kOrvin, {.flagQuery = true}}});
        return looks;
    }
};

}  // namespace quv
