// The request road's own cost per command: building the dictionary with the
// common parameters, sending, receiving, decrypting, parsing and delivering
// on the main thread, against two baselines of the same run on the same
// loopback back end and the same encrypted reply: a bare libcurl POST of the
// same body, and a bare POST whose reply is decrypted with the same cipher
// and parsed with the same JSON library (the work the road cannot leave
// out). Each keeps one connection alive, as the road's transport does. The
// back end encrypts its one reply once, and its threads run off the measured
// core (bench/BenchBackend.h: QUV_BENCH_BACKEND_CORES names theirs).
#include <curl/curl.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchBackend.h"
#include "bench/BenchHome.h"
#include "bench/BenchRegistry.h"
#include "bench/BenchRounds.h"
#include "bench/BenchTiming.h"
#include "data/DataConfig.h"
#include "data/NetworkHelper.h"
#include "data/ReplyCipher.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestSession.h"

namespace road_bench {

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
constexpr int64_t kCommand = 10002;

size_t keep(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

json replyBody() {
    json reply = {{"cmd", kCommand}, {"state", 1}, {"msg", ""}, {"dt", 1700000000000}};
    json list = json::array();
    for (int i = 0; i < 40; ++i) {
        list.push_back({{"id", i}, {"name", "第" + std::to_string(i) + "条通知"}, {"read", i % 2 == 0}});
    }
    reply["list"] = list;
    return reply;
}

// One command over the road, waited for on the main loop.
bool roadCommand(const std::string& module) {
    bool done = false;
    bool ok = false;
    json params = {{"page", 1}, {"size", 40}};
    quv::NetworkHelper::insertUserInfoToDictionary(params, kCommand);
    quv::NetworkHelper::requestForModule(
        module, params, [](const json& reply) { return quv::handled(reply.at("list").size()); },
        [&](const std::vector<std::any>&) { done = ok = true; }, [&](const std::string&, int64_t) { done = true; });
    platform::RunLoop::main().runUntil([&] { return done; }, std::chrono::seconds(30));
    return ok;
}

// A bare POST on one easy handle, whose connection stays open between
// commands.
class BarePost {
public:
    BarePost(const std::string& url, const std::string& body) : body_(body) {
        easy_ = curl_easy_init();
        headers_ = curl_slist_append(nullptr, "Content-Type: application/json");
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body_.c_str());
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body_.size()));
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, keep);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &received_);
        curl_easy_setopt(easy_, CURLOPT_NOPROXY, "127.0.0.1");
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    }
    ~BarePost() {
        curl_slist_free_all(headers_);
        curl_easy_cleanup(easy_);
    }
    BarePost(const BarePost&) = delete;
    BarePost& operator=(const BarePost&) = delete;

    // The reply's bytes; empty when the command failed.
    const std::string& send() {
        received_.clear();
        if (curl_easy_perform(easy_) != CURLE_OK) received_.clear();
        return received_;
    }

private:
    std::string body_;
    std::string received_;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
};

// The bare POST and what every reply needs after it: decrypted with the
// envelope's cipher, parsed into the JSON library's values.
bool decryptedAndParsed(BarePost& post) {
    const std::string& bytes = post.send();
    if (bytes.empty()) return false;
    json reply = json::parse(quv::replyCipher::decryptReply(bytes), nullptr, false);
    return reply.is_object() && reply.at("list").size() == 40;
}

// The mean time of one command over the rounds, in microseconds; -1 once a command failed.
template <class F>
double microsPerCommand(int rounds, F&& command) {
    auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        if (!command()) {
            std::fprintf(stderr, "a command failed\n");
            return -1;
        }
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
}

}  // namespace

QUV_BENCHMARK(road) {
    const std::filesystem::path home = quv::bench::newHome();
    if (home.empty()) return 1;
    platform::sandbox::setRoot(home);
    curl_global_init(CURL_GLOBAL_DEFAULT);

    auto backend = quv::bench::backendElsewhere(quv::test::Connections::KeptAlive);
    platform::Bundle::setServerOverrideForTesting(backend->baseUrl());
    quv::NetworkHelper::setStartsNetworkMonitor(false);
    quv::test::signInTestRole();

    // "QuvTarsel": the reply goes out encrypted, encrypted here once.
    std::string module = quv::DataConfig::GET_HOMEWORK_MODULE();
    backend->on(quv::test::commandRoute(module, kCommand),
                quv::test::Reply{.body = quv::test::serverEnvelope(replyBody().dump()), .untransformed = true});
    json params = {{"page", 1}, {"size", 40}};
    quv::NetworkHelper::insertUserInfoToDictionary(params, kCommand);
    std::string url = quv::NetworkHelper::urlForModule(module);
    BarePost bare(url, params.dump());

    // The road writes one console line per reply; keep them out of the report.
    auto quiet = std::make_unique<platform::console::Capture>(true);
    const int kWarmUp = quv::bench::sized(50, 2);
    const int kBlock = quv::bench::sized(20, 3);
    const int kBlocks = quv::bench::sized(41, 1);
    bool failed = microsPerCommand(kWarmUp, [&] { return roadCommand(module); }) < 0 ||
                  microsPerCommand(kWarmUp, [&] { return !bare.send().empty(); }) < 0;
    // Blocks of the three, taken in turns, so that a busy moment of the
    // machine falls on all of them alike; the median block of each counts.
    std::vector<double> barePost, bareWork, road;
    for (int block = 0; block < kBlocks && !failed; ++block) {
        barePost.push_back(microsPerCommand(kBlock, [&] { return !bare.send().empty(); }));
        bareWork.push_back(microsPerCommand(kBlock, [&] { return decryptedAndParsed(bare); }));
        road.push_back(microsPerCommand(kBlock, [&] { return roadCommand(module); }));
        failed = barePost.back() < 0 || bareWork.back() < 0 || road.back() < 0;
    }
    quiet.reset();
    if (failed) return 1;
    const double post = quv::bench::medianOf(barePost);
    const double work = quv::bench::medianOf(bareWork);
    const double path = quv::bench::medianOf(road);

    std::printf("%d blocks of %d commands each, medians per command:\n", kBlocks, kBlock);
    std::printf("bare libcurl POST, one connection kept alive:            %.1f us\n", post);
    std::printf("bare POST, reply decrypted and parsed (baseline):        %.1f us\n", work);
    std::printf("road command (build, send, receive, decrypt, parse, deliver on main): %.1f us\n", path);
    std::printf("ratio road / bare POST with decrypt and parse: %.2f (target at most 1.2)\n", path / work);
    std::printf("ratio road / bare POST:                        %.2f\n", path / post);

    backend.reset();
    return 0;
}

}  // namespace road_bench
