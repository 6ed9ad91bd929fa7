// The app market on the sample school: its rows and prices, the cycling
// advertisement pager on the virtual clock, the 60-second hold of the loads
// an appearance starts, the advertisements' pages and the sign-in prompt.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "desk/HomeModels.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "study/CPMainViewController.h"
#include "study/CPModuleData.h"
#include "study/StudyLooks.h"
#include "tests/study/StudyFixture.h"
#include "tests/support/LearningAppItems.h"
#include "tests/support/Waiting.h"
#include "views/pagers/TzCycleScrollView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

class MarketScreen : public StudyTest {
protected:
    void open() {
        market = std::make_shared<CPMainViewController>();
        nav = host(market);
    }
    // Another screen over the market and back: the market appears again.
    void appearAgain() {
        auto over = std::make_shared<StudyStandIn>();
        nav->pushViewController(over, false);
        letTimePass(100);
        nav->popViewController(false);
        letTimePass(100);
    }
    size_t loads() { return cpBodies(CPModuleData::kCPListCmd).size(); }
    std::shared_ptr<CPMainViewController> market;
    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(MarketScreen, RowsPricesAndTheCyclingPager) {
    signIn(2);
    // The list comes while virtual time stands still, so the pager's clock starts there.
    auto hold = backend.hold(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kCPListCmd));
    open();
    hold.release();
    ASSERT_TRUE(WAIT_FOR(market->advImgNameList() && quiet(*market->view())));
    EXPECT_EQ(market->title(), CPMarketLook::of("QuvTarsel").parentTitle);
    EXPECT_EQ(market->title(), "学习");
    ASSERT_EQ(market->advImgNameList()->size(), 2u);
    EXPECT_EQ(market->tableView->rectForHeaderInSection(0).height(), 150);
    window->layoutIfNeeded();
    struct Row {
        long row;
        std::string name;
        std::optional<std::string> price;  // nullopt: hidden
    };
    for (const auto& r : {Row{.row = 0, .name = "示例阅读", .price = "5.00元/月"},
                          Row{.row = 1, .name = "口算练习", .price = "0.00元/月"},
                          Row{.row = 3, .name = "汉字书写", .price = "9.90元/月"}}) {
        SCOPED_TRACE(r.name);
        auto cell = std::dynamic_pointer_cast<CPBusinessCell>(
            market->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(r.row, 1)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->titleLabel()->text(), r.name);
        EXPECT_EQ(cell->priceLabel()->isHidden(), !r.price);
        if (r.price) {
            EXPECT_EQ(cell->priceLabel()->text(), *r.price);
        }
        EXPECT_EQ(cell->iconImgView()->frame().y(), 11.5);
    }
    // The pager turns every 3 seconds (a turn takes a moment) and starts
    // again after the last page.
    auto pager = market->advScrollView();
    EXPECT_EQ(pager->totalPageCount(), 2);
    EXPECT_EQ(pager->currentPageIndex(), 0);
    letTimePass(2800);
    EXPECT_EQ(pager->currentPageIndex(), 0);
    letTimePass(700);
    EXPECT_EQ(pager->currentPageIndex(), 1);
    letTimePass(3000);
    EXPECT_EQ(pager->currentPageIndex(), 0);

    // Once advertisements are in, appearing loads nothing; an advertisement opens its page.
    const size_t before = loads();
    appearAgain();
    EXPECT_EQ(loads(), before);
    pager->TapActionBlock(1);
    letTimePass();
    ASSERT_EQ(openedNames(), std::vector<std::string>{"WebViewController"});
    EXPECT_EQ(route::text(studyOpened()[0].parameters, "title"), "英语绘本");
    EXPECT_EQ(route::text(studyOpened()[0].parameters, "url"), backend.baseUrl() + "/sample-pages/learning.html");
    EXPECT_EQ(market->currentAdvModel()->adId, 5);
}

// Without advertisements an appearance loads at most once a minute.
TEST_F(MarketScreen, AppearingLoadsAtMostOnceAMinuteWithoutAdvertisements) {
    signIn(2);
    json reply = envelope(1, "ok", CPModuleData::kCPListCmd);
    reply["items"] = json::array();
    reply["advertisements"] = json::array();
    backend.on(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kCPListCmd), Reply{.body = reply.dump()});
    backend.clearRequests();
    open();
    ASSERT_TRUE(WAIT_FOR(market->advImgNameList() && quiet(*market->view())));
    EXPECT_EQ(loads(), 1u);
    EXPECT_EQ(market->tableView->rectForHeaderInSection(0).height(), 0) << "no advertisements: no pager";
    EXPECT_TRUE(showsText("暂无精品应用"));
    appearAgain();
    letTimePass(58000);
    appearAgain();
    EXPECT_EQ(loads(), 1u) << "within the minute";
    letTimePass(2000);
    appearAgain();
    ASSERT_TRUE(WAIT_FOR(loads() == 2 && quiet(*market->view())));
    // A pull-down loads whatever the hold says.
    market->requestCpList();
    ASSERT_TRUE(WAIT_FOR(loads() == 3));
}

TEST_F(MarketScreen, NobodySignedInSeesThePromptWhereTheEditionAsks) {
    struct Case {
        const char* edition;
        bool loads;
    };
    for (const auto& c : {Case{.edition = "QuvTarsel", .loads = false}, Case{.edition = "QuvOrvin", .loads = true}}) {
        SCOPED_TRACE(c.edition);
        runAs(c.edition);
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        backend.clearRequests();
        open();
        letTimePass();
        if (c.loads) {
            ASSERT_TRUE(WAIT_FOR(market->advImgNameList() && quiet(*market->view())));
            EXPECT_EQ(market->title(), "学习");
        } else {
            EXPECT_TRUE(ui::EventInjector::findByTag(BaseViewController::kLoginPromptTag, market->view().get()));
            EXPECT_EQ(loads(), 0u);
            EXPECT_EQ(market->title(), "发现");
        }
        window->setRootViewController(nullptr);
    }
}
