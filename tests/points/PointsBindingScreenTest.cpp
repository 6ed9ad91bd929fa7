// The phone binding through the event layer: the number typed through the
// 3-4-4 mask with the border's colour as each digit comes in, the 11-digit
// check, the success alert with its two buttons that a tap beside does not
// close, the non-operator notice whose button closes the screen (or the
// whole stack it was presented in), other failures as a prompt, one binding
// per tap and the time-out that says the result is not known.
#include "data/DataDefault.h"
#include "data/NetworkHelper.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/ConfirmedCommand.h"
#include "helpers/UnknownOutcomeMark.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TextField.h"
#include "points/BindingPhoneViewController.h"
#include "points/CentModuleData.h"
#include "points/PointMainViewController.h"
#include "points/TlPointsHomeModuleData.h"
#include "session/UnknownOutcomes.h"
#include "shell/RouteHelper.h"
#include "tests/points/PointsScreenFixture.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/Waiting.h"
#include "views/alerts/TzAlertView.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

using B = BindingPhoneViewController;
using C = CentModuleData;

// The tests share one path: set the backend's reply or hold, open the screen, call bind, wait for
// an alert or a prompt, then look at the stack and the sent requests. The reply has to be in place
// before bind, which taps the button. `nav` holds the stack of the screen opened last.
class PointsBindingScreen : public PointsScreenTest {
protected:
    // A plain controller lies under the binding screen, so the stack holds two and the screen has
    // something to go back to. Another call hosts a new stack and replaces `nav`.
    std::shared_ptr<B> openBinding() {
        auto root = std::make_shared<BaseViewController>();
        nav = host(root);
        return push(std::make_shared<B>());
    }
    static ui::Color border(B& screen) { return screen.phoneTextFiled->layer().borderColor(); }
    // The product alerts over the windows, oldest first.
    static std::vector<std::shared_ptr<TzAlertView>> alerts() {
        std::vector<std::shared_ptr<TzAlertView>> found;
        // Alerts that are not visible are left out, so an empty result means that none can be
        // seen. The views come back as plain View pointers, hence the second cast below.
        for (const auto& view : inWindows([](const ui::View& v) {
                 return dynamic_cast<const TzAlertView*>(&v) && ui::EventInjector::isVisible(v);
             })) {
            found.push_back(std::dynamic_pointer_cast<TzAlertView>(view));
        }
        return found;
    }
    // Types the number and taps "绑定".
    void bind(B& screen, const std::string& digits) {
        // A failed ASSERT leaves only this helper; the calling test runs on. An empty `digits`
        // leaves the field empty and still taps the button.
        ASSERT_TRUE(tap(*screen.phoneTextFiled));
        input.typeEachCharacter(digits);
        ASSERT_TRUE(tap(*screen.bindingBtn));
        letTimePass(600);
    }
};

TEST_F(PointsBindingScreen, TheNumberShowsInGroupsAndTheBorderTurnsGreenWithTheEleventhDigit) {
    auto screen = openBinding();
    EXPECT_EQ(screen->title(), "绑定手机");
    EXPECT_TRUE(near(border(*screen), ui::Color::lightGray()));
    ASSERT_TRUE(tap(*screen->phoneTextFiled));
    struct Step {
        std::string typed;
        std::string shown;
        bool green;
    } steps[] = {{.typed = "139", .shown = "139", .green = false},
                 {.typed = "1234", .shown = "139-1234", .green = false},
                 {.typed = "567", .shown = "139-1234-567", .green = false},
                 {.typed = "8", .shown = "139-1234-5678", .green = true},
                 {.typed = "9", .shown = "139-1234-5678", .green = true}};
    // The steps add to one field. After "567" it holds ten digits and the border is still grey;
    // "8" is the eleventh and turns it green. The "9" would be a twelfth and is dropped, so text
    // and colour stay.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        input.typeEachCharacter(step.typed);
        EXPECT_EQ(screen->phoneTextFiled->text(), step.shown);
        EXPECT_TRUE(near(border(*screen), step.green ? ui::Color::green() : ui::Color::lightGray()));
        EXPECT_DOUBLE_EQ(screen->phoneTextFiled->layer().borderWidth(), 1);
    }
    // One backspace takes the 8 away, not the rejected 9, and leaves ten digits.
    input.pressBackspace(1);
    EXPECT_EQ(screen->phoneTextFiled->text(), "139-1234-567");
    EXPECT_TRUE(near(border(*screen), ui::Color::lightGray())) << "a deletion greys the border again";
    ASSERT_TRUE(tap(*screen->phoneTextFiled->clearButton()));
    EXPECT_EQ(screen->phoneTextFiled->text(), "");
}

TEST_F(PointsBindingScreen, OnlyElevenDigitsAreSent) {
    replyCents(C::kBindPhoneCmd, {{"recordUrl", quv::test::refusingAddress("/exchange")}});
    struct Case {
        std::string typed;
        bool sent;
    } cases[] = {
        {.typed = "1391234567", .sent = false}, {.typed = "", .sent = false}, {.typed = "13912345678", .sent = true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The backend is shared by the cases; without this, sent() would also count requests of an
        // earlier case.
        backend.clearRequests();
        auto screen = openBinding();
        bind(*screen, c.typed);
        if (c.sent) {
            ASSERT_TRUE(waitForSent(C::kBindPhoneCmd, 1));
            WAIT_FOR(nothingUnderWay());
            // The field shows 139-1234-5678, but the request must carry the number without the
            // mask's dashes.
            EXPECT_EQ(sent(C::kBindPhoneCmd)[0]["phone"], "13912345678") << "the bare digits";
        } else {
            // Waiting until nothing is under way comes before the check for no request, so that
            // one sent late would still be seen.
            WAIT_FOR(nothingUnderWay());
            EXPECT_TRUE(sent(C::kBindPhoneCmd).empty());
            EXPECT_TRUE(textsHold(promptTexts(), "请输入正确的手机号码"));
        }
        // The accepted number leaves its success alert open, and it would otherwise still stand
        // over the next case. alerts() returns a list of its own, so removing views while going
        // through it is fine.
        for (const auto& alert : alerts()) alert->removeFromSuperview();
    }
}

TEST_F(PointsBindingScreen, ASuccessOffersThePointsAndTheExchangePageInAnAlertThatStays) {
    struct Case {
        const char* button;
        std::optional<std::string> recordUrl;
        std::string top;  // what the stack shows afterwards
    } cases[] = {
        {.button = "查看积分", .recordUrl = quv::test::refusingAddress("/exchange"), .top = "PointMainViewController"},
        {.button = "兑换积分", .recordUrl = quv::test::refusingAddress("/exchange"), .top = "BaseWebViewController"},
        {.button = "兑换积分", .recordUrl = std::nullopt, .top = "BindingPhoneViewController"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.recordUrl ? "" : " without an address"));
        // Without an address the reply is an empty object, with no recordUrl key at all. The
        // binding still succeeds and shows the same alert, but "兑换积分" then only closes it and
        // leaves the binding screen on top.
        replyCents(C::kBindPhoneCmd, c.recordUrl ? json{{"recordUrl", *c.recordUrl}} : json::object());
        replyCents(C::kAttanCentInfoCmd, {{"total", 0}});
        auto screen = openBinding();
        bind(*screen, "13912345678");
        ASSERT_TRUE(WAIT_FOR(!alerts().empty()));
        letTimePass(600);
        auto alert = alerts().back();
        EXPECT_EQ(alert->message, "兑换手机绑定成功！");
        input.tap({10, 20});  // beside the box, on the dimming layer
        letTimePass(600);
        EXPECT_EQ(alerts().size(), 1u) << "a tap beside does not close it";
        // The search is limited to this alert, so the same words elsewhere on the screen cannot be
        // tapped by mistake.
        ASSERT_TRUE(tapText(c.button, alert.get()));
        letTimePass(600);
        EXPECT_TRUE(alerts().empty());
        EXPECT_EQ(screenClassName(*nav->topViewController()), c.top);
        if (c.top == "BaseWebViewController") {
            EXPECT_EQ(shownPage(), *c.recordUrl);
            EXPECT_EQ(shownPageTitle(), "兑换积分");
        }
    }
}

TEST_F(PointsBindingScreen, ANonOperatorNumberGetsANoticeThatClosesTheScreenOtherFailuresAPrompt) {
    // The failure with -1 brings up the notice; the one with 7 further down ends as a prompt and
    // keeps the screen open.
    replyFailure(centsModule(), C::kBindPhoneCmd, -1, "非运营商号码");
    auto screen = openBinding();
    bind(*screen, "13912345678");
    ASSERT_TRUE(WAIT_FOR(!alerts().empty()));
    letTimePass(600);
    auto notice = alerts().back();
    EXPECT_EQ(notice->tag(), B::kNotOperatorAlertTag);
    EXPECT_EQ(notice->title, "温馨提示");
    EXPECT_EQ(notice->message, "您绑定的非Haldorn手机将不能获得积分");
    ASSERT_TRUE(tapText("确定", notice.get()));
    letTimePass(600);
    // Root and binding screen made two controllers; one left means that only the binding screen
    // was popped.
    EXPECT_EQ(nav->viewControllers().size(), 1u) << "the screen went back";

    replyFailure(centsModule(), C::kBindPhoneCmd, 7, "绑定失败，请稍后再试");
    screen = openBinding();
    bind(*screen, "13912345678");
    ASSERT_TRUE(WAIT_FOR(textsHold(promptTexts(), "绑定失败，请稍后再试")));
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_EQ(screen->phoneTextFiled->text(), "139-1234-5678") << "the field keeps its text";
}

TEST_F(PointsBindingScreen, TheBindingGoesOutOncePerTapWhateverOtherPromptsDo) {
    replyCents(C::kBindPhoneCmd, {{"recordUrl", quv::test::refusingAddress("/exchange")}});
    // The hold has to exist before the tap. The request still counts as sent, but its answer waits
    // for release(), which keeps the binding open for the checks in between.
    Hold slow = backend.hold(commandRoute(centsModule(), C::kBindPhoneCmd));
    auto screen = openBinding();
    bind(*screen, "13912345678");
    ASSERT_TRUE(waitForSent(C::kBindPhoneCmd, 1));
    // The binding waits past the time its spinner once hid itself, and
    // another screen hides its prompt meanwhile: the spinner stays.
    letTimePass(3000);
    ProgressHudSlot another;
    another.showProgressHudWithText("签到成功");
    another.hideProgressHud();
    letTimePass(400);
    EXPECT_FALSE(progressOverlays(overlayIsShown).empty()) << "the binding's spinner is still up";
    EXPECT_FALSE(screen->bindingBtn->isUserInteractionEnabled());
    // The overlays are cleared first, so the refused tap below is due to the button itself and not
    // to a spinner lying over it.
    for (const auto& w : ui::Window::windows()) ui::ProgressOverlay::hideAllForView(*w, false);
    EXPECT_FALSE(tap(*screen->bindingBtn)) << "the button takes no tap while the binding is out";
    slow.release();
    ASSERT_TRUE(WAIT_FOR(!alerts().empty()));
    letTimePass(600);
    // The second tap came while the first binding was out and must not have added a request.
    EXPECT_EQ(sent(C::kBindPhoneCmd).size(), 1u);
    EXPECT_TRUE(screen->bindingBtn->isUserInteractionEnabled());
}

TEST_F(PointsBindingScreen, ATimedOutBindingSaysTheResultIsNotKnownAndWhereToSeeIt) {
    Hold slow = backend.hold(commandRoute(centsModule(), C::kBindPhoneCmd));
    auto screen = openBinding();
    bind(*screen, "13912345678");
    ASSERT_TRUE(waitForSent(C::kBindPhoneCmd, 1));
    // The reply is still held, so moving the clock on by the command's own time-out ends the
    // request without an answer.
    platform::advanceClock(NetworkHelper::timeoutForCommand(C::kBindPhoneCmd));
    ASSERT_TRUE(WAIT_FOR(!alerts().empty()));
    letTimePass(600);
    auto notice = alerts().back();
    EXPECT_EQ(notice->title, ConfirmedCommand::kUnknownTitle);
    EXPECT_EQ(notice->message, B::kUnknownResultText);
    EXPECT_NE(notice->message->find("积分中心"), std::string::npos) << "where to see it";
    EXPECT_FALSE(screen->bindingBtn->isEnabled()) << "nothing sends it again at once";
    // Only spinners count here. Overlays in another mode are let through by the filter.
    EXPECT_TRUE(progressOverlays([](const ui::ProgressOverlay& o) {
                    return overlayIsShown(o) && o.mode() == ui::ProgressOverlayMode::Indeterminate;
                }).empty());
    ASSERT_TRUE(tapText("确定", notice.get()));
    letTimePass(600);
    EXPECT_EQ(nav->topViewController(), screen) << "the screen stays";
    // Unavailable while the outcome is not known, on this screen and on one opened again.
    EXPECT_EQ(screen->bindingBtn->currentTitle(), UnknownOutcomeLook::current().pendingTitle);
    // The button is disabled but still takes taps, unlike during the binding, when its user
    // interaction is off. A tap now repeats the explanation as a prompt and sends nothing.
    ASSERT_TRUE(tap(*screen->bindingBtn));
    EXPECT_TRUE(WAIT_FOR(textsHold(promptTexts(), B::kUnknownResultText)));
    // The new screen has its own button, so finding it disabled shows that the unknown outcome is
    // kept outside the screen object.
    auto again = openBinding();
    EXPECT_FALSE(again->bindingBtn->isEnabled());
    bind(*again, "13912345678");
    letTimePass();
    // Still the one request from the start: bind on the reopened screen could tap the button, but
    // nothing went out.
    EXPECT_EQ(sent(C::kBindPhoneCmd).size(), 1u);
    slow.release();
}

// The screen reads no bound number: once the binding's time-out has passed
// again since its unknown end, the screen shown then reads the points centre
// by itself (one opened later does so as it opens), and that read, sent late
// enough, offers the binding again.
TEST_F(PointsBindingScreen, OnceTheBindingsTimeOutHasPassedAgainTheScreenReadsThePointsCentreAndOffersItAgain) {
    using H = TlPointsHomeModuleData;
    replyCents(H::kPointsHomeCmd, {{"avaliableScore", "320"},
                                   {"currentLevel", "3"},
                                   {"updatePercent", "0.5"},
                                   {"centDetailUrl", "points/detail.html"},
                                   {"signStatus", "0"}});
    replyCents(C::kBindPhoneCmd, {{"recordUrl", quv::test::refusingAddress("/exchange")}});
    // The same span is used twice in each pass: first to let the held binding time out, then to
    // let the unknown outcome grow old enough for the points centre to be read.
    const auto wait = NetworkHelper::timeoutForCommand(C::kBindPhoneCmd);
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown at the end of the wait" : "opened after it");
        // The counts below, one read and two bindings, hold for a single pass and need an empty
        // list at its start.
        backend.clearRequests();
        Hold slow = backend.hold(commandRoute(centsModule(), C::kBindPhoneCmd));
        auto screen = openBinding();
        bind(*screen, "13912345678");
        ASSERT_TRUE(waitForSent(C::kBindPhoneCmd, 1));
        platform::advanceClock(wait);
        ASSERT_TRUE(WAIT_FOR(!alerts().empty()));
        letTimePass(600);
        ASSERT_TRUE(tapText("确定", alerts().back().get()));
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        EXPECT_EQ(screen->bindingBtn->currentTitle(), UnknownOutcomeLook::current().pendingTitle);
        EXPECT_TRUE(sent(H::kPointsHomeCmd).empty()) << "no read before the wait is over, which could end nothing";
        if (!shown) {
            // The window, `screen` and `nav` are all let go, so the test itself keeps no binding
            // screen that could start the read when the wait ends.
            window->setRootViewController(nullptr);
            screen.reset();
            nav.reset();
        }
        platform::advanceClock(wait);
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        if (!shown) {
            EXPECT_TRUE(sent(H::kPointsHomeCmd).empty()) << "nothing shows the binding: nothing reads";
            // Opening the screen after the wait is what triggers the read in this pass; in the
            // other one the screen already shown starts it.
            screen = openBinding();
        }
        ASSERT_TRUE(waitForSent(H::kPointsHomeCmd, 1));
        ASSERT_TRUE(WAIT_FOR(screen->bindingBtn->isEnabled()));
        EXPECT_NE(screen->bindingBtn->currentTitle(), UnknownOutcomeLook::current().pendingTitle);
        EXPECT_EQ(sent(H::kPointsHomeCmd).size(), 1u);
        bind(*screen, "13912345678");
        // The first binding of this pass is the one that timed out, so the repeated one makes two.
        EXPECT_TRUE(waitForSent(C::kBindPhoneCmd, 2)) << "offered again";
        slow.release();
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        for (const auto& alert : alerts()) alert->dismiss();
        window->setRootViewController(nullptr);
        letTimePass();
        // The unknown outcome outlives its screen, so the stored entry is removed; the next pass
        // must begin with a button that can be tapped.
        DataDefault::removeWithKey(UnknownOutcomes::kDefaultsKey, true);
    }
}

TEST_F(PointsBindingScreen, PresentedInAStackOfItsOwnTheNoticeClosesTheStack) {
    replyFailure(centsModule(), C::kBindPhoneCmd, -1, "非运营商号码");
    auto caller = std::make_shared<BaseViewController>();
    nav = host(caller);
    // The route presents the screen inside a navigation stack of its own, so `nav` presents that
    // stack and the binding screen is its top controller.
    RouteHelper::navigationToVCWithSelf(caller, "BindingPhoneViewController", [](RouteParameters& p) {
        p[route::kNavigationType] = uint64_t{route::kPresent};
        p[route::kInStack] = true;
    });
    letTimePass();
    auto stack = std::dynamic_pointer_cast<BaseNavigationViewController>(nav->presentedViewController());
    ASSERT_TRUE(stack);
    auto screen = std::dynamic_pointer_cast<B>(stack->topViewController());
    ASSERT_TRUE(screen);
    bind(*screen, "13912345678");
    ASSERT_TRUE(WAIT_FOR(!alerts().empty()));
    letTimePass(600);
    ASSERT_TRUE(tapText("确定", alerts().back().get()));
    letTimePass(600);
    // The binding screen is the stack's first screen here, so the notice's button has to dismiss
    // the presented stack as a whole; going back one screen, as in the pushed case, would not be
    // enough.
    EXPECT_FALSE(nav->presentedViewController());
}

}  // namespace
