// Every list whose first page fails, with nothing shown yet, says in its own
// area that it failed, with "再试一次", in sight and reachable under its bar
// and its headers, never its "nothing here" text; the retry loads the list.
// A failure of a later reload keeps the rows shown. One table of the lists,
// each opened as a person opens it, against the sample school on the
// loopback back end, its list command refused or the network known down.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "albums/ActivityListViewController.h"
#include "albums/AlbumCommentViewController.h"
#include "albums/AlbumModuleData.h"
#include "contacts/ContactModuleData.h"
#include "data/DataConfig.h"
#include "data/NetworkHelper.h"
#include "desk/DeskItemModels.h"
#include "desk/MainIndexModuleData.h"
#include "messages/MessageRequestModels.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/ui/TableView.h"
#include "public-accounts/GiftCenterListViewController.h"
#include "public-accounts/JZPublicAccountViewController.h"
#include "public-accounts/NewsCommentViewController.h"
#include "public-accounts/NewsViewController.h"
#include "public-accounts/PublicAccountDirectoryViews.h"
#include "public-accounts/PublicAccountListViewController.h"
#include "services/StudentOpenedCPListViewController.h"
#include "session/UserManager.h"
#include "session/UserModuleData.h"
#include "settings/help/FeedbackModuleData.h"
#include "settings/help/ProblemListViewController.h"
#include "settings/reviews/BusinessCheckViewController.h"
#include "settings/reviews/TeacherQuestionnairesViewController.h"
#include "shell/PromptViews.h"
#include "study/CPMainViewController.h"
#include "study/CPModuleData.h"
#include "study/StudyHistoryAndMyAppViewController.h"
#include "study/WdCPMainViewController.h"
#include "tests/support/ListFailure.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

// The text the back end refuses a list with.
constexpr const char* kRefusal = "列表暂不可用";

// A list screen as opened: the screen, the table its list shows in and how
// many rows it has loaded; `reload` asks for the list again where a person
// can (a pull-down), or is empty.
struct ListScreen {
    // The functions below hold the screen too, by a captured shared pointer, so it lives as long
    // as this value does.
    std::shared_ptr<ui::ViewController> screen;
    // A function and not a stored pointer, because `open` runs before the screen is hosted; the
    // table is looked up when the test needs it.
    std::function<std::shared_ptr<ui::TableView>()> table;
    std::function<size_t()> rows;
    // When this is empty the test ends after the successful retry and skips the check of a failing
    // reload.
    std::function<void()> reload;
};

// One row of the table: who opens which list, which command fails, and what may or may not be seen
// then. Fields with a default can be left out of a row, so most rows expect the refusal text as
// their pop-up and name no header.
struct FailedListCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* id;
    // The edition is set before the sign-in and before the screen is opened.
    const char* edition;
    int roleType;  // the sample school's teacher 1 or parent 2
    // The function itself is stored and called while the test runs, so nothing is read from the
    // configuration when this static table is built.
    std::string (*module)();
    int64_t cmd;
    std::function<ListScreen()> open;
    // What shows while the list is empty after an answer: never after a failure.
    const char* emptyText;
    // The pop-up text of the refusal (nullptr: the screen says nothing).
    const char* popUp = kRefusal;
    // A header that shows with the failure, when the list has one.
    const char* header = nullptr;
    // Replies the sample school lacks, served with it.
    std::function<void(TestBackend&)> serve = nullptr;
};

// A reply of the public-account messages: five of them.
void servePublicMessages(TestBackend& backend) {
    // The items are one minute apart, newest first: item 0 is dated now and item 4 is dated 240000
    // ms earlier. The times follow the current clock, so the list does not age.
    json reply = envelope(1, "ok", MsgModuleData::kPublicMsgListCommand);
    reply["items"] = json::array();
    for (int i = 0; i < 5; ++i)
        reply["items"].push_back({{"id", 880100 + i},
                                  {"title", "校园广播" + std::to_string(i)},
                                  {"summary", "摘要"},
                                  {"dt", platform::Clock::nowMillis() - i * 60000},
                                  {"url", "http://127.0.0.1/m"}});
    backend.on(commandRoute(DataConfig::GET_PUBLIC_MODULE(), MsgModuleData::kPublicMsgListCommand),
               Reply{.body = reply.dump()});
}

// Each `open` makes a new screen and sets what it needs before it is hosted. To add a list, give
// its module and the command that fills it, since refuse() and asked() work on exactly that pair;
// naming another command would leave the list itself unharmed.
const FailedListCase kCases[] = {
    {.id = "AppMarket",
     .edition = "QuvTarsel",
     .roleType = 2,
     .module = DataConfig::GET_CP_MODULE,
     .cmd = CPModuleData::kCPListCmd,
     .open =
         [] {
             auto s = std::make_shared<CPMainViewController>();
             return ListScreen{.screen = s,
                               .table = [s] { return s->tableView; },
                               .rows = [s] { return s->cpListDataSource().size(); },
                               .reload = [s] { s->requestCpList(); }};
         },
     .emptyText = CPMainViewController::kEmptyText,
     .header = "应用超市"},
    {.id = "WendaroAppMarket",
     .edition = "QuvWendaroProvince",
     .roleType = 2,
     .module = DataConfig::GET_CP_MODULE,
     .cmd = CPModuleData::kCPListCmd,
     .open =
         [] {
             auto s = std::make_shared<WdCPMainViewController>();
             return ListScreen{.screen = s,
                               .table = [s] { return s->mainTableView; },
                               .rows = [s] { return s->cpListDataSource().size(); },
                               .reload = [s] { s->requestCpList(); }};
         },
     .emptyText = WdCPMainViewController::kNoAppsText,
     .header = WdCPMainViewController::kToolsTitle},
    {.id = "RecentApps",
     .edition = "QuvWendaroProvince",
     .roleType = 2,
     .module = DataConfig::GET_CP_MODULE,
     .cmd = CPModuleData::kRecentCmd,
     .open =
         [] {
             auto s = std::make_shared<StudyHistoryAndMyAppViewController>();
             // The kind must be set before hosting, since the table and the rows read below belong
             // to the screen opened in this way.
             s->setVcType(1);
             return ListScreen{
                 .screen = s, .table = [s] { return s->tableView; }, .rows = [s] { return s->dataSource().size(); }};
         },
     .emptyText = "暂无使用记录"},
    {.id = "OrderedServices",
     .edition = "QuvSorvik",
     .roleType = 2,
     .module = DataConfig::GET_USER_MODULE,
     .cmd = UserModuleData::kOpenedBussinessesCmd,
     .open =
         [] {
             auto s = std::make_shared<StudentOpenedCPListViewController>();
             return ListScreen{.screen = s,
                               .table = [s] { return s->mainTableView(); },
                               .rows = [s] { return s->dataSources().size(); }};
         },
     .emptyText = StudentOpenedCPListViewController::kEmptyText},
    {.id = "PublicAccountCategories",
     .edition = "QuvTarsel",
     .roleType = 2,
     .module = DataConfig::GET_CONTACTS_MODULE,
     .cmd = ContactModuleData::kPublicAccountCategoryCmd,
     .open =
         [] {
             // The same screen as in the next row, but here the request for the categories fails.
             // The screen then shows a pop-up text of its own instead of the back end's, hence the
             // explicit `popUp`.
             auto s = std::make_shared<PublicAccountListViewController>();
             return ListScreen{.screen = s,
                               .table = [s] { return s->publicAccountListView->tableView; },
                               .rows = [s] { return s->publicAccountListView->personArray.size(); }};
         },
     .emptyText = PublicAccountListViewController::kEmptyText,
     .popUp = PublicAccountListViewController::kCategoryFailText},
    {.id = "PublicAccounts",
     .edition = "QuvTarsel",
     .roleType = 2,
     .module = DataConfig::GET_CONTACTS_MODULE,
     .cmd = ContactModuleData::kPublicAccountListCmd,
     .open =
         [] {
             // Here the categories load and the request for the accounts fails, so the back end's
             // own text is expected in the pop-up.
             auto s = std::make_shared<PublicAccountListViewController>();
             return ListScreen{.screen = s,
                               .table = [s] { return s->publicAccountListView->tableView; },
                               .rows = [s] { return s->publicAccountListView->personArray.size(); }};
         },
     .emptyText = PublicAccountListViewController::kEmptyText},
    {.id = "PublicAccountMessages",
     .edition = "QuvTarsel",
     .roleType = 2,
     .module = DataConfig::GET_PUBLIC_MODULE,
     .cmd = MsgModuleData::kPublicMsgListCommand,
     .open =
         [] {
             // The screen needs an account to ask about, and it is given before hosting. Its
             // messages come from servePublicMessages, which the fixture runs each time it serves
             // the school, so they are there for the retry as well.
             auto account = std::make_shared<RecentPublicAccountModel>();
             account->accountId = 701;
             account->name = "青禾校园广播";
             auto s = std::make_shared<JZPublicAccountViewController>();
             s->setMessageInfo(account);
             return ListScreen{.screen = s,
                               .table = [s] { return s->tableView; },
                               .rows = [s] { return s->msgArray().size(); },
                               .reload = [s] { s->requestNewPublicMsgData(); }};
         },
     .emptyText = JZPublicAccountViewController::kEmptyText,
     .serve = servePublicMessages},
    {.id = "CampusNews",
     .edition = "QuvTarsel",
     .roleType = 2,
     .module = DataConfig::GET_MAININDEX_MODULE,
     .cmd = MainIndexModuleData::kCampusNewsCmd,
     .open =
         [] {
             auto s = std::make_shared<NewsViewController>();
             // The reload goes through the header's action, the path a pull-down takes, and not
             // through a direct request.
             return ListScreen{.screen = s,
                               .table = [s] { return s->tableView; },
                               .rows = [s] { return s->msgArray().size(); },
                               .reload = [s] { s->beginHeaderAction(); }};
         },
     .emptyText = NewsViewController::kEmptyText},
    {.id = "NewsComments",
     .edition = "QuvTarsel",
     .roleType = 2,
     .module = DataConfig::GET_MAININDEX_MODULE,
     .cmd = MainIndexModuleData::kNewsCommentsCmd,
     .open =
         [] {
             auto item = std::make_shared<CampusNewsModel>();
             // The comments belong to a news item, so the screen gets a model with an id before it
             // is hosted.
             item->newsId = 401;
             auto s = std::make_shared<NewsCommentViewController>();
             s->model = item;
             return ListScreen{.screen = s,
                               .table = [s] { return s->tableView; },
                               .rows = [s] { return s->dataSource().size(); },
                               .reload = [s] { s->beginHeaderAction(); }};
         },
     .emptyText = NewsCommentViewController::kEmptyText},
    {.id = "GiftCentre",
     .edition = "QuvTarsel",
     .roleType = 2,
     .module = DataConfig::GET_MAININDEX_MODULE,
     .cmd = MainIndexModuleData::kCampusGiftsCmd,
     .open =
         [] {
             // This list has no empty text to rule out and no pop-up. The null `popUp` is not a
             // skipped check: the test then demands that the refusal text is absent from the
             // overlays.
             auto s = std::make_shared<GiftCenterListViewController>();
             return ListScreen{.screen = s,
                               .table = [s] { return s->tableView; },
                               .rows = [s] { return s->modelArray().size(); },
                               .reload = [s] { s->requestCampusGifts(); }};
         },
     .emptyText = nullptr,
     .popUp = nullptr},
    {.id = "ServiceReview",
     .edition = "QuvTarsel",
     .roleType = 1,
     .module = DataConfig::GET_CP_MODULE,
     .cmd = CPModuleData::kServiceCheckCmd,
     .open =
         [] {
             // The table and the rows must come from the same one of the screen's lists, here the
             // unchecked one; with a mixed pair the failure would be sought in one list and the
             // rows counted in another.
             auto s = std::make_shared<BusinessCheckViewController>();
             return ListScreen{.screen = s,
                               .table = [s] { return s->unCheckTableView(); },
                               .rows = [s] { return s->unCheckArray().size(); }};
         },
     .emptyText = BusinessCheckViewController::kNoWaiting},
    {.id = "TeacherQuestionnaires",
     .edition = "QuvTarsel",
     .roleType = 1,
     .module = DataConfig::GET_MAININDEX_MODULE,
     .cmd = MainIndexModuleData::kQuestionnairesCmd,
     .open =
         [] {
             auto s = std::make_shared<TeacherQuestionnairesViewController>();
             return ListScreen{.screen = s,
                               .table = [s] { return s->mainTable(); },
                               .rows = [s] { return s->dataSource().size(); },
                               .reload = [s] { s->requestQuestionnairesData(); }};
         },
     .emptyText = "暂无数据"},
    {.id = "PhotoComments",
     .edition = "QuvTarsel",
     .roleType = 1,
     .module = DataConfig::GET_ALBUM_MODULE,
     .cmd = AlbumModuleData::kPhotoCommentsCmd,
     .open =
         [] {
             auto s = std::make_shared<AlbumCommentViewController>(3);
             // The photo id is set before hosting so that the first request already asks for the
             // comments of that photo.
             s->requestPhotoId = 8101;
             s->albumCommentTitleString = "评论";
             return ListScreen{.screen = s,
                               .table = [s] { return s->tableView; },
                               .rows = [s] { return s->commentDataSource().size(); },
                               .reload = [s] { s->loadNewest(); }};
         },
     .emptyText = AlbumCommentViewController::kNoCommentsText},
    {.id = "Activities",
     .edition = "QuvTarsel",
     .roleType = 2,
     .module = DataConfig::GET_MAININDEX_MODULE,
     .cmd = MainIndexModuleData::kActivitiesCmd,
     .open =
         [] {
             auto s = std::make_shared<ActivityListViewController>();
             // As with the gifts, a refusal is shown in the list's area alone, so the null `popUp`
             // makes the test look for the absence of one.
             return ListScreen{.screen = s,
                               .table = [s] { return s->tableView; },
                               .rows = [s] { return s->modelArray().size(); },
                               .reload = [s] { s->getNew(); }};
         },
     .emptyText = ActivityListViewController::kEmptyText,
     .popUp = nullptr},
    // An edition whose help replies of another state are failures.
    {.id = "HelpQuestions",
     .edition = "QuvSorvik",
     .roleType = 2,
     .module = DataConfig::GET_FEEDBACK_MODULE,
     .cmd = FeedbackModuleData::kProblemListCmd,
     .open =
         [] {
             auto s = std::make_shared<ProblemListViewController>();
             return ListScreen{
                 .screen = s, .table = [s] { return s->tableView; }, .rows = [s] { return s->models().size(); }};
         },
     .emptyText = ProblemListViewController::kNoResult,
     .header = "常见问题"},
};

// GoogleTest finds this by the argument's type and uses it in its messages; without it a failing
// case would be printed as raw bytes.
void PrintTo(const FailedListCase& c, std::ostream* os) {
    *os << c.id;
}

// One way for the first page to fail, with the text the list's area must show for it.
struct Failure {
    const char* id;
    // Decides how the failure is brought about and also whether the pop-up is checked, which
    // happens for a refusal only.
    bool refused;  // else the network is known down
    const char* text;
};

void PrintTo(const Failure& f, std::ostream* os) {
    *os << f.id;
}

const Failure kFailures[] = {
    {.id = "Refused", .refused = true, .text = QuvUIDataPromptHelper::kDataErrorText},
    {.id = "NoNetwork", .refused = false, .text = QuvUIDataPromptHelper::kNoNetworkText},
};

// Runs one list with one kind of failure. The back end can be switched between serve(), which
// answers the list, and refuse(), which makes its command fail, so a test can go from failure to
// success and back on the same screen.
class FailedList : public ShellTest, public ::testing::WithParamInterface<std::tuple<FailedListCase, Failure>> {
protected:
    void TearDown() override {
        // The network status set for a test is shared by the whole process. It is restored here
        // and not at the end of the test, because a failed ASSERT leaves the test early with the
        // network still down.
        platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kReachableViaWiFi);
        UserManager::sharedUserManager()->stopMessagePolling();
        ShellTest::TearDown();
    }
    static const FailedListCase& listCase() { return std::get<0>(GetParam()); }
    static const Failure& failure() { return std::get<1>(GetParam()); }
    // The sample school, whose sessions stay when its replies are served again.
    void serve() {
        // The school is made once. A second call serves the same object's replies again, so the
        // person signed in earlier stays signed in, and the refusal set in between is replaced.
        if (!school_) school_ = SampleSchool::serveDefaultOn(backend);
        ASSERT_TRUE(school_);
        school_->serveOn(backend);
        // The case's own replies come last, on top of the school's.
        if (listCase().serve) listCase().serve(backend);
    }
    // Only this one command is refused; the rest of the school goes on answering, so the failure
    // seen belongs to the list.
    void refuse() { replyFailure(listCase().module(), listCase().cmd, 0, kRefusal); }
    // Counts the requests for the list received so far. The test compares two counts, since the
    // first opening and the retry have already added to it.
    size_t asked() { return bodiesFor(listCase().module(), listCase().cmd).size(); }
    // Whether no spinner shows in the screen's view.
    static bool quiet(ui::View& view) { return progressOverlays(overlayIsShown, &view).empty(); }
    // The list's rows in sight.
    static size_t cellsShown(ui::TableView& table) {
        // Layout comes first because rows that have just loaded get their cells only when the
        // table is laid out.
        layOutWindows();
        return table.visibleCells().size();
    }

private:
    std::shared_ptr<SampleSchool> school_;
};

// Goes through three stages on one screen: the first page fails, the retry succeeds, and a later
// reload fails without taking the rows away.
TEST_P(FailedList, ShowsItsFailureAndRetryInItsAreaAndTheRetryLoadsIt) {
    const FailedListCase& c = listCase();
    const Failure& f = failure();
    // The edition comes first, then the replies, then the sign-in, which needs the replies to
    // succeed.
    runAs(c.edition);
    serve();
    std::string signInFailure;
    ASSERT_TRUE(SampleSchool::signInAs(c.roleType, &signInFailure)) << signInFailure;
    // Polling would go on sending requests of its own, so it is stopped before the wait for
    // everything to finish.
    UserManager::sharedUserManager()->stopMessagePolling();
    WAIT_FOR(nothingUnderWay());
    letTimePass();
    // The failure is set up after the sign-in, which must succeed, and before the screen opens, so
    // that the very first page meets it.
    if (f.refused) {
        refuse();
    } else {
        platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kNotReachable);
        // The helper learns of the change some time after the monitor, so the screen is opened
        // only once the helper reports no network.
        ASSERT_TRUE(WAIT_FOR(NetworkHelper::sharedNetworkHelper()->isNoNetwork()));
    }
    ListScreen list = c.open();
    auto nav = host(list.screen);
    // The button is looked for within the list's own table, next to the text of this failure, and
    // is kept for the tap further down.
    auto retry = waitForShownFailureRetry(*list.screen->view(), *list.table(), f.text);
    ASSERT_TRUE(retry);
    EXPECT_EQ(list.rows(), 0u);
    // A failed list must not claim to be empty, as the reader would take a fault for an answer.
    if (c.emptyText) {
        EXPECT_FALSE(showsText(c.emptyText));
    }
    EXPECT_FALSE(nav->isNavigationBarHidden());
    if (c.header) {
        auto header = byText(c.header);
        // The header is asserted before it is dereferenced; it must lie wholly inside the table,
        // so a failure view that pushes it out of sight does not pass.
        ASSERT_TRUE(header);
        EXPECT_TRUE(wholeInTable(*header, *list.table())) << "the header stays above the failure";
    }
    if (f.refused) {
        // The screen's own pop-up, or none.
        EXPECT_EQ(textsHold(progressOverlayTexts(overlayIsShown), c.popUp ? c.popUp : kRefusal), c.popUp != nullptr);
    }

    // Changes nothing for a refusal, where the network was never down; in the other case the wait
    // keeps the retry from running while the helper still reports no network.
    platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kReachableViaWiFi);
    ASSERT_TRUE(WAIT_FOR(NetworkHelper::sharedNetworkHelper()->isNetworkAvailable()));
    // The good replies must be back before the tap, or the retry would meet the refusal again.
    serve();
    ASSERT_TRUE(tap(*retry));
    // Rows alone are not enough: the spinner has to be gone too, so that the checks below see the
    // finished screen.
    ASSERT_TRUE(WAIT_FOR(list.rows() > 0 && quiet(*list.screen->view())));
    EXPECT_FALSE(showsText(f.text));
    EXPECT_GT(cellsShown(*list.table()), 0u);

    // A reload that fails keeps the rows, with no failure over them.
    if (!list.reload) return;
    const size_t rows = list.rows();
    refuse();
    // Taken after the retry has finished and before the reload, so that a higher count can only
    // come from the reload.
    const size_t before = asked();
    list.reload();
    // Without the count the wait could end at once, before the reload had sent anything, and the
    // checks below would pass on the untouched rows. The other two conditions wait for the answer
    // and for the spinner to go.
    ASSERT_TRUE(WAIT_FOR(asked() > before && nothingUnderWay() && quiet(*list.screen->view())));
    // Gives a failure view that comes up late the time to appear before its absence is checked.
    letTimePass(100);
    EXPECT_EQ(list.rows(), rows);
    EXPECT_FALSE(showsText(f.text));
    // The row count comes from the screen's data, while this looks at the table, so rows that are
    // kept but hidden would still fail.
    EXPECT_GT(cellsShown(*list.table()), 0u);
}

// Pairs each list with both failures, so one new row in kCases adds two tests.
INSTANTIATE_TEST_SUITE_P(Lists, FailedList,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kFailures)),
                         [](const auto& test) {
                             // Joins the two ids, for example "AppMarket" and "Refused" to
                             // "AppMarketRefused", so a single case can be picked by name.
                             return std::string(std::get<0>(test.param).id) + std::get<1>(test.param).id;
                         });

}  // namespace
