// A confirmed command over the real road: each outcome of its request ends
// it once and its spinner goes. Only a server's refusal (the expired session
// among them) and a command that never left reach the screen's failure
// block, through a block of the whole failure, and the control takes taps
// again; every end whose result nobody knows (a time-out, a dropped or
// cancelled request, a server that stops while it holds the command, a
// gateway's error, a reply cut short, too large or not the server's) says
// so in its alert and nothing else: the road shows no prompt of its own,
// and the control stays unavailable until the screen has read the state
// again. A second sending while one is out, or while it is unsettled,
// sends nothing. A command for an item writes the item in the store before
// it leaves, and every end of it reaches the store.
#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <type_traits>

#include "data/DataDefault.h"
#include "data/ModuleRequest.h"
#include "helpers/ConfirmedCommand.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TextField.h"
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

// What a confirmed command hands the data class hears only the whole
// failure: it cannot be called with a text and a code, nor made from a block
// of them, nor taken by a data class function of one, so no data class can
// hand the command a failure as text and code, which would drop its origin
// and bring the road's prompt back.
using TextAndCode = std::function<void(const std::string&, int64_t)>;
constexpr auto kTextAndCodeBlock = [](const std::string&, int64_t) {};
static_assert(!std::is_invocable_v<WholeFailureBlock&, const std::string&, int64_t>);
static_assert(!std::is_constructible_v<WholeFailureBlock, TextAndCode>);
static_assert(!std::is_constructible_v<WholeFailureBlock, decltype(kTextAndCodeBlock)>);
static_assert(!std::is_convertible_v<WholeFailureBlock, FailureBlock>);
static_assert(!std::is_convertible_v<WholeFailureBlock, TextAndCode>);
static_assert(std::is_invocable_v<WholeFailureBlock&, const response::Failure&>);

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
        // The network is known to be down: nothing is sent.
        bool networkDown = false;
        // Somebody is signed in, whose session the server may find expired.
        bool signedIn = false;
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
        {.name = "no network", .networkDown = true, .failures = 1, .sent = 0},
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
        // The road shows its own alert of it, and the command hears a refusal.
        {.name = "the session expired",
         .reply = {.body = envelope(4, "会话已过期").dump()},
         .signedIn = true,
         .failures = 1},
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
        if (c.networkDown) {
            platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kNotReachable);
            ASSERT_TRUE(WAIT_FOR(NetworkHelper::sharedNetworkHelper()->isNoNetwork()));
        }
        if (c.signedIn) signIn();
        prompts->clear();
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
                    static_assert(std::is_same_v<decltype(failed), WholeFailureBlock>);
                    operation = request::send<json>(
                        {.module = DataConfig::GET_USER_MODULE(), .cmd = kOrderCmd, .allowed = c.allowed}, nullptr,
                        request::keyPresence("state"), answered, FailureBlock(failed), ended);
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
        if (c.networkDown) platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kReachableViaWiFi);
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(showsText(kUnknownText), c.unknown);
        EXPECT_EQ(showsText(ConfirmedCommand::kUnknownTitle), c.unknown);
        EXPECT_EQ(spinnersShown(), 0u);
        for (const std::string& shown : prompts->shown()) {
            if (c.signedIn && shown == "alert:登录已失效，请重新登录") continue;
            EXPECT_TRUE(shown.starts_with("failure:") || shown.starts_with("success:"))
                << "the road says nothing of its own: " << shown;
        }
        EXPECT_EQ(command->isUnsettled(), c.unknown);
        EXPECT_EQ(button->isUserInteractionEnabled(), !c.unknown) << "the control takes taps again only when known";
        EXPECT_EQ(button->isEnabled(), !c.unknown) << "an unsettled command's control is drawn unavailable";
        if (server) {
            EXPECT_EQ(server->requestsFor(route).size(), c.sent);
        }

        if (c.unknown) {
            for (const auto& w : platform::ui::Window::windows()) w->layoutIfNeeded();
            auto close = platform::ui::EventInjector::findByText("确定");
            ASSERT_TRUE(close && input.tap(*close));
            untilQuietAndASecondLater();
            EXPECT_FALSE(showsText(kUnknownText));
            // Nothing sends it again until the state was read again.
            EXPECT_FALSE(sendOnce());
            EXPECT_FALSE(button->isUserInteractionEnabled());
            command->settle();
            EXPECT_FALSE(command->isUnsettled());
            EXPECT_TRUE(button->isUserInteractionEnabled());
            EXPECT_TRUE(button->isEnabled());
        }
        if (hold) hold->release();
        untilQuietAndASecondLater();
        backend.clearRequests();
    }
}

// A data class may hand a failure on later (after a write of its own, on a
// later turn of the main queue): the failure travels whole, so a refusal
// still reaches the screen with the server's text, a time-out still says
// only that the result is not known, and a plain block that hears the
// time-out later still gets the road's prompt with it.
TEST_F(ConfirmedCommandRoad, AFailureHandedOnLaterKeepsItsOriginAndTheRoadsPrompt) {
    const Route route = commandRoute(DataConfig::GET_USER_MODULE(), kOrderCmd);
    auto later = [](WholeFailureBlock failed) {
        return FailureBlock::of([failed = std::move(failed)](const response::Failure& failure) {
            platform::dispatch::main().async([failed, failure] { failed(failure); });
        });
    };
    struct Case {
        const char* name;
        bool timesOut = false;
        int failures = 0;
        bool unknown = false;
    };
    const Case cases[] = {
        {.name = "refused", .failures = 1},
        {.name = "timed out", .timesOut = true, .unknown = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on(route, Reply{.body = envelope(3, "余额不足").dump()});
        std::optional<Hold> hold;
        if (c.timesOut) hold.emplace(backend.hold(route));
        prompts->clear();
        auto command = ConfirmedCommand::make(kUnknownText);
        command->guard(button);
        std::vector<std::string> failures;
        ASSERT_TRUE(command->send(
            [](const json&) {}, [&failures](const std::string& text, int64_t) { failures.push_back(text); },
            [&](auto answered, auto failed, auto ended) {
                request::send<json>({.module = DataConfig::GET_USER_MODULE(), .cmd = kOrderCmd}, nullptr,
                                    request::keyPresence("state"), answered, later(failed), ended);
            }));
        ASSERT_TRUE(backend.waitForRequests(route, 1));
        if (c.timesOut) platform::advanceClock(NetworkHelper::timeoutForCommand(kOrderCmd));
        ASSERT_TRUE(WAIT_FOR(!command->isOut()));
        untilQuietAndASecondLater();
        EXPECT_EQ(failures, c.failures ? std::vector<std::string>{"余额不足"} : std::vector<std::string>{});
        EXPECT_EQ(showsText(kUnknownText), c.unknown);
        EXPECT_EQ(command->isUnsettled(), c.unknown);
        EXPECT_TRUE(prompts->shown().empty()) << ::testing::PrintToString(prompts->shown());
        if (c.unknown) {
            auto close = platform::ui::EventInjector::findByText("确定");
            ASSERT_TRUE(close && input.tap(*close));
            untilQuietAndASecondLater();
        }
        if (hold) hold->release();
        untilQuietAndASecondLater();
        backend.clearRequests();
    }

    // A plain block that hears a time-out later hears the road's prompt too.
    Hold hold = backend.hold(route);
    prompts->clear();
    std::vector<int64_t> codes;
    request::send<json>({.module = DataConfig::GET_USER_MODULE(), .cmd = kOrderCmd}, nullptr,
                        request::keyPresence("state"), nullptr,
                        later(FailureBlock([&codes](const std::string&, int64_t code) { codes.push_back(code); })));
    ASSERT_TRUE(backend.waitForRequests(route, 1));
    platform::advanceClock(NetworkHelper::timeoutForCommand(kOrderCmd));
    ASSERT_TRUE(WAIT_FOR(!codes.empty()));
    EXPECT_EQ(codes, std::vector<int64_t>{response::kTimedOut});
    EXPECT_EQ(prompts->shown(), std::vector<std::string>{std::string("text:") + response::kTimedOutText});
    hold.release();
    untilQuietAndASecondLater();
}

// A command for an item writes the item in the role's store, as under way,
// before the command leaves: the back end finds it in the defaults' file
// as the command arrives, and another screen's command of the item sends
// nothing meanwhile. The end reaches the store whether or not the command
// (its screen) is still there: an answer or a refusal takes the item away,
// an unknown end leaves it waiting from then on.
TEST_F(ConfirmedCommandRoad, AnItemIsUnderWayFromBeforeItsSendingAndEveryEndReachesTheStore) {
    enum class End { Answered, Refused, TimedOut };
    struct Case {
        const char* name;
        End end;
        bool commandGone;
    };
    const Case cases[] = {
        {.name = "answered", .end = End::Answered, .commandGone = false},
        {.name = "refused", .end = End::Refused, .commandGone = false},
        {.name = "timed out", .end = End::TimedOut, .commandGone = false},
        {.name = "answered after its screen went", .end = End::Answered, .commandGone = true},
        {.name = "refused after its screen went", .end = End::Refused, .commandGone = true},
        {.name = "timed out after its screen went", .end = End::TimedOut, .commandGone = true},
    };
    const Route route = commandRoute(DataConfig::GET_USER_MODULE(), kOrderCmd);
    const std::string key = UnknownOutcomes::exchangeKey("105");
    // Whether the defaults' file holds the item (read on any thread).
    auto inTheFile = [preferences = platform::sandbox::preferences() / platform::UserDefaults::kStandardFileName, key] {
        std::ifstream in(preferences, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return bytes.find(key) != std::string::npos;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto writtenFirst = std::make_shared<std::atomic<bool>>(false);
        backend.onRequest(route, [inTheFile, writtenFirst, refused = c.end == End::Refused](const RecordedRequest&) {
            writtenFirst->store(inTheFile());
            return Reply{.body = refused ? envelope(3, "积分不足").dump() : envelope(1, "").dump()};
        });
        std::optional<Hold> hold;
        if (c.end == End::TimedOut) hold.emplace(backend.hold(route));
        int answers = 0, failures = 0;
        auto sendFor = [&](ConfirmedCommand& command) {
            return command.send(
                [&answers](const json&) { ++answers; }, [&failures](const std::string&, int64_t) { ++failures; },
                [&](auto answered, auto failed, auto ended) {
                    request::send<json>({.module = DataConfig::GET_USER_MODULE(), .cmd = kOrderCmd}, nullptr,
                                        request::keyPresence("state"), answered, FailureBlock(failed), ended);
                });
        };
        auto command = ConfirmedCommand::make(kUnknownText);
        command->guard(button);
        command->forItem(key, kOrderCmd, OutcomeEffect::Unseen);
        ASSERT_TRUE(sendFor(*command));
        const auto underWay = UnknownOutcomes::find(key);
        ASSERT_TRUE(underWay);
        EXPECT_TRUE(underWay->underWay);
        EXPECT_EQ(underWay->text, kUnknownText);
        auto elsewhere = ConfirmedCommand::make(kUnknownText);
        elsewhere->forItem(key, kOrderCmd, OutcomeEffect::Unseen);
        EXPECT_FALSE(sendFor(*elsewhere)) << "another screen of the item sends nothing";
        ASSERT_TRUE(backend.waitForRequests(route, 1));
        // A held command's answer is made only once it is let through.
        if (hold) writtenFirst->store(inTheFile());
        if (c.commandGone) command.reset();
        if (hold) platform::advanceClock(NetworkHelper::timeoutForCommand(kOrderCmd));
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay() && !UnknownOutcomes::find(key).value_or(UnknownOutcome{}).underWay));
        untilQuietAndASecondLater();
        EXPECT_TRUE(writtenFirst->load()) << "in the file before the command arrived";
        EXPECT_EQ(answers, c.end == End::Answered ? 1 : 0);
        EXPECT_EQ(failures, c.end == End::Refused ? 1 : 0);
        const auto after = UnknownOutcomes::find(key);
        EXPECT_EQ(after.has_value(), c.end == End::TimedOut);
        if (after) {
            EXPECT_FALSE(after->underWay);
            EXPECT_GT(after->settlesAt(), UnknownOutcomes::readStart()) << "waiting from the end";
            EXPECT_TRUE(elsewhere->isUnsettled());
        }
        EXPECT_EQ(backend.requestsFor(route).size(), 1u);
        if (showsText(ConfirmedCommand::kUnknownTitle)) {
            auto close = platform::ui::EventInjector::findByText("确定");
            ASSERT_TRUE(close && input.tap(*close));
        }
        if (hold) hold->release();
        untilQuietAndASecondLater();
        DataDefault::removeWithKey(UnknownOutcomes::kDefaultsKey, true);
        backend.clearRequests();
    }
}

// The keyboard goes when the command goes out, before anything it says.
TEST_F(ConfirmedCommandRoad, AFieldBeingEditedEndsItsEditingWhenTheCommandGoesOut) {
    auto field = View::make<platform::ui::TextField>(platform::ui::Rect(20, 100, 280, 40));
    window->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_TRUE(field->isFirstResponder());
    const Route route = commandRoute(DataConfig::GET_USER_MODULE(), kOrderCmd);
    backend.on(route, Reply{.body = envelope(1, "").dump()});
    auto command = ConfirmedCommand::make(kUnknownText);
    command->guard(button);
    ASSERT_TRUE(command->send([](const json&) {}, nullptr,
                              [&](auto answered, auto failed, auto ended) {
                                  request::send<json>({.module = DataConfig::GET_USER_MODULE(), .cmd = kOrderCmd},
                                                      nullptr, request::keyPresence("state"), answered,
                                                      FailureBlock(failed), ended);
                              }));
    EXPECT_FALSE(field->isFirstResponder());
    ASSERT_TRUE(WAIT_FOR(!command->isOut()));
    untilQuietAndASecondLater();
}

}  // namespace
}  // namespace quv::test
