#pragma once
// How a finished share (ShareHelper) differs between editions. The helper
// reads its look, never the edition; an edition the table does not name gets
// the default look.
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct ShareLook {
    // A share earns a signed-in teacher or parent the daily share task's points.
    bool earnsShareTask = false;
    // Every share that went through is counted as a usage event.
    bool countsShares = false;

    static const ShareLook& current() { return table().current(); }
    static const ShareLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<ShareLook>& table() {
        static const EditionTable<ShareLook> looks({
            {edition::kKesmar, {.earnsShareTask = true}},
            {edition::kTarsel, {.countsShares = true}},
            {edition::kPomra, {.countsShares = true}},
        });
        return looks;
    }
};

}  // namespace quv
