// The goods detail and its exchange through the event layer on the virtual
// clock: the button by the leading integers of the points and the price
// (none at a price in points that is not known),
// the goods cell's texts, the description's web view (page scripts off, no
// base address, the viewport script, a bridge address not followed), and
// the exchange: a cancel sends nothing, two fast "确定" send one request,
// success and refusal end in their alerts, a second exchange after a
// success sends one more request without re-reading the points, a
// dropped connection shows no alert of the screen's, and a time-out or a
// lost answer says that the result is not known; the pet alert's layout and
// fades, with a rendered PNG.
#include "data/NetworkHelper.h"
#include "helpers/ConfirmedCommand.h"
#include "platform/devices/HeadlessWebEngine.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "points/CentModels.h"
#include "points/PetAlertView.h"
#include "points/PetAlertViewDelegate.h"
#include "points/PointsDetailViewCell.h"
#include "points/TlPointsHomeModuleData.h"
#include "points/TlPointsMarketDetailViewController.h"
#include "tests/points/PointsScreenFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

using D = TlPointsMarketDetailViewController;
using H = TlPointsHomeModuleData;

// Builds the goods through the same dictionary mapping as a reply, so the score stays the text it
// was given, even one without digits. The id is text here too, although the exchange has to send
// it as a number.
std::shared_ptr<TlItemModel> goodsRecord(const std::string& score, const std::string& html = "<p>蓝色笔记本</p>") {
    return modelFromDictionary<TlItemModel>(
        {{"goodsId", "105"}, {"goodsTitle", "笔记本"}, {"goodsScore", score}, {"goodsprice", "9.90"}, {"html", html}});
}

class PointsExchangeScreen : public PointsScreenTest {
protected:
    // Puts a detail at the root of its own navigation, with no market or centre behind it, so any
    // request recorded comes from the detail. The model, points and address are set before
    // hosting, because the screen draws its button from them. The price defaults to 100 points.
    std::shared_ptr<D> openDetail(const std::optional<std::string>& points, const std::string& score = "100") {
        auto detail = std::make_shared<D>();
        detail->model = goodsRecord(score);
        detail->userPoints = points;
        detail->url = "points/records.html";
        nav = host(detail);
        return detail;
    }
    // The pet alerts on the main window, oldest first.
    static std::vector<std::shared_ptr<PetAlertView>> petAlerts() {
        std::vector<std::shared_ptr<PetAlertView>> alerts;
        // The pointer returned by the lambda serves as a yes or no and is null for any other kind
        // of view. The matches come back as plain views, hence the second cast.
        for (const auto& view : inWindows([](const ui::View& v) { return dynamic_cast<const PetAlertView*>(&v); })) {
            alerts.push_back(std::dynamic_pointer_cast<PetAlertView>(view));
        }
        return alerts;
    }
    // Finds a button by its normal title, or gives null when the alert has none. Most callers
    // dereference the result directly, so the title must be one that the alert really shows.
    static std::shared_ptr<ui::Button> buttonOf(PetAlertView& alert, const std::string& title) {
        for (const auto& button : alert.buttons()) {
            if (button->titleForState(ui::StateNormal) == title) return button;
        }
        return nullptr;
    }
    // Touches "立即兑换" and lets the confirmation fade in.
    std::shared_ptr<PetAlertView> askToExchange(D& detail) {
        EXPECT_TRUE(tap(*detail.exchangeBtn));
        // The fade lasts longer than 100 ms and is over by 250 ms, as the layout test of the alert
        // checks. After this the alert is fully shown and can be touched.
        letTimePass(250);
        EXPECT_TRUE(detail.petAlertView);
        // The screen keeps hold of its last alert even after that alert has closed. Tests use
        // this: the same pointer after an exchange means that no new pet alert was made.
        return detail.petAlertView;
    }
    // Waits for the exchange to end (spinner gone) and the alerts to settle.
    void waitForExchangeEnd(D& detail) {
        // The flag falls when the exchange is over, while alerts may still be fading. The second
        // wait lets them finish, so that petAlerts shows the settled state.
        EXPECT_TRUE(WAIT_FOR(!detail.isExchanging()));
        WAIT_FOR(nothingUnderWay());
    }
};

// A price in points that is not known (here a text without digits; every
// other form: tests/services/AmountsShownTest.cpp) is greyed under its own
// title, not "积分不足".
TEST_F(PointsExchangeScreen, TheButtonComparesTheLeadingIntegersOfThePointsAndThePrice) {
    // Equal numbers are enough, so 100 buys at 100 but not at 101. "120分" against "99积分" compares
    // 120 with 99. Points that are missing or have no digits count as 0, which still buys at a
    // price of 0, while a price without digits closes the button whatever the points are.
    struct Case {
        std::optional<std::string> points;
        std::string score;
        bool open;
        bool known = true;
    } cases[] = {
        {.points = "100", .score = "100", .open = true},
        {.points = "100", .score = "101", .open = false},
        {.points = "120分", .score = "99积分", .open = true},
        {.points = std::nullopt, .score = "1", .open = false},
        {.points = std::nullopt, .score = "0", .open = true},
        {.points = "abc", .score = "0积分", .open = true},
        {.points = "300", .score = "积分", .open = false, .known = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points.value_or("(none)") + " / " + c.score);
        auto detail = openDetail(c.points, c.score);
        EXPECT_EQ(detail->title(), "商品详情");
        // The condition groups as open or not known: a price that is not known keeps the normal
        // title, and only a known price that is too high changes it.
        EXPECT_EQ(detail->exchangeBtn->titleForState(ui::StateNormal), c.open || !c.known ? "立即兑换" : "积分不足");
        EXPECT_EQ(detail->exchangeBtn->isUserInteractionEnabled(), c.open);
        EXPECT_DOUBLE_EQ(detail->exchangeBtn->alpha(), c.open ? 1.0 : 0.4);
        EXPECT_TRUE(near(detail->exchangeBtn->backgroundColor().value_or(ui::Color::clear()),
                         c.open ? ui::Color::withRGB255(255, 177, 19) : ui::Color::withWhite(0.5)));
        // The result of the tap is left unchecked because a closed button is not expected to take
        // it. The number of alerts afterwards decides.
        tap(*detail->exchangeBtn);
        letTimePass(250);
        EXPECT_EQ(petAlerts().size(), c.open ? 1u : 0u);
        // Alerts hang on the main window and not in the detail, so one left here would be counted
        // in the next round. The loop runs over a list of its own, which removing a view does not
        // change.
        for (const auto& alert : petAlerts()) alert->removeFromSuperview();
    }
}

TEST_F(PointsExchangeScreen, TheGoodsCellShowsThePriceWithItsUnitSmallerAndTheCashPriceStruck) {
    auto detail = openDetail("300");
    detail->detaiTableView->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<PointsDetailViewCell>(
        detail->detaiTableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->brieflyLb->text(), "笔记本");
    // In both labels the last two characters have a size of their own: 积分 at 10 after a body of
    // 14, and the closing 90 of the price at 13 after a body of 12.
    struct Case {
        std::shared_ptr<ui::Label> label;
        std::string text;
        double body, unit;
    } cases[] = {{.label = cell->pointsLb, .text = "100 积分", .body = 14, .unit = 10},
                 {.label = cell->priceLb, .text = "￥ 9.90", .body = 12, .unit = 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(c.label->attributedText());
        const auto& text = *c.label->attributedText();
        EXPECT_EQ(text.string(), c.text);
        EXPECT_EQ(text.attributesAt(0).font->pointSize, c.body);
        EXPECT_EQ(text.attributesAt(text.length() - 1).font->pointSize, c.unit);
        EXPECT_EQ(text.attributesAt(text.length() - 2).font->pointSize, c.unit);
        // The third character from the end must still have the body size, which fixes where the
        // change happens. In "100 积分", with six characters, that is the space at place 3.
        EXPECT_EQ(text.attributesAt(text.length() - 3).font->pointSize, c.body);
    }
    EXPECT_DOUBLE_EQ(cell->strikeLine->frame().width(), 60);
    EXPECT_DOUBLE_EQ(cell->strikeLine->frame().y(), cell->priceLb->frame().y() + 10);
    ASSERT_TRUE(cell->detailView->image()) << "no picture address: the coming-soon picture";
}

TEST_F(PointsExchangeScreen, TheDescriptionLoadsWithoutPageScriptsAndFollowsNoAddressOfItsOwn) {
    auto detail = openDetail("300");
    auto* page = platform::HeadlessWebEngine::of(*detail->brieflyView);
    ASSERT_TRUE(page);
    // The page text and the list of evaluated scripts are complete only after loading has ended.
    ASSERT_TRUE(WAIT_FOR(!detail->brieflyView->isLoading()));
    WAIT_FOR(nothingUnderWay());
    EXPECT_FALSE(detail->brieflyView->pageScriptsEnabled());
    EXPECT_FALSE(page->pageScriptsEnabled()) << "the engine was told";
    EXPECT_EQ(detail->brieflyView->baseURL(), "");
    EXPECT_NE(detail->brieflyView->html().find("<p>蓝色笔记本</p>"), std::string::npos);
    EXPECT_NE(detail->brieflyView->html().find("name=\"viewport\" content=\"width=320.000000, initial-scale=1.0"),
              std::string::npos);
    // Turning page scripts off stops the description's own scripts, not those run by the screen.
    // The viewport script must be the only one run, and the list is compared whole so that an
    // extra one would fail.
    EXPECT_EQ(detail->brieflyView->evaluatedScripts(), std::vector<std::string>{D::viewportScript(320)});
    EXPECT_EQ(D::viewportScript(320),
              "document.getElementsByName(\"viewport\")[0].content = \"width=320.000000, initial-scale=1.0, "
              "minimum-scale=1.0, maximum-scale=1.0, user-scalable=no\"");
    // Kept as a copy, so that each attempt below can be checked for having replaced the page.
    const std::string before = detail->brieflyView->html();
    for (const char* address : {"nbapp://api/close", "nbapp://api/nav?p=eyJ0eXBlIjoxMX0=", "http://127.0.0.1:9/x"}) {
        SCOPED_TRACE(address);
        // A touched link and a navigation started by a script are tried separately, since both
        // must be refused. An address with the bridge's scheme must not push a screen either,
        // which the controller count shows.
        EXPECT_FALSE(page->clickLink(address));
        EXPECT_FALSE(page->scriptNavigate(address));
        letTimePass();
        EXPECT_EQ(nav->viewControllers().size(), 1u);
        EXPECT_EQ(detail->brieflyView->html(), before);
    }
    EXPECT_TRUE(page->frameLoads().empty());
}

TEST_F(PointsExchangeScreen, CancelSendsNothingAndTwoFastConfirmationsSendOneExchange) {
    replyCents(H::kExchangeCmd);
    auto detail = openDetail("300");
    auto confirm = askToExchange(*detail);
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->tag(), D::kConfirmTag);
    EXPECT_EQ(confirm->messageLb()->text(), "确定兑换“笔记本”吗");
    EXPECT_EQ(confirm->titleLb()->text(), "提示");
    ASSERT_TRUE(tap(*buttonOf(*confirm, "取消")));
    // Waiting comes first, as a request sent late or an alert still fading would otherwise be
    // missed or wrongly found.
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(sent(H::kExchangeCmd).empty());
    EXPECT_TRUE(petAlerts().empty()) << "the alert went after its fade";

    // Holds the answer back so that the exchange is surely still out during the extra touches. It
    // has to be in place before "确定" is touched, or the reply could end the exchange first.
    auto hold = backend.hold(commandRoute(centsModule(), H::kExchangeCmd));
    confirm = askToExchange(*detail);
    auto yes = buttonOf(*confirm, "确定");
    ASSERT_TRUE(yes);
    ASSERT_TRUE(tap(*yes));
    // After 50 ms the alert is only part of the way through its fade, so the second touch meets a
    // button that is still on the window.
    letTimePass(50);
    tap(*yes);                  // during the fade
    tap(*detail->exchangeBtn);  // while the exchange is out
    letTimePass(250);
    ASSERT_TRUE(waitForSent(H::kExchangeCmd, 1));
    EXPECT_EQ(detail->petAlertView, confirm) << "no new confirmation while it is out";
    EXPECT_TRUE(overlayShows()) << "the spinner while it is out";
    // The count is taken only after the answer is released and everything has settled. A second
    // request queued behind the first would then show up.
    hold.release();
    waitForExchangeEnd(*detail);
    auto bodies = sent(H::kExchangeCmd);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["goodsID"], 105);
    // The JSON comparison above also accepts 105.0, so the integer type is checked on its own.
    EXPECT_TRUE(bodies[0]["goodsID"].is_number_integer());
}

TEST_F(PointsExchangeScreen, ASuccessLeadsToTheRecordsAndASecondExchangeSendsOneMoreWithoutRereading) {
    replyCents(H::kExchangeCmd);
    auto detail = openDetail("300");
    // Both rounds use the same detail, so the second starts from whatever the first left behind.
    // The count of requests has to equal the round, one for each confirmed exchange.
    for (size_t round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        auto confirm = askToExchange(*detail);
        ASSERT_TRUE(tap(*buttonOf(*confirm, "确定")));
        waitForExchangeEnd(*detail);
        EXPECT_EQ(sent(H::kExchangeCmd).size(), round);
        auto done = detail->petAlertView;
        // The field still holds the confirmation if no result alert was made, so being set is not
        // enough: it has to be a different alert.
        ASSERT_TRUE(done && done != confirm);
        EXPECT_EQ(done->tag(), D::kSuccessTag);
        EXPECT_EQ(done->alertType, PetAlertView::kSuccessType);
        EXPECT_EQ(done->messageLb()->text(), "恭喜兑换成功");
        ASSERT_TRUE(done->subMessageLb());
        EXPECT_EQ(done->subMessageLb()->text(), "您可以进入兑换中心在兑换记录中查询");
        ASSERT_EQ(done->buttons().size(), 1u);
        EXPECT_FALSE(overlayShows());
        EXPECT_EQ(detail->exchangeBtn->titleForState(ui::StateNormal), "立即兑换");
        // The detail goes on comparing the 300 points it was opened with against the price of 100.
        // Since nothing lowers or reloads them, the button stays open after each success.
        EXPECT_TRUE(detail->exchangeBtn->isUserInteractionEnabled()) << "the button stays for another exchange";
        ASSERT_TRUE(tap(*buttonOf(*done, "完成")));
        letTimePass();
        EXPECT_EQ(shownPage(), *H::pointsPageAddress("points/records.html"));
        // The records page was pushed on top of the detail. Going back to the root makes the
        // exchange button reachable for the next round.
        nav->popToRootViewController(false);
        letTimePass();
    }
    EXPECT_TRUE(sent(H::kPointsHomeCmd).empty());
    EXPECT_TRUE(sent(H::kMarketListCmd).empty()) << "the points are not read again";
}

TEST_F(PointsExchangeScreen, ARefusalShowsTheServersWordsAndLeavesTheScreen) {
    replyFailure(centsModule(), H::kExchangeCmd, 12, "积分不足，兑换失败");
    auto detail = openDetail("300");
    auto confirm = askToExchange(*detail);
    ASSERT_TRUE(tap(*buttonOf(*confirm, "确定")));
    waitForExchangeEnd(*detail);
    auto refused = detail->petAlertView;
    ASSERT_TRUE(refused && refused->tag() == D::kFailureTag);
    EXPECT_EQ(refused->titleLb()->text(), "失败提示");
    EXPECT_EQ(refused->messageLb()->text(), "积分不足，兑换失败");
    EXPECT_EQ(detail->msgStr, "积分不足，兑换失败");
    ASSERT_EQ(refused->buttons().size(), 1u);
    ASSERT_TRUE(tap(*buttonOf(*refused, "确定")));
    WAIT_FOR(nothingUnderWay());
    // Closing the success alert pushes the records page, while closing this one must push nothing
    // and leave the detail alone on the stack.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_TRUE(petAlerts().empty());
    // A refusal is a definite answer, so another try is allowed. After a lost answer the button
    // stays closed instead.
    EXPECT_TRUE(detail->exchangeBtn->isUserInteractionEnabled());
    EXPECT_EQ(sent(H::kExchangeCmd).size(), 1u);
}

TEST_F(PointsExchangeScreen, ADroppedConnectionEndsTheExchangeWithoutAFailureAlertOrASecondRequest) {
    // The answer breaks off after 10 of its 400 characters. The request has therefore reached the
    // server, but the screen never gets a complete result.
    backend.on(commandRoute(centsModule(), H::kExchangeCmd), Reply{.body = std::string(400, ' '), .dropAfter = 10});
    auto detail = openDetail("300");
    auto confirm = askToExchange(*detail);
    ASSERT_TRUE(tap(*buttonOf(*confirm, "确定")));
    ASSERT_TRUE(waitForSent(H::kExchangeCmd, 1));
    waitForExchangeEnd(*detail);
    EXPECT_FALSE(overlayShows()) << "the spinner went";
    EXPECT_EQ(detail->petAlertView, confirm) << "no failure alert after the drop";
    // The notice about the unknown result is not a pet alert, so this list is empty although the
    // text below is on the screen.
    EXPECT_TRUE(petAlerts().empty());
    EXPECT_TRUE(promptTexts().empty());
    EXPECT_TRUE(showsText(D::kUnknownResultText)) << "only that the result is not known";
    EXPECT_EQ(sent(H::kExchangeCmd).size(), 1u);
    EXPECT_FALSE(detail->exchangeBtn->isUserInteractionEnabled()) << "no second exchange at once";
}

// Nobody knows whether a timed-out or lost exchange spent the points: the
// screen says so and where to look instead of calling it failed.
TEST_F(PointsExchangeScreen, ATimedOutOrLostExchangeSaysTheResultIsNotKnownAndWhereToSeeIt) {
    // Two ways to lose the result: an answer held back until the time limit passes, and an answer
    // cut off on its way. The screen has to end up the same after both.
    enum class End { TimedOut, Dropped };
    for (const End end : {End::TimedOut, End::Dropped}) {
        SCOPED_TRACE(end == End::TimedOut ? "timed out" : "connection lost");
        const Route route = commandRoute(centsModule(), H::kExchangeCmd);
        // Each round expects exactly one exchange, so the request of the round before must not be
        // counted.
        backend.clearRequests();
        // Declared outside the branch because the answer has to stay held through all the checks
        // and is released only at the end of the round.
        std::optional<Hold> slow;
        if (end == End::TimedOut) {
            replyCents(H::kExchangeCmd);
            slow = backend.hold(route);
        } else {
            backend.on(route, Reply{.body = std::string(400, ' '), .dropAfter = 10});
        }
        auto detail = openDetail("300");
        auto confirm = askToExchange(*detail);
        ASSERT_TRUE(tap(*buttonOf(*confirm, "确定")));
        ASSERT_TRUE(waitForSent(H::kExchangeCmd, 1));
        // Moves the virtual clock by the limit set for this command, so no real time is spent
        // waiting. The request has to be out already, since the limit runs from its start.
        if (end == End::TimedOut) platform::advanceClock(NetworkHelper::timeoutForCommand(H::kExchangeCmd));
        ASSERT_TRUE(WAIT_FOR(showsText(D::kUnknownResultText)));
        EXPECT_TRUE(showsText(ConfirmedCommand::kUnknownTitle));
        EXPECT_EQ(detail->petAlertView, confirm) << "no failure alert";
        EXPECT_FALSE(showsText(D::kFailureTitle));
        EXPECT_FALSE(detail->isExchanging());
        EXPECT_FALSE(detail->exchangeBtn->isUserInteractionEnabled()) << "no second exchange at once";
        ASSERT_TRUE(tapText("确定"));
        WAIT_FOR(nothingUnderWay());
        EXPECT_FALSE(showsText(D::kUnknownResultText));
        // Closing the notice must not open the button again, because a repeat could spend the
        // points twice if the first exchange did go through.
        EXPECT_FALSE(detail->exchangeBtn->isEnabled()) << "unavailable until the detail is opened again";
        EXPECT_EQ(sent(H::kExchangeCmd).size(), 1u);
        // Lets the late answer go and settle, so that nothing of this round is still pending when
        // the next detail is opened.
        if (slow) slow->release();
        WAIT_FOR(nothingUnderWay());
    }
}

// Keeps every reported index in order, so a test can see which button was touched and also whether
// one alert reported more than once.
class RecordingDelegate : public PetAlertViewDelegate {
public:
    std::vector<int64_t> touched;
    void petAlert(PetAlertView&, int64_t index) override { touched.push_back(index); }
};

TEST_F(PointsExchangeScreen, ThePetAlertLaysOutItsBoxPictureAndButtonsAndFadesOnTheClock) {
    // The buttons share the box's 290 points with a gap of 1 between neighbours: one takes 290,
    // two take (290 - 1) / 2 = 144.5 and three take (290 - 2) / 3 = 96. Type 7 stands for a type
    // without a picture, which also leaves the title empty. A negative y lets the picture rise
    // above the box.
    struct Case {
        int64_t type;
        std::optional<std::string> subMessage;
        std::vector<std::string> buttons;
        std::optional<ui::Rect> picture;  // relative to the box's origin
        double buttonWidth;
    } cases[] = {
        {.type = 1,
         .subMessage = "副标题",
         .buttons = {"完成"},
         .picture = ui::Rect(97.5, -30, 95, 95),
         .buttonWidth = 290},
        {.type = 0, .buttons = {"取消", "确定"}, .picture = ui::Rect(10, -40, 90, 90), .buttonWidth = 144.5},
        {.type = 7, .buttons = {"一", "二", "三"}, .picture = std::nullopt, .buttonWidth = 96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto delegate = std::make_shared<RecordingDelegate>();
        auto alert = ui::View::make<PetAlertView>("提示", "消息", c.subMessage, c.type, delegate, c.buttons);
        const ui::Rect box = alert->box()->frame();
        // The box starts 100 points above the middle of a height of 568, which puts its top at
        // 184.
        EXPECT_EQ(box, ui::Rect(15, 568.0 / 2 - 100, 290, 181));
        EXPECT_EQ(alert->titleLb()->text(), c.picture ? "提示" : "");
        // A second line of text needs room, so the message gets 30 points instead of 60 when there
        // is one.
        EXPECT_EQ(alert->messageLb()->frame().height(), c.subMessage ? 30 : 60);
        if (c.picture) {
            ASSERT_TRUE(alert->petImgView());
            const ui::Rect shown = alert->petImgView()->frame();
            // The table gives the picture relative to the box but the alert places it in its own
            // coordinates. For type 0 that is x 15 + 10 = 25 and y 184 - 40 = 144.
            EXPECT_EQ(shown, ui::Rect(box.x() + c.picture->x(), box.y() + c.picture->y(), c.picture->width(),
                                      c.picture->height()));
        } else {
            EXPECT_FALSE(alert->petImgView());
        }
        ASSERT_EQ(alert->buttons().size(), c.buttons.size());
        for (size_t i = 0; i < c.buttons.size(); ++i) {
            EXPECT_DOUBLE_EQ(alert->buttons()[i]->frame().width(), c.buttonWidth);
            // Each button starts one point after the end of the one before. With three they start
            // at 0, 97 and 194, and the last ends at 290, exactly on the box's edge.
            EXPECT_DOUBLE_EQ(alert->buttons()[i]->frame().x(), static_cast<double>(i) * (c.buttonWidth + 1));
            EXPECT_EQ(alert->buttons()[i]->tag(), static_cast<int64_t>(i));
        }
        // Reads the presentation layer, which follows a running animation. The layer itself takes
        // the final value as soon as the animation is set up and would show no fade.
        const auto shownAlpha = [&] { return alert->layer().presentation()->opacity(); };
        alert->show();
        EXPECT_DOUBLE_EQ(shownAlpha(), 0);
        letTimePass(100);
        // The limits around the middle are wide on purpose, so the check holds for different
        // easing curves and still fails when the alert jumps straight to its end value.
        EXPECT_GT(shownAlpha(), 0.2);
        EXPECT_LT(shownAlpha(), 0.8);
        letTimePass(150);
        EXPECT_DOUBLE_EQ(shownAlpha(), 1);
        ASSERT_TRUE(tap(*alert->buttons().back()));
        EXPECT_EQ(delegate->touched, std::vector<int64_t>{static_cast<int64_t>(c.buttons.size() - 1)});
        // A second touch during the fade must not be reported again. With a single button, front
        // and back are the same one, so that case also covers a double touch.
        tap(*alert->buttons().front());
        EXPECT_EQ(delegate->touched.size(), 1u) << "the first touch closes it";
        letTimePass(100);
        // The alert stays in the view tree until its fade out has ended. Taken away at once, it
        // would vanish without any fade.
        EXPECT_TRUE(alert->superview()) << "still fading";
        EXPECT_LT(shownAlpha(), 0.8);
        letTimePass(150);
        EXPECT_FALSE(alert->superview());
    }
}

TEST_F(PointsExchangeScreen, RendersTheConfirmationWithItsPet) {
    auto detail = openDetail("300");
    auto confirm = askToExchange(*detail);
    ASSERT_TRUE(confirm);
    keepScreenshot("points-pet-alert");
    auto shot = screen();
    // The same mapping as in the centre's test: a fraction of the view, converted to window
    // coordinates and doubled for a picture with two pixels to a point.
    const auto at = [&](const ui::View& v, double fx, double fy) {
        const auto r = v.convertRect(v.bounds(), nullptr);
        return shot->pixel(static_cast<int>(2 * (r.x() + r.width() * fx)),
                           static_cast<int>(2 * (r.y() + r.height() * fy)));
    };
    EXPECT_TRUE(near(at(*confirm->box(), 0.95, 0.1), ui::Color::withRGB255(255, 177, 19))) << "the title band";
    EXPECT_TRUE(near(at(*confirm->box(), 0.5, 0.45), ui::Color::withRGB255(253, 253, 254), 0.05)) << "the message area";
    // The picture gets a wider tolerance than the flat areas, since its pixels come from a scaled
    // image and not from one plain colour.
    EXPECT_TRUE(near(at(*confirm->petImgView(), 0.46, 0.3), ui::Color::withRGB255(255, 177, 19), 0.1)) << "the pet";
    // The point lies near the bottom of the detail, well below the box, which ends at 184 + 181 =
    // 365. Its red value therefore shows the dimming over the screen and not the alert itself.
    EXPECT_LT(at(*detail->view(), 0.5, 0.95).r, 0.7) << "the dimmed screen";
}

}  // namespace
