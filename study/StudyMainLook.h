#pragma once
// How the study main screen differs between editions. The screen reads its
// look, never the edition; an edition the table does not name gets the
// default look.
#include <string_view>

#include "data/Edition.h"

namespace platform::ui {
class ViewController;
}

namespace quv {

struct StudyMainLook {
    // Every role sees the app list alone (otherwise only a teacher does;
    // parents and students see the banners and the learning records above it).
    bool appsOnly = false;
    // The section header has no height while the app list is empty.
    bool hidesEmptyListHeader = false;
    // A banner tap opens the banner's page.
    bool opensBanners = true;
    // Banners, advertisements and the learning path ask the role's level first.
    bool checksLevel = false;
    // A teacher's table reaches the bottom of the content (otherwise it stops 44 points short).
    bool teacherTableFullHeight = false;
    // The avatar button of the navigation bar is drawn for a role that is not
    // a teacher, and follows sign-out, profile changes and questionnaires.
    bool drawsAvatar = false;
    // The beginner guide of the screen shows over the tab bar screen.
    bool showsGuide = false;

    static const StudyMainLook& current() { return table().current(); }
    static const StudyMainLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<StudyMainLook>& table();
};

// The study tab's beginner guide, asked for when a study screen has
// appeared: with a user signed in, in an edition whose look shows it, over
// the tab bar screen while the screen is in front. Whichever screen is the
// tab's root asks for it through here.
void askForStudyTabGuide(platform::ui::ViewController& screen);

}  // namespace quv
