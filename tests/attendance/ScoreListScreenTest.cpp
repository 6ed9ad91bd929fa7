// The score list through the event layer: the first page on opening with
// its query, the cards of single-subject scores and totals, the pull-up
// from the last row's date (skipping scores shown already), the pull-down
// that replaces, the empty prompt whose button sends nothing, the failure
// views with their retry, and the filter's result.
#include "platform/foundation/NetworkMonitor.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "tests/attendance/ScoreScreenFixture.h"
#include "tests/support/Waiting.h"
#include "utilities/NSDateCategory.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// Opens the score list, moves it by pulls and taps, and compares two records: the rows the list
// holds and the bodies the back end received for kScoreListCmd. Those bodies pile up in the order
// sent, so the n-th request of a test is read at index n - 1, after a wait has seen it arrive.
// What the back end answers comes from the feed, which is changed under its mutex. Steps whose
// reply leaves the row count alone wait for the refresh to end instead.
class ScoreListScreen : public ScoreScreenTest {};

TEST_F(ScoreListScreen, PagesOfTenFromTheLastRowsDateAndAPullDownReplaces) {
    addScores(1001, 12);
    {
        // The block gives the mutex back before the list opens, so that nothing else taking it is
        // kept waiting.
        std::lock_guard<std::mutex> lock(feed->mutex);
        // A score of the first page comes again with the second.
        feed->extraOlder.push_back(feed->scores[3]);
    }
    serveScores();
    auto list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "查成绩");
    ASSERT_TRUE(waitForRows(*list, 10));
    auto bodies = scoreBodies(S::kScoreListCmd);
    ASSERT_EQ(bodies.size(), 1u);
    // Presence is checked apart from the values, because operator[] on a json that is not const
    // creates a null for a missing key. This way the message names the key that was not sent.
    for (const char* key : {"pullType", "size", "type", "categoryIds", "subjectIds", "dt"}) {
        EXPECT_TRUE(bodies[0].contains(key)) << key;
    }
    EXPECT_EQ(bodies[0]["pullType"], 1);
    EXPECT_EQ(bodies[0]["size"], 10);
    EXPECT_EQ(bodies[0]["type"], 0);
    EXPECT_EQ(bodies[0]["categoryIds"], "");
    EXPECT_EQ(bodies[0]["subjectIds"], "");
    EXPECT_EQ(bodies[0]["dt"], 0);

    // Taken before the pull, since the append makes another row the last one.
    const int64_t lastDate = list->dataSource().back()->dt->millisSince1970();
    pullUp(*list);
    ASSERT_TRUE(waitForRows(*list, 12));
    bodies = scoreBodies(S::kScoreListCmd);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1]["pullType"], 2);
    EXPECT_EQ(bodies[1]["dt"], lastDate) << "the last row's date to the millisecond";
    // The second page brings two new scores and the repeated one: 10 + 2 = 12 rows, where a plain
    // append would give 13.
    EXPECT_EQ(list->dataSource()[10]->scoreId, 1011);
    EXPECT_EQ(list->dataSource()[11]->scoreId, 1012) << "the score shown already is not appended again";

    {
        std::lock_guard<std::mutex> lock(feed->mutex);
        // Without the repeat the next older page has nothing left to bring.
        feed->extraOlder.clear();
    }
    pullUp(*list);
    ASSERT_TRUE(WAIT_FOR(scoreBodies(S::kScoreListCmd).size() == 3));
    // An empty page leaves the count at 12, so the count cannot tell when the reply has been
    // handled; the end of the refresh can.
    waitForRefreshed(*list);
    EXPECT_EQ(list->dataSource().size(), 12u);
    EXPECT_TRUE(list->tableView->isHidden() == false) << "an empty later page keeps the list";
    EXPECT_FALSE(promptOf(*list));

    pullDown(*list);
    ASSERT_TRUE(WAIT_FOR(scoreBodies(S::kScoreListCmd).size() == 4));
    ASSERT_TRUE(waitForRows(*list, 10));
    EXPECT_EQ(scoreBodies(S::kScoreListCmd)[3]["pullType"], 1);
    EXPECT_EQ(scoreBodies(S::kScoreListCmd)[3]["dt"], 0);
    // Going from 12 rows back to 10 that start at 1001 shows a replacement; an append would have
    // kept the old rows.
    EXPECT_EQ(list->dataSource().front()->scoreId, 1001);
}

TEST_F(ScoreListScreen, CardsShowTheSubjectTagOnlyForScoresThatAreNoTotal) {
    struct Case {
        const char* name;
        uint64_t type;
        bool tagShown;
        std::string line;
    };
    // The third row keeps two decisions apart. The tag is hidden for type 2, while the "总分" prefix
    // is missing for type 1, so type 3 shows both the tag and the prefix.
    const std::vector<Case> cases = {
        {.name = "one subject", .type = 1, .tagShown = true, .line = "87.5分"},
        {.name = "a total", .type = 2, .tagShown = false, .line = "总分: 87.5分"},
        {.name = "any other type", .type = 3, .tagShown = true, .line = "总分: 87.5分"},
    };
    {
        std::lock_guard<std::mutex> lock(feed->mutex);
        for (size_t i = 0; i < cases.size(); ++i) {
            // The last argument is the score's age in days: 1 here matches the date label expected
            // below, 24 x 60 minutes ago.
            feed->scores.push_back(scoreJson(2001 + static_cast<int64_t>(i), cases[i].type, 87.5, 1));
        }
    }
    serveScores();
    auto list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitForRows(*list, cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        auto card = cardAt(*list, static_cast<long>(i));
        ASSERT_TRUE(card);
        EXPECT_EQ(card->totalScoreLabel->text(), cases[i].line);
        EXPECT_EQ(!card->subNameLabel->isHidden(), cases[i].tagShown);
        // The tag's text is filled in even where the tag is hidden, so this holds for the total as
        // well.
        EXPECT_EQ(card->subNameLabel->text(), "数学");
        EXPECT_EQ(card->categoryNameLabel->text(), "单元测验");
        EXPECT_EQ(card->dateLabel->text(), NSDateCategory::transformDate(attendanceMinutesFromNow(-24 * 60)));
        EXPECT_TRUE(card->aveScoreLabel->isHidden());
        // The category follows the tag with a gap of 10. With the tag hidden it moves to x 10
        // instead of leaving a hole.
        const double categoryX = card->categoryNameLabel->frame().x();
        if (cases[i].tagShown) {
            EXPECT_DOUBLE_EQ(categoryX, card->subNameLabel->frame().maxX() + 10);
        } else {
            EXPECT_DOUBLE_EQ(categoryX, 10);
        }
    }
}

TEST_F(ScoreListScreen, AnEmptyFirstPagePromptsAndItsButtonOnlySaysSubmitted) {
    serveScores();
    auto list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(WAIT_FOR(promptOf(*list) != nullptr));
    waitForRefreshed(*list);
    EXPECT_TRUE(list->tableView->isHidden());
    EXPECT_TRUE(showsText(QueryScoreListViewController::kEmptyText));
    auto button = byText(QueryScoreListViewController::kNeedScoreTitle);
    ASSERT_TRUE(button);
    EXPECT_DOUBLE_EQ(button->frame().width(), 140);
    // With a width of 140 a middle of 160 puts the button between x 90 and 230.
    EXPECT_DOUBLE_EQ(button->frame().midX(), 160);
    // Forgets the list's own first request, so that whatever is recorded from here on comes from
    // the button.
    backend.clearRequests();
    ASSERT_TRUE(tap(*button));
    EXPECT_TRUE(prompted(QueryScoreListViewController::kSubmittedText));
    // A request sent with a delay would be missed by an immediate check, so three seconds pass
    // before the log is read.
    letTimePass(3000);
    EXPECT_TRUE(backend.requests().empty()) << "the button sends nothing";
}

TEST_F(ScoreListScreen, AFailureWithoutRowsShowsItsViewAndTheRetryLoadsAgain) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        std::string shownText;
    };
    const std::vector<Case> cases = {
        {.name = "no network",
         .fail =
             [] {
                 NetworkHelper::sharedNetworkHelper();
                 platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kNotReachable);
             },
         .shownText = QuvUIDataPromptHelper::kNoNetworkText},
        {.name = "the server refuses",
         .fail = [this] { refuse(std::make_pair(int64_t{7}, std::string("服务繁忙"))); },
         .shownText = QuvUIDataPromptHelper::kDataErrorText},
    };
    serveScores();
    // The passes share one back end and one network state, so each has to undo its failure before
    // the next begins. The second case also relies on the network being reachable again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.fail();
        letTimePass(100);
        auto list = openList();
        ASSERT_TRUE(list);
        ASSERT_TRUE(WAIT_FOR(promptOf(*list) != nullptr));
        waitForRefreshed(*list);
        // The text is looked for after a further three seconds, so a failure view that went away
        // by itself would not pass.
        letTimePass(3000);
        EXPECT_TRUE(showsText(c.shownText));
        auto retry = byText(QuvUIDataPromptHelper::kRetryTitle);
        ASSERT_TRUE(retry);

        // Both causes are lifted whichever case is running, and the feed gets its scores only now,
        // so the two rows awaited below can come only from the retry.
        platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kReachableViaWiFi);
        refuse(std::nullopt);
        addScores(3001, 2);
        letTimePass(100);
        ASSERT_TRUE(tap(*retry));
        ASSERT_TRUE(waitForRows(*list, 2));
        EXPECT_FALSE(promptOf(*list)) << "the scores take the failure's view away";
        // The lock lasts until the end of the pass. Emptying the feed keeps the next case at two
        // rows; otherwise the second addScores() would make it four.
        std::lock_guard<std::mutex> lock(feed->mutex);
        feed->scores.clear();
    }
}

TEST_F(ScoreListScreen, TheFiltersResultRetitlesAndReloadsWithTheIdsAndTheDateLoadedBefore) {
    addScores(4001, 12);
    serveScores();
    auto list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitForRows(*list, 10));
    pullUp(*list);
    ASSERT_TRUE(waitForRows(*list, 12));
    // Index 1 is the load-more request. It was sent while ten rows were shown, so its date is the
    // tenth row's and not that of the twelfth, now last.
    const json afterMore = scoreBodies(S::kScoreListCmd)[1]["dt"];

    ASSERT_TRUE(tapText("筛选"));
    letTimePass();
    auto* filter = dynamic_cast<ResultsScreeningViewController*>(nav->topViewController().get());
    ASSERT_TRUE(filter) << "筛选 pushes the filter";
    // The delegate is held weakly, hence lock(). The cast turns the list into its delegate base,
    // so that both sides are pointers to the same type.
    EXPECT_EQ(filter->delegate.lock().get(), static_cast<ScoreScreeningDelegate*>(list.get()));
    EXPECT_TRUE(filter->typeSelectData.empty());
    // Nothing has been chosen, so the ids go out as empty strings. The call also takes the filter
    // off the stack, which the next check on the top screen shows.
    filter->requestQueryResult();
    letTimePass();
    EXPECT_EQ(nav->topViewController(), list);
    ASSERT_TRUE(WAIT_FOR(scoreBodies(S::kScoreListCmd).size() == 3));
    ASSERT_TRUE(waitForRows(*list, 10));
    EXPECT_EQ(list->title(), "查询结果");
    const json sent = scoreBodies(S::kScoreListCmd)[2];
    EXPECT_EQ(sent["pullType"], 1);
    EXPECT_EQ(sent["categoryIds"], "");
    EXPECT_EQ(sent["subjectIds"], "");
    EXPECT_EQ(sent["dt"], afterMore) << "the date of the last row loaded before stays";

    // Hands over a result with chosen ids directly, as the list's delegate method takes it:
    // categories first, then subjects.
    list->ScreeningResultWithCategoryString("3,1", "12");
    ASSERT_TRUE(WAIT_FOR(scoreBodies(S::kScoreListCmd).size() == 4));
    waitForRefreshed(*list);
    EXPECT_EQ(scoreBodies(S::kScoreListCmd)[3]["categoryIds"], "3,1");
    EXPECT_EQ(scoreBodies(S::kScoreListCmd)[3]["subjectIds"], "12");
    pullDown(*list);
    ASSERT_TRUE(WAIT_FOR(scoreBodies(S::kScoreListCmd).size() == 5));
    EXPECT_EQ(scoreBodies(S::kScoreListCmd)[4]["categoryIds"], "3,1") << "later loads keep the filter";
    // A pull-down starts again from date 0, unlike the filter's reload above, which kept the
    // earlier date.
    EXPECT_EQ(scoreBodies(S::kScoreListCmd)[4]["dt"], 0);
}

TEST_F(ScoreListScreen, TappingACardOpensItsResult) {
    addScores(7001, 2);
    serveScores();
    // Gives the result screen an answer to the request it sends when it opens; the test looks at
    // the request and not at the reply.
    replyScores(S::kScoreDetailsCmd, {{"items", json::array()}});
    auto list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitForRows(*list, 2));
    auto card = cardAt(*list, 1);
    ASSERT_TRUE(card);
    ASSERT_TRUE(tap(*card));
    letTimePass();
    auto top = nav->topViewController();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->title(), "成绩详细");
    ASSERT_TRUE(WAIT_FOR(scoreBodies(S::kScoreDetailsCmd).size() == 1));
    // Row 1 is the second score, 7001 + 1, and its scoreId travels as "examId".
    EXPECT_EQ(scoreBodies(S::kScoreDetailsCmd)[0]["examId"], 7002);
}

}  // namespace
