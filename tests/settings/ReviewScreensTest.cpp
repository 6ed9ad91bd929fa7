// The ordered services, the teachers' questionnaires with their rewards,
// the review of members' changes and the experience centre, driven through
// the event layer on the virtual clock against the loopback back end.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "services/BusinessCodeScreen.h"
#include "session/BusinessModels.h"
#include "session/UserInfoQuery.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "settings/help/ExperienceCenterViewController.h"
#include "settings/reviews/MyOrderListViewController.h"
#include "settings/reviews/OrderBusinessCell.h"
#include "settings/reviews/QuestionnairesCell.h"
#include "settings/reviews/ReviewDetailInfoViewController.h"
#include "settings/reviews/RewardsListViewController.h"
#include "settings/reviews/TeacherQuestionnairesViewController.h"
#include "settings/reviews/WdInfomationReviewCell.h"
#include "settings/reviews/WdInfomationReviewViewController.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"
#include "tests/support/ListFailure.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/ShownText.h"
#include "tests/support/Waiting.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

// Builds a moment from wall-clock parts in the current calendar, so the days the tests expect,
// such as 2015-01-01, are meant in that calendar and not as fixed offsets from the epoch. The
// result of date() is dereferenced unchecked, so callers have to pass a day and time that exist.
platform::Date reviewLocalDate(int year, int month, int day, int hour, int minute) {
    return *platform::Calendar::current().date(year, month, day, hour, minute);
}

// Each test begins signed in with the test role under QuvTarsel. A test that needs another edition
// calls runAs again itself, and the navigation controller it hosts goes into nav_, which top()
// reads.
class ReviewScreens : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        runAs("QuvTarsel");
        signInTestRole();
    }
    // The role lives in a shared object that outlasts the fixture, so it is cleared here;
    // otherwise the next test would begin with this one's role. The base teardown runs first.
    void TearDown() override {
        ShellTest::TearDown();
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
    }
    // The rows a table shows now, laid out.
    template <class Cell>
    static std::vector<std::shared_ptr<Cell>> rowsOf(ui::TableView& table) {
        // Layout comes first because the cells are then read from the table as it stands. A path
        // with no cell, or with a cell of another class, casts to null and is left out, so the
        // result can be shorter than the table's row count. That is why the callers check its size
        // before they index into it.
        for (const auto& w : ui::Window::windows()) w->layoutIfNeeded();
        std::vector<std::shared_ptr<Cell>> rows;
        for (long section = 0; section < table.numberOfSections(); ++section)
            for (long row = 0; row < table.numberOfRowsInSection(section); ++row)
                if (auto cell = std::dynamic_pointer_cast<Cell>(
                        table.cellForRowAtIndexPath(ui::IndexPath::forRow(row, section))))
                    rows.push_back(cell);
        return rows;
    }
    // 我的订购 opened, once its answer is in and shown: its rows.
    std::vector<std::shared_ptr<OrderBusinessCell>> openOrderedServices() {
        // The reply for the list has to be set before this is called, since hosting the screen
        // starts its request. The fixture's nav_ keeps the screen after the local pointer is gone.
        auto list = std::make_shared<MyOrderListViewController>();
        nav_ = host(list);
        // The empty view is tested for null first because it may not exist yet. A timeout is
        // recorded with ADD_FAILURE, as the ASSERT macros need a void function; the caller then
        // gets an empty vector, and its comparison with the expected names fails too.
        if (!WAIT_FOR(list->noDataView() && nothingUnderWay())) {
            ADD_FAILURE() << "我的订购 did not show its answer";
            return {};
        }
        return rowsOf<OrderBusinessCell>(*list->orderTbaleView());
    }
    // Null until a test has hosted a screen, so callers compare or cast the result instead of
    // using it directly.
    std::shared_ptr<ui::ViewController> top() const { return nav_ ? nav_->topViewController() : nullptr; }
    std::shared_ptr<BaseNavigationViewController> nav_;
};

// ---- Ordered services ----------------------------------------------------------------------

json orderedServices() {
    // Four records that make three rows: "belongTo" is "0" for a record standing alone, while PA-1
    // names PA and is folded into it. Prices are in hundredths of a yuan, so 500 reads 5.00 and
    // 299 reads 2.99. Times are milliseconds since 1970. The last record has no dates at all,
    // which is the case for an empty time line.
    const int64_t newYear = reviewLocalDate(2015, 1, 1, 0, 0).millisSince1970();
    const int64_t trialEnd = reviewLocalDate(2015, 3, 31, 12, 0).millisSince1970();
    return json::array({
        {{"businessCode", "PA"},
         {"name", "平安短信"},
         {"price", 500},
         {"status", 1},
         {"belongTo", "0"},
         {"openedDate", newYear},
         {"expiredDate", trialEnd}},
        {{"businessCode", "PA-1"}, {"name", "到校通知"}, {"price", 0}, {"status", 1}, {"belongTo", "PA"}},
        {{"businessCode", "RD"},
         {"name", "阅读套餐"},
         {"price", 0},
         {"status", 1},
         {"belongTo", "0"},
         {"openedDate", newYear},
         {"expiredDate", trialEnd}},
        {{"businessCode", "XX"}, {"name", "校讯短信"}, {"price", 299}, {"status", 1}, {"belongTo", "0"}},
    });
}

// Runs the same ordered services through three editions. The rows' words are the same in each;
// what differs is the class of the screen that "退订" opens and whether a free service shows its
// time line.
TEST_F(ReviewScreens, OrderedServicesListEveryAppearanceAndUnsubscribeOnTheEditionsScreen) {
    struct Case {
        const char* edition;
        const char* unsubscribe;
        bool freeTimeLine;
    };
    for (const Case& c : {Case{"QuvTarsel", "OpeningOfBusinessViewController", true},
                          Case{"QuvWendaro", "WdOpeningOfBusinessViewController", false},
                          Case{"QuvWendaroProvince", "WdOpeningOfBusinessViewController", false}}) {
        SCOPED_TRACE(c.edition);
        // The edition is switched before the module name is read, so that the reply and the
        // counted requests belong to the edition under test. The name is read afresh in every pass
        // for the same reason.
        runAs(c.edition);
        const std::string cp = DataConfig::GET_CP_MODULE();
        // The pass before asked for the list twice. Without this, those requests could be counted
        // in the checks for exactly one request here and for two at the end of the pass.
        backend.clearRequests();
        reply(cp, CPModuleData::kBusinessDetailCmd, {{"items", orderedServices()}});
        auto list = std::make_shared<MyOrderListViewController>();
        nav_ = host(list);
        const bool arrived = WAIT_FOR(list->dataSource().size() == 3);
        ASSERT_TRUE(arrived);
        // Time passes before the requests are counted, so a second request set off by the same
        // appearance would be caught by the check for exactly one.
        letTimePass();
        EXPECT_EQ(list->title(), "我的订购");
        auto bodies = bodiesFor(cp, CPModuleData::kBusinessDetailCmd);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0]["familyId"], 7001);
        EXPECT_TRUE(list->noDataView()->isHidden());
        // The package keeps its member and shows one row.
        EXPECT_EQ(list->dataSource()[0]->subBusinessDetailModels.size(), 1u);
        auto rows = rowsOf<OrderBusinessCell>(*list->orderTbaleView());
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0]->titleLabel()->text(), "平安短信");
        // The price label divides by a hundred and keeps two decimals: 500 gives "5.00元/月", 299
        // gives "2.99元/月", and 0 gives "免费" in place of a number.
        EXPECT_EQ(rows[0]->priceLabel()->text(), "5.00元/月");
        EXPECT_EQ(rows[0]->orderTimeLabel()->text(), "订购时间：2015-01-01");
        EXPECT_FALSE(rows[0]->orderTimeLabel()->isHidden());
        EXPECT_EQ(rows[1]->priceLabel()->text(), "免费");
        // A free service words its line with the expiry date, a priced one with the opening date.
        // The text is set in every edition, and the next check shows that an edition without the
        // line hides the label and does not empty it.
        EXPECT_EQ(rows[1]->orderTimeLabel()->text(), "体验期至：2015-03-31");
        EXPECT_EQ(!rows[1]->orderTimeLabel()->isHidden(), c.freeTimeLine);
        EXPECT_EQ(rows[2]->priceLabel()->text(), "2.99元/月");
        EXPECT_EQ(rows[2]->orderTimeLabel()->text(), "");

        // "退订" opens the edition's service screen on the record, which it cancels.
        ASSERT_TRUE(tapUncovered([&]() -> std::shared_ptr<ui::View> {
            // The button is looked up through the table at the time of the tap, not taken from the
            // rows above, because a reload may have replaced those cells. Null says that no row is
            // there yet.
            auto shown = rowsOf<OrderBusinessCell>(*list->orderTbaleView());
            return shown.empty() ? nullptr : shown[0]->cancelButton();
        }));
        letTimePass();
        // Both editions' service screens share this base, so the cast works for either one, and
        // the class name below tells which was opened.
        auto service = std::dynamic_pointer_cast<BusinessCodeScreen>(top());
        ASSERT_TRUE(service);
        EXPECT_EQ(screenClassName(*service), c.unsubscribe);
        EXPECT_EQ(service->title(), "业务退订");
        ASSERT_TRUE(service->businessDetailModel);
        EXPECT_EQ(service->businessDetailModel->businessCode, "PA");
        EXPECT_FALSE(service->isOpen());
        // Back on the list it asks again.
        nav_->popViewController(false);
        // Two is the first appearance plus the return from the service screen. The total holds
        // because the record of requests was cleared at the start of the pass.
        ASSERT_TRUE(backend.waitForRequests(commandRoute(cp, CPModuleData::kBusinessDetailCmd), 2));
        letTimePass();
    }

    // Nothing ordered: the white empty view.
    runAs("QuvTarsel");
    // The loop ended on another edition, so the module name is read again after the switch back.
    const std::string cp = DataConfig::GET_CP_MODULE();
    reply(cp, CPModuleData::kBusinessDetailCmd, {{"items", json::array()}});
    auto empty = std::make_shared<MyOrderListViewController>();
    nav_ = host(empty);
    ASSERT_TRUE(WAIT_FOR(empty->noDataView() && !empty->noDataView()->isHidden()));
    EXPECT_EQ(empty->orderTbaleView()->numberOfRowsInSection(0), 0);
}

// A failed request with nothing shown says it failed, with "再试一次", not
// the empty view; the retry that then brings the records shows them, and a
// failure while they show keeps them.
TEST_F(ReviewScreens, AFailedOrderListOffersItsRetryAndShownRecordsStay) {
    runAs("QuvTarsel");
    const std::string cp = DataConfig::GET_CP_MODULE();
    replyFailure(cp, CPModuleData::kBusinessDetailCmd, 0, "订购记录暂不可用");
    auto list = std::make_shared<MyOrderListViewController>();
    nav_ = host(list);
    std::shared_ptr<ui::View> retry;
    // The search stores what it finds in the captured pointer, so the view tapped below is the
    // very one that ended the wait.
    ASSERT_TRUE(waitFor("the failure and its retry in sight", [&] {
        retry = shownFailureRetry(*list->orderTbaleView(), QuvUIDataPromptHelper::kDataErrorText);
        return retry != nullptr;
    }));
    // A failure and an empty answer are told apart: the empty view stays hidden here, although no
    // record is shown in either case.
    EXPECT_TRUE(list->noDataView()->isHidden());

    // The reply is replaced before the tap, because the tap itself sends the new request and would
    // otherwise meet the failure again.
    reply(cp, CPModuleData::kBusinessDetailCmd, {{"items", orderedServices()}});
    ASSERT_TRUE(tap(*retry));
    ASSERT_TRUE(WAIT_FOR(list->dataSource().size() == 3));
    EXPECT_FALSE(showsText(QuvUIDataPromptHelper::kDataErrorText));
    EXPECT_EQ(rowsOf<OrderBusinessCell>(*list->orderTbaleView()).size(), 3u);

    replyFailure(cp, CPModuleData::kBusinessDetailCmd, 0, "订购记录暂不可用");
    // Counted before the request goes out. Waiting for exactly one more, and for nothing to be
    // under way, makes sure the failure has been dealt with; the checks after it would otherwise
    // pass on the state from before the request.
    const size_t asked = bodiesFor(cp, CPModuleData::kBusinessDetailCmd).size();
    list->sendOrderListDataRequest();
    ASSERT_TRUE(WAIT_FOR(bodiesFor(cp, CPModuleData::kBusinessDetailCmd).size() == asked + 1 && nothingUnderWay()));
    EXPECT_EQ(rowsOf<OrderBusinessCell>(*list->orderTbaleView()).size(), 3u);
    EXPECT_FALSE(showsText(QuvUIDataPromptHelper::kDataErrorText));
    EXPECT_TRUE(list->noDataView()->isHidden());
}

// The family's services come with their state: only what is ordered is
// listed, each with "退订" and, for a priced one, its order date.
TEST_F(ReviewScreens, OnlyTheOrderedServicesAreListedWithUnsubscribe) {
    struct Record {
        const char* name;
        std::optional<int64_t> status;  // nullopt: the reply gives none
        bool listed;
    };
    // Status 1 is the one that gets a service listed. 0, 2 and a missing status each keep it out,
    // so of these five records 平安短信 and 作业辅导 are expected, in the reply's order.
    const Record records[] = {
        {.name = "平安短信", .status = 1, .listed = true},
        {.name = "英语启蒙套餐", .status = 0, .listed = false},
        {.name = "阅读套餐", .status = std::nullopt, .listed = false},
        {.name = "校讯短信", .status = 2, .listed = false},
        {.name = "作业辅导", .status = 1, .listed = true},
    };
    json items = json::array();
    std::vector<std::string> expected;
    for (const Record& r : records) {
        // Each record has its own code and belongs to "0", so none is folded into another and the
        // status alone decides what is listed. With a price of 500 throughout, every listed row
        // has to word its time line as an order date.
        json item = {{"businessCode", r.name},
                     {"name", r.name},
                     {"price", 500},
                     {"belongTo", "0"},
                     {"openedDate", reviewLocalDate(2015, 1, 1, 0, 0).millisSince1970()}};
        // For nullopt the key is left out altogether, which is a different case from sending 0.
        if (r.status) item["status"] = *r.status;
        items.push_back(item);
        if (r.listed) expected.push_back(r.name);
    }
    reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessDetailCmd, {{"items", items}});
    std::vector<std::string> shown;
    for (const auto& row : openOrderedServices()) {
        shown.push_back(row->titleLabel()->text());
        EXPECT_TRUE(ui::EventInjector::isVisible(*row->cancelButton())) << row->titleLabel()->text();
        EXPECT_EQ(row->orderTimeLabel()->text(), "订购时间：2015-01-01") << row->titleLabel()->text();
    }
    EXPECT_EQ(shown, expected);
}

// The sample family has ordered four of its services, not 英语启蒙套餐.
TEST_F(ReviewScreens, TheSampleFamilysOrderedServicesAreTheOnesItOrdered) {
    // The edition is chosen first, then the sample school takes over the back end, and then the
    // sample member signs in against it. The wait lets the requests of the sign-in finish before
    // the list is opened.
    runAs("QuvWendaro");
    ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
    std::string failure;
    ASSERT_TRUE(SampleSchool::signInAs(2, &failure)) << failure;
    WAIT_FOR(nothingUnderWay());
    std::vector<std::string> shown;
    for (const auto& row : openOrderedServices()) {
        shown.push_back(row->titleLabel()->text());
        // Only the wording and the start of the year are checked, so the test does not depend on
        // the sample data's exact order dates.
        EXPECT_TRUE(row->orderTimeLabel()->text().starts_with("订购时间：20")) << row->titleLabel()->text();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"平安短信", "阅读套餐", "作业辅导", "成长记录"}));
}

// ---- Questionnaires and rewards --------------------------------------------------------------

TEST_F(ReviewScreens, QuestionnairesShowTheirStatesAndANewOneOpensWithTheIdentityOnlyOnOwnHosts) {
    using C = QuestionnairesCell;
    struct StateCase {
        uint32_t status;
        const char* badge;
        const char* words;
        bool arrow;
        bool opens;
    };
    // 1, 2 and 3 are the known states, and only 1 has an arrow and opens. 7 stands for any number
    // the cell does not know: no badge, no words, no arrow and no opening.
    for (const StateCase& s :
         {StateCase{1, "question_new", "待填写", true, true}, StateCase{2, "question_wrote", "已填写", false, false},
          StateCase{3, "question_overtime", "已过期", false, false}, StateCase{7, nullptr, "", false, false}}) {
        const auto look = C::lookOfState(s.status);
        // A missing badge is nullopt in the look and a null pointer in the table, so both sides
        // are turned into an empty string before they are compared.
        EXPECT_EQ(look.badge.value_or(""), s.badge ? s.badge : "") << s.status;
        EXPECT_EQ(look.badgeTitle, s.words) << s.status;
        EXPECT_EQ(look.arrow, s.arrow) << s.status;
        EXPECT_EQ(look.opens, s.opens) << s.status;
    }
    // A row says its state on its badge, and shows none for a state it does not know.
    {
        // One cell goes through the states 3, 0 and 2 in turn, as a reused row would. The badge
        // has to disappear for 0, leaving nothing of "已过期" behind, and come back for 2.
        auto cell = ui::View::make<C>(C::kQuestionnaire);
        auto questionnaire = std::make_shared<QuestionnaireModel>();
        for (const auto& [status, words] : {std::pair{3u, "已过期"}, std::pair{0u, ""}, std::pair{2u, "已填写"}}) {
            SCOPED_TRACE(status);
            questionnaire->status = status;
            cell->updateQuestionairesData(questionnaire);
            EXPECT_EQ(cell->stateButton()->isHidden(), std::string(words).empty());
            if (!cell->stateButton()->isHidden()) {
                EXPECT_EQ(cell->stateButton()->currentTitle(), words);
            }
            EXPECT_EQ(cell->badgeName().empty(), std::string(words).empty());
        }
    }
    // The day is taken from the clock and the time fixed at 09:05, so the line reads "今天09:05" at
    // whatever hour the test runs. The other date must not be today; for such a date the time is
    // dropped and the day alone is shown.
    const auto parts = platform::Calendar::current().components(platform::Date::now());
    const auto today = reviewLocalDate(parts.year, parts.month, parts.day, 9, 5);
    EXPECT_EQ(C::publishLine(today), "发布时间：今天09:05");
    EXPECT_EQ(C::publishLine(reviewLocalDate(2025, 6, 1, 9, 5)), "发布时间：2025-06-01");

    // The back end's own base address makes the first and third questionnaires count as lying on
    // an own host, while the second lies on a host the program does not serve.
    const std::string own = backend.baseUrl() + "/q/1";
    const std::string foreign = "http://survey.elsewhere.test/q/2";
    const std::string main = DataConfig::GET_MAININDEX_MODULE();
    reply(main, MainIndexModuleData::kQuestionnairesCmd,
          {{"items", json::array({{{"id", 1}, {"title", "课后服务调查"}, {"url", own}, {"status", 1}},
                                  {{"id", 2}, {"title", "外部问卷"}, {"url", foreign}, {"status", 1}},
                                  {{"id", 3}, {"title", "已答问卷"}, {"url", own}, {"status", 2}}})}});
    auto list = std::make_shared<TeacherQuestionnairesViewController>();
    nav_ = host(list);
    ASSERT_TRUE(WAIT_FOR(list->dataSource().size() == 3));
    letTimePass();
    auto bodies = bodiesFor(main, MainIndexModuleData::kQuestionnairesCmd);
    ASSERT_FALSE(bodies.empty());
    // The first page is asked for: ten entries, with no earlier entry to continue from.
    EXPECT_EQ(bodies[0]["pullType"], 1);
    EXPECT_EQ(bodies[0]["pageSize"], 10);
    EXPECT_EQ(bodies[0]["dt"], 0);
    auto rows = rowsOf<QuestionnairesCell>(*list->mainTable());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->badgeName(), "question_new");
    EXPECT_FALSE(rows[0]->pushButton()->isHidden());
    EXPECT_EQ(rows[2]->badgeName(), "question_wrote");
    // Each badge says its state in words, whole on its tag.
    for (const auto& [row, words] : {std::pair{0, "待填写"}, std::pair{2, "已填写"}}) {
        SCOPED_TRACE(words);
        auto badge = rows[static_cast<size_t>(row)]->stateButton();
        badge->layoutIfNeeded();
        EXPECT_EQ(badge->currentTitle(), words);
        EXPECT_TRUE(labelShowsWholeText(*badge->titleLabel()));
        EXPECT_EQ(badge->currentTitleColor(), ui::Color::white());
    }
    EXPECT_TRUE(rows[2]->pushButton()->isHidden());

    // Gives "(none)" when the top screen is not a web page, or when there is none, so a row that
    // must not open can be checked in the same way as the others.
    auto shownUrl = [&]() -> std::string {
        auto* page = dynamic_cast<BaseWebViewController*>(top().get());
        return page ? page->urlString : std::string("(none)");
    };
    struct OpenCase {
        long row;
        std::string url;
    };
    // Selecting a row adds this query, braces included. On an own host the user's details are then
    // appended to it; on the foreign host the address goes out with the bare placeholder, so it
    // carries nothing about the user.
    const std::string ownPage = own + "?token={token}";
    for (const OpenCase& o : {OpenCase{0, UserInfoQuery::appendToURL(ownPage)}, OpenCase{1, foreign + "?token={token}"},
                              OpenCase{2, "(none)"}}) {
        SCOPED_TRACE(o.row);
        list->didSelectRowAtIndexPath(*list->mainTable(), ui::IndexPath::forRow(o.row, 0));
        letTimePass();
        EXPECT_EQ(shownUrl(), o.url);
        // The answered questionnaire pushes nothing, so there is no title to check and nothing to
        // pop in its case.
        if (top() != list) {
            EXPECT_EQ(top()->title(), "问卷执行");
            nav_->popToRootViewController(false);
            letTimePass();
        }
    }
    // The expected address above comes from the same helper the screen is compared with, so it
    // would match even if the helper added nothing. This check pins down the details that have to
    // be in it.
    EXPECT_NE(UserInfoQuery::appendToURL(ownPage).find("&CityId=tz&UserId=7001"), std::string::npos);
    // The arrow opens the address as it is (the rows were made again on the way back).
    ASSERT_TRUE(tapUncovered([&]() -> std::shared_ptr<ui::View> {
        auto shown = rowsOf<QuestionnairesCell>(*list->mainTable());
        return shown.empty() ? nullptr : shown[0]->pushButton();
    }));
    letTimePass();
    EXPECT_EQ(shownUrl(), own);
    nav_->popToRootViewController(false);
    letTimePass();

    // Leaving the screen asks once more and announces whether a new one waits:
    // the first ten hold none now.
    std::vector<bool> announced;
    // The announcement carries a plain bool. The cast throws for any other type, so the sender and
    // this handler have to agree on it exactly.
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, MainIndexModuleData::kNewQuestionnairesNotification,
        [&](const platform::Notification& note) { announced.push_back(std::any_cast<bool>(note.object)); });
    letTimePass();
    // The earlier reply held two questionnaires of status 1, so an announcement made from it is
    // true. This one holds a single answered questionnaire, so a false announcement can be told
    // apart as coming from the new reply.
    reply(main, MainIndexModuleData::kQuestionnairesCmd,
          {{"items", json::array({{{"id", 3}, {"title", "已答问卷"}, {"url", own}, {"status", 2}}})}});
    const size_t asked = bodiesFor(main, MainIndexModuleData::kQuestionnairesCmd).size();
    // Any other screen will do here; it is being covered by a push that counts as leaving the
    // list.
    nav_->pushViewController(std::make_shared<BaseViewController>(), false);
    // An announcement of an earlier departure may still be on its way; this
    // one follows a request made after the reply changed.
    ASSERT_TRUE(WAIT_FOR(bodiesFor(main, MainIndexModuleData::kQuestionnairesCmd).size() > asked &&
                         !announced.empty() && !announced.back()));
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Runs against the sample school's own data, so no texts or counts are fixed here: whatever
// questionnaires it serves, each has to show a badge with words. A state the cell does not know
// would hide the badge and fail.
TEST_F(ReviewScreens, EachOfTheSampleSchoolsQuestionnairesShowsItsState) {
    auto school = SampleSchool::serveDefaultOn(backend);
    ASSERT_TRUE(school);
    std::string failure;
    ASSERT_TRUE(SampleSchool::signInAs(1, &failure)) << failure;
    WAIT_FOR(nothingUnderWay());
    auto list = std::make_shared<TeacherQuestionnairesViewController>();
    nav_ = host(list);
    ASSERT_TRUE(WAIT_FOR(!list->dataSource().empty()));
    WAIT_FOR(nothingUnderWay());
    keepScreenshot("sample-questionnaires");
    const auto rows = rowsOf<QuestionnairesCell>(*list->mainTable());
    // Cells that are missing are left out of the rows, so equal sizes prove that every
    // questionnaire has a row and that the loop below passes over none.
    ASSERT_EQ(rows.size(), list->dataSource().size());
    for (const auto& row : rows) {
        SCOPED_TRACE(row->questionModel() ? row->questionModel()->title.value_or("") : "");
        // A badge with its words (and the arrow of a new one) at the row's right.
        EXPECT_FALSE(row->stateButton()->isHidden());
        EXPECT_FALSE(row->stateButton()->currentTitle().empty());
    }
}

TEST_F(ReviewScreens, RewardsShowTheServersWordsAndOfferARetryWhenNothingCame) {
    const std::string main = DataConfig::GET_MAININDEX_MODULE();
    replyFailure(main, MainIndexModuleData::kQuestionnaireRewardsCmd, 3, "奖励暂不可用");
    auto rewards = std::make_shared<RewardsListViewController>();
    nav_ = host(rewards);
    ASSERT_TRUE(WAIT_FOR(showsText(QuvUIDataPromptHelper::kRetryTitle)));
    EXPECT_EQ(rewards->title(), "奖励记录");
    // With nothing loaded the table has no section at all, so it draws no empty block beside the
    // retry.
    EXPECT_EQ(rewards->rewardTable()->numberOfSections(), 0);
    // Set before the retry is tapped, since the tap sends the request. The status here is the
    // server's own wording and not a number, and the rows have to repeat it unchanged.
    reply(main, MainIndexModuleData::kQuestionnaireRewardsCmd,
          {{"items", json::array({{{"id", 1}, {"title", "问卷一"}, {"status", "审核中"}},
                                  {{"id", 2}, {"title", "问卷二"}, {"status", "已发放"}},
                                  {{"id", 3}, {"title", "问卷三"}, {"status", "未中奖"}}})}});
    auto retry = byText(QuvUIDataPromptHelper::kRetryTitle);
    // The text found may belong to a label inside the button, so the search climbs through the
    // superviews until it meets a button. At the root it ends with null, which the assertion below
    // reports.
    std::shared_ptr<ui::View> retryButton = retry;
    while (retryButton && !std::dynamic_pointer_cast<ui::Button>(retryButton))
        retryButton = retryButton->superview() ? retryButton->superview()->sharedView() : nullptr;
    ASSERT_TRUE(retryButton);
    ASSERT_TRUE(tapUncovered(*retryButton));
    ASSERT_TRUE(WAIT_FOR(rewards->dataSource().size() == 3));
    letTimePass();
    auto rows = rowsOf<QuestionnairesCell>(*rewards->rewardTable());
    ASSERT_EQ(rows.size(), 3u);
    // In the order of the reply: a reward still under review is black, while one already paid out
    // and one not won are both light grey. The title takes the same colour as the state.
    const ui::Color expected[] = {ui::Color::black(), ui::Color::lightGray(), ui::Color::lightGray()};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->stateLabel()->text(), rewards->dataSource()[i]->status);
        EXPECT_EQ(rows[i]->stateLabel()->textColor(), expected[i]) << i;
        EXPECT_EQ(rows[i]->questionTitleLabel()->textColor(), expected[i]) << i;
    }
    EXPECT_FALSE(showsText(QuvUIDataPromptHelper::kRetryTitle));
}

// ---- Information review ----------------------------------------------------------------------

TEST_F(ReviewScreens, MembersChangesAreListedShownSideBySideAndDecided) {
    const std::string user = DataConfig::GET_USER_MODULE();
    // The plain keys hold what the member asks for and the "old" ones what is in force. A field
    // counts as changed when the two differ: here both name and class do, in the next record only
    // the name.
    const json both = {{"id", 51},
                       {"userType", 2},
                       {"userName", "周丽"},
                       {"oldUserName", "周莉"},
                       {"className", "三年级二班"},
                       {"oldClassName", "三年级一班"}};
    const json nameOnly = {{"id", 52},
                           {"userType", 1},
                           {"userName", "孙强"},
                           {"oldUserName", "孙墙"},
                           {"className", "三年级一班"},
                           {"oldClassName", "三年级一班"}};
    // Both pairs are equal, so there is no change to describe, and the user type is one without a
    // name of its own. The row is listed all the same, with an empty change text.
    const json none = {{"id", 53},
                       {"userType", 9},
                       {"userName", "钱芳"},
                       {"oldUserName", "钱芳"},
                       {"className", "三年级一班"},
                       {"oldClassName", "三年级一班"}};
    // A record without an id could not be decided on, as the decision is sent by id. It is
    // dropped, so four records give the three entries awaited below.
    const json noId = {{"userName", "无编号"}};
    reply(user, UserModuleData::kInfoChangingApplicationListCmd,
          {{"items", json::array({both, nameOnly, none, noId})}});
    reply(user, UserModuleData::kCheckInfoChangingApplicationCmd);
    auto list = std::make_shared<WdInfomationReviewViewController>();
    nav_ = host(list);
    ASSERT_TRUE(WAIT_FOR(list->itemLiatArr().size() == 3));
    letTimePass();
    auto rows = rowsOf<WdInfomationReviewCell>(*list->tableView());
    ASSERT_EQ(rows.size(), 3u);
    const char* changes[] = {"申请变更班级和姓名", "申请变更姓名", ""};
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->changeInfoLabel()->text(), changes[i]) << i;
    // The list names the member by the name in force, 周莉, and not by the 周丽 asked for.
    EXPECT_EQ(rows[0]->nameLabel()->text(), "周莉");

    struct DetailCase {
        long row;
        const char* role;
        std::vector<std::string> captions;
    };
    // Each changed field adds two captions, the requested value before the old one, and class
    // comes before name. That makes four for the first application, two for the second and none
    // for the third. The user types 2, 1 and 9 read 家长, 老师 and 未知.
    for (const DetailCase& d : {DetailCase{0, "家长", {"申请班级", "原班级", "申请姓名", "原姓名"}},
                                DetailCase{1, "老师", {"申请姓名", "原姓名"}}, DetailCase{2, "未知", {}}}) {
        SCOPED_TRACE(d.row);
        // Every appearance empties the list and asks again.
        ASSERT_TRUE(WAIT_FOR(list->itemLiatArr().size() == 3));
        list->didSelectRowAtIndexPath(*list->tableView(), ui::IndexPath::forRow(d.row, 0));
        letTimePass();
        auto detail = std::dynamic_pointer_cast<ReviewDetailInfoViewController>(top());
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->title(), "详细资料");
        // The search is limited to the detail's own view, so the same word on the list beneath
        // would not satisfy it.
        EXPECT_TRUE(ui::EventInjector::findByText(d.role, detail->view().get()));
        std::vector<std::string> captions;
        // The captions are found by their tag in plain table cells; a cell without a tagged label
        // adds nothing to the list.
        for (const auto& cell : rowsOf<ui::TableViewCell>(*detail->tableView()))
            if (auto label = std::dynamic_pointer_cast<ui::Label>(
                    cell->contentView()->viewWithTag(ReviewDetailInfoViewController::kCaptionTag)))
                captions.push_back(label->text());
        EXPECT_EQ(captions, d.captions);
        if (d.row == 0) {
            EXPECT_DOUBLE_EQ(detail->heightForHeaderInSection(*detail->tableView(), 1), 20);
        }
        nav_->popViewController(false);
        letTimePass();
    }

    // "拒绝" sends agree 0, "同意" agree 1, each closing the detail; the list asks again.
    for (const auto& [tag, agree, text] :
         {std::tuple{0, 0, "您拒绝了家长的申请"}, std::tuple{1, 1, "您同意了家长的申请"}}) {
        // Both decisions use the first row. The back end's reply is fixed, so the application with
        // id 51 is listed again after it has been refused and can then be agreed to.
        ASSERT_TRUE(WAIT_FOR(list->itemLiatArr().size() == 3));
        // Counted before the detail opens, so the request made when the list reappears shows up as
        // an increase.
        const size_t listed = bodiesFor(user, UserModuleData::kInfoChangingApplicationListCmd).size();
        list->didSelectRowAtIndexPath(*list->tableView(), ui::IndexPath::forRow(0, 0));
        letTimePass();
        auto detail = std::dynamic_pointer_cast<ReviewDetailInfoViewController>(top());
        ASSERT_TRUE(detail);
        ASSERT_TRUE(tapUncovered(tag == 1 ? *detail->agreenBtn() : *detail->refuseBtn()));
        ASSERT_TRUE(WAIT_FOR(top() == list));
        EXPECT_TRUE(showsText(text));
        letTimePass();
        ASSERT_TRUE(WAIT_FOR(bodiesFor(user, UserModuleData::kInfoChangingApplicationListCmd).size() > listed));
        auto sent = bodiesFor(user, UserModuleData::kCheckInfoChangingApplicationCmd);
        // The refusal is still on record when the agreement is checked, so the last body is the
        // one that belongs to this pass.
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back()["checkId"], 51);
        EXPECT_EQ(sent.back()["agree"], agree);
    }
}

// ---- Experience centre -----------------------------------------------------------------------

TEST_F(ReviewScreens, TheExperienceCentreCountsCutsAt250AndNeverSends) {
    auto centre = std::make_shared<ExperienceCenterViewController>();
    nav_ = host(centre);
    // The hint is the text view's actual text and not a separate placeholder, so the screen has to
    // take it out when editing starts and put it back when editing ends with nothing written.
    EXPECT_EQ(centre->textView()->text(), ExperienceCenterViewController::kHint);
    ASSERT_TRUE(tapUncovered(*centre->textView()));
    letTimePass();
    EXPECT_EQ(centre->textView()->text(), "");
    // 260 letters are ten too many: the alert appears, the first 250 stay and the counter reads
    // "250/250". The text view has to be in editing for the typing to reach it, hence the tap
    // before.
    ASSERT_TRUE(input.type(std::string(260, 'k')));
    EXPECT_EQ(answerAlert("确定"), ExperienceCenterViewController::kTooLongText);
    EXPECT_EQ(centre->textView()->text(), std::string(250, 'k'));
    EXPECT_EQ(centre->textCountLabel()->text(), "250/250");
    // Leaving and coming back shows the same 250; emptying brings the hint back.
    centre->textView()->resignFirstResponder();
    letTimePass();
    ASSERT_TRUE(tapUncovered(*centre->textView()));
    letTimePass();
    // Starting to edit clears the hint but must leave written text alone, even text that fills the
    // whole limit.
    EXPECT_EQ(centre->textView()->text(), std::string(250, 'k'));
    // One press for each letter kept. The counter drops to "0/250" while the view is still being
    // edited, and the hint returns once editing ends.
    input.pressBackspace(250);
    EXPECT_EQ(centre->textCountLabel()->text(), "0/250");
    centre->textView()->resignFirstResponder();
    letTimePass();
    EXPECT_EQ(centre->textView()->text(), ExperienceCenterViewController::kHint);
    // Requests of every kind are counted, not those of one command, and time passes after the tap,
    // so a request sent late would show up too. "发送" answers with a notice alone.
    const size_t before = backend.requests().size();
    ASSERT_TRUE(tapText("发送"));
    letTimePass();
    EXPECT_TRUE(showsText(ExperienceCenterViewController::kNotThereText));
    EXPECT_EQ(backend.requests().size(), before);
}

}  // namespace
