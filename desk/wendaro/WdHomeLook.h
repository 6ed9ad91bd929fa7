#pragma once
// How the Wendaro home (WdMainViewController) differs between the editions
// that may show it. The home reads its look, never the edition; an edition
// the table does not name gets the default look.
#include "data/Edition.h"

namespace quv {

struct WdHomeLook {
    // The "布置作业" tile asks for the app-lock PIN (while the lock is on)
    // before the homework form opens.
    bool homeworkAsksPin = false;

    static const WdHomeLook& current() { return table().current(); }
    static const WdHomeLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<WdHomeLook>& table();
};

}  // namespace quv
