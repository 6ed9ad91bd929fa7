// Replays the corpus and its variations through the whole reply path of the
// request road, handed in without a socket (ReplyProbe): raw bytes in every
// edition (JSON reading in the plain ones, decryption in the encrypting
// ones) and, where replies are encrypted, the same bytes properly encrypted
// so that they reach the JSON reading and the envelope. Every reply ends in
// exactly one block. The seam and the socket are first shown to end alike.
#include <nlohmann/json.hpp>

#include "data/RootModel.h"
#include "platform/foundation/Console.h"
#include "tests/fuzz/ReplayCorpus.h"
#include "tests/fuzz/ReplyProbe.h"
#include "tests/support/NestedShapes.h"
#include "tests/support/RoadFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

using nlohmann::json;

// Reads the reply as an envelope model, as the feature parse blocks do.
HandleResult parseEnvelope(const json& reply) {
    auto model = modelFromDictionary<RootModel>(reply);
    if (!model) return {false};
    return handled(model);
}

// The corpus, envelopes of every kind (plain and renamed, so that variations
// reach the state test, the session check and the parse block) and their
// variations.
std::vector<std::string> replyInputs() {
    std::vector<std::string> inputs = seedCorpus();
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
    return inputs;
}

struct Path {
    const char* edition;
    bool encrypt;  // the bytes are encrypted as the server would
};
const Path kPaths[] = {{"QuvKesmar", false}, {"PennarollForKm", false}, {"QuvTarsel", false}, {"QuvTarsel", true}};

TEST_F(RoadTest, TheSeamEndsRepliesAsTheSocketDoes) {
    platform::console::Capture quiet;
    signIn();
    ReplyProbe probe(std::make_shared<NetworkHandle>());
    struct Case {
        const char* name;
        Reply reply;
    };
    const Case cases[] = {
        {.name = "success", .reply = {.contentType = "text/plain", .body = envelope(1, "好", 30000).dump()}},
        {.name = "server state", .reply = {.body = envelope(3, "不行", 30000).dump()}},
        {.name = "expired session", .reply = {.body = envelope(4, "过期", 30000).dump()}},
        {.name = "not JSON", .reply = {.contentType = "text/html", .body = "<html>busy</html>"}},
        {.name = "a JSON list", .reply = {.body = "[1,2]"}},
        {.name = "empty body", .reply = {.body = ""}},
        {.name = "bad status", .reply = {.status = 502, .body = envelope(1, "").dump()}},
        {.name = "unaccepted type", .reply = {.contentType = "image/png", .body = envelope(1, "").dump()}},
        {.name = "type with parameters", .reply = {.contentType = "Text/Plain; charset=utf-8", .body = "{}"}},
        {.name = "nested past the limit", .reply = {.body = nestedJsonEnvelope(513)}},
        {.name = "nested to the limit", .reply = {.body = nestedJsonEnvelope(512)}},
        {.name = "60,000 deep", .reply = {.body = nestedJsonArrays(60000)}},
    };
    for (const auto& path : kPaths) {
        runAs(path.edition);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(path.edition) + (path.encrypt ? " encrypted: " : " raw: ") + c.name);
            Reply wire = c.reply;
            wire.untransformed = true;
            if (path.encrypt) {
                wire.body = encryptReply(wire.body);
            } else if (std::string(path.edition) == "PennarollForKm") {
                wire.body = serverEnvelope(wire.body);  // renamed
            }
            backend.on(commandRoute(DataConfig::GET_USER_MODULE(), 30000), wire);
            auto socket = send(DataConfig::GET_USER_MODULE(), 30000, parseEnvelope);
            ASSERT_TRUE(waitForEnd(socket));
            WAIT_FOR(nothingUnderWay());

            auto seam = probe.receive(30000, wire.status, wire.contentType, wire.body, parseEnvelope);
            EXPECT_EQ(seam->successes, socket->successes);
            EXPECT_EQ(seam->failures, socket->failures);
            EXPECT_EQ(seam->text, socket->text);
            EXPECT_EQ(seam->code, socket->code);
            EXPECT_EQ(seam->value.size(), socket->value.size());
        }
    }
}

TEST_F(RoadTest, RandomBytesThroughTheWholeReplyPathEndInOneBlock) {
    platform::console::Capture quiet;  // one "==========" line per reply
    const std::vector<std::string> inputs = replyInputs();
    signIn();
    ReplyProbe probe;
    for (const auto& path : kPaths) {
        SCOPED_TRACE(std::string(path.edition) + (path.encrypt ? " encrypted" : " raw"));
        runAs(path.edition);
        for (size_t i = 0; i < inputs.size(); ++i) {
            std::string body = path.encrypt ? encryptReply(inputs[i]) : inputs[i];
            auto heard = probe.receive(30000, 200, "text/plain", std::move(body), parseEnvelope);
            ASSERT_EQ(heard->successes + heard->failures, 1) << "input " << i;
            // Only a real envelope of state 1 gets through.
            if (heard->successes) {
                EXPECT_EQ(std::any_cast<std::shared_ptr<RootModel>>(heard->value.at(0))->state, 1);
            }
        }
    }
    // The session may have expired on the way (a state 4 envelope); at most one alert.
    EXPECT_LE(prompts->alertsMade(), 1u);
}

}  // namespace
}  // namespace quv::test
