#pragma once
// How the picture viewers and the photo grid let the user keep a picture in
// each edition: through the save card that a long press on the picture opens
// (TextImageHandel::imageSaveWithImgView), or through the viewers' own long
// press. The viewers and the grid read the look, never the edition; an
// edition the table does not name gets the default look.
#include <string>

#include "data/Edition.h"

namespace quv {

struct PictureSavingLook {
    // Every shown picture (the viewers' pages, the grid's thumbnails) opens
    // the save card on a long press, and the viewers' own long press is off.
    bool saveCard = false;

    // The look of the running edition, and of any edition.
    static const PictureSavingLook& current() { return table().current(); }
    static const PictureSavingLook& of(std::string_view edition) { return table().of(edition); }
    // Every edition's look.
    static const EditionTable<PictureSavingLook>& table();
};

}  // namespace quv
