#pragma once
// How the call-back overlay (CTDCallingViewController) places its call in
// each edition: through the short-number call-back (requestKmCTD), through
// the person's call-back address (requestWdCTD), or not at all. The overlay
// reads its look, never the edition; an edition the table does not name
// gets the default look.
#include <string>

#include "data/Edition.h"

namespace quv {

struct CTDCallingLook {
    enum class Road { None, ShortNumber, PersonAddress };
    Road road = Road::None;

    // The look of the running edition, and of any edition.
    static const CTDCallingLook& current() { return table().current(); }
    static const CTDCallingLook& of(std::string_view edition) { return table().of(edition); }
    // Every edition's look.
    static const EditionTable<CTDCallingLook>& table();
};

}  // namespace quv
