// The study hub of "QuvKesmar" as the third tab of the tab bar inside the
// drawer: the "关注" flag and the tab dot following the partner site's
// red-dot area, clearing it by opening the followed page, the rows of
// "QuvSorvik" that open learning-app pages, and the look's rows.
#include <gtest/gtest.h>

#include "data/DataDefault.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/RedNotifyManager.h"
#include "messages/MessageReqService.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "study/CPModels.h"
#include "study/Km_StudyMainViewController.h"
#include "study/StudyMainViewController.h"
#include "tests/study/StudyFixture.h"
#include "tests/support/Waiting.h"
#include "views/rows/TzIconTextCell.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

// Each test calls mount() first, which builds the window's tree of drawer, tab bar and navigation
// around the hub and fills the members the other helpers read. The tests then tap rows of the
// hub's table and look at the page on top of `nav`. The red-dot state is seen in three places: the
// stored flag, the dot on the tab bar and the flag of the hub's row, which is read after the hub
// has appeared again.
class KmStudyHub : public StudyTest {
protected:
    void mount(const char* edition) {
        // The edition and the served back end are set before the sign-in, and the sign-in before
        // the hub is built, so the hub starts with its role and answers in place.
        runAs(edition);
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        signIn(2);
        hub = std::make_shared<Km_StudyMainViewController>();
        nav = std::make_shared<BaseNavigationViewController>(hub);
        tabs = std::make_shared<ui::TabBarController>();
        std::vector<std::shared_ptr<ui::ViewController>> tabRoots;
        for (int n = 0; n < 4; ++n) {
            tabRoots.push_back(n == Km_StudyMainViewController::kFocusTab
                                   ? std::static_pointer_cast<ui::ViewController>(nav)
                                   : std::make_shared<BaseNavigationViewController>(std::make_shared<StudyStandIn>()));
        }
        tabs->setViewControllers(tabRoots);
        // The shell's unread mark of tab 2.
        dot = ui::View::make<ui::ImageView>(ui::Rect{0, 0, 8, 8});
        // Nothing here hands the dot to the hub; the tag is what ties this view to its tab. It
        // starts hidden, so a visible dot later comes from a change of state.
        dot->setTag(BaseViewController::unreadMarkTag(Km_StudyMainViewController::kFocusTab));
        dot->setHidden(true);
        tabs->tabBar()->addSubview(dot);
        drawer = std::make_shared<ui::DrawerController>(tabs, std::make_shared<BaseViewController>());
        window->setRootViewController(drawer);
        tabs->setSelectedIndex(Km_StudyMainViewController::kFocusTab);
        letTimePass();
        // The hub's first requests show their spinner over the window until
        // they are answered (over real HTTP: real time on a busy machine).
        ASSERT_TRUE(WAIT_FOR(quiet(*window)));
    }
    bool focusFlagged() const {
        for (const auto& row : hub->infoArray()) {
            // This reads the row's model and not its drawn cell; a hub without the row also gives
            // false.
            if (row->titleText == Km_StudyMainViewController::kFocusTitle) return row->isIconFlag;
        }
        return false;
    }
    // Read from the stored defaults and not from the hub, so a wait on it does not depend on the
    // rows being rebuilt.
    static bool partnerFlag() { return DataDefault::boolForKey(MessageReqService::kPullMessageKey, true); }
    void appearAgain() {
        nav->pushViewController(std::make_shared<StudyStandIn>(), false);
        letTimePass(100);
        nav->popViewController(false);
        letTimePass(100);
    }

    std::shared_ptr<Km_StudyMainViewController> hub;
    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<ui::TabBarController> tabs;
    std::shared_ptr<ui::DrawerController> drawer;
    std::shared_ptr<ui::ImageView> dot;
};

TEST_F(KmStudyHub, TheFocusFlagFollowsThePartnerSitesRedDotArea) {
    mount("QuvKesmar");
    EXPECT_FALSE(focusFlagged());
    EXPECT_TRUE(dot->isHidden());

    // The test touches neither the hub nor the dot here: the stored flag and the dot must both
    // follow from the posted state.
    RedNotifyManager::sharedRedNotifyManager()->postNotifyWithAreaKey(RedNotifyManager::kFocusKey,
                                                                      RedNotifyManager::kFocusNotifyKey, true);
    ASSERT_TRUE(WAIT_FOR(partnerFlag() && !dot->isHidden())) << "the area's state reaches the tab";
    appearAgain();
    EXPECT_TRUE(focusFlagged()) << "with the built-in follow page in use";
    EXPECT_FALSE(dot->isHidden());

    // Row 2 is the focus row in this edition; in "QuvSorvik" the same index opens app 621.
    ASSERT_TRUE(tapRow(*hub->centerTable, 2));
    letTimePass();
    auto page = top<BaseWebViewController>(*nav);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->webViewType, Km_StudyMainViewController::kFocusPageKind);
    EXPECT_EQ(page->urlString,
              MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(MainIndexModuleData::kPartnerInformationPage));
    ASSERT_TRUE(WAIT_FOR(!partnerFlag() && dot->isHidden())) << "opening the page clears the area";
    // The tap has already cleared the stored flag and the dot; the row's own flag is checked after
    // the return to the hub.
    nav->popToRootViewController(false);
    letTimePass();
    EXPECT_FALSE(focusFlagged());
}

TEST_F(KmStudyHub, TheStudyRowPushesTheStudyMainScreen) {
    mount("QuvKesmar");
    ASSERT_TRUE(tapRow(*hub->centerTable, 1));
    letTimePass();
    auto study = top<StudyMainViewController>(*nav);
    ASSERT_TRUE(study);
    EXPECT_EQ(study->title(), "学习");
}

TEST_F(KmStudyHub, SorvikRowsOpenLearningAppPagesWithoutClearingTheArea) {
    // The apps do not follow the order of the rows: row 1 opens 622 and row 2 opens 621.
    const std::pair<long, int64_t> rows[] = {{0, 620}, {1, 622}, {2, 621}};
    for (const auto& [row, app] : rows) {
        SCOPED_TRACE(row);
        mount("QuvSorvik");
        // The flag is raised before the tap so that there is something to lose: opening the
        // followed page in "QuvKesmar" turns it off, opening an app page must not.
        DataDefault::setBool(true, MessageReqService::kPullMessageKey, true);
        ASSERT_TRUE(tapRow(*hub->centerTable, row));
        letTimePass();
        auto page = top<BaseWebViewController>(*nav);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->webViewType, Km_StudyMainViewController::kAppPageKind);
        ASSERT_TRUE(page->cpModel);
        EXPECT_EQ(page->cpModel->cpId, app);
        EXPECT_TRUE(partnerFlag()) << "the focus area is left alone";
        // The page's authorisation answer and its prompt pass before the next mount.
        ASSERT_TRUE(WAIT_FOR(quiet(*window)));
        // The window lets go of the old tree before the next mount() replaces the members that
        // still hold it.
        window->setRootViewController(nullptr);
        letTimePass();
    }
    // The recorded events are searched for one code, which no tap on these rows may have reported.
    const auto codes = events();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "user_qojnet_without_register"), 0);
    // An app number of 0 goes with the built-in follow page that the "QuvKesmar" focus row opens;
    // 620 is the app behind row 0 of "QuvSorvik".
    EXPECT_EQ(KmStudyHubLook::of(edition::kKesmar).focusApp, 0);
    EXPECT_EQ(KmStudyHubLook::of(edition::kSorvik).circleApp, 620);
}
