// The scripted device position and Wi-Fi networks: what a location manager
// hears for each state of the device, moves and failures while it listens,
// and the captive-network records.
#include <gtest/gtest.h>

#include "platform/devices/CaptiveNetwork.h"
#include "platform/devices/LocationManager.h"
#include "platform/foundation/RunLoop.h"

using namespace platform;

namespace {

// Turns each callback into a line of text, so a test can compare what was heard, and in what
// order, with a plain list. std::to_string prints six decimals, so a latitude of 28.656 is heard
// as "28.656000".
struct PositionListener : LocationManagerDelegate {
    std::vector<std::string> heard;
    void didUpdateLocations(LocationManager&, const std::vector<LocationCoordinate>& locations) override {
        for (const auto& l : locations)
            heard.push_back("at " + std::to_string(l.latitude) + "," + std::to_string(l.longitude));
    }
    void didFailWithError(LocationManager&, int code) override { heard.push_back("error " + std::to_string(code)); }
};

constexpr LocationCoordinate kSchool{.latitude = 28.656, .longitude = 121.42};

}  // namespace

TEST(DeviceLocation, AStartedManagerHearsWhatTheDeviceKnows) {
    struct Case {
        // The defaults describe a device with services on, a known position and a user who allows
        // access when asked. Each row names only what differs from that.
        std::string name;
        bool services = true;
        LocationAuthorization status = LocationAuthorization::NotDetermined;
        // Takes effect only through requestWhenInUseAuthorization(), so it plays no part in rows
        // where asks is false.
        LocationAuthorization answer = LocationAuthorization::AuthorizedWhenInUse;
        std::optional<LocationCoordinate> position = kSchool;
        bool asks = true;
        std::vector<std::string> heard;
    } cases[] = {
        {.name = "allowed when asked", .heard = {"at 28.656000,121.420000"}},
        {.name = "never asked", .asks = false, .heard = {}},
        {.name = "refused when asked", .answer = LocationAuthorization::Denied, .heard = {"error 1"}},
        {.name = "restricted", .status = LocationAuthorization::Restricted, .heard = {"error 1"}},
        {.name = "allowed before, not asked again",
         .status = LocationAuthorization::AuthorizedAlways,
         .answer = LocationAuthorization::Denied,
         .asks = false,
         .heard = {"at 28.656000,121.420000"}},
        {.name = "no position yet", .position = std::nullopt, .heard = {"error 0"}},
        {.name = "services off", .services = false, .heard = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The device state is global and outlasts a case, so all four settings are written again
        // each time round.
        DeviceLocation::setServicesEnabled(c.services);
        DeviceLocation::setAuthorization(c.status);
        DeviceLocation::setAnswerWhenAsked(c.answer);
        DeviceLocation::setPosition(c.position);
        EXPECT_EQ(LocationManager::locationServicesEnabled(), c.services);
        auto listener = std::make_shared<PositionListener>();
        auto manager = LocationManager::make();
        manager->delegate = listener;
        if (c.asks) manager->requestWhenInUseAuthorization();
        manager->startUpdatingLocation();
        // Nothing may arrive from inside startUpdatingLocation(). The answers are queued and come
        // when the run loop turns below.
        EXPECT_TRUE(listener->heard.empty()) << "answers come on the main queue";
        RunLoop::main().runUntilIdle();
        EXPECT_EQ(listener->heard, c.heard);
        // Stops this manager before the next case changes the device state.
        manager->stopUpdatingLocation();
    }
}

TEST(DeviceLocation, MovesAndFailuresReachOnlyManagersThatListen) {
    DeviceLocation::setAuthorization(LocationAuthorization::AuthorizedWhenInUse);
    auto listener = std::make_shared<PositionListener>();
    auto listening = LocationManager::make();
    auto stopped = LocationManager::make();
    auto gone = LocationManager::make();
    // All three managers share one listener, so the number of entries shows how many of them
    // reported.
    for (const auto& m : {listening, stopped, gone}) {
        m->delegate = listener;
        m->startUpdatingLocation();
    }
    RunLoop::main().runUntilIdle();
    // No position is known yet, so each of the three starts with error 0.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"error 0", "error 0", "error 0"}));
    listener->heard.clear();
    stopped->stopUpdatingLocation();
    DeviceLocation::move({.latitude = 1.5, .longitude = -2.25});
    // This manager was still listening when the move was made, but it is destroyed before the run
    // loop delivers anything. Its report must be dropped, which is why only one "at" entry is
    // expected below.
    gone.reset();
    DeviceLocation::fail(kLocationErrorUnknown);
    RunLoop::main().runUntilIdle();
    // Both entries come from the one manager left. kLocationErrorUnknown is heard as code 0.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"at 1.500000,-2.250000", "error 0"}));
    EXPECT_EQ(DeviceLocation::position(), (LocationCoordinate{.latitude = 1.5, .longitude = -2.25}));
}

TEST(CaptiveNetwork, InterfacesAndTheirNetworksAreWhatTheTestSays) {
    EXPECT_TRUE(CaptiveNetwork::copySupportedInterfaces().empty()) << "no Wi-Fi by default";
    CaptiveNetwork::setInterfaces(
        {{.name = "en1"}, {.name = "en0", .network = {{"SSID", "school"}, {"BSSID", "aa:bb"}}}});
    EXPECT_EQ(CaptiveNetwork::copySupportedInterfaces(), (std::vector<std::string>{"en1", "en0"}));
    // An interface with no network and an unknown name such as "wlan9" both give an empty record,
    // so a caller cannot tell them apart by this call.
    EXPECT_TRUE(CaptiveNetwork::copyCurrentNetworkInfo("en1").empty());
    EXPECT_EQ(CaptiveNetwork::copyCurrentNetworkInfo("en0").at("SSID"), "school");
    EXPECT_TRUE(CaptiveNetwork::copyCurrentNetworkInfo("wlan9").empty());
}
