// The message pull at scale: replies of 1,000 and 10,000 messages (texts,
// pictures and voices over 60 conversations) handled as the pull handles
// them (read into models, stored in one transaction, announced) into an
// empty store and into one holding 100,000 messages, each against parsing
// the same reply alone (its JSON text into the pull's models), measured in
// the same run. Also: reading a conversation's newest 10 messages and the
// conversation list over 100,000 messages, and how long a role change made
// during a 10,000-message store waits for it.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchRole.h"
#include "bench/BenchRounds.h"
#include "bench/BenchTiming.h"
#include "core-session/RoleFence.h"
#include "data/DBHelper.h"
#include "data/NetworkHelper.h"
#include "data/ReplyCipher.h"
#include "messages/MessageItemModel.h"
#include "messages/MessageModels.h"
#include "messages/MessagePull.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Nesting.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestSession.h"
#include "utilities/NSDictionaryCategory.h"

namespace message_pull_bench {

namespace {

using namespace quv;
using nlohmann::json;
using quv::bench::millisFor;

constexpr int kConversations = 60;
const int kStored = quv::bench::sized(100000, 2000);
const int kRounds = quv::bench::sized(5, 1);
constexpr int64_t kFirstMillis = 1420070400000LL;  // 2015-01-01

using quv::bench::medianOf;

// One message of a reply: 40 person conversations and 20 class groups; six
// in ten are texts, three pictures (one to three) and one a voice.
json itemOf(int64_t n) {
    const int chat = static_cast<int>(n % kConversations);
    const bool group = chat >= 40;
    json item = {{"msgId", "m" + std::to_string(n)},
                 {"senderId", 5000 + chat},
                 {"senderType", 1},
                 {"senderName", "老师" + std::to_string(chat)},
                 {"senderThumb", "http://127.0.0.1:1/t/" + std::to_string(chat) + ".jpg"},
                 {"receiverId", "7001"},
                 {"receiverType", 2},
                 {"sendType", group ? 3 : 1},
                 {"subSendType", 0},
                 {"dt", kFirstMillis + n * 1000}};
    if (group) {
        item["groupId"] = "g" + std::to_string(chat);
        item["groupName"] = "班级群" + std::to_string(chat);
        item["groupType"] = 20;
    }
    const int kind = static_cast<int>(n % 10);
    if (kind < 6) {
        item["messageType"] = 1;
        item["content"] = "今天的作业是课本第二十三页的练习题，请按时完成，家长签字。" + std::to_string(n);
    } else if (kind < 9) {
        item["messageType"] = 2;
        json images = json::array();
        for (int i = 0; i <= kind - 6; ++i) {
            const std::string base = "http://127.0.0.1:1/p/" + std::to_string(n) + "-" + std::to_string(i);
            images.push_back({{"thumb", base + "-s.jpg"}, {"original", base + ".jpg"}});
        }
        item["images"] = images;
    } else {
        item["messageType"] = 3;
        item["audios"] =
            json::array({{{"url", "http://127.0.0.1:1/v/" + std::to_string(n) + ".amr"}, {"duration", 7}}});
    }
    return item;
}

// The reply text of messages [first, first + count).
std::string replyOf(int64_t first, int count) {
    json items = json::array();
    for (int64_t n = first; n < first + count; ++n) items.push_back(itemOf(n));
    json reply = {{"state", 1}, {"cmd", 10011}, {"dt", kFirstMillis + (first + count) * 1000}, {"items", items}};
    return reply.dump();
}

// The reply as the road reads it in the default edition: the wire text
// decrypted and checked, then its JSON.
nlohmann::json readWire(const std::string& wire) {
    const std::string plain = replyCipher::decryptReply(wire);
    if (!platform::text::isValidUtf8(plain) || !platform::nesting::jsonWithinLimit(plain)) return nullptr;
    return NSDictionaryCategory::DeserializeWithJsonString(plain).value_or(nullptr);
}

// Parsing alone: the reply into the pull's models.
size_t parse(const nlohmann::json& reply) {
    auto items = messagepull::itemsOf(reply);
    return items ? items->size() : 0;
}

// What the pull does with a reply: read it into models and store it.
size_t store(const nlohmann::json& reply) {
    auto stored = messagepull::storeReply(reply, RoleFence::current());
    // The announcements wait on the main queue; they go outside the timing.
    return stored ? static_cast<size_t>(*stored) : 0;
}

// The copy of the reply's items that the pull hands to its success block.
size_t handOn(const json& reply) {
    json items = reply.at("items");
    return items.size();
}

void dropAnnouncements() {
    platform::RunLoop::main().runUntilIdle();
}

int64_t storedMessages() {
    return DBHelper::sharedDBHelper()->imp()->countRowToTable("message");
}

struct Figure {
    double parsed = 0;    // the reply's JSON text into the pull's models
    double stored = 0;    // the same, then stored (the pull's handling)
    double wireRead = 0;  // the wire text decrypted, checked and read into models
    double wireStored = 0;
    double handedOn = 0;   // the copy of the items for the success block
    double ratio = 0;      // stored / parsed, the median of the rounds' ratios
    double wireRatio = 0;  // wireStored / wireRead, the same
};

// Rounds of one size into the store each round sets up; messages numbered from `next`.
template <class Prepare>
Figure measure(int count, int64_t& next, Prepare prepare) {
    std::vector<double> parsed, stored, wireRead, wireStored, handedOn, ratios, wireRatios;
    for (int round = 0; round < kRounds; ++round) {
        // Two replies of new messages: one read from its JSON, one from the wire.
        const std::string text = replyOf(next, count);
        next += count;
        const std::string wire = test::encryptReply(replyOf(next, count));
        next += count;
        size_t check = 0;
        parsed.push_back(millisFor([&] { check += parse(json::parse(text)); }));
        wireRead.push_back(millisFor([&] { check += parse(readWire(wire)); }));
        prepare(round);
        stored.push_back(millisFor([&] { check += store(json::parse(text)); }));
        dropAnnouncements();
        const json reply = json::parse(text);
        handedOn.push_back(millisFor([&] { check += handOn(reply); }));
        prepare(round);
        wireStored.push_back(millisFor([&] { check += store(readWire(wire)); }));
        dropAnnouncements();
        ratios.push_back(stored.back() / parsed.back());
        wireRatios.push_back(wireStored.back() / wireRead.back());
        if (check != 5u * static_cast<size_t>(count)) std::printf("  (round %d: %zu)\n", round, check);
    }
    return {medianOf(parsed),   medianOf(stored), medianOf(wireRead),  medianOf(wireStored),
            medianOf(handedOn), medianOf(ratios), medianOf(wireRatios)};
}

void report(const char* name, const Figure& f) {
    std::printf(
        "%s\n  from its JSON:  parsing alone %6.1f ms, parsed and stored %7.1f ms, ratio %5.2f\n"
        "  from the wire:  reading alone %6.1f ms, read and stored   %7.1f ms, ratio %5.2f\n"
        "  handing the items to the success block: %.1f ms more\n",
        name, f.parsed, f.stored, f.ratio, f.wireRead, f.wireStored, f.wireRatio, f.handedOn);
}

}  // namespace

QUV_BENCHMARK(message_pull) {
    if (!bench::freshSandbox()) return 1;
    test::signInTestRole();

    int64_t next = 0;
    int64_t role = 7100;
    // Into an empty store: a new role (and database) each round.
    auto fresh = [&](int) { test::switchToRoleWithDatabase(++role, 2); };
    const Figure small = measure(1000, next, fresh);
    const Figure large = measure(10000, next, fresh);

    // A store of 100,000 messages, filled by pulls of 10,000.
    test::switchToRoleWithDatabase(++role, 2);
    const double filled = millisFor([&] {
        for (int i = 0; i < kStored / 10000; ++i) {
            store(json::parse(replyOf(next, 10000)));
            next += 10000;
            dropAnnouncements();
        }
    });
    auto keep = [](int) {};
    const Figure smallInto = measure(1000, next, keep);
    const Figure largeInto = measure(10000, next, keep);

    std::printf("message pull, medians of %d rounds; the full store of %lld messages filled in %.0f ms\n", kRounds,
                static_cast<long long>(kStored), filled);
    report("1,000 into an empty store:", small);
    report("10,000 into an empty store:", large);
    report("1,000 into the full store:", smallInto);
    report("10,000 into the full store:", largeInto);

    // Reads over the full store (now a little over 100,000 messages).
    std::vector<double> page, list;
    size_t checksum = 0;
    for (int round = 0; round < 5; ++round) {
        page.push_back(millisFor([&] {
            checksum += MsgModuleData::getMessagesByChatId("5007", 1, MsgModuleData::EarlierThan{}, 10).size();
        }));
        list.push_back(millisFor([&] { checksum += MsgModuleData::getRecentMessagesWithSendType(1, -1).size(); }));
    }
    std::printf("over %lld messages: newest 10 of a conversation %.2f ms, conversation list %.2f ms (checksum %zu)\n",
                static_cast<long long>(storedMessages()), medianOf(page), medianOf(list), checksum);

    // A role change made while 10,000 messages are stored waits for one batch.
    test::switchToRoleWithDatabase(++role, 2);
    const std::string text = replyOf(next, 10000);
    const auto journal = DBHelper::sharedDBHelper()->imp()->dbQueue()->path().string() + "-journal";
    std::atomic<bool> stored{false};
    std::thread storing([&] { stored = store(json::parse(text)) > 0; });
    while (!std::filesystem::exists(journal) && !stored) std::this_thread::yield();
    const double waited = millisFor([] { RoleFence::change([] {}); });
    storing.join();
    std::printf("a role change during a 10,000-message store waited %.1f ms (the store %s)\n", waited,
                stored ? "had finished" : "gave up and rolled back");

    return 0;
}

}  // namespace message_pull_bench
