// The advertisement screen over a tab interface on the virtual clock: only
// "QuvKesmar" asks for the pop-up activities, at most once at a time; the
// first activity's autoHide closes the screen by itself; the close button,
// a tap on an activity (which opens its page from the opener), an empty
// answer and a failure, and what each leaves of the manager's flag.
#include "desk/AdvertisementViewController.h"
#include "desk/DeskLook.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "session/UserInfoQuery.h"
#include "tests/support/EditionRows.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"
#include "views/pagers/ADScrollView.h"
#include "web/BaseWebViewController.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using nlohmann::json;

// Fixture for the pop-up tests. The tab controller is the window's root and holds a single
// navigation stack with the opener at its bottom, so the advertisement screen, when up, is
// whatever the tab controller presents. The manager comes from a shared accessor: its
// isShowAdvViewController flag carries over from one showAdv to the next, and a test that shows
// the screen repeatedly must have it freed in between.
class Advertisements : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        runAs("QuvKesmar");
        speakServerEnvelope(backend);
        signInTestRole();
        opener = std::make_shared<BaseLogicViewController>();
        nav = std::make_shared<BaseNavigationViewController>(opener);
        tabs = std::make_shared<ui::TabBarController>();
        tabs->setViewControllers({nav});
        window->setRootViewController(tabs);
        letTimePass();
        manager()->delegateNavigationVC = opener;
    }
    static std::shared_ptr<AdvertisementViewManager> manager() {
        return AdvertisementViewManager::sharedAdvertisementViewManager();
    }
    // Builds one item of the reply. The title is derived from the id, so 601 gives "活动601", which
    // the tap test later expects as the page's title. autoHide counts in seconds.
    static json activity(int64_t id, int64_t autoHide, const std::string& url, bool needLogin = false) {
        return {{"id", id},
                {"title", "活动" + std::to_string(id)},
                {"image", quv::test::refusingAddress("/p.png")},
                {"url", url},
                {"autoHide", autoHide},
                {"needLogin", needLogin}};
    }
    // Call this before showAdv, since the fetch starts there and takes whatever reply is in place.
    void answer(const json& items) {
        reply(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kPopActivityCmd, {{"items", items}});
    }
    // Counts the requests recorded so far, not those since the last showAdv; a test that loops and
    // wants a count per round clears the backend's requests first.
    size_t asked() {
        return bodiesFor(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kPopActivityCmd).size();
    }
    // Null both when nothing is presented and when the tab controller presents something else,
    // such as the page opened by a tap. A null result therefore does not prove that nothing is on
    // top.
    std::shared_ptr<AdvertisementViewController> shown() const {
        return std::dynamic_pointer_cast<AdvertisementViewController>(tabs->presentedViewController());
    }
    // Shows the advertisements and waits until the screen is up.
    std::shared_ptr<AdvertisementViewController> show() {
        manager()->showAdv();
        if (!WAIT_FOR(shown() != nullptr)) return nullptr;
        // Zero milliseconds adds nothing to the virtual clock, so the autoHide delay is still
        // practically whole when the caller starts measuring it.
        letTimePass(0);
        window->layoutIfNeeded();
        return shown();
    }

    std::shared_ptr<BaseLogicViewController> opener;
    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<ui::TabBarController> tabs;
};

TEST_F(Advertisements, OnlyTheKesmarEditionAsksAndOnlyOnceAtATime) {
    answer(json::array({activity(601, 0, quv::test::refusingAddress("/a"))}));
    runAs("QuvTarsel");
    // An activity is already waiting in the reply, so a count of 0 comes from the edition and not
    // from an empty answer.
    manager()->showAdv();
    letTimePass();
    EXPECT_EQ(asked(), 0u);
    EXPECT_FALSE(manager()->isShowAdvViewController);

    runAs("QuvKesmar");
    manager()->showAdv();
    // This call comes before the answer and the one further down while the screen is up. Both find
    // the flag taken, so three calls make one request.
    manager()->showAdv();
    EXPECT_TRUE(manager()->isShowAdvViewController) << "taken from the start of the fetch";
    ASSERT_TRUE(WAIT_FOR(shown() != nullptr));
    manager()->showAdv();
    letTimePass();
    EXPECT_EQ(asked(), 1u);
    auto screen = shown();
    ASSERT_EQ(screen->picArray().size(), 1u);
    EXPECT_EQ(screen->picArray()[0]->imageUrl, quv::test::refusingAddress("/p.png"));
    EXPECT_EQ(screen->adScrollView()->frame(), (ui::Rect{0, 0, 320, 568}));
    EXPECT_EQ(screen->adScrollView()->animationTimer(), nullptr) << "no automatic paging";
    // x is 265 and the width 45, which leaves 10 points to the right edge of the 320 wide screen.
    EXPECT_EQ(screen->closeBtn()->frame(), (ui::Rect{320 - 55, 20, 45, 45}));
}

TEST_F(Advertisements, EveryLookAsksForThePopUpActivitiesOrNever) {
    for (const auto& [name, row] : editionRows(DeskLook::table())) {
        SCOPED_TRACE(name);
        runAs(name);
        // Compares addresses, so it proves that the edition just set uses this very row of the
        // table and not an equal one.
        ASSERT_EQ(&DeskLook::current(), row);
        answer(json::array({activity(601, 0, quv::test::refusingAddress("/a"))}));
        backend.clearRequests();
        manager()->showAdv();
        EXPECT_EQ(manager()->isShowAdvViewController, row->popActivities);
        if (row->popActivities) {
            ASSERT_TRUE(WAIT_FOR(shown() != nullptr));
            tabs->dismissViewController(false);
            // Freed by hand because the screen is dismissed from outside here; with the flag still
            // taken, the next edition that asks would be refused.
            manager()->isShowAdvViewController = false;
        }
        letTimePass();
        EXPECT_EQ(asked(), row->popActivities ? 1u : 0u);
    }
}

TEST_F(Advertisements, TheFirstActivitysAutoHideClosesTheScreenAndFreesTheManager) {
    struct Case {
        int64_t firstAutoHide;
        std::optional<int> closesAfterSeconds;
    } cases[] = {{.firstAutoHide = 5, .closesAfterSeconds = 5},
                 {.firstAutoHide = 1, .closesAfterSeconds = 1},
                 {.firstAutoHide = 0, .closesAfterSeconds = std::nullopt},
                 {.firstAutoHide = -3, .closesAfterSeconds = std::nullopt}};
    // Each round must end with the flag free, or show() in the next one would time out and return
    // null.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstAutoHide);
        // The second activity's value does not count.
        answer(json::array({activity(601, c.firstAutoHide, quv::test::refusingAddress("/a")), activity(602, 2, "")}));
        auto screen = show();
        ASSERT_TRUE(screen);
        if (c.closesAfterSeconds) {
            // Brackets the moment of closing: for 5 seconds the screen must be up at 4900 ms and
            // gone after 5100. The second activity's 2 would already have closed it by the first
            // check.
            letTimePass(*c.closesAfterSeconds * 1000 - 100);
            EXPECT_EQ(shown(), screen);
            letTimePass(200);
            letTimePass();
            EXPECT_FALSE(shown());
            EXPECT_FALSE(manager()->isShowAdvViewController);
        } else {
            // A minute is far beyond the second activity's 2 seconds, so neither zero, a negative
            // value nor the neighbour's delay starts a close.
            letTimePass(60000);
            EXPECT_EQ(shown(), screen) << "it stays until closed";
            ASSERT_TRUE(tap(*screen->closeBtn()));
            letTimePass();
            EXPECT_FALSE(shown());
            EXPECT_FALSE(manager()->isShowAdvViewController);
        }
    }
}

TEST_F(Advertisements, ATapClosesTheScreenAndTheOpenerShowsThePageButTheManagerStaysTaken) {
    answer(json::array({activity(601, 5, quv::test::refusingAddress("/page"))}));
    auto screen = show();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(tap(*screen->adScrollView()));
    letTimePass();
    EXPECT_FALSE(shown());
    // Not a screen of the opener's stack: presented in a stack of its own.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // The page takes the same presented slot that the advertisement held; the cast to a navigation
    // controller tells the two apart.
    auto presented = std::dynamic_pointer_cast<ui::NavigationController>(tabs->presentedViewController());
    ASSERT_TRUE(presented);
    auto* page = dynamic_cast<BaseWebViewController*>(presented->topViewController().get());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->urlString, quv::test::refusingAddress("/page"));
    EXPECT_EQ(page->title(), "活动601");
    EXPECT_TRUE(manager()->isShowAdvViewController);
    // Passes the first activity's 5 seconds, when the close would fall due. It must not dismiss
    // the page that now stands in the screen's place.
    letTimePass(6000);
    EXPECT_EQ(tabs->presentedViewController(), presented) << "the automatic close that falls due later does nothing";
    manager()->showAdv();
    letTimePass();
    EXPECT_EQ(asked(), 1u) << "nothing more this run";
}

TEST_F(Advertisements, AnEmptyAnswerShowsNothingForTheRun) {
    answer(json::array());
    manager()->showAdv();
    // The request must have arrived before the reply is changed, or the first fetch could receive
    // the activity instead of the empty list.
    ASSERT_TRUE(WAIT_FOR(asked() == 1));
    answer(json::array({activity(601, 0, quv::test::refusingAddress("/a"))}));
    letTimePass();
    WAIT_FOR(nothingUnderWay());
    letTimePass();
    EXPECT_FALSE(shown());
    // Unlike a failure, an empty list leaves the flag taken with no screen up, so the next showAdv
    // asks nothing although an activity now waits.
    EXPECT_TRUE(manager()->isShowAdvViewController);
    manager()->showAdv();
    letTimePass();
    EXPECT_EQ(asked(), 1u);
}

TEST_F(Advertisements, AFailedFetchSaysNothingAndFreesTheManager) {
    replyFailure(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kPopActivityCmd, 0, "暂无活动");
    manager()->showAdv();
    // showAdv takes the flag at once, so seeing it free again means that the failure has been
    // handled.
    ASSERT_TRUE(WAIT_FOR(!manager()->isShowAdvViewController));
    EXPECT_FALSE(shown());
    answer(json::array({activity(601, 0, quv::test::refusingAddress("/a"))}));
    ASSERT_TRUE(show()) << "free again after the failure";
    // One request for the failed fetch and one for the fetch that showed the screen.
    EXPECT_EQ(asked(), 2u);
}

}  // namespace
}  // namespace quv::test
