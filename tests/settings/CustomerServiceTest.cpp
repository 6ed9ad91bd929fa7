// Customer service, driven through the event layer on the virtual clock
// against a service desk on the loopback back end: the hotline's call
// offer, the paged questions newest first, the question screen's counter
// and its checks, and a question sent that brings the list back refreshed.
#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "settings/CustomerServiceViewController.h"
#include "settings/help/CustomerQuestionViewController.h"
#include "settings/help/CustomerServiceCellTableViewCell.h"
#include "shell/PromptViews.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzUILabel.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

// Question times are in milliseconds and count down from here, 60000 for each older question. The
// tenth one made by add() is at 1767000000000 - 9 * 60000 = 1766999460000, the time the request
// for the second page has to carry.
constexpr int64_t kServiceDeskStart = 1767000000000;  // the newest question's time

// A service desk: questions one minute apart, answered by "dt" and pulled
// newest first ten a page; each page is sent oldest first, as a server may.
struct ServiceDesk {
    // Both request handlers hold it while they work on the desk, so no list page is put together
    // while a sent question is being inserted.
    std::mutex mutex;
    std::string phone = "4008001234";
    // Good for one send: the handler takes the text and resets it, so the next attempt succeeds
    // without the test changing anything.
    std::optional<std::string> refusal;  // the next question is refused with it
    // The order is a rule the list handler relies on: it takes entries from the front until the
    // page is full and never sorts. New entries at the front must therefore be newer, and those at
    // the back older.
    std::vector<json> questions;         // newest first
    // Appends questions older than those already there. The number goes on from the current size,
    // so a second call continues the titles and times instead of repeating them.
    void add(int count) {
        for (int i = 0; i < count; ++i) {
            const int64_t n = static_cast<int64_t>(questions.size());
            json item = {{"question", "问题" + std::to_string(n + 1)}, {"dt", kServiceDeskStart - n * 60000}};
            // Odd titles (问题1, 问题3) get an answer and even ones none. The card check further down
            // depends on index 0 being answered and index 1 being open.
            if (n % 2 == 0) item["anwser"] = "答复" + std::to_string(n + 1);
            questions.push_back(item);
        }
    }
};

// Fixture in which one desk object is shared between the test body and two request handlers. A
// test sets up the desk first, then opens the list, since the hotline number and the questions
// reach the screen only through a list reply. openList() fills list_ and nav_, which the other
// helpers dereference.
class CustomerService : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        runAs("QuvTarsel");
        signInTestRole();
        ui::Keyboard::shared()->setActiveInputLanguages({"zh-Hans"});
        // The handler holds its own shared pointer, so the desk lives as long as the handler does.
        // With twelve questions, a first request of size 10 collects 问题1 to 问题10; a request with
        // pullType 2 and the time of 问题10 collects 问题11 and 问题12.
        backend.onRequest(listRoute(), [desk = desk_](const RecordedRequest& request) {
            const json body = request.json ? *request.json : json::object();
            std::lock_guard<std::mutex> lock(desk->mutex);
            const int64_t before = body.value("dt", int64_t{0});
            json page = json::array();
            for (const auto& q : desk->questions) {
                // A request without a size gets an empty page, so a screen that forgets to send it
                // fails the tests.
                if (page.size() >= body.value("size", size_t{0})) break;
                // The comparison includes equality, so the question whose time the screen sends,
                // its last one, is not delivered a second time.
                if (body.value("pullType", 0) == 2 && q["dt"].get<int64_t>() >= before) continue;
                page.push_back(q);
            }
            // Because the reply runs oldest first, a newest-first list on screen proves that the
            // controller puts the page in order itself.
            std::reverse(page.begin(), page.end());
            json reply = envelope(1, "ok", MainIndexModuleData::kServiceQnACmd);
            reply["items"] = page;
            reply["servicePhone"] = desk->phone;
            return Reply{.body = reply.dump()};
        });
        backend.onRequest(sendRoute(), [desk = desk_](const RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(desk->mutex);
            // A refusal returns before the insertion, so a refused question leaves the desk
            // unchanged.
            if (desk->refusal) {
                // Copied before the reset, which destroys the string held by the optional.
                const std::string text = *desk->refusal;
                desk->refusal.reset();
                return Reply{.body = envelope(3, text, MainIndexModuleData::kServiceQuestionCmd).dump()};
            }
            const json body = request.json ? *request.json : json::object();
            // One minute after the newest question and placed at the front, which keeps the desk
            // newest first. The text is stored as received, so any trimming seen later was done by
            // the screen.
            desk->questions.insert(desk->questions.begin(),
                                   json{{"question", body.value("question", "")}, {"dt", kServiceDeskStart + 60000}});
            return Reply{.body = envelope(1, "ok", MainIndexModuleData::kServiceQuestionCmd).dump()};
        });
    }
    void TearDown() override {
        ShellTest::TearDown();
        // The current role sits in a shared object that outlives the test, so it is cleared here
        // or it would still be set for the next one.
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
    }
    static std::string module() { return DataConfig::GET_MAININDEX_MODULE(); }
    static Route listRoute() { return commandRoute(module(), MainIndexModuleData::kServiceQnACmd); }
    static Route sendRoute() { return commandRoute(module(), MainIndexModuleData::kServiceQuestionCmd); }

    // requestsBefore is the number of list requests the test has already caused; with the default
    // 0 the wait would be met at once by an earlier request. The checks are EXPECTs, so the list
    // is returned even when one of them fails.
    std::shared_ptr<CustomerServiceViewController> openList(size_t requestsBefore = 0) {
        list_ = std::make_shared<CustomerServiceViewController>();
        nav_ = host(list_);
        EXPECT_TRUE(backend.waitForRequests(listRoute(), requestsBefore + 1));
        const std::string hotline = CustomerServiceViewController::hotlineText(desk_->phone);
        // The request's arrival does not mean its reply has been handled. The number comes with
        // the reply, so the label shows when the controller has taken it in.
        EXPECT_TRUE(WAIT_FOR(list_->serviceNumberLabel()->text() == hotline));
        letTimePass();
        return list_;
    }
    // Reads the controller's data, not its cells, so rows scrolled out of view are included.
    std::vector<std::string> shownQuestions() const {
        std::vector<std::string> out;
        for (const auto& item : list_->dataSource()) out.push_back(item->question);
        return out;
    }
    void pullUp() {
        auto& table = *list_->tableView;
        table.layoutIfNeeded();
        // Goes to the end of the content first, so that the pan pulls beyond it. The lower bound
        // of 0 covers content shorter than the table.
        table.setContentOffset({0, std::max(0.0, table.maximumContentOffset().y)});
        auto frame = table.convertRect(table.bounds(), nullptr);
        // The finger moves 320 points up, from 20 to 340 points above the table's lower edge.
        input.pan({160, frame.maxY() - 20}, {160, frame.maxY() - 340});
    }
    // Null when another screen is on top, so the tests also use it to check whether the question
    // screen is open.
    std::shared_ptr<CustomerQuestionViewController> questionScreen() const {
        return nav_ ? std::dynamic_pointer_cast<CustomerQuestionViewController>(nav_->topViewController()) : nullptr;
    }
    // Needs openList() first. Returns null if the tap opened no question screen, which callers
    // assert before going on.
    std::shared_ptr<CustomerQuestionViewController> openQuestion() {
        EXPECT_TRUE(tap(*list_->navigationItem()->rightBarButtonItem()->customView()));
        letTimePass();
        return questionScreen();
    }
    static bool prompted(const std::string& text) { return showsText(text); }

    std::shared_ptr<ServiceDesk> desk_ = std::make_shared<ServiceDesk>();
    std::shared_ptr<CustomerServiceViewController> list_;
    std::shared_ptr<BaseNavigationViewController> nav_;
};

TEST_F(CustomerService, TheHotlineOffersACallOnlyForOneToTwentyDigits) {
    struct Case {
        const char* number;
        bool touchable;
        // What counts is whether this is null; the check below looks for the same fixed text in
        // each case.
        const char* prompt;  // the text prompt instead of an offer
        bool offered;
    };
    // Twenty digits pass and twenty-one do not. Hyphens and inner spaces are refused, not
    // stripped, while an empty or blank number leaves the label untouchable and shows no prompt.
    const Case cases[] = {
        {"4008001234", true, nullptr, true},
        {"12345678901234567890", true, nullptr, true},
        {"123456789012345678901", true, "无效的电话号码", false},
        {"400-800-1234", true, "无效的电话号码", false},
        {"400 800 1234", true, "无效的电话号码", false},
        {"", false, nullptr, false},
        {"   ", false, nullptr, false},
    };
    auto application = ui::Application::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        desk_->phone = c.number;
        // Requests of earlier cases stay counted, so the wait below has to ask for one more than
        // there were.
        const size_t before = backend.requestsFor(listRoute()).size();
        auto list = std::make_shared<CustomerServiceViewController>();
        list_ = list;
        nav_ = host(list);
        ASSERT_TRUE(backend.waitForRequests(listRoute(), before + 1));
        // Written out instead of using hotlineText(), so the prefix itself is tested. A blank
        // number keeps its spaces in the label.
        ASSERT_TRUE(WAIT_FOR(list->serviceNumberLabel()->text() == "客服热线： " + std::string(c.number)));
        letTimePass();
        EXPECT_EQ(list->serviceNumberLabel()->isUserInteractionEnabled(), c.touchable);
        const size_t openedBefore = application->openedURLs().size();
        // The result is not asserted because the same line also taps labels that take no touch.
        tap(*list->serviceNumberLabel());
        letTimePass(600);
        EXPECT_EQ(showsText("无效的电话号码"), c.prompt != nullptr);
        auto alerts = ui::AlertView::visibleAlerts();
        // An ASSERT, because alerts.back() below would be undefined on an empty vector.
        ASSERT_EQ(alerts.size(), c.offered ? 1u : 0u);
        if (!c.offered) {
            // Lets the prompt go away; if it were still showing, the next case that expects none
            // would fail.
            letTimePass(3000);
            continue;
        }
        EXPECT_EQ(alerts.back()->title(), "是否打电话");
        EXPECT_EQ(alerts.back()->message(), c.number);
        EXPECT_EQ(answerAlert("确定"), c.number);
        // The list of opened URLs grows over all cases, so the check is for exactly one more than
        // before the tap.
        ASSERT_EQ(application->openedURLs().size(), openedBefore + 1);
        EXPECT_EQ(application->openedURLs().back(), std::string("tel://") + c.number);
        letTimePass(3000);
    }
}

TEST_F(CustomerService, QuestionsComeNewestFirstTenAPageAndAnEmptyListOffersTheQuestionScreen) {
    // Nothing asked yet: the white box with its prompt; touching it opens "我要提问".
    openList();
    auto bodies = bodiesFor(module(), MainIndexModuleData::kServiceQnACmd);
    // Opening the screen causes a single list request, and the size check guards the indexing
    // below.
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["pullType"], 1);
    EXPECT_EQ(bodies[0]["size"], 10);
    EXPECT_EQ(bodies[0]["dt"], 0);
    // Having a superview is the sign that the white box is shown; once questions arrive it must
    // have none.
    ASSERT_TRUE(list_->contentView()->superview());
    EXPECT_TRUE(showsText(CustomerServiceViewController::kEmptyText));
    ASSERT_TRUE(tap(*list_->contentView()));
    letTimePass();
    ASSERT_TRUE(questionScreen());
    EXPECT_EQ(questionScreen()->title(), "我要提问");
    EXPECT_EQ(questionScreen()->serviceNumberLabel()->text(), "客服热线： 4008001234");
    nav_->popViewController(false);
    letTimePass();

    // Twelve questions: the first page newest first, then the two older ones.
    desk_->add(12);
    // Refreshes by calling the method directly, without a pull, because the questions were added
    // after the screen had loaded.
    list_->getNewServiceQnAList();
    ASSERT_TRUE(WAIT_FOR(list_->dataSource().size() == 10));
    letTimePass();
    EXPECT_EQ(list_->contentView()->superview(), nullptr);
    EXPECT_EQ(shownQuestions().front(), "问题1");
    EXPECT_EQ(shownQuestions().back(), "问题10");
    pullUp();
    ASSERT_TRUE(WAIT_FOR(list_->dataSource().size() == 12));
    bodies = bodiesFor(module(), MainIndexModuleData::kServiceQnACmd);
    EXPECT_EQ(bodies.back()["pullType"], 2);
    // The time of the last question shown, 问题10, which is nine minutes older than the first.
    EXPECT_EQ(bodies.back()["dt"], kServiceDeskStart - 9 * 60000);
    EXPECT_EQ(shownQuestions()[10], "问题11");
    EXPECT_EQ(shownQuestions()[11], "问题12");
    // Nothing older: the footer says so and loads no more.
    letTimePass();
    // Nothing on the desk is older than 问题12, so a further request could bring only an empty page.
    pullUp();
    ASSERT_TRUE(WAIT_FOR(list_->refreshFooter()->state() == ui::RefreshState::NoMoreData));
    EXPECT_EQ(list_->dataSource().size(), 12u);

    // An answered question's card ends under its answer; an open one under its question.
    for (size_t index : {size_t{0}, size_t{1}}) {
        auto cell = std::make_shared<CustomerServiceCellTableViewCell>();
        const auto& item = *list_->dataSource()[index];
        // Has to run before the frame checks: it is the call that hands the question to this new
        // cell and lays it out.
        const double height = cell->cellHeightWithModel(item);
        const bool answered = index == 0;
        EXPECT_EQ(cell->answerTitleLabel()->isHidden(), !answered);
        EXPECT_EQ(cell->backSeparatorLine()->isHidden(), !answered);
        const double last = answered ? cell->answerTitleLabel()->frame().maxY() : cell->askTitleLabel()->frame().maxY();
        // The box ends 10 below the last text and the row 20 below that: a text ending at 80 gives
        // a box of 90 and a row of 110.
        EXPECT_DOUBLE_EQ(cell->bgView()->frame().size.height, last + 10);
        EXPECT_DOUBLE_EQ(height, last + 30);
        // The height worked out without a cell must equal the one from a laid-out cell.
        EXPECT_DOUBLE_EQ(height, CustomerServiceCellTableViewCell::heightWithModel(item));
    }
}

TEST_F(CustomerService, TheCounterCountsHalfWidthCharactersAsHalves) {
    using Q = CustomerQuestionViewController;
    // The character takes several bytes in UTF-8, so std::string(n, c) cannot repeat it.
    auto han = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "问";
        return s;
    };
    struct Case {
        std::string text;
        bool chineseInput;
        bool composing;
        const char* counter;
        Q::CounterKind kind;
        Q::Check check;
    };
    // The sum of halves is rounded up: 499 letters are 249.5 and show 250, 501 are 250.5 and show
    // 251. The counter includes surrounding white space but the check drops it first, so 250
    // characters with four blanks around them show 252 and may still be sent.
    const Case cases[] = {
        {std::string(499, 'a'), true, false, "250/250", Q::CounterKind::Plain, Q::Check::Send},  // 249.5
        {han(249) + "a", true, false, "250/250", Q::CounterKind::Plain, Q::Check::Send},         // 249.5
        {han(250), true, false, "250/250", Q::CounterKind::Plain, Q::Check::Send},
        {std::string(500, 'a'), false, false, "250/250", Q::CounterKind::Grey, Q::Check::Send},
        {han(250) + "a", true, false, "251/250", Q::CounterKind::RedNumber, Q::Check::TooLong},  // 250.5
        {std::string(501, 'a'), false, false, "251/250", Q::CounterKind::RedNumber, Q::Check::TooLong},
        {han(251), true, true, "251/250", Q::CounterKind::Grey, Q::Check::TooLong},
        {"  " + han(250) + "\n ", true, false, "252/250", Q::CounterKind::RedNumber, Q::Check::Send},
        {" \n\t ", true, false, "2/250", Q::CounterKind::Plain, Q::Check::Empty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        const auto look = Q::counterLook(c.text, c.chineseInput, c.composing);
        EXPECT_EQ(look.text, c.counter);
        // An unfinished composition stays grey even above the limit, while checkQuestion(), which
        // is given the text alone, still finds it too long.
        EXPECT_EQ(look.kind, c.kind);
        EXPECT_EQ(Q::checkQuestion(c.text), c.check);
    }
    EXPECT_EQ(Q::checkQuestion(std::nullopt), Q::Check::Empty);

    // On the screen: 251 characters typed turn the number red; a composition greys it.
    openList();
    auto question = openQuestion();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->textLabel()->text(), "0/250");
    ASSERT_TRUE(tap(*question->questionTextView()));
    letTimePass();
    // The field must be empty once touched, or whatever stood there would be counted along with
    // the typed text.
    EXPECT_EQ(question->questionTextView()->text(), "");
    ASSERT_TRUE(input.type(han(251)));
    EXPECT_EQ(question->textLabel()->text(), "251/250");
    ASSERT_TRUE(question->textLabel()->attributedText());
    const auto& counter = *question->textLabel()->attributedText();
    EXPECT_EQ(counter.attributesAt(0).color, ui::Color::red());
    // In "251/250" index 4 is the first digit after the slash, so only the number in front may be
    // red.
    EXPECT_NE(counter.attributesAt(4).color, ui::Color::red());
    ASSERT_TRUE(input.pressBackspace(2));
    // 249 characters are left and the three letters being composed add 1.5, which makes 250.5 and
    // shows as 251. Committing 问 replaces the letters and brings the count to exactly 250.
    ASSERT_TRUE(input.compose("wen"));
    EXPECT_EQ(question->textLabel()->text(), "251/250");
    // No attributed text is left over from the red number, so the label's single colour applies to
    // the whole counter.
    EXPECT_FALSE(question->textLabel()->attributedText());
    EXPECT_EQ(question->textLabel()->textColor(), ui::Color::withRGBA(0.761, 0.761, 0.757));
    ASSERT_TRUE(input.commitComposition("问"));
    EXPECT_EQ(question->textLabel()->text(), "250/250");
    EXPECT_EQ(question->content(), han(250));
}

TEST_F(CustomerService, AQuestionIsCheckedSentAndTheListComesBackRefreshed) {
    desk_->add(3);
    openList();
    auto question = openQuestion();
    ASSERT_TRUE(question);
    ASSERT_TRUE(tapUncovered(*question->questionTextView()));
    letTimePass();
    // The field rides up with the keyboard and the counter and button follow it.
    EXPECT_NE(question->questionTextView()->frame().size.height, 140);
    // Compared with each other's frames instead of fixed positions, so the checks hold at whatever
    // height the keyboard leaves.
    EXPECT_DOUBLE_EQ(question->textLabel()->frame().minY(), question->questionTextView()->frame().maxY());
    EXPECT_DOUBLE_EQ(question->submitButton()->frame().minY(), question->textLabel()->frame().maxY() + 20);

    // Only spaces and line breaks: asked for a question; the field shows its placeholder again.
    ASSERT_TRUE(input.type("  \n  "));
    ASSERT_TRUE(tapUncovered(*question->submitButton()));
    letTimePass();
    EXPECT_TRUE(prompted(CustomerQuestionViewController::kEmptyText));
    EXPECT_DOUBLE_EQ(question->questionTextView()->frame().size.height, 200);

    // 260 counted characters: the alert and nothing sent.
    ASSERT_TRUE(tapUncovered(*question->questionTextView()));
    letTimePass();
    // The typed text comes back when the field is touched, so the placeholder had not replaced the
    // content. Its five characters are then deleted one by one.
    EXPECT_EQ(question->questionTextView()->text(), "  \n  ");
    input.pressBackspace(5);
    // 520 letters count as 260, which is over the limit of 250.
    ASSERT_TRUE(input.type(std::string(520, 'x')));
    ASSERT_TRUE(tapUncovered(*question->submitButton()));
    letTimePass();
    EXPECT_EQ(answerAlert("确定"), CustomerQuestionViewController::kTooLongText);
    EXPECT_TRUE(backend.requestsFor(sendRoute()).empty());

    // A failed send keeps the question for another try.
    ASSERT_TRUE(tapUncovered(*question->questionTextView()));
    letTimePass();
    EXPECT_EQ(question->questionTextView()->text(), std::string(520, 'x'));
    input.pressBackspace(520);
    // Two spaces in front and one behind let the checks below tell the kept text from the trimmed
    // text that is sent.
    ASSERT_TRUE(input.type("  孩子的作业怎么提交？ "));
    desk_->refusal = "提问暂不可用";
    ASSERT_TRUE(tapUncovered(*question->submitButton()));
    ASSERT_TRUE(WAIT_FOR(prompted("提问暂不可用")));
    letTimePass();
    // The same screen object is still on top, so a refused send neither closes the screen nor
    // opens a new one.
    EXPECT_EQ(questionScreen(), question);
    EXPECT_EQ(question->content(), "  孩子的作业怎么提交？ ");

    // Sent: trimmed, "提交成功", back on the list, which asks again from the top.
    const size_t listsBefore = backend.requestsFor(listRoute()).size();
    // Nothing is typed between the two attempts, so this sends the text the refusal left in place.
    ASSERT_TRUE(tapUncovered(*question->submitButton()));
    ASSERT_TRUE(WAIT_FOR(prompted(CustomerQuestionViewController::kSentText)));
    // The emptiness test comes first because front() on an empty vector is undefined.
    ASSERT_TRUE(WAIT_FOR(!shownQuestions().empty() && shownQuestions().front() == "孩子的作业怎么提交？"));
    letTimePass();
    auto sent = bodiesFor(module(), MainIndexModuleData::kServiceQuestionCmd);
    ASSERT_FALSE(sent.empty());
    // The last body is the one to check, since the refused attempt went out by the same route
    // before it.
    EXPECT_EQ(sent.back()["question"], "孩子的作业怎么提交？");
    EXPECT_EQ(nav_->topViewController(), list_);
    auto lists = bodiesFor(module(), MainIndexModuleData::kServiceQnACmd);
    // The request made on opening also had pullType 1 and dt 0, so the checks below prove a
    // refresh only if there has been a newer request.
    ASSERT_GT(lists.size(), listsBefore);
    EXPECT_EQ(lists.back()["pullType"], 1);
    EXPECT_EQ(lists.back()["dt"], 0);
    // Three questions and the sent one, so the refresh replaced the rows instead of adding them
    // again.
    EXPECT_EQ(shownQuestions().size(), 4u);
}

}  // namespace
