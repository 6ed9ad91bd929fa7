// The desk's "更多" and "活动" screens on the sample school: the choice of
// optional functions and paid learning apps with its round trip back to the
// desk, what a failed or changed app list leaves in the pool, and the
// activity cards with the pages they open.
#include "desk/DeskActivityVC.h"
#include "desk/DeskMoreFunctionVC.h"
#include "desk/HomeModels.h"
#include "helpers/BaseHelperTheme.h"
#include "logic-bases/BaseLogicViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "session/UserInfoQuery.h"
#include "tests/desk/DeskFixture.h"
#include "tests/support/Waiting.h"
#include "web/BaseWebViewController.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using nlohmann::json;
using Titles = std::vector<std::string>;

// Lists titles in the order of the list, with a "✓" added to the selected ones when withTicks is
// set. An element that is neither a tile nor an app is skipped without a trace, so a position in
// the result equals the position in the list only while the list holds just these two types;
// cellOf relies on that.
Titles choiceTitlesOf(const std::vector<std::shared_ptr<Model>>& list, bool withTicks = false) {
    Titles titles;
    for (const auto& element : list) {
        if (auto tile = std::dynamic_pointer_cast<DCollectionModel>(element)) {
            titles.push_back(tile->titleName.value_or("") + (withTicks && tile->isSelected ? "✓" : ""));
        } else if (auto app = std::dynamic_pointer_cast<CPModel>(element)) {
            titles.push_back(app->name + (withTicks && app->isSelected ? "✓" : ""));
        }
    }
    return titles;
}

class DeskMore : public DeskTest {
protected:
    // The more-functions screen opened from the desk's "更多" tile, with its list shown.
    std::shared_ptr<DeskMoreFunctionVC> openMore() {
        // A step that fails ends in null, so a test asserts on the result once and need not know
        // which step went wrong.
        if (!tapTile("更多")) return nullptr;
        auto more = std::dynamic_pointer_cast<DeskMoreFunctionVC>(nav->topViewController());
        if (!more) return nullptr;
        // Both conditions are needed: the spinner may not be up yet at the first look, and the
        // list may fill before it goes. A screen whose list stays empty runs into the timeout and
        // gives null.
        if (!WAIT_FOR(!more->functionArray().empty() && !spinnerIn(*more))) return nullptr;
        letTimePass();
        window->layoutIfNeeded();
        return more;
    }
    // Searches from this screen's own view, so a spinner on the desk below does not hold up
    // openMore.
    static bool spinnerIn(DeskMoreFunctionVC& screen) {
        return !progressOverlays(overlayIsShown, screen.view().get()).empty();
    }
    // Finds the cell by the title's position, e.g. "示例阅读" is item 3 in the teacher's list. The
    // titles are taken without ticks, so the same name works before and after a tap. The first of
    // two equal titles wins, and an unknown title gives null.
    std::shared_ptr<DCollectionViewCell> cellOf(DeskMoreFunctionVC& more, const std::string& title) {
        const Titles titles = choiceTitlesOf(more.functionArray());
        auto at = std::find(titles.begin(), titles.end(), title);
        if (at == titles.end()) return nullptr;
        return std::dynamic_pointer_cast<DCollectionViewCell>(
            more.collectionView()->collectionView()->cellForItemAtIndexPath(
                ui::IndexPath::forItem(at - titles.begin(), 0)));
    }
    // The button is a custom view inside the bar item, so the tap goes to that view. False means
    // that the item or its view is missing, or that the tap failed.
    bool tapDone(DeskMoreFunctionVC& more) {
        auto item = more.navigationItem()->rightBarButtonItem();
        return item && item->customView() && tap(*item->customView());
    }
};

TEST_F(DeskMore, ATeacherTicksAFunctionAndTheDeskShowsItBeforeMoreAfterOneSecond) {
    signIn(1);
    open();
    ASSERT_TRUE(untilLoaded());
    auto more = openMore();
    ASSERT_TRUE(more);
    EXPECT_EQ(more->title(), "更多功能");
    EXPECT_FALSE(nav->isNavigationBarHidden());
    // The teacher's optional functions, none ticked, then the paid apps that are offered.
    EXPECT_EQ(choiceTitlesOf(more->functionArray(), true),
              (Titles{"教学视频", "成绩查询", "每周精选", "示例阅读", "口算练习"}));
    // The last request is the one this screen sent. The default of -1 makes a field that was left
    // out fail, where a default of 0 would pass for the expected value.
    const json body = bodiesFor(DataConfig::GET_CP_MODULE(), CPModuleData::kCPListCmd).back();
    EXPECT_EQ(body.value("dt", -1), 0);
    EXPECT_EQ(body.value("gradeId", -1), 0);
    EXPECT_EQ(body.value("subjectId", -1), 0);
    EXPECT_EQ(body.value("categoryId", -1), 0);
    auto video = cellOf(*more, "教学视频");
    ASSERT_TRUE(video);
    EXPECT_TRUE(isThemePicture(video->selectView()->image(), DCollectionView::kUnselectedBadge));

    // A tick on the function and on the first app; the app again: untick.
    ASSERT_TRUE(tap(*video));
    // Cells are looked up anew for each tap, so the test does not depend on a cell surviving a
    // reload.
    ASSERT_TRUE(tap(*cellOf(*more, "示例阅读")));
    ASSERT_TRUE(tap(*cellOf(*more, "口算练习")));
    ASSERT_TRUE(tap(*cellOf(*more, "口算练习")));
    // The ticks are already in the screen's own list here, while the desk's tiles below are still
    // the old ones: the two part until 完成 is tapped.
    EXPECT_EQ(choiceTitlesOf(more->functionArray(), true),
              (Titles{"教学视频✓", "成绩查询", "每周精选", "示例阅读✓", "口算练习"}));
    EXPECT_TRUE(isThemePicture(cellOf(*more, "教学视频")->selectView()->image(), DCollectionView::kSelectedBadge));
    EXPECT_EQ(tileTitles(), (Titles{"作业", "通知", "课程表", "班级公告", "Scivora", "活动", "更多"}))
        << "nothing is stored before 完成";

    ASSERT_TRUE(tapDone(*more));
    // No time passes on the clock, so the new tiles must come from the tap itself and not from the
    // screen closing a second later.
    letTimePass(0);
    EXPECT_EQ(tileTitles(),
              (Titles{"作业", "通知", "课程表", "班级公告", "Scivora", "活动", "教学视频", "示例阅读", "更多"}));
    // The two waits stand on either side of the second: 900 ms is still before it, 900 + 200 =
    // 1100 ms is past it. The default wait that follows lets the return to the desk finish.
    letTimePass(900);
    EXPECT_EQ(nav->topViewController(), more) << "the screen stays for a second";
    letTimePass(200);
    letTimePass();
    EXPECT_EQ(nav->topViewController(), desk);
    EXPECT_TRUE(nav->isNavigationBarHidden());
}

// The stages build on one another: each opens the screen with the choice and the app pool that the
// stage before has stored, so they cannot be reordered or run alone.
TEST_F(DeskMore, AParentsDefaultsAndWhatAFailedOrChangedAppListLeaves) {
    signIn(2);
    open();
    ASSERT_TRUE(untilLoaded());
    auto more = openMore();
    ASSERT_TRUE(more);
    // "成绩查询" is missing here because a parent has it as a fixed tile on the desk; the teacher
    // finds it among the optional functions instead.
    EXPECT_EQ(choiceTitlesOf(more->functionArray()),
              (Titles{"每周精选", "教学视频", "班级群", "示例阅读", "口算练习"}));
    // The app is ticked before the function, yet the desk shows "班级群" before "示例阅读": tiles follow
    // the order of the pool, not the order of the taps.
    ASSERT_TRUE(tap(*cellOf(*more, "示例阅读")));
    ASSERT_TRUE(tap(*cellOf(*more, "班级群")));
    ASSERT_TRUE(tapDone(*more));
    letTimePass(1500);
    ASSERT_EQ(nav->topViewController(), desk);
    Titles chosen = {"作业", "通知", "课程表", "成绩查询", "班级公告", "Scivora", "活动", "班级群", "示例阅读", "更多"};
    EXPECT_EQ(tileTitles(), chosen);

    // Back without 完成 drops the ticks.
    more = openMore();
    ASSERT_TRUE(more);
    EXPECT_EQ(choiceTitlesOf(more->functionArray(), true),
              (Titles{"每周精选", "教学视频", "班级群✓", "示例阅读✓", "口算练习"}))
        << "the stored choice, the app's tick kept";
    // This tick is never confirmed. The next opening shows "每周精选" without a tick, which proves
    // that it was dropped and not merely hidden from the desk.
    ASSERT_TRUE(tap(*cellOf(*more, "每周精选")));
    more->popViewController();
    letTimePass();
    EXPECT_EQ(tileTitles(), chosen);

    // The app is no longer paid: it leaves the pool as soon as the screen loads; the desk drops it at its next rebuild.
    reply(DataConfig::GET_CP_MODULE(), CPModuleData::kCPListCmd,
          {{"items", json::array({{{"id", 4},
                                   {"name", "口算练习"},
                                   {"type", 1},
                                   {"isPay", 1},
                                   {"status", 0},
                                   {"experienceType", 1},
                                   {"price", 0},
                                   {"users", 0},
                                   {"pageViewsCount", 0},
                                   {"isExperience", false}}})}});
    // The new reply names only "口算练习", so "示例阅读" goes together with its stored tick, while the
    // tick on the built-in "班级群" stays.
    more = openMore();
    ASSERT_TRUE(more);
    EXPECT_EQ(choiceTitlesOf(more->functionArray(), true), (Titles{"每周精选", "教学视频", "班级群✓", "口算练习"}));
    more->popViewController();
    letTimePass();
    EXPECT_EQ(tileTitles(), chosen);
    // Posting the sign-in notification makes the desk rebuild without a real login; only then does
    // the app's tile disappear.
    platform::NotificationCenter::defaultCenter()->post(notification::kLogin);
    ASSERT_TRUE(WAIT_FOR(!spinnerShown()));
    letTimePass();
    EXPECT_EQ(tileTitles(),
              (Titles{"作业", "通知", "课程表", "成绩查询", "班级公告", "Scivora", "活动", "班级群", "更多"}));

    // A failed list: the built-in functions stay choosable and the apps leave the pool.
    replyFailure(DataConfig::GET_CP_MODULE(), CPModuleData::kCPListCmd, 0, "应用列表暂不可用");
    // openMore still succeeds after the failure because the built-in functions alone fill the
    // list.
    more = openMore();
    ASSERT_TRUE(more);
    EXPECT_EQ(choiceTitlesOf(more->functionArray(), true), (Titles{"每周精选", "教学视频", "班级群✓"}));
    EXPECT_TRUE(deskOverlayTexts().empty()) << "no text is shown";
}

class DeskActivities : public DeskTest {
protected:
    // This overload hides the argument-less spinnerShown inside the fixture, so tests here must
    // name the screen they mean.
    static bool spinnerShown(DeskActivityVC& screen) {
        return !progressOverlays(overlayIsShown, screen.view().get()).empty();
    }
    std::shared_ptr<DeskActivityVC> openActivities() {
        // The desk has already sent the same command for its banners, so the count is taken before
        // the tap. With one earlier request the wait ends only at the second, the screen's own.
        const size_t asked = requestsFor(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kADCmd);
        if (!tapTile("活动")) return nullptr;
        auto list = std::dynamic_pointer_cast<DeskActivityVC>(nav->topViewController());
        if (!list) return nullptr;
        if (!WAIT_FOR(requestsFor(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kADCmd) > asked &&
                      !spinnerShown(*list)))
            return nullptr;
        letTimePass();
        window->layoutIfNeeded();
        return list;
    }
};

TEST_F(DeskActivities, TheDesksAdvertisementsAreCardsThatOpenTheirPagesWithTheIdentity) {
    signIn(2);
    open();
    ASSERT_TRUE(untilLoaded());
    auto list = openActivities();
    ASSERT_TRUE(list);
    // openActivities does not wait for cards, since a list may rightly be empty; a test that
    // expects some waits for them itself.
    ASSERT_TRUE(WAIT_FOR(list->adArray().size() == 2));
    letTimePass();
    window->layoutIfNeeded();
    EXPECT_EQ(list->title(), "活动");
    EXPECT_TRUE(isThemePicture(nav->navigationBar()->backgroundImage(), DeskActivityVC::kBarImage));
    // Each advertisement is a section of its own, so two give two sections and the first card is
    // row 0 of section 0.
    EXPECT_EQ(list->tableView->numberOfSections(), 2);
    EXPECT_EQ(list->tableView->frame(), (ui::Rect{0, 0, 320, 568 - 64}));
    auto card = std::dynamic_pointer_cast<DeskActivityCell>(
        list->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->titleLabel()->text(), "亲子阅读月");
    // 300 * 0.4 + 40 = 160: the picture takes 300 x 120 and leaves 40 of the card's height.
    EXPECT_DOUBLE_EQ(DeskActivityCell::getCellHeight(), 300 * 0.4 + 40);
    EXPECT_DOUBLE_EQ(card->cardView()->frame().height(), DeskActivityCell::getCellHeight());
    EXPECT_EQ(card->titleImageView()->frame(), (ui::Rect{0, 0, 300, 120}));
    EXPECT_FALSE(card->timeLabel);
    ASSERT_TRUE(tap(*card));
    letTimePass();
    auto* page = dynamic_cast<BaseWebViewController*>(top());
    ASSERT_TRUE(page);
    // The address has no query of its own, so the identity follows a "?".
    EXPECT_EQ(page->urlString, backend.baseUrl() + "/sample-pages/learning.html?" + UserInfoQuery::query());
    EXPECT_EQ(page->title(), "亲子阅读月");
}

TEST_F(DeskActivities, NoAdvertisementsLeaveTheBackgroundAndAnAddresslessOneOnlyItsPrompt) {
    signIn(1);
    open();
    ASSERT_TRUE(untilLoaded());
    // Set only after the desk has loaded, so it answers the activity screen's request and not the
    // desk's first one.
    reply(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kADCmd, {{"items", json::array()}});
    auto list = openActivities();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->tableView->numberOfSections(), 0);
    list->popViewController();
    letTimePass();

    // The entry has no adUrl at all, which still makes a card but gives its tap nothing to open.
    reply(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kADCmd,
          {{"items", json::array({{{"id", 7}, {"title", "没有地址"}}})}});
    list = openActivities();
    ASSERT_TRUE(list);
    ASSERT_TRUE(WAIT_FOR(list->adArray().size() == 1));
    letTimePass();
    window->layoutIfNeeded();
    auto card = list->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(card);
    ASSERT_TRUE(tap(*card));
    // A short wait, so that the prompt is read while it is still on the screen.
    letTimePass(200);
    EXPECT_EQ(top(), list.get());
    auto texts = deskOverlayTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::string(BaseLogicViewController::kQueueingText)), texts.end())
        << ::testing::PrintToString(texts);
}

}  // namespace
}  // namespace quv::test
