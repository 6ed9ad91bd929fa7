// The Orvin home: its two segments, the video page that follows the sign-in
// state, and the news list paged by 20 under its banner, merged by the
// request each page answers, against the sample school in the Orvin
// edition's envelope.
#include <set>

#include "core-session/RoleModel.h"
#include "desk/DeskItemModels.h"
#include "desk/HomeModels.h"
#include "desk/orvin/OvMainContainerViewController.h"
#include "desk/orvin/OvMainViewController.h"
#include "desk/orvin/OvNewsPages.h"
#include "desk/orvin/OvTableViewCell.h"
#include "desk/orvin/OvVideoViewController.h"
#include "logic-bases/WebViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/SegmentedControl.h"
#include "tests/desk/OtherHomesFixture.h"
#include "tests/support/Waiting.h"
#include "views/pagers/ADScrollView.h"
#include "web/BaseWebViewController.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using Items = OvNewsPages::Items;

// Items are told apart by aidId alone in the merge cases; the title is made from the same number,
// so a row can be recognised when a failing case is looked into.
std::shared_ptr<EducationAidModel> orvinItem(int64_t id) {
    auto item = std::make_shared<EducationAidModel>();
    item->aidId = id;
    item->title = "资讯" + std::to_string(id);
    return item;
}

// Turns the rows into their ids in list order, so one comparison covers which items are there,
// their order and any repeats, and a failure prints plain numbers.
std::vector<int64_t> orvinIds(const Items& rows) {
    std::vector<int64_t> ids;
    for (const auto& row : rows) ids.push_back(row->aidId);
    return ids;
}

// One step of a merge: ask for a first page ('F') or the page after the
// rows ('O'), or answer the ticket of that number with the items ('A').
struct MergeStep {
    char kind;
    // An index into the tickets in the order they were begun, counting 'F' and 'O' steps together
    // from 0. In {F}, {A 0}, {O}, {A 1} the later page therefore holds ticket 1. Only an 'A' step
    // reads it.
    size_t ticket = 0;
    // Read by 'A' steps only, where an empty list stands for a page that came back with no items.
    std::vector<int64_t> ids = {};
};

struct MergeCase {
    const char* name;
    std::vector<MergeStep> steps;
    // The ids expected after the last step; the states in between are not compared.
    std::vector<int64_t> rows;
};

// Each case replays its steps on a fresh OvNewsPages and a fresh list, so answers can arrive in
// another order than the requests. In the fifth case ticket 0 brings 1 and 2, ticket 1 asks for
// the page after them, and ticket 2 asks for a new first page. Ticket 2 is answered first and
// replaces the rows, so the 3 and 4 of ticket 1 follow rows that are gone and are dropped, leaving
// 1 and 2.
TEST(OrvinNewsPages, PagesMergeByTheRequestTheyAnswerAndNeverShowARowTwice) {
    const std::vector<MergeCase> cases = {
        {.name = "a later page follows the first",
         .steps = {{'F'}, {'A', 0, {1, 2, 3}}, {'O'}, {'A', 1, {4, 5}}},
         .rows = {1, 2, 3, 4, 5}},
        {.name = "a later page leaves out the items shown",
         .steps = {{'F'}, {'A', 0, {1, 2, 3}}, {'O'}, {'A', 1, {3, 4}}},
         .rows = {1, 2, 3, 4}},
        {.name = "two first pages answered in order",
         .steps = {{'F'}, {'F'}, {'A', 0, {1, 2}}, {'A', 1, {1, 2}}},
         .rows = {1, 2}},
        {.name = "an older first page answered last is dropped",
         .steps = {{'F'}, {'F'}, {'A', 1, {1, 2, 3}}, {'A', 0, {1, 2}}},
         .rows = {1, 2, 3}},
        {.name = "a later page of rows a first page replaced is dropped",
         .steps = {{'F'}, {'A', 0, {1, 2}}, {'O'}, {'F'}, {'A', 2, {1, 2}}, {'A', 1, {3, 4}}},
         .rows = {1, 2}},
        {.name = "a first page repeating an item shows it once", .steps = {{'F'}, {'A', 0, {1, 1, 2}}}, .rows = {1, 2}},
        {.name = "an empty first page empties the list",
         .steps = {{'F'}, {'A', 0, {1, 2}}, {'F'}, {'A', 1, {}}},
         .rows = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OvNewsPages pages;
        std::vector<OvNewsPages::Ticket> tickets;
        Items rows;
        for (const auto& step : c.steps) {
            // The position in the vector is the ticket number the cases use, so each begin call
            // must push exactly one ticket, in step order.
            if (step.kind == 'F') tickets.push_back(pages.beginFirstPage());
            if (step.kind == 'O') tickets.push_back(pages.beginOlderPage());
            if (step.kind != 'A') continue;
            Items page;
            // Items are built anew for every answer, so id 3 in two pages is two separate objects.
            // A repeat can only be found by comparing aidId, not by comparing pointers.
            for (int64_t id : step.ids) page.push_back(orvinItem(id));
            // The list belongs to the test and is changed in place. The at() call throws when a
            // case names a ticket that was not begun, instead of reading past the end.
            pages.merge(tickets.at(step.ticket), page, rows);
        }
        EXPECT_EQ(orvinIds(rows), c.rows);
    }
}

// The width is counted in wide characters, with two Latin letters taking the room of one. The
// third text has 30 wide characters and keeps 26; the fourth has 52 letters and 4 digits and keeps
// the 52 letters, which fill the same 26. Spaces at both ends go first, and the dots are added
// even when nothing was cut, so an empty description shows the dots alone.
TEST(OrvinNewsPages, ARowShowsTheDescriptionCutTo26WideCharactersWithDots) {
    struct Case {
        const char* desc;
        const char* shown;
    } cases[] = {
        {.desc = "  短的介绍  ", .shown = "短的介绍..."},
        {.desc = "", .shown = "..."},
        {.desc = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十",
         .shown = "一二三四五六七八九十一二三四五六七八九十一二三四五六..."},
        {.desc = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz0123",
         .shown = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz..."},
    };
    for (const auto& c : cases) {
        EducationAidModel item;
        item.desc = c.desc;
        EXPECT_EQ(OvTableViewCell::contentText(item), c.shown) << c.desc;
    }
}

class OrvinHome : public OtherHomesTest {
protected:
    void SetUp() override {
        OtherHomesTest::SetUp();
        serveAs(edition::kOrvin);
    }
    // Call signIn before this when the first requests should go out with a role. Without it the
    // home starts signed out, which is what the segment test relies on for its userId=0 address.
    void open() {
        home = std::make_shared<OvMainContainerViewController>();
        openHome(home);
        news = home->newsVC;
        ASSERT_TRUE(news);
    }
    // Counts every news request recorded so far, whether answered or not. The number only has a
    // meaning as a difference, so the pull helpers read it before and after a gesture.
    size_t newsRequests() { return homeBodies(MainIndexModuleData::kEducationAidCmd).size(); }
    // Until the news list has the rows and no answer is out.
    bool untilRows(size_t count) {
        // Both halves are needed. After a refresh that ends with the same 20 rows the size is
        // right from the start, and only requestsOut() tells that the answers have come in.
        const bool shown = WAIT_FOR(news->dataSource.size() == count && news->requestsOut() == 0);
        // The result is already fixed at this point. The extra time lets the controls finish, and
        // the layout brings the cells and headers up to date before a test reads them.
        letTimePass(300);
        window->layoutIfNeeded();
        return shown;
    }
    void pullUp() {
        auto& table = *news->tableView;
        window->layoutIfNeeded();
        // Jumps to the end of the list so that the drag starts where the footer is reached. The
        // max keeps a list shorter than the table at offset 0 instead of a negative one.
        table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.bounds().height())});
        // Read before the drag, because the request may go out while the finger is still moving.
        const size_t asked = newsRequests();
        input.pan({160, 480}, {160, 180}, platform::Duration(500));
        // Waits for the request to be sent, not for its answer; the caller waits for the rows or
        // for the footer's state afterwards.
        ASSERT_TRUE(WAIT_FOR(newsRequests() > asked));
        letTimePass(300);
    }
    // The counterpart of pullUp: from the very top the finger moves 270 points down, from 150 to
    // 420, and the helper again returns once a new request was recorded, with the answer left to
    // the caller.
    void pullDown() {
        news->tableView->setContentOffset({0, 0});
        const size_t asked = newsRequests();
        input.pan({160, 150}, {160, 420}, platform::Duration(500));
        ASSERT_TRUE(WAIT_FOR(newsRequests() > asked));
        letTimePass(300);
    }
    // Header and footer are asked together, because an answer has to end whichever control is
    // running, not only the one that started the request.
    bool refreshing() const { return news->refreshHeader()->isRefreshing() || news->refreshFooter()->isRefreshing(); }
    // The segment's rectangle is in the control's own coordinates, and converting to nullptr gives
    // window coordinates, which the input layer uses. The tap goes through the event layer, so it
    // depends on the control taking touches; wait with untilSwitched between two taps.
    void tapSegment(long index) {
        auto control = home->segmentedControl;
        const ui::Rect segment = control->rectForSegment(index);
        input.tap(control->convertPoint(segment.center(), nullptr));
    }
    // Waits for the end of the container's transition and for the control to take touches again,
    // as a tap on the next segment needs both. The qualified name picks the flag of
    // ContainerViewController itself.
    bool untilSwitched() {
        return waitFor(
            "home->ContainerViewController::finishTransition && home->segmentedControl->isUserInteractionEnabled()",
            [&] {
                return home->ContainerViewController::finishTransition &&
                       home->segmentedControl->isUserInteractionEnabled();
            });
    }

    std::shared_ptr<OvMainContainerViewController> home;
    std::shared_ptr<OvMainViewController> news;
};

// Follows the video page through a signed-out start, a sign-in while it is on screen and a
// sign-out while it is behind the news. In each state the address is compared whole, and the shown
// controller and segIndex have to agree.
TEST_F(OrvinHome, TheSegmentsTakeNoTouchWhileASwitchRunsAndTheVideoPageFollowsTheSignInState) {
    open();
    ASSERT_TRUE(untilRows(20));
    auto control = home->segmentedControl;
    ASSERT_EQ(control->numberOfSegments(), 2);
    EXPECT_EQ(control->titleForSegmentAtIndex(0), "教育资讯");
    EXPECT_EQ(control->titleForSegmentAtIndex(1), "教学视频");
    EXPECT_EQ(home->navigationItem()->titleView(), control);
    EXPECT_EQ(home->selectedViewController(), news);
    const std::string page = DataConfig::GET_BASE_URL() + "/mobile3/activity/eduResource/wap1.html";
    EXPECT_EQ(home->videoVC->urlString, page + "?userId=0");

    tapSegment(1);
    // Long enough for the switch to have begun and short enough for it to be still running, so the
    // control is caught in its inert state.
    letTimePass(200);
    EXPECT_FALSE(control->isUserInteractionEnabled()) << "inert while the switch runs";
    ASSERT_TRUE(untilSwitched());
    EXPECT_EQ(home->segIndex, 1);
    EXPECT_EQ(home->selectedViewController(), home->videoVC);

    // A sign-in puts a new video page with the role in its address on the segment shown.
    auto before = home->videoVC;
    signIn(1);
    ASSERT_TRUE(untilSwitched());
    const auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    ASSERT_TRUE(role);
    // A different object is asked for, not the same page with a changed address.
    ASSERT_NE(home->videoVC, before);
    EXPECT_EQ(home->videoVC->urlString, page + "?userId=" + std::to_string(role->roleId) + "&userType=1&area=" +
                                            role->areaAbb + "&schoolId=" + std::to_string(role->schoolId));
    EXPECT_EQ(home->selectedViewController(), home->videoVC);
    // The container's own list has to hold the new page too, at the place of segment 1, so that
    // the list and videoVC do not name two different pages.
    EXPECT_EQ(home->viewControllers.at(1), home->videoVC);
    EXPECT_EQ(home->segIndex, 1);

    // Back on the news, a sign-out replaces the video page behind it and the news stay.
    tapSegment(0);
    ASSERT_TRUE(untilSwitched());
    before = home->videoVC;
    signOut();
    // A fixed time is used here because the news stay on screen and no switch marks the end of the
    // replacement. It also leaves room for an unwanted switch to show up before the checks.
    letTimePass(1500);
    EXPECT_NE(home->videoVC, before);
    EXPECT_EQ(home->videoVC->urlString, page + "?userId=0");
    EXPECT_EQ(home->selectedViewController(), news);
    EXPECT_EQ(home->segIndex, 0);
}

TEST_F(OrvinHome, TheVideoPageCarriesTheRolesAreaPercentEncoded) {
    signIn(1);
    // The area holds characters with a meaning in an address: an unencoded & would begin a second
    // userId, and # would turn schoolId into part of a fragment. Encoded they become %26 and %23,
    // with %3D for = and %20 for the space.
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& r) { r.areaAbb = "tz&userId=1 #"; });
    const auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    ASSERT_TRUE(role);
    // The address is built from the current role by a static function, so no home has to be opened
    // here.
    EXPECT_EQ(OvVideoViewController::videoAddress(),
              DataConfig::GET_BASE_URL() +
                  "/mobile3/activity/eduResource/wap1.html?userId=" + std::to_string(role->roleId) +
                  "&userType=1&area=tz%26userId%3D1%20%23&schoolId=" + std::to_string(role->schoolId));
}

// The sample news come as pages of 20, 20 and 5 and then an empty one, so the list grows to 20, 40
// and 45 and stays there. The first request carries pullType 1 and dt 0; a later one carries
// pullType 2 and the time of the last row shown.
TEST_F(OrvinHome, TheNewsPageBy20UnderABannerAndEveryAnswerEndsTheRefreshControls) {
    signIn(2);
    open();
    ASSERT_TRUE(untilRows(20));
    auto first = homeBodies(MainIndexModuleData::kEducationAidCmd).at(0);
    EXPECT_EQ(first["pullType"], 1);
    EXPECT_EQ(first["size"], 20);
    EXPECT_EQ(first["dt"], 0);
    EXPECT_EQ(news->dataSource.front()->aidId, 501);
    ASSERT_TRUE(WAIT_FOR(news->advImgNameList.size() == 2)) << "the desk's banners of place 1";
    EXPECT_EQ(homeBodies(MainIndexModuleData::kADCmd).at(0)["type"], 1);
    auto banner = news->advScrollView();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->frame().height(), 100);
    EXPECT_EQ(banner->animationDuration(), 3);
    EXPECT_FALSE(banner->isShowTitle);
    EXPECT_EQ(news->tableView->headerViewForSection(OvMainViewController::kBannerSection), banner);
    EXPECT_EQ(news->tableView->rectForHeaderInSection(OvMainViewController::kBannerSection).height(), 100);
    EXPECT_EQ(news->tableView->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 1)).height(), 80);
    auto cell =
        std::dynamic_pointer_cast<OvTableViewCell>(news->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 1)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel->text(), news->dataSource.front()->title);
    EXPECT_EQ(cell->contentLabel->text(), OvTableViewCell::contentText(*news->dataSource.front()));
    EXPECT_FALSE(cell->timeLabel->text().empty());

    // Taken before the pull, because the last row is another one as soon as the older page has
    // been added.
    const int64_t lastShown = news->dataSource.back()->dt->millisSince1970();
    pullUp();
    ASSERT_TRUE(untilRows(40));
    auto older = homeBodies(MainIndexModuleData::kEducationAidCmd).back();
    EXPECT_EQ(older["pullType"], 2);
    EXPECT_EQ(older["dt"], lastShown);
    EXPECT_FALSE(refreshing());
    pullUp();
    ASSERT_TRUE(untilRows(45));
    pullUp();
    // The row count cannot show that this answer arrived, since it stays at 45, so the footer's
    // end state is waited for instead.
    ASSERT_TRUE(WAIT_FOR(news->requestsOut() == 0 && news->refreshFooter()->state() == ui::RefreshState::NoMoreData))
        << "an empty page ends the footer with no more data";
    EXPECT_EQ(news->dataSource.size(), 45u) << "an empty page adds nothing";
    EXPECT_FALSE(news->refreshHeader()->isRefreshing());
    std::set<int64_t> ids;
    // A set keeps each id once, so 45 ids for 45 rows mean that no row came twice across the
    // pages.
    for (const auto& row : news->dataSource) ids.insert(row->aidId);
    EXPECT_EQ(ids.size(), 45u);

    // A failure says so and keeps the rows; the controls end.
    replyFailure(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kEducationAidCmd, 0, "资讯暂时无法获取");
    pullDown();
    ASSERT_TRUE(WAIT_FOR(textsHold(shownPrompts(), "资讯暂时无法获取")));
    EXPECT_EQ(news->dataSource.size(), 45u);
    EXPECT_FALSE(refreshing());
}

// Covers two overlaps: two first pages on their way together, and a later page that shares rows
// with the list. Both must leave each item in the list once.
TEST_F(OrvinHome, OverlappingFirstLoadsAndOverlappingPagesNeverShowARowTwice) {
    signIn(1);
    open();
    ASSERT_TRUE(untilRows(20));
    const Route aid(commandPath(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kEducationAidCmd),
                    MainIndexModuleData::kEducationAidCmd);
    // A pull-down is out when a sign-in asks for the newest page again.
    Hold held = backend.hold(aid);
    const size_t asked = newsRequests();
    news->headerBeginRefreshing();
    platform::NotificationCenter::defaultCenter()->post(notification::kLogin);
    // Exactly two more requests with both answers held back proves that the pull and the sign-in
    // were out at the same time. Releasing earlier could let the first finish before the second
    // was sent.
    ASSERT_TRUE(WAIT_FOR(newsRequests() == asked + 2));
    held.release();
    ASSERT_TRUE(untilRows(20));
    EXPECT_FALSE(refreshing());
    // The table is asked as well as the data, so a row count left over from an earlier reload
    // would be noticed.
    EXPECT_EQ(news->tableView->numberOfRowsInSection(OvMainViewController::kNewsSection), 20);

    // A later page that repeats the last five rows adds only the new ones.
    const auto shown = news->dataSource;
    // Answers with ten items: positions 15 to 19 repeat the ids of the last five rows, and 20 to
    // 24 get the new ids 920 to 924. The list grows from 20 to 25 and the row at index 20 is 920.
    // The rows are captured by value, so the answer does not shift while the list itself grows.
    backend.onRequest(aid, [shown](const RecordedRequest&) {
        nlohmann::json items = nlohmann::json::array();
        for (size_t i = 15; i < 25; ++i) {
            const int64_t id = i < shown.size() ? shown[i]->aidId : 900 + static_cast<int64_t>(i);
            items.push_back({{"id", id},
                             {"title", "资讯"},
                             {"thumb", ""},
                             {"desc", "一段介绍"},
                             {"url", ""},
                             {"dt", 1'700'000'000'000 - static_cast<int64_t>(i)}});
        }
        nlohmann::json body = envelope(1, "ok", MainIndexModuleData::kEducationAidCmd);
        body["items"] = items;
        return Reply{.body = body.dump()};
    });
    pullUp();
    ASSERT_TRUE(untilRows(25));
    EXPECT_EQ(news->dataSource.at(20)->aidId, 920);
}

TEST_F(OrvinHome, ARowOpensItsItemInTheGeneralWebPageAndABannerItsPage) {
    open();
    ASSERT_TRUE(untilRows(20));
    ASSERT_TRUE(WAIT_FOR(!news->advImgNameList.empty()));
    // The second row is tapped rather than the first, so a page that took the first item
    // regardless of the tap would fail the id check.
    auto cell = news->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 1));
    ASSERT_TRUE(cell && tap(*cell));
    letTimePass();
    auto* page = dynamic_cast<WebViewController*>(top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->webViewType, 3);
    EXPECT_EQ(page->webViewTitle(), "教育资讯");
    ASSERT_TRUE(page->educationAidModel);
    EXPECT_EQ(page->educationAidModel->aidId, news->dataSource.at(1)->aidId);
    // Back to the root without animation, because the banner checks compare the top of the stack
    // with the home.
    nav->popToRootViewController(false);
    letTimePass();

    // The index equals the number of banners, which is the first one past the end.
    news->navigationToWebVC(static_cast<long>(news->advImgNameList.size()));
    letTimePass();
    EXPECT_EQ(top(), home.get()) << "an index past the banners opens nothing";
    news->navigationToWebVC(0);
    letTimePass();
    auto* browser = dynamic_cast<BaseWebViewController*>(top());
    ASSERT_TRUE(browser);
    // A banner without an address is expected to open the page with an empty one.
    EXPECT_EQ(browser->urlString, news->advImgNameList.front()->adUrl.value_or(""));
    EXPECT_EQ(news->currentAdvModel, news->advImgNameList.front());
}

TEST_F(OrvinHome, TheNewsListAsItIsDrawn) {
    signIn(1);
    open();
    ASSERT_TRUE(untilRows(20));
    ASSERT_TRUE(WAIT_FOR(!news->advImgNameList.empty()));
    // Until the banner on screen shows its picture (the grey placeholder is one point).
    ASSERT_TRUE(waitFor("a banner picture drawn", [&] {
        // Laid out on each try, so that cells added or refilled since the last look are among the
        // visible ones.
        window->layoutIfNeeded();
        for (const auto& cell : news->advScrollView()->collectionView()->visibleCells()) {
            auto picture =
                std::dynamic_pointer_cast<ui::ImageView>(cell->contentView()->viewWithTag(ADScrollView::kImageTag));
            if (picture && picture->image() && picture->image()->size().width > 1) return true;
        }
        return false;
    }));
    // The result is not checked: this only gives running work time to end, so the picture is taken
    // of a settled screen.
    WAIT_FOR(nothingUnderWay());
    letTimePass(1000);
    keepScreenshot("orvin-news");
}

}  // namespace
}  // namespace quv::test
