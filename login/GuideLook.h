#pragma once
// How the first-start guides (IntroduceView, and the picture series that
// both guides read through GuideSupport) differ between editions. The guides
// read their look, never the edition; an edition the table does not name gets
// the default look.
#include <cstdint>
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct GuideLook {
    // The enter button on the last picture.
    enum class Enter {
        // 102 x 35, near the bottom edge, drawn.
        Small,
        // 140 x 100, drawn.
        Large,
        // The picture "welcome_go", 160 x 40.
        WelcomeGo,
        // The theme picture "cross_home_page", 175 x 42.
        CrossHome,
        // The sibling application's pictures ("goto_veltra_icon.png").
        Veltra,
    };

    // The start-up guide's pictures.
    int64_t pictureCount = 4;
    // Page dots that follow the cover shown.
    bool pageDots = false;
    Enter enter = Enter::Small;
    // The enter button reports the enter event before it leaves.
    bool enterReported = false;
    // The tall screen modes (1125 x 2001, 1242 x 2208) have pictures of their
    // own ("1242_2208_..."); elsewhere they get the 640 x 1136 ones.
    bool tallPictures = false;

    static const GuideLook& current() { return table().current(); }
    static const GuideLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<GuideLook>& table() {
        using E = Enter;
        static const EditionTable<GuideLook> looks({
            {edition::kKesmar, {.pictureCount = 5, .pageDots = true, .enter = E::Veltra, .enterReported = true}},
            {edition::kLunvar, {.enter = E::Large}},
            {edition::kSorvik, {.enter = E::WelcomeGo, .tallPictures = true}},
            {edition::kWendaro, {.enter = E::WelcomeGo, .tallPictures = true}},
            {edition::kWendaroProvince, {.enter = E::WelcomeGo, .tallPictures = true}},
            {edition::kTarsel, {.enter = E::WelcomeGo}},
            {edition::kPomra, {.enter = E::WelcomeGo}},
            {edition::kOrvin, {.enter = E::CrossHome}},
        });
        return looks;
    }
};

}  // namespace quv
