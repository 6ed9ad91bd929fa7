// Replays the corpus and its variations through the whole reply path of the
// request road, over loopback HTTP: raw bytes in every edition (JSON reading
// in the plain ones, decryption in the encrypting ones) and, where replies
// are encrypted, the same bytes properly encrypted so that they reach the
// JSON reading and the envelope. Every reply ends in exactly one block.
#include <nlohmann/json.hpp>

#include "data/RootModel.h"
#include "platform/foundation/Console.h"
#include "tests/fuzz/ReplayCorpus.h"
#include "tests/support/RoadFixture.h"

namespace quv::test {
namespace {

using nlohmann::json;

// Reads the reply as an envelope model, as the feature parse blocks do.
HandleResult parseEnvelope(const json& reply) {
    auto model = modelFromDictionary<RootModel>(reply);
    if (!model) return {false};
    return handled(model);
}

TEST_F(RoadTest, RandomBytesThroughTheWholeReplyPathEndInOneBlock) {
    platform::console::Capture quiet;  // one "==========" line per reply
    std::vector<std::string> inputs = seedCorpus();
    // Envelopes of every kind, plain and renamed, so that variations reach
    // the state test, the session check and the parse block.
    for (int64_t state : {1, 2, 4, 0}) {
        json reply = envelope(state, "消息", 10002);
        reply["contentMsg"] = "5";
        reply["list"] = {{{"id", 1}, {"name", "甲"}}, {{"id", 2}}};
        inputs.push_back(reply.dump());
        reply["resultState"] = reply["state"];
        reply["resultMsg"] = reply["msg"];
        reply["operationTime"] = "2016-03-01 08:00:00";
        inputs.push_back(reply.dump());
    }
    Mutator mutator(20261218);
    const size_t seeds = inputs.size();
    for (size_t i = 0; i < seeds; ++i) {
        for (int n = 0; n < 24; ++n) inputs.push_back(mutator.mutate(inputs[i], inputs));
    }
    signIn();

    struct Path {
        const char* edition;
        bool encrypt;  // the back end encrypts the bytes as the server would
    };
    const Path paths[] = {{"QuvKesmar", false}, {"PennarollForKm", false}, {"QuvTarsel", false}, {"QuvTarsel", true}};
    constexpr size_t kBatch = 24;
    for (const auto& path : paths) {
        SCOPED_TRACE(std::string(path.edition) + (path.encrypt ? " encrypted" : " raw"));
        runAs(path.edition);
        for (size_t start = 0; start < inputs.size(); start += kBatch) {
            std::vector<std::shared_ptr<RoadOutcome>> outcomes;
            for (size_t i = start; i < std::min(start + kBatch, inputs.size()); ++i) {
                int64_t cmd = 30000 + static_cast<int64_t>(i - start);
                std::string body = path.encrypt ? encryptReply(inputs[i]) : inputs[i];
                backend.on(commandRoute(DataConfig::GET_USER_MODULE(), cmd),
                           Reply{.contentType = "text/plain", .body = body, .untransformed = true});
                outcomes.push_back(send(DataConfig::GET_USER_MODULE(), cmd, parseEnvelope));
            }
            for (size_t k = 0; k < outcomes.size(); ++k) {
                ASSERT_TRUE(waitForEnd(outcomes[k])) << "input " << start + k;
            }
            platform::dispatch::drainGlobalQueues();
            platform::RunLoop::main().runUntilIdle();
            for (const auto& outcome : outcomes) {
                EXPECT_EQ(outcome->successes + outcome->failures, 1);
                // Only a real envelope of state 1 gets through.
                if (outcome->successes) {
                    EXPECT_EQ(std::any_cast<std::shared_ptr<RootModel>>(outcome->value.at(0))->state, 1);
                }
            }
        }
    }
    // The session may have expired on the way (a state 4 envelope); at most one alert.
    EXPECT_LE(prompts->alertsMade(), 1u);
}

}  // namespace
}  // namespace quv::test
