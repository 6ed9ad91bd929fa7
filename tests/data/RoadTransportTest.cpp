// What the road does when the transfer itself fails or is refused: time-outs
// on the process clock, lost connections, cancelled requests, a known
// absence of network, the words a person reads of each failure, and the
// network-change texts.
#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>

#include "platform/foundation/Clock.h"
#include "platform/foundation/FrameGate.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/foundation/OutboundGuard.h"
#include "platform/foundation/SharedInstances.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/RoadFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

using namespace std::chrono_literals;

TEST_F(RoadTest, TimeoutIsReportedAfterTheOverlayWhenTheCommandsTimeIsUp) {
    struct Case {
        int64_t cmd;
        std::chrono::seconds timeout;
        const char* text;
        int64_t code;
        bool overlay;
    };
    const Case cases[] = {
        {10002, 30s, "请求超时，请稍后再试", -98, true},
        {10069, 60s, "请求超时，请稍后再试", -98, true},
        {10001, 90s, "请求超时，请稍后再试", -98, true},
        // The message pull hears the client's own words with 0, and nothing is shown.
        {10011, 30s, "请求超时，请稍后再试", 0, false},
    };
    platform::ScopedVirtualClock clock;
    Hold hold = backend.hold(commandPath(DataConfig::GET_USER_MODULE(), 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        prompts->clear();
        backend.clearRequests();
        auto outcome = send(DataConfig::GET_USER_MODULE(), c.cmd);
        ASSERT_TRUE(backend.waitForRequests(1));

        platform::advanceClock(c.timeout - 1s);
        HttpTransport::shared()->barrier();
        WAIT_FOR(nothingUnderWay());
        EXPECT_FALSE(outcome->ended());

        platform::advanceClock(1s);
        ASSERT_TRUE(waitForEnd(outcome));
        EXPECT_EQ(outcome->text, c.text);
        EXPECT_EQ(outcome->code, c.code);
        std::vector<std::string> expected;
        if (c.overlay) expected.push_back(std::string("text:") + c.text);
        expected.push_back("failure:" + std::string(c.text) + ":" + std::to_string(c.code));
        EXPECT_EQ(prompts->shown(), expected);
    }
    hold.release();
}

TEST_F(RoadTest, LostConnectionAndCancelledRequestEndInSilence) {
    for (int64_t cmd : {10002, 10011}) {
        SCOPED_TRACE(cmd);
        backend.on(commandRoute(DataConfig::GET_USER_MODULE(), cmd),
                   Reply{.body = envelope(1, "a reply long enough to be cut").dump(), .dropAfter = 5});
        auto outcome = send(DataConfig::GET_USER_MODULE(), cmd);
        ASSERT_TRUE(waitForSilence(outcome));
        EXPECT_FALSE(outcome->ended());
        EXPECT_FALSE(outcome->parsed);
    }

    Hold hold = backend.hold(commandPath(DataConfig::GET_USER_MODULE(), 0));
    auto outcome = send(DataConfig::GET_USER_MODULE(), 10002);
    ASSERT_TRUE(backend.waitForRequests(3));
    outcome->operation->cancel();
    ASSERT_TRUE(waitForSilence(outcome));
    EXPECT_FALSE(outcome->ended());
    EXPECT_TRUE(prompts->shown().empty());
    hold.release();
}

TEST_F(RoadTest, ACommandSentWhileAFrameIsBuiltGoesOutOnceTheFrameIsDrawn) {
    reply(DataConfig::GET_USER_MODULE(), 10002, envelope(1, ""));
    // Frames are drawn; the wait is longer than the test, so only a frame ends it.
    platform::frames::frameDrawn();
    platform::RunLoop::main().runUntilIdle();
    platform::frames::setBoundForTesting(std::chrono::hours(1));
    auto outcome = send(DataConfig::GET_USER_MODULE(), 10002);
    EXPECT_EQ(platform::frames::waiting(), 1u);
    platform::frames::frameDrawn();
    ASSERT_TRUE(waitForEnd(outcome));
    EXPECT_EQ(outcome->successes, 1);
    EXPECT_EQ(platform::frames::waiting(), 0u);
    EXPECT_EQ(backend.requests().size(), 1u);
}

// A host name that no name server can be asked for (a label longer than 63
// letters), so that looking it up fails on this machine without a packet;
// the outbound guard lets it through while this lives.
class UnaskableHost {
public:
    UnaskableHost() : previous_(platform::outbound::installed()) {
        platform::outbound::install([previous = previous_](const std::string& address) {
            return address.find(kName) != std::string::npos || !previous || previous(address);
        });
    }
    ~UnaskableHost() { platform::outbound::install(previous_); }
    UnaskableHost(const UnaskableHost&) = delete;
    UnaskableHost& operator=(const UnaskableHost&) = delete;

    static std::string address() { return "http://" + std::string(kName) + ":" + std::to_string(refusingPort()); }

private:
    static constexpr const char* kName =
        "a-label-longer-than-sixty-three-letters-is-never-sent-to-a-name-server.invalid";
    platform::outbound::Check previous_;
};

bool hasLatinLetters(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// Whatever becomes of the transfer, a person reads the client's own words,
// and the road's outcome follows the failure's kind: nothing at all for a
// lost connection, the time-out's overlay and -98, code 0 for the rest.
TEST_F(RoadTest, EveryFailedTransferIsWordedInChineseAndEndsInTheOutcomeOfItsKind) {
    enum class End { Silence, TimeOut, Failure };
    struct Case {
        const char* name;
        // The server's address, in place of the back end's.
        std::function<std::string()> server;
        std::optional<Reply> reply;
        bool timesOut = false;
        const char* edition = nullptr;
        End end = End::Failure;
        std::string text;
    };
    const Case cases[] = {
        {.name = "a refused connection",
         .server = [] { return refusingAddress(); },
         .text = response::kCannotConnectText},
        {.name = "a host nobody knows", .server = UnaskableHost::address, .text = response::kCannotFindHostText},
        {.name = "a scheme the client does not speak",
         .server = [] { return refusingAddress("", "ftp"); },
         .text = response::kBadAddressText},
        {.name = "a time-out", .timesOut = true, .end = End::TimeOut, .text = response::kTimedOutText},
        {.name = "a dropped connection",
         .reply = Reply{.body = envelope(1, "a reply long enough to be cut").dump(), .dropAfter = 5},
         .end = End::Silence},
        {.name = "a gateway's status",
         .reply = Reply{.status = 502,
                        .contentType = "text/html",
                        .body = "<html>502 Bad Gateway</html>",
                        .untransformed = true},
         .text = "服务器异常（502），请稍后再试"},
        {.name = "a reply of a type no command accepts",
         .reply = Reply{.contentType = "application/octet-stream", .body = "\x01\x02", .untransformed = true},
         .text = response::kUnknownReplyTypeText},
        {.name = "a page in place of the reply, where replies are not encrypted",
         .reply = Reply{.contentType = "text/html", .body = "<html>Maintenance</html>", .untransformed = true},
         .edition = "QuvLunvar",
         .text = response::kNotJsonText},
    };
    platform::ScopedVirtualClock clock;
    UnaskableHost unaskable;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.edition) runAs(c.edition);
        const Route route = commandRoute(DataConfig::GET_USER_MODULE(), 10002);
        platform::Bundle::setServerOverrideForTesting(c.server ? c.server() : backend.baseUrl());
        backend.on(route, c.reply.value_or(Reply{.body = envelope(1, "").dump()}));
        std::optional<Hold> hold;
        if (c.timesOut) hold.emplace(backend.hold(route));
        prompts->clear();
        backend.clearRequests();

        auto outcome = send(DataConfig::GET_USER_MODULE(), 10002);
        if (c.timesOut) {
            ASSERT_TRUE(backend.waitForRequests(1));
            platform::advanceClock(NetworkHelper::timeoutForCommand(10002));
        }
        if (c.end == End::Silence) {
            ASSERT_TRUE(waitForSilence(outcome));
            EXPECT_FALSE(outcome->ended());
            EXPECT_TRUE(prompts->shown().empty()) << ::testing::PrintToString(prompts->shown());
        } else {
            ASSERT_TRUE(waitForEnd(outcome));
            EXPECT_EQ(outcome->successes, 0);
            EXPECT_EQ(outcome->text, c.text);
            EXPECT_FALSE(hasLatinLetters(outcome->text)) << outcome->text;
            const int64_t code = c.end == End::TimeOut ? response::kTimedOut : response::kTransport;
            EXPECT_EQ(outcome->code, code);
            std::vector<std::string> shown;
            if (c.end == End::TimeOut) shown.push_back("text:" + c.text);
            shown.push_back("failure:" + c.text + ":" + std::to_string(code));
            EXPECT_EQ(prompts->shown(), shown);
        }
        if (hold) hold->release();
        WAIT_FOR(nothingUnderWay());
        runAs("QuvTarsel");
    }
}

TEST_F(RoadTest, KnownAbsenceOfNetworkRefusesEveryCommandButTheMessagePull) {
    auto helper = NetworkHelper::sharedNetworkHelper();
    reply(DataConfig::GET_USER_MODULE(), 10002, envelope(1, ""));
    reply(DataConfig::GET_MSG_MODULE(), 10011, envelope(1, ""));

    // Before the first status the road knows nothing and sends.
    EXPECT_FALSE(helper->readyToCheckReach());
    EXPECT_FALSE(helper->isNoNetwork());
    EXPECT_FALSE(helper->isNetworkAvailable());
    auto before = send(DataConfig::GET_USER_MODULE(), 10002);
    ASSERT_TRUE(waitForEnd(before));
    EXPECT_EQ(before->successes, 1);

    platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kNotReachable);
    ASSERT_TRUE(WAIT_FOR(helper->readyToCheckReach()));
    EXPECT_TRUE(helper->isNoNetwork());
    EXPECT_FALSE(helper->isNetworkAvailable());
    backend.clearRequests();
    prompts->clear();

    auto refused = send(DataConfig::GET_USER_MODULE(), 10002);
    EXPECT_EQ(refused->operation, nullptr);
    ASSERT_TRUE(waitForEnd(refused));
    EXPECT_EQ(refused->text, "当前网络不可用");
    EXPECT_EQ(refused->code, -99);
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(prompts->shown(), (std::vector<std::string>{"failure:当前网络不可用:-99", "overlay:当前网络不可用"}));

    auto pull = send(DataConfig::GET_MSG_MODULE(), 10011);
    ASSERT_TRUE(waitForEnd(pull));
    EXPECT_EQ(pull->successes, 1);
    auto requests = backend.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].cmd, 10011);

    platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kReachableViaWiFi);
    ASSERT_TRUE(WAIT_FOR(helper->isNetworkAvailable()));
    auto after = send(DataConfig::GET_USER_MODULE(), 10002);
    ASSERT_TRUE(waitForEnd(after));
    EXPECT_EQ(after->successes, 1);
}

TEST_F(RoadTest, NetworkChangesAreAnnounced) {
    const std::string mobile = "multiline:您正在使用蜂窝数据上网，请注意流量使用";
    const std::string wifi = "overlay:您已切换到WiFi网络";
    const std::string gone = "overlay:您的网络已经断开";
    const std::pair<std::vector<int>, std::vector<std::string>> cases[] = {
        {{1}, {mobile}},           // the first status too
        {{2}, {}},                 // first Wi-Fi: nothing
        {{0}, {}},                 // first no network: nothing
        {{2, 1}, {mobile}},        // Wi-Fi to mobile data
        {{0, 2}, {}},              // no network to Wi-Fi
        {{1, 2}, {mobile, wifi}},  // mobile data to Wi-Fi
        {{2, 0}, {gone}},          // Wi-Fi gone
        {{1, 0, 1}, {mobile, gone, mobile}},
    };
    for (const auto& [statuses, expected] : cases) {
        SCOPED_TRACE(::testing::PrintToString(statuses));
        platform::SharedInstances::resetAll();
        prompts = RecordingPrompts::install();
        auto helper = NetworkHelper::sharedNetworkHelper();
        for (int status : statuses) {
            platform::NetworkMonitor::setStatusForTesting(status);
            ASSERT_TRUE(WAIT_FOR(helper->oldReachStatus() == status) || status == 0);
            platform::RunLoop::main().runUntilIdle();
        }
        EXPECT_EQ(prompts->shown(), expected);
        EXPECT_TRUE(prompts->allOnMainThread());
    }
}

}  // namespace
}  // namespace quv::test

namespace quv::test {
namespace {

TEST_F(RoadTest, BaseExecutorRunsTheRoadOnTheClientsThreadAndMockIgnoresEmptyReplies) {
    auto handle = std::make_shared<INetworkHandle>();
    auto helper = std::make_shared<NetworkHelper>(HttpTransport::shared(), handle);
    reply(DataConfig::GET_USER_MODULE(), 10002, envelope(1, ""));

    std::atomic<int> calls{0};
    std::atomic<bool> onMain{true};
    auto params = nlohmann::json::object();
    NetworkHelper::insertUserInfoToDictionary(params, 10002);
    helper->sendForModule(
        DataConfig::GET_USER_MODULE(), params, echoReply,
        [&](const std::vector<std::any>&) {
            onMain = platform::RunLoop::isMainThread();
            ++calls;
        },
        nullptr);
    ASSERT_TRUE(WAIT_FOR(calls > 0));
    EXPECT_FALSE(onMain);  // no hop to the main thread with the base executor

    // A successful reply without body ends in silence only when mocking.
    runAs("QuvKesmar");
    backend.on(commandRoute(DataConfig::GET_USER_MODULE(), 10003), Reply{.body = ""});
    for (bool mock : {true, false}) {
        SCOPED_TRACE(mock);
        handle->isMock = mock;
        std::atomic<int> failures{0};
        auto operation = helper->sendForModule(DataConfig::GET_USER_MODULE(), {{"cmd", 10003}}, echoReply, nullptr,
                                               [&](const std::string&, int64_t) { ++failures; });
        ASSERT_TRUE(WAIT_FOR(operation->isFinished()));
        WAIT_FOR(nothingUnderWay());
        EXPECT_EQ(failures, mock ? 0 : 1);
    }
}

// A helper let go of while its request is under way takes its transport
// (and the transport's driver) down with it; the request is never heard of.
TEST_F(RoadTest, HelperLetGoWithARequestUnderWayTakesItsTransportDown) {
    Hold hold = backend.hold(commandRoute(DataConfig::GET_USER_MODULE(), 10002));
    auto transport = std::make_shared<HttpTransport>();
    std::weak_ptr<HttpTransport> watched = transport;
    auto helper = std::make_shared<NetworkHelper>(std::move(transport), std::make_shared<INetworkHandle>());
    std::atomic<int> heard{0};
    auto params = nlohmann::json::object();
    NetworkHelper::insertUserInfoToDictionary(params, 10002);
    helper->sendForModule(
        DataConfig::GET_USER_MODULE(), params, echoReply, [&](const std::vector<std::any>&) { ++heard; },
        [&](const std::string&, int64_t) { ++heard; });
    ASSERT_TRUE(backend.waitForRequests(1));

    helper.reset();
    EXPECT_TRUE(watched.expired());
    hold.release();
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace quv::test

namespace quv::test {
namespace {

// A reply is read where it arrives: the worker of the global queue that
// received it decrypts it and runs the parse block, and the blocks run on the
// main thread. A reply handed to the road on the main thread (as the fuzzing
// and the tests give one) is read on a worker all the same.
TEST_F(RoadTest, TheReplyIsReadOnTheWorkerThatReceivedItAndDeliveredOnTheMainThread) {
    reply(DataConfig::GET_USER_MODULE(), 10002, envelope(1, "ok"));
    struct Read {
        std::atomic<bool> onMain{true};
        std::atomic<bool> onGlobalQueue{false};
        std::atomic<int> reads{0};
    };
    auto read = std::make_shared<Read>();
    HandleBlock parse = [read](const nlohmann::json& reply) {
        read->onMain = platform::RunLoop::isMainThread();
        read->onGlobalQueue = platform::dispatch::global().isCurrent();
        ++read->reads;
        return handled(reply.at("msg"));
    };

    auto sent = send(DataConfig::GET_USER_MODULE(), 10002, parse);
    ASSERT_TRUE(waitForEnd(sent));
    EXPECT_EQ(sent->successes, 1);
    EXPECT_TRUE(sent->blocksOnMain);
    EXPECT_EQ(read->reads, 1);
    EXPECT_FALSE(read->onMain);
    EXPECT_TRUE(read->onGlobalQueue);

    read->onGlobalQueue = false;
    auto handed = RoadOutcome::make();
    NetworkHelper::sharedNetworkHelper()->receiveReply(10002, 200, "application/json",
                                                       serverEnvelope(envelope(1, "ok").dump()), parse,
                                                       handed->success(), handed->failure());
    ASSERT_TRUE(waitForEnd(handed));
    EXPECT_EQ(handed->successes, 1);
    EXPECT_TRUE(handed->blocksOnMain);
    EXPECT_EQ(read->reads, 2);
    EXPECT_FALSE(read->onMain);
    EXPECT_TRUE(read->onGlobalQueue);
}

}  // namespace
}  // namespace quv::test
