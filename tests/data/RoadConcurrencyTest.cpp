// Commands started at once on several threads: each keeps its own settings
// and reply decoding and hears exactly its own reply, once.
#include <thread>

#include "tests/support/RoadFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

using nlohmann::json;

// Eight threads each start a different command, and every reply carries its command's number, so a
// reply that reached the wrong caller shows up as a wrong value. The threads only start the
// commands; the outcomes are awaited after the join. A second test has eight threads ask for the
// shared helper and compares what they got. The class adds nothing to its base and only gives
// these tests a suite name.
class RoadConcurrency : public RoadTest {};

TEST_F(RoadConcurrency, CommandsFromSeveralThreadsEachHearTheirOwnReply) {
    for (const char* edition : {"QuvTarsel", "QuvKesmar"}) {
        SCOPED_TRACE(edition);
        runAs(edition);
        signIn();
        constexpr int kThreads = 8;
        const int64_t commands[kThreads] = {10001, 10069, 10002, 10011, 10003, 10004, 10006, 10007};
        for (int64_t cmd : commands) {
            json body = envelope(1, "");
            body["echo"] = cmd;
            reply(DataConfig::GET_USER_MODULE(), cmd, body);
        }
        // Sized before the threads start: each writes only its own slot and the vector never
        // grows, so no lock is needed.
        std::vector<std::shared_ptr<RoadOutcome>> outcomes(kThreads);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i) {
            // The index is captured by value because the loop goes on changing it. The rest can be
            // references, as the threads are joined before those variables go.
            threads.emplace_back([&, i] {
                outcomes[i] = send(DataConfig::GET_USER_MODULE(), commands[i],
                                   [](const json& reply) { return handled(reply.at("echo").get<int64_t>()); });
            });
        }
        for (auto& t : threads) t.join();
        for (int i = 0; i < kThreads; ++i) {
            ASSERT_TRUE(waitForEnd(outcomes[i]));
            EXPECT_EQ(outcomes[i]->successes, 1) << outcomes[i]->text;
            EXPECT_EQ(std::any_cast<int64_t>(outcomes[i]->value.at(0)), commands[i]);
            EXPECT_EQ(outcomes[i]->operation->settings().timeout, NetworkHelper::timeoutForCommand(commands[i]));
        }
        // Once the road is quiet, a reply delivered twice would have been counted.
        WAIT_FOR(nothingUnderWay());
        for (const auto& outcome : outcomes) EXPECT_EQ(outcome->successes + outcome->failures, 1);
    }
}

TEST_F(RoadConcurrency, SharedInstanceIsMadeOnceWhenManyThreadsAskAtOnce) {
    std::vector<std::shared_ptr<NetworkHelper>> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] { seen[i] = NetworkHelper::sharedNetworkHelper(); });
    }
    for (auto& t : threads) t.join();
    for (const auto& helper : seen) EXPECT_EQ(helper, seen[0]);
}

}  // namespace
}  // namespace quv::test
