#pragma once
// How the pull-to-refresh header (MJAnimationHeader) differs between
// editions: its picture series. The header reads its look, never the
// edition; an edition the table does not name gets the default look.
#include <string>
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct RefreshLook {
    // The series "<series>1" ... "<series><count>".
    std::string series = "Refresh.pics/others_0";
    int count = 4;

    static const RefreshLook& current() { return table().current(); }
    static const RefreshLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<RefreshLook>& table() {
        static const RefreshLook km{.series = "Refresh.pics/km_0", .count = 5};
        static const RefreshLook wd{.series = "Refresh.pics/wd_0", .count = 5};
        static const EditionTable<RefreshLook> looks({
            {edition::kKesmar, km},
            {edition::kSorvik, km},
            {edition::kPomra, km},
            {edition::kWendaro, wd},
            {edition::kWendaroProvince, wd},
            {edition::kLunvar, {.series = "Refresh.pics/lunvar_0", .count = 4}},
            {edition::kTarsel, {.series = "Refresh.pics/tl_0", .count = 5}},
        });
        return looks;
    }
};

}  // namespace quv
