// The address book's reply handling on a 10,000-person, 500-group book:
// inflating, decrypting and parsing the compressed, encrypted reply, then
// storing it in the four contact tables and building the cache, against
// inflating, decrypting and parsing the same reply alone, in the same run.
// The store measured first is a download again of the stored book (what a
// start or a refresh mostly gets); beside it, the first download into empty
// tables and a download in which one person in a hundred changed.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchRole.h"
#include "bench/BenchTiming.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "contacts/ContactTables.h"
#include "core-session/QuvGlobal.h"
#include "data/DBHelper.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestSession.h"

namespace address_book_bench {

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

const int kPersons = quv::bench::sized(10000, 500);
const int kGroups = quv::bench::sized(500, 25);
const int kRounds = quv::bench::sized(5, 1);

// Five top-level groups of the chief types, each with 99 leaves; every
// person in one leaf, every tenth also in a second one. With `changed`,
// one person in a hundred renamed and moved to the next leaf.
json bookReply(bool changed = false) {
    const int types[] = {1, 2, 20, 21, 24};
    json groups = json::array();
    for (int top = 0; top < 5; ++top) {
        groups.push_back({{"id", std::to_string(top + 1)},
                          {"belong", "0"},
                          {"type", types[top]},
                          {"name", "顶层" + std::to_string(top)},
                          {"creater", 0},
                          {"createrType", 0},
                          {"count", 0},
                          {"status", 0}});
    }
    const int leaves = kGroups - 5;
    for (int leaf = 0; leaf < leaves; ++leaf) {
        groups.push_back({{"id", std::to_string(1000 + leaf)},
                          {"belong", std::to_string(leaf % 5 + 1)},
                          {"type", types[leaf % 5]},
                          {"name", "第" + std::to_string(leaf) + "组"},
                          {"creater", 0},
                          {"createrType", 0},
                          {"count", kPersons / leaves},
                          {"status", 0}});
    }
    json contacts = json::array();
    for (int i = 0; i < kPersons; ++i) {
        const bool moved = changed && i % 100 == 7;
        std::string groupIds = std::to_string(1000 + (i + moved) % leaves);
        if (i % 10 == 0) groupIds += "," + std::to_string(1000 + (i / 10) % leaves);
        contacts.push_back({{"id", 100000 + i},
                            {"name", (i % 3 ? "张" : "李") + std::to_string(i) + (moved ? "改" : "")},
                            {"type", i % 4 == 0 ? 1 : 2},
                            {"phone", "139" + std::to_string(10000000 + i)},
                            {"groupIds", groupIds},
                            {"quvEnable", true}});
    }
    return {{"cmd", 10021},
            {"state", 1},
            {"msg", ""},
            {"dt", 1700000000000},
            {"groups", groups},
            {"contacts", contacts},
            {"disableGroups", json::array({{{"type", 20}, {"status", 0}}})}};
}

// Runs the stream road's reply handling on the bytes with the handle block
// and waits on the main loop; milliseconds, or a negative number on failure.
double handleMillis(const std::string& wire, quv::HandleBlock handle) {
    bool done = false;
    bool ok = false;
    const auto start = Clock::now();
    quv::NetworkHelper::handleContactStreamWithHandle(
        std::move(handle), [&](const std::vector<std::any>&) { done = ok = true; },
        [&](const std::string&, int64_t) { done = true; }, wire);
    platform::RunLoop::main().runUntil([&] { return done; }, std::chrono::seconds(120));
    double millis = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return ok ? millis : -1;
}

// Empties the four contact tables (not measured).
void emptyBookTables() {
    quv::PersonTable::sharedPersonTable()->cleanTable();
    quv::GroupTable::sharedGroupTable()->cleanTable();
    quv::GroupPersonTable::sharedGroupPersonTable()->cleanTable();
    quv::DisableGroupTable::sharedDisableGroupTable()->cleanTable();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

QUV_BENCHMARK(address_book) {
    auto role = quv::bench::roleWithTables();
    if (!role) return 1;

    // The wire form of the edition ("QuvTarsel": encrypted), gzip-compressed.
    const std::string plain = bookReply().dump();
    const std::string wire = quv::test::compress(quv::test::serverEnvelope(plain), quv::test::Compression::Gzip);
    const std::string changedWire =
        quv::test::compress(quv::test::serverEnvelope(bookReply(true).dump()), quv::test::Compression::Gzip);

    auto parseOnly = [](const json& reply) { return quv::handled(reply.at("contacts").size()); };
    auto storeAndCache = [](const json& reply) {
        auto list = quv::ContactModuleData::handleRequestWithContact(1, reply);
        return quv::handled(list ? list->size() : size_t{0});
    };

    auto quiet = std::make_unique<platform::console::Capture>(true);
    std::vector<double> parsed, stored, first, changed;
    bool failed = false;
    for (int round = 0; round <= kRounds; ++round) {
        double p = handleMillis(wire, parseOnly);
        double s = handleMillis(wire, storeAndCache);
        emptyBookTables();
        double f = handleMillis(wire, storeAndCache);
        double c = handleMillis(changedWire, storeAndCache);
        bool back = handleMillis(wire, storeAndCache) >= 0;  // the book as stored for the next round
        failed = failed || p < 0 || s < 0 || f < 0 || c < 0 || !back;
        if (round > 0) {  // the first round warms up
            parsed.push_back(p);
            stored.push_back(s);
            first.push_back(f);
            changed.push_back(c);
        }
    }
    quiet.reset();
    if (failed || quv::ContactModuleData::cacheContacts().empty()) {
        std::fprintf(stderr, "a reply was not handled\n");
        return 1;
    }
    const size_t cached = quv::ContactModuleData::cacheContacts().size();
    const double p = median(parsed), s = median(stored);
    std::printf(
        "book: %d persons, %d groups; reply %zu bytes, %zu on the wire; %zu leaves cached (%d rounds, medians)\n",
        kPersons, kGroups, plain.size(), wire.size(), cached, kRounds);
    std::printf("inflate, decrypt and parse:                      %.1f ms\n", p);
    std::printf("the same, then store in four tables and cache:   %.1f ms\n", s);
    std::printf("ratio store-and-cache / parse alone: %.2f\n", s / p);
    const double f = median(first), c = median(changed);
    std::printf("first download into empty tables:                %.1f ms, ratio %.2f\n", f, f / p);
    std::printf("download with 1 person in 100 changed:           %.1f ms, ratio %.2f\n", c, c / p);

    quv::DBHelper::sharedDBHelper()->initWithoutRole();
    return 0;
}

}  // namespace address_book_bench
