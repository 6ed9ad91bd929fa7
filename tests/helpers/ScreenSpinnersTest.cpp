// The spinners of a request that ends without an answer: what its start
// block put on the screen (a window spinner, a spinner in a view, the dot
// indicator) goes again when the connection drops; a spinner shown before
// the request, and the spinner of an answered request, are left to the
// screen that showed them.
#include <nlohmann/json.hpp>

#include "data/ModuleRequest.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Window.h"
#include "tests/support/RoadFixture.h"
#include "tests/support/Waiting.h"
#include "views/DotIndicatorView.h"

namespace quv::test {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using platform::ui::ProgressOverlay;
using platform::ui::View;

constexpr int64_t kSpinnerCmd = 10002;

class ScreenSpinners : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        window = View::make<platform::ui::Window>();
        window->setTag(UIApplicationAppInfo::kMainWindowTag);
        window->makeKeyAndVisible();
        panel = View::make<View>(platform::ui::Rect(0, 100, 320, 200));
        window->addSubview(panel);
    }
    void TearDown() override { window->setHidden(true); }

    // The spinners showing in the window, the dot indicator among them.
    size_t spinnersIn(View& host) const {
        size_t shown = 0;
        for (const auto& overlay : ProgressOverlay::allForView(host))
            if (overlay->isShowing() && overlay->mode() == platform::ui::ProgressOverlayMode::Indeterminate) ++shown;
        for (const auto& view : host.subviews())
            if (std::dynamic_pointer_cast<DotIndicatorView>(view)) ++shown;
        return shown;
    }

    platform::ScopedVirtualClock clock;
    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<View> panel;
    ProgressHudSlot screenPrompts;  // the window prompts of a screen
};

TEST_F(ScreenSpinners, ACommandEndedWithoutAnAnswerTakesOffWhatItsStartBlockShowed) {
    struct Case {
        const char* name;
        std::function<void(View& panel)> before;  // shown before the command goes out
        std::function<void(View& panel)> start;   // the command's start block
        bool dropped = true;
        size_t windowAfter = 0, panelAfter = 0;
    };
    const Case cases[] = {
        {.name = "a screen's own window spinner", .start = [this](View&) { screenPrompts.showProgressLoading(); }},
        {.name = "a spinner in a view",
         .start = [](View& panel) { BaseHelperPrompts::showProgressLoadingInView(panel); }},
        {.name = "the dot indicator", .start = [](View&) { BaseHelperPrompts::showDotIndicatorWithTitle("正在呼叫"); }},
        {.name = "a spinner shown before the command stays",
         .before = [](View& panel) { BaseHelperPrompts::showProgressLoadingInView(panel); },
         .start = [this](View&) { screenPrompts.showProgressLoading(); },
         .panelAfter = 1},
        {.name = "an answered command leaves its spinner to its success block",
         .start = [this](View&) { screenPrompts.showProgressLoading(); },
         .dropped = false,
         .windowAfter = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json body = envelope(1, "a reply long enough to be cut");
        backend.on(commandRoute(DataConfig::GET_USER_MODULE(), kSpinnerCmd),
                   c.dropped ? Reply{.body = body.dump(), .dropAfter = 5} : Reply{.body = body.dump()});
        if (c.before) c.before(*panel);
        auto heard = Outcome<json>::make();
        auto ended = std::make_shared<bool>(false);  // shared with the block, which may come after a failed wait
        request::send(
            {.module = DataConfig::GET_USER_MODULE(), .cmd = kSpinnerCmd}, [&] { c.start(*panel); },
            request::keyPresence("state"), heard->success(), heard->failure(), [ended] { *ended = true; });
        EXPECT_EQ(spinnersIn(*window) + spinnersIn(*panel), c.before ? 2u : 1u) << "shown while the command is out";
        if (c.dropped) {
            ASSERT_TRUE(WAIT_FOR(*ended));
        } else {
            ASSERT_TRUE(waitFor(*heard));
        }
        WAIT_FOR(nothingUnderWay());
        platform::advanceClock(1s);
        platform::RunLoop::main().runUntilIdle();
        EXPECT_EQ(heard->successes, c.dropped ? 0 : 1);
        EXPECT_EQ(heard->failures, 0);
        EXPECT_EQ(spinnersIn(*window), c.windowAfter);
        EXPECT_EQ(spinnersIn(*panel), c.panelAfter);
        screenPrompts.hideProgressHud();
        BaseHelperPrompts::hideProgressHudInView(*panel);
        BaseHelperPrompts::hideDoctIndicator();
        platform::advanceClock(1s);
        platform::RunLoop::main().runUntilIdle();
        backend.clearRequests();
    }
}

}  // namespace
}  // namespace quv::test
