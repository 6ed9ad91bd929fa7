// Every window spinner belongs to the screen that showed it: another
// screen's answer (its hide, its text, its failure, the road's time-out
// text over it) leaves the spinner standing, its own answer takes it away,
// and a screen that leaves the windows' screens (popped, dismissed, its
// window's root replaced) takes its spinner with it. Screens are tapped
// through the event layer and send their commands to the loopback back end;
// what shows is read off the windows' view tree.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "data/NetworkHelper.h"
#include "data/RoadPrompts.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/ScreenRoadPrompts.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "points/TlPointsHomeModuleData.h"
#include "points/TlPointsMainViewController.h"
#include "shell/base/BaseViewController.h"
#include "shell/base/ScreenClass.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

using nlohmann::json;
namespace ui = platform::ui;

constexpr int64_t kFirstCmd = 10101;
constexpr int64_t kSecondCmd = 10102;
// A command whose time-out comes later than the others'.
constexpr int64_t kLongCmd = command::kPublishHomework;
std::string module() {
    return DataConfig::GET_USER_MODULE();
}

// What a screen of that name says once its command is answered.
std::string sentBy(const std::string& name) {
    return "已发送" + name;
}

// When a screen sends its command: when its button "发送<name>" is tapped,
// or as it is built (as a screen that loads what it shows).
enum class Sends { OnTap, AtOnce };

// A screen that sends its command under its own window spinner; the answer
// takes the spinner away and says sentBy(name), a failure says the
// failure's text (nothing for a time-out the road announced).
class SendingScreen : public BaseViewController {
public:
    SendingScreen(std::string name, int64_t cmd, Sends sends = Sends::OnTap)
        : name_(std::move(name)), cmd_(cmd), sends_(sends) {}

    void createFields() override {
        button_ = ui::View::make<ui::Button>(ui::Rect{20, 100, 280, 44});
        button_->setTitle("发送" + name_);
    }
    void createViews() override { view()->addSubview(button_); }
    void createEvents() override {
        button_->addAction(ui::TouchUpInside, weakly(&SendingScreen::send));
        if (sends_ == Sends::AtOnce) send();
    }

    const std::shared_ptr<ui::Button>& button() const { return button_; }

private:
    void send() {
        request::send<json>(
            {.module = module(), .cmd = cmd_}, whileShown([this] { showProgressLoading(); }),
            request::keyPresence("state"), whileShown([this](const json&) {
                hideProgressHud();
                showProgressHudWithText(sentBy(name_));
            }),
            whileShown([this](const std::string& text, int64_t code) { showProgressHudWithFailText(text, code); }));
    }

    std::string name_;
    int64_t cmd_;
    Sends sends_;
    std::shared_ptr<ui::Button> button_;
};

class SpinnerOwners : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The road draws its prompts on the windows, as in the client.
        RoadPrompts::install(std::make_shared<ScreenRoadPrompts>());
    }

    static std::vector<std::shared_ptr<ui::ProgressOverlay>> spinners() {
        return progressOverlays([](const ui::ProgressOverlay& overlay) {
            return overlayIsShown(overlay) && overlay.mode() == ui::ProgressOverlayMode::Indeterminate;
        });
    }
    static std::vector<std::string> texts() { return progressOverlayTexts(overlayIsShown); }

    // Taps the screen's button and waits until its command is at the back end.
    void sendFrom(const SendingScreen& screen, int64_t cmd, size_t count = 1) {
        ASSERT_TRUE(tap(*screen.button()));
        ASSERT_TRUE(backend.waitForRequests(commandRoute(module(), cmd), count));
        letTimePass(400);
    }
    // 甲, pushed over 乙, with its command out (held at the back end) under its own spinner.
    struct OverAnother {
        std::shared_ptr<SendingScreen> other, screen;
        Hold held;
    };
    OverAnother sendOverAnother() {
        const Route route = commandRoute(module(), kFirstCmd);
        backend.clearRequests();
        backend.on(route, Reply{.body = envelope(1, "ok").dump()});
        OverAnother stack{.other = std::make_shared<SendingScreen>("乙", kSecondCmd),
                          .screen = std::make_shared<SendingScreen>("甲", kFirstCmd)};
        host(stack.other)->pushViewController(stack.screen, false);
        letTimePass();
        stack.held = backend.hold(route);
        sendFrom(*stack.screen, kFirstCmd);
        return stack;
    }
    // Lets every text that hides by itself go.
    void letTextsGo() {
        letTimePass(3500);
        WAIT_FOR(nothingUnderWay());
        letTimePass(600);
    }
};

TEST_F(SpinnerOwners, AnotherScreensAnswerLeavesTheSpinnerOfTheScreenOnTopStanding) {
    // What ends the first screen's command while the second one's spinner is up.
    struct Case {
        const char* name;
        std::optional<Reply> reply;  // none: the command times out
        std::string shown;           // the text left on the windows after the answer
    };
    const Case cases[] = {
        {.name = "its answer (a hide and a text)",
         .reply = Reply{.body = envelope(1, "ok").dump()},
         .shown = sentBy("甲")},
        {.name = "its failure text", .reply = Reply{.body = envelope(3, "班级已解散").dump()}, .shown = "班级已解散"},
        {.name = "the road's time-out text, then its silent failure", .shown = response::kTimedOutText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Route first = commandRoute(module(), kFirstCmd);
        const Route second = commandRoute(module(), kLongCmd);
        backend.clearRequests();
        if (c.reply) backend.on(first, *c.reply);
        backend.on(second, Reply{.body = envelope(1, "ok").dump()});
        auto firstScreen = std::make_shared<SendingScreen>("甲", kFirstCmd);
        auto nav = host(firstScreen);

        Hold firstHeld = backend.hold(first);
        sendFrom(*firstScreen, kFirstCmd);
        // A screen opened over it meanwhile loads under a spinner of its own.
        Hold secondHeld = backend.hold(second);
        nav->pushViewController(std::make_shared<SendingScreen>("乙", kLongCmd, Sends::AtOnce), false);
        ASSERT_TRUE(backend.waitForRequests(second, 1));
        letTimePass(400);
        ASSERT_EQ(spinners().size(), 2u) << "each screen's own";

        if (c.reply) {
            firstHeld.release();
        } else {
            platform::advanceClock(NetworkHelper::timeoutForCommand(kFirstCmd));
        }
        ASSERT_TRUE(WAIT_FOR(textsHold(texts(), c.shown)));
        letTimePass(400);
        auto left = spinners();
        ASSERT_EQ(left.size(), 1u) << "the first screen's spinner went, the second's stands";
        EXPECT_TRUE(left.front()->isUserInteractionEnabled()) << "and still takes the taps";
        letTextsGo();
        EXPECT_EQ(spinners(), left) << "the texts went, the spinner did not";

        secondHeld.release();
        ASSERT_TRUE(WAIT_FOR(textsHold(texts(), sentBy("乙"))));
        letTimePass(400);
        EXPECT_TRUE(spinners().empty()) << "the second screen's answer takes its own spinner away";
        firstHeld.release();
        letTextsGo();
        EXPECT_TRUE(texts().empty());
    }
}

TEST_F(SpinnerOwners, AHideOrTextOfOneScreenTakesAwayNothingOfAnother) {
    // One owner acts while the screen's spinner is up.
    struct Case {
        const char* name;
        std::function<void(SendingScreen& other)> act;
    };
    const Case cases[] = {
        {.name = "another screen's hide", .act = [](SendingScreen& other) { other.hideProgressHud(); }},
        {.name = "another screen's text",
         .act = [](SendingScreen& other) { other.showProgressHudWithText("签到成功"); }},
        {.name = "another screen's failure",
         .act = [](SendingScreen& other) { other.showProgressHudWithFailText("网络繁忙", 3); }},
        {.name = "another screen's time-out failure",
         .act = [](SendingScreen& other) { other.showProgressHudWithFailText("请求超时", -98); }},
        {.name = "another screen's spinner shown and hidden",
         .act =
             [](SendingScreen& other) {
                 other.showProgressLoading();
                 other.hideProgressHud();
             }},
        {.name = "the road's network text",
         .act = [](SendingScreen&) { RoadPrompts::shared()->showProgressHud("您的网络已经断开", false, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [other, screen, held] = sendOverAnother();
        auto shown = spinners();
        ASSERT_EQ(shown.size(), 1u);

        c.act(*other);
        letTextsGo();
        EXPECT_EQ(spinners(), shown) << "the same spinner stands";

        screen->hideProgressHud();
        letTimePass(600);
        EXPECT_TRUE(spinners().empty()) << "its own screen's hide takes it";
        held.release();
        letTextsGo();
    }
}

TEST_F(SpinnerOwners, TheWindowsShowOneTextAtATimeOverTheSpinner) {
    auto [other, screen, held] = sendOverAnother();
    const auto shown = spinners();
    ASSERT_EQ(shown.size(), 1u);

    // Each text, whoever's, takes the one before away; none takes the spinner.
    other->showProgressHudWithText("签到成功");
    letTimePass(600);
    EXPECT_EQ(texts(), std::vector<std::string>{"签到成功"});
    RoadPrompts::shared()->showProgressHud(response::kNoNetworkText, false, true);
    letTimePass(600);
    EXPECT_EQ(texts(), std::vector<std::string>{response::kNoNetworkText});
    other->showProgressHudWithFailText("网络繁忙", 3);
    letTimePass(600);
    EXPECT_EQ(texts(), std::vector<std::string>{"网络繁忙"});
    EXPECT_EQ(spinners(), shown);

    held.release();
    ASSERT_TRUE(WAIT_FOR(textsHold(texts(), sentBy("甲"))));
    letTimePass(600);
    EXPECT_EQ(texts(), std::vector<std::string>{sentBy("甲")}) << "the answer's text took the last one away";
    EXPECT_TRUE(spinners().empty());
    letTextsGo();
}

TEST_F(SpinnerOwners, AScreenThatLeavesTakesItsSpinnerAlong) {
    // How the screen with a spinner leaves the windows' screens; the screen
    // under it keeps its own spinner.
    struct Case {
        const char* name;
        std::function<void(BaseNavigationViewController& nav)> leave;
        bool presented = false;
        bool deeper = false;  // another screen between it and the root
    };
    const Case cases[] = {
        {.name = "popped", .leave = [](BaseNavigationViewController& nav) { nav.popViewController(true); }},
        {.name = "popped with the stack above the root",
         .leave = [](BaseNavigationViewController& nav) { nav.popToRootViewController(false); },
         .deeper = true},
        {.name = "its stack dismissed",
         .leave = [](BaseNavigationViewController& nav) { nav.dismissViewController(true); },
         .presented = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Route under = commandRoute(module(), kFirstCmd);
        const Route leaving = commandRoute(module(), kSecondCmd);
        backend.clearRequests();
        backend.on(under, Reply{.body = envelope(1, "ok").dump()});
        backend.on(leaving, Reply{.body = envelope(1, "ok").dump()});
        auto root = std::make_shared<SendingScreen>("甲", kFirstCmd);
        auto screen = std::make_shared<SendingScreen>("乙", kSecondCmd, Sends::AtOnce);
        auto nav = host(root);
        Hold heldUnder = backend.hold(under);
        sendFrom(*root, kFirstCmd);
        auto rootSpinner = spinners();
        ASSERT_EQ(rootSpinner.size(), 1u);

        Hold heldLeaving = backend.hold(leaving);
        std::shared_ptr<BaseNavigationViewController> stack = nav;
        if (c.presented) {
            stack = std::make_shared<BaseNavigationViewController>(screen);
            nav->presentViewController(stack, false);
        } else {
            if (c.deeper) nav->pushViewController(std::make_shared<SendingScreen>("丁", kFirstCmd), false);
            nav->pushViewController(screen, false);
        }
        ASSERT_TRUE(backend.waitForRequests(leaving, 1));
        letTimePass(400);
        ASSERT_EQ(spinners().size(), 2u);

        c.leave(*stack);
        letTimePass(800);
        EXPECT_EQ(spinners(), rootSpinner) << "the leaving screen's spinner went, the one under it stands";
        // Nothing else holds the screen that left: its late answer finds it gone.
        std::weak_ptr<SendingScreen> left = screen;
        screen.reset();
        if (c.presented) stack.reset();
        heldLeaving.release();
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        letTextsGo();
        EXPECT_TRUE(left.expired());
        EXPECT_EQ(spinners(), rootSpinner) << "nothing comes back with the late answer";
        EXPECT_TRUE(texts().empty());

        heldUnder.release();
        ASSERT_TRUE(WAIT_FOR(textsHold(texts(), sentBy("甲"))));
        letTimePass(400);
        EXPECT_TRUE(spinners().empty());
        letTextsGo();
    }
}

TEST_F(SpinnerOwners, AReplacedRootOrAPoppedPointsCentreTakesItsSpinnerAlong) {
    signInTestRole();
    // The points centre shows its spinner while its summary and its goods are out.
    const Route summary = commandRoute(DataConfig::GET_CENTS_MODULE(), TlPointsHomeModuleData::kPointsHomeCmd);
    const Route goods = commandRoute(DataConfig::GET_CENTS_MODULE(), TlPointsHomeModuleData::kMarketListCmd);
    backend.on(summary, Reply{.body = envelope(1, "ok").dump()});
    backend.on(goods, Reply{.body = envelope(1, "ok").dump()});
    Hold held = backend.hold(summary);
    Hold heldGoods = backend.hold(goods);

    auto root = std::make_shared<SendingScreen>("甲", kFirstCmd);
    auto nav = host(root);
    auto centre = ScreenRegistry::create("TlPointsMainViewController");
    ASSERT_TRUE(std::dynamic_pointer_cast<TlPointsMainViewController>(centre));
    nav->pushViewController(centre, false);
    ASSERT_TRUE(backend.waitForRequests(summary, 1));
    letTimePass(400);
    ASSERT_FALSE(spinners().empty()) << "the centre's spinner while its summary is out";
    nav->popViewController(false);
    letTimePass(800);
    EXPECT_TRUE(spinners().empty()) << "popped, the centre took its spinner along";

    // A screen whose window gets another root.
    backend.on(commandRoute(module(), kFirstCmd), Reply{.body = envelope(1, "ok").dump()});
    Hold heldFirst = backend.hold(commandRoute(module(), kFirstCmd));
    sendFrom(*root, kFirstCmd);
    ASSERT_EQ(spinners().size(), 1u);
    window->setRootViewController(
        std::make_shared<BaseNavigationViewController>(std::make_shared<SendingScreen>("丙", kSecondCmd)));
    letTimePass(800);
    EXPECT_TRUE(spinners().empty()) << "off the window, the screen took its spinner along";
    held.release();
    heldGoods.release();
    heldFirst.release();
    letTextsGo();
    EXPECT_TRUE(spinners().empty());
}

}  // namespace
}  // namespace quv::test
