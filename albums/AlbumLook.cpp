/*
 * Builds the one table that gives each listed edition its album look, naming just the fields that
 * depart from the defaults in AlbumLook.
 */
#include "albums/AlbumLook.h"

#include "data/Edition.h"

namespace quv {

const EditionTable<AlbumLook>& AlbumLook::table() {
    // Built once, on the first call, and shared from then on. Designated initialisers must follow
    // the order in which AlbumLook declares its fields.
    static const EditionTable<AlbumLook> looks({
        {edition::kTarsel, {.postsPublicPicture = true}},
        {edition::kPomra, {.postsPublicPicture = true}},
        {edition::kKesmar,
         {.personsCategory = true,
          .namedAlbums = true,
          .shareWithoutLevelCheck = true,
          .collectsIntoGrowthTree = true,
          .uploadGrowthTreePicker = true}},
        {edition::kSorvik,
         {.collectsIntoGrowthTree = true,
          .uploadGrowthTreePicker = true,
          .growthTreeStartsChosen = true,
          .postsPublicPicture = true}},
        {edition::kWendaro, {.hidesShare = true}},
        {edition::kWendaroProvince, {.hidesShare = true}},
        {edition::kLunvar, {.orangeActivityBanner = true}},
    });
    return looks;
}

}  // namespace quv
