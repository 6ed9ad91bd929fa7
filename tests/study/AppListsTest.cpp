// The app search over the study tab (its history, kept for the role, filtering,
// clearing and results), the list of one type (its taps and usage event)
// and the recently used and ordered apps, on the sample school.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SearchBar.h"
#include "shell/PromptViews.h"
#include "study/CPModuleData.h"
#include "study/CPTypeListViewController.h"
#include "study/SearchListViewControler.h"
#include "study/StudyCells.h"
#include "study/StudyForSorvikViewController.h"
#include "study/StudyHistoryAndMyAppViewController.h"
#include "tests/study/StudyFixture.h"
#include "tests/support/LearningAppItems.h"
#include "tests/support/ListFailure.h"
#include "tests/support/Waiting.h"
#include "views/buttons/CellButton.h"
#include "views/buttons/NbButton.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

using Keywords = std::vector<std::string>;

// The history is one text under one key, its keywords joined by commas with the newest first, so
// "英语,口算" comes up as two rows. The key is asked for at each call and belongs to the role, so call
// this after the sign-in and before openSearch().
void storeHistory(const std::string& joined) {
    platform::UserDefaults::standard()->setString(joined, SearchListViewControler::historyKey());
}

std::string storedText() {
    return platform::UserDefaults::standard()->stringForKey(SearchListViewControler::historyKey()).value_or("<none>");
}

}  // namespace

// Each test starts with the tab loaded and no search open. A test may open several searches one
// after another: the stored history, the recorded requests and the navigation stack are shared by
// them, so what one search leaves behind is what the next one meets.
class AppSearch : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        signIn(2);
        tab = std::make_shared<StudyForSorvikViewController>();
        nav = host(tab);
        // The tab's own loading has to be over before a test reads the recorded requests or waits
        // for quiet. A failure here is fatal, so the test body is not run on a half-loaded tab.
        ASSERT_TRUE(WAIT_FOR(!tab->cpListDataSource().empty() && quiet(*tab->view())));
    }
    // The search laid over the window by the tab's search entry.
    std::shared_ptr<SearchListViewControler> openSearch() {
        // A fatal assertion needs a function that returns void, so a failed tap is only recorded
        // here. The function then goes on to return null when no search is found, and the callers
        // assert on that.
        EXPECT_TRUE(tap(*tab->searchButton()));
        letTimePass(400);
        // The search is a child of the navigation controller, not a pushed screen, so it is looked
        // for among the children. The first match is returned: a cancelled search still among them
        // would be taken for the new one, which is why the tests let time pass after each cancel.
        for (const auto& child : nav->childViewControllers()) {
            if (auto search = std::dynamic_pointer_cast<SearchListViewControler>(child)) return search;
        }
        return nullptr;
    }
    // Reads the keyword rows as the table shows them, not the data behind them. The layout pass
    // comes first so that the cells exist; a row without a cell gives "?", which fails the
    // comparison instead of dereferencing null.
    Keywords rows(SearchListViewControler& search) {
        Keywords shown;
        window->layoutIfNeeded();
        for (long row = 0; row < search.searchListTableView()->numberOfRowsInSection(0); ++row) {
            auto cell = search.searchListTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
            shown.push_back(cell ? cell->textLabel()->text() : "?");
        }
        return shown;
    }
    // True once the view is quiet and at least one search request is on record. An earlier
    // search's request meets the second half too, so call backend.clearRequests() before any
    // search but the first.
    bool untilSearched(SearchListViewControler& search) {
        return WAIT_FOR(quiet(*search.view()) && !cpBodies(CPModuleData::kSearchCmd).empty());
    }
    std::shared_ptr<StudyForSorvikViewController> tab;
    std::shared_ptr<BaseNavigationViewController> nav;
};

// One history goes through four searches, and each step relies on the one before. The stored text
// runs "英语,口算", then "阅读,英语,口算", then "英语,阅读,口算", which the tap leaves alone, then "" and at last
// "古诗".
TEST_F(AppSearch, TheHistoryIsStoredMovedToTheFrontFilteredAndCleared) {
    storeHistory("英语,口算");
    auto search = openSearch();
    ASSERT_TRUE(search);
    EXPECT_FALSE(search->isSearching());
    EXPECT_EQ(rows(*search), (Keywords{"英语", "口算"}));
    EXPECT_EQ(search->searchListTableView()->tableFooterView(), search->seatrchFootView());

    // The search key: the keyword goes to the front, stored at once, and is searched.
    ASSERT_TRUE(input.type("阅读"));
    ASSERT_TRUE(input.pressReturn());
    EXPECT_EQ(storedText(), "阅读,英语,口算");
    ASSERT_TRUE(untilSearched(*search));
    EXPECT_TRUE(search->isSearching());
    EXPECT_EQ(cpBodies(CPModuleData::kSearchCmd).back().value("keyword", ""), "阅读");
    // Fatal, because the next line indexes the first result.
    ASSERT_EQ(search->searchDataSource().size(), 1u);
    EXPECT_EQ(search->searchDataSource()[0]->name, "示例阅读");
    EXPECT_FALSE(search->searchListTableView()->tableFooterView() == search->seatrchFootView())
        << "the clear button goes for good";
    search->cancelSearchButtonAction();
    letTimePass(400);

    // A new search loads the history again; a keyword searched before moves
    // to the front and is there once; typing narrows the rows.
    search = openSearch();
    ASSERT_TRUE(search);
    EXPECT_EQ(rows(*search), (Keywords{"阅读", "英语", "口算"}));
    ASSERT_TRUE(input.type("语"));
    // A keyword matches when it holds the typed text anywhere, not just at its start: "语" is the
    // second character of "英语" and is in neither "阅读" nor "口算".
    EXPECT_EQ(rows(*search), (Keywords{"英语"}));
    // One backspace empties the field again, and an empty field filters nothing, so all three rows
    // return in their stored order.
    ASSERT_TRUE(input.pressBackspace());
    EXPECT_EQ(rows(*search), (Keywords{"阅读", "英语", "口算"}));
    // Without this the request for "阅读" would still be on record and untilSearched() could return
    // before "英语" was sent.
    backend.clearRequests();
    ASSERT_TRUE(input.type("英语"));
    ASSERT_TRUE(input.pressReturn());
    EXPECT_EQ(storedText(), "英语,阅读,口算");
    ASSERT_TRUE(untilSearched(*search));
    search->cancelSearchButtonAction();
    letTimePass(400);

    // A tap on a keyword searches it and leaves the history as it was.
    search = openSearch();
    ASSERT_TRUE(search);
    backend.clearRequests();
    // Row 2 is the last keyword, "口算". Picking the last one makes a wrong move to the front
    // visible: the stored text would then read "口算,英语,阅读".
    ASSERT_TRUE(tapRow(*search->searchListTableView(), 2));
    ASSERT_TRUE(untilSearched(*search));
    // The exact count matters here, as a tap that searched twice would still pass the check of the
    // last request.
    ASSERT_EQ(cpBodies(CPModuleData::kSearchCmd).size(), 1u);
    EXPECT_EQ(cpBodies(CPModuleData::kSearchCmd).back().value("keyword", ""), "口算");
    EXPECT_EQ(storedText(), "英语,阅读,口算");
    search->cancelSearchButtonAction();
    letTimePass(400);

    // Clearing stores nothing; the next search stores only its keyword.
    search = openSearch();
    ASSERT_TRUE(search);
    ASSERT_TRUE(tap(*ui::EventInjector::findByText(SearchListViewControler::kClearTitle, search->view().get())));
    EXPECT_EQ(storedText(), "");
    EXPECT_TRUE(rows(*search).empty());
    EXPECT_FALSE(ui::EventInjector::findByText(SearchListViewControler::kClearTitle, search->view().get()))
        << "nothing left to clear";
    ASSERT_TRUE(input.type("古诗"));
    ASSERT_TRUE(input.pressReturn());
    // The empty text counts as no keywords, not as one empty keyword, so there is no stray comma
    // as in "古诗,".
    EXPECT_EQ(storedText(), "古诗");
}

// "清除搜索历史" is offered over a history only.
TEST_F(AppSearch, TheClearRowIsOfferedOnlyOverAHistory) {
    // An absent key and an empty text are separate cases, as the second is what clearing leaves
    // behind. Hence the optional, with nullopt for the absent key.
    const struct {
        std::optional<std::string> stored;
        bool offered;
    } cases[] = {
        {.stored = std::nullopt, .offered = false},
        {.stored = "", .offered = false},
        {.stored = "口算", .offered = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<none>"));
        if (c.stored) {
            storeHistory(*c.stored);
        } else {
            // The defaults outlive a single case, so absence has to be made by removing the key
            // and not just assumed.
            platform::UserDefaults::standard()->removeObjectForKey(SearchListViewControler::historyKey());
        }
        auto search = openSearch();
        ASSERT_TRUE(search);
        window->layoutIfNeeded();
        auto clear = ui::EventInjector::findByText(SearchListViewControler::kClearTitle, search->view().get());
        // The lookup gives null when the text is not there, and the null test stops the visibility
        // call from dereferencing it. A label that exists but is hidden also counts as not
        // offered.
        EXPECT_EQ(clear && ui::EventInjector::isVisible(*clear), c.offered);
        EXPECT_EQ(search->searchListTableView()->tableFooterView() == search->seatrchFootView(), c.offered);
        // Closes this case's search, or the next openSearch() could return it again with the old
        // history.
        search->cancelSearchButtonAction();
        letTimePass(400);
    }
}

// A keyword that finds nothing says so; a found app hides the search and
// the tab pushes its detail.
TEST_F(AppSearch, NoResultSaysSoAndAPickedAppOpensItsDetail) {
    auto search = openSearch();
    ASSERT_TRUE(search);
    ASSERT_TRUE(input.type("天文"));
    ASSERT_TRUE(input.pressReturn());
    ASSERT_TRUE(untilSearched(*search));
    EXPECT_TRUE(showsText("暂无“天文”相关的cp应用"));
    EXPECT_TRUE(search->searchDataSource().empty());

    // Asks for the search directly, without the field. The wait is on the single result and not on
    // untilSearched(), because the request for "天文" is still on record and would satisfy that at
    // once.
    search->requestCPSearch("口算");
    ASSERT_TRUE(WAIT_FOR(search->searchDataSource().size() == 1 && quiet(*search->view())));
    EXPECT_FALSE(ui::EventInjector::findByTag(TzUIViewHelper::kPromptViewTag, search->view().get()))
        << "the next search removes the prompt";
    window->layoutIfNeeded();
    // Results use another cell type than the keyword rows, so the cast gives null if the table
    // still shows the history.
    auto row = std::dynamic_pointer_cast<StudyAppRecordCell>(
        search->searchListTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->titleLabel()->text(), "口算练习");
    EXPECT_TRUE(row->rightBtn()->isHidden());
    ASSERT_TRUE(tap(*row));
    letTimePass(400);
    // Having no superview means the view is off the screen. The test's own pointer keeps the
    // search alive, so it can still be asked.
    EXPECT_FALSE(search->view()->superview()) << "the search hid itself";
    auto detail = top<CPDetailViewController>(*nav);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->cpId, 4);
}

class AppListOfOneType : public StudyTest {};

// A row opens an app that opens at once, else records the usage event and
// pushes the detail; the card's button does the same without the event.
TEST_F(AppListOfOneType, TapsOpenTheAppOrItsDetail) {
    signIn(2);
    auto root = std::make_shared<StudyStandIn>();
    auto nav = host(root);
    // The route builds the list from its parameters: the title has to reach the screen, and type
    // 21 has to reach the request body, both of which are checked below.
    RouteHelper::navigationToVCWithSelf(root, CPTypeListViewController::kClassName, [](RouteParameters& p) {
        p["typeId"] = int64_t{21};
        p["title"] = std::string("阅读");
    });
    letTimePass();
    auto list = top<CPTypeListViewController>(*nav);
    ASSERT_TRUE(list);
    ASSERT_TRUE(WAIT_FOR(list->cpListDataSource().size() == 3 && quiet(*list->view())));
    EXPECT_EQ(list->title(), "阅读");
    EXPECT_EQ(cpBodies(CPModuleData::kRecommandedCmd).back().value("type", 0), 21);
    EXPECT_TRUE(list->noDataView()->isHidden());
    // The cell is looked up afresh at each call, after a layout pass, because the table may have
    // replaced it since the last case. Null means no such row or another cell type.
    auto cell = [&](long row) {
        window->layoutIfNeeded();
        return std::dynamic_pointer_cast<StudyCPTableViewCell>(
            list->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    };
    ASSERT_TRUE(cell(0) && cell(1));
    EXPECT_EQ(cell(0)->handleBtn()->titleForState(ui::StateNormal), std::string("打开"));
    EXPECT_EQ(cell(1)->handleBtn()->titleForState(ui::StateNormal), std::string("详情"));
    // Counts the event over the whole test so far; clearing the backend's requests between cases
    // is not relied on to reset it.
    auto recommendations = [&] {
        const auto heard = events();
        return std::count(heard.begin(), heard.end(), "study_third_recommendation");
    };

    struct Case {
        const char* name;
        long row;
        bool button;
        int64_t detailOf;  // 0: the app opens
        // A running total, not this case's own share. The first case raises it to 1 and the other
        // three add nothing, so all four rows say 1. Moving the first case down the table would
        // change the numbers of the rows before it.
        long events;
    };
    const Case cases[] = {
        {.name = "row of an unpaid app", .row = 1, .button = false, .detailOf = 5, .events = 1},
        {.name = "详情 of an unpaid app", .row = 2, .button = true, .detailOf = 9, .events = 1},
        {.name = "row of a paid app", .row = 0, .button = false, .detailOf = 0, .events = 1},
        {.name = "打开 of a paid app", .row = 0, .button = true, .detailOf = 0, .events = 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes sure that the last authorisation request read below was sent by this case: both
        // paid cases open app 3, so a leftover from the earlier one would look the same.
        backend.clearRequests();
        auto target = cell(c.row);
        ASSERT_TRUE(target);
        ASSERT_TRUE(c.button ? tap(*target->handleBtn()) : tap(*target));
        letTimePass();
        if (c.detailOf) {
            auto detail = top<CPDetailViewController>(*nav);
            ASSERT_TRUE(detail);
            EXPECT_EQ(detail->cpId, c.detailOf);
        } else {
            ASSERT_TRUE(WAIT_FOR(top<BaseWebViewController>(*nav) != nullptr && quiet(*list->view())));
            EXPECT_EQ(cpBodies(CPModuleData::kHtml5AuthCmd).back().value("id", 0), 3);
        }
        EXPECT_EQ(recommendations(), c.events);
        // Puts the list back on top without animation, as the next case taps a row in it.
        nav->popToViewController(list.get(), false);
        letTimePass();
    }
}

// An empty type says "暂无学习应用"; a failed load with no app shown says it
// failed, with "再试一次" and no "暂无学习应用"; the retry that then brings
// apps shows them, and a failure while they show keeps them.
TEST_F(AppListOfOneType, NoAppsSaySoAFailureOffersItsRetryAndShownAppsStay) {
    signIn(2);
    auto list = std::make_shared<CPTypeListViewController>();
    // The type is set before the list is hosted, so the first load already asks for it. No route
    // is involved here.
    list->setTypeId(99);
    host(list);
    ASSERT_TRUE(WAIT_FOR(!list->noDataView()->isHidden() && quiet(*list->view())));
    EXPECT_TRUE(showsText("暂无学习应用"));
    EXPECT_FALSE(list->tableView->tableFooterView());

    replyFailure(DataConfig::GET_CP_MODULE(), CPModuleData::kRecommandedCmd, 0, "类型不存在");
    list->refreshData();
    auto retry = waitForShownFailureRetry(*list->view(), *list->tableView, QuvUIDataPromptHelper::kDataErrorText);
    ASSERT_TRUE(retry);
    // A failure speaks in two places: the back end's own message goes to the overlay, while the
    // list shows the general error text with the retry.
    EXPECT_TRUE(textsHold(progressOverlayTexts(overlayIsShown), "类型不存在"));
    EXPECT_FALSE(showsText("暂无学习应用"));

    json reply = envelope(1, "ok", CPModuleData::kRecommandedCmd);
    reply["items"] = json::array({appItem(3)});
    // Replaces the failing reply for the same command before the retry is tapped, so that the tap
    // itself is what brings the app.
    backend.on(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kRecommandedCmd), Reply{.body = reply.dump()});
    ASSERT_TRUE(tap(*retry));
    ASSERT_TRUE(WAIT_FOR(list->cpListDataSource().size() == 1 && quiet(*list->view())));
    EXPECT_TRUE(list->noDataView()->isHidden());
    EXPECT_FALSE(list->tableView->tableFooterView());
    EXPECT_FALSE(cellsOf(*list->tableView).empty());

    replyFailure(DataConfig::GET_CP_MODULE(), CPModuleData::kRecommandedCmd, 0, "类型不存在");
    list->refreshData();
    // Waiting for the overlay text proves that the second failure has arrived. Quiet alone could
    // hold before that, and the checks below would then pass on the state left by the retry.
    ASSERT_TRUE(WAIT_FOR(quiet(*list->view()) && textsHold(progressOverlayTexts(overlayIsShown), "类型不存在")));
    EXPECT_EQ(list->cpListDataSource().size(), 1u);
    EXPECT_FALSE(list->tableView->tableFooterView());
    EXPECT_FALSE(cellsOf(*list->tableView).empty());
}

class RecentAndOrderedApps : public StudyTest {};

// Both lists are the same screen, told apart by vcType. That number decides the title, which apps
// are listed and whether a row has a line of text under its name.
TEST_F(RecentAndOrderedApps, EachTypeListsItsAppsAndEnterOpensOrShowsTheDetail) {
    signIn(2);
    struct Case {
        uint64_t vcType;
        std::string title;
        std::vector<std::string> names;
        bool subtitle;
    };
    const Case cases[] = {
        {.vcType = 1, .title = "最近使用", .names = {"示例阅读", "英语绘本", "口算练习"}, .subtitle = true},
        {.vcType = 2, .title = "我的应用", .names = {"示例阅读", "口算练习"}, .subtitle = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto root = std::make_shared<StudyStandIn>();
        auto nav = host(root);
        RouteHelper::navigationToVCWithSelf(root, StudyHistoryAndMyAppViewController::kClassName,
                                            [&c](RouteParameters& p) { p["vcType"] = static_cast<int64_t>(c.vcType); });
        letTimePass();
        auto list = top<StudyHistoryAndMyAppViewController>(*nav);
        ASSERT_TRUE(list);
        ASSERT_TRUE(WAIT_FOR(list->dataSource().size() == c.names.size() && quiet(*list->view())));
        EXPECT_EQ(list->title(), c.title);
        window->layoutIfNeeded();
        for (size_t row = 0; row < c.names.size(); ++row) {
            auto cell = std::dynamic_pointer_cast<StudyAppRecordCell>(
                list->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(static_cast<long>(row), 0)));
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->titleLabel()->text(), c.names[row]);
            EXPECT_EQ(cell->descLabel() != nullptr, c.subtitle);
            if (c.subtitle && row == 0) {
                // rfind with position 0 tests for a prefix: it gives 0 only if the text starts
                // with it. What follows "今天 " is not compared, since it varies with the clock.
                EXPECT_EQ(cell->descLabel()->text().rfind("最近学习时间:  今天 ", 0), 0u) << cell->descLabel()->text();
            }
        }
        // "进入": the recent row's second app is unpaid (its detail), the first paid (it opens).
        if (c.vcType == 1) {
            // The cast needs no check of its own, as the loop above has already asserted a cell of
            // this type for row 1.
            auto second = std::dynamic_pointer_cast<StudyAppRecordCell>(
                list->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0)));
            ASSERT_TRUE(tap(*second->rightBtn()));
            letTimePass();
            auto detail = top<CPDetailViewController>(*nav);
            ASSERT_TRUE(detail);
            EXPECT_EQ(detail->cpId, 5);
            nav->popToViewController(list.get(), false);
            letTimePass();
        }
        auto first = std::dynamic_pointer_cast<StudyAppRecordCell>(
            list->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
        ASSERT_TRUE(tap(*first->rightBtn()));
        ASSERT_TRUE(WAIT_FOR(top<BaseWebViewController>(*nav) != nullptr));
        // Takes this case's screens off the window before the next case hosts its own root.
        window->setRootViewController(nullptr);
    }
}

TEST_F(RecentAndOrderedApps, AnEmptyListSaysSo) {
    // The same command is answered with no items for both types, so the differing text can come
    // only from vcType.
    for (const auto& [type, text] :
         {std::pair{int64_t{1}, "暂无使用记录"}, std::pair{int64_t{2}, "暂无订购学习应用"}}) {
        SCOPED_TRACE(text);
        // State 1 with an empty array is a successful reply without apps, which is a different
        // thing from a failed load.
        json reply = envelope(1, "ok", CPModuleData::kRecentCmd);
        reply["items"] = json::array();
        backend.on(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kRecentCmd), Reply{.body = reply.dump()});
        auto list = std::make_shared<StudyHistoryAndMyAppViewController>();
        list->setVcType(static_cast<uint64_t>(type));
        host(list);
        ASSERT_TRUE(WAIT_FOR(quiet(*list->view()) && showsText(text)));
        auto prompt = ui::EventInjector::findByTag(TzUIViewHelper::kPromptViewTag, list->view().get());
        ASSERT_TRUE(prompt);
        // Fixes where the prompt sits: 100 down from the top of the view that holds it.
        EXPECT_EQ(prompt->frame().y(), 100);
    }
}
