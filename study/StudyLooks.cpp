/*
 * Builds, for each look type, the table that maps editions to their settings. Each table starts
 * from the type's member defaults, given as {}, and pairs an edition with a function that changes
 * just the fields in which that edition differs. The current() and of() functions in the header
 * read these tables, so a new difference between editions needs a field with a default there and
 * an entry here. Where several editions share settings, a local function holds them once.
 */
#include "study/StudyLooks.h"

namespace quv {

const EditionTable<StudyTabLook>& StudyTabLook::table() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid and the first use from another static's initialisation also
    // finds a finished table.
    static const EditionTable<StudyTabLook> looks =
        EditionTable<StudyTabLook>::derived({}, {{edition::kTarsel,
                                                  [](StudyTabLook& l) {
                                                      l.headerPicture = true;
                                                      l.recentRowTop = 120;
                                                      l.searchTop = 40;
                                                      l.hidesNavigationBar = true;
                                                  }},
                                                 {edition::kKesmar, [](StudyTabLook& l) { l.updatesAvatar = true; }}});
    return looks;
}

// The two editions that set ordersMark need an entry each, because an entry covers the one edition
// it names and no related one.
const EditionTable<StudyCellLook>& StudyCellLook::table() {
    static const EditionTable<StudyCellLook> looks = EditionTable<StudyCellLook>::derived(
        {}, {{edition::kTarsel, [](StudyCellLook& l) { l.nameWraps = true; }},
             {edition::kWendaro, [](StudyCellLook& l) { l.ordersMark = true; }},
             {edition::kWendaroProvince, [](StudyCellLook& l) { l.ordersMark = true; }}});
    return looks;
}

const EditionTable<DropDownLook>& DropDownLook::table() {
    // Three entries set the same single flag; an edition left out keeps the longer titles, since
    // plainTitles defaults to false.
    static const EditionTable<DropDownLook> looks =
        EditionTable<DropDownLook>::derived({}, {{edition::kSorvik, [](DropDownLook& l) { l.plainTitles = true; }},
                                                 {edition::kTarsel, [](DropDownLook& l) { l.plainTitles = true; }},
                                                 {edition::kPomra, [](DropDownLook& l) { l.plainTitles = true; }}});
    return looks;
}

const EditionTable<CPDetailLook>& CPDetailLook::table() {
    // Shared start for three entries below. Each of them calls it first and then adds its own
    // fields, so a change here reaches all three.
    auto trial = [](CPDetailLook& l) {
        l.trialDecidesTry = true;
        l.blackName = true;
    };
    static const EditionTable<CPDetailLook> looks =
        EditionTable<CPDetailLook>::derived({}, {{edition::kTarsel,
                                                  [trial](CPDetailLook& l) {
                                                      trial(l);
                                                      l.ordersByPhone = true;
                                                  }},
                                                 {edition::kSorvik,
                                                  [trial](CPDetailLook& l) {
                                                      trial(l);
                                                      l.freeUserCannotOrder = true;
                                                  }},
                                                 {edition::kPomra,
                                                  [trial](CPDetailLook& l) {
                                                      // Same result as the entry before it, with
                                                      // tableCoversBar on top.
                                                      trial(l);
                                                      l.freeUserCannotOrder = true;
                                                      l.tableCoversBar = true;
                                                  }},
                                                 {edition::kWendaro,
                                                  [](CPDetailLook& l) {
                                                      // Set directly and not through trial, which would
                                                      // also turn the name black; here blackName stays
                                                      // false.
                                                      l.trialDecidesTry = true;
                                                      l.opensFreeFirst = true;
                                                  }},
                                                 {edition::kWendaroProvince,
                                                  [](CPDetailLook& l) {
                                                      l.trialDecidesTry = true;
                                                      l.opensFreeFirst = true;
                                                  }},
                                                 {edition::kKesmar, [](CPDetailLook& l) {
                                                      // trialDecidesTry is not set here, so this edition
                                                      // keeps the default way of enabling the try button
                                                      // although it restricts ordering for free users.
                                                      l.checksUserLevel = true;
                                                      l.freeUserCannotOrder = true;
                                                      l.closeReturnsToStudyMain = true;
                                                  }}});
    return looks;
}

const EditionTable<CPMarketLook>& CPMarketLook::table() {
    // Changes the two titles alone, so the editions using it still need a signed-in user, as
    // needsSignIn keeps its default of true.
    auto study = [](CPMarketLook& l) {
        l.parentTitle = "学习";
        l.otherTitle = "发现";
    };
    static const EditionTable<CPMarketLook> looks =
        EditionTable<CPMarketLook>::derived({}, {{edition::kSorvik, study},
                                                 {edition::kTarsel, study},
                                                 {edition::kPomra, study},
                                                 {edition::kOrvin, [](CPMarketLook& l) {
                                                      // Both titles are the same here, unlike in the
                                                      // shared function, and needsSignIn is the one flag
                                                      // in this table that is switched off.
                                                      l.parentTitle = "学习";
                                                      l.otherTitle = "学习";
                                                      l.needsSignIn = false;
                                                  }}});
    return looks;
}

const EditionTable<WdStudyLook>& WdStudyLook::table() {
    // Both defaults are true, so this entry lifts the sign-in conditions; an edition that is not
    // listed keeps them.
    auto wendaro = [](WdStudyLook& l) {
        l.asksSignInOnAppear = false;
        l.bannerNeedsSignIn = false;
    };
    static const EditionTable<WdStudyLook> looks =
        EditionTable<WdStudyLook>::derived({}, {{edition::kWendaro, wendaro}, {edition::kWendaroProvince, wendaro}});
    return looks;
}

}  // namespace quv
