#pragma once
// How the learning-app screens differ between editions: the study tab, the
// app card, the filter bar's titles, the detail and the market. Each screen
// reads its look, never the edition; each table holds a default look, which
// every edition it does not name gets.
#include <string>

#include "data/Edition.h"

namespace quv {

// The study tab.
struct StudyTabLook {
    // The top of the header, behind the search entry: the picture
    // "study_background", or else a strip in the edition's theme colour that
    // continues its navigation bar. The recently-used row starts below it.
    bool headerPicture = false;
    double recentRowTop = 50;
    // The search entry's top in the header.
    double searchTop = 10;
    // The navigation bar is hidden whenever the tab shows.
    bool hidesNavigationBar = false;
    // The role's avatar is redrawn at loading and on sign-in.
    bool updatesAvatar = false;

    static const StudyTabLook& current() { return table().current(); }
    static const StudyTabLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<StudyTabLook>& table();
};

// The app card of the lists (StudyCPTableViewCell).
struct StudyCellLook {
    // The name wraps onto further lines below the icon's top (otherwise one line of 30 points).
    bool nameWraps = false;
    // The corner mark "ordered" on the icon of an app the role (not a teacher) paid or tried.
    bool ordersMark = false;

    static const StudyCellLook& current() { return table().current(); }
    static const StudyCellLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<StudyCellLook>& table();
};

// The filter bar's section titles.
struct DropDownLook {
    // A chosen entry's text stands plain; otherwise any entry but "全部" gains "(全)".
    bool plainTitles = false;

    static const DropDownLook& current() { return table().current(); }
    static const DropDownLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<DropDownLook>& table();
};

// The learning-app detail.
struct CPDetailLook {
    // The order button "立即订购" opens the order form by phone ("手机验证") with
    // the business code of the instructions; the try button has no width.
    // Otherwise: a try button and, for anybody but a teacher, "订购", which
    // opens the package list ("业务详情").
    bool ordersByPhone = false;
    // The header shows the name in black (otherwise in the theme colour).
    bool blackName = false;
    // When the detail comes, the try button follows the app's trial flag and
    // the order button is enabled (otherwise the try button is enabled).
    bool trialDecidesTry = false;
    // The table runs under the bottom bar (which stays in front).
    bool tableCoversBar = false;
    // Trying and ordering ask the user level first.
    bool checksUserLevel = false;
    // An unpaid app is opened for free first (command 100911).
    bool opensFreeFirst = false;
    // A free user cannot order: the availability check disables the order button.
    bool freeUserCannotOrder = false;
    // Closing an app's page returns to the study main screen (otherwise to the root).
    bool closeReturnsToStudyMain = false;

    static const CPDetailLook& current() { return table().current(); }
    static const CPDetailLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<CPDetailLook>& table();
};

// The app market.
struct CPMarketLook {
    std::string parentTitle = "精品应用";
    std::string otherTitle = "精品应用";
    // Nobody signed in: the not-signed-in prompt covers the market and nothing is requested.
    bool needsSignIn = true;

    static const CPMarketLook& current() { return table().current(); }
    static const CPMarketLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<CPMarketLook>& table();
};

// The study screen of the Wendaro editions.
struct WdStudyLook {
    // Nobody signed in: appearing shows the not-signed-in prompt and loads nothing.
    bool asksSignInOnAppear = true;
    // A banner opens its page only for a signed-in user.
    bool bannerNeedsSignIn = true;

    static const WdStudyLook& current() { return table().current(); }
    static const WdStudyLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<WdStudyLook>& table();
};

}  // namespace quv
