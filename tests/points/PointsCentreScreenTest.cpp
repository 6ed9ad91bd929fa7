// The points centre through the event layer: the card before and after a
// summary (points, level, the bar filled to the progress, the sign-in
// state), the sign-in that flips the button on state 1, the role's earning
// picture, the exchange cell with at most three goods or the coming-soon
// panel, the ways to the market, a goods detail and the points detail page,
// and both requests sent again on every appearance; with a rendered PNG.
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "points/CentModels.h"
#include "points/MarketListCell.h"
#include "points/TlPointsCells.h"
#include "points/TlPointsExchangeCell.h"
#include "points/TlPointsHomeModuleData.h"
#include "points/TlPointsMainViewController.h"
#include "points/TlPointsMarketDetailViewController.h"
#include "points/TlPointsMarketViewController.h"
#include "tests/points/PointsScreenFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

using H = TlPointsHomeModuleData;

// Reply body of the summary request. Numbers travel as text, percent is the filled share of the
// bar, and the defaults give a half-filled bar with a button still open for signing in.
json centreSummary(const std::string& percent = "0.5", const std::string& signStatus = "0") {
    return {{"avaliableScore", "320"},
            {"currentLevel", "3"},
            {"updatePercent", percent},
            {"centDetailUrl", "points/detail.html"},
            {"signStatus", signStatus}};
}
// Reply body of the goods list with n entries numbered from 1: goods(2) gives the ids 101 and 102
// at 50 and 100 points. The items start as an explicit array, so goods(0) sends an empty list and
// not null.
json goods(int n) {
    json items = json::array();
    for (int i = 1; i <= n; ++i) {
        items.push_back({{"goodsId", std::to_string(100 + i)},
                         {"goodsTitle", "商品" + std::to_string(i)},
                         {"goodsBrief", "说明" + std::to_string(i)},
                         {"goodsScore", std::to_string(50 * i)},
                         {"goodsprice", "9.90"}});
    }
    return {{"avaliableScore", "320"}, {"exchangeRecordUrl", "points/records.html"}, {"items", items}};
}

class PointsCentreScreen : public PointsScreenTest {
protected:
    // The centre once both of its first requests went out and the replies
    // expected (a summary, a list) came in.
    std::shared_ptr<TlPointsMainViewController> openCentre(bool summary = true, bool list = true) {
        // Some tests open a centre several times in a loop. Requests left from the round before
        // would meet the count below at once.
        backend.clearRequests();
        auto centre = open<TlPointsMainViewController>("TlPointsMainViewController");
        if (!centre) return nullptr;
        // Each command goes out twice, once when the screen is built and once when it is shown. A
        // test whose summary or list fails or is not prepared passes false for it, because waiting
        // for that model would only run out.
        EXPECT_TRUE(WAIT_FOR(sent(H::kPointsHomeCmd).size() >= 2 && sent(H::kMarketListCmd).size() >= 2 &&
                             (!summary || centre->model) && (!list || centre->listModel)));
        // A model is set by the first reply of its kind. The second one may still be on its way
        // and could refresh the cells while a test reads them.
        WAIT_FOR(nothingUnderWay());
        EXPECT_TRUE(WAIT_FOR(!overlayShows()));
        return centre;
    }
    // Back on the centre once its requests of the new appearance were answered.
    void backToCentre() {
        // Counted before the pop, because the pop itself makes the centre appear and send. Counted
        // afterwards, the new request could already be included and the wait would ask for one too
        // many.
        const size_t before = sent(H::kPointsHomeCmd).size();
        nav->popToRootViewController(false);
        letTimePass();
        EXPECT_TRUE(waitForSent(H::kPointsHomeCmd, before + 1));
        WAIT_FOR(nothingUnderWay());
        EXPECT_TRUE(WAIT_FOR(!overlayShows()));
    }
    // The single cell of a section: 0 is the card, 1 the earning picture, 2 the exchange cell. The
    // table is laid out first so that its cells exist. The result is null when there is no cell or
    // it has another type, so callers assert it before use.
    template <class Cell>
    std::shared_ptr<Cell> row(TlPointsMainViewController& centre, long section) {
        centre.tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<Cell>(
            centre.tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, section)));
    }
};

TEST_F(PointsCentreScreen, BeforeASummaryTheCardShowsTheRoleAndTheDetailPageOpensNothing) {
    // Both commands fail, so neither model is ever set and openCentre is told to wait for neither.
    replyFailure(centsModule(), H::kPointsHomeCmd, 0, "稍后再试");
    replyFailure(centsModule(), H::kMarketListCmd, 0, "稍后再试");
    auto centre = openCentre(false, false);
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->title(), "积分中心");
    auto card = row<TlPointsCell>(*centre, 0);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->userName->text(), "林海");
    EXPECT_EQ(card->userPoints->text(), "") << "no unit without its number";
    EXPECT_EQ(card->pointLevel->text(), "") << "no level's mark without the level";
    EXPECT_DOUBLE_EQ(card->progressBarForegroundIV->frame().width(), 0);
    EXPECT_FALSE(card->signBtn->isSelected());
    EXPECT_EQ(card->signBtn->titleForState(ui::StateNormal), "签到");
    ASSERT_TRUE(tapShown("积分明细"));
    // A page pushed by the tap needs time to arrive. Counting the controllers straight away would
    // pass even if one were on its way.
    letTimePass();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    auto exchange = row<TlPointsExchangeCell>(*centre, 2);
    ASSERT_TRUE(exchange);
    EXPECT_FALSE(exchange->backView2->isHidden()) << "the coming-soon panel covers an empty exchange cell";
    EXPECT_FALSE(centre->model);
    EXPECT_TRUE(promptTexts().empty()) << "a failed summary shows nothing";
}

TEST_F(PointsCentreScreen, TheSummaryFillsTheCardAndTheBarToItsProgress) {
    // The states 1 and 2 both count as signed in, so the button does not depend on the value 1
    // alone. The percentages include 0, where the bar must have no width at all.
    struct Case {
        std::string percent;
        std::string signStatus;
        double fill;
        bool signedIn;
    } cases[] = {{.percent = "0.5", .signStatus = "0", .fill = 0.5, .signedIn = false},
                 {.percent = "0", .signStatus = "1", .fill = 0, .signedIn = true},
                 {.percent = "0.25", .signStatus = "2", .fill = 0.25, .signedIn = true}};
    // Each round prepares its own summary and opens a new centre, so no card carries its state
    // into the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        replyCents(H::kPointsHomeCmd, centreSummary(c.percent, c.signStatus));
        auto centre = openCentre(true, false);
        ASSERT_TRUE(centre && centre->model);
        auto card = row<TlPointsCell>(*centre, 0);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->userPoints->text(), "320 积分");
        ASSERT_TRUE(card->userPoints->attributedText());
        // In "320 积分" the digits take the places 0 to 2 and the space takes 3, so place 4 is the
        // first character of the unit.
        EXPECT_EQ(card->userPoints->attributedText()->attributesAt(4).font->pointSize, 10) << "the unit is smaller";
        EXPECT_EQ(card->userPoints->attributedText()->attributesAt(0).font->pointSize, 14);
        EXPECT_EQ(card->pointLevel->text(), "Lv.3");
        // The fill is measured against the track's real width, so 0.25 means a quarter of whatever
        // the layout gave. A track of width 0 would let every case pass, hence the check that
        // follows.
        const double whole = card->progressBarBackgroundIV->frame().width();
        ASSERT_GT(whole, 0);
        EXPECT_NEAR(card->progressBarForegroundIV->frame().width(), whole * c.fill, 1e-9);
        EXPECT_EQ(card->signBtn->isSelected(), c.signedIn);
        // A button without a colour is compared as clear, which fails the check instead of reading
        // an empty optional.
        EXPECT_TRUE(near(card->signBtn->backgroundColor().value_or(ui::Color::clear()),
                         c.signedIn ? ui::Color::withHex(0xE1E2E5) : ui::Color::withRGB255(255, 177, 19)));
    }
}

TEST_F(PointsCentreScreen, ASignInOfStateOneFlipsTheButton) {
    replyCents(H::kPointsHomeCmd, centreSummary());
    replyCents(H::kSignInCmd);
    auto centre = openCentre(true, false);
    ASSERT_TRUE(centre);
    auto card = row<TlPointsCell>(*centre, 0);
    ASSERT_TRUE(card && !card->signBtn->isSelected());
    ASSERT_TRUE(tap(*card->signBtn));
    // The wait watches the cell fetched before the tap, so the button has to flip on that very
    // cell and not only on one made by a later reload.
    ASSERT_TRUE(WAIT_FOR(card->signBtn->isSelected()));
    EXPECT_TRUE(near(card->signBtn->backgroundColor().value_or(ui::Color::clear()), ui::Color::withHex(0xE1E2E5)));
    auto bodies = sent(H::kSignInCmd);
    ASSERT_EQ(bodies.size(), 1u);
    // The id has to go out as a number: the JSON text "61" would not equal 61.
    EXPECT_EQ(bodies[0]["studentId"], 61);
    EXPECT_EQ(bodies[0]["cmd"], H::kSignInCmd);
    EXPECT_EQ(card->signBtn->titleForState(ui::StateSelected), "已签到");
    EXPECT_TRUE(WAIT_FOR(!overlayShows())) << "the spinner goes with the reply";
}

TEST_F(PointsCentreScreen, ASignedInButtonSendsNothing) {
    replyCents(H::kPointsHomeCmd, centreSummary("0.5", "1"));
    replyCents(H::kSignInCmd);
    auto centre = openCentre(true, false);
    ASSERT_TRUE(centre);
    auto card = row<TlPointsCell>(*centre, 0);
    ASSERT_TRUE(card && card->signBtn->isSelected());
    ASSERT_TRUE(tap(*card->signBtn));
    // The list of requests is empty right after any tap. Only once nothing is under way does an
    // empty list show that the button sent nothing.
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(sent(H::kSignInCmd).empty()) << "signed in today: the button sends nothing";
    EXPECT_TRUE(card->signBtn->isSelected());
}

TEST_F(PointsCentreScreen, ARefusedSignInLeavesTheButtonForAnotherTry) {
    replyCents(H::kPointsHomeCmd, centreSummary());
    replyFailure(centsModule(), H::kSignInCmd, 3, "今日已签到");
    auto centre = openCentre(true, false);
    auto card = row<TlPointsCell>(*centre, 0);
    ASSERT_TRUE(card);
    ASSERT_TRUE(tap(*card->signBtn));
    // The spinner may not be up yet right after the tap. Waiting for the request first keeps the
    // next check from passing before the attempt has begun.
    ASSERT_TRUE(waitForSent(H::kSignInCmd, 1));
    ASSERT_TRUE(WAIT_FOR(!overlayShows())) << "the spinner goes with the refusal";
    EXPECT_FALSE(card->signBtn->isSelected());
    // An unselected look alone does not prove that the button still works, so a second touch has
    // to bring the count of requests to 2.
    ASSERT_TRUE(tap(*card->signBtn));
    ASSERT_TRUE(waitForSent(H::kSignInCmd, 2));
}

TEST_F(PointsCentreScreen, TheEarningPictureIsTheRolesAndTheExchangeCellShowsThreeGoodsAtMost) {
    // Five goods are cut to three rows, two stay two, and none leaves the table empty with the
    // panel showing. Role 1 has a picture of its own, while 2 and 3 share one.
    struct Case {
        int32_t roleType;
        const char* picture;
        int goods;
        long rows;
    } cases[] = {{.roleType = 1, .picture = "howToMakePointsForTeachers", .goods = 5, .rows = 3},
                 {.roleType = 2, .picture = "howToMakePointsForParents", .goods = 2, .rows = 2},
                 {.roleType = 3, .picture = "howToMakePointsForParents", .goods = 0, .rows = 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        // The role has to be in place before the centre is opened, since the earning picture is
        // chosen by it. Each role gets its own account: 6002, 6003 and 6004.
        signInAs(6001 + c.roleType, c.roleType);
        replyCents(H::kMarketListCmd, goods(c.goods));
        auto centre = openCentre(false, true);
        auto help = row<TlPointsHelpCell>(*centre, 1);
        ASSERT_TRUE(help && help->helpIV->image());
        // The image view holds an image and not its name, so the encoded bytes are compared with
        // those of the expected theme picture.
        EXPECT_EQ(help->helpIV->image()->pngData(), BaseHelperTheme::themeImageWithImageName(c.picture)->pngData());
        auto exchange = row<TlPointsExchangeCell>(*centre, 2);
        ASSERT_TRUE(exchange);
        EXPECT_EQ(exchange->saleTableView->numberOfRowsInSection(0), c.rows);
        EXPECT_EQ(exchange->backView2->isHidden(), c.goods > 0);
    }
}

TEST_F(PointsCentreScreen, TheCellsOpenTheMarketAGoodsDetailAndThePointsDetailPage) {
    replyCents(H::kPointsHomeCmd, centreSummary());
    replyCents(H::kMarketListCmd, goods(4));
    auto centre = openCentre();
    ASSERT_TRUE(centre && centre->listModel);
    auto exchange = row<TlPointsExchangeCell>(*centre, 2);
    ASSERT_TRUE(exchange);
    // The goods sit in a table inside the cell. Laying out the outer table does not promise that
    // the inner one has its rows yet.
    exchange->saleTableView->layoutIfNeeded();
    auto second = std::dynamic_pointer_cast<MarketListCell>(
        exchange->saleTableView->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(second);
    ASSERT_TRUE(tap(*second->exchangeBtn));
    letTimePass();
    auto detail = std::dynamic_pointer_cast<TlPointsMarketDetailViewController>(nav->topViewController());
    ASSERT_TRUE(detail && detail->model);
    EXPECT_EQ(detail->model->goodsTitle, "商品2");
    // Both prepared replies carry 320, so this shows that the points are handed on but not from
    // which reply. The records address below appears only in the goods list.
    EXPECT_EQ(detail->userPoints, "320");
    EXPECT_EQ(detail->url, "points/records.html");
    backToCentre();
    ASSERT_TRUE(tap(*exchange->marketBtn));
    letTimePass();
    EXPECT_TRUE(std::dynamic_pointer_cast<TlPointsMarketViewController>(nav->topViewController()));
    backToCentre();
    ASSERT_TRUE(tapShown("积分明细"));
    letTimePass();
    EXPECT_EQ(shownPage(), H::pointsPageAddress("points/detail.html"));
    EXPECT_EQ(shownPage().find("pull/combine"), std::string::npos);
}

TEST_F(PointsCentreScreen, BothRequestsGoAgainOnEveryAppearance) {
    replyCents(H::kPointsHomeCmd, centreSummary());
    replyCents(H::kMarketListCmd, goods(1));
    auto centre = openCentre();
    ASSERT_TRUE(centre);
    ASSERT_TRUE(waitForSent(H::kPointsHomeCmd, 2));
    ASSERT_TRUE(waitForSent(H::kMarketListCmd, 2));
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(sent(H::kPointsHomeCmd).size(), 2u) << "built and shown";
    // Covering the centre with a plain screen and uncovering it makes it appear again without
    // being built again, so each count rises by one, from 2 to 3, and not by two.
    push(std::make_shared<BaseViewController>());
    nav->popViewController(false);
    letTimePass();
    ASSERT_TRUE(waitForSent(H::kPointsHomeCmd, 3));
    ASSERT_TRUE(waitForSent(H::kMarketListCmd, 3));
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(sent(H::kPointsHomeCmd).size(), 3u);
    EXPECT_EQ(sent(H::kMarketListCmd).size(), 3u);
}

TEST_F(PointsCentreScreen, RendersTheCardTheEarningPictureAndTheGoods) {
    replyCents(H::kPointsHomeCmd, centreSummary("0.6"));
    replyCents(H::kMarketListCmd, goods(3));
    auto centre = openCentre();
    ASSERT_TRUE(centre && centre->model && centre->listModel);
    letTimePass();
    keepScreenshot("points-centre");
    auto shot = screen();
    ASSERT_TRUE(shot);
    // The card's white band, the orange sign-in button and the bar filled to 0.6.
    auto card = row<TlPointsCell>(*centre, 0);
    ASSERT_TRUE(card);
    // Colour at a fraction of a view's width and height. The view's bounds are converted to window
    // coordinates and doubled, as the picture has two pixels to a point: halfway across a view at
    // x 10 and 100 wide is point 60, pixel 120.
    const auto at = [&](const ui::View& v, double fx, double fy) {
        const auto r = v.convertRect(v.bounds(), nullptr);
        return shot->pixel(static_cast<int>(2 * (r.x() + r.width() * fx)),
                           static_cast<int>(2 * (r.y() + r.height() * fy)));
    };
    EXPECT_TRUE(near(at(*card->backView, 0.5, 0.05), ui::Color::white()));
    EXPECT_TRUE(near(at(*card->signBtn, 0.1, 0.5), ui::Color::withRGB255(255, 177, 19)));
    // Both points are taken on the track, not on the fill, so they are shares of the whole bar: at
    // 0.6 progress, 0.5 lies in the filled part and 0.8 beyond it.
    EXPECT_TRUE(near(at(*card->progressBarBackgroundIV, 0.5, 0.5), ui::Color::withRGB255(255, 177, 19)));
    EXPECT_TRUE(near(at(*card->progressBarBackgroundIV, 0.8, 0.5), ui::Color::white()));
}

}  // namespace
