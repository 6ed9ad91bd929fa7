#pragma once
// How the QR code scanner (QRCodeViewController) differs between editions.
// The scanner reads its look, never the edition; an edition the table does
// not name gets the default look.
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct QRScanLook {
    // "相册" on the right of the bar (the album button below is always there).
    bool albumBarItem = true;
    // The cancel button spans the bottom bar but a tenth at each side, in orange.
    bool wideCancel = false;
    // The blue corner marks of the scanning square.
    bool blueCorners = false;

    static const QRScanLook& current() { return table().current(); }
    static const QRScanLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<QRScanLook>& table() {
        static const EditionTable<QRScanLook> looks({
            {edition::kSorvik, {.albumBarItem = false, .wideCancel = true, .blueCorners = true}},
        });
        return looks;
    }
};

}  // namespace quv
