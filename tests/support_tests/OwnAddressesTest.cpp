// A test reaches only what it opened. A request of the client to any other
// address, whichever way the client sends it, fails at once with a failure
// of the test that names the address; the settings a test case starts with,
// and those of the programs it starts, name only the address that refuses.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/HttpTransport.h"
#include "helpers/DownLoadHelper.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/devices/WebView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/foundation/OutboundGuard.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/SilentListener.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"

using namespace quv::test;
using nlohmann::json;

namespace {

using Ended = std::shared_ptr<std::atomic<bool>>;

// Ends a web view's load.
struct LoadEnd : platform::WebViewDelegate {
    explicit LoadEnd(Ended e) : ended(std::move(e)) {}
    void didFinishLoad(platform::WebView&) override { *ended = true; }
    void didFailLoad(platform::WebView&, const std::string&) override { *ended = true; }
    Ended ended;
};

struct Way {
    const char* name;
    const char* path;
    // Sends to `address` as the client does and sets `ended` once the client
    // has given up on it; what must live until then.
    std::shared_ptr<void> (*send)(TestBackend& own, const std::string& address, Ended ended);
};

const Way kWays[] = {
    {.name = "a request of the road",
     .path = "/mobile/pull/main",
     .send = [](TestBackend&, const std::string& address, Ended ended) -> std::shared_ptr<void> {
         return quv::HttpTransport::shared()->start({.url = address, .body = "{}"},
                                                    [ended](quv::HttpResponse&) { *ended = true; });
     }},
    {.name = "an upload",
     .path = "/upload",
     .send = [](TestBackend&, const std::string& address, Ended ended) -> std::shared_ptr<void> {
         return quv::HttpTransport::shared()->start(
             {.url = address, .multipart = true, .fileParts = {{"file", "a.jpg", "image/jpeg", "jpeg"}}},
             [ended](quv::HttpResponse&) { *ended = true; });
     }},
    {.name = "a file download",
     .path = "/files/a.pdf",
     .send = [](TestBackend&, const std::string& address, Ended ended) -> std::shared_ptr<void> {
         quv::DownLoadHelper::downFileWithUrl(address, 1, "a", "pdf", false, nullptr,
                                              [ended](bool, const std::string&) { *ended = true; });
         return nullptr;
     }},
    {.name = "a picture",
     .path = "/pic/a.png",
     .send = [](TestBackend&, const std::string& address, Ended ended) -> std::shared_ptr<void> {
         return platform::ImageDownloader::sharedDownloader()->downloadImageWithURL(address,
                                                                                    [ended](auto) { *ended = true; });
     }},
    {.name = "a picture whose own address redirects there",
     .path = "/pic/moved.png",
     .send = [](TestBackend& own, const std::string& address, Ended ended) -> std::shared_ptr<void> {
         own.on("/pic/moved-away.png", {.status = 302, .body = "", .headers = {{"Location", address}}});
         return platform::ImageDownloader::sharedDownloader()->downloadImageWithURL(
             own.baseUrl() + "/pic/moved-away.png", [ended](auto) { *ended = true; });
     }},
    {.name = "a web page",
     .path = "/page.html",
     .send = [](TestBackend&, const std::string& address, Ended ended) -> std::shared_ptr<void> {
         auto web = std::make_shared<platform::WebView>(platform::ui::Rect{0, 0, 320, 480});
         auto delegate = std::make_shared<LoadEnd>(ended);
         web->delegate = delegate;
         web->loadRequest(address);
         return std::make_shared<std::pair<std::shared_ptr<platform::WebView>, std::shared_ptr<LoadEnd>>>(web,
                                                                                                          delegate);
     }},
    {.name = "the network monitor's probe",
     .path = "/mobile/pull/main",
     .send = [](TestBackend&, const std::string& address, Ended ended) -> std::shared_ptr<void> {
         auto endpoint = platform::NetworkMonitor::endpointOf(address);
         if (endpoint && !platform::NetworkMonitor::canConnect(*endpoint, std::chrono::seconds(30))) *ended = true;
         return nullptr;
     }},
};

TEST(OwnAddresses, ARequestToAnAddressNoTestOpenedFailsAtOnceNamingIt) {
    TestBackend own;
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        SilentListener foreign(SilentListener::Guard::NotTold);
        const std::string address = foreign.url(way.path);
        auto ended = std::make_shared<std::atomic<bool>>(false);
        std::shared_ptr<void> keep;
        EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(
            {
                keep = way.send(own, address, ended);
                EXPECT_TRUE(WAIT_FOR(*ended));
            },
            foreign.hostAndPort());
        EXPECT_FALSE(foreign.wasReached());
        keep.reset();
        WAIT_FOR(nothingUnderWay());
    }
}

// The guard reads an address as the client's own address parser does: the
// host after any user part, an IPv6 host in its brackets, the scheme's port
// where the address names none; an address the client sends elsewhere
// fails the test, naming it.
TEST(OwnAddresses, AnAddressIsTheTestsOwnByTheHostAndPortItReaches) {
    TestBackend own;
    const std::string port = std::to_string(own.port());
    const struct {
        std::string address;
        bool own;
    } cases[] = {
        {.address = "http://127.0.0.1:" + port + "/mobile/pull/main", .own = true},
        {.address = "https://LOCALHOST:" + port, .own = true},
        {.address = "http://user:secret@127.0.0.1:" + port + "/", .own = true},
        {.address = "tcp://[::1]:" + port, .own = true},
        {.address = "http://127.0.0.1:" + port + "/next?to=@elsewhere.example#@x", .own = true},
        {.address = "file:///etc/hosts", .own = true},
        {.address = "http://127.0.0.1:" + port + "@elsewhere.example/", .own = false},
        {.address = "http://127.0.0.1/", .own = false},
        {.address = "http://127.0.0.2:" + port, .own = false},
        {.address = "http://127.0.0.1:99999/", .own = false},
        {.address = "tcp://[::2]:" + port, .own = false},
        {.address = "127.0.0.1:" + port, .own = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        if (c.own) {
            EXPECT_TRUE(platform::outbound::mayReach(c.address));
        } else {
            bool reached = true;
            EXPECT_NONFATAL_FAILURE(reached = platform::outbound::mayReach(c.address),
                                    "the client sent to " + c.address);
            EXPECT_FALSE(reached);
        }
    }
}

// Every address a text of the settings names, with where it sits.
void addressesIn(const json& value, const std::string& where, std::vector<std::pair<std::string, std::string>>& out) {
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) addressesIn(item, where + "/" + key, out);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) addressesIn(value[i], where + "/" + std::to_string(i), out);
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.starts_with("http://") || text.starts_with("https://")) out.emplace_back(where, text);
    }
}

// The address with its host and port replaced by the refusing port's.
std::string atTheRefusingPort(const std::string& address) {
    const auto authority = address.find("://") + 3;
    const auto rest = address.find_first_of("/?#", authority);
    return address.substr(0, authority) + "127.0.0.1:" + std::to_string(refusingPort()) +
           (rest == std::string::npos ? "" : address.substr(rest));
}

// The settings the information list itself holds, as the client runs with them.
json deployedSettings() {
    const auto file = platform::Bundle::main().resourcePath() / platform::Bundle::kInfoFileName;
    return json::parse(platform::sandbox::readFile(file).value_or("{}")).value(platform::Bundle::kSettingsKey, json());
}

TEST(OwnAddresses, EveryAddressOfTheSettingsATestStartsWithRefusesAtOnce) {
    const json inForce = platform::Bundle::main().infoValue(platform::Bundle::kSettingsKey);
    std::vector<std::pair<std::string, std::string>> deployed, moved;
    addressesIn(deployedSettings(), "", deployed);
    addressesIn(inForce, "", moved);
    ASSERT_FALSE(deployed.empty());
    ASSERT_EQ(moved.size(), deployed.size());
    for (std::size_t i = 0; i < deployed.size(); ++i) {
        EXPECT_EQ(moved[i].first, deployed[i].first);
        EXPECT_EQ(moved[i].second, atTheRefusingPort(deployed[i].second)) << deployed[i].first;
    }
    // Among them the servers, the partner site and the outside circles.
    for (const char* key : {"PartnerShareHostURL", "OutsideCircleServiceURL", "ServerBaseURLs"})
        EXPECT_TRUE(inForce.contains(key)) << key;

    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(refusingPort()));
    EXPECT_NE(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(errno, ECONNREFUSED);
    ::close(fd);
}

struct Launch {
    const char* name;
    // The information list the started program reads, as it wrote it out.
    std::string (*readInfo)();
};

const Launch kLaunches[] = {
    {.name = "a started program",
     .readInfo =
         [] {
             const auto copy = platform::sandbox::tmp() / "info-seen.json";
             const int pid = startProgram({"/bin/sh", "-c", "cp \"$QUV_RESOURCES/Info.json\" '" + copy.string() + "'"});
             return waitForChildProcess(pid) == 0 ? platform::sandbox::readFile(copy).value_or("") : std::string();
         }},
    {.name = "a shell command", .readInfo = [] { return runShellCommand("cat \"$QUV_RESOURCES/Info.json\"").output; }},
};

TEST(OwnAddresses, AProgramATestStartsReadsTheSettingsOfTheTest) {
    TestBackend partner;
    json settings = platform::Bundle::main().infoValue(platform::Bundle::kSettingsKey);
    settings["PartnerShareHostURL"] = partner.baseUrl() + "/partner/";
    platform::Bundle::main().overrideInfo(platform::Bundle::kSettingsKey, settings);
    for (const Launch& launch : kLaunches) {
        SCOPED_TRACE(launch.name);
        const json seen = json::parse(launch.readInfo(), nullptr, false);
        ASSERT_TRUE(seen.is_object());
        EXPECT_EQ(seen.value(platform::Bundle::kSettingsKey, json()), settings);
        EXPECT_EQ(seen.value("CFBundleName", ""), platform::Bundle::main().bundleName());
    }
}

}  // namespace
