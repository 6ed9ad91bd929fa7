// The post detail driven through the event layer on the virtual clock
// against the loopback back end: opened from a feed on the feed's own post
// and by id (deleted and not), comment pages (replaced, appended, a stale
// page dropped), writing a comment with its limits, deleting one, like and
// unlike with "否" and "是", deleting the own post back to the feed, the
// share the sharing service records, links in the text, the input bar on
// the keyboard, the right item by edition, and a rendered detail.
#include "circles/CircleModel.h"
#include "circles/CirclesMainContainerViewController.h"
#include "data/Edition.h"
#include "data/HttpTransport.h"
#include "helpers/BaseHelperFaces.h"
#include "helpers/BaseHelperSharing.h"
#include "messages/MessageModels.h"
#include "messages/MessageTables.h"
#include "messages/MsgModuleData.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/devices/ShareSDK.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextView.h"
#include "points/CentModuleData.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "statistics/StatisticsService.h"
#include "tests/circles/PostDetailFixture.h"
#include "tests/support/ReplacedFactories.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "views/input/PlaceholderTextView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

// A circle message of the message store, unread.
void storeCircleMessage(const std::string& msgId) {
    // Written to both tables, the message itself and the recent chat built from it. The send type
    // 15 is the one the test asks the unread count for.
    auto row = std::make_shared<MessageTableRow>();
    row->msgId = msgId;
    row->chatId = "circle";
    row->chatName = "班圈";
    row->sendType = 15;
    row->subSendType = 43;
    row->senderId = 6001;
    row->content = "林海评论了你的动态";
    row->dt = platform::Date::fromMillis(kFeedNowMillis - 60'000);
    row->isReaded = false;
    ASSERT_TRUE(MessageTable::sharedMessageTable()->saveMessage(*row));
    ASSERT_TRUE(RecentChatTable::sharedRecentChatTable()->inserOrUpdateChatByMessageRows({row}, true));
}

// The three leading spaces belong to the label's text, so countText(3) must match them too.
std::string countText(int64_t n) {
    return "   评论（" + std::to_string(n) + "条）";
}

}  // namespace

class PostDetail : public PostDetailTest {};

// The detail and the feed share one post object, so a count raised on the detail shows in the
// feed's row after going back. The test follows that object from the tap on the row to the row's
// comment button.
TEST_F(PostDetail, OpenedFromAFeedItWorksOnTheFeedsPostAndASentCommentReachesTheFeed) {
    signInAs(1);
    // The post's count is set by hand to match the three comments added next; the back end does
    // not tie the two. Role 1 signs in as user 5001, so only the last added comment, the oldest,
    // is its own.
    addPosts(2, "c", 2, {{"commentCount", 3}});
    addComments("c1", 2, 6001);
    addComments("c1", 1, 5001, "我的评论");
    storeCircleMessage("m1");
    // Without an unread message to start with, the count of 0 checked after opening would prove
    // nothing.
    ASSERT_GT(MsgModuleData::getMessageUnreadCountWithSendType(15, -1, std::nullopt), 0);

    auto list = std::make_shared<CirclesListViewController>();
    list->circleType = 2;
    list->hasTabBar = true;
    nav = host(list);
    ASSERT_TRUE(waitForRows(*list, 2));
    auto row = cellAt(*list, 0);
    ASSERT_TRUE(row);
    const auto frame = row->convertRect(row->bounds(), nullptr);
    // Taps go through the window, so the row's bounds are converted to window coordinates first.
    input.tap({frame.x() + 30, frame.y() + frame.height() - 30});
    letTimePass(300);
    // Set by hand, as the screen came from the feed and not from openOn(); the comment helpers
    // need it from here on.
    detail = std::dynamic_pointer_cast<HomeSchoolDynamicViewController>(nav->topViewController());
    ASSERT_TRUE(detail) << "the feed's tap opens the detail through its route";
    // Compares the pointers: an equal copy would fail, and changes made on the detail would not
    // reach the feed.
    EXPECT_EQ(detail->itemInfo, list->dataSource()[0]) << "the feed's own post object";
    EXPECT_EQ(detail->title(), "动态详情");
    ASSERT_TRUE(waitForComments(3));
    auto first = pageRequests().at(0);
    EXPECT_EQ(first["id"], "c1");
    EXPECT_EQ(first["circleId"], 2);
    EXPECT_EQ(first["size"], 10);
    EXPECT_EQ(first["pullType"], 1);
    EXPECT_EQ(first["dt"], 0);
    EXPECT_EQ(detail->commentCountLabel()->text(), countText(3));
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(15, -1, std::nullopt), 0)
        << "opening marks the circle messages read";
    // Rows 0 and 1 are by user 6001, row 2 by the user signed in.
    EXPECT_TRUE(commentCell(2)->btnDelete->isHidden() == false) << "the role's own comment";
    EXPECT_TRUE(commentCell(0)->btnDelete->isHidden());

    typeAndSend("好的，明天见[微笑]");
    // The back end keeps no row for a sent comment, so the fourth row can only be one the screen
    // put in itself.
    ASSERT_TRUE(waitForComments(4));
    EXPECT_EQ(shownComments().front(), "好的，明天见[微笑]") << "the new comment is the first row";
    auto sent = bodiesFor(module(), JXQModuleData::kCommentCmd);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["id"], "c1");
    EXPECT_EQ(sent[0]["circleId"], 2);
    EXPECT_EQ(sent[0]["content"], "好的，明天见[微笑]");
    EXPECT_EQ(detail->itemInfo->commentCount, 4) << "one more, whatever count the reply gives";
    EXPECT_EQ(detail->commentCountLabel()->text(), countText(4));
    EXPECT_TRUE(detail->chataToolHelperView()->placeHolderTextView()->text().empty());
    letTimePass(500);
    // At rest the bar ends at the bottom of the content: 568 for the window, less 64 at the top,
    // less its own 44, gives 460.
    EXPECT_EQ(detail->chataToolHelperView()->frame(), (ui::Rect{0, 460, 320, 44})) << "the bar is back at rest";
    EXPECT_EQ(detail->refreshFooter()->state(), ui::RefreshState::NoMoreData);
    // The requests are counted before the drag, so an older page asked by it would show as one
    // more.
    const size_t asked = pageRequests().size();
    pullUp();
    letTimePass(300);
    EXPECT_EQ(pageRequests().size(), asked) << "older pages wait for the next pull-down";

    nav->popViewController(false);
    letTimePass(300);
    EXPECT_EQ(cellAt(*list, 0)->btnComment->titleForState(ui::StateNormal), "4") << "the feed's row shows it";
}

// All cases run on one open detail, so each compares with the number of requests sent before it
// and leaves no alert behind for the next.
TEST_F(PostDetail, ACommentIsCheckedForItsTextAndLengthBeforeItGoesOut) {
    signInAs(2);
    openOn(post("p1"));
    struct Case {
        const char* name;
        std::string text;  // typed, then sent by the send button or the return key
        bool byReturn = false;
        std::string alert;   // the alert's message, when one shows
        std::string prompt;  // the prompt's text, when one shows
        bool sent;
    };
    // The two long texts lie on either side of the limit: 250 units go out and 251 do not. Blank
    // text, line break included, counts as empty and brings an alert, while excess length brings a
    // passing prompt.
    const std::vector<Case> cases = {
        {.name = "blanks sent by the return key",
         .text = "  \n ",
         .byReturn = true,
         .alert = HomeSchoolDynamicViewController::kEmptyCommentText,
         .sent = false},
        {.name = "251 units", .text = std::string(251, 'x'), .prompt = "输入字数不能超过250个", .sent = false},
        {.name = "250 units", .text = std::string(250, 'y'), .sent = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = bodiesFor(module(), JXQModuleData::kCommentCmd).size();
        auto field = detail->chataToolHelperView()->placeHolderTextView();
        // A refused text stays in the bar, and typing adds to it; without clearing, the 250 units
        // would follow the 251 of the case before.
        field->setText("");
        if (c.byReturn) {
            ASSERT_TRUE(tap(*field));
            input.type(c.text);
            // Return sends instead of adding a line: the field is expected to hold exactly the
            // typed text afterwards.
            input.pressReturn();
            letTimePass(300);
        } else {
            typeAndSend(c.text);
        }
        if (!c.alert.empty()) {
            EXPECT_EQ(alertMessage(), c.alert);
            // The alert is closed here so that the next case can reach the input bar.
            EXPECT_TRUE(tapAlertButton("确定"));
        }
        if (!c.prompt.empty()) {
            EXPECT_TRUE(overlayShows(c.prompt));
        }
        if (c.sent) {
            // Waits for one request more than before, as sending goes over the loopback
            // connection. The single row expected next works because just one case is sent and the
            // post had no comments.
            ASSERT_TRUE(WAIT_FOR(bodiesFor(module(), JXQModuleData::kCommentCmd).size() == before + 1));
            ASSERT_TRUE(waitForComments(1));
            EXPECT_TRUE(field->text().empty());
        } else {
            EXPECT_EQ(bodiesFor(module(), JXQModuleData::kCommentCmd).size(), before);
            EXPECT_EQ(field->text(), c.text) << "the text stays in the bar";
        }
        letTimePass(3000);
    }
}

// Covers the delete button of a comment by its own writer: cancelling sends nothing, confirming
// sends one request, removes the row and tells the feeds.
TEST_F(PostDetail, DeletingAnOwnCommentAsksFirstAndTheCountNeverGoesBelowZero) {
    signInAs(2);
    addComments("p2", 1, 6001, "我的评论");
    // The post claims no comments though one row is served. Taking one off would give -1, so the 0
    // expected below shows that the count stops there.
    auto shown = post("p2", 0);
    openOn(shown);
    ASSERT_TRUE(waitForComments(1));
    auto cell = commentCell(0);
    ASSERT_TRUE(cell && !cell->btnDelete->isHidden());
    ASSERT_TRUE(tap(*cell->btnDelete));
    letTimePass(300);
    EXPECT_EQ(alertMessage(), HomeSchoolDynamicViewController::kDeleteCommentQuestion);
    ASSERT_TRUE(tapAlertButton("取消"));
    letTimePass(300);
    // Checked after the alert is answered, so a request sent before or despite the cancel would be
    // seen.
    EXPECT_TRUE(bodiesFor(module(), JXQModuleData::kRemoveCommentCmd).empty());

    bool announced = false;
    auto token = platform::NotificationCenter::defaultCenter()->addObserver(
        this, circleNotification::kDeleteComment, [&](const platform::Notification& n) {
            // The pointer form of any_cast gives null for another type, so a notification with a
            // different object leaves the flag false instead of throwing. The comparison is by
            // pointer: the very post on the screen has to be sent along.
            const auto* object = std::any_cast<std::shared_ptr<JXQItemInfo>>(&n.object);
            announced = object && *object == shown;
        });
    // The cell is asked for again, since the table may have built its rows anew in the meantime.
    ASSERT_TRUE(tap(*commentCell(0)->btnDelete));
    letTimePass(300);
    ASSERT_TRUE(tapAlertButton("删除"));
    ASSERT_TRUE(waitForComments(0));
    auto removals = bodiesFor(module(), JXQModuleData::kRemoveCommentCmd);
    ASSERT_EQ(removals.size(), 1u);
    // 7001 is the first id the fixture gives out, and it belongs to the only comment made here.
    EXPECT_EQ(removals[0]["id"], 7001);
    EXPECT_EQ(removals[0]["circleId"], 2);
    EXPECT_EQ(shown->commentCount, 0) << "a count of 0 stays 0";
    EXPECT_EQ(detail->commentCountLabel()->text(), countText(0));
    EXPECT_TRUE(announced) << "the feeds hear of it with the post";
    EXPECT_EQ(detail->tableView->tableFooterView(), detail->footView()) << "the empty-comment footer is back";
    EXPECT_TRUE(detail->footView()->viewWithTag(TzUIViewHelper::kPromptViewTag));
    // The block refers to locals of this test, so it is taken off before they go.
    platform::NotificationCenter::defaultCenter()->removeObserver(token);
}

// Goes through refusing, confirming and liking again on one post, then unlikes in another edition.
// The post object is checked along with the button, as the button's title has to follow it.
TEST_F(PostDetail, AnUnlikeAsksFirstShowsItsPromptAndTheLikeCountStopsAtZero) {
    signInAs(2);
    auto shown = post("p3");
    // Liked, yet with a count of 0: an unlike that simply subtracted would end at -1.
    shown->isLike = true;
    shown->likeCount = 0;
    openOn(shown);
    auto like = detail->detailsHeader()->btnLike;
    ASSERT_TRUE(tap(*like));
    letTimePass(300);
    EXPECT_EQ(alertMessage(), HomeSchoolDynamicViewController::kUnlikeQuestion);
    ASSERT_TRUE(tapAlertButton("否"));
    letTimePass(300);
    EXPECT_TRUE(bodiesFor(module(), JXQModuleData::kUnlikeCmd).empty());
    EXPECT_TRUE(shown->isLike);

    // With the answer held back, the request stays under way long enough for its prompt to be
    // seen; otherwise the reply could take the prompt away before the check.
    auto held = backend.hold(commandRoute(module(), JXQModuleData::kUnlikeCmd));
    ASSERT_TRUE(tap(*detail->detailsHeader()->btnLike));
    letTimePass(300);
    ASSERT_TRUE(tapAlertButton("是"));
    // Once the request has reached the back end the prompt must be up, and it must be gone after
    // the release.
    ASSERT_TRUE(WAIT_FOR(!bodiesFor(module(), JXQModuleData::kUnlikeCmd).empty()));
    EXPECT_TRUE(overlayShows(HomeSchoolDynamicViewController::kUnlikingText));
    held.release();
    ASSERT_TRUE(WAIT_FOR(!shown->isLike));
    letTimePass(300);
    EXPECT_EQ(shown->likeCount, 0);
    EXPECT_EQ(detail->detailsHeader()->btnLike->titleForState(ui::StateNormal), "0");
    EXPECT_FALSE(overlayShows(HomeSchoolDynamicViewController::kUnlikingText));
    EXPECT_EQ(bodiesFor(module(), JXQModuleData::kUnlikeCmd)[0]["id"], "p3");

    // The tap now means a like. It starts from the count of 0 left by the unlike and gives 1.
    ASSERT_TRUE(tap(*detail->detailsHeader()->btnLike));
    ASSERT_TRUE(WAIT_FOR(shown->isLike));
    letTimePass(300);
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty()) << "a like asks nothing";
    EXPECT_EQ(shown->likeCount, 1);
    EXPECT_EQ(detail->detailsHeader()->btnLike->titleForState(ui::StateNormal), "1");

    // The edition changes under the open screen, so the new rule has to be read at the tap and not
    // when the screen was built. The routes are registered again because the unlike goes to the
    // new edition's module path.
    runEdition(edition::kPomra);
    ASSERT_TRUE(tap(*detail->detailsHeader()->btnLike));
    ASSERT_TRUE(WAIT_FOR(!shown->isLike)) << "another edition unlikes without asking";
    // Back to the edition the sharing test counts on without choosing it.
    runAs(edition::kTarsel);
}

// Opens the detail with nothing but an id, as a chat does. The held replies stop the load midway,
// so that the screen can be checked both before and after its post arrives.
TEST_F(PostDetail, OpenedByIdItAsksForThePostAndADeletedOneLeavesOnlyItsPrompt) {
    signInAs(1);
    addComments("123", 2);
    struct Case {
        const char* name;
        std::string id;
        json details;
        bool deleted;
    };
    // Both cases use the same id and differ in the status: 1 for a post on show, 2 for a deleted
    // one. The comments for 123 are served in either case.
    const std::vector<Case> cases = {
        {.name = "a post",
         .id = "123",
         .details = {{"id", 123},
                     {"userId", 6001},
                     {"userName", "林海"},
                     {"content", "小雨学会了骑车"},
                     {"likeCount", 4},
                     {"commentCount", 2},
                     {"status", 1}},
         .deleted = false},
        {.name = "a deleted post", .id = "123", .details = {{"id", 123}, {"status", 2}}, .deleted = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reply(module(), JXQModuleData::kDetailCmd, c.details);
        // Drops the requests of the case before, so that the first page request found below
        // belongs to this opening.
        backend.clearRequests();
        // Keeps the post away while the waiting state is checked: the interim title and the
        // spinner.
        auto held = backend.hold(commandRoute(module(), JXQModuleData::kDetailCmd));
        // A deleted post's comment page comes after the post.
        std::optional<Hold> page;
        if (c.deleted) page = backend.hold(commandRoute(module(), JXQModuleData::kCommentsCmd));
        auto chat = std::make_shared<BaseViewController>();
        nav = host(chat);
        RouteHelper::navigationToVCWithSelf(chat, "HomeSchoolDynamicViewController",
                                            [&c](RouteParameters& p) { p["homeSchoolJxqId"] = c.id; });
        letTimePass(300);
        detail = std::dynamic_pointer_cast<HomeSchoolDynamicViewController>(nav->topViewController());
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->title(), "话题详情") << "circle type 0 until the post arrives";
        EXPECT_EQ(detail->circleType, 2);
        // The post and its first comment page go out side by side: both have come.
        ASSERT_TRUE(WAIT_FOR(!pageRequests().empty() && !bodiesFor(module(), JXQModuleData::kDetailCmd).empty()));
        EXPECT_EQ(pageRequests()[0]["id"], c.id) << "the first comment page already carries the id";
        // The id came in as text and goes out as a number for the post, 123 here, while the
        // comment page carries it as text.
        EXPECT_EQ(bodiesFor(module(), JXQModuleData::kDetailCmd).at(0)["id"], std::stoll(c.id));
        EXPECT_TRUE(spinnerIn(*window));
        held.release();
        // The two outcomes show in different places: a deleted post hides the table, a post on
        // show becomes the detail's item.
        ASSERT_TRUE(WAIT_FOR(c.deleted ? detail->tableView->isHidden() : detail->itemInfo != nullptr));
        letTimePass(300);
        if (page) {
            // Now the comments arrive on a screen already marked deleted. The checks below come
            // after them, so a late page that brought the table's surroundings back would be
            // noticed.
            page->release();
            HttpTransport::shared()->barrier();
            WAIT_FOR(nothingUnderWay());
            ASSERT_TRUE(WAIT_FOR(detail->comments().size() == 2));
            letTimePass(300);
        }
        EXPECT_EQ(detail->title(), "动态详情");
        EXPECT_FALSE(spinnerIn(*window));
        if (c.deleted) {
            EXPECT_TRUE(showsText(HomeSchoolDynamicViewController::kDeletedText));
            EXPECT_TRUE(detail->chataToolHelperView()->isHidden());
            // The bar item and its button stay for a deleted post; only the image is missing,
            // which is why the item is required first and then looked into.
            auto right = detail->navigationItem()->rightBarButtonItem();
            ASSERT_TRUE(right);
            auto item = std::dynamic_pointer_cast<ui::Button>(right->customView());
            ASSERT_TRUE(item);
            EXPECT_FALSE(item->imageForState(ui::StateNormal)) << "the share item is gone";
        } else {
            EXPECT_EQ(detail->itemInfo->jxqId, "123");
            EXPECT_EQ(detail->detailsHeader()->info, detail->itemInfo);
            EXPECT_TRUE(detail->detailsHeader()->lblName->text() == "林海");
            EXPECT_EQ(detail->commentCountLabel()->text(), countText(2));
            // The comment page's answer may come after the post's.
            EXPECT_TRUE(WAIT_FOR(detail->comments().size() == 2)) << detail->comments().size();
        }
    }
}

// Deletes an own post on two ways in. From the circles tab it returns to the feed, which drops the
// row; opened by id from a screen deeper in the stack, it goes back by one.
TEST_F(PostDetail, DeletingTheOwnPostGoesBackToTheFeedWithoutItsRowOrOneScreenFromTheChat) {
    signInAs(1);
    addPosts(1, "s", 3);
    auto tab = std::make_shared<CirclesMainContainerViewController>();
    nav = host(tab);
    auto list = std::dynamic_pointer_cast<CirclesListViewController>(tab->selectedViewController());
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitForRows(*list, 3));
    // Row 1 is s2, between two others, so the ids left over show that the right row went and the
    // order stayed.
    auto row = cellAt(*list, 1);
    const auto frame = row->convertRect(row->bounds(), nullptr);
    input.tap({frame.x() + 30, frame.y() + frame.height() - 30});
    letTimePass(300);
    detail = std::dynamic_pointer_cast<HomeSchoolDynamicViewController>(nav->topViewController());
    ASSERT_TRUE(detail);
    auto remove = detail->detailsHeader()->btnDelete;
    ASSERT_FALSE(remove->isHidden()) << "the teacher's own post";
    ASSERT_TRUE(tap(*remove));
    letTimePass(300);
    EXPECT_EQ(alertMessage(), CampusDetailsHeader::kDeleteQuestion);
    ASSERT_TRUE(tapAlertButton("删除"));
    // The tab's screen on top again shows that the detail was popped; the feed is compared a
    // little later, once it has taken the row out.
    ASSERT_TRUE(WAIT_FOR(nav->topViewController() == tab));
    letTimePass(300);
    EXPECT_EQ(shownIds(*list), (std::vector<std::string>{"s1", "s3"}));
    EXPECT_EQ(bodiesFor(module(), JXQModuleData::kDeleteCmd).at(0)["id"], "s2");

    // The writer is 5001, the user signed in, as only then does the header show its delete button.
    reply(module(), JXQModuleData::kDetailCmd,
          {{"id", 55}, {"userId", 5001}, {"userName", "王晓岚"}, {"content", "我的动态"}, {"status", 1}});
    auto chat = std::make_shared<BaseViewController>();
    nav = host(chat);
    // A second plain screen lies between the chat and the detail. Without it, going back by one
    // screen and going back to the root would end in the same place.
    auto between = std::make_shared<BaseViewController>();
    nav->pushViewController(between, false);
    RouteHelper::navigationToVCWithSelf(between, "HomeSchoolDynamicViewController",
                                        [](RouteParameters& p) { p["homeSchoolJxqId"] = std::string("55"); });
    letTimePass(300);
    detail = std::dynamic_pointer_cast<HomeSchoolDynamicViewController>(nav->topViewController());
    ASSERT_TRUE(detail);
    // The button depends on who wrote the post, so it counts only after the post has arrived by
    // its id.
    ASSERT_TRUE(WAIT_FOR(detail->itemInfo && !detail->detailsHeader()->btnDelete->isHidden()));
    letTimePass(300);
    ASSERT_TRUE(tap(*detail->detailsHeader()->btnDelete));
    letTimePass(300);
    ASSERT_TRUE(tapAlertButton("删除"));
    ASSERT_TRUE(WAIT_FOR(nav->topViewController() == between)) << "only one screen back";
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

// Five page requests run in turn: the newest page, two older ones, a newest page held back, and a
// newest page by pull-down. The list goes 10, 20, 27 and back to 10, and the answer to the fourth
// request, coming last, must change nothing.
TEST_F(PostDetail, APageAnsweringARequestMadeBeforeTheLatestNewestPageIsDroppedAndOlderPagesAppend) {
    signInAs(2);
    addComments("p4", 25);
    openOn(post("p4", 25));
    ASSERT_TRUE(waitForComments(10));
    EXPECT_EQ(shownComments().front(), "评论1");

    // The second request takes the next ten of the 25 comments and leaves five for the third.
    pullUp();
    ASSERT_TRUE(waitForComments(20));
    auto older = pageRequests().back();
    EXPECT_EQ(older["pullType"], 2);
    EXPECT_EQ(older["type"], 0);
    // 评论10 was made ten minutes before the feed's time, so this is the time of the last row shown
    // and not of the first.
    EXPECT_EQ(older["dt"], kFeedNowMillis - 10 * 60'000) << "anchored on the last comment shown";
    EXPECT_EQ(shownComments()[10], "评论11");

    repeatOnOlderPages();
    pullUp();
    // Seven rows come: 评论19 and 评论20 once more, then 评论21 to 评论25. Rows are appended without
    // comparing ids, hence 27 and not 25.
    ASSERT_TRUE(waitForComments(27)) << "a page repeating two shown comments still appends them";
    EXPECT_EQ(shownComments()[20], "评论19");
    EXPECT_EQ(shownComments()[26], "评论25");

    holdFirstNewestPage();
    detail->getNew();
    // The held request has to arrive before the pull-down, or the two would change places and the
    // wrong one would be kept back.
    ASSERT_TRUE(WAIT_FOR(pageRequests().size() == 4));
    pullDown();
    ASSERT_TRUE(WAIT_FOR(pageRequests().size() == 5));
    // The list held 27 rows, so 10 can only come from replacing them; appending would give 37.
    ASSERT_TRUE(waitForComments(10)) << "the latest newest page replaces the list";
    releasePages();
    WAIT_FOR(nothingUnderWay());
    // Leaves time for the late answer to be handled, since checking straight after the release
    // could pass before it arrives.
    letTimePass(500);
    EXPECT_EQ(detail->comments().size(), 10u);
    EXPECT_EQ(shownComments().front(), "评论1") << "the earlier request's page is dropped";
    // Dropping an answer must still leave the pull-down finished, with no header left turning.
    EXPECT_FALSE(detail->refreshHeader()->isRefreshing());
}

// Follows the bar's frame through rest, keyboard, tallest text and back to rest. Every position is
// reckoned from the bottom of a 568-point window with 64 points taken at the top.
TEST_F(PostDetail, TheInputBarFollowsTheKeyboardAndGrowsWithItsTextUpToItsMost) {
    signInAs(2);
    openOn(post("p5"));
    auto bar = detail->chataToolHelperView();
    EXPECT_EQ(bar->frame(), (ui::Rect{0, 460, 320, 44}));
    ASSERT_TRUE(tap(*bar->placeHolderTextView()));
    letTimePass(500);
    EXPECT_DOUBLE_EQ(detail->heightForKeyboard(), ui::Keyboard::kHeight);
    EXPECT_DOUBLE_EQ(bar->frame().y(), 568 - 64 - ui::Keyboard::kHeight - 44) << "on the keyboard";

    // Far more text than fits, so the height is set by the limit and not by the number of letters.
    input.type(std::string(400, 'w'));
    letTimePass(500);
    // The limit grows with the screen, 150 points on a height of 480, which makes 177.5 here. The
    // bar adds 12 around the field, 189.5 in all, and its top edge moves up by the growth while
    // its bottom stays on the keyboard.
    const double most = 568.0 * 150 / 480;
    EXPECT_DOUBLE_EQ(bar->placeHolderTextView()->frame().height(), most);
    EXPECT_DOUBLE_EQ(bar->frame().height(), most + 12);
    EXPECT_DOUBLE_EQ(bar->frame().y(), 568 - 64 - ui::Keyboard::kHeight - (most + 12));

    bar->placeHolderTextView()->setText("");
    // The text was set in code, not typed, so the change is passed on by hand for the bar to
    // measure the empty field before the keyboard goes.
    detail->chatToolsViewDidChange(*bar->placeHolderTextView());
    bar->resignTextView();
    letTimePass(500);
    EXPECT_EQ(bar->frame(), (ui::Rect{0, 460, 320, 44})) << "back at rest once the keyboard went";
}

// Compares what reaches a recording share service for a bare post and for a report with a picture.
// The settings, the service and the installed scheme are prepared before signing in and opening
// the detail.
TEST_F(PostDetail, AShareCarriesTheTextLinkAndPictureThePostHas) {
    json settings = platform::Bundle::main().infoValue("QuvSettings");
    settings["SharingKeys"] = {
        {edition::kTarsel,
         {{"appKey", "key-tarsel"}, {"weixin", json::array({{{"appId", "wx"}, {"appSecret", "s"}}})}}}};
    // The download address is the one a post without a link falls back to, so it is set to a value
    // the first case can recognise.
    settings["AppDownloadURLs"] = {{edition::kTarsel, "http://127.0.0.1:9/tarsel"}};
    platform::Bundle::main().overrideInfo("QuvSettings", settings);
    // Answers for two commands outside the circle module, which the fixture's own routes do not
    // cover.
    backend.on(commandRoute(DataConfig::GET_BASIC_MODULE(), StatisticsService::kUsageEventCmd),
               Reply{.contentType = "text/plain", .body = R"({"state":1})", .untransformed = true});
    reply(DataConfig::GET_CENTS_MODULE(), CentModuleData::kSignInNGetCentCmd);
    auto sdk = std::make_shared<platform::LocalShareSDK>();
    platform::ShareSDK::install(sdk);
    ui::Application::shared()->registerInstalledScheme("weixin");
    signInAs(2);
    const std::string picture = backend.baseUrl() + "/pictures/share.png";
    backend.serveFile("/pictures/share.png", solidImage({90, 60}, ui::Color::withRGB255(200, 120, 40))->pngData(),
                      "image/png");
    struct Case {
        const char* name;
        std::function<void(JXQItemInfo&)> shape;
        std::string text;
        std::string url;
        std::function<bool(const std::shared_ptr<ui::Image>&)> image;
    };
    // Pictures are compared by size below, so the icon is loaded here to learn its size, and the
    // test stops if there is none.
    const auto appIcon = ui::Image::named(HomeSchoolDynamicViewController::kShareIcon);
    ASSERT_TRUE(appIcon) << "the application image has a file";
    // Both contents hold faces in their converted form, and the shared text must have them back as
    // words in brackets. The second also loses its paragraph tags. Its picture is 90 by 60, which
    // tells it from the icon.
    const std::vector<Case> cases = {
        {.name = "no pictures, no link: the application image and the download address",
         .shape = [](JXQItemInfo& p) { p.content = BaseHelperFaces::changeFaceTextWithHanz("春游[微笑]"); },
         .text = "春游[微笑]",
         .url = "http://127.0.0.1:9/tarsel",
         .image = [&](const std::shared_ptr<ui::Image>& i) { return i && i->size() == appIcon->size(); }},
        {.name = "a report post's plain text, its link and the cached thumbnail",
         .shape =
             [&](JXQItemInfo& p) {
                 p.type = kHomeworkReportPostType;
                 p.content = "<p>作业报告" + BaseHelperFaces::changeFaceTextWithHanz("[鼓掌]") + "</p>";
                 p.link = "http://127.0.0.1:9/report";
                 auto model = std::make_shared<ImageModel>();
                 model->thumb = picture;
                 model->original = picture;
                 p.images = {model};
             },
         .text = "作业报告[鼓掌]",
         .url = "http://127.0.0.1:9/report",
         .image =
             [](const std::shared_ptr<ui::Image>& i) {
                 return i && i->size() == ui::Size{90, 60};
             }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto shown = post("p6");
        c.shape(*shown);
        openOn(shown);
        if (!shown->images.empty()) {
            // The share takes the thumbnail from the cache, so the picture has to be on disk
            // before the button is tapped.
            ASSERT_TRUE(WAIT_FOR(platform::ImageCache::sharedImageCache()->diskImageExistsWithKey(
                platform::ImageDownloader::cacheKeyForURL(picture))));
        }
        // One service records the shares of both cases, so each waits for one more than it found.
        const size_t before = sdk->shares().size();
        auto right = detail->navigationItem()->rightBarButtonItem();
        ASSERT_TRUE(right && right->customView());
        ASSERT_TRUE(tap(*right->customView()));
        ASSERT_TRUE(WAIT_FOR(sdk->shares().size() == before + 1));
        const auto shared = sdk->shares().back();
        EXPECT_TRUE(shared.sheet);
        EXPECT_EQ(shared.text, c.text);
        EXPECT_TRUE(c.image(shared.image));
        ASSERT_TRUE(shared.targets.count(platform::SharePlatform::WechatSession));
        EXPECT_EQ(shared.targets.at(platform::SharePlatform::WechatSession).url, c.url);
        ASSERT_TRUE(WAIT_FOR(overlayShows(HomeSchoolDynamicViewController::kSharedText)));
        letTimePass(3000);
    }
}

// Taps every link found in the text and lists what the browser route was given, so an extra
// opening fails as surely as a missing one.
TEST_F(PostDetail, AWebLinkInASquaresTextOpensTheBrowserWithItsScheme) {
    runEdition(edition::kWendaro);
    signInAs(2);
    std::vector<std::string> opened;
    ReplacedFactories<RouteRegistry> browser;
    // Replaces the route to the browser with one that only notes its parameters, so no web screen
    // opens. The replacement is declared after the vector it writes to and so is destroyed before
    // it.
    browser.replace("RouterForBaseWebViewController", [&opened] {
        struct Recorder : BaseRoute {
            std::vector<std::string>* out = nullptr;
            void navigationToViewControllerAction() override {
                out->push_back(route::text(parameters, "title") + "|" + route::text(parameters, "urlString"));
            }
        };
        auto made = std::make_shared<Recorder>();
        made->out = &opened;
        return made;
    });
    auto shown = post("p7");
    shown->content = "活动报名见 www.example.cn/join 电话 13800000001";
    // Circle type 4, with an address that has no scheme and a phone number in the same text.
    openOn(shown, 4);
    auto text = detail->detailsHeader()->lblContent;
    text->layoutIfNeeded();
    for (const auto& element : text->layoutElements(text->frame().width())) {
        if (!element.link) continue;
        // The elements' frames are in the text's own coordinates, while a tap needs the window's.
        const auto at = text->convertRect(element.frame, nullptr);
        input.tap({at.midX(), at.midY()});
        letTimePass(200);
    }
    // The part before the bar character is the title, empty here as the route is given none.
    EXPECT_EQ(opened, (std::vector<std::string>{"|http://www.example.cn/join"}))
        << "a web link opens with http:// in front; the phone number does nothing";
    runAs(edition::kTarsel);
}

// The table pairs cases that differ in one thing: the role in kKesmar, the circle type in kOrvin
// and kLunvar. The same post shape is opened afresh for each.
TEST_F(PostDetail, TheRightItemAndTheMoreMenuFollowTheEditionAndRole) {
    struct Case {
        const char* edition;
        int32_t roleType;
        int64_t circleType;
        std::string item;  // "share", "more" or ""
        std::vector<std::string> menu;
    };
    // Every post is a favourite, yet circle type 2 still offers to collect it; the entry for
    // taking it back appears in the cases with types 4 and 5.
    const std::vector<Case> cases = {
        {.edition = edition::kTarsel, .roleType = 2, .circleType = 2, .item = "share"},
        {.edition = edition::kKesmar, .roleType = 1, .circleType = 2, .item = "share"},
        {.edition = edition::kKesmar, .roleType = 2, .circleType = 2, .item = "more", .menu = {"收藏到成长树", "分享"}},
        {.edition = edition::kOrvin, .roleType = 2, .circleType = 5, .item = "more", .menu = {"取消收藏", "分享"}},
        {.edition = edition::kOrvin, .roleType = 2, .circleType = 1, .item = "share"},
        {.edition = edition::kLunvar, .roleType = 1, .circleType = 4, .item = "more", .menu = {"取消收藏", "分享"}},
        {.edition = edition::kLunvar, .roleType = 1, .circleType = 1, .item = ""},
        {.edition = edition::kWendaroProvince, .roleType = 2, .circleType = 2, .item = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + "/" + std::to_string(c.roleType) + "/" + std::to_string(c.circleType));
        // The edition comes before the sign-in and the opening, so that the role and the screen's
        // right item are both made under it.
        runEdition(c.edition);
        signInAs(c.roleType);
        auto shown = post("p8");
        shown->isFavorite = true;
        openOn(shown, c.circleType);
        auto right = detail->navigationItem()->rightBarButtonItem();
        // Having no bar item, another kind of view or a button without an image all count as no
        // item.
        auto button = right ? std::dynamic_pointer_cast<ui::Button>(right->customView()) : nullptr;
        const bool icon = button && button->imageForState(ui::StateNormal);
        std::string item;
        // The two kinds are told apart by the button's size, 25 by 25 for sharing and 45 by 35 for
        // the menu. An icon of another size would leave the name empty and fail the case.
        if (icon && button->frame().size == ui::Size{25, 25}) item = "share";
        if (icon && button->frame().size == ui::Size{45, 35}) item = "more";
        EXPECT_EQ(item, c.item);
        if (item != "more") continue;
        ASSERT_TRUE(tap(*button));
        letTimePass(300);
        auto menu = ui::PopupMenu::shownIn(*window);
        ASSERT_TRUE(menu);
        std::vector<std::string> titles;
        for (const auto& entry : menu->items()) titles.push_back(entry.title);
        EXPECT_EQ(titles, c.menu);
        // Closed so that the next case does not find this menu in the window.
        menu->dismiss();
        letTimePass(300);
    }
    runAs(edition::kTarsel);
}

// Waits until the picture has changed the header's height, then checks the layout and keeps a
// screenshot of the whole detail.
TEST_F(PostDetail, ADetailWithAPictureHeaderAndCommentsIsDrawnLegibly) {
    signInAs(1);
    const std::string picture = backend.baseUrl() + "/pictures/detail.png";
    backend.serveFile("/pictures/detail.png", solidImage({300, 200}, ui::Color::withRGB255(90, 160, 220))->pngData(),
                      "image/png");
    // Two comments by user 6001 and one by 5001, so the screenshot has rows with and without a
    // delete button for role 1.
    addComments("p9", 2, 6001, "孩子们玩得真开心[可爱]");
    addComments("p9", 1, 5001, "谢谢家长们的支持！");
    auto shown = post("p9", 3);
    auto model = std::make_shared<ImageModel>();
    model->thumb = picture;
    model->original = picture;
    shown->images = {model};
    openOn(shown, 1);
    ASSERT_TRUE(waitForComments(3));
    // A height under 150 is the sign that the header was built again with the real picture, 300 by
    // 200; measuring earlier would take the placeholder's height.
    ASSERT_TRUE(WAIT_FOR(detail->detailsHeader()->imvBigImage->frame().height() < 150))
        << "the header is built again at the picture's fitted size once it is on disk";
    letTimePass(500);
    // Asked for only now, because the height for the same post depends on whether its picture is
    // on disk. The view above the comments is 55 points taller than the header itself.
    const double headerHeight = CampusDetailsHeader::heightWithJXQItem(shown);
    EXPECT_DOUBLE_EQ(detail->dynamicDetailsHeadedView()->frame().height(), headerHeight + 55);
    // The post without pictures has the same text, so the difference between the two heights is
    // what the picture takes up.
    EXPECT_LT(headerHeight, CampusDetailsHeader::heightWithJXQItem(post("none")) + 158)
        << "the fitted picture is lower than the placeholder";
    keepScreenshot("circle-post-detail");
}
