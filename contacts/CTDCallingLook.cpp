/*
 * Picks how the call-back overlay places its call from a table built once, on first use, where
 * three editions have a road.
 */
#include "contacts/CTDCallingLook.h"

#include "data/Edition.h"

namespace quv {

const EditionTable<CTDCallingLook>& CTDCallingLook::table() {
    using Road = CTDCallingLook::Road;
    static const EditionTable<CTDCallingLook> looks({
        {edition::kKesmar, {.road = Road::ShortNumber}},
        {edition::kWendaro, {.road = Road::PersonAddress}},
        {edition::kWendaroProvince, {.road = Road::PersonAddress}},
    });
    return looks;
}

}  // namespace quv
