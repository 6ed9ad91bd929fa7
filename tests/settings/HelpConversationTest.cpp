// The feedback conversation and the answered-feedback list, driven through
// the event layer on the virtual clock against a help desk on the loopback
// back end: sending (kept and lost), asking for a person, opening a
// suggested question, the time labels around midnight, the input bar on the
// keyboard and the pages of answered questions.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "settings/help/FeedbackCell.h"
#include "settings/help/FeedbackMessageListViewController.h"
#include "settings/help/FeedbackModels.h"
#include "settings/help/FeedbackModuleData.h"
#include "settings/help/FeedbackViewController.h"
#include "settings/help/ProblemDetailViewController.h"
#include "settings/help/ProblemRows.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "views/labels/AttributedLabel.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

using HelpDesk = FeedbackModuleData;

// A moment in the device's time zone.
platform::Date conversationMoment(const std::string& text) {
    // A text that does not parse fails the test through the expectation, then falls back to the
    // epoch, so the caller still gets a usable date.
    auto date = platform::DateFormatter("yyyy-MM-dd HH:mm").parse(text);
    EXPECT_TRUE(date) << text;
    return date.value_or(platform::Date::fromMillis(0));
}

// Milliseconds as a decimal string, the form in which these tests hand a question's time to the
// desk and to ProblemModel.
std::string conversationMillis(const std::string& text) {
    return std::to_string(conversationMoment(text).millisSince1970());
}

// The user's own questions as the help desk keeps them: what it lists for 11002.
class ConversationDesk {
public:
    // Puts the question in front, so the desk lists the last one added first.
    void add(json question) {
        std::lock_guard<std::mutex> lock(mutex_);
        questions_.insert(questions_.begin(), std::move(question));
    }
    // Returns a copy taken under the lock, so a handler can put it in its reply while the test
    // adds another question.
    json list() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return questions_;
    }

private:
    // Guards questions_, which the request handlers and the test bodies both reach; mutable so
    // that the const list() can lock it.
    mutable std::mutex mutex_;
    // Starts as an empty array, not null: add() needs an array to insert into, and an empty desk
    // must answer with an empty list.
    json questions_ = json::array();
};

// Joins the screens to one ConversationDesk through two routes: the list route answers with
// whatever the desk holds at that moment, and the new-question route adds to it. A question sent
// through the screen therefore turns up at the next load. Tests that want rows from the start fill
// the desk before openConversation, because pushing the screen starts the first load.
class HelpConversation : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Fixes "now" at 15:30, one minute after the time the desk gives to a sent question, so
        // the time label does not depend on the day the test runs.
        clock.clock().set(
            platform::TimePoint(platform::Duration(conversationMoment("2026-03-02 15:30").millisSince1970())));
        runAs("QuvTarsel");
        signInTestRole();
        // Reads the desk anew on each request, so questions added after SetUp are listed too.
        backend.onRequest(commandRoute(module(), HelpDesk::kMyProblemCmd), [this](const RecordedRequest&) {
            json reply = envelope(1, "ok", HelpDesk::kMyProblemCmd);
            reply["list"] = desk.list();
            return Reply{.body = reply.dump()};
        });
        backend.onRequest(commandRoute(module(), HelpDesk::kNewProblemCmd), [this](const RecordedRequest& request) {
            // Each sent question gets the same id, 900, and the fixed time 15:29; isAnswer 0 makes
            // it one that waits for a reply. The text is taken from the request body, or is empty
            // if the body has none.
            desk.add({{"id", 900},
                      {"content", request.json->value("content", "")},
                      {"isAnswer", 0},
                      {"time", conversationMillis("2026-03-02 15:29")}});
            json reply = envelope(1, "ok", HelpDesk::kNewProblemCmd);
            reply["bean"] = 1;
            return Reply{.body = reply.dump()};
        });
    }
    void TearDown() override {
        ShellTest::TearDown();
        // The role sits in a shared global that outlives the fixture, so it is cleared here to
        // keep it from reaching the next test.
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
    }
    static std::string module() { return DataConfig::GET_FEEDBACK_MODULE(); }

    // The help list with the conversation pushed on it, its first load done.
    std::shared_ptr<FeedbackViewController> openConversation(size_t rows) {
        auto list = std::make_shared<FeedbackViewController>();
        nav = host(std::make_shared<BaseViewController>());
        nav->pushViewController(list, false);
        letTimePass();
        // Waits for the request first and for its effect next. With no rows expected, a model
        // count of 0 would already hold before the reply arrives, so the wait that follows looks
        // for the table header in that case.
        EXPECT_TRUE(WAIT_FOR(!bodiesFor(module(), HelpDesk::kMyProblemCmd).empty()));
        // Applied: the rows, or for none the empty header.
        EXPECT_TRUE(
            WAIT_FOR(rows == 0 ? list->tableView->tableHeaderView() != nullptr : list->models().size() == rows));
        letTimePass();
        return list;
    }
    // Lays out the windows first, so the table has its cells in place for the current models.
    // Gives null if the row has no cell or one of another type, which is why callers check the
    // first result.
    std::shared_ptr<FeedbackCell> rowAt(FeedbackViewController& screen, long row) {
        for (const auto& w : ui::Window::windows()) w->layoutIfNeeded();
        return std::dynamic_pointer_cast<FeedbackCell>(
            screen.tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }
    // Null both when the table has no header and when the header is not a label.
    static std::shared_ptr<ui::Label> emptyHeader(ui::TableView& table) {
        return std::dynamic_pointer_cast<ui::Label>(table.tableHeaderView());
    }

    ConversationDesk desk;
    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(HelpConversation, ASentQuestionIsListedAfterTheEmptyHeader) {
    auto screen = openConversation(0);
    EXPECT_EQ(screen->title(), "帮助反馈");
    auto header = emptyHeader(*screen->tableView);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->text(), FeedbackViewController::kEmpty);

    // Send with an empty field: the keyboard comes, nothing goes.
    auto field = screen->feedbackView()->feedbackFild();
    ASSERT_TRUE(tap(*screen->feedbackView()->sendButton()));
    letTimePass();
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(bodiesFor(module(), HelpDesk::kNewProblemCmd).empty());

    // Typed without a tap on the field: the send with nothing in it has just made the field first
    // responder. The trailing space is deliberate, as the request and the row below must both keep
    // it.
    ASSERT_TRUE(input.type("相册打不开 "));
    ASSERT_TRUE(tap(*screen->feedbackView()->sendButton()));
    // The field is emptied on the tap itself, before the test waits for any reply.
    EXPECT_EQ(field->text(), "");
    ASSERT_TRUE(WAIT_FOR(screen->models().size() == 1));
    letTimePass(300);
    auto bodies = bodiesFor(module(), HelpDesk::kNewProblemCmd);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["content"], "相册打不开 ");
    EXPECT_EQ(progressOverlayTexts(), std::vector<std::string>{FeedbackViewController::kSent});
    // The empty header goes away once there is a row.
    EXPECT_EQ(screen->tableView->tableHeaderView(), nullptr);
    auto row = rowAt(*screen, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->feedback()->text(), "我：相册打不开 ");
    EXPECT_EQ(row->replayOwner()->text(), HelpDesk::kReplyOwner);
    EXPECT_EQ(row->replay()->text(), HelpDesk::kWaitingReply);
    // 15:29 is the desk's time, not the clock's 15:30, which shows that the row came from the
    // reloaded list and was not made up on the screen.
    EXPECT_EQ(row->feedbackTime()->text(), "今天 15:29");
}

TEST_F(HelpConversation, AFailedSendLosesTheTextAndShowsNothing) {
    auto screen = openConversation(0);
    // Answers the send in place of the SetUp handler, so the desk stays empty.
    backend.on(commandRoute(module(), HelpDesk::kNewProblemCmd), Reply{.status = 500, .body = "down"});
    ASSERT_TRUE(tap(*screen->feedbackView()->feedbackFild()));
    ASSERT_TRUE(input.type("为什么收不到通知"));
    ASSERT_TRUE(tap(*screen->feedbackView()->sendButton()));
    // Nothing on the screen marks a failed send, so the test waits on the back end having received
    // it.
    ASSERT_TRUE(backend.waitForRequests(commandRoute(module(), HelpDesk::kNewProblemCmd), 1));
    letTimePass();
    EXPECT_EQ(screen->feedbackView()->feedbackFild()->text(), "");
    // The one list request is the opening load: a failed send does not reload.
    EXPECT_EQ(bodiesFor(module(), HelpDesk::kMyProblemCmd).size(), 1u);
    for (const auto& text : progressOverlayTexts()) EXPECT_NE(text, FeedbackViewController::kSent);
}

TEST_F(HelpConversation, AskingForAPersonTurnsTheSuggestionsIntoTheWaitingTextWithoutAReload) {
    // isAnswer -1 with a questionsList is the state in which the row offers suggestions and the
    // button for a person, and hides the reply text.
    desk.add({{"id", 31},
              {"content", "怎么换头像"},
              {"isAnswer", -1},
              {"time", conversationMillis("2026-03-02 09:00")},
              {"questionsList", {{{"id", 71}, {"content", "如何修改头像"}}, {{"id", 72}, {"content", "头像不显示"}}}}});
    // Only reports success and leaves the desk alone: the desk still holds -1 for this question,
    // so a reload would bring the suggestions back.
    backend.on(commandRoute(module(), HelpDesk::kHelpCmd),
               Reply{.body = json(envelope(1, "ok", HelpDesk::kHelpCmd)).dump()});
    auto screen = openConversation(1);
    auto row = rowAt(*screen, 0);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->problemList()->isHidden());
    EXPECT_FALSE(row->artificalService()->isHidden());
    EXPECT_TRUE(row->replay()->isHidden());
    // The number is the suggestion's place counted from 1: id 72 is second in the list and shows
    // as "2、".
    EXPECT_TRUE(showsText("2、头像不显示"));
    const double before = screen->heightForRowAtIndexPath(*screen->tableView, ui::IndexPath::forRow(0, 0));
    keepScreenshot("help-conversation");

    ASSERT_TRUE(tap(*row->artificalService()));
    // The state goes from -1 to 0, the same value a freshly sent question has.
    ASSERT_TRUE(WAIT_FOR(screen->models()[0]->answerState() == 0));
    letTimePass();
    auto asked = bodiesFor(module(), HelpDesk::kHelpCmd);
    ASSERT_EQ(asked.size(), 1u);
    // The desk gave the id as the number 31; the screen sends it back as a string.
    EXPECT_EQ(asked[0]["id"], "31");
    // Fetched again, since the table may show the changed row in another cell.
    row = rowAt(*screen, 0);
    EXPECT_TRUE(row->problemList()->isHidden());
    EXPECT_TRUE(row->artificalService()->isHidden());
    EXPECT_EQ(row->replay()->text(), HelpDesk::kWaitingReply);
    EXPECT_LT(screen->heightForRowAtIndexPath(*screen->tableView, ui::IndexPath::forRow(0, 0)), before);
    // Still only the opening load, so the row was changed from the model at hand.
    EXPECT_EQ(bodiesFor(module(), HelpDesk::kMyProblemCmd).size(), 1u);
}

TEST_F(HelpConversation, ASuggestedQuestionOpensItsDetailAndARowTouchEmptiesTheField) {
    // isAnswer is the string "-1" here and a number in the test above; both forms must lead to
    // suggestions. This question also carries no time.
    desk.add({{"id", 31},
              {"content", "怎么换头像"},
              {"isAnswer", "-1"},
              {"questionsList", {{{"id", 71}, {"content", "如何修改头像"}}, {{"id", 72}, {"content", "头像不显示"}}}}});
    auto screen = openConversation(1);
    ASSERT_TRUE(tap(*screen->feedbackView()->feedbackFild()));
    ASSERT_TRUE(input.type("还没写完"));
    auto row = rowAt(*screen, 0);
    // The question's label takes no touch of its own: the touch selects the row.
    tap(*row->feedback());
    letTimePass();
    EXPECT_EQ(screen->feedbackView()->feedbackFild()->text(), "");

    // Index 1 is the second suggestion, id 72. The at() throws if the list shows fewer than two.
    auto suggestion = std::dynamic_pointer_cast<ProblemListCell>(row->problemList()->subviews().at(1));
    ASSERT_TRUE(suggestion);
    ASSERT_TRUE(tap(*suggestion));
    letTimePass();
    auto detail = std::dynamic_pointer_cast<ProblemDetailViewController>(nav->topViewController());
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->problemModel);
    EXPECT_EQ(detail->problemModel->base_id, "72");
    // The detail screen is handed the id alone, without the suggestion's text.
    EXPECT_FALSE(detail->problemModel->content);
}

TEST_F(HelpConversation, TheInputBarRidesOnTheKeyboard) {
    auto screen = openConversation(0);
    const double bottom = screen->view()->bounds().size.height;
    EXPECT_DOUBLE_EQ(screen->feedbackView()->frame().maxY(), bottom);
    ASSERT_TRUE(tap(*screen->feedbackView()->feedbackFild()));
    letTimePass();
    // Read while the keyboard is up. With a view 800 high and a keyboard of 300, the bar's lower
    // edge must be at 500.
    const double keyboard = ui::Keyboard::shared()->shownFrame().size.height;
    EXPECT_DOUBLE_EQ(screen->feedbackView()->frame().maxY(), bottom - keyboard);
    screen->feedbackView()->feedbackFild()->resignFirstResponder();
    letTimePass();
    EXPECT_DOUBLE_EQ(screen->feedbackView()->frame().maxY(), bottom);
}

// "今天" is the question's local calendar day being today's, on a fixed
// zone: early in the morning, just before and after midnight, and across a
// change of month and of year.
TEST_F(HelpConversation, TimesAreLabelledTodayOnTheSameLocalCalendarDay) {
    // Set before any case is parsed, because conversationMoment reads its text in the device's
    // zone. The clock value from SetUp does not matter here, as each case sets its own.
    platform::TimeZone::setDeviceForTesting(platform::TimeZone::named("Asia/Shanghai"));
    // The calendar day decides, not the time elapsed: 00:00 seen at 23:59 is almost a day old and
    // still "今天", while 23:50 seen at 00:20 is half an hour old and gets its date. Dated labels
    // carry no year, so 2025-12-31 reads "12-31".
    const struct {
        const char* now;
        const char* asked;
        const char* label;
    } cases[] = {
        {.now = "2026-03-02 15:30", .asked = "2026-03-02 09:00", .label = "今天 09:00"},
        {.now = "2026-03-02 15:30", .asked = "2026-03-02 00:10", .label = "今天 00:10"},
        {.now = "2026-03-02 15:30", .asked = "2026-03-02 00:40", .label = "今天 00:40"},
        {.now = "2026-03-02 15:30", .asked = "2026-03-01 23:50", .label = "03-01 23:50"},
        {.now = "2026-03-02 23:59", .asked = "2026-03-02 01:00", .label = "今天 01:00"},
        {.now = "2026-03-02 23:59", .asked = "2026-03-02 00:30", .label = "今天 00:30"},
        {.now = "2026-03-02 23:59", .asked = "2026-03-02 00:00", .label = "今天 00:00"},
        {.now = "2026-03-02 23:59", .asked = "2026-03-01 23:59", .label = "03-01 23:59"},
        {.now = "2026-03-03 00:00", .asked = "2026-03-02 23:59", .label = "03-02 23:59"},
        {.now = "2026-03-03 00:00", .asked = "2026-03-03 00:00", .label = "今天 00:00"},
        {.now = "2026-03-03 00:20", .asked = "2026-03-02 23:50", .label = "03-02 23:50"},
        {.now = "2026-03-03 00:20", .asked = "2026-03-03 00:05", .label = "今天 00:05"},
        {.now = "2026-03-01 06:00", .asked = "2026-02-28 23:30", .label = "02-28 23:30"},
        {.now = "2026-03-01 06:00", .asked = "2026-03-01 00:15", .label = "今天 00:15"},
        {.now = "2026-01-01 00:10", .asked = "2025-12-31 23:58", .label = "12-31 23:58"},
        {.now = "2026-01-01 08:00", .asked = "2026-01-01 00:01", .label = "今天 00:01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.now) + " / " + c.asked);
        // Must come before setModel, so that the label is worked out against this case's "now".
        clock.clock().set(platform::TimePoint(platform::Duration(conversationMoment(c.now).millisSince1970())));
        auto problem = std::make_shared<ProblemModel>();
        problem->content = "问";
        problem->time = conversationMillis(c.asked);
        auto cell = ui::View::make<FeedbackCell>();
        cell->setModel(problem);
        EXPECT_EQ(cell->feedbackTime()->text(), c.label);
    }
}

TEST_F(HelpConversation, AnsweredQuestionsComeTwentyAPageAndAFailedPageStillCounts) {
    // Written by the test while the handler reads it, hence atomic. 0 fails nothing, as pages
    // count from 1.
    std::atomic<int> failPage{0};
    backend.onRequest(commandRoute(module(), HelpDesk::kMyProblemCmd), [&](const RecordedRequest& request) {
        const int64_t page = (*request.json)["page"]["pageId"].get<int64_t>();
        if (page == failPage.load()) return Reply{.status = 500, .body = "down"};
        json list = json::array();
        for (int i = 0; i < 20; ++i) {
            // Ids differ across pages: page 2 gives 200 to 219, page 4 gives 400 to 419.
            list.push_back({{"id", page * 100 + i},
                            {"content", "第" + std::to_string(page) + "页"},
                            {"isAnswer", 1},
                            {"replyList", {{{"demo", "已处理"}}}}});
        }
        json reply = envelope(1, "ok", HelpDesk::kMyProblemCmd);
        reply["list"] = list;
        return Reply{.body = reply.dump()};
    });
    auto screen = std::make_shared<FeedbackMessageListViewController>();
    nav = host(std::make_shared<BaseViewController>());
    nav->pushViewController(screen, false);
    ASSERT_TRUE(WAIT_FOR(screen->models().size() == 20));
    letTimePass();
    EXPECT_EQ(screen->title(), "消息");

    screen->requestOldHomeworkData();
    ASSERT_TRUE(WAIT_FOR(screen->models().size() == 40));
    failPage = 3;
    screen->requestOldHomeworkData();
    // A failed page leaves the row count at 40, so the wait is for the third request instead.
    ASSERT_TRUE(backend.waitForRequests(commandRoute(module(), HelpDesk::kMyProblemCmd), 3));
    letTimePass();
    // Asks for page 4, not for page 3 again. The 60 rows are pages 1, 2 and 4, and the twenty of
    // page 3 are passed over.
    screen->requestOldHomeworkData();
    ASSERT_TRUE(WAIT_FOR(screen->models().size() == 60));
    EXPECT_EQ(screen->models().back()->content, "第4页");

    // Starts again at page 1, whose 20 rows replace the 60 rather than adding to them.
    screen->requestNewHomeworkListData();
    ASSERT_TRUE(WAIT_FOR(screen->models().size() == 20));
    letTimePass();
    std::vector<json> pages;
    for (const auto& body : bodiesFor(module(), HelpDesk::kMyProblemCmd)) {
        // Each request, the refresh included, asks for answered questions only, with the flag as a
        // string.
        EXPECT_EQ(body["isAnswer"], "1");
        pages.push_back(body["page"]["pageId"]);
    }
    // The failed 3 appears once, between 2 and 4, and the closing 1 is the refresh.
    EXPECT_EQ(pages, (std::vector<json>{1, 2, 3, 4, 1}));
    EXPECT_EQ(screen->page(), 1);

    // Rows only show: touching one opens nothing.
    for (const auto& w : ui::Window::windows()) w->layoutIfNeeded();
    auto first = screen->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(first);
    ASSERT_TRUE(tap(*first));
    letTimePass();
    EXPECT_EQ(nav->topViewController(), screen);
}

}  // namespace
