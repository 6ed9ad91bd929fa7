// The request road's own cost per command: building the dictionary with the
// common parameters, sending, receiving, decrypting, parsing and delivering
// on the main thread, against a bare libcurl POST of the same body to the
// same loopback back end (which answers the same encrypted reply).
#include <curl/curl.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/BenchRegistry.h"
#include "bench/BenchTiming.h"
#include "data/DataConfig.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestSession.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
constexpr int64_t kCommand = 10002;

size_t discard(char*, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(size * count, '\0');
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

bool bareCommand(const std::string& url, const std::string& body) {
    CURL* easy = curl_easy_init();
    std::string received;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1");
    bool ok = curl_easy_perform(easy) == CURLE_OK && !received.empty();
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    return ok;
}

template <class F>
double microsPerCommand(int rounds, F&& command) {
    auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        if (!command()) {
            std::fprintf(stderr, "a command failed\n");
            std::exit(1);
        }
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
}

}  // namespace

QUV_BENCHMARK(road) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quv-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    platform::sandbox::setRoot(pattern);
    curl_global_init(CURL_GLOBAL_DEFAULT);

    quv::test::TestBackend backend;
    quv::test::speakServerEnvelope(backend);  // "QuvTarsel": encrypted replies
    platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
    quv::NetworkHelper::setStartsNetworkMonitor(false);
    quv::test::signInTestRole();

    std::string module = quv::DataConfig::GET_HOMEWORK_MODULE();
    backend.on(quv::test::commandRoute(module, kCommand), quv::test::Reply{.body = replyBody().dump()});
    json params = {{"page", 1}, {"size", 40}};
    quv::NetworkHelper::insertUserInfoToDictionary(params, kCommand);
    std::string body = params.dump();
    std::string url = quv::NetworkHelper::urlForModule(module);

    // The road writes one console line per reply; keep them out of the report.
    auto quiet = std::make_unique<platform::console::Capture>(true);
    const int kWarmUp = quv::bench::sized(20, 2);
    const int kRounds = quv::bench::sized(400, 5);
    microsPerCommand(kWarmUp, [&] { return roadCommand(module); });
    microsPerCommand(kWarmUp, [&] { return bareCommand(url, body); });
    double bare = microsPerCommand(kRounds, [&] { return bareCommand(url, body); });
    double road = microsPerCommand(kRounds, [&] { return roadCommand(module); });
    double bareAgain = microsPerCommand(kRounds, [&] { return bareCommand(url, body); });
    double baseline = (bare + bareAgain) / 2;
    quiet.reset();

    std::printf("road command (build, send, receive, decrypt, parse, deliver on main): %.1f us\n", road);
    std::printf("bare libcurl POST of the same body:                                   %.1f us\n", baseline);
    std::printf("ratio road / bare: %.2f\n", road / baseline);

    std::filesystem::remove_all(pattern);
    return 0;
}
