// The typed requests of the data classes: what each parser makes of a
// reply, the one value the success block receives, and the failure for a
// reply that is not understood.
#include <nlohmann/json.hpp>

#include <stdexcept>

#include "data/AttachmentModels.h"
#include "data/ModuleRequest.h"
#include "tests/support/RoadFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

using nlohmann::json;
// The value each row delivers, described, whatever its type.
using TypedHeard = Outcome<std::string>;

// Both typed-parser tables and the field test send this one command, so each row sets its own
// reply for it before sending. A reply set later under the same module and command takes the place
// of the row before.
constexpr int64_t kTypedCmd = 10002;

// Leaves out everything but module and command. The rows below reach the server with it although
// nobody signs in, so a command that says nothing about the gate is allowed through.
ModuleCommand typedCommand() {
    return {.module = DataConfig::GET_USER_MODULE(), .cmd = kTypedCmd};
}

TEST_F(RoadTest, TypedParsersDeliverOneValueOrFailAsUnreadable) {
    using Audios = std::vector<std::shared_ptr<AudioModel>>;
    // A row sends through its own function because each parser delivers a different type.
    // successDescribing turns the value into text, which lets one loop compare models, lists and
    // plain JSON alike.
    struct Case {
        const char* name;
        json reply = json::object();  // members of a state 1 envelope
        std::function<void(TypedHeard&)> send;
        std::optional<std::string> value;  // described; nullopt: "数据加载失败" with 5
    };
    // A row without .value expects the failure. The list rows show that bad entries are dropped
    // rather than failing the whole: of three items, the one without a duration and the bare 7
    // disappear, and the duration 3 comes back as 3.0.
    const Case cases[] = {
        {.name = "the envelope as a model",
         .reply = {{"thumb", "t.jpg"}},
         .send =
             [](TypedHeard& h) {
                 request::send(typedCommand(), h.start(), request::envelope<ImageModel>(),
                               h.successDescribing<std::shared_ptr<ImageModel>>(), h.failure());
             },
         .value = R"({"original":"","thumb":"t.jpg"})"},
        {.name = "the items that parse",
         .reply = {{"items", {{{"url", "a.amr"}, {"duration", 3}}, {{"url", "no duration"}}, 7}}},
         .send =
             [](TypedHeard& h) {
                 request::send(typedCommand(), h.start(), request::listOf<AudioModel>(), h.successDescribing<Audios>(),
                               h.failure());
             },
         .value = R"([{"duration":3.0,"url":"a.amr"}])"},
        {.name = "no items: an empty list",
         .send =
             [](TypedHeard& h) {
                 // A reply without "items" still counts as success and yields "[]". That differs
                 // from keyPresence below, where a missing key is a failure.
                 request::send(typedCommand(), h.start(), request::listOf<AudioModel>(), h.successDescribing<Audios>(),
                               h.failure());
             },
         .value = "[]"},
        {.name = "the value under the key",
         .reply = {{"status", {{"open", true}}}},
         .send =
             [](TypedHeard& h) {
                 request::send(typedCommand(), h.start(), request::keyPresence("status"), h.successDescribing<json>(),
                               h.failure());
             },
         .value = R"({"open":true})"},
        {.name = "the key missing",
         .send =
             [](TypedHeard& h) {
                 request::send(typedCommand(), h.start(), request::keyPresence("status"), h.successDescribing<json>(),
                               h.failure());
             }},
        {.name = "the key null",
         .reply = {{"status", nullptr}},
         .send =
             [](TypedHeard& h) {
                 // The key is there but holds null, and this counts the same as no key at all: the
                 // failure block runs and success never receives a null value.
                 request::send(typedCommand(), h.start(), request::keyPresence("status"), h.successDescribing<json>(),
                               h.failure());
             }},
        {.name = "a parser that throws",
         .reply = {{"status", 1}},
         .send =
             [](TypedHeard& h) {
                 // "status" holds the number 1, so at("deeper") throws a type error. The exception
                 // has to end as the ordinary failure for an unreadable reply and must not escape
                 // from the road.
                 request::send<json>(
                     typedCommand(), h.start(),
                     [](const json& reply) -> std::optional<json> { return reply.at("status").at("deeper"); },
                     h.successDescribing<json>(), h.failure());
             }},
        {.name = "a fenced parser after a change of role",
         .reply = {{"status", 1}},
         .send =
             [](TypedHeard& h) {
                 // The fence is taken first and the role changed after it, so the fence is already
                 // out of date when the reply is parsed. The key is present and would parse, yet
                 // the row expects the failure: a reply asked for under one role must not be
                 // delivered under the next.
                 auto fence = RoleFence::current();
                 RoleFence::change([] {});
                 request::send(typedCommand(), h.start(), request::fenced(fence, request::keyPresence("status")),
                               h.successDescribing<json>(), h.failure());
             }},
        {.name = "a fenced parser of the current role",
         .reply = {{"status", 1}},
         .send =
             [](TypedHeard& h) {
                 // The counterpart of the row above: the fence is taken as the request is built
                 // and no change follows, so the wrapped parser passes its value 1 on. It needs a
                 // fresh fence, since the row before has changed the role.
                 request::send(typedCommand(), h.start(),
                               request::fenced(RoleFence::current(), request::keyPresence("status")),
                               h.successDescribing<json>(), h.failure());
             },
         .value = "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json body = envelope(1, "");
        // The row's members are merged over a state 1 envelope and would replace any of the same
        // name. A row with no reply of its own sends the bare envelope.
        body.update(c.reply);
        reply(DataConfig::GET_USER_MODULE(), kTypedCmd, body);
        auto heard = TypedHeard::make();
        c.send(*heard);
        ASSERT_TRUE(waitFor(*heard));
        // The start block runs once for rows that fail too, because parsing fails only after the
        // request was allowed and sent.
        EXPECT_EQ(heard->starts, 1);
        EXPECT_TRUE(heard->blocksOnMain);
        if (c.value) {
            EXPECT_EQ(heard->successes, 1) << heard->text;
            EXPECT_EQ(heard->value, *c.value);
        } else {
            EXPECT_EQ(heard->failures, 1);
            EXPECT_EQ(heard->text, "数据加载失败");
            EXPECT_EQ(heard->code, 5);
        }
    }
}

TEST_F(RoadTest, TypedRequestsSendTheirFieldsAroundTheCommonOnesAndHonourTheGate) {
    // Signing in gives the common parameters real values, here the session "a-session", so an
    // overwritten field can be told from an empty one.
    signIn();
    reply(DataConfig::GET_USER_MODULE(), kTypedCmd, envelope(1, ""));
    auto sent = Outcome<json>::make();
    // The fields are laid down in three layers: before, common, after. "session" is written as
    // "replaced" and then overwritten by the common one, "own" has no common counterpart and
    // survives, and "level" ends as 42 because it is written last.
    request::send({.module = DataConfig::GET_USER_MODULE(),
                   .cmd = kTypedCmd,
                   .before = {{"session", "replaced"}, {"own", 1}},
                   .after = {{"level", 42}}},
                  sent->start(), request::keyPresence("state"), sent->success(), sent->failure());
    ASSERT_TRUE(waitFor(*sent));
    // The envelope was made with state 1, and keyPresence("state") hands over exactly that member.
    EXPECT_EQ(sent->value, 1);
    ASSERT_TRUE(backend.waitForRequests(1));
    auto received = backend.requests().back().json;
    ASSERT_TRUE(received);
    const json& body = *received;
    EXPECT_EQ(body["session"], "a-session");  // the common parameters replace what came before
    EXPECT_EQ(body["own"], 1);
    EXPECT_EQ(body["level"], 42);  // what comes after replaces them
    EXPECT_EQ(body["cmd"], kTypedCmd);

    // Forgets the request just checked, so that the empty list at the end speaks only for the
    // refused one.
    backend.clearRequests();
    auto refused = Outcome<json>::make();
    auto operation =
        request::send({.module = DataConfig::GET_USER_MODULE(), .cmd = kTypedCmd, .allowed = false}, refused->start(),
                      request::keyPresence("state"), refused->success(), refused->failure());
    // A closed gate is answered inside the call itself: no operation comes back, the start block
    // is skipped and the failure has already run, which is why these checks need no wait.
    EXPECT_EQ(operation, nullptr);
    EXPECT_EQ(refused->starts, 0);
    EXPECT_EQ(refused->failures, 1);
    EXPECT_EQ(refused->text, "请先登录再操作此功能");
    EXPECT_EQ(refused->code, 100);
    // Lets any background work finish first. Checked at once, the list could be empty merely
    // because a request had not arrived yet.
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(backend.requests().empty());
}

// The third outcome: a command the road lets go of without an answer (a
// dropped connection, a cancelled request) runs its ended block once, on
// the main thread; an answered or refused one never does.
TEST_F(RoadTest, ATypedRequestThatEndsWithoutAnAnswerRunsItsEndedBlockOnce) {
    struct Case {
        const char* name;
        Reply reply = Reply{.body = envelope(1, "").dump()};
        bool cancel = false;        // cancelled while the back end holds it
        bool allowed = true;        // the gate's answer
        // sendParams takes a dictionary the caller has already filled, and is given neither a
        // start block nor a gate. Such rows therefore leave allowed at its default.
        bool filledParams = false;  // through sendParams
        // Exactly one of the three is 1 in each row: a request ends in success, failure or the
        // ended block, and never in two of them.
        int successes = 0, failures = 0, ended = 0;
        const char* failureText = nullptr;
    };
    // A reply past the road's bound (2 MB on the wire).
    json pastTheBound = envelope(1, "");
    // The padding alone is as long as the limit, so the envelope around it pushes the body past
    // it. Such a reply counts as a failure with its own text, not as a request that ended
    // unanswered.
    pastTheBound["padding"] = std::string(NetworkHelper::maxReplyBytes(), 'x');
    const Case cases[] = {
        {.name = "answered", .successes = 1},
        {.name = "refused by the server", .reply = Reply{.body = envelope(3, "不行").dump()}, .failures = 1},
        {.name = "refused by the gate", .allowed = false, .failures = 1},
        {.name = "a dropped connection",
         .reply = Reply{.body = envelope(1, "a reply long enough to be cut").dump(), .dropAfter = 5},
         .ended = 1},
        {.name = "a cancelled request", .cancel = true, .ended = 1},
        {.name = "a filled dictionary answered", .filledParams = true, .successes = 1},
        {.name = "a filled dictionary dropped",
         .reply = Reply{.body = envelope(1, "a reply long enough to be cut").dump(), .dropAfter = 5},
         .filledParams = true,
         .ended = 1},
        {.name = "refused as past the bound",
         .reply = Reply{.body = pastTheBound.dump()},
         .failures = 1,
         .failureText = response::kTooLargeText},
        {.name = "a filled dictionary refused as past the bound",
         .reply = Reply{.body = pastTheBound.dump()},
         .filledParams = true,
         .failures = 1,
         .failureText = response::kTooLargeText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on(commandRoute(DataConfig::GET_USER_MODULE(), kTypedCmd), c.reply);
        std::optional<Hold> hold;
        // The hold must stand before the request is sent, otherwise the answer could arrive before
        // the cancel does.
        if (c.cancel) hold.emplace(backend.hold(commandRoute(DataConfig::GET_USER_MODULE(), kTypedCmd)));
        auto heard = Outcome<json>::make();
        auto ended = std::make_shared<int>(0);
        // Starts true and is only ever and-ed, so a single run off the main thread leaves it false
        // for good. In rows where the block never runs it stays true and the check passes.
        auto endedOnMain = std::make_shared<bool>(true);
        EndedBlock endedBlock = [ended, endedOnMain] {
            ++*ended;
            *endedOnMain = *endedOnMain && platform::RunLoop::isMainThread();
        };
        std::shared_ptr<HttpOperation> operation;
        if (c.filledParams) {
            json params = json::object();
            NetworkHelper::insertUserInfoToDictionary(params, kTypedCmd);
            operation = request::sendParams<json>(DataConfig::GET_USER_MODULE(), params, request::keyPresence("state"),
                                                  heard->success(), heard->failure(), endedBlock);
        } else {
            operation = request::send({.module = DataConfig::GET_USER_MODULE(), .cmd = kTypedCmd, .allowed = c.allowed},
                                      heard->start(), request::keyPresence("state"), heard->success(), heard->failure(),
                                      endedBlock);
        }
        // The test lets go of its copy of the block here and of the operation further down. The
        // ended block can then run only if the road keeps what it needs by itself.
        endedBlock = nullptr;
        if (c.cancel) {
            // Waits until the back end has the request, so the cancel meets one that is under way
            // and not one still to be sent.
            ASSERT_TRUE(backend.waitForRequests(1));
            ASSERT_TRUE(operation);
            operation->cancel();
        }
        operation.reset();
        // The wait depends on the row, because a request that ends without an answer calls neither
        // success nor failure, and waiting for those would run into the time limit.
        if (c.ended > 0) {
            ASSERT_TRUE(WAIT_FOR(*ended > 0));
        } else {
            ASSERT_TRUE(waitFor(*heard));
        }
        // The first wait returns at the first call. Waiting for quiet as well gives a second or a
        // wrong call time to be counted before the exact numbers are compared.
        WAIT_FOR(nothingUnderWay());
        EXPECT_EQ(heard->successes, c.successes);
        EXPECT_EQ(heard->failures, c.failures);
        EXPECT_EQ(*ended, c.ended);
        EXPECT_TRUE(*endedOnMain);
        EXPECT_TRUE(heard->blocksOnMain);
        if (c.failureText) {
            EXPECT_EQ(heard->text, c.failureText);
            EXPECT_EQ(heard->code, response::kUnreadable);
        }
        if (hold) hold->release();
        // The cancel row waits for one request, which must be its own and not one left from an
        // earlier row.
        backend.clearRequests();
    }
}

}  // namespace
}  // namespace quv::test
