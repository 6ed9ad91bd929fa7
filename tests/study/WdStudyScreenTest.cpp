// The Wendaro study screen on the sample school: the three filters combine
// in the list request and stay through a refresh, the navigation buttons by
// role with the screens they open, the tool row and the banner pager, and
// the once-per-5-seconds reload on appearing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "desk/HomeModels.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "study/CPModuleData.h"
#include "study/DropDownFilterHost.h"
#include "study/DropDownMenuView.h"
#include "study/StudyBoardViews.h"
#include "study/StudyLooks.h"
#include "study/Wd_StudyMainViewController.h"
#include "tests/study/StudyFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/ListFailure.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/pagers/ADScrollView.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

using WdIds = std::vector<int64_t>;

WdIds wdListedIds(const std::vector<std::shared_ptr<CPModel>>& apps) {
    WdIds ids;
    for (const auto& app : apps) ids.push_back(app->cpId);
    return ids;
}

}  // namespace

class WdStudyScreen : public StudyTest {
protected:
    // The screen at the root of its stack in the edition, its list and its
    // filter entries in.
    void open(const char* edition, int roleType) {
        runAs(edition);
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        for (const char* name : {"StudyHistoryAndMyAppViewController", "CPTypeListViewController"}) standIn(name);
        if (roleType) signIn(roleType);
        backend.clearRequests();
        screen = std::make_shared<Wd_StudyMainViewController>();
        nav = host(screen);
        ASSERT_TRUE(waitFor("the study screen loaded", [&] {
            auto filters = screen->filters();
            return !screen->cpListDataSource().empty() && quiet(*screen->view()) &&
                   filters->studyCPCategoryArray().size() == 5 &&
                   (!roleType || filters->subjectListArray().size() == 4) &&
                   !screen->topStudyUtilityView()->topStudyUtilityArray.empty();
        }));
        letTimePass();
    }

    // Opens the section's grid from its bar button and taps the entry.
    void choose(long section, const std::string& entry) {
        auto filters = screen->filters();
        auto menu = filters->menuView();
        auto list = filters->listView();
        screen->tableView->setContentOffset({0, 0});
        window->layoutIfNeeded();
        ASSERT_TRUE(tap(*menu->buttonArray()[static_cast<size_t>(section)]));
        letTimePass(300);
        ASSERT_TRUE(list->isShow());
        window->layoutIfNeeded();
        std::shared_ptr<ui::View> cell;
        for (const auto& each : list->grid()->visibleCells()) {
            auto choice = std::dynamic_pointer_cast<DropDownListCell>(each);
            if (choice && choice->cpCategoryModel() && choice->cpCategoryModel()->category == entry) cell = each;
        }
        ASSERT_TRUE(cell) << entry;
        ASSERT_TRUE(tap(*cell));
        letTimePass(300);
        EXPECT_FALSE(list->isShow());
        EXPECT_EQ(menu->superview(), filters->sectionHeaderView().get()) << "the bar is back in its holder";
    }

    std::string menuTitle(long section) {
        window->layoutIfNeeded();
        auto label = screen->filters()->menuView()->buttonArray()[static_cast<size_t>(section)]->titleLabel();
        return label->attributedText() ? label->attributedText()->string() : label->text();
    }

    // Whether the section's bar button shows the text (the edition may mark it further).
    bool shows(long section, const std::string& text) { return menuTitle(section).rfind(text, 0) == 0; }

    std::shared_ptr<ui::View> barButton(bool left) {
        auto item =
            left ? screen->navigationItem()->leftBarButtonItem() : screen->navigationItem()->rightBarButtonItem();
        return item ? item->customView() : nullptr;
    }

    std::shared_ptr<Wd_StudyMainViewController> screen;
    std::shared_ptr<BaseNavigationViewController> nav;
};

// Each choice writes its own section's filter; the list request carries all
// three, and the apps are those the back end matched. A refresh keeps the
// filters in force while the titles return to the role's.
TEST_F(WdStudyScreen, TheWendaroFiltersCombineInTheListRequest) {
    open("QuvWendaro", 2);
    const auto first = cpBodies(CPModuleData::kCPListCmd);
    ASSERT_EQ(first.size(), 1u);
    for (const char* key : {"gradeId", "subjectId", "categoryId"}) EXPECT_EQ(first[0].value(key, -1), 0) << key;
    struct Step {
        long section;
        const char* entry;
        int64_t gradeId, subjectId, categoryId;
        WdIds apps;
    };
    const Step steps[] = {
        {.section = 0, .entry = "小学", .gradeId = 2, .subjectId = 0, .categoryId = 0, .apps = {3, 4, 5, 7, 8, 9}},
        {.section = 1, .entry = "语文", .gradeId = 2, .subjectId = 1, .categoryId = 0, .apps = {3, 7, 9}},
        {.section = 2, .entry = "阅读写字", .gradeId = 2, .subjectId = 1, .categoryId = 1, .apps = {3, 7, 9}},
        {.section = 1, .entry = "全部", .gradeId = 2, .subjectId = 0, .categoryId = 1, .apps = {3, 7, 9}},
        {.section = 2, .entry = "数学思维", .gradeId = 2, .subjectId = 0, .categoryId = 2, .apps = {4}},
        {.section = 0, .entry = "初中", .gradeId = 3, .subjectId = 0, .categoryId = 2, .apps = {}},
    };
    size_t sent = 1;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.entry);
        choose(step.section, step.entry);
        ++sent;
        ASSERT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kCPListCmd).size() == sent && quiet(*screen->view())));
        const json body = cpBodies(CPModuleData::kCPListCmd).back();
        EXPECT_EQ(body.value("gradeId", -1), step.gradeId);
        EXPECT_EQ(body.value("subjectId", -1), step.subjectId);
        EXPECT_EQ(body.value("categoryId", -1), step.categoryId);
        EXPECT_EQ(wdListedIds(screen->cpListDataSource()), step.apps);
        EXPECT_TRUE(shows(step.section, step.entry)) << menuTitle(step.section);
        EXPECT_EQ(screen->tableView->numberOfRowsInSection(1), static_cast<long>(step.apps.size()));
    }
    EXPECT_FALSE(screen->tableView->tableFooterView()) << "an empty reply is no failure";

    screen->refreshData();
    ASSERT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kCPListCmd).size() == sent + 1 && quiet(*screen->view())));
    const json again = cpBodies(CPModuleData::kCPListCmd).back();
    EXPECT_EQ(again.value("gradeId", -1), 3);
    EXPECT_EQ(again.value("categoryId", -1), 2);
    EXPECT_TRUE(shows(0, "学段") && shows(1, "学科") && shows(2, "内容"));
}

// A parent and nobody signed in get both buttons beside a W - 100 search
// box, a teacher neither beside a W - 20 one (and "类别" for the third
// filter); the buttons open the recent (1) and own (2) apps.
TEST_F(WdStudyScreen, TheNavigationButtonsFollowTheRole) {
    const double width = ui::Screen::main().bounds.width();
    struct Case {
        const char* name;
        int roleType;
        bool buttons;
        double searchWidth;
        const char* third;
    };
    const Case cases[] = {
        {.name = "parent", .roleType = 2, .buttons = true, .searchWidth = width - 100, .third = "内容"},
        {.name = "teacher", .roleType = 1, .buttons = false, .searchWidth = width - 20, .third = "类别"},
        {.name = "nobody", .roleType = 0, .buttons = true, .searchWidth = width - 100, .third = "内容"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.roleType) QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        open("QuvWendaroProvince", c.roleType);
        EXPECT_EQ(nav->topViewController()->navigationItem()->titleView(), screen->navigationSearchButton());
        EXPECT_EQ(screen->navigationSearchButton()->frame().width(), c.searchWidth);
        EXPECT_TRUE(shows(2, c.third)) << menuTitle(2);
        EXPECT_EQ(barButton(true) != nullptr, c.buttons);
        EXPECT_EQ(barButton(false) != nullptr, c.buttons);
        if (c.roleType == 2) {
            for (bool left : {true, false}) {
                studyOpened().clear();
                ASSERT_TRUE(tap(*barButton(left)));
                letTimePass();
                ASSERT_EQ(openedNames(), std::vector<std::string>{"StudyHistoryAndMyAppViewController"});
                EXPECT_EQ(route::number(studyOpened()[0].parameters, "vcType"), left ? 1 : 2);
                nav->popToRootViewController(false);
                letTimePass();
            }
        }
        window->setRootViewController(nullptr);
        letTimePass();
    }
}

// The tool row holds the recommended types and opens a type's list with its
// name; the banner pager heads the table with the list's advertisements and
// a tap opens the banner's page. Appearing again within 5 seconds loads
// nothing; after a parent's banner tap, or 5 seconds later, it loads.
TEST_F(WdStudyScreen, ToolRowBannersAndTheReloadHold) {
    open("QuvWendaro", 2);
    auto row = screen->topStudyUtilityView();
    ASSERT_EQ(row->topStudyUtilityArray.size(), 2u);
    EXPECT_EQ(screen->tableView->tableHeaderView(), screen->adScrollView());
    EXPECT_EQ(screen->adScrollView()->dataSource().size(), screen->advImgNameList().size());
    EXPECT_FALSE(screen->advImgNameList().empty());
    keepScreenshot("wd-study");

    window->layoutIfNeeded();
    auto second = row->utilityMainCollectionView->cellForItemAtIndexPath(ui::IndexPath::forItem(1, 0));
    ASSERT_TRUE(second);
    ASSERT_TRUE(tap(*second));
    letTimePass();
    ASSERT_EQ(openedNames(), std::vector<std::string>{"CPTypeListViewController"});
    EXPECT_EQ(route::number(studyOpened()[0].parameters, "typeId"), row->topStudyUtilityArray[1]->typeId);
    EXPECT_EQ(route::text(studyOpened()[0].parameters, "title"), row->topStudyUtilityArray[1]->name.value_or(""));
    backend.clearRequests();
    nav->popToRootViewController(false);
    letTimePass();
    EXPECT_TRUE(cpBodies(CPModuleData::kCPListCmd).empty()) << "back within 5 seconds";
    // Once the hold is over, the next appearance loads.
    letTimePass(static_cast<int>(Wd_StudyMainViewController::kReloadHold.count()));
    EXPECT_FALSE(screen->isLoading());
    ASSERT_TRUE(tap(*second));
    letTimePass();
    nav->popToRootViewController(false);
    ASSERT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kCPListCmd).size() == 1 && quiet(*screen->view())));
    backend.clearRequests();

    screen->tableView->setContentOffset({0, 0});
    ASSERT_TRUE(tap(*screen->adScrollView()));
    ASSERT_TRUE(WAIT_FOR(top<BaseWebViewController>(*nav) != nullptr));
    ASSERT_TRUE(screen->currentAdvModel() && screen->currentAdvModel()->adUrl);
    EXPECT_NE(top<BaseWebViewController>(*nav)->urlString.find(*screen->currentAdvModel()->adUrl), std::string::npos);
    EXPECT_FALSE(screen->isLoading());
    nav->popToRootViewController(false);
    ASSERT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kCPListCmd).size() == 1 && quiet(*screen->view())));

    screen->adScrollView()->TapActionBlock(static_cast<long>(screen->advImgNameList().size()));
    letTimePass();
    EXPECT_EQ(nav->topViewController(), screen) << "an index outside the list opens nothing";
}

TEST_F(WdStudyScreen, TheLookByEdition) {
    struct Case {
        const char* edition;
        bool asksSignIn, bannerNeedsSignIn;
    };
    const Case cases[] = {
        {.edition = "QuvWendaro", .asksSignIn = false, .bannerNeedsSignIn = false},
        {.edition = "QuvWendaroProvince", .asksSignIn = false, .bannerNeedsSignIn = false},
        {.edition = "QuvTarsel", .asksSignIn = true, .bannerNeedsSignIn = true},
        {.edition = "QuvSorvik", .asksSignIn = true, .bannerNeedsSignIn = true},
        {.edition = "QuvPomra", .asksSignIn = true, .bannerNeedsSignIn = true},
        {.edition = "QuvKesmar", .asksSignIn = true, .bannerNeedsSignIn = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        const auto& look = WdStudyLook::of(c.edition);
        EXPECT_EQ(look.asksSignInOnAppear, c.asksSignIn);
        EXPECT_EQ(look.bannerNeedsSignIn, c.bannerNeedsSignIn);
    }
}

// Outside the Wendaro editions nobody signed in sees the not-signed-in
// prompt and nothing loads.
TEST_F(WdStudyScreen, SignedOutOutsideWendaroThePromptAndNothingLoads) {
    runAs("QuvTarsel");
    ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    backend.clearRequests();
    screen = std::make_shared<Wd_StudyMainViewController>();
    nav = host(screen);
    letTimePass(2000);
    EXPECT_TRUE(ui::EventInjector::findByTag(BaseViewController::kLoginPromptTag, screen->view().get()));
    EXPECT_TRUE(cpBodies(CPModuleData::kCPListCmd).empty());
}

// A list that fails with no app shown shows its failure and "再试一次" under
// the tool row and the filter bar in every edition's look, the bar with its
// search box kept; the retry that then succeeds shows the apps. A failure
// while apps are shown keeps them.
TEST_F(WdStudyScreen, AFailedListShowsItsFailureAndRetryAndShownAppsStay) {
    for (const auto& [name, row] : editionRows(WdStudyLook::table())) {
        SCOPED_TRACE(name);
        runAs(name);
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        signIn(2);
        replyFailure(DataConfig::GET_CP_MODULE(), CPModuleData::kCPListCmd, 0, "应用列表暂不可用");
        screen = std::make_shared<Wd_StudyMainViewController>();
        nav = host(screen);
        auto retry =
            waitForShownFailureRetry(*screen->view(), *screen->tableView, QuvUIDataPromptHelper::kDataErrorText);
        ASSERT_TRUE(retry);
        EXPECT_FALSE(showsText("暂无学习应用"));
        EXPECT_FALSE(nav->isNavigationBarHidden());
        EXPECT_TRUE(reachable(*screen->navigationSearchButton()));

        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        ASSERT_TRUE(tap(*retry));
        ASSERT_TRUE(WAIT_FOR(!screen->cpListDataSource().empty() && quiet(*screen->view())));
        EXPECT_FALSE(screen->tableView->tableFooterView());
        EXPECT_FALSE(showsText(QuvUIDataPromptHelper::kDataErrorText));

        const auto shown = screen->cpListDataSource().size();
        replyFailure(DataConfig::GET_CP_MODULE(), CPModuleData::kCPListCmd, 0, "应用列表暂不可用");
        screen->refreshData();
        ASSERT_TRUE(
            WAIT_FOR(quiet(*screen->view()) && textsHold(progressOverlayTexts(overlayIsShown), "应用列表暂不可用")));
        EXPECT_EQ(screen->cpListDataSource().size(), shown);
        EXPECT_FALSE(screen->tableView->tableFooterView());
        window->setRootViewController(nullptr);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        letTimePass(3000);
    }
}
