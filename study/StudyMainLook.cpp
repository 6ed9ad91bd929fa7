/*
 * Holds the edition table behind StudyMainLook and the one entry point for the study tab's guide.
 * The table changes just the fields in which an edition differs from the defaults, and
 * askForStudyTabGuide reads one of those fields before it goes to the guide manager.
 */
#include "study/StudyMainLook.h"

#include "core-session/QuvGlobal.h"
#include "helpers/BeginnerGuideManager.h"

namespace quv {

const EditionTable<StudyMainLook>& StudyMainLook::table() {
    // The three settings belong together: with the apps alone on screen there is no banner to tap.
    auto appsOnly = [](StudyMainLook& l) {
        l.appsOnly = true;
        l.hidesEmptyListHeader = true;
        l.opensBanners = false;
    };
    static const EditionTable<StudyMainLook> looks =
        EditionTable<StudyMainLook>::derived({}, {{edition::kSorvik, appsOnly},
                                                  {edition::kTarsel, appsOnly},
                                                  {edition::kPomra, appsOnly},
                                                  {edition::kKesmar, [](StudyMainLook& l) {
                                                       l.checksLevel = true;
                                                       l.teacherTableFullHeight = true;
                                                       l.drawsAvatar = true;
                                                       l.showsGuide = true;
                                                   }}});
    return looks;
}

void askForStudyTabGuide(platform::ui::ViewController& screen) {
    // Nothing is shown unless both conditions hold, and the sign-in is tested first, so the look
    // is not read for a signed-out user.
    if (!QuvGlobal::sharedQuvGlobal()->getIsLogin() || !StudyMainLook::current().showsGuide) return;
    BeginnerGuideManager::sharedBeginnerGuideManager()->showTabScreenGuideWithKey(BeginnerGuideManager::kStudyMainKey,
                                                                                  screen);
}

}  // namespace quv
