// The beginner guides of the tabs in the running client, against the sample
// school: a sign-in from the desk or from the message tab leaves the client
// on its first tab with no guide over it; the message tab's guide shows
// when that tab is opened, its pages tapped away one by one, and never
// again; the study tab's guide shows over the study tab's root for whom
// the edition has pages.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "application/AppDelegate.h"
#include "core-session/QuvGlobal.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BeginnerGuideManager.h"
#include "login/IntroduceView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "session/UserModuleData.h"
#include "tests/login/ClientStartFixture.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;
using platform::ui::Rect;

namespace {

std::optional<Rect> tabGuidePage(platform::ui::TabBarController& tabs) {
    return guidePageOver(*tabs.view());
}

// One start of the client: the edition, the sample account, the tab in
// front when the login window opens, and the guides it meets.
struct TabGuideCase {
    const char* edition;
    const char* account;
    const char* password;
    // The tab in front when the login window opens; the message tab opens
    // it by itself in the editions where it asks for a sign-in.
    const char* signInFrom;
    bool messageTabGate;
    // The message tab's guide: where its first page lies (the screen's width
    // is W), and how many pages it has.
    double firstPageRightGap;  // W minus the page's x; 0: a full-screen page
    Rect firstPageRest;        // y, width and height of the first page (x unused)
    int pages;
    // The study tab's one page, for whom the edition has it.
    std::optional<Rect> studyPage;
};

std::ostream& operator<<(std::ostream& out, const TabGuideCase& c) {
    return out << c.edition << " " << c.account << " from " << c.signInFrom;
}

class TabGuides : public ClientStartTest, public ::testing::WithParamInterface<TabGuideCase> {
protected:
    // The client started in the edition, past its launch screen, on its desk.
    std::shared_ptr<platform::ui::TabBarController> startClient(const char* edition) {
        launchClient(edition);
        // The launch screen asks for its advertisement, then has its three seconds.
        EXPECT_TRUE(WAIT_FOR(!bodiesFor(DataConfig::GET_MAININDEX_MODULE(), 100728).empty()));
        WAIT_FOR(delegate->tabBarCtr() != nullptr);
        letTimePass(2000);
        return delegate->tabBarCtr();
    }
    // Taps the tab with the title on the tab bar.
    bool openTab(platform::ui::TabBarController& tabs, const std::string& title) {
        auto bar = tabs.tabBar();
        const auto& items = bar->items();
        size_t index = 0;
        while (index < items.size() && items[index]->title() != title) ++index;
        auto button = index < items.size() ? bar->viewForItem(index) : nullptr;
        if (!button) {
            ADD_FAILURE() << "no tab " << title;
            return false;
        }
        if (!tap(*button)) {
            ADD_FAILURE() << "tab " << title << " not reached; in front: " << ::testing::PrintToString(overlayTexts())
                          << " key window login: " << loginWindowShown();
            return false;
        }
        letTimePass();
        return tabs.selectedViewController() && tabs.selectedViewController()->tabBarItem()->title() == title;
    }
    // Taps the overlay's pages away, one at a time; how many pages there were.
    int goThroughGuide(platform::ui::TabBarController& tabs) { return goThroughGuideOver(*tabs.view()); }
};

}  // namespace

TEST_P(TabGuides, EachTabsGuideShowsOverItsOwnTabOnceAndNotOverTheDeskAfterASignIn) {
    const TabGuideCase& c = GetParam();
    auto tabs = startClient(c.edition);
    ASSERT_TRUE(tabs);
    // The message tab has been shown once (it listens for the sign-in from
    // then on); where it asks for a sign-in itself, the login window opens over it.
    ASSERT_TRUE(openTab(*tabs, "小纸条"));
    EXPECT_EQ(loginWindowShown(), c.messageTabGate);
    if (!c.messageTabGate) {
        ASSERT_TRUE(openTab(*tabs, c.signInFrom));
    }
    EXPECT_FALSE(tabGuidePage(*tabs)) << "no guide before a sign-in";
    signIn(c.account, c.password);
    if (HasFatalFailure()) return;
    // The client is back on its first tab, with no guide over it.
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_FALSE(tabGuidePage(*tabs)) << "the message tab's guide is not over the desk";

    // The message tab in front: its guide over the whole tab screen, page by page.
    ASSERT_TRUE(openTab(*tabs, "小纸条"));
    ASSERT_TRUE(WAIT_FOR(tabGuidePage(*tabs).has_value()));
    const Rect screen = platform::ui::Screen::main().bounds;
    const Rect first = c.firstPageRightGap > 0 ? Rect{screen.width() - c.firstPageRightGap, c.firstPageRest.y(),
                                                      c.firstPageRest.width(), c.firstPageRest.height()}
                                               : screen;
    EXPECT_EQ(*tabGuidePage(*tabs), first);
    EXPECT_EQ(goThroughGuide(*tabs), c.pages);
    EXPECT_FALSE(tabGuidePage(*tabs));

    // Seen: the message tab opened again shows none.
    ASSERT_TRUE(openTab(*tabs, "书桌"));
    ASSERT_TRUE(openTab(*tabs, "小纸条"));
    EXPECT_FALSE(tabGuidePage(*tabs)) << "a seen guide does not come back";

    // The study tab's root asks for the study tab's guide.
    ASSERT_TRUE(openTab(*tabs, "学习"));
    if (c.studyPage) {
        ASSERT_TRUE(WAIT_FOR(tabGuidePage(*tabs).has_value()));
        EXPECT_EQ(*tabGuidePage(*tabs), *c.studyPage);
        EXPECT_EQ(goThroughGuide(*tabs), 1);
        ASSERT_TRUE(openTab(*tabs, "书桌"));
        ASSERT_TRUE(openTab(*tabs, "学习"));
    }
    EXPECT_FALSE(tabGuidePage(*tabs));
}

INSTANTIATE_TEST_SUITE_P(Editions, TabGuides,
                         ::testing::Values(TabGuideCase{.edition = "QuvKesmar",
                                                        .account = "13800000001",
                                                        .password = "teach2026",
                                                        .signInFrom = "小纸条",
                                                        .messageTabGate = true,
                                                        .firstPageRightGap = 208,
                                                        .firstPageRest = {0, 20, 203, 156},
                                                        .pages = 3},
                                           TabGuideCase{.edition = "QuvKesmar",
                                                        .account = "13800000002",
                                                        .password = "parent2026",
                                                        .signInFrom = "小纸条",
                                                        .messageTabGate = true,
                                                        .firstPageRightGap = 208,
                                                        .firstPageRest = {0, 20, 203, 156},
                                                        .pages = 3,
                                                        .studyPage = Rect{0, 101, 320, 260.5}},
                                           TabGuideCase{.edition = "QuvWendaroProvince",
                                                        .account = "13800000001",
                                                        .password = "teach2026",
                                                        .signInFrom = "小纸条",
                                                        .pages = 5},
                                           TabGuideCase{.edition = "QuvWendaroProvince",
                                                        .account = "13800000001",
                                                        .password = "teach2026",
                                                        .signInFrom = "书桌",
                                                        .pages = 5}));
