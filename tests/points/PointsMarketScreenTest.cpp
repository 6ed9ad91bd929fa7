// The points market through the event layer: every goods record of the
// list under "我的积分: %@ ", the coming-soon panel for a list without goods
// (hidden again by a later list), the price with its unit a point smaller,
// a row and its "兑换" button opening the same detail, the exchange
// records, a failed list that changes nothing, the list asked for again on
// each return, the list kept from the last answer shown first, and a fresh
// list shown before its copy is kept.
#include "data/KeyValueTable.h"
#include "data/StoredLists.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "points/CentModels.h"
#include "points/MarketListCell.h"
#include "points/TlPointsHomeModuleData.h"
#include "points/TlPointsMarketDetailViewController.h"
#include "points/TlPointsMarketViewController.h"
#include "tests/points/PointsScreenFixture.h"
#include "tests/support/QueueHold.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

using H = TlPointsHomeModuleData;

json market(int n, const std::string& points = "320") {
    json items = json::array();
    for (int i = 1; i <= n; ++i) {
        items.push_back({{"goodsId", std::to_string(i)},
                         {"goodsTitle", "商品" + std::to_string(i)},
                         {"goodsBrief", "说明"},
                         {"goodsScore", std::to_string(10 * i)}});
    }
    return {{"avaliableScore", points}, {"exchangeRecordUrl", "points/records.html"}, {"items", items}};
}

class PointsMarketScreen : public PointsScreenTest {
protected:
    std::shared_ptr<TlPointsMarketViewController> openMarket() {
        auto market = push(std::make_shared<TlPointsMarketViewController>());
        EXPECT_TRUE(WAIT_FOR(market->model != nullptr));
        WAIT_FOR(nothingUnderWay());
        return market;
    }
    void SetUp() override {
        PointsScreenTest::SetUp();
        nav = host(std::make_shared<BaseViewController>());
    }
    static std::shared_ptr<MarketListCell> rowAt(TlPointsMarketViewController& market, long row) {
        market.tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<MarketListCell>(
            market.tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }
};

TEST_F(PointsMarketScreen, ListsEveryGoodsRecordUnderTheUsersPoints) {
    replyCents(H::kMarketListCmd, market(12));
    auto screen = openMarket();
    EXPECT_EQ(screen->title(), "积分商城");
    EXPECT_EQ(screen->userPointsLb->text(), "我的积分: 320 ");
    EXPECT_EQ(screen->tableView->numberOfRowsInSection(0), 12);
    EXPECT_TRUE(screen->textBackView->isHidden());
    auto first = rowAt(*screen, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->titleLb->text(), "商品1");
    ASSERT_TRUE(first->PointsLb->attributedText());
    const auto& price = *first->PointsLb->attributedText();
    EXPECT_EQ(price.string(), "10积分");
    EXPECT_EQ(price.attributesAt(0).font->pointSize, 14);
    EXPECT_EQ(price.attributesAt(2).font->pointSize, 13);
    EXPECT_EQ(price.attributesAt(3).font->pointSize, 13);
    EXPECT_TRUE(first->imgGoods->image()) << "without a picture address, the coming-soon picture";
}

TEST_F(PointsMarketScreen, AListWithoutGoodsShowsThePanelUntilALaterListHasSome) {
    replyCents(H::kMarketListCmd, market(0));
    auto screen = openMarket();
    EXPECT_FALSE(screen->textBackView->isHidden());
    EXPECT_TRUE(showsText("准备中，请期待..."));
    replyCents(H::kMarketListCmd, market(2, "40"));
    screen->networkList();
    ASSERT_TRUE(WAIT_FOR(screen->model && screen->model->items.size() == 2));
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(screen->textBackView->isHidden());
    EXPECT_EQ(screen->userPointsLb->text(), "我的积分: 40 ");
    // A failed list changes nothing and shows nothing.
    replyFailure(centsModule(), H::kMarketListCmd, 0, "商城维护中");
    const size_t before = sent(H::kMarketListCmd).size();
    screen->networkList();
    ASSERT_TRUE(waitForSent(H::kMarketListCmd, before + 1));
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(screen->model->items.size(), 2u);
    EXPECT_TRUE(promptTexts().empty());
}

TEST_F(PointsMarketScreen, ARowAndItsButtonOpenTheSameDetailAndReturningAsksForTheListAgain) {
    replyCents(H::kMarketListCmd, market(3));
    auto screen = openMarket();
    struct Case {
        const char* how;
        std::function<bool()> touch;
    } cases[] = {
        {.how = "the row",
         .touch =
             [&] {
                 auto row = rowAt(*screen, 1);
                 return row && tap(*row);
             }},
        {.how = "its button",
         .touch =
             [&] {
                 auto row = rowAt(*screen, 1);
                 return row && tap(*row->exchangeBtn);
             }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(c.touch());
        letTimePass();
        auto detail = std::dynamic_pointer_cast<TlPointsMarketDetailViewController>(nav->topViewController());
        ASSERT_TRUE(detail && detail->model);
        EXPECT_EQ(detail->model->goodsTitle, "商品2");
        EXPECT_EQ(detail->userPoints, screen->model->avaliableScore) << "the points of the list shown";
        EXPECT_EQ(detail->url, "points/records.html");
        replyCents(H::kMarketListCmd, market(3, "300"));
        const size_t before = sent(H::kMarketListCmd).size();
        nav->popViewController(false);
        letTimePass();
        ASSERT_TRUE(waitForSent(H::kMarketListCmd, before + 1));
        ASSERT_TRUE(WAIT_FOR(screen->userPointsLb->text() == "我的积分: 300 "));
        WAIT_FOR(nothingUnderWay());
    }
}

// Opened again, the market shows at once the list kept from its last answer
// while the fresh one is under way; the kept goods open no detail (their
// points and prices may be out of date) until the fresh answer replaces them.
TEST_F(PointsMarketScreen, TheListKeptFromTheLastAnswerShowsFirstAndTheFreshAnswerReplacesIt) {
    replyCents(H::kMarketListCmd, market(3, "320"));
    openMarket();
    nav->popViewController(false);
    letTimePass();

    replyCents(H::kMarketListCmd, market(5, "80"));
    Hold held = backend.hold(commandRoute(centsModule(), H::kMarketListCmd));
    const size_t asked = sent(H::kMarketListCmd).size();
    auto screen = push(std::make_shared<TlPointsMarketViewController>());
    ASSERT_TRUE(waitForSent(H::kMarketListCmd, asked + 1));
    ASSERT_TRUE(WAIT_FOR(screen->model && screen->model->items.size() == 3));
    EXPECT_FALSE(screen->modelIsFresh);
    EXPECT_EQ(screen->userPointsLb->text(), "我的积分: 320 ");
    EXPECT_EQ(screen->tableView->numberOfRowsInSection(0), 3);
    auto row = rowAt(*screen, 1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->titleLb->text(), "商品2");
    EXPECT_FALSE(row->exchangeBtn->isEnabled());
    EXPECT_EQ(row->exchangeBtn->alpha(), TlPointsMarketViewController::kKeptExchangeAlpha);
    keepScreenshot("points-market-kept");
    tap(*row);
    tap(*row->exchangeBtn);
    letTimePass();
    EXPECT_EQ(nav->topViewController(), screen) << "a kept list opens no detail";

    held.release();
    ASSERT_TRUE(WAIT_FOR(screen->model && screen->model->items.size() == 5));
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(screen->modelIsFresh);
    EXPECT_EQ(screen->userPointsLb->text(), "我的积分: 80 ");
    EXPECT_EQ(screen->tableView->numberOfRowsInSection(0), 5);
    row = rowAt(*screen, 1);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->exchangeBtn->isEnabled());
    ASSERT_TRUE(tap(*row->exchangeBtn));
    letTimePass();
    auto detail = std::dynamic_pointer_cast<TlPointsMarketDetailViewController>(nav->topViewController());
    ASSERT_TRUE(detail && detail->model);
    EXPECT_EQ(detail->userPoints, "80");

    // The fresh answer is the one kept now.
    nav->popToRootViewController(false);
    letTimePass();
    held = backend.hold(commandRoute(centsModule(), H::kMarketListCmd));
    screen = push(std::make_shared<TlPointsMarketViewController>());
    ASSERT_TRUE(WAIT_FOR(screen->model != nullptr));
    EXPECT_FALSE(screen->modelIsFresh);
    EXPECT_EQ(screen->model->items.size(), 5u);
    held.release();
    ASSERT_TRUE(WAIT_FOR(screen->modelIsFresh));
}

// A fresh list reaches the screen before its copy is kept: with the kept
// lists' queue held, the goods show while nothing is kept; the copy of that
// answer follows once the queue moves on.
TEST_F(PointsMarketScreen, TheFreshListShowsBeforeItsCopyIsKept) {
    replyCents(H::kMarketListCmd, market(4, "60"));
    QueueHold hold(StoredLists::queue());
    auto screen = push(std::make_shared<TlPointsMarketViewController>());
    ASSERT_TRUE(WAIT_FOR(screen->modelIsFresh && screen->tableView->numberOfRowsInSection(0) == 4));
    EXPECT_EQ(screen->userPointsLb->text(), "我的积分: 60 ");
    EXPECT_EQ(KeyValueService::getNSStringWithKey(H::kStoredMarketListKey), "") << "nothing kept while the list shows";
    hold.release();
    ASSERT_TRUE(WAIT_FOR(StoredLists::storedReply(H::kStoredMarketListKey, json::object()).has_value()));
    EXPECT_EQ(StoredLists::storedReply(H::kStoredMarketListKey, json::object())->value("items", json()).size(), 4u);
}

TEST_F(PointsMarketScreen, TheRecordsOpenTheirPageOnlyOnceAListNamedThem) {
    replyFailure(centsModule(), H::kMarketListCmd, 0, "商城维护中");
    auto screen = push(std::make_shared<TlPointsMarketViewController>());
    ASSERT_TRUE(waitForSent(H::kMarketListCmd, 1));
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(screen->userPointsLb->text(), "") << "no caption without the score";
    ASSERT_TRUE(tapShown("兑换记录"));
    letTimePass();
    EXPECT_EQ(nav->topViewController(), screen) << "no list, no records address";
    replyCents(H::kMarketListCmd, market(1));
    screen->networkList();
    ASSERT_TRUE(WAIT_FOR(screen->model != nullptr));
    WAIT_FOR(nothingUnderWay());
    ASSERT_TRUE(tapShown("兑换记录"));
    letTimePass();
    EXPECT_EQ(shownPage(), *H::pointsPageAddress("points/records.html"));
}

}  // namespace
