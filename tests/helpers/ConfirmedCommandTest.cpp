// A confirmed command over the real road: each of the data core's outcomes
// of its request (an answer, a refusal, a time-out, a dropped connection, a
// cancelled request) ends it once, its spinner goes and its control takes
// taps again; only the refusal reaches the screen's failure block, and only
// the three ends whose result nobody knows say so. A second sending while
// one is out sends nothing.
#include <nlohmann/json.hpp>

#include "data/ModuleRequest.h"
#include "helpers/ConfirmedCommand.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Window.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/RoadFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using platform::ui::View;

constexpr int64_t kOrderCmd = 10003;
constexpr const char* kUnknownText = "可能已办理，请在记录中查看";

class ConfirmedCommandRoad : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        window = View::make<platform::ui::Window>();
        window->setTag(UIApplicationAppInfo::kMainWindowTag);
        window->makeKeyAndVisible();
        button = View::make<platform::ui::Button>(platform::ui::Rect(20, 200, 280, 44));
        window->addSubview(button);
    }
    void TearDown() override { window->setHidden(true); }

    static size_t spinnersShown() {
        return progressOverlays([](const platform::ui::ProgressOverlay& o) {
                   return overlayIsShown(o) && o.mode() == platform::ui::ProgressOverlayMode::Indeterminate;
               })
            .size();
    }
    static bool showsText(const std::string& text) {
        auto view = platform::ui::EventInjector::findByText(text);
        return view && platform::ui::EventInjector::isVisible(*view);
    }
    // Waits until nothing is under way, then lets a second pass.
    void untilQuietAndASecondLater() {
        WAIT_FOR(nothingUnderWay());
        platform::advanceClock(1s);
        platform::RunLoop::main().runUntilIdle();
    }

    platform::ScopedVirtualClock clock;
    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<platform::ui::Button> button;
    platform::ui::EventInjector input;
};

TEST_F(ConfirmedCommandRoad, EachOutcomeOfTheRequestEndsTheCommandOnce) {
    enum class End { Answered, Refused, TimedOut, Dropped, Cancelled };
    struct Case {
        const char* name;
        End end;
        int answers = 0, failures = 0;
        bool unknown = false;
    };
    const Case cases[] = {
        {.name = "answered", .end = End::Answered, .answers = 1},
        {.name = "refused by the server", .end = End::Refused, .failures = 1},
        {.name = "timed out", .end = End::TimedOut, .unknown = true},
        {.name = "a dropped connection", .end = End::Dropped, .unknown = true},
        {.name = "a cancelled request", .end = End::Cancelled, .unknown = true},
    };
    const Route route = commandRoute(DataConfig::GET_USER_MODULE(), kOrderCmd);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        switch (c.end) {
            case End::Refused:
                backend.on(route, Reply{.body = envelope(3, "余额不足").dump()});
                break;
            case End::Dropped:
                backend.on(route, Reply{.body = envelope(1, "a reply long enough to be cut").dump(), .dropAfter = 5});
                break;
            default:
                backend.on(route, Reply{.body = envelope(1, "").dump()});
        }
        std::optional<Hold> hold;
        if (c.end == End::TimedOut || c.end == End::Cancelled) hold.emplace(backend.hold(route));
        auto command = ConfirmedCommand::make(kUnknownText);
        command->guard(button);
        int answers = 0, failures = 0;
        std::shared_ptr<HttpOperation> operation;
        auto sendOnce = [&] {
            return command->send(
                [&answers](const json&) { ++answers; }, [&failures](const std::string&, int64_t) { ++failures; },
                [&](auto answered, auto failed, auto ended) {
                    operation = request::send<json>({.module = DataConfig::GET_USER_MODULE(), .cmd = kOrderCmd},
                                                    nullptr, request::keyPresence("state"), answered, failed, ended);
                });
        };
        ASSERT_TRUE(sendOnce());
        EXPECT_TRUE(command->isOut());
        EXPECT_FALSE(button->isUserInteractionEnabled()) << "no tap while it is out";
        EXPECT_EQ(spinnersShown(), 1u);
        EXPECT_FALSE(sendOnce()) << "a second sending while one is out";

        ASSERT_TRUE(backend.waitForRequests(route, 1));
        if (c.end == End::TimedOut) platform::advanceClock(NetworkHelper::timeoutForCommand(kOrderCmd));
        if (c.end == End::Cancelled) {
            ASSERT_TRUE(operation);
            operation->cancel();
        }
        operation.reset();
        ASSERT_TRUE(WAIT_FOR(!command->isOut()));
        untilQuietAndASecondLater();
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(showsText(kUnknownText), c.unknown);
        EXPECT_EQ(showsText(ConfirmedCommand::kUnknownTitle), c.unknown);
        EXPECT_EQ(spinnersShown(), 0u);
        EXPECT_TRUE(button->isUserInteractionEnabled()) << "the control takes taps again";
        EXPECT_EQ(backend.requestsFor(route).size(), 1u);

        if (c.unknown) {
            for (const auto& w : platform::ui::Window::windows()) w->layoutIfNeeded();
            auto close = platform::ui::EventInjector::findByText("确定");
            ASSERT_TRUE(close && input.tap(*close));
            untilQuietAndASecondLater();
            EXPECT_FALSE(showsText(kUnknownText));
        }
        if (hold) hold->release();
        untilQuietAndASecondLater();
        backend.clearRequests();
    }
}

}  // namespace
}  // namespace quv::test
