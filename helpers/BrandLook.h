#pragma once
// The brand each edition names itself by in its texts (AlertHelperView's
// brandTitle). The helpers read this look, never the edition; an edition the
// table does not name gets the default look.
#include <string>
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct BrandLook {
    std::string brand = "Pyxlin";

    static const BrandLook& current() { return table().current(); }
    static const BrandLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<BrandLook>& table() {
        static const EditionTable<BrandLook> looks({
            {edition::kKesmar, {.brand = "KesmarSelvane"}},
            {edition::kWendaroProvince, {.brand = "Selvane"}},
            {edition::kPomra, {.brand = "Selvane"}},
            {edition::kOrvin, {.brand = "Corvale"}},
            {edition::kLunvar, {.brand = "Corvale"}},
            {edition::kTarsel, {.brand = "Corvale"}},
            {edition::kSorvik, {.brand = "Tessivo"}},
            {edition::kWendaro, {.brand = "Maroset"}},
        });
        return looks;
    }
};

}  // namespace quv
