#pragma once
// How the messages tab (MessageMainViewController) differs between
// editions: its bar, its sections and headers, which of the tools grid,
// banner, pop-up activity, pop-ups and guide it shows, what it does at
// login and logout, and where its rows and tools lead. The screen reads its
// look, never the edition; an edition the table does not name gets the
// default look (the "every other edition" of each rule).
#include <string>

#include "data/Edition.h"

namespace quv {

struct MessageMainLook {
    enum class RightItem { AddressBookText, AddressBookIcon, Scan, None };
    // One section of function rows; two (tools, then rows); or two for a
    // teacher and one for any other role.
    enum class Layout { TwoSections, OneSection, TwoForTeacher };
    // When the banner's advertisements are asked for.
    enum class Ads { WhenSignedIn, Never, Always };
    // Where "作业" leads: the homework list's route, the two role routes of
    // one edition, or the local homework page.
    enum class Homework { LocalPage, ListRoute, RoleRoutes };
    // Which family of tool destinations the edition follows.
    enum class Tools { General, Orvin, Wendaro, Lunvar, Kesmar };

    RightItem rightItem = RightItem::AddressBookText;
    Layout layout = Layout::TwoSections;
    bool sectionHeaders = true;
    // The tools section's header is 0 high.
    bool flatToolsHeader = false;
    // The tools section is headed "教学工具" whatever the role.
    bool teachingToolsTitleForAll = false;
    // "更多功能" at the right of the tools header (for a teacher).
    bool moreFunctionsButton = false;
    bool horizontalTools = false;
    // The role's avatar on the left of the bar, redrawn on the user's own
    // picture and at logout.
    bool avatarItem = false;
    // A signed-out user is shown the login screen as the tab loads.
    bool loginGateAtLoad = false;
    bool popups = false;
    bool pushActivity = false;
    bool guide = false;
    Ads ads = Ads::WhenSignedIn;
    // The tools are rebuilt every time the tab comes into view (a stored per-role list).
    bool toolsOnAppear = false;
    // The tools are rebuilt on every new message (a tool carries a red dot).
    bool toolsOnNewMessage = false;
    // Once a day, as the tab comes into view, the tool lists are cleaned
    // against the recommended learning apps and the tools rebuilt.
    bool dailyToolsRefresh = false;
    // Login sets the promotions back (banner and activity asked again).
    bool loginResetsPromotions = false;
    // Login of a parent asks for the personal details.
    bool personalDetailPrompt = false;
    // A row passes the desk functions' level check.
    bool rowLevelCheck = true;
    // "班级公告" opens the school notice list under that title (else the
    // local class-notice page).
    bool bulletinAsSchoolNotices = false;
    // The SMS and notification container opens by its route (else the
    // older container is pushed).
    bool smsContainerRoute = false;
    Homework homework = Homework::LocalPage;
    Tools tools = Tools::General;
    // The public-account row opens the directory for a signed-out user.
    bool publicAccountsSignedOut = false;
    // Opening public accounts is counted.
    bool countsPublicAccounts = false;
    // The person-detail screen opened from the tab may edit a parent's details.
    bool parentEditsDetails = false;
    // The tab's public-account row lists type 8 under "每周精选" (else the bundle's title).
    bool weeklyPicksTitle = false;
    // Going through the guide with no activity banner selects the circles tab.
    bool guideOpensCircles = false;

    // Whether the layout has the tools section for the role.
    bool showsTools(bool teacher) const {
        return layout == Layout::TwoSections || (layout == Layout::TwoForTeacher && teacher);
    }

    // The look of the running edition, and of any edition.
    static const MessageMainLook& current() { return table().current(); }
    static const MessageMainLook& of(std::string_view edition) { return table().of(edition); }
    // Every edition's look.
    static const EditionTable<MessageMainLook>& table();
};

}  // namespace quv
