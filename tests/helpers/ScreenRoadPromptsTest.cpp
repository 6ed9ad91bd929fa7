// The request road's prompts as the client shows them: real overlays, the
// points badge and a real alert in the windows, driven by replies of the
// loopback back end.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "helpers/BaseHelperPrompts.h"
#include "helpers/ScreenRoadPrompts.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "session/UserModuleData.h"
#include "tests/support/RoadFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

using namespace std::chrono_literals;
using platform::ui::AlertView;
using platform::ui::ProgressOverlay;

// Adds a visible main window and the real on-screen prompts to RoadTest, so that a backend reply
// ends in views the tests can find and tap. Time is virtual here: timeouts and self-hiding
// overlays move on when a test calls advanceClock, which lets it look just before and just after a
// deadline.
class ScreenRoad : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        window = platform::ui::View::make<platform::ui::Window>();
        window->setTag(UIApplicationAppInfo::kMainWindowTag);
        window->makeKeyAndVisible();
        // Installed last, once the window is key and visible, so a prompt has somewhere to appear.
        RoadPrompts::install(std::make_shared<ScreenRoadPrompts>());
    }
    void TearDown() override {
        // Alerts are looked up through a static list rather than through this window, so one left
        // open would be counted by the next test.
        for (const auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        window->setHidden(true);
    }
    platform::ScopedVirtualClock clock;
    std::shared_ptr<platform::ui::Window> window;
    platform::ui::EventInjector input;
};

TEST_F(ScreenRoad, ExpiredSessionPutsOneAlertOnTheScreenWhoseButtonSignsOutOnce) {
    runAs("QuvTarsel");
    signIn();
    int logouts = 0;
    platform::NotificationCenter::defaultCenter()->addObserver(this, notification::kLogout,
                                                               [&](const platform::Notification&) { ++logouts; });
    // The alert checked below carries the client's own sentence, not the "server words" sent in
    // this reply.
    reply(DataConfig::GET_USER_MODULE(), 10002, envelope(4, "server words"));
    std::vector<std::shared_ptr<RoadOutcome>> outcomes;
    // All three requests are sent before the first is waited for, so several expired replies
    // compete to raise the alert and only one may appear.
    for (int i = 0; i < 3; ++i) outcomes.push_back(send(DataConfig::GET_USER_MODULE(), 10002));
    for (auto& outcome : outcomes) ASSERT_TRUE(waitForEnd(outcome));
    // Waiting for the ends alone is not enough: a second alert could still be on its way when they
    // are counted.
    WAIT_FOR(nothingUnderWay());

    auto alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    auto alert = alerts[0];
    EXPECT_FALSE(alert->title().has_value());
    EXPECT_EQ(alert->message(), "登录已失效，请重新登录");
    ASSERT_EQ(alert->numberOfButtons(), 1);
    auto button = alert->buttonAtIndex(0);
    // In a window's view tree, where a person sees it.
    auto shownText = platform::ui::EventInjector::findByText("登录已失效，请重新登录");
    ASSERT_NE(shownText, nullptr);
    EXPECT_TRUE(platform::ui::EventInjector::isVisible(*shownText));
    EXPECT_EQ(platform::ui::EventInjector::textOf(*button), "确定");
    // The expired reply alone signs nobody out; the notification has to wait for the tap.
    EXPECT_EQ(logouts, 0);
    // Written only when the variable names a directory; a normal run leaves no picture behind.
    if (const char* dir = std::getenv("QUV_KEEP_SCREENSHOTS"))
        platform::ui::render::writeScreenshot(std::string(dir) + "/road-expired-alert.png");

    ASSERT_TRUE(input.tap(*button));
    ASSERT_TRUE(WAIT_FOR(logouts > 0));
    // The wait above ends at the first logout. Letting the rest of the work finish gives a second
    // one the chance to show up before the exact count.
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    EXPECT_EQ(platform::ui::EventInjector::findByText("登录已失效，请重新登录"), nullptr);
    // The network helper must let go of the dismissed alert as well, not just take it off the
    // screen.
    EXPECT_EQ(NetworkHelper::sharedNetworkHelper()->timeoutAlert(), nullptr);
    // The observer's block refers to the local counter, so it is removed before that counter goes
    // out of scope.
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

TEST_F(ScreenRoad, TimeOutOverlayHidesItselfOnTheClock) {
    // Keeps the reply back, so the request can end only by running out of time.
    Hold hold = backend.hold(commandPath(DataConfig::GET_USER_MODULE(), 0));
    auto outcome = send(DataConfig::GET_USER_MODULE(), 10002);
    // The request must have reached the backend before the clock jumps; otherwise the 30 seconds
    // could pass before it was under way.
    ASSERT_TRUE(backend.waitForRequests(1));
    platform::advanceClock(30s);
    ASSERT_TRUE(waitForEnd(outcome));
    EXPECT_EQ(outcome->code, -98);
    auto overlay = ProgressOverlay::forView(*window);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->detailsLabelText(), "请求超时，请稍后再试");
    EXPECT_TRUE(overlay->labelText().empty());
    EXPECT_NE(platform::ui::EventInjector::findByText("请求超时，请稍后再试"), nullptr);
    // The two steps bracket the overlay's life: still showing 2.4 s after the timeout, gone at 2.9
    // s.
    platform::advanceClock(2400ms);
    EXPECT_TRUE(overlay->isShowing());
    platform::advanceClock(500ms);
    EXPECT_EQ(ProgressOverlay::forView(*window), nullptr);
    // The test still owns the overlay, so this shows that it was really detached from its parent
    // and not merely missed by the lookup.
    EXPECT_EQ(overlay->superview(), nullptr);
    hold.release();
}

TEST_F(ScreenRoad, PointsShowAsTheEditionsPrompt) {
    struct Case {
        const char* edition;
        bool badge;
        // Null means that this edition should show no overlay at all.
        const char* overlayText;  // in the details, or the strip's title
        bool strip;
    } cases[] = {
        {"QuvTarsel", true, nullptr, false},
        {"QuvLunvar", false, "12", false},
        {"QuvKesmar", false, "12", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        runAs(c.edition);
        nlohmann::json body = envelope(1, "");
        // The points travel as text in contentMsg. The same "12" becomes "积分+12" on the badge but
        // stays a bare "12" in an overlay.
        body["contentMsg"] = "12";
        reply(DataConfig::GET_CENTS_MODULE(), 10002, body);
        auto outcome = send(DataConfig::GET_CENTS_MODULE(), 10002);
        ASSERT_TRUE(waitForEnd(outcome));
        WAIT_FOR(nothingUnderWay());
        auto badge = window->viewWithTag(BaseHelperPrompts::kPointsBadgeTag);
        EXPECT_EQ(badge != nullptr, c.badge);
        if (badge) {
            EXPECT_NE(platform::ui::EventInjector::findByText("积分+12", badge.get()), nullptr);
        }
        auto overlay = ProgressOverlay::forView(*window);
        // Compares presence with expectation in both directions, so an unexpected overlay fails
        // just as a missing one does.
        EXPECT_EQ(overlay != nullptr, c.overlayText != nullptr);
        if (overlay && c.strip) {
            // In the strip form the text sits on a button used as the overlay's custom view, so
            // the details label is not consulted. The cast gives null for any other view, and the
            // assertion stops before it is dereferenced.
            auto strip = std::dynamic_pointer_cast<platform::ui::Button>(overlay->customView());
            ASSERT_NE(strip, nullptr);
            EXPECT_EQ(platform::ui::EventInjector::textOf(*strip), c.overlayText);
        } else if (overlay) {
            EXPECT_EQ(overlay->detailsLabelText(), c.overlayText);
        }
        // The badge is taken away by hand because the window is shared by all the cases; left in
        // place, it would be found again under the next edition, which expects none.
        if (badge) badge->removeFromSuperview();
        // The road's texts are its own: they go by themselves.
        platform::advanceClock(3500ms);
        // Also a precondition for the next round, whose lookup would otherwise pick up this
        // edition's overlay.
        EXPECT_EQ(ProgressOverlay::forView(*window), nullptr);
    }
}

}  // namespace
}  // namespace quv::test
