#pragma once
// What the tests of the two stand-alone statistics libraries share: a
// virtual clock in Beijing time, a scripted phone (device identifier,
// carrier, interfaces "lo0" and "en0"), the app key and channel of the
// market library, and the loopback back end deployed as both the market
// statistics server and the probe collecting service.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "data/HttpTransport.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "statistics/market/LogMgr.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"

namespace quv::test {

constexpr const char* kLibraryDeviceId = "0123456789abcdef0123456789abcdef01234567";
constexpr const char* kMarketPath = "/gxsdk/gxsdk";
constexpr const char* kProbePath = "/OSKEVProbeService/accept";

// The host's application delegate and two of its screens (in a namespace of
// their own: the library records a screen by its class's name alone).
namespace hosting {
struct HostDelegate : platform::ui::ApplicationDelegate {};
struct HomeScreen : platform::ui::ViewController {};
struct DetailScreen : platform::ui::ViewController {};
}  // namespace hosting

inline platform::InterfaceAddress ipv4Entry(const std::string& name, uint32_t address, bool up = true) {
    return {.name = name, .family = platform::InterfaceAddress::Family::IPv4, .up = up, .ipv4 = address};
}
inline platform::InterfaceAddress linkEntry(const std::string& name, std::string bytes) {
    return {.name = name, .family = platform::InterfaceAddress::Family::Link, .up = true, .linkAddress = bytes};
}

inline platform::DeviceFacts phoneFacts() {
    return {.vendorIdentifier = "00000000-0000-4000-8000-000000000001",
            .systemVersion = "9.3.5",
            .machineIdentifier = "iPhone7,1",
            .model = "iPhone",
            .carrierName = "中国移动",
            .dataNetworkType = 5,
            .deviceIdentifier = kLibraryDeviceId,
            .carrierCountryCode = "460",
            .interfaceAddresses = {ipv4Entry("lo0", 0x7f000001), linkEntry("lo0", ""), ipv4Entry("en0", 0xc0a80105),
                                   linkEntry("en0", "\x0a\x1b\x2c\x3d\x4e\x5f")}};
}

// A log file of the market library as its JSON object (discarded when it is none).
inline nlohmann::ordered_json jsonObjectFromFile(const std::string& name) {
    auto text = platform::sandbox::readFile(LogMgr::logFolder() / name);
    return nlohmann::ordered_json::parse(text.value_or(""), nullptr, false);
}

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock_ = std::make_unique<platform::ScopedVirtualClock>();
        deploy();
    }
    void TearDown() override { WAIT_FOR(nothingUnderWay()); }

    // A new process on the same phone: every shared instance forgotten, the
    // sandbox and what the system keeps (user defaults, files) left as they are.
    void restartProcess() {
        WAIT_FOR(nothingUnderWay());
        const auto root = platform::sandbox::root();
        platform::SharedInstances::resetAll();
        platform::sandbox::setRoot(root);
        deploy();
    }

    // The phone, the zone, the information list and the loopback deployment.
    void deploy() {
        platform::TimeZone::setDeviceForTesting(platform::TimeZone::named("Asia/Shanghai"));
        usePhone(phoneFacts());
        platform::Bundle& bundle = platform::Bundle::main();
        bundle.overrideInfo("MOBILE_APPKEY", "key-1");
        bundle.overrideInfo("MOBILE_CHANNEL", "ch 1/&");
        bundle.overrideInfo("CFBundleVersion", "2.3.1");
        nlohmann::json settings = bundle.infoValue(platform::Bundle::kSettingsKey);
        settings["MarketStatisticsServerURL"] = backend.baseUrl() + kMarketPath;
        settings["ProbeCollectingServiceURL"] = backend.baseUrl() + kProbePath + "?";
        bundle.overrideInfo(platform::Bundle::kSettingsKey, settings);
        backend.on(kMarketPath, Reply{.body = "{}"});
        backend.on(kProbePath, Reply{.body = "ok"});
        platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kNotReachable);
    }

    void usePhone(const platform::DeviceFacts& facts) {
        device = std::make_shared<platform::FixedDevice>(facts);
        platform::Device::setProviderForTesting(device);
    }
    static void network(int status) { platform::NetworkMonitor::setStatusForTesting(status); }

    void advance(platform::Duration by) { platform::advanceClock(by); }
    platform::VirtualClock& clock() { return clock_->clock(); }

    // The market server's requests for one function ("gxsdk:posteventlog").
    std::vector<RecordedRequest> marketRequests(const std::string& function) const {
        std::vector<RecordedRequest> found;
        for (auto& request : backend.requestsFor(kMarketPath)) {
            auto it = request.query.find("func");
            if (it != request.query.end() && it->second == function) found.push_back(request);
        }
        return found;
    }
    static nlohmann::ordered_json bodyOf(const RecordedRequest& request) {
        return nlohmann::ordered_json::parse(request.body, nullptr, false);
    }

    TestBackend backend;
    std::shared_ptr<platform::FixedDevice> device;

private:
    std::unique_ptr<platform::ScopedVirtualClock> clock_;
};

}  // namespace quv::test
