// The study tab on the sample school: its first load signed in and out, the
// recently used row, a failed list, sign-out and sign-in, the filter bar and
// the filters it sends, and how the tab looks with recent apps.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "data/NetworkHelper.h"
#include "helpers/BaseHelperTheme.h"
#include "images/GridPhotoCollectionView.h"
#include "logic-bases/BaseLogicViewController.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "session/BasicModuleData.h"
#include "session/UserModuleData.h"
#include "study/CPModuleData.h"
#include "study/DropDownFilterHost.h"
#include "study/DropDownMenuView.h"
#include "study/StudyCells.h"
#include "study/StudyForSorvikViewController.h"
#include "study/StudyLooks.h"
#include "tests/study/StudyFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/LearningAppItems.h"
#include "tests/support/ListFailure.h"
#include "tests/support/ShownText.h"
#include "tests/support/Waiting.h"
#include "views/buttons/CellButton.h"
#include "views/buttons/NbButton.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;
using platform::ui::Rect;

namespace {

using Ids = std::vector<int64_t>;

Ids listedIds(const std::vector<std::shared_ptr<CPModel>>& apps) {
    Ids ids;
    for (const auto& app : apps) ids.push_back(app->cpId);
    return ids;
}

}  // namespace

class StudyTab : public StudyTest {
protected:
    void TearDown() override {
        platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kReachableViaWiFi);
        StudyTest::TearDown();
    }
    // The tab at the root of its stack, with its first answers in.
    void open(bool withRecent) {
        tab = std::make_shared<StudyForSorvikViewController>();
        nav = host(tab);
        ASSERT_TRUE(WAIT_FOR(!tab->cpListDataSource().empty() && quiet(*tab->view()) &&
                             (!withRecent || !tab->lastStudyDataSource().empty())));
        letTimePass();
    }
    std::shared_ptr<StudyForSorvikViewController> tab;
    std::shared_ptr<BaseNavigationViewController> nav;
};

// The visible apps of the sample school, in its order; the recent row only
// for a signed-in role, the header as high as the row needs.
TEST_F(StudyTab, FirstLoadSignedInAndSignedOut) {
    struct Case {
        bool signedIn;
        Ids recent;
        double headerHeight;
    };
    const Case cases[] = {{.signedIn = true, .recent = {3, 5, 4}, .headerHeight = 255},
                          {.signedIn = false, .recent = {}, .headerHeight = 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signedIn ? "signed in" : "signed out");
        if (c.signedIn) signIn(2);
        backend.clearRequests();
        open(c.signedIn);
        EXPECT_EQ(listedIds(tab->cpListDataSource()), (Ids{3, 4, 5, 7, 8, 9}));
        EXPECT_EQ(listedIds(tab->lastStudyDataSource()), c.recent);
        EXPECT_EQ(tab->headerView()->frame().height(), c.headerHeight);
        EXPECT_EQ(tab->tableView->tableHeaderView(), tab->headerView());
        EXPECT_EQ(tab->headerStudyContainerView()->isHidden(), c.recent.empty());
        EXPECT_EQ(tab->collectionView()->numberOfItemsInSection(0), static_cast<long>(c.recent.size()));
        // Nothing covers the tab, and its bar is hidden.
        EXPECT_FALSE(ui::EventInjector::findByTag(BaseViewController::kLoginPromptTag, tab->view().get()));
        EXPECT_TRUE(nav->isNavigationBarHidden());
        // One card per app, its button by the order state.
        auto rowCell = [&](long row) {
            const auto path = ui::IndexPath::forRow(row, 0);
            tab->tableView->scrollToRowAtIndexPath(path, ui::TableViewScrollPosition::Middle, false);
            window->layoutIfNeeded();
            return std::dynamic_pointer_cast<StudyCPTableViewCell>(tab->tableView->cellForRowAtIndexPath(path));
        };
        auto first = rowCell(0);
        auto third = rowCell(2);
        ASSERT_TRUE(first && third);
        EXPECT_EQ(first->nameLabel()->text(), "示例阅读");
        EXPECT_EQ(first->handleBtn()->titleForState(ui::StateNormal), std::string("打开"));
        EXPECT_EQ(third->handleBtn()->titleForState(ui::StateNormal), std::string("详情"));
        const auto lists = cpBodies(CPModuleData::kCPListCmd);
        ASSERT_EQ(lists.size(), 1u);
        for (const char* key : {"dt", "gradeId", "subjectId", "categoryId"})
            EXPECT_EQ(lists[0].value(key, -1), 0) << key;
        ASSERT_TRUE(WAIT_FOR(!cpBodies(CPModuleData::kRecentCmd).empty()));
        EXPECT_EQ(cpBodies(CPModuleData::kRecentCmd).at(0).value("type", -1), 1);
        window->setRootViewController(nullptr);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    }
}

// A tapped recent app moves to the front before it opens; the row the
// server answers after the opening replaces the local order.
TEST_F(StudyTab, ATappedRecentAppMovesToTheFrontThenTheServersOrderComes) {
    signIn(2);
    open(true);
    ASSERT_EQ(listedIds(tab->lastStudyDataSource()), (Ids{3, 5, 4}));
    backend.onRequest(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kRecentCmd), [](const RecordedRequest&) {
        json body = envelope(1, "ok", CPModuleData::kRecentCmd);
        body["items"] = json::array({appItem(9), appItem(3), appItem(5), appItem(4), appItem(7)});
        return Reply{.body = body.dump()};
    });
    // The server's answer waits until the local order was seen.
    auto recentHold = backend.hold(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kRecentCmd));
    window->layoutIfNeeded();
    auto third = tab->collectionView()->cellForItemAtIndexPath(ui::IndexPath::forItem(2, 0));
    ASSERT_TRUE(third);
    ASSERT_TRUE(tap(*third));
    EXPECT_EQ(listedIds(tab->lastStudyDataSource()), (Ids{4, 3, 5}));
    recentHold.release();
    // The paid web app opens whatever it is: its page's address is asked for.
    ASSERT_TRUE(WAIT_FOR(!cpBodies(CPModuleData::kHtml5AuthCmd).empty()));
    EXPECT_EQ(cpBodies(CPModuleData::kHtml5AuthCmd).back().value("id", 0), 4);
    ASSERT_TRUE(WAIT_FOR(listedIds(tab->lastStudyDataSource()) == Ids{9, 3, 5, 4}));
}

// A list that fails with no app shown shows its failure and "再试一次" under
// the header and the filter bar, in every edition's look, never "暂无学习应用":
// the bar (or the status strip in its colour) and the search entry stay;
// the retry that then succeeds shows the apps.
TEST_F(StudyTab, AFailedListShowsItsFailureAndRetryUnderTheHeaderAndTheRetryLoadsTheApps) {
    struct Failure {
        const char* name;
        std::function<void()> fail;
        std::string text;
    };
    const Failure failures[] = {
        {.name = "refused by the server",
         .fail = [this] { replyFailure(DataConfig::GET_CP_MODULE(), CPModuleData::kCPListCmd, 0, "应用列表暂不可用"); },
         .text = QuvUIDataPromptHelper::kDataErrorText},
        {.name = "no network",
         .fail = [] { platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kNotReachable); },
         .text = QuvUIDataPromptHelper::kNoNetworkText},
    };
    for (const auto& [name, row] : editionRows(StudyTabLook::table())) {
        for (const auto& f : failures) {
            SCOPED_TRACE(name + ", " + f.name);
            runAs(name);
            ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
            signIn(2);
            NetworkHelper::sharedNetworkHelper();
            f.fail();
            tab = std::make_shared<StudyForSorvikViewController>();
            nav = host(tab);
            auto retry = waitForShownFailureRetry(*tab->view(), *tab->tableView, f.text);
            ASSERT_TRUE(retry);
            EXPECT_TRUE(tab->cpListDataSource().empty());
            EXPECT_FALSE(showsText("暂无学习应用"));
            EXPECT_EQ(nav->isNavigationBarHidden(), row->hidesNavigationBar);
            EXPECT_TRUE(wholeInTable(*tab->searchButton(), *tab->tableView)) << "the header stays";
            const ui::Color strip = screen()->pixel(2 * 160, 2 * 10);
            EXPECT_TRUE(near(strip, BaseHelperTheme::currentThemeColor())) << describe(strip);
            if (f.text == QuvUIDataPromptHelper::kDataErrorText) keepScreenshot("study-tab-failed-" + name);

            platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kReachableViaWiFi);
            ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
            ASSERT_TRUE(tap(*retry));
            ASSERT_TRUE(WAIT_FOR(tab->cpListDataSource().size() == 6 && quiet(*tab->view())));
            EXPECT_FALSE(tab->tableView->tableFooterView());
            EXPECT_FALSE(showsText(f.text));
            EXPECT_FALSE(cellsOf(*tab->tableView).empty());
            // Signed out, the apps kept from this answer are forgotten.
            window->setRootViewController(nullptr);
            tab.reset();
            nav.reset();
            letTimePass(3000);
            UserModuleData::logoutLocalAccount();
            letTimePass();
        }
    }
}

// A failure while apps are shown keeps them, with the failure's text alone;
// sign-out empties the recent row at once and keeps the apps; sign-in
// reloads both.
TEST_F(StudyTab, AFailureKeepsTheAppsShownAndSignOutEmptiesTheRecentRow) {
    signIn(2);
    open(true);
    replyFailure(DataConfig::GET_CP_MODULE(), CPModuleData::kCPListCmd, 0, "应用列表暂不可用");
    tab->refreshData();
    ASSERT_TRUE(WAIT_FOR(quiet(*tab->view()) && textsHold(progressOverlayTexts(overlayIsShown), "应用列表暂不可用")));
    EXPECT_EQ(tab->cpListDataSource().size(), 6u) << "the rows of the last reply stay";
    EXPECT_FALSE(tab->tableView->tableFooterView());
    EXPECT_FALSE(cellsOf(*tab->tableView).empty());

    // Sign-out: the recent row empties at once, the apps stay.
    platform::NotificationCenter::defaultCenter()->post(notification::kLogout);
    EXPECT_TRUE(tab->lastStudyDataSource().empty());
    EXPECT_TRUE(tab->headerStudyContainerView()->isHidden());
    EXPECT_EQ(tab->headerView()->frame().height(), StudyTabLook::current().recentRowTop);
    EXPECT_EQ(tab->cpListDataSource().size(), 6u);
    // Sign-in reloads both.
    ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
    backend.clearRequests();
    signIn(2);
    ASSERT_TRUE(WAIT_FOR(tab->lastStudyDataSource().size() == 3 && quiet(*tab->view())));
    EXPECT_EQ(cpBodies(CPModuleData::kCPListCmd).size(), 1u);
}

// The tab opened again shows the apps kept from the last answer at once,
// while the fresh answer is under way, and the fresh answer replaces them
// (and is kept in turn); a sign-out forgets what was kept.
TEST_F(StudyTab, TheAppsKeptFromTheLastAnswerShowFirstAndTheFreshAnswerReplacesThem) {
    signIn(2);
    open(true);
    ASSERT_EQ(listedIds(tab->cpListDataSource()), (Ids{3, 4, 5, 7, 8, 9}));
    window->setRootViewController(nullptr);
    letTimePass();
    const Route list = commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kCPListCmd);
    json fresh = envelope(1, "ok", CPModuleData::kCPListCmd);
    fresh["items"] = json::array({appItem(9), appItem(3, {{"name", "新的阅读"}})});
    backend.on(list, Reply{.body = fresh.dump()});
    // Opens the tab with its list's answer held: the apps listed once what is kept had its time.
    auto openHeld = [&](Hold& held) {
        held = backend.hold(list);
        const size_t asked = backend.requestsFor(list).size();
        tab = std::make_shared<StudyForSorvikViewController>();
        nav = host(tab);
        EXPECT_TRUE(WAIT_FOR(backend.requestsFor(list).size() > asked));
        // The read of what is kept runs on a global queue.
        WAIT_FOR(nothingUnderWay());
        letTimePass();
        return listedIds(tab->cpListDataSource());
    };
    {
        Hold held;
        EXPECT_EQ(openHeld(held), (Ids{3, 4, 5, 7, 8, 9}));
        window->layoutIfNeeded();
        auto first = std::dynamic_pointer_cast<StudyCPTableViewCell>(
            tab->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
        ASSERT_TRUE(first);
        EXPECT_EQ(first->nameLabel()->text(), "示例阅读");
        held.release();
        ASSERT_TRUE(WAIT_FOR(listedIds(tab->cpListDataSource()) == Ids{9, 3}));
        window->layoutIfNeeded();
        first = std::dynamic_pointer_cast<StudyCPTableViewCell>(
            tab->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0)));
        ASSERT_TRUE(first);
        EXPECT_EQ(first->nameLabel()->text(), "新的阅读");
    }
    // The fresh answer is what is kept now.
    window->setRootViewController(nullptr);
    letTimePass();
    {
        Hold held;
        EXPECT_EQ(openHeld(held), (Ids{9, 3}));
        held.release();
    }
    // A sign-out forgets it: signed in again, the tab waits for the answer (no tab asks before).
    window->setRootViewController(nullptr);
    tab.reset();
    nav.reset();
    letTimePass();
    UserModuleData::logoutLocalAccount();
    letTimePass();
    signIn(2);
    {
        Hold held;
        EXPECT_EQ(openHeld(held), (Ids{}));
        held.release();
    }
    ASSERT_TRUE(WAIT_FOR(listedIds(tab->cpListDataSource()) == Ids{9, 3}));
}

// The filter bar drops its grid under itself, writes a choice into its
// section's filter (the three combine) and a tap on the backdrop changes nothing.
TEST_F(StudyTab, TheFilterMenuSendsTheChosenFiltersTogether) {
    signIn(2);
    open(true);
    auto filters = tab->filters();
    auto menu = filters->menuView();
    auto list = filters->listView();
    tab->tableView->setContentOffset({0, 0});
    window->layoutIfNeeded();
    auto choose = [&](long section, const std::string& entry) {
        EXPECT_TRUE(tap(*menu->buttonArray()[static_cast<size_t>(section)]));
        letTimePass(300);
        EXPECT_TRUE(list->isShow());
        EXPECT_EQ(list->grid()->frame().height(), 155) << "the nominal height less 5";
        EXPECT_EQ(list->grid()->frame().y(), list->frame().maxY());
        window->layoutIfNeeded();
        // The choice's cell (its button takes no touches).
        std::shared_ptr<ui::View> cell;
        for (const auto& each : list->grid()->visibleCells()) {
            auto choice = std::dynamic_pointer_cast<DropDownListCell>(each);
            if (choice && choice->cpCategoryModel() && choice->cpCategoryModel()->category == entry) cell = each;
        }
        EXPECT_TRUE(cell && tap(*cell));
        letTimePass(300);
        EXPECT_FALSE(list->isShow());
        EXPECT_FALSE(menu->isShow());
        EXPECT_EQ(menu->superview(), filters->sectionHeaderView().get()) << "the bar is back in its holder";
    };
    backend.clearRequests();
    choose(0, "小学");
    ASSERT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kCPListCmd).size() == 1 && quiet(*tab->view())));
    window->layoutIfNeeded();
    ASSERT_TRUE(menu->buttonArray()[0]->titleLabel()->attributedText());
    EXPECT_EQ(menu->buttonArray()[0]->titleLabel()->attributedText()->string(), "小学");
    ASSERT_TRUE(WAIT_FOR(filters->studyCPCategoryArray().size() == 5)) << "全部 and the four categories";
    choose(2, "数学思维");
    ASSERT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kCPListCmd).size() == 2 && quiet(*tab->view())));
    const json sent = cpBodies(CPModuleData::kCPListCmd).back();
    EXPECT_EQ(sent.value("gradeId", -1), 2);
    EXPECT_EQ(sent.value("subjectId", -1), 0);
    EXPECT_EQ(sent.value("categoryId", -1), 2);
    EXPECT_EQ(listedIds(tab->cpListDataSource()), (Ids{4})) << "the sample's primary-school maths app";

    // A tap on the backdrop closes the grid and sends nothing.
    // The role's subjects, which come with its base data after sign-in.
    ASSERT_TRUE(WAIT_FOR(BasicModuleData::sharedBasicModuleData()->localSubjectList().size() == 3));
    ASSERT_TRUE(tap(*menu->buttonArray()[1]));
    letTimePass(300);
    ASSERT_TRUE(list->isShow());
    EXPECT_EQ(filters->currentArray().size(), 4u) << "全部 and the sample's three subjects";
    EXPECT_TRUE(filters->currentArray()[0]->isSelected);
    input.tap(ui::Point{160, 520});
    letTimePass(300);
    EXPECT_FALSE(list->isShow());
    EXPECT_FALSE(menu->isShow());
    EXPECT_EQ(cpBodies(CPModuleData::kCPListCmd).size(), 2u);
}

TEST_F(StudyTab, TheTabWithRecentAppsAsDrawn) {
    signIn(2);
    open(true);
    letTimePass(2000);
    ASSERT_TRUE(WAIT_FOR(quiet(*tab->view())));
    keepScreenshot("study-tab");
    auto shot = screen();
    // The header picture's warm sky at the top, the white recent row below it.
    EXPECT_FALSE(near(shot->pixel(40, 20), ui::Color::white()));
    EXPECT_TRUE(near(shot->pixel(600, 2 * 140), ui::Color::white()));
}

// Every edition draws the header in its own look: QuvTarsel's picture, the
// others a strip of their theme colour under their bar; the search entry
// lies in it, clear of the recently-used row, and each recent app shows its
// name under its icon.
TEST_F(StudyTab, EachEditionDrawsItsHeaderInItsColoursWithTheRecentAppsNamed) {
    for (const auto& name : knownEditions()) {
        SCOPED_TRACE(name);
        runAs(name);
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        signIn(2);
        open(true);
        ASSERT_TRUE(WAIT_FOR(quiet(*tab->view())));
        const StudyTabLook& look = StudyTabLook::of(name);
        tab->tableView->setContentOffset({0, 0});
        window->layoutIfNeeded();

        auto strip = tab->headerStrip();
        EXPECT_EQ(strip->frame(), Rect(0, 0, 320, look.recentRowTop));
        EXPECT_EQ(strip->image() != nullptr, look.headerPicture);
        const Rect search = tab->searchButton()->frame();
        EXPECT_EQ(search.y(), look.searchTop);
        EXPECT_LE(search.maxY(), strip->frame().maxY()) << "the entry lies on the strip";
        EXPECT_FALSE(search.intersects(tab->headerStudyContainerView()->frame())) << "nor over the recent row";
        EXPECT_EQ(tab->headerStudyContainerView()->frame().y(), look.recentRowTop);

        // As drawn: the theme colour beside the entry, where QuvTarsel has its picture.
        auto shot = screen();
        const Rect onScreen = strip->convertRect(strip->bounds(), nullptr);
        const ui::Color beside = shot->pixel(2 * 4, static_cast<int>(2 * (onScreen.y() + look.searchTop / 2)));
        if (look.headerPicture) {
            EXPECT_FALSE(near(beside, BaseHelperTheme::currentThemeColor()));
        } else {
            EXPECT_TRUE(near(beside, BaseHelperTheme::currentThemeColor())) << "the theme colour under the bar";
            EXPECT_FALSE(near(beside, BaseHelperTheme::tarselThemeColor()));
        }

        // Each recent app's name whole under its icon.
        const auto& recent = tab->lastStudyDataSource();
        ASSERT_EQ(recent.size(), 3u);
        for (size_t i = 0; i < recent.size(); ++i) {
            auto cell = tab->collectionView()->cellForItemAtIndexPath(ui::IndexPath::forItem(static_cast<long>(i), 0));
            ASSERT_TRUE(cell);
            auto labels = ui::EventInjector::findAll(
                [&](const ui::View& v) {
                    auto label = dynamic_cast<const ui::Label*>(&v);
                    return label && label->text() == recent[i]->name;
                },
                cell.get());
            ASSERT_EQ(labels.size(), 1u) << recent[i]->name;
            auto label = std::dynamic_pointer_cast<ui::Label>(labels.front());
            const Rect shown = label->convertRect(label->bounds(), tab->collectionView().get());
            auto icon = std::dynamic_pointer_cast<BasePhotoCollectionViewCell>(cell)->thumbImageView();
            EXPECT_GE(shown.y(), icon->convertRect(icon->bounds(), tab->collectionView().get()).maxY());
            EXPECT_LE(shown.maxY(), tab->collectionView()->bounds().height());
            EXPECT_TRUE(labelShowsWholeText(*label));
        }
        keepScreenshot("study-tab-" + name);
        window->setRootViewController(nullptr);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    }
}

// A tab without its bar keeps the status bar off the list: the list starts
// below it and the strip under it has the bar's colour, scrolled or not.
TEST_F(StudyTab, WithoutItsBarTheListStartsBelowTheStatusBarOnTheBarsColour) {
    for (const auto& [name, row] : editionRows(StudyTabLook::table())) {
        const StudyTabLook& look = *row;
        SCOPED_TRACE(name);
        runAs(name);
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        signIn(2);
        open(false);
        ASSERT_TRUE(WAIT_FOR(quiet(*tab->view())));
        tab->tableView->setContentOffset({0, 300});
        window->layoutIfNeeded();
        const Rect list = tab->tableView->convertRect(tab->tableView->bounds(), nullptr);
        EXPECT_GE(list.y(), ui::Application::kStatusBarHeight) << "the list under the status bar";
        EXPECT_EQ(nav->isNavigationBarHidden(), look.hidesNavigationBar);
        auto shot = screen();
        ASSERT_TRUE(shot);
        const ui::Color statusBar = shot->pixel(2 * 160, 2 * 10);
        EXPECT_TRUE(near(statusBar, BaseHelperTheme::currentThemeColor())) << describe(statusBar);
        window->setRootViewController(nullptr);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    }
}

// A paid app opens its page through the shell's opener; any other pushes
// its detail, from the row and from its button alike.
TEST_F(StudyTab, ARowOpensAPaidAppsPageOrPushesTheDetail) {
    signIn(2);
    open(true);
    struct Case {
        const char* name;
        long row;
        bool button;
        int64_t detailOf;  // 0: the app's page opens
    };
    const Case cases[] = {
        {.name = "paid row", .row = 0, .button = false, .detailOf = 0},
        {.name = "paid button", .row = 1, .button = true, .detailOf = 0},
        {.name = "unpaid row", .row = 2, .button = false, .detailOf = 5},
        {.name = "unpaid button", .row = 3, .button = true, .detailOf = 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = ui::IndexPath::forRow(c.row, 0);
        tab->tableView->scrollToRowAtIndexPath(path, ui::TableViewScrollPosition::Middle, false);
        window->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<StudyCPTableViewCell>(tab->tableView->cellForRowAtIndexPath(path));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(c.button ? tap(*cell->handleBtn()) : tap(*cell));
        letTimePass();
        if (c.detailOf) {
            auto detail = top<CPDetailViewController>(*nav);
            ASSERT_TRUE(detail);
            EXPECT_EQ(detail->cpId, c.detailOf);
        } else {
            ASSERT_TRUE(WAIT_FOR(top<BaseWebViewController>(*nav) != nullptr && quiet(*tab->view())));
            EXPECT_EQ(top<BaseWebViewController>(*nav)->urlString, backend.baseUrl() + "/sample-pages/learning.html");
            EXPECT_FALSE(showsText(BaseLogicViewController::kQueueingText));
        }
        nav->popToRootViewController(false);
        letTimePass();
    }
}
