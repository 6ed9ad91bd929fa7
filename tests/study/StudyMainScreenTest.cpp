// The study main screen of "QuvKesmar" on the sample school: a parent's
// three sections with the banner block and the record rows, a teacher's
// app list alone, the 20-second refresh guard on the virtual clock, and the
// banner and study-button taps; a failed app list in every edition; and the
// look table's rows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/HttpTransport.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "study/CPModuleData.h"
#include "study/StudyBannerViews.h"
#include "study/StudyMainLook.h"
#include "study/StudyMainViewController.h"
#include "study/StudyMainViews.h"
#include "study/StudyPathViewController.h"
#include "tests/study/StudyFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/ListFailure.h"
#include "tests/support/Waiting.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

// Builds one stored record as the server sends it, the same moment under both "datetime" and "dt".
// A greater minutesAgo makes an older record, so records made with n * 10 minutes run newest first
// in the order of n.
json studyMainRecord(int64_t id, int minutesAgo) {
    const int64_t at = platform::Clock::nowMillis() - minutesAgo * 60'000LL;
    return {{"id", id},       {"thumb", ""}, {"score", 1}, {"description", "练习" + std::to_string(id)},
            {"datetime", at}, {"dt", at}};
}

}  // namespace

// Tests sign in first and then call open(), since the role decides which sections the screen has
// and which requests it sends. The screen and its navigation stack are kept here so that the
// helpers can reach them.
class StudyMainScreen : public StudyTest {
protected:
    // The edition is chosen and the sample answers are served before any screen exists. A failed
    // assertion here keeps the test body from running.
    void SetUp() override {
        StudyTest::SetUp();
        runAs("QuvKesmar");
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
    }

    // Waits for the app list alone. Banners and records come by requests of their own and may
    // still be under way on return, so tests that need them wait for them separately. A failed
    // assertion leaves only this helper, not the calling test.
    void open() {
        screen = std::make_shared<StudyMainViewController>();
        nav = host(screen);
        ASSERT_TRUE(WAIT_FOR(!screen->cpListDataSource().empty() && quiet(*screen->view())));
        letTimePass();
    }

    // The texts of the section headers, top to bottom.
    std::vector<std::string> headerTitles() {
        std::vector<std::string> titles;
        auto& table = *screen->tableView;
        for (long section = 0; section < table.numberOfSections(); ++section) {
            // A header that is not a StudySectionView is listed as "-", which keeps the titles in
            // step with their section numbers.
            auto header = std::dynamic_pointer_cast<StudySectionView>(screen->viewForHeaderInSection(table, section));
            titles.push_back(header ? header->titleLabel()->text() : "-");
        }
        return titles;
    }

    // The button title of the record section's last row, or its record texts.
    std::vector<std::string> recordRows() {
        // Asks the screen for the cells directly rather than reading the visible ones, so rows
        // scrolled out of sight are listed too. Section 1 holds the records only for a parent. A
        // row with a button is written in brackets, which sets it apart from a record's text.
        std::vector<std::string> rows;
        auto& table = *screen->tableView;
        for (long row = 0; row < table.numberOfRowsInSection(1); ++row) {
            auto cell = std::dynamic_pointer_cast<StudyLineMainTableViewCell>(
                screen->cellForRowAtIndexPath(table, ui::IndexPath::forRow(row, 1)));
            // Passing the cell as the root keeps buttons elsewhere on the screen out of the
            // result.
            auto button = ui::EventInjector::findAll(
                [](const ui::View& v) { return dynamic_cast<const ui::Button*>(&v) != nullptr; }, cell.get());
            if (!button.empty()) {
                rows.push_back(
                    "[" +
                    std::dynamic_pointer_cast<ui::Button>(button[0])->titleForState(ui::StateNormal).value_or("") +
                    "]");
            } else {
                rows.push_back(cell->studyTitle()->text());
            }
        }
        return rows;
    }

    // Taps the study button (the record section's last row, scrolled to first).
    bool tapStudyButton(const std::string& title) {
        auto& table = *screen->tableView;
        // The scroll is not animated and the layout is forced right after it, so the button has
        // its final place on the screen before the tap looks for its title.
        table.scrollToRowAtIndexPath(ui::IndexPath::forRow(table.numberOfRowsInSection(1) - 1, 1),
                                     ui::TableViewScrollPosition::Middle, false);
        window->layoutIfNeeded();
        return tapText(title);
    }

    // Whether every slot of the banner block shows its downloaded picture.
    bool bannerPicturesLoaded() {
        // A picture less than 2 wide counts as not yet loaded. With no slots at all the answer is
        // true, so the banner block has to be filled before this is asked.
        for (const auto& slot : screen->bannerModel()->bannerArray()) {
            if (!slot->image() || slot->image()->size().width < 2) return false;
        }
        return true;
    }

    std::shared_ptr<StudyMainViewController> screen;
    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(StudyMainScreen, AParentSeesBannersRecordsAndAppsAndTheBannerOpensItsPage) {
    signIn(2);
    open();
    // open() returned on the app list, so the banner block and the records are awaited here before
    // the three sections are read.
    ASSERT_TRUE(WAIT_FOR(screen->bannerDic().has_value() && !screen->scoreArray().empty()));
    letTimePass();
    EXPECT_EQ(headerTitles(), (std::vector<std::string>{"马上学习", "我孩子的学习轨迹", "精品推荐"}));
    EXPECT_EQ(screen->getBannerModeType(), 4) << "the sample's template 5_1";
    EXPECT_DOUBLE_EQ(screen->heightForRowAtIndexPath(*screen->tableView, ui::IndexPath::forRow(0, 0)),
                     StudyBannerModel::heightForBannerModelType(4));
    EXPECT_EQ(cpBodies(CPModuleData::kScoreCmd).at(0)["pullType"], 1);
    EXPECT_EQ(screen->totalScore(), 14);
    // Only the two newest records get a row and the button counts the rest: a total of 14 less the
    // 2 shown gives 12.
    EXPECT_EQ(recordRows(), (std::vector<std::string>{"读完《小猫钓鱼》并答对3题", "完成20以内加法20道",
                                                      "[您的小孩还有12条学习记录]"}));
    // The pictures are downloads of their own, which end after the banner data is in; the
    // screenshot would otherwise show empty slots.
    ASSERT_TRUE(WAIT_FOR(bannerPicturesLoaded()));
    window->layoutIfNeeded();
    keepScreenshot("study-main-parent");

    auto banner = screen->bannerModel();
    ASSERT_EQ(banner->bannerArray().size(), 5u);
    // Index 1 is the second of the five slots. Its tap has two effects checked below: the page
    // that opens and the event that is logged.
    ASSERT_TRUE(tap(*banner->bannerArray()[1]));
    ASSERT_TRUE(WAIT_FOR(top<BaseWebViewController>(*nav) != nullptr));
    EXPECT_EQ(top<BaseWebViewController>(*nav)->urlString, backend.baseUrl() + "/sample-pages/learning.html");
    const auto codes = events();
    EXPECT_NE(std::find(codes.begin(), codes.end(), "study_third_module"), codes.end());
    nav->popToRootViewController(false);
    letTimePass();
    // Coming back refreshes the tab under a loading prompt, which takes the
    // taps until the answers have come (over real HTTP: later on a busy machine).
    ASSERT_TRUE(WAIT_FOR(HttpTransport::shared()->transfersUnderWay() == 0));
    WAIT_FOR(nothingUnderWay());
    letTimePass();

    ASSERT_TRUE(tapStudyButton("您的小孩还有12条学习记录"));
    ASSERT_TRUE(WAIT_FOR(top<StudyPathViewController>(*nav) != nullptr));
    EXPECT_FALSE(screen->isLoading()) << "coming back refreshes";
}

// The record section by what is stored: its rows and its button.
TEST_F(StudyMainScreen, TheRecordRowsFollowTheStoredRecordsAndTheTotal) {
    // The reply's item count and its total are set apart, because the button goes by the total
    // while the rows go by the items.
    struct Case {
        const char* name;
        int records;
        int total;
        std::vector<std::string> rows;
        bool opensPath;
    };
    // At most two records are shown and the button tells what is left of the total. Seven records
    // with a total of 12 show two rows and 12 - 2 = 10 on the button, not 12 - 7 = 5. The path
    // opens only where records remain beyond the rows shown.
    const Case cases[] = {
        {.name = "none", .records = 0, .total = 0, .rows = {"[您的小孩还没有学习记录]"}, .opensPath = false},
        {.name = "one", .records = 1, .total = 1, .rows = {"练习1", "[没有更多学习记录]"}, .opensPath = false},
        {.name = "two of two",
         .records = 2,
         .total = 2,
         .rows = {"练习1", "练习2", "[没有更多学习记录]"},
         .opensPath = false},
        {.name = "seven of twelve",
         .records = 7,
         .total = 12,
         .rows = {"练习1", "练习2", "[您的小孩还有10条学习记录]"},
         .opensPath = true},
    };
    signIn(2);
    // Counts the record requests expected so far. The recorded requests are not cleared between
    // cases, so the third case waits for the third request.
    size_t asked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++asked;
        json items = json::array();
        for (int n = 1; n <= c.records; ++n) items.push_back(studyMainRecord(n, n * 10));
        // Set before the screen is made, because its first appearance already sends the request.
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kScoreCmd, {{"total", c.total}, {"items", items}});
        screen = std::make_shared<StudyMainViewController>();
        nav = host(screen);
        // The records' reply is in once its request went and the queues are idle.
        ASSERT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kScoreCmd).size() == asked));
        WAIT_FOR(nothingUnderWay());
        // In the first case a total of 0 alone would not prove that the answer arrived, which is
        // why the request is awaited before this.
        ASSERT_TRUE(WAIT_FOR(screen->totalScore() == c.total && quiet(*screen->view())));
        letTimePass();
        EXPECT_EQ(recordRows(), c.rows);
        // Cuts off the brackets that recordRows() added. Each is a single byte, so dropping the
        // first and the last byte leaves the Chinese title whole.
        const std::string button = c.rows.back().substr(1, c.rows.back().size() - 2);
        ASSERT_TRUE(tapStudyButton(button));
        // Two of the outcomes are that no page opens, which gives nothing to wait for, so every
        // case gets the same fixed time.
        letTimePass();
        EXPECT_EQ(top<StudyPathViewController>(*nav) != nullptr, c.opensPath);
        // Takes the old screen out of the window so that the next case starts from a fresh one.
        window->setRootViewController(nullptr);
        letTimePass();
    }
}

TEST_F(StudyMainScreen, ATeacherSeesTheAppsAloneAndAsksForNoBannersOrRecords) {
    signIn(1);
    open();
    EXPECT_EQ(headerTitles(), std::vector<std::string>{"精品推荐"});
    // A teacher's table has one section, so its section 0 has to be mapped to the app kind; for a
    // parent, section 0 is the banner block.
    EXPECT_EQ(screen->changeTeacherSectionToParent(0), StudyMainViewController::kAppKind);
    EXPECT_DOUBLE_EQ(screen->tableView->frame().height(), screen->screenSize.height);
    EXPECT_DOUBLE_EQ(screen->heightForRowAtIndexPath(*screen->tableView, ui::IndexPath::forRow(0, 0)), 150);
    // Gives a late request the time to show up before the checks that none was sent.
    letTimePass();
    EXPECT_TRUE(cpBodies(CPModuleData::kBannersCmd).empty());
    EXPECT_TRUE(cpBodies(CPModuleData::kScoreCmd).empty());
    keepScreenshot("study-main-teacher");
}

// An appearance within 20 seconds of the last refresh start does not refresh;
// one after does.
TEST_F(StudyMainScreen, TheRefreshGuardHoldsForTwentySecondsOnTheVirtualClock) {
    signIn(2);
    open();
    // Exactly one request of each kind is the baseline that the later counts are measured against.
    ASSERT_TRUE(
        WAIT_FOR(cpBodies(CPModuleData::kBannersCmd).size() == 1 && cpBodies(CPModuleData::kScoreCmd).size() == 1));
    ASSERT_EQ(cpBodies(CPModuleData::kCPListCmd).size(), 1u);
    auto appearAgain = [&] {
        nav->pushViewController(std::make_shared<StudyStandIn>(), false);
        letTimePass(100);
        nav->popViewController(false);
        letTimePass(100);
    };
    // The pop comes 15,100 ms after this point's start, still inside the 20 seconds. The skipped
    // refresh must not restart the count.
    letTimePass(15'000);
    appearAgain();
    letTimePass();
    EXPECT_EQ(cpBodies(CPModuleData::kCPListCmd).size(), 1u) << "within 20 seconds";
    // Together with the 15,000 ms and the 200 ms of the first reappearance this makes at least
    // 20,200 ms since the first refresh, so the next appearance is past the limit.
    letTimePass(5'000);
    appearAgain();
    EXPECT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kCPListCmd).size() == 2 &&
                         cpBodies(CPModuleData::kBannersCmd).size() == 2 &&
                         cpBodies(CPModuleData::kScoreCmd).size() == 2))
        << "after 20 seconds the apps, the banners and the records are asked for again";
    // A second look after more time shows that the one appearance did not ask twice.
    letTimePass();
    EXPECT_EQ(cpBodies(CPModuleData::kCPListCmd).size(), 2u);
}

// A failed app list with no app shown shows its failure and "再试一次"
// under the sections, in every edition's look, never "暂无学习应用" over the
// screen; the bar stays, and the retry that then succeeds shows the apps.
TEST_F(StudyMainScreen, AFailedListShowsItsFailureAndRetryInEveryEdition) {
    for (const auto& [name, row] : editionRows(StudyMainLook::table())) {
        SCOPED_TRACE(name);
        runAs(name);
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        // A teacher's screen asks for no banners or records in this edition, which leaves the app
        // list as what decides the outcome.
        signIn(1);
        // Comes after the sample's answers, because serving those again puts the list's good
        // answer back, as is done below before the retry.
        replyFailure(DataConfig::GET_CP_MODULE(), CPModuleData::kCPListCmd, 0, "应用列表暂不可用");
        screen = std::make_shared<StudyMainViewController>();
        nav = host(screen);
        auto retry =
            waitForShownFailureRetry(*screen->view(), *screen->tableView, QuvUIDataPromptHelper::kDataErrorText);
        ASSERT_TRUE(retry);
        EXPECT_FALSE(showsText("暂无学习应用"));
        EXPECT_FALSE(nav->isNavigationBarHidden());

        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        ASSERT_TRUE(tap(*retry));
        ASSERT_TRUE(WAIT_FOR(!screen->cpListDataSource().empty() && quiet(*screen->view())));
        // Once apps are shown the table must have no footer left under them.
        EXPECT_FALSE(screen->tableView->tableFooterView());
        EXPECT_FALSE(cellsOf(*screen->tableView).empty());
        window->setRootViewController(nullptr);
        // Clears the user so that the next edition begins signed out and its sign-in takes effect
        // on a new screen.
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        letTimePass(3000);
    }
}

TEST(StudyMainLooks, EveryEditionsRow) {
    struct Row {
        const char* edition;
        // Four flags cover seven fields of the look: hidesEmptyListHeader is expected to equal
        // appsOnly, and drawsAvatar and showsGuide to equal checksLevel. An edition that breaks
        // one of these pairs needs a column of its own here.
        bool appsOnly, opensBanners, checksLevel, teacherFull;
    };
    const Row rows[] = {
        {.edition = edition::kTarsel,
         .appsOnly = true,
         .opensBanners = false,
         .checksLevel = false,
         .teacherFull = false},
        {.edition = edition::kSorvik,
         .appsOnly = true,
         .opensBanners = false,
         .checksLevel = false,
         .teacherFull = false},
        {.edition = edition::kPomra,
         .appsOnly = true,
         .opensBanners = false,
         .checksLevel = false,
         .teacherFull = false},
        {.edition = edition::kKesmar,
         .appsOnly = false,
         .opensBanners = true,
         .checksLevel = true,
         .teacherFull = true},
        {.edition = edition::kLunvar,
         .appsOnly = false,
         .opensBanners = true,
         .checksLevel = false,
         .teacherFull = false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.edition);
        const auto& look = StudyMainLook::of(r.edition);
        EXPECT_EQ(look.appsOnly, r.appsOnly);
        EXPECT_EQ(look.hidesEmptyListHeader, r.appsOnly);
        EXPECT_EQ(look.opensBanners, r.opensBanners);
        EXPECT_EQ(look.checksLevel, r.checksLevel);
        EXPECT_EQ(look.drawsAvatar, r.checksLevel);
        EXPECT_EQ(look.showsGuide, r.checksLevel);
        EXPECT_EQ(look.teacherTableFullHeight, r.teacherFull);
    }
}
