// The homework list through the event layer: its header and cards by role,
// state and attachments, the stored page before the server's, paging with
// the day merge, failures, both ways of marking a homework read, the
// detail and report screens it opens, the rows it follows while the
// detail is open, and the messages button's red dot.
#include "homework/CheckStudentHomeworkViewController.h"
#include "homework/HomeworkCardLook.h"
#include "homework/HomeworkCells.h"
#include "homework/HomeworkDraftViewController.h"
#include "homework/HomeworkNewMessageViewController.h"
#include "homework/HomeworkReportForParentView.h"
#include "homework/HomeworkReportForTeacherView.h"
#include "homework/HomeworkReportTabs.h"
#include "homework/PublishHomeworkViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/ui/ImageView.h"
#include "tests/homework/HomeworkScreenFixture.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "views/popups/TextCopyImgSaveView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::IndexPath;

namespace {

// Adds no members to the shared fixture. Several tests loop over cases inside one body, so each
// pass has to take down its own screen and use request counts relative to the start of the pass.
class HomeworkListScreen : public HomeworkScreenTest {};

// A day in minutes, 1440, because homework ages are given in minutes before now: 2 * kDay is 2880
// minutes, two days ago.
constexpr int64_t kDay = 24 * 60;

// The same five homeworks are served to a teacher and then to a parent, so whatever differs
// between the two passes comes from the role alone: the cell type and the presence of a state
// button.
TEST_F(HomeworkListScreen, CardsFollowTheRoleTheStateAndTheAttachments) {
    // The first picture of homework 2 is served, and its card shows it once loaded.
    backend.serveFile("/hw/a.png", solidImage({80, 60}, platform::ui::Color::withRGB255(200, 40, 40))->pngData(),
                      "image/png");
    const json servedPicture = {{"thumb", backend.baseUrl() + "/hw/a.png"},
                                {"original", backend.baseUrl() + "/hw/a.png"}};
    // One homework and what its card must show. contentKind is 1 without attachments, 2 with a
    // picture and 3 with audio only. A stateWidth of 95 also means that the button carries an
    // image, which is checked further down.
    struct Card {
        int64_t id;
        uint64_t finishStatus;
        json extra;
        int64_t contentKind;
        const char* stateTitle;  // the parent's state button; "" for none
        double stateWidth;
    };
    // Homework 4 settles two precedences. It has both a picture and a clip and must count as kind
    // 2, so the picture wins. Its finishStatus is 2, like that of homework 2, but its end lies
    // five minutes back, so the title is "已过期" and not "去完成".
    const std::vector<Card> cards = {
        {.id = 1, .finishStatus = 1, .extra = json::object(), .contentKind = 1, .stateTitle = "未读", .stateWidth = 60},
        {.id = 2,
         .finishStatus = 2,
         .extra = {{"images", {servedPicture}}},
         .contentKind = 2,
         .stateTitle = "去完成",
         .stateWidth = 60},
        {.id = 3,
         .finishStatus = 3,
         .extra = {{"audios", {{{"url", quv::test::refusingAddress("/c.amr")}, {"duration", 3}}}}},
         .contentKind = 3,
         .stateTitle = "已完成",
         .stateWidth = 95},
        {.id = 4,
         .finishStatus = 2,
         .extra = {{"endDt", homeworkDateText(homeworkMinutesFromNow(-5))},
                   {"images", {pictureJson("b.png")}},
                   {"audios", {{{"url", quv::test::refusingAddress("/d.amr")}, {"duration", 2}}}}},
         .contentKind = 2,
         .stateTitle = "已过期",
         .stateWidth = 95},
        {.id = 5,
         .finishStatus = 5,
         .extra = json::object(),
         .contentKind = 1,
         .stateTitle = "做不完",
         .stateWidth = 95},
    };
    for (int roleType : {1, 2}) {
        SCOPED_TRACE(roleType == 1 ? "teacher" : "parent");
        signInAs(roleType);
        {
            std::lock_guard<std::mutex> lock(feed->mutex);
            // The feed outlives one pass of the loop. Without clearing it, the parent would be
            // served the teacher's five homeworks as well, and the id check below would fail.
            feed->items.clear();
        }
        for (size_t i = 0; i < cards.size(); ++i) {
            // A copy, so that adding finishStatus leaves the shared case untouched for the second
            // role.
            json extra = cards[i].extra;
            extra["finishStatus"] = cards[i].finishStatus;
            // Ages run from 10 to 14 minutes in step with the index, so the newest-first list
            // shows ids 1 to 5 in order and row i belongs to cards[i].
            addHomework(cards[i].id, 10 + static_cast<int64_t>(i), extra);
        }
        serveFeed();
        auto list = openList();
        ASSERT_TRUE(list);
        ASSERT_TRUE(waitForFirstPage(*list));
        ASSERT_EQ(shownIds(*list), (std::vector<int64_t>{1, 2, 3, 4, 5}));
        for (size_t i = 0; i < cards.size(); ++i) {
            SCOPED_TRACE(cards[i].id);
            auto card = cardAt(*list, IndexPath::forRow(static_cast<long>(i), 0));
            ASSERT_TRUE(card);
            EXPECT_EQ(card->cellType(), roleType);
            EXPECT_EQ(card->contentType(), cards[i].contentKind);
            EXPECT_EQ(card->contentLabel->text(), "作业" + std::to_string(cards[i].id));
            EXPECT_EQ(card->classNameLabel->text(), "三年级一班");
            EXPECT_EQ(card->readCountLabel->text(), "已读：1");
            EXPECT_EQ(card->commentCountLabel->text(), "评论：2");
            EXPECT_EQ(card->stateLabel->text(), "摘要" + std::to_string(cards[i].id));
            EXPECT_TRUE(card->subjectImageView->image()) << "语文 has its icon";
            EXPECT_EQ(card->reportButton->currentTitle(), "作业报告");
            EXPECT_EQ(card->indexPath, IndexPath::forRow(static_cast<long>(i), 0));
            // A card without attachments has no homeworkImageView and its text takes 280 points.
            // With one the text gives up 60 of them and is 220 wide.
            if (cards[i].contentKind == 1) {
                EXPECT_FALSE(card->homeworkImageView);
                EXPECT_DOUBLE_EQ(card->contentLabel->frame().width(), 280);
            } else {
                ASSERT_TRUE(card->homeworkImageView);
                EXPECT_DOUBLE_EQ(card->contentLabel->frame().width(), 220);
                // An audio card uses homeworkImageView too, but only a picture is clipped to it,
                // and only pictures go into imageArray. For homework 3 the array therefore stays
                // empty while the view exists.
                EXPECT_EQ(card->homeworkImageView->clipsToBounds(), cards[i].contentKind == 2);
                EXPECT_EQ(card->imageArray.size(), cards[i].contentKind == 2 ? 1u : 0u);
            }
            // The picture is loaded asynchronously, so it has to be waited for. Its size, 80 by
            // 60, shows that the served file is in the view and not some other image.
            if (cards[i].id == 2) {
                ASSERT_TRUE(waitFor("shown && shown->size() == platform::ui::Size{80, 60}", [&] {
                    auto shown = card->homeworkImageView->image();
                    return shown && shown->size() == platform::ui::Size{80, 60};
                })) << "the first picture arrives in the card";
            }
            if (roleType == 1) {
                EXPECT_FALSE(card->stateButton) << "a teacher's card has no state button";
            } else {
                ASSERT_TRUE(card->stateButton);
                EXPECT_EQ(card->stateButton->currentTitle(), cards[i].stateTitle);
                EXPECT_DOUBLE_EQ(card->stateButton->frame().width(), cards[i].stateWidth);
                // The wide button and its image go together: 95 points for the done, expired and
                // cannot-finish states, 60 points and no image for unread and to do.
                EXPECT_EQ(card->stateButton->currentImage() != nullptr, cards[i].stateWidth == 95);
            }
        }
        if (roleType == 1) keepScreenshot("homework-list-teacher");
        // The window and nav both keep the screens alive, so both let go before the next role
        // signs in. Letting time pass afterwards gives pending work a chance to finish while this
        // pass is still the current one.
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass();
    }
}

// The header is checked twice in each case, once with only the stored page on screen and once
// after the server's reply. A teacher keeps it throughout. A parent has it only while the newest
// homework shown is not from today.
TEST_F(HomeworkListScreen, TheHeaderIsTheBannerForTeachersAndGoesForAParentWhoseFirstDayIsToday) {
    // In the last case the stored homework is 2880 minutes old, so the header shows at first. The
    // reply then brings one that is 20 minutes old, which makes today the first day, and the
    // header has to go.
    struct Case {
        const char* name;
        int roleType;
        std::vector<int64_t> storedMinutesAgo;  // stored before opening
        std::vector<int64_t> servedMinutesAgo;
        bool headerBeforeReply;
        bool headerAfterReply;
    } cases[] = {
        {"teacher with today's homework", 1, {30}, {30}, true, true},
        {"parent with today's homework stored", 2, {30}, {30}, false, false},
        {"parent with only older homework", 2, {}, {2 * kDay, 3 * kDay}, true, true},
        {"parent whose server brings today's", 2, {2 * kDay}, {20, 2 * kDay}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signInAs(c.roleType);
        {
            std::lock_guard<std::mutex> lock(feed->mutex);
            feed->items.clear();
        }
        // Drops what earlier cases left in the local store, so that the number of rows shown
        // before the reply can be compared with this case's storedMinutesAgo.
        forgetHomework();
        std::vector<json> stored;
        int64_t id = 100;
        for (int64_t minutes : c.storedMinutesAgo) stored.push_back(homeworkJson(id++, minutes));
        storeHomework(stored);
        // Stored and served homeworks are numbered from 100 alike, so the reply speaks of the same
        // ids as the stored page.
        id = 100;
        for (int64_t minutes : c.servedMinutesAgo) addHomework(id++, minutes);
        serveFeed();
        // Set before the list opens, because opening already asks for the first page. Holding that
        // reply keeps the stored page on screen long enough to check it.
        Hold hold = backend.hold(commandRoute(homeworkModule(), M::kListCmd));
        auto list = openList();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->tableView->tableHeaderView() != nullptr, c.headerBeforeReply);
        EXPECT_EQ(shownIds(*list).size(), c.storedMinutesAgo.size()) << "the stored page shows at once";
        hold.release();
        ASSERT_TRUE(waitForFirstPage(*list));
        EXPECT_EQ(list->tableView->tableHeaderView() != nullptr, c.headerAfterReply);
        // The picture view must exist in every case, even where the table has no header at the
        // moment: taking the header away does not destroy the view.
        auto picture = list->publishImageView();
        ASSERT_TRUE(picture);
        EXPECT_TRUE(picture->image()) << "the banner and the empty-day picture have artwork";
        if (c.roleType == 1) {
            // The teacher's banner scales with the screen: 568 * 80 / 480 is about 94.67, hence
            // the tolerance. The parent's picture has a fixed height of 160.
            EXPECT_NEAR(picture->frame().height(), 568.0 * 80 / 480, 0.01);
            ASSERT_TRUE(list->draftButton());
        } else {
            EXPECT_DOUBLE_EQ(picture->frame().height(), 160);
            EXPECT_FALSE(list->draftButton()) << "only teachers keep drafts";
        }
        EXPECT_TRUE(list->messageButton());
        // Only the parent with older homework has the header both before and after the reply, so
        // this picks that one case for the screenshot.
        if (c.roleType == 2 && c.headerBeforeReply && c.headerAfterReply) keepScreenshot("homework-list-parent");
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass();
    }
}

// Fourteen homeworks against a page size of 10: the first page brings 3 + 7, the second 2 + 2 and
// the third nothing. The page break falls inside yesterday, which is what puts the merging of a
// day to the test.
TEST_F(HomeworkListScreen, PagesContinueTheLastDayAndAPullDownReplaces) {
    signInAs(2);
    // Today 3, yesterday 9 (7 on the first page), two days ago 2.
    int64_t id = 1;
    // Ids go up as the homeworks get older, so a list in the right order reads 1, 2, 3 and so on
    // across all pages.
    for (int i = 0; i < 3; ++i) addHomework(id++, 10 + i);
    for (int i = 0; i < 9; ++i) addHomework(id++, kDay + i);
    for (int i = 0; i < 2; ++i) addHomework(id++, 2 * kDay + i);
    serveFeed();
    auto list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitForFirstPage(*list));
    EXPECT_EQ(dayTitles(*list), (std::vector<std::string>{"今天的作业", "昨天的作业"}));
    EXPECT_EQ(shownIds(*list).size(), 10u);
    auto first = sent(M::kListCmd);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["pullType"], 1);
    EXPECT_EQ(first[0]["size"], 10);

    // Sections and the rows in them run from new to old, so the last row of the last section is
    // the oldest one shown, here id 10. Its time is read before the pull, since the next page adds
    // older rows behind it.
    const int64_t oldest = list->dataSource().back().groupList.back()->dt->millisSince1970();
    pullUp(*list);
    // The request has to be seen first and the quiet waited for second. Waiting for quiet alone
    // could succeed before the pull has sent anything.
    ASSERT_TRUE(WAIT_FOR(sent(M::kListCmd).size() == 2));
    ASSERT_TRUE(waitForQuiet(*list));
    EXPECT_EQ(sent(M::kListCmd)[1]["pullType"], 2);
    EXPECT_EQ(sent(M::kListCmd)[1]["dt"], oldest) << "the oldest row shown, to the millisecond";
    // After the reply the parameters still hold the time that was asked for, not that of the new
    // oldest row.
    ASSERT_TRUE(list->nextPrarams().dt);
    EXPECT_EQ(list->nextPrarams().dt->millisSince1970(), oldest);
    // Only today and yesterday have names of their own. An earlier day is titled with its
    // formatted date, which is computed here because it depends on the day the test runs.
    const std::string twoDaysAgo = BaseHelperDates::homeworkFormDate(homeworkMinutesFromNow(-2 * kDay));
    EXPECT_EQ(dayTitles(*list), (std::vector<std::string>{"今天的作业", "昨天的作业", twoDaysAgo}))
        << "yesterday's later rows join yesterday's section";
    ASSERT_EQ(list->dataSource().size(), 3u);
    // Seven rows from the first page and two from the second. Three sections in all means that no
    // second section for yesterday was opened.
    EXPECT_EQ(list->dataSource()[1].groupList.size(), 9u);
    EXPECT_EQ(shownIds(*list), (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));

    // Nothing is older than id 14, so this page comes back empty. It has to leave the rows alone
    // and put the footer into its final state.
    pullUp(*list);
    ASSERT_TRUE(WAIT_FOR(sent(M::kListCmd).size() == 3));
    ASSERT_TRUE(waitForQuiet(*list));
    EXPECT_EQ(shownIds(*list).size(), 14u) << "an empty page changes nothing";
    ASSERT_TRUE(list->refreshFooter());
    EXPECT_EQ(list->refreshFooter()->state(), platform::ui::RefreshState::NoMoreData);

    {
        std::lock_guard<std::mutex> lock(feed->mutex);
        // Inserted in front, as the newest homework, so the refreshed first page has to begin with
        // it.
        feed->items.insert(feed->items.begin(), homeworkJson(99, 1));
    }
    pullDown(*list);
    ASSERT_TRUE(WAIT_FOR(sent(M::kListCmd).size() == 4));
    ASSERT_TRUE(waitForQuiet(*list));
    EXPECT_EQ(sent(M::kListCmd)[3]["pullType"], 1);
    // Ten rows again: 99 and then 1 to 9. Id 10 drops to the next page, and the rows of the older
    // pages are gone until they are pulled up again.
    EXPECT_EQ(shownIds(*list), (std::vector<int64_t>{99, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << "the first page replaces";
    // A full first page means there may be more, so the end reached earlier must not stick to the
    // footer.
    EXPECT_NE(list->refreshFooter()->state(), platform::ui::RefreshState::NoMoreData);
}

// A pull up asks for homework older than the last row shown. With no rows there is no such time,
// so no request may go out.
TEST_F(HomeworkListScreen, AnEmptyFirstPageEndsTheFooterAndAPullUpOnNothingSendsNothing) {
    signInAs(1);
    serveFeed();
    auto list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitForFirstPage(*list));
    EXPECT_TRUE(list->dataSource().empty());
    ASSERT_TRUE(list->refreshFooter());
    EXPECT_EQ(list->refreshFooter()->state(), platform::ui::RefreshState::NoMoreData);
    // Called directly, since the footer has already ended. The count must stay at 1, the first
    // page's request, and the footer must not be left refreshing for a reply that will never come.
    list->requestOldHomeworkData();
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(sent(M::kListCmd).size(), 1u);
    EXPECT_FALSE(list->refreshFooter()->isRefreshing());
}

TEST_F(HomeworkListScreen, FailuresPromptSilentlyForATimeOutAndKeepTheRows) {
    // Either refusal is set and the server answers with that code and text, or timeOut is set and
    // the reply is held back. shown is the prompt expected, and no value means that the screen
    // must stay without any.
    struct Case {
        const char* name;
        std::optional<std::pair<int64_t, std::string>> refusal;
        bool timeOut;
        std::optional<std::string> shown;
    } cases[] = {
        {"the server refuses", std::make_pair<int64_t, std::string>(0, "服务器忙"), false, "服务器忙"},
        {"no reply in time", std::nullopt, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signInAs(2);
        addHomework(1, 10);
        serveFeed();
        auto list = openList();
        ASSERT_TRUE(list);
        ASSERT_TRUE(waitForFirstPage(*list));
        ASSERT_EQ(shownIds(*list), std::vector<int64_t>{1});
        // The failure is set up only now, after a good first page, because the test needs a row on
        // screen that the failed refresh could wrongly remove.
        refuse(c.refusal);
        std::optional<Hold> hold;
        if (c.timeOut) hold = backend.hold(commandRoute(homeworkModule(), M::kListCmd));
        // Sent requests add up over the cases, so the new one is recognised by the difference.
        const size_t before = sent(M::kListCmd).size();
        list->requestNewHomeworkListData();
        ASSERT_TRUE(WAIT_FOR(sent(M::kListCmd).size() == before + 1));
        if (c.timeOut) {
            // The clock may move only after the request is known to be sent, or the 30 seconds
            // would not count against it. The barrier then lets the transport work through the
            // time-out before the screen is checked.
            platform::advanceClock(std::chrono::seconds(30));
            HttpTransport::shared()->barrier();
        }
        ASSERT_TRUE(waitForQuiet(*list));
        if (c.shown) {
            EXPECT_TRUE(overlayShows(*c.shown)) << ::testing::PrintToString(overlayTexts());
        } else {
            EXPECT_TRUE(overlayTexts().empty()) << ::testing::PrintToString(overlayTexts());
        }
        EXPECT_EQ(shownIds(*list), std::vector<int64_t>{1}) << "the rows stay";
        // The held reply and the refusal are both undone before the next case, whose first page
        // has to load normally.
        if (hold) hold->release();
        refuse(std::nullopt);
        window->setRootViewController(nullptr);
        nav.reset();
        // The refusal's prompt needs time to go away: the next case expects no overlay text at all
        // and would fail on a leftover.
        letTimePass(3000);
    }
}

// Tapping the card is the optimistic way of marking: the row changes and the detail opens while
// the server's answer is still held back. The next test covers the state button, which waits for
// the answer.
TEST_F(HomeworkListScreen, AParentTappingAnUnreadHomeworkMarksItReadOnceAndOpensItsDetail) {
    signInAs(2);
    addHomework(7, 10, {{"finishStatus", 1}});
    serveFeed();
    replyHomework(M::kMarkReadedCmd);
    // With the reply held, the state change and the opened detail checked below cannot be results
    // of the server's answer.
    Hold hold = backend.hold(commandRoute(homeworkModule(), M::kMarkReadedCmd));
    auto list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitForFirstPage(*list));
    // Keeps the shared row object, so that the test can watch its state and later compare it by
    // identity with the one the detail holds.
    auto row = list->dataSource()[0].groupList[0];
    ASSERT_TRUE(tapCard(*list, IndexPath::forRow(0, 0)));
    EXPECT_EQ(row->finishStatus.get(), homeworkState::kToDo) << "the row reads to do at once";
    letTimePass();
    auto detail = std::dynamic_pointer_cast<CheckStudentHomeworkViewController>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->homeworkRow, row) << "the detail gets the row itself";
    EXPECT_EQ(detail->homeworkId, 7);
    EXPECT_EQ(detail->title(), "作业详情") << "a parent's detail";
    ASSERT_TRUE(WAIT_FOR(sent(M::kMarkReadedCmd).size() == 1));
    EXPECT_EQ(sent(M::kMarkReadedCmd)[0]["homeworkId"], 7);
    hold.release();
    // Once the reply is in, the local store has to say 2, to do, as well. Otherwise a reopened
    // list would show the homework as unread from its stored page.
    ASSERT_TRUE(WAIT_FOR(storedState(7) == 2));
    WAIT_FOR(nothingUnderWay());
    nav->popViewController(true);
    letTimePass();
    // The card is fetched anew after coming back, because the table may have redrawn the row with
    // another cell.
    auto card = cardAt(*list, IndexPath::forRow(0, 0));
    ASSERT_TRUE(card && card->stateButton);
    EXPECT_EQ(card->stateButton->currentTitle(), "去完成");

    ASSERT_TRUE(tap(*card));
    letTimePass();
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(sent(M::kMarkReadedCmd).size(), 1u) << "a homework to do is not marked again";
    EXPECT_TRUE(std::dynamic_pointer_cast<CheckStudentHomeworkViewController>(topScreen()));
}

// Unlike a tap on the card, the state button changes nothing until the server answers. A refusal
// therefore leaves the row unread and the list on top, and the server's text appears as the
// prompt.
TEST_F(HomeworkListScreen, TheUnreadButtonSubmitsThenOpensTheDetailOrSaysWhyNot) {
    struct Case {
        const char* name;
        bool accepted;
        const char* shownAfter;
    } cases[] = {
        {"accepted", true, "查阅成功"},
        {"refused", false, "不能标记"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signInAs(2);
        {
            std::lock_guard<std::mutex> lock(feed->mutex);
            feed->items.clear();
        }
        addHomework(8, 10, {{"finishStatus", 1}});
        serveFeed();
        if (c.accepted) {
            replyHomework(M::kMarkReadedCmd);
        } else {
            replyFailure(homeworkModule(), M::kMarkReadedCmd, 0, "不能标记");
        }
        Hold hold = backend.hold(commandRoute(homeworkModule(), M::kMarkReadedCmd));
        auto list = openList();
        ASSERT_TRUE(list);
        ASSERT_TRUE(waitForFirstPage(*list));
        auto card = cardAt(*list, IndexPath::forRow(0, 0));
        ASSERT_TRUE(card && card->stateButton);
        ASSERT_EQ(card->stateButton->currentTitle(), "未读");
        // The first case has already sent a mark by the time the second runs, so the count is
        // compared with its value before the tap.
        const size_t marksBefore = sent(M::kMarkReadedCmd).size();
        ASSERT_TRUE(tap(*card->stateButton));
        ASSERT_TRUE(WAIT_FOR(sent(M::kMarkReadedCmd).size() == marksBefore + 1));
        EXPECT_TRUE(overlayShows("正在提交反馈…")) << ::testing::PrintToString(overlayTexts());
        EXPECT_EQ(topScreen(), list) << "nothing opens before the server answers";
        hold.release();
        ASSERT_TRUE(WAIT_FOR(overlayShows(c.shownAfter)));
        // The result takes the place of the progress prompt. Both showing at once would mean that
        // the progress prompt was never taken down.
        EXPECT_FALSE(overlayShows("正在提交反馈…"));
        letTimePass();
        auto detail = std::dynamic_pointer_cast<CheckStudentHomeworkViewController>(topScreen());
        EXPECT_EQ(detail != nullptr, c.accepted);
        // On a refusal the state must still be unread. Marking the row early, as the card tap
        // does, would leave it wrong here.
        EXPECT_EQ(list->dataSource()[0].groupList[0]->finishStatus.get(),
                  c.accepted ? homeworkState::kToDo : homeworkState::kNotRead);
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass(3000);
    }
}

// The report button sits on both roles' cards but opens a different screen and sends a different
// command for each. The to-do button is tried for the parent only, as a teacher's card has none.
TEST_F(HomeworkListScreen, ToDoOpensTheCheckingTitleAndTheReportOpensTheRolesReport) {
    for (int roleType : {1, 2}) {
        SCOPED_TRACE(roleType);
        signInAs(roleType);
        {
            std::lock_guard<std::mutex> lock(feed->mutex);
            feed->items.clear();
        }
        addHomework(9, 10, {{"finishStatus", 2}});
        serveFeed();
        // Each report is answered: an unanswered one's failure prompt would
        // cover the list the test goes back to, for as long as it shows.
        replyHomework(M::kCheckInfoCmd, {{"readedItems", ""}, {"notReadedItems", ""}});
        replyHomework(M::kReportOfParentCmd, {{"readed", json::array()},
                                              {"finished", json::array()},
                                              {"elapsed", json::array()},
                                              {"difficulty", json::array()}});
        // The command that tells the two reports apart: the teacher's loads the check info, the
        // parent's its own report. Waiting for the right one proves that the right report is
        // loading.
        const int64_t reportCmd = roleType == 1 ? M::kCheckInfoCmd : M::kReportOfParentCmd;
        const size_t reportsBefore = sent(reportCmd).size();
        auto list = openList();
        ASSERT_TRUE(list);
        ASSERT_TRUE(waitForFirstPage(*list));
        auto card = cardAt(*list, IndexPath::forRow(0, 0));
        ASSERT_TRUE(card);
        // The reports load as they open; their prompts cover the screen until the answer.
        replyHomework(M::kCheckInfoCmd, {{"readedItems", ""}, {"notReadedItems", ""}});
        replyHomework(M::kReportOfParentCmd, {{"readed", nlohmann::json::array()},
                                              {"finished", nlohmann::json::array()},
                                              {"elapsed", nlohmann::json::array()},
                                              {"difficulty", nlohmann::json::array()}});
        ASSERT_TRUE(tap(*card->reportButton));
        letTimePass();
        // The request is awaited before the prompts are checked. An empty overlay seen earlier
        // could simply mean that loading had not begun.
        ASSERT_TRUE(WAIT_FOR(sent(reportCmd).size() == reportsBefore + 1));
        ASSERT_TRUE(WAIT_FOR(overlayTexts().empty())) << "the report's answer takes its prompt away";
        WAIT_FOR(nothingUnderWay());
        EXPECT_TRUE(overlayTexts().empty()) << ::testing::PrintToString(overlayTexts());
        if (roleType == 1) {
            auto report = std::dynamic_pointer_cast<HomeworkReportForTeacherView>(topScreen());
            ASSERT_TRUE(report);
            EXPECT_EQ(report->homeworkId, 9);
            EXPECT_EQ(report->title(), "作业报告");
            ASSERT_TRUE(WAIT_FOR(report->consultView()->checkInfo() != nullptr));
            letTimePass(2000);
        } else {
            auto report = std::dynamic_pointer_cast<HomeworkReportForParentView>(topScreen());
            ASSERT_TRUE(report);
            EXPECT_EQ(report->homeworkId, 9);
            EXPECT_EQ(report->title(), "作业报告");
            ASSERT_TRUE(WAIT_FOR(report->reportData() != nullptr));
            letTimePass(2000);
            nav->popViewController(true);
            letTimePass();
            // Fetched again after returning from the report, since the earlier card may no longer
            // be the one on screen.
            card = cardAt(*list, IndexPath::forRow(0, 0));
            ASSERT_TRUE(card && card->stateButton);
            ASSERT_TRUE(tap(*card->stateButton));
            letTimePass();
            auto detail = std::dynamic_pointer_cast<CheckStudentHomeworkViewController>(topScreen());
            ASSERT_TRUE(detail);
            // "去完成" opens it titled "检查作业"; a parent's detail then calls itself "作业详情".
            EXPECT_EQ(detail->title(), "作业详情");
            EXPECT_EQ(detail->homeworkRow, list->dataSource()[0].groupList[0]);
        }
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass();
    }
}

// The list observes the finishStatus of the row whose detail it opened. The test follows that
// observation through its three ends: the homework is done, the list is rebuilt, and the list
// itself is destroyed.
TEST_F(HomeworkListScreen, ADoneReportRedrawsTheRowAndTheFollowingEndsWithTheList) {
    signInAs(2);
    addHomework(11, 10, {{"finishStatus", 2}});
    addHomework(12, 20, {{"finishStatus", 2}});
    serveFeed();
    auto list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitForFirstPage(*list));
    // The second row is used, so that a wrong index path, such as a default of row 0, would show
    // up.
    auto row = list->dataSource()[0].groupList[1];
    ASSERT_TRUE(tapCard(*list, IndexPath::forRow(1, 0)));
    letTimePass();
    auto detail = std::dynamic_pointer_cast<CheckStudentHomeworkViewController>(topScreen());
    ASSERT_TRUE(detail);
    // Only the row that was opened is followed, not every row on screen, and aIndexPath remembers
    // where to redraw.
    EXPECT_EQ(list->observedRowCount(), 1u);
    EXPECT_EQ(list->aIndexPath(), IndexPath::forRow(1, 0));

    // Another state is ignored and the following goes on.
    detail->homeworkRow->finishStatus.set(homeworkState::kExpired);
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(list->observedRowCount(), 1u);
    // The parent reports it done in the detail.
    detail->homeworkRow->finishStatus.set(homeworkState::kDone);
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(list->observedRowCount(), 0u) << "following ends once it is done";
    nav->popViewController(true);
    letTimePass();
    auto card = cardAt(*list, IndexPath::forRow(1, 0));
    ASSERT_TRUE(card && card->stateButton);
    // No second page has been requested up to here, as the count after the pull-down below
    // confirms. The new title can therefore only come from the observed row.
    EXPECT_EQ(card->stateButton->currentTitle(), "已完成");

    // Opened again and rebuilt by a pull-down, the list no longer shows this
    // row object: a report then changes nothing; and once the list is gone,
    // nothing reaches it.
    ASSERT_TRUE(tapCard(*list, IndexPath::forRow(0, 0)));
    letTimePass();
    // Holding the old row keeps it alive after the pull-down has replaced it, so that a late
    // change to it can still be made.
    auto kept = list->dataSource()[0].groupList[0];
    nav->popViewController(true);
    letTimePass();
    pullDown(*list);
    ASSERT_TRUE(WAIT_FOR(sent(M::kListCmd).size() == 2));
    ASSERT_TRUE(waitForQuiet(*list));
    // The refreshed page holds the same homework in a new object. The old one is no longer part of
    // the list, and an index path remembered for it would point at a different object.
    EXPECT_NE(list->dataSource()[0].groupList[0], kept);
    kept->finishStatus.set(homeworkState::kCannotFinish);
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(list->observedRowCount(), 0u);
    ASSERT_TRUE(tapCard(*list, IndexPath::forRow(0, 0)));
    letTimePass();
    auto followed = list->dataSource()[0].groupList[0];
    // A weak reference can tell whether the list was destroyed without keeping it alive. The
    // test's own strong one is dropped next, and then the window's and the navigation's.
    std::weak_ptr<HomeworkMainViewController> gone = list;
    list.reset();
    window->setRootViewController(nullptr);
    nav.reset();
    letTimePass();
    EXPECT_FALSE(gone.lock()) << "the list goes with its stack";
    EXPECT_EQ(followed->finishStatus.observerCount(), 0u) << "the list stopped following when it went";
    // The row outlives the list here. An observer still registered would now run against a
    // destroyed screen, so this change checks that the removal really took place.
    followed->finishStatus.set(homeworkState::kDone);
    WAIT_FOR(nothingUnderWay());
}

// The dot depends on the stored messages and is looked at again in two moments: when the
// notification of new messages arrives and when the list comes back on screen.
TEST_F(HomeworkListScreen, TheRedDotFollowsUnreadHomeworkMessagesWithoutReloadingTheList) {
    signInAs(2);
    addHomework(1, 10);
    serveFeed();
    auto list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitForFirstPage(*list));
    EXPECT_FALSE(list->showsRedDot());
    // The dot is a subview of the button found by its tag. It exists even while showsRedDot is
    // false, so its frame can be checked before any message is there.
    auto dot = list->messageButton()->viewWithTag(HomeworkMainViewController::kRedDotTag);
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->frame(), platform::ui::Rect(19, 2, 8, 8));

    // Stored before the notification is posted, so that the unread message is already there when
    // the list reacts.
    storeHomeworkMessage("m1", 5, true);
    platform::NotificationCenter::defaultCenter()->post(MsgModuleData::kReceivedNewMsgNotification);
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(list->showsRedDot());
    EXPECT_EQ(sent(M::kListCmd).size(), 1u) << "a new pull does not reload the list";

    // The messages screen marks them read when it is left; the list sees it when it shows again.
    ASSERT_TRUE(tap(*list->messageButton()));
    letTimePass();
    ASSERT_TRUE(std::dynamic_pointer_cast<HomeworkNewMessageViewController>(topScreen()));
    nav->popViewController(true);
    letTimePass();
    WAIT_FOR(nothingUnderWay());
    EXPECT_FALSE(list->showsRedDot());
}

TEST_F(HomeworkListScreen, TheBannerAndTheBarOpenTheFormTheDraftsAndTheMessages) {
    signInAs(1);
    serveFeed();
    auto list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitForFirstPage(*list));
    ASSERT_TRUE(tap(*list->publishImageView()));
    letTimePass();
    auto form = std::dynamic_pointer_cast<PublishHomeworkViewController>(topScreen());
    ASSERT_TRUE(form);
    // From the banner the form opens as a new homework: neither as a stored draft nor as a jump
    // from the home screen.
    EXPECT_FALSE(form->isDrafts);
    EXPECT_FALSE(form->isHomeJump);
    // Drops the test's own reference. With it the form would survive the pop, and the case of a
    // form that goes while still loading would not be tested.
    form.reset();
    nav->popViewController(true);
    letTimePass();
    // The form went while its subjects were loading: their prompt goes all the same.
    ASSERT_TRUE(WAIT_FOR(!overlayShows(PublishHomeworkViewController::kSubjectLoadingText)));
    ASSERT_TRUE(tap(*list->draftButton()));
    letTimePass();
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeworkDraftViewController>(topScreen()));
}

}  // namespace

// Works on a single cell placed in the window, without a list or a server: whether a long press
// offers anything depends only on the look chosen for the edition.
TEST_F(HomeworkListScreen, WhereTheLookSaysSoALongPressCopiesACardsTextOrSavesItsPicture) {
    struct Case {
        const char* edition;
        bool offers;
    };
    const std::vector<Case> cases = {{.edition = "QuvOrvin", .offers = true},
                                     {.edition = "QuvTarsel", .offers = false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        // The look follows the bundle name, so the name is overridden before the look is asked for
        // and before the card is built.
        platform::Bundle::main().overrideInfo("CFBundleName", std::string(c.edition));
        EXPECT_EQ(HomeworkCardLook::current().pressToCopyAndSave, c.offers);
        // kWithPicture makes the cell create its homeworkImageView, without which the picture half
        // of the test would have nothing to press.
        auto card = std::make_shared<HomeworkNormalCell>(platform::ui::TableViewCellStyle::Default, "card",
                                                         std::weak_ptr<HomeworkNormalDelegate>(), 1, 2,
                                                         homeworkCell::kWithPicture);
        card->setFrame({0, 100, 320, 150});
        card->contentLabel->setText("背诵古诗并默写一遍");
        card->homeworkImageView->setImage(solidImage({60, 56}, platform::ui::Color::withRGB255(200, 40, 40)));
        window->addSubview(card);
        // Forces the layout now, so that the label and the picture have their places before they
        // are pressed.
        window->layoutIfNeeded();
        // Pairs a pressed view with the offer it must bring. The pointers are borrowed from the
        // card, which stays alive for the whole loop.
        struct Press {
            platform::ui::View* view;
            TextCopyImgSaveView::Type type;
        };
        for (const Press& press : {Press{card->contentLabel.get(), TextCopyImgSaveView::CopyLabel},
                                   Press{card->homeworkImageView.get(), TextCopyImgSaveView::SaveImage}}) {
            ASSERT_TRUE(input.longPress(*press.view));
            // An offer is added to the window itself and not to the card, so it is looked for
            // among the window's direct subviews. Finding exactly one also rules out a press that
            // offers twice.
            std::vector<std::shared_ptr<TextCopyImgSaveView>> offers;
            for (const auto& sub : window->subviews()) {
                if (auto offer = std::dynamic_pointer_cast<TextCopyImgSaveView>(sub)) offers.push_back(offer);
            }
            ASSERT_EQ(offers.size(), c.offers ? 1u : 0u);
            if (c.offers) {
                EXPECT_EQ(offers.front()->handleType(), press.type);
                // Without removing it, the press on the picture would find two offers and fail the
                // count.
                offers.front()->removeFromSuperview();
            }
        }
        card->removeFromSuperview();
    }
}
