#pragma once
// How the album and activity screens differ between editions. The screens
// read their look, never the edition; the table holds one look per edition
// that differs, and any other edition gets the default look.
#include <string>

#include "data/Edition.h"

namespace quv {

struct AlbumLook {
    // The class album's bar: the persons' category between "全部" and "我的"
    // ("学生" for a teacher, "老师同学" otherwise).
    bool personsCategory = false;
    // Album names: a class's as "%@的相册", a person's as "%@同学的相册".
    bool namedAlbums = false;
    // The photo viewer: sharing needs no level check; sharing hidden; the
    // growth-tree button for parents.
    bool shareWithoutLevelCheck = false;
    bool hidesShare = false;
    bool collectsIntoGrowthTree = false;
    // The upload screen: the inline growth-tree picker (hidden from
    // teachers); "cn.nerbo.quv.publicPicture" before the upload notice.
    bool uploadGrowthTreePicker = false;
    // The picker starts on its first category ("教育心得").
    bool growthTreeStartsChosen = false;
    bool postsPublicPicture = false;
    // The activity banner: white text on an orange banner.
    bool orangeActivityBanner = false;
    // The look of the running edition, and of any edition.
    static const AlbumLook& current() { return table().current(); }
    static const AlbumLook& of(std::string_view edition) { return table().of(edition); }
    // Every edition's look.
    static const EditionTable<AlbumLook>& table();
};

}  // namespace quv
