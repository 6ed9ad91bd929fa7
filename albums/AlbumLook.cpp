#include "albums/AlbumLook.h"

#include "data/Edition.h"

namespace quv {

const std::map<std::string, AlbumLook>& AlbumLook::table() {
    static const std::map<std::string, AlbumLook> looks = {
        {"", {}},
        {edition::kTarsel, {.postsPublicPicture = true}},
        {edition::kPomra, {.postsPublicPicture = true}},
        {edition::kKesmar,
         {.personsCategory = true,
          .namedAlbums = true,
          .shareWithoutLevelCheck = true,
          .collectsIntoGrowthTree = true,
          .uploadGrowthTreePicker = true}},
        {edition::kSorvik,
         {.collectsIntoGrowthTree = true, .uploadGrowthTreePicker = true, .postsPublicPicture = true}},
        {edition::kWendaro, {.hidesShare = true}},
        {edition::kWendaroProvince, {.hidesShare = true}},
        {edition::kLunvar, {.orangeActivityBanner = true}},
    };
    return looks;
}

const AlbumLook& AlbumLook::current() {
    const auto& looks = table();
    auto found = looks.find(edition::current());
    return found != looks.end() ? found->second : looks.at("");
}

}  // namespace quv
