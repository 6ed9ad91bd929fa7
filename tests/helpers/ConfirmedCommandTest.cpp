// A confirmed command over the real road: each outcome of its request ends
// it once, its spinner goes and its control takes taps again. Only a
// server's refusal and a command that never left reach the screen's failure
// block; every end whose result nobody knows (a time-out, a dropped or
// cancelled request, a server that stops while it holds the command, a
// gateway's error, a reply cut short, too large or not the server's) says
// so. A second sending while one is out sends nothing.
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
constexpr int64_t kEarlierCmd = 10004;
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
    // What happens to the request after it is sent.
    enum class Then { Nothing, TimesOut, IsCancelled };
    struct Case {
        const char* name;
        Reply reply;
        Then then = Then::Nothing;
        // Whether anybody is signed in (nobody: the command never leaves).
        bool allowed = true;
        // The server is gone before the command is sent: nothing is taken.
        bool serverGone = false;
        // The server stops while it holds the command, which came on a
        // connection of its own or on one kept from an earlier request (the
        // client then sends it again on a new connection, which nobody takes).
        std::optional<Connections> serverStops;
        int answers = 0, failures = 0;
        bool unknown = false;
        size_t sent = 1;
    };
    const std::string wholeReply = serverEnvelope(envelope(1, "已受理").dump());
    auto gateway = [](int status) {
        return Reply{.status = status,
                     .contentType = "text/html",
                     .body = "<html><body>" + std::to_string(status) + " from the gateway</body></html>",
                     .untransformed = true};
    };
    nlohmann::json oversized = envelope(1, "");
    oversized["padding"] = std::string(NetworkHelper::maxReplyBytes(), 'x');
    const Case cases[] = {
        {.name = "answered", .reply = {.body = envelope(1, "").dump()}, .answers = 1},
        {.name = "refused by the server", .reply = {.body = envelope(3, "余额不足").dump()}, .failures = 1},
        // The server's states 0 and 5 share their numbers with the road's own failures.
        {.name = "refused by the server with state 0",
         .reply = {.body = envelope(0, "下单失败").dump()},
         .failures = 1},
        {.name = "refused by the server with state 5",
         .reply = {.body = envelope(5, "参数错误").dump()},
         .failures = 1},
        {.name = "nobody signed in", .allowed = false, .failures = 1, .sent = 0},
        {.name = "no server to connect to", .serverGone = true, .failures = 1, .sent = 0},
        {.name = "timed out", .reply = {.body = envelope(1, "").dump()}, .then = Then::TimesOut, .unknown = true},
        {.name = "a cancelled request",
         .reply = {.body = envelope(1, "").dump()},
         .then = Then::IsCancelled,
         .unknown = true},
        {.name = "a dropped connection",
         .reply = {.body = envelope(1, "a reply long enough to be cut").dump(), .dropAfter = 5},
         .unknown = true},
        {.name = "a server that stops while it holds the command",
         .reply = {.body = envelope(1, "").dump(), .delay = std::chrono::hours(1)},
         .serverStops = Connections::OnePerRequest,
         .unknown = true},
        {.name = "a server that stops while it holds the command, on a kept connection",
         .reply = {.body = envelope(1, "").dump(), .delay = std::chrono::hours(1)},
         .serverStops = Connections::KeptAlive,
         .unknown = true},
        {.name = "a gateway's 502", .reply = gateway(502), .unknown = true},
        {.name = "a gateway's 503", .reply = gateway(503), .unknown = true},
        {.name = "a gateway's 504", .reply = gateway(504), .unknown = true},
        {.name = "a reply cut short",
         .reply = {.body = wholeReply.substr(0, wholeReply.size() / 2), .untransformed = true},
         .unknown = true},
        {.name = "a reply too large", .reply = {.body = oversized.dump()}, .unknown = true},
        {.name = "a page in place of the reply",
         .reply = {.contentType = "text/html", .body = "<html>维护中</html>", .untransformed = true},
         .unknown = true},
    };
    const Route route = commandRoute(DataConfig::GET_USER_MODULE(), kOrderCmd);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on(route, c.reply);
        TestBackend* server = &backend;
        std::unique_ptr<TestBackend> leaving;
        if (c.serverStops) {
            leaving = std::make_unique<TestBackend>(0, *c.serverStops);
            speakServerEnvelope(*leaving);
            leaving->on(route, c.reply);
            server = leaving.get();
            platform::Bundle::setServerOverrideForTesting(leaving->baseUrl());
            const Route earlier = commandRoute(DataConfig::GET_USER_MODULE(), kEarlierCmd);
            leaving->on(earlier, Reply{.body = envelope(1, "").dump()});
            bool answered = false;
            request::send<json>(
                {.module = DataConfig::GET_USER_MODULE(), .cmd = kEarlierCmd}, nullptr, request::keyPresence("state"),
                [&answered](const json&) { answered = true; }, nullptr);
            ASSERT_TRUE(WAIT_FOR(answered));
            leaving->clearRequests();
        }
        std::optional<Hold> hold;
        if (c.then != Then::Nothing) hold.emplace(backend.hold(route));
        if (c.serverGone) {
            auto gone = std::make_unique<TestBackend>();
            const std::string address = gone->baseUrl();
            gone.reset();
            platform::Bundle::setServerOverrideForTesting(address);
        }
        auto command = ConfirmedCommand::make(kUnknownText);
        command->guard(button);
        int answers = 0, failures = 0;
        std::shared_ptr<HttpOperation> operation;
        auto sendOnce = [&] {
            return command->send(
                [&answers](const json&) { ++answers; }, [&failures](const std::string&, int64_t) { ++failures; },
                [&](auto answered, auto failed, auto ended) {
                    operation = request::send<json>(
                        {.module = DataConfig::GET_USER_MODULE(), .cmd = kOrderCmd, .allowed = c.allowed}, nullptr,
                        request::keyPresence("state"), answered, failed, ended);
                });
        };
        ASSERT_TRUE(sendOnce());
        if (c.allowed) {
            EXPECT_TRUE(command->isOut());
            EXPECT_FALSE(button->isUserInteractionEnabled()) << "no tap while it is out";
            EXPECT_EQ(spinnersShown(), 1u);
            EXPECT_FALSE(sendOnce()) << "a second sending while one is out";
        }

        if (c.sent > 0) {
            ASSERT_TRUE(server->waitForRequests(route, c.sent));
        }
        if (leaving) {
            leaving.reset();
            server = nullptr;
        }
        if (c.then == Then::TimesOut) platform::advanceClock(NetworkHelper::timeoutForCommand(kOrderCmd));
        if (c.then == Then::IsCancelled) {
            ASSERT_TRUE(operation);
            operation->cancel();
        }
        operation.reset();
        ASSERT_TRUE(WAIT_FOR(!command->isOut()));
        untilQuietAndASecondLater();
        platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(showsText(kUnknownText), c.unknown);
        EXPECT_EQ(showsText(ConfirmedCommand::kUnknownTitle), c.unknown);
        EXPECT_EQ(spinnersShown(), 0u);
        EXPECT_TRUE(button->isUserInteractionEnabled()) << "the control takes taps again";
        if (server) {
            EXPECT_EQ(server->requestsFor(route).size(), c.sent);
        }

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
