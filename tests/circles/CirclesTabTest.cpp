// The circles tab on the main window, driven through the event layer on the
// virtual clock: what each role sees first, the two segments with their
// animated switch (segments locked meanwhile) and the add button by role,
// the circle the compose screen is opened for, the children rebuilt by
// sign-in and sign-out, the visible-classes push, and the tabs, children and
// pagers of the other editions by the edition table.
#include <map>
#include <set>

#include "circles/CirclesLook.h"
#include "circles/CirclesPageViewController.h"
#include "circles/InterestCircleViewController.h"
#include "circles/VeltraCircleViewController.h"
#include "circles/WdInterestCircleViewController.h"
#include "data/Edition.h"
#include "platform/foundation/NotificationCenter.h"
#include "shell/RouteHelper.h"
#include "tests/circles/CircleScreenFixture.h"
#include "tests/support/CaseRecord.h"
#include "tests/support/EditionRows.h"
#include "tests/support/ReplacedFactories.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// What the stand-ins of later screens were opened with.
struct Opened {
    std::string screen;
    RouteParameters parameters;
};

std::vector<Opened>& opened() {
    static CaseRecord<std::vector<Opened>> calls;
    return *calls;
}

// Replaces the route of a screen that these tests only need to see opened. It records the
// parameters it was given and then really pushes an empty screen, so the tab disappears and comes
// back as it would with the real one.
class StandInRoute : public BaseRoute {
public:
    explicit StandInRoute(std::string screen) : screen_(std::move(screen)) {}
    void navigationToViewControllerAction() override {
        opened().push_back({screen_, parameters});
        auto standIn = std::make_shared<BaseViewController>();
        standIn->setTitle(screen_);
        pushTarget(standIn);
    }

private:
    std::string screen_;
};

constexpr const char* kStoodInScreens[] = {"SendSchoolNewsOrTopicsViewController", "CircleSendRangeListViewController"};

}  // namespace

class CirclesTab : public CircleScreenTest {
protected:
    void SetUp() override {
        CircleScreenTest::SetUp();
        opened().clear();
        for (const char* name : kStoodInScreens) {
            // The registry key is the route class prefix followed by the screen name. The factory
            // captures its own std::string copy of the name and hands it to each route it makes.
            standIns_.replace(std::string(BaseRoute::kRouteClassFormat) + name,
                              [screen = std::string(name)] { return std::make_shared<StandInRoute>(screen); });
        }
        // The two feeds get different numbers of posts, three for circle 1 and two for circle 2,
        // so a row count alone tells which feed has loaded.
        addPosts(1, "s", 3);
        addPosts(2, "c", 2);
    }
    void TearDown() override {
        CircleScreenTest::TearDown();
        standIns_.restore();
    }

    // Makes a fresh container on each call and replaces the members `tab` and `nav`. Loops over
    // roles or editions rely on this: no chosen segment carries over from one case to the next.
    std::shared_ptr<CirclesMainContainerViewController> openTab() {
        tab = std::make_shared<CirclesMainContainerViewController>();
        nav = host(tab);
        return tab;
    }
    // Null when the selected child is not a feed, as with the partner circles, so callers check it
    // before use unless the edition is known to have feeds.
    std::shared_ptr<CirclesListViewController> shownList() const {
        return std::dynamic_pointer_cast<CirclesListViewController>(tab->selectedViewController());
    }
    bool hasAddButton() const { return tab->navigationItem()->rightBarButtonItem() != nullptr; }
    // Layout has to be current before the tap, since the segment is hit by its place on screen. An
    // index beyond the last segment throws from at().
    bool tapSegment(size_t index) {
        window->layoutIfNeeded();
        return tap(*tab->segmentedControl->segments().at(index));
    }

    std::shared_ptr<CirclesMainContainerViewController> tab;
    std::shared_ptr<BaseNavigationViewController> nav;

private:
    ReplacedFactories<RouteRegistry> standIns_;
};

TEST_F(CirclesTab, EachRoleFirstSeesTheSchoolFeedWithItsTitleAndButton) {
    struct Case {
        const char* name;
        int32_t roleType;  // 0: nobody signed in
        bool addButton;
        std::string title;
    };
    const std::vector<Case> cases = {
        {.name = "teacher", .roleType = 1, .addButton = true, .title = "青禾实验小学"},
        {.name = "parent", .roleType = 2, .addButton = false, .title = ""},
        {.name = "student", .roleType = 3, .addButton = false, .title = ""},
        {.name = "nobody", .roleType = 0, .addButton = false, .title = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Role type 0 stands for a missing user model, not for a role, so it must not go through
        // signInAs.
        if (c.roleType) {
            signInAs(c.roleType);
        } else {
            QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        }
        // Requests of the previous case are dropped here. Otherwise the check that a signed-out
        // feed sends nothing would count the pages loaded for the roles before it.
        backend.clearRequests();
        openTab();
        letTimePass(200);
        ASSERT_TRUE(tab->segmentedControl);
        EXPECT_EQ(tab->segmentedControl->titlesArray(), (std::vector<std::string>{"校圈", "班圈"}));
        // The school feed is on screen although no segment counts as chosen. That state differs
        // from segment 0 and matters for the circle handed to the compose screen.
        EXPECT_EQ(tab->segIndex, CirclesMainContainerViewController::kNoSegment);
        auto list = shownList();
        ASSERT_TRUE(list);
        EXPECT_EQ(list, tab->listVC);
        EXPECT_EQ(list->circleType, 1);
        EXPECT_EQ(hasAddButton(), c.addButton);
        EXPECT_EQ(tab->tabBarItem()->title(), "圈子");
        // Only the teacher has the school name in the plain title. The others get it in the label
        // parentLb, and with nobody signed in a fixed text takes its place.
        if (c.roleType == 1) {
            EXPECT_EQ(tab->title(), c.title);
        } else {
            ASSERT_TRUE(tab->parentLb) << "two lines of title for every other role";
            EXPECT_EQ(tab->parentLb->text(), c.roleType ? "青禾实验小学" : "   学校");
        }
        if (c.roleType) {
            ASSERT_TRUE(waitForRows(*list, 3));
            EXPECT_EQ(pageBodies().at(0)["circleId"], 1);
        } else {
            EXPECT_TRUE(showsText(CirclesListViewController::kSignedOutText));
            EXPECT_TRUE(pageBodies().empty()) << "signed out, the feed sends nothing";
        }
    }
}

TEST_F(CirclesTab, SegmentsSwitchFeedsWithTheAddButtonByRoleAndAreLockedWhileSwitching) {
    struct Case {
        const char* name;
        int32_t roleType;
        // The add button after "班圈", then after "校圈".
        bool afterClass;
        bool afterSchool;
    };
    // The roles differ in one point, the way back to the school feed: a parent gains the button on
    // the class feed and loses it again, while teacher and student keep it.
    const std::vector<Case> cases = {
        {.name = "teacher", .roleType = 1, .afterClass = true, .afterSchool = true},
        {.name = "parent", .roleType = 2, .afterClass = true, .afterSchool = false},
        {.name = "student", .roleType = 3, .afterClass = true, .afterSchool = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signInAs(c.roleType);
        openTab();
        letTimePass(200);
        ASSERT_TRUE(tapSegment(1));
        // A short step stops in the middle of the animated switch, where the lock can be seen. The
        // 1500 used afterwards outlasts the animation.
        letTimePass(100);
        EXPECT_FALSE(tab->segmentedControl->isUserInteractionEnabled()) << "locked while the switch runs";
        // Fails only if the tap was delivered and also moved the choice back to segment 0. A tap
        // that is swallowed without effect is fine.
        EXPECT_FALSE(tapSegment(0) && tab->segIndex == 0) << "a tap during the switch is ignored";
        letTimePass(1500);
        EXPECT_TRUE(tab->segmentedControl->isUserInteractionEnabled());
        EXPECT_EQ(tab->segIndex, 1);
        EXPECT_EQ(shownList(), tab->classListVC);
        EXPECT_EQ(shownList()->circleType, 2);
        EXPECT_EQ(hasAddButton(), c.afterClass);
        // Two rows are the posts of circle 2, so this also shows that the class feed asked for its
        // own circle.
        ASSERT_TRUE(waitForRows(*shownList(), 2)) << "the class feed loads when it first appears";

        ASSERT_TRUE(tapSegment(0));
        letTimePass(1500);
        EXPECT_EQ(tab->segIndex, 0);
        EXPECT_EQ(shownList(), tab->listVC);
        EXPECT_EQ(hasAddButton(), c.afterSchool);
        ASSERT_TRUE(tapSegment(0));
        letTimePass(1500);
        EXPECT_EQ(shownList(), tab->listVC) << "the chosen segment again does nothing";
    }
}

TEST_F(CirclesTab, TheComposeScreenGetsTheCircleOfTheSegmentAndLeavingUnlocksTheSegments) {
    signInAs(1);
    openTab();
    letTimePass(200);
    // An ASSERT inside the lambda returns from the lambda only, so a failed tap does not end the
    // test by itself. The size check after the first call catches a screen that was not opened.
    auto tapAdd = [this] {
        auto item = tab->navigationItem()->rightBarButtonItem();
        ASSERT_TRUE(item && item->customView());
        window->layoutIfNeeded();
        ASSERT_TRUE(tap(*item->customView()));
        letTimePass();
    };
    tapAdd();
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0].screen, "SendSchoolNewsOrTopicsViewController");
    // With no segment chosen the compose screen gets 2, the class circle, even though the school
    // feed is showing. Segment 0 gives 1 and segment 1 gives 2.
    EXPECT_EQ(route::number(opened()[0].parameters, "circleIdType"), 2) << "no segment chosen yet";
    EXPECT_EQ(route::number(opened()[0].parameters, "sendCirclesType"), 1);
    nav->popViewController(false);
    letTimePass();

    ASSERT_TRUE(tapSegment(0));
    letTimePass(1500);
    tapAdd();
    EXPECT_EQ(route::number(opened()[1].parameters, "circleIdType"), 1);
    nav->popViewController(false);
    letTimePass();

    ASSERT_TRUE(tapSegment(1));
    letTimePass(100);
    EXPECT_FALSE(tab->segmentedControl->isUserInteractionEnabled());
    // Leaves the tab while the switch is still running. If only the end of a visible animation
    // lifted the lock, the segments could stay dead after coming back.
    nav->pushViewController(std::make_shared<BaseViewController>(), false);
    letTimePass(1500);
    EXPECT_TRUE(tab->segmentedControl->isUserInteractionEnabled()) << "leaving the tab leaves the segments tappable";
    nav->popViewController(false);
    letTimePass();
    tapAdd();
    // The segment chosen before was 0, which gave 1. Getting 2 shows that the interrupted switch
    // still counts as a choice of segment 1.
    EXPECT_EQ(route::number(opened()[2].parameters, "circleIdType"), 2);
}

TEST_F(CirclesTab, SignInAndSignOutRebuildTheChildrenAndTheVisibleClassesArePushed) {
    signInAs(2);
    openTab();
    letTimePass(200);
    // Kept to compare by identity later: signing out must configure these same two controllers
    // again and not put new ones in their place.
    auto school = tab->listVC;
    auto klass = tab->classListVC;
    ASSERT_TRUE(tapSegment(1));
    letTimePass(1500);
    ASSERT_TRUE(hasAddButton());

    signOut();
    letTimePass(1500);
    EXPECT_EQ(tab->selectedViewController(), school) << "the school feed shows again";
    EXPECT_EQ(tab->listVC, school) << "the children are kept and configured again";
    EXPECT_EQ(tab->classListVC, klass);
    EXPECT_TRUE(shownList()->dataSource().empty());
    EXPECT_TRUE(hasAddButton()) << "nothing removes the bar item";
    // Signing out changes the feed shown but not segIndex. After it the school feed is visible
    // while the index still names the class segment, so the two must not be taken as equal.
    EXPECT_EQ(tab->segIndex, 1);

    signInAs(2);
    backend.clearRequests();
    platform::NotificationCenter::defaultCenter()->post(notification::kLogin);
    letTimePass(200);
    // Covering the tab and uncovering it makes the feed appear again, which is what starts its
    // loading. The three rows waited for are those of the school feed.
    nav->pushViewController(std::make_shared<BaseViewController>(), false);
    letTimePass();
    nav->popViewController(false);
    ASSERT_TRUE(waitForRows(*shownList(), 3)) << "signed in again, the feed loads on its next appearance";

    // The vector type is spelled out because the receiving side asks for the parameter by this
    // exact type further down.
    auto classes = std::vector<std::shared_ptr<JXQTargetClassModel>>{std::make_shared<JXQTargetClassModel>()};
    classes[0]->classId = 41;
    platform::NotificationCenter::defaultCenter()->post(circleNotification::kPushCircleSendRangeListVC, classes);
    letTimePass();
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0].screen, "CircleSendRangeListViewController");
    const auto* given =
        route::valueOf<std::vector<std::shared_ptr<JXQTargetClassModel>>>(opened()[0].parameters, "modelForClasses");
    // Checked before the dereference below: valueOf returns a pointer, and a null here means the
    // classes did not arrive under that name.
    ASSERT_TRUE(given);
    EXPECT_EQ((*given)[0]->classId, 41);
}

TEST_F(CirclesTab, EveryLookBuildsTheTabAndThePagerOfItsEdition) {
    const auto titlesOf = [](const std::vector<CirclePagerTab>& tabs) {
        std::vector<std::string> titles;
        for (const auto& each : tabs) titles.push_back(each.title);
        return titles;
    };
    // Collects the bottom edge of the feed from each edition that shows one. Equal values collapse
    // in the set, so a size of 1 at the end means they all agree. Editions with the partner child
    // add nothing.
    std::set<double> feedBottoms;
    for (const auto& [name, row] : editionRows(CirclesLook::table())) {
        const CirclesLook& look = *row;
        SCOPED_TRACE(name);
        runAs(name);
        // Compares addresses, not contents: current() has to hand out the very row of the table,
        // so two editions with equal settings cannot be mistaken for each other.
        ASSERT_EQ(&CirclesLook::current(), &look);
        // Type 1 reads the teacher tabs and type 2 the general ones. The loop ends on type 2, so
        // the tab opened after it is the one a parent sees.
        for (const int32_t roleType : {1, 2}) {
            SCOPED_TRACE(roleType);
            signInAs(roleType);
            auto pager = std::make_shared<CirclesPageViewController>();
            pager->view();
            std::vector<std::string> titles;
            for (const auto& t : pager->tabs()) titles.push_back(t.title);
            EXPECT_EQ(titles, titlesOf(roleType == 1 ? look.teacherPagerTabs : look.pagerTabs));
        }
        openTab();
        letTimePass(200);
        WAIT_FOR(nothingUnderWay());
        keepScreenshot("circles-tab-" + name);
        EXPECT_EQ(tab->segmentedControl != nullptr, look.segments);
        // The tab's own children: the two feeds of the segments, the partner circles, or the school feed.
        ASSERT_EQ(tab->viewControllers.size(), look.segments ? 2u : 1u) << "no edition shows an empty tab";
        if (look.partnerChild) {
            EXPECT_TRUE(std::dynamic_pointer_cast<VeltraCircleViewController>(tab->viewControllers[0]));
        } else {
            auto first = std::dynamic_pointer_cast<CirclesListViewController>(tab->viewControllers[0]);
            ASSERT_TRUE(first);
            EXPECT_EQ(first->circleType, 1) << "the school feed first";
            EXPECT_EQ(tab->selectedViewController(), tab->viewControllers[0]);
            // The feed begins right under the segments, or under the bar when the tab has none: no empty band.
            window->layoutIfNeeded();
            const auto& table = *first->tableView;
            // Both edges are converted to window coordinates, since the table and the segments lie
            // in different parent views and their frames cannot be compared directly.
            const double feedTop = table.convertRect(table.bounds(), nullptr).minY();
            const double above =
                look.segments ? tab->segmentedControl->convertRect(tab->segmentedControl->bounds(), nullptr).maxY()
                              : tab->view()->convertRect(tab->view()->bounds(), nullptr).minY();
            EXPECT_DOUBLE_EQ(feedTop, above);
            feedBottoms.insert(table.convertRect(table.bounds(), nullptr).maxY());
        }
        // The interest key yields a controller that is not placed in the tab here. Only its class
        // is checked, which must match the ownInterestCircles flag in both directions.
        auto interest = tab->createViewControllerByKey(CirclesMainContainerViewController::kInterestKey);
        EXPECT_EQ(std::dynamic_pointer_cast<WdInterestCircleViewController>(interest) != nullptr,
                  look.ownInterestCircles);
        // Takes the screen off the window, drops the test's own references and lets delayed work
        // run out before runAs changes the edition for the next pass.
        window->setRootViewController(nullptr);
        nav.reset();
        tab.reset();
        letTimePass(3000);
    }
    EXPECT_EQ(feedBottoms.size(), 1u) << "the feed ends at one place in every edition";
    runAs(edition::kTarsel);
}

TEST_F(CirclesTab, OtherEditionsBuildTheirChildrenAndPagersByTheTable) {
    struct Case {
        const char* edition;
        int32_t roleType;
        std::vector<std::string> pagerTitles;
        std::vector<int64_t> pagerCircles;
    };
    // Titles and circles run in parallel, one pair per tab. A teacher in the kOrvin edition has
    // circle 3 in second place, giving 1, 3, 2, 7, so the order follows the table and not the
    // number. kLunvar expects a pager with no tabs at all.
    const std::vector<Case> cases = {
        {.edition = edition::kOrvin,
         .roleType = 1,
         .pagerTitles = {"校园动态", "教师动态", "班级动态", "我的动态"},
         .pagerCircles = {1, 3, 2, 7}},
        {.edition = edition::kOrvin,
         .roleType = 2,
         .pagerTitles = {"校园动态", "班级动态", "我的动态"},
         .pagerCircles = {1, 2, 7}},
        {.edition = edition::kWendaro, .roleType = 2, .pagerTitles = {"学校圈", "班级圈"}, .pagerCircles = {1, 2}},
        {.edition = edition::kLunvar, .roleType = 1, .pagerTitles = {}, .pagerCircles = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.roleType));
        runAs(c.edition);
        signInAs(c.roleType);
        auto pager = std::make_shared<CirclesPageViewController>();
        pager->view();
        std::vector<std::string> titles;
        for (const auto& t : pager->tabs()) titles.push_back(t.title);
        EXPECT_EQ(titles, c.pagerTitles);
        std::vector<int64_t> circles;
        for (const auto& page : pager->pages()) {
            circles.push_back(page->circleType);
            EXPECT_TRUE(page->hasPageSelected);
            EXPECT_FALSE(page->isSquare);
        }
        EXPECT_EQ(circles, c.pagerCircles);
        EXPECT_EQ(pager->numberOfTabsForViewPager(*pager), c.pagerTitles.size());
        // A circle without a tab changes no dot.
        pager->setFlagInPageView(true, 3);
        // Circle 3 has a tab only in the kOrvin teacher's pager, where its dot may rightly show.
        // The check is therefore limited to role type 2, whose pagers lack that circle.
        if (c.roleType == 2 && !c.pagerTitles.empty()) {
            // Four tags cover the longest pager of the cases. Shorter pagers have no view for the
            // higher tags, which is why a missing dot is skipped.
            for (int64_t k = 0; k < 4; ++k) {
                auto dot = pager->view()->viewWithTag(CirclesPageViewController::kDotTagBase + k);
                if (dot) {
                    EXPECT_TRUE(dot->isHidden()) << k;
                }
            }
        }
    }

    runAs(edition::kKesmar);
    signInAs(2);
    openTab();
    letTimePass(200);
    EXPECT_FALSE(tab->segmentedControl) << "no segments";
    ASSERT_EQ(tab->viewControllers.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<VeltraCircleViewController>(tab->viewControllers[0]));
    EXPECT_FALSE(hasAddButton());
    // Goes back to the edition set at the end of the previous test too, so that the last one tried
    // here does not stay in force.
    runAs(edition::kTarsel);
}
