// Replays replies of every shape through every parse step of the notice,
// document and vote commands, over the request road's reply seam
// (ReplyProbe) and fenced to a signed-in role with its database, as the
// data classes run them: a valid reply of each command, the same replies
// with values of the wrong type put in at random places or members left
// out, and the byte corpus with its variations. Every reply ends in exactly
// one block, and a list step never fails a reply the road accepted.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "core-session/RoleFence.h"
#include "data/ModuleRequest.h"
#include "data/PagingParams.h"
#include "data/RootModel.h"
#include "notifications/DocumentModels.h"
#include "notifications/NoticeReplies.h"
#include "notifications/NotificationTables.h"
#include "notifications/VoteModuleData.h"
#include "platform/foundation/Console.h"
#include "tests/fuzz/ReplayCorpus.h"
#include "tests/fuzz/ReplyProbe.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

using nlohmann::json;

// Pairs command numbers with the blocks that parse their replies, and feeds each block prepared
// bodies through ReplyProbe, which counts the successes and failures heard. The bodies are one
// full reply, ShapeMutator's variants of it, the corpus seeds, and byte variations of the full
// reply. Bodies marked as accepted go through every step, the others through one step each. Fenced
// steps take the role that is current while the table is built, so the fixture has to switch to
// its role first.
struct Step {
    const char* name;
    int64_t cmd;
    HandleBlock handle;
    bool list = false;  // never fails an accepted reply
};

// The fence is taken here, when the step is built, and not when a reply arrives; a role switch
// after parseSteps would leave these steps fenced to the earlier role. Parse is deduced, so
// callers name only the result type.
template <class T, class Parse>
HandleBlock fencedStep(Parse parse) {
    return request::handleOf<T>(request::fenced(RoleFence::current(), std::move(parse)));
}

std::vector<Step> parseSteps() {
    using Notifications = std::vector<std::shared_ptr<NotificationModel>>;
    using Envelope = std::shared_ptr<RootModel>;
    // Ignores the body, so the publish step succeeds on whatever reaches its parse. The return
    // type is spelled out because a bare true would make the lambda return bool instead of an
    // optional.
    auto accepted = [](const json&) -> std::optional<bool> { return true; };
    return {
        {"send", 100104, request::handleOf<Envelope>(request::envelope<RootModel>())},
        {"first page", 100105,
         fencedStep<Notifications>([](const json& r) { return noticereplies::notificationList(r, true); }), true},
        {"older page", 100105,
         fencedStep<Notifications>([](const json& r) { return noticereplies::notificationList(r, false); }), true},
        {"replies", 100106,
         request::handleOf<std::vector<std::shared_ptr<NotificationReplyModel>>>(
             request::listOf<NotificationReplyModel>()),
         true},
        {"receivers", 100107,
         request::handleOf<std::vector<std::shared_ptr<NotificationResponserModel>>>(
             request::listOf<NotificationResponserModel>()),
         true},
        {"reply", 100108, fencedStep<Envelope>([](const json& r) { return noticereplies::replySent(r, "n1", "好"); })},
        {"confirm", 100109, fencedStep<Envelope>([](const json& r) { return noticereplies::confirmed(r, "n1"); })},
        {"cancel", 1001010, request::handleOf<Envelope>(request::envelope<RootModel>())},
        {"details", 1001011,
         request::handleOf<std::shared_ptr<NotificationModel>>(request::envelope<NotificationModel>())},
        {"signs", 1001012, request::handleOf<std::vector<std::string>>(noticereplies::signs)},
        {"notice list", 100101, fencedStep<AnnouncementListResult>(noticereplies::noticeList), true},
        {"publish", 100102, request::handleOf<bool>(accepted)},
        {"documents", 100161, fencedStep<std::shared_ptr<DocumentPullResultModel>>(noticereplies::documentList)},
        {"document details", 100162,
         request::handleOf<std::shared_ptr<DocumentDetailsModel>>(request::envelope<DocumentDetailsModel>())},
        {"document viewers", 100163,
         request::handleOf<std::shared_ptr<DocumentViewedDetailsModel>>(
             request::envelope<DocumentViewedDetailsModel>())},
        {"document deleted", 100164,
         fencedStep<Envelope>([](const json& r) { return noticereplies::documentDeleted(r, 1); })},
        {"document read", 100165,
         fencedStep<Envelope>([](const json& r) { return noticereplies::documentActed(r, 1, 1); })},
        {"votes", 100141, request::handleOf<std::vector<std::shared_ptr<VoteModel>>>(request::listOf<VoteModel>()),
         true},
    };
}

// A valid reply carrying every member the steps read.
json validReply() {
    // One body serves the steps of every command, so its items mix the members of notices,
    // documents and votes. A new step that reads another member needs it added here, or the
    // mutator never has a valid value of it to spoil.
    json reply = envelope(1, "ok", 100105);
    // The braces decide the shape: nlohmann turns a list of pairs that each start with a string
    // into an object, and the extra outer pair makes this an array of one object.
    const json images = {{{"thumb", "t"}, {"original", "o"}}};
    // The first item has every member; the second leaves out title, images, file and others, so
    // the unspoiled reply already covers items with members missing.
    reply["items"] = {{{"msgId", "n1"},
                       {"dt", 1'700'000'000'000},
                       {"title", "通知"},
                       {"responsedItems", {{{"content", "收到"}, {"dt", 1'700'000'001'000}}}},
                       {"images", images},
                       {"audios", {{{"url", "a"}, {"duration", 2.5}}}},
                       {"notifyTimeSpan", "2026-01-01 08:00:00.000"},
                       {"id", 7},
                       {"userId", 5001},
                       {"userType", 1},
                       {"classNames", "三年级一班"},
                       {"file", {{"name", "f.doc"}, {"announcementId", 9}}},
                       {"isdel", 1},
                       {"status", 2},
                       {"count", 3},
                       {"createdType", 1},
                       {"voted", true},
                       {"created", "王"},
                       {"createdThumb", ""},
                       {"url", "u"}},
                      {{"msgId", "n2"},
                       {"dt", 1'700'000'002'000},
                       {"id", 8},
                       {"userId", 5001},
                       {"userType", 1},
                       {"classNames", "二班"},
                       {"status", 1},
                       {"isdel", 0}}};
    reply["msgId"] = "n9";
    // Two plain strings stay an array, since neither is a pair that could become an object member.
    reply["signs"] = {"王老师", "班主任"};
    reply["count"] = 2;
    reply["viewItems"] = {{{"userId", 6001}, {"username", "林海"}}};
    // Written as json::array() because empty braces would give null, not an empty list.
    reply["notViewItems"] = json::array();
    return reply;
}

// Puts values of the wrong type at random places of a reply (never its
// "state", so the road accepts it), or leaves members out.
class ShapeMutator {
public:
    explicit ShapeMutator(uint32_t seed) : random_(seed) {}

    // Takes the reply by value, so the caller's valid reply stays whole for the next variant. One
    // to four changes build on each other.
    json mutate(json reply) {
        const int steps = 1 + pick(4);
        for (int i = 0; i < steps; ++i) {
            std::vector<json::json_pointer> places;
            // Places are collected again for each change: an earlier one may have erased or
            // replaced a subtree, and at() throws on a pointer that no longer leads anywhere.
            collect(reply, json::json_pointer(), places);
            if (places.empty()) break;
            const auto& place = places[static_cast<size_t>(pick(static_cast<int>(places.size())))];
            if (pick(4) == 0 && !place.empty()) {
                json& parent = reply.at(place.parent_pointer());
                // Only object members are left out. When the place is an array element such as
                // /items/1, the change is used up and the reply stays as it was.
                if (parent.is_object()) parent.erase(place.back());
                continue;
            }
            // Replacing a container drops all below it: an odd value at /items takes both items
            // away at once.
            reply.at(place) = odd();
        }
        return reply;
    }

private:
    void collect(const json& value, const json::json_pointer& at, std::vector<json::json_pointer>& places) {
        // The root is no place, since replacing it would lose the state as well. Only the
        // top-level state is spared; a member of that name deeper down could still be changed.
        if (!at.empty() && at.to_string() != "/state") places.push_back(at);
        if (value.is_object()) {
            for (const auto& [key, member] : value.items()) collect(member, at / key, places);
        } else if (value.is_array()) {
            for (size_t i = 0; i < value.size(); ++i) collect(value[i], at / i, places);
        }
    }
    json odd() {
        // The numbers include the ends of int64_t and two values beyond it, the uint64_t maximum
        // and 1.5e300, for readers that convert to an integer. The quoted text tests values that
        // end up in SQL.
        static const json palette[] = {nullptr,
                                       true,
                                       -1,
                                       0,
                                       1,
                                       2,
                                       std::numeric_limits<int64_t>::max(),
                                       std::numeric_limits<int64_t>::min(),
                                       std::numeric_limits<uint64_t>::max(),
                                       1.5e300,
                                       -0.5,
                                       "",
                                       "1",
                                       "a' OR '1'='1",
                                       "2016-01-01 00:00:00.000",
                                       "not a date",
                                       json::array(),
                                       {1, "a", nullptr},
                                       json::object(),
                                       {{"id", 1}},
                                       {{{"msgId", "x"}, {"dt", 1}}}};
        json value = palette[pick(static_cast<int>(std::size(palette)))];
        // One value in three may be wrapped in up to 39 arrays; a depth of 2 turns 1 into [[1]].
        // Later changes can add layers inside earlier ones. These bodies count as accepted, so the
        // nesting has to stay within what the road reads.
        for (int depth = pick(3) == 0 ? pick(40) : 0; depth > 0; --depth) value = json::array({value});
        return value;
    }
    // Gives 0 to n - 1, and 0 without drawing when n is not positive, because the distribution
    // needs its lower bound to be no greater than its upper one.
    int pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_); }
    std::mt19937 random_;
};

class NoticeReplay : public ::testing::Test {
protected:
    // The same user id and type as in the items of validReply.
    void SetUp() override { switchToRoleWithDatabase(5001, 1); }
    // Waits for work the steps started, so that it does not run on into the next test.
    void TearDown() override { WAIT_FOR(nothingUnderWay()); }
};

TEST_F(NoticeReplay, RepliesOfEveryShapeThroughEveryParseStepEndInOneBlock) {
    platform::console::Capture quiet;
    std::vector<std::pair<std::string, bool>> inputs;  // body, whether the road accepts it as an envelope of state 1
    const json valid = validReply();
    inputs.emplace_back(valid.dump(), true);
    ShapeMutator shapes(20261219);
    // Marked as accepted because the mutator leaves the state alone, so the list steps must
    // succeed on all of these.
    for (int i = 0; i < 80; ++i) inputs.emplace_back(shapes.mutate(valid).dump(), true);
    Mutator bytes(20261220);
    const std::vector<std::string> corpus = seedCorpus();
    for (const auto& seed : corpus) inputs.emplace_back(seed, false);
    // Changed bytes may or may not still be a valid reply, so they are marked false and only have
    // to end in one block.
    for (int i = 0; i < 60; ++i) inputs.emplace_back(bytes.mutate(valid.dump(), corpus), false);

    ReplyProbe probe;
    const std::vector<Step> steps = parseSteps();
    for (size_t i = 0; i < inputs.size(); ++i) {
        const auto& [body, accepted] = inputs[i];
        // Encrypted once per input and shared by its steps; the plain body is kept for the failure
        // message.
        const std::string wire = editionEncryptsReplies() ? encryptReply(body) : body;
        // Inputs marked false take turns over the steps by index: with 18 steps, input 81, the
        // first corpus seed, goes to step 81 % 18 = 9, the signs.
        for (size_t k = 0; k < steps.size(); ++k) {
            // Bytes that are no reply of state 1 stop before the parse step: one step each.
            if (!accepted && k != i % steps.size()) continue;
            const Step& step = steps[k];
            auto heard = probe.receive(step.cmd, 200, "text/plain", wire, step.handle);
            // The sum catches both a reply that is never answered (0) and one answered twice (2).
            ASSERT_EQ(heard->successes + heard->failures, 1) << step.name << ", input " << i;
            // Other steps may fail an accepted reply, for instance when a member they need was
            // left out or has the wrong type.
            if (accepted && step.list) {
                EXPECT_EQ(heard->successes, 1) << step.name << ", input " << i << ": " << body;
            }
        }
    }
    // What the steps stored reads back.
    NotificationTable::sharedNotificationTable()->getListFromDate(std::nullopt, 0);
    // The rows may come from spoiled replies too. Nothing is compared; reading them has only to
    // get through.
    AnnouncementTable::sharedAnnouncementTable()->getListFromDate(std::nullopt, 0);
    DocumentTable::sharedDocumentTable()->getListFromDate(std::nullopt, 0);
}

}  // namespace
}  // namespace quv::test
