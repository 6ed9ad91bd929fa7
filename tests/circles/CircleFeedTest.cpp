// One feed on the main window, driven through the event layer on the
// virtual clock against the loopback back end: the first load on
// appearance, pull-down and pull-up over real pages (by page number for the
// paged topic types), the empty, no-network and load-failed views with a
// retry, the refresh two seconds after a new post, likes with "否" and "是",
// deletion, rows redrawn for changes made elsewhere, replies to requests
// made before a reset dropped, and the route of the page bridge.
#include "circles/CircleModel.h"
#include "data/NetworkHelper.h"
#include "helpers/BaseHelperImages.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RefreshControl.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "tests/circles/CircleScreenFixture.h"
#include "tests/support/ReplacedFactories.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

// Each test builds its own list on a navigation stack, and the fixture holds that stack for as
// long as the test runs. The posts are put into the loopback feed before the list is opened,
// because the first page is requested as soon as the list appears.
class CircleFeed : public CircleScreenTest {
protected:
    // A feed of the circle as the root of a navigation stack, shown.
    std::shared_ptr<CirclesListViewController> open(int64_t circleType, uint64_t topicType = 0) {
        // The circle, the topic type and the tab bar flag are set before host() shows the list.
        // The first request reads them, so a value set after host() could miss it.
        auto list = std::make_shared<CirclesListViewController>();
        list->circleType = circleType;
        list->topicType = topicType;
        list->hasTabBar = true;
        nav = host(list);
        return list;
    }
    // Finds the prompt by its tag inside the table, so the empty, no-network and load-failed views
    // are all found the same way. The result is null when no prompt is up, which tests use to see
    // that posts have taken it away.
    static std::shared_ptr<platform::ui::View> prompt(CirclesListViewController& list) {
        return list.tableView->viewWithTag(TzUIViewHelper::kPromptViewTag);
    }

    // Kept in the fixture so that a test can push another screen over the list and pop it again,
    // which makes the list appear a second time. Each call of open() replaces the stack of the
    // call before.
    std::shared_ptr<BaseNavigationViewController> nav;
};

// 25 posts at ten a page arrive as 10, 10 and 5. The short third page does not end the list yet;
// it takes a fourth, empty page to do that.
TEST_F(CircleFeed, AFeedLoadsOnAppearancePagesDownAndUpAndReplacesOnPullDown) {
    signInAs(2);
    addPosts(1, "s", 25);
    addPosts(2, "c", 3);
    auto list = open(1);
    ASSERT_TRUE(waitForRows(*list, 10));
    EXPECT_EQ(list->title(), "家校圈");
    auto bodies = pageBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["circleId"], 1);
    EXPECT_EQ(bodies[0]["classId"], 41) << "a parent's feed asks for the role's class";
    EXPECT_EQ(bodies[0]["pullType"], 1);
    EXPECT_EQ(bodies[0]["size"], 10);
    EXPECT_EQ(list->circleUsers, 30);
    EXPECT_EQ(shownIds(*list).front(), "s1");
    EXPECT_FALSE(list->dataSource()[0]->dateString.empty()) << "each post gets its date text on arrival";

    pullUp(*list);
    ASSERT_TRUE(waitForRows(*list, 20));
    bodies = pageBodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1]["pullType"], 2);
    // The tenth post is dated ten minutes before the feed's present, and its update time is 7 ms
    // later than its date. The two anchors therefore differ, and sending one in place of the other
    // would show.
    EXPECT_EQ(bodies[1]["dt"], kFeedNowMillis - 10 * 60'000) << "anchored on the last post shown";
    EXPECT_EQ(bodies[1]["lastUpdateTime"], kFeedNowMillis - 10 * 60'000 + 7);
    EXPECT_EQ(shownIds(*list)[10], "s11");

    pullUp(*list);
    ASSERT_TRUE(waitForRows(*list, 25));
    pullUp(*list);
    ASSERT_TRUE(waitForPages(4));
    EXPECT_TRUE(WAIT_FOR(list->refreshFooter()->state() == platform::ui::RefreshState::NoMoreData))
        << "an empty page ends the list";
    // The count is taken before the extra pull and compared after 300 ms, because a request that
    // is not sent gives nothing to wait for.
    const size_t asked = pageBodies().size();
    pullUp(*list);
    letTimePass(300);
    EXPECT_EQ(pageBodies().size(), asked) << "at the end, pulling up loads nothing";

    addPosts(1, "n", 0);
    pullDown(*list);
    // The table holds 25 rows before and after the pull-down, so waiting for rows alone would pass
    // at once on the old list. The request and the end of the header's refresh are awaited first.
    ASSERT_TRUE(waitForPages(asked + 1));
    ASSERT_TRUE(WAIT_FOR(!list->refreshHeader()->isRefreshing()));
    ASSERT_TRUE(waitForRows(*list, 25));
    bodies = pageBodies();
    EXPECT_EQ(bodies.back()["size"], 25) << "a pull-down asks for as many as are shown";
    EXPECT_EQ(bodies.back()["pullType"], 1);
    EXPECT_EQ(list->refreshFooter()->state(), platform::ui::RefreshState::Idle) << "the pull-down reopens the end";

    ASSERT_TRUE(list->tableView->numberOfRowsInSection(0) == 25);
    auto first = list->dataSource()[0];
    // The page's arrival has already put a height on the first post, and the table's height call
    // must return that same number rather than a new measurement.
    const auto top = platform::ui::IndexPath::forRow(0, 0);
    EXPECT_DOUBLE_EQ(list->heightForRowAtIndexPath(*list->tableView, top), first->cellHeight)
        << "a page's heights are worked out on arrival and kept on the post";
    // Clearing the flag on the post marks its height as not final. The same call then takes the
    // other path, measuring the post again and adding 10 instead of returning the stored height.
    first->confirmHeight = false;
    EXPECT_DOUBLE_EQ(list->heightForRowAtIndexPath(*list->tableView, top),
                     CampusShareCell::heightWithJXQItem(first) + 10)
        << "a height that is not final is measured again, plus 10";
}

// Follows the page counter through a refusal: pages 1 and 2 load, page 3 is refused, and the next
// pull asks for page 4. The counter moves on when a page is asked for, whatever the answer.
TEST_F(CircleFeed, PagedTopicTypesAskByPageAndAFailedPageStillAdvancesTheCounter) {
    signInAs(1);
    addPosts(4, "t", 30);
    auto list = open(4, 2);
    ASSERT_TRUE(waitForRows(*list, 10));
    EXPECT_EQ(pageBodies()[0]["page"], 1);
    EXPECT_EQ(pageBodies()[0]["classId"], 0) << "a teacher without a chosen class asks for every class";
    pullUp(*list);
    ASSERT_TRUE(waitForRows(*list, 20));
    EXPECT_EQ(pageBodies()[1]["page"], 2);
    EXPECT_EQ(shownIds(*list)[10], "t11");

    // State 0 makes the back end refuse the pages from here on, until acceptPages() below. The 20
    // posts already shown must survive the refusal.
    refusePages(0, "稍后再试");
    pullUp(*list);
    ASSERT_TRUE(waitForPages(3));
    ASSERT_TRUE(WAIT_FOR(!list->refreshFooter()->isRefreshing()));
    // Three seconds pass before the checks, so a late change to the list would be seen as well.
    letTimePass(3000);
    EXPECT_EQ(pageBodies()[2]["page"], 3);
    EXPECT_EQ(list->dataSource().size(), 20u);
    acceptPages();
    pullUp(*list);
    ASSERT_TRUE(waitForPages(4));
    EXPECT_EQ(pageBodies()[3]["page"], 4) << "the failed page is not asked again";
    ASSERT_TRUE(WAIT_FOR(!list->refreshFooter()->isRefreshing()));
    letTimePass(100);
    pullDown(*list);
    ASSERT_TRUE(waitForPages(5));
    EXPECT_EQ(pageBodies()[4]["page"], 1);
    // The expected size is read from the list itself, since a pull-down asks for as many posts as
    // are shown and the test does not fix that number here.
    EXPECT_EQ(pageBodies()[4]["size"], static_cast<int64_t>(list->dataSource().size()));
    // The pull-down sent page 1 in its request, yet the list's own counter still reads 4 from the
    // last pull-up. The two must not be taken for the same value.
    EXPECT_EQ(list->page, 4) << "a pull-down leaves the page counter";
}

// Both kinds of failure go through the same steps: break the load, open the feed, find the prompt,
// repair the load and tap retry. A circle without posts comes last and shows a prompt of its own.
TEST_F(CircleFeed, EmptyAndFailedFirstLoadsShowTheirViewsAndTheRetryLoadsAgain) {
    signInAs(2);
    struct Case {
        // Besides naming the trace, the first letter goes into the ids of the posts added for the
        // retry: "no network" gives the prefix "rn" and "another failure" gives "ra".
        const char* name;
        // Puts the failure in place before the list is opened, so that the very first load meets
        // it.
        std::function<void()> fail;
        std::string shownText;
    };
    const std::vector<Case> cases = {
        {.name = "no network",
         .fail =
             [] {
                 // The shared helper is fetched before the status changes, so it is already there
                 // when the network is reported as gone.
                 NetworkHelper::sharedNetworkHelper();
                 platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kNotReachable);
             },
         .shownText = QuvUIDataPromptHelper::kNoNetworkText},
        {.name = "another failure",
         .fail = [this] { refusePages(7, "服务繁忙"); },
         .shownText = QuvUIDataPromptHelper::kDataErrorText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.fail();
        letTimePass(100);
        backend.clearRequests();
        auto list = open(2);
        ASSERT_TRUE(WAIT_FOR(prompt(*list) != nullptr));
        letTimePass(3000);
        EXPECT_TRUE(showsText(c.shownText));
        auto retry = byText(QuvUIDataPromptHelper::kRetryTitle);
        ASSERT_TRUE(retry);

        // Both causes are undone whichever case is running, so the steps of the retry need no
        // branch. The 100 ms below let the change of network status arrive before the tap.
        platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kReachableViaWiFi);
        acceptPages();
        addPosts(2, std::string("r") + c.name[0], 2);
        letTimePass(100);
        ASSERT_TRUE(tap(*retry));
        ASSERT_TRUE(waitForRows(*list, 2));
        EXPECT_FALSE(prompt(*list)) << "posts take the prompt away";
        // The posts are shared with the back end that answers from them, so they are changed under
        // the feed's mutex. Without the clearing, the next case would find four posts in circle 2
        // and not the two it waits for.
        std::lock_guard<std::mutex> lock(feed->mutex);
        feed->posts.clear();
    }

    auto empty = open(3);
    ASSERT_TRUE(WAIT_FOR(prompt(*empty) != nullptr));
    letTimePass(100);
    EXPECT_TRUE(showsText(CirclesListViewController::kEmptyText));
    const size_t asked = pageBodies().size();
    // Pushing a plain screen and popping it, both without animation, makes the list disappear and
    // appear again while it is still empty. That second appearance has to send a request of its
    // own.
    nav->pushViewController(std::make_shared<platform::ui::ViewController>(), false);
    letTimePass();
    nav->popViewController(false);
    ASSERT_TRUE(waitForPages(asked + 1)) << "an empty feed asks again each time it appears";
}

// The announcement carries no post. The list waits two seconds and then asks for the newest page,
// so the new posts are put into the feed before the notification goes out.
TEST_F(CircleFeed, ANewPostIsFetchedTwoSecondsAfterItWasAnnounced) {
    signInAs(2);
    addPosts(1, "a", 3);
    auto list = open(1);
    ASSERT_TRUE(waitForRows(*list, 3));
    addPosts(1, "b", 12);
    {
        std::lock_guard<std::mutex> lock(feed->mutex);
        // The new posts were added behind the three old ones. Rotating by three puts b1 to b12 in
        // front, so a page of ten holds b1 to b10 and none of the old posts.
        std::rotate(feed->posts.begin(), feed->posts.begin() + 3, feed->posts.end());
    }
    platform::NotificationCenter::defaultCenter()->post(circleNotification::kSubmitNewShare);
    // The clock stops 100 ms short of the two seconds. The 150 ms added after the check bring it
    // to 2050 ms, just past them, so the delay is bounded from both sides.
    letTimePass(1900);
    letTimePass(0);
    EXPECT_EQ(pageBodies().size(), 1u) << "nothing before two seconds";
    letTimePass(150);
    ASSERT_TRUE(waitForPages(2));
    // Ten posts are asked for although three are shown: the size does not shrink with a short
    // list.
    EXPECT_EQ(pageBodies()[1]["size"], 10);
    EXPECT_EQ(pageBodies()[1]["pullType"], 1);
    ASSERT_TRUE(waitForRows(*list, 10));
    EXPECT_EQ(shownIds(*list).front(), "b1") << "the whole list is replaced by the newest page";
}

TEST_F(CircleFeed, LikesAskBeforeUnlikingAndNeverShowACountBelowZero) {
    signInAs(2);
    addPosts(1, "p", 2);
    {
        // The first post is given a state that does not add up, liked with a count of 0, so that
        // unliking it would lead to -1 if nothing stopped it. The second starts unliked at 4.
        std::lock_guard<std::mutex> lock(feed->mutex);
        feed->posts[0]["isLike"] = true;
        feed->posts[0]["likeCount"] = 0;
        feed->posts[1]["likeCount"] = 4;
    }
    reply(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kLikeCmd);
    reply(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kUnlikeCmd);
    auto list = open(1);
    ASSERT_TRUE(waitForRows(*list, 2));

    auto liked = cellAt(*list, 0);
    ASSERT_TRUE(liked);
    ASSERT_TRUE(tap(*liked->btnLike));
    letTimePass(300);
    EXPECT_EQ(alertMessage(), CirclesListViewController::kUnlikeQuestion);
    // The button is disabled from the tap until the question is answered, and for "是" until the
    // reply has come. Each way out has to enable it again, or the post could no longer be liked.
    EXPECT_FALSE(liked->btnLike->isEnabled()) << "the button waits for the answer";
    ASSERT_TRUE(tapAlertButton("否"));
    letTimePass(300);
    EXPECT_TRUE(liked->btnLike->isEnabled());
    EXPECT_TRUE(bodiesFor(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kUnlikeCmd).empty());

    ASSERT_TRUE(tap(*liked->btnLike));
    letTimePass(300);
    ASSERT_TRUE(tapAlertButton("是"));
    // The wait is on the post and not on the button, because the post changes once the reply has
    // arrived. The button is read after another 300 ms, when the row has been redrawn.
    ASSERT_TRUE(WAIT_FOR(!list->dataSource()[0]->isLike));
    letTimePass(300);
    auto unlikes = bodiesFor(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kUnlikeCmd);
    ASSERT_EQ(unlikes.size(), 1u);
    EXPECT_EQ(unlikes[0]["id"].get<std::string>(), "p1");
    EXPECT_EQ(unlikes[0]["circleId"], 1);
    EXPECT_EQ(list->dataSource()[0]->likeCount, 0) << "a feed's count stops at 0";
    EXPECT_EQ(cellAt(*list, 0)->btnLike->titleForState(platform::ui::StateNormal), "0");
    // The button's selected state stands for "not liked", the reverse of what one might expect. A
    // liked post therefore shows an unselected button.
    EXPECT_TRUE(cellAt(*list, 0)->btnLike->isSelected()) << "redrawn as not liked";

    ASSERT_TRUE(tap(*cellAt(*list, 1)->btnLike));
    ASSERT_TRUE(WAIT_FOR(list->dataSource()[1]->isLike));
    letTimePass(300);
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty()) << "a like asks nothing";
    EXPECT_EQ(list->dataSource()[1]->likeCount, 5);
    EXPECT_EQ(cellAt(*list, 1)->btnLike->titleForState(platform::ui::StateNormal), "5");

    // From here the unlike command is refused with state 0. The second post is liked with a count
    // of 5 by now, and both values have to outlast the refusal.
    replyFailure(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kUnlikeCmd, 0, "操作失败");
    ASSERT_TRUE(tap(*cellAt(*list, 1)->btnLike));
    letTimePass(300);
    ASSERT_TRUE(tapAlertButton("是"));
    auto button = cellAt(*list, 1)->btnLike;
    ASSERT_TRUE(WAIT_FOR(button->isEnabled())) << "enabled again after the failure";
    // Two bodies in all: the unlike of the first post that succeeded, and this one that was
    // refused. The answer "否" added none.
    EXPECT_EQ(bodiesFor(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kUnlikeCmd).size(), 2u);
    letTimePass(300);
    EXPECT_TRUE(list->dataSource()[1]->isLike) << "a failed unlike changes nothing";
    EXPECT_EQ(list->dataSource()[1]->likeCount, 5);
    EXPECT_TRUE(cellAt(*list, 1)->btnLike->isEnabled());
}

// Goes through the question twice, first cancelling and then confirming, so that a deletion sent
// before the answer would be seen after the first round.
TEST_F(CircleFeed, TheAuthorDeletesAPostAfterTheQuestionAndItsRowGoes) {
    signInAs(1);
    addPosts(1, "d", 5);
    reply(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kDeleteCmd);
    auto list = open(1);
    ASSERT_TRUE(waitForRows(*list, 5));
    auto third = list->dataSource()[2];
    ASSERT_TRUE(tap(*cellAt(*list, 2)->btnDelete));
    letTimePass(300);
    EXPECT_EQ(alertMessage(), CirclesListViewController::kDeleteQuestion);
    ASSERT_TRUE(tapAlertButton("取消"));
    letTimePass(300);
    EXPECT_TRUE(bodiesFor(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kDeleteCmd).empty());

    ASSERT_TRUE(tap(*cellAt(*list, 2)->btnDelete));
    letTimePass(300);
    ASSERT_TRUE(tapAlertButton("删除"));
    ASSERT_TRUE(waitForRows(*list, 4));
    EXPECT_EQ(shownIds(*list), (std::vector<std::string>{"d1", "d2", "d4", "d5"}));
    auto deletions = bodiesFor(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kDeleteCmd);
    ASSERT_EQ(deletions.size(), 1u);
    EXPECT_EQ(deletions[0]["id"].get<std::string>(), "d3");
    // The table's row count is checked beside the posts: the two must change together, or the
    // table would ask for a row that has no post.
    EXPECT_EQ(list->tableView->numberOfRowsInSection(0), 4);
    EXPECT_EQ(cellAt(*list, 2)->info->jxqId, "d4") << "the following posts move up";
}

// Three lists take part: one on screen, one holding the same post objects, and one that starts
// empty. They show what depends on the post's id and what on the object itself.
TEST_F(CircleFeed, ChangesMadeElsewhereRedrawTheRowsThatHoldThePost) {
    signInAs(2);
    addPosts(1, "x", 3);
    auto first = open(1);
    ASSERT_TRUE(waitForRows(*first, 3));
    auto second = std::make_shared<CirclesListViewController>();
    second->circleType = 1;
    // Asking for the view builds the list's table without putting it on screen. The posts are then
    // handed over as shared pointers, so both lists hold the very same objects.
    second->view();
    second->dataSource() = first->dataSource();
    second->tableView->reloadData();
    auto other = std::make_shared<CirclesListViewController>();
    other->view();

    auto post = first->dataSource()[1];
    post->isLike = true;
    post->likeCount = 9;
    // The sender changes the post first and announces it afterwards. The lists holding this object
    // have only to redraw, so 9 is shown and not 10.
    platform::NotificationCenter::defaultCenter()->post(circleNotification::kCirclesLike, post);
    letTimePass(100);
    EXPECT_EQ(cellAt(*first, 1)->btnLike->titleForState(platform::ui::StateNormal), "9");
    EXPECT_EQ(cellAt(*second, 1)->btnLike->titleForState(platform::ui::StateNormal), "9");
    EXPECT_TRUE(other->dataSource().empty());

    // A second object with the same id stands for a list that loaded the post by itself. It does
    // not see changes made to the first object, so the list has to find it by id and adjust its
    // count: 9 becomes 8.
    auto copy = std::make_shared<JXQItemInfo>(*post);
    copy->commentCount = 42;
    other->dataSource() = {copy};
    other->finishLikeWithJxqID(post, false);
    EXPECT_EQ(copy->likeCount, 8);
    EXPECT_FALSE(copy->isLike);
    // This list holds the announced object itself. Counting down here as well would take the same
    // unlike off twice.
    first->finishLikeWithJxqID(post, false);
    EXPECT_EQ(post->likeCount, 9) << "the list's own object was updated by its sender";
    // The comment count is copied from the object handed in to the post with the same id, and not
    // counted up: 42 arrives as 42.
    first->finishcommentWithJXQ(copy);
    EXPECT_EQ(post->commentCount, 42);
    EXPECT_EQ(cellAt(*first, 1)->btnComment->titleForState(platform::ui::StateNormal), "42");

    copy->likeCount = 0;
    other->finishLikeWithJxqID(post, false);
    EXPECT_EQ(copy->likeCount, 0) << "never below 0";

    // Removing by id finds x3. Removing by object compares the objects themselves, so the copy of
    // x2 matches nothing and x2 stays.
    first->removeCellWithJxqID(std::string("x3"));
    first->removeCellWithJxqItemInfo(copy);
    EXPECT_EQ(shownIds(*first), (std::vector<std::string>{"x1", "x2"})) << "a copy is not the list's post";
}

// The back end holds the first page until after the sign-out, so the reply belongs to a session
// that has ended by the time it arrives.
TEST_F(CircleFeed, APageAnsweringARequestMadeBeforeASignOutIsDropped) {
    signInAs(2);
    addPosts(2, "h", 4);
    auto hold = backend.hold(commandRoute(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kPostsCmd));
    auto list = open(2);
    // The request must have reached the back end before the sign-out. Otherwise the test could end
    // the session before anything was sent and would prove nothing about late replies.
    ASSERT_TRUE(waitForPages(1));
    signOut();
    letTimePass(100);
    hold.release();
    // A page asked after the release is answered after the held one.
    PullShareParams params;
    params.circleId = 2;
    params.size = 10;
    bool answered = false;
    // A dropped reply leaves no trace to wait for. This second request serves as a marker: once it
    // is answered, the held reply has been through as well, and an empty list means that it was
    // dropped.
    JXQModuleData::requestShareNewerList(
        params, nullptr, [&](const auto&, int64_t) { answered = true; }, nullptr);
    ASSERT_TRUE(WAIT_FOR(answered));
    WAIT_FOR(nothingUnderWay());
    letTimePass(200);
    EXPECT_TRUE(list->dataSource().empty()) << "the reply to the signed-in request lands nowhere";
    EXPECT_EQ(list->tableView->numberOfRowsInSection(0), 0);

    nav->pushViewController(std::make_shared<platform::ui::ViewController>(), false);
    letTimePass();
    nav->popViewController(false);
    letTimePass(200);
    EXPECT_TRUE(showsText(CirclesListViewController::kSignedOutText)) << "signed out: the covering prompt";
    // The two bodies are the held page and the marker request. Appearing again while signed out
    // adds no third.
    EXPECT_EQ(pageBodies().size(), 2u) << "and nothing more is sent";
}

// Covers both ends of the route: values by name become the list's fields on the way in, and a tap
// hands the post on by name on the way out. open() is not used, since the route itself has to
// create the list.
TEST_F(CircleFeed, TheBridgeRouteSetsTheFeedsValuesAndATapOpensTheDetailByName) {
    signInAs(2);
    addPosts(2, "r", 2);
    auto root = std::make_shared<BaseViewController>();
    nav = host(root);
    RouteHelper::navigationToVCWithSelf(root, "CirclesListViewController", [](RouteParameters& p) {
        // Values are stored with their exact types, hence the int64_t and std::string written out.
        // A plain literal would be held as an int or a character pointer.
        p["circleType"] = int64_t{2};
        p["topicType"] = int64_t{4};
        p["isSquare"] = true;
        p["title"] = std::string("圈子");
    });
    letTimePass();
    auto list = std::dynamic_pointer_cast<CirclesListViewController>(nav->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->circleType, 2);
    EXPECT_EQ(list->topicType, 4u);
    EXPECT_TRUE(list->isSquare);
    ASSERT_TRUE(waitForRows(*list, 2));

    struct Detail : BaseViewController {};
    std::shared_ptr<Detail> opened;
    ReplacedFactories<RouteRegistry> detailRoute;
    // Puts a recording route in place of the detail screen's. It writes the parameters it gets
    // into the title of a bare screen, so one text shows what was passed.
    detailRoute.replace("RouterForHomeSchoolDynamicViewController", [&opened] {
        struct Route : BaseRoute {
            std::shared_ptr<Detail>* out = nullptr;
            void navigationToViewControllerAction() override {
                auto detail = std::make_shared<Detail>();
                detail->setTitle(route::text(parameters, "circleType") + "/" + route::text(parameters, "jxqType"));
                // The post travels as a shared pointer under its own key. If it were absent or of
                // another type, the title would lack its third part and the comparison below would
                // fail.
                const auto* post = route::valueOf<std::shared_ptr<JXQItemInfo>>(parameters, "itemInfo");
                if (post) detail->setTitle(detail->title() + "/" + (*post)->jxqId);
                *out = detail;
                pushTarget(detail);
            }
        };
        auto made = std::make_shared<Route>();
        made->out = &opened;
        return made;
    });
    auto row = cellAt(*list, 1);
    ASSERT_TRUE(row);
    // Layout is brought up to date before the row's frame is converted to window coordinates,
    // because the tap is aimed at the point worked out from that frame.
    window->layoutIfNeeded();
    const auto frame = row->convertRect(row->bounds(), nullptr);
    input.tap({frame.x() + 30, frame.y() + frame.height() - 30});
    letTimePass();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->title(), "2/1/r2") << "the post object, the circle and the square flag";
}

TEST_F(CircleFeed, AFeedOfPostsWithZeroOneFourAndTwelvePicturesIsDrawnLegibly) {
    signInAs(2);
    // Serves a one-coloured PNG from the loopback back end and gives the thumbnail and the
    // original the same address, so either request gets the picture.
    auto pictureOf = [this](const std::string& name, platform::ui::Color colour, platform::ui::Size size) {
        backend.serveFile("/pictures/" + name + ".png", solidImage(size, colour)->pngData(), "image/png");
        return json{{"thumb", backend.baseUrl() + "/pictures/" + name + ".png"},
                    {"original", backend.baseUrl() + "/pictures/" + name + ".png"}};
    };
    auto pictures = [&](const std::string& prefix, int count) {
        json list = json::array();
        for (int i = 0; i < count; ++i) {
            // The hue steps by a twelfth for each picture, for example 0.25 for the fourth, so the
            // twelve pictures of the last post all differ in colour.
            list.push_back(pictureOf(prefix + std::to_string(i),
                                     platform::ui::Color::withHSB((i % 12) / 12.0, 0.5, 0.9), {120, 90}));
        }
        return list;
    };
    addPosts(1, "only-text", 1, {{"content", "今天的手工课作品，大家都很棒！[微笑][鼓掌]"}, {"userName", "王晓岚"}});
    addPosts(
        1, "one", 1,
        {{"content", "雨后的操场[可爱]"},
         {"userName", "林海"},
         {"images", json::array({pictureOf("single", platform::ui::Color::withRGB255(80, 160, 220), {300, 200})})}});
    addPosts(1, "four", 1, {{"content", "春游照片"}, {"userName", "周敏"}, {"images", pictures("g", 4)}});
    addPosts(1, "twelve", 1, {{"content", ""}, {"userName", "陈立"}, {"images", pictures("t", 12)}});
    auto list = open(1);
    ASSERT_TRUE(waitForRows(*list, 4));
    // The single picture settles once its thumbnail is on disk and its row grows to the fitted size.
    ASSERT_TRUE(waitFor("cell && cell->imvBigImage->frame().height() < 150", [&] {
        // The cell is looked up again on each try, since it may be replaced while its row is being
        // resized. A height under 150 means that the box has left its full 155.
        auto cell = cellAt(*list, 1);
        return cell && cell->imvBigImage->frame().height() < 150;
    }));
    letTimePass(500);
    auto single = cellAt(*list, 1);
    // The expected size comes from the same helper the cell is measured against, fed with a blank
    // image of 300 by 200. The colour plays no part in it.
    const auto fitted = BaseHelperImages::setImage(solidImage({300, 200}, platform::ui::Color::white()),
                                                   {CampusShareCell::kSinglePictureSide, 155});
    EXPECT_EQ(single->imvBigImage->frame().size, fitted) << "the fitted size of the cached thumbnail";
    EXPECT_LT(fitted.height, 155);
    // The fourth picture stands for the whole group; the screenshot is taken after it has loaded.
    ASSERT_TRUE(waitFor("four && four->smallImages[3]->image() != nullptr", [&] {
        auto four = cellAt(*list, 2);
        return four && four->smallImages[3]->image() != nullptr;
    }));
    EXPECT_GT(list->dataSource()[1]->cellHeight, 0) << "settled, so cached";
    EXPECT_TRUE(list->dataSource()[1]->confirmHeight ||
                CampusShareCell::confirmHeightWithObject(list->dataSource()[1]));
    // Back to the top, so that the screenshot starts with the first post whatever the resizing did
    // to the scroll position.
    list->tableView->setContentOffset({0, 0});
    letTimePass(200);
    keepScreenshot("circle-feed");
}
