// getCurrentLocation: the device's position once, answered as
// getLocation("<latitude>","<longitude>") with six decimals each.
#include <cstdio>

#include "platform/devices/LocationManager.h"
#include "platform/devices/WebView.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::QuvJSBridge {

namespace {

constexpr const char* kLocationSlot = "quv.bridge.location";
constexpr const char* kLocationDeniedText = "访问被拒绝";
constexpr const char* kLocationUnknownText = "无法获取位置信息";

std::string sixDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// Listens to the web view's location manager; answers the page it belongs to
// once, while that page's web view is still there.
class LocationAnswer : public platform::LocationManagerDelegate {
public:
    explicit LocationAnswer(std::weak_ptr<platform::WebView> web) : web_(std::move(web)) {}

    void didUpdateLocations(platform::LocationManager& manager,
                            const std::vector<platform::LocationCoordinate>& locations) override {
        if (locations.empty()) return;
        manager.stopUpdatingLocation();
        const auto& last = locations.back();
        if (auto web = web_.lock())
            answer(*web, callScript("getLocation", {stringArgument(sixDecimals(last.latitude)),
                                                    stringArgument(sixDecimals(last.longitude))}));
    }
    void didFailWithError(platform::LocationManager&, int code) override {
        auto web = web_.lock();
        if (!web) return;
        if (code == platform::kLocationErrorDenied) {
            prompt(*stateOf(*web), kLocationDeniedText);
        } else if (code == platform::kLocationErrorUnknown) {
            prompt(*stateOf(*web), kLocationUnknownText);
        }
    }

private:
    std::weak_ptr<platform::WebView> web_;
};

void getCurrentLocationCommand(const Invocation& call) {
    if (!platform::LocationManager::locationServicesEnabled()) return;
    auto listener = std::make_shared<LocationAnswer>(call.webView);
    // The web view keeps the listener as long as it keeps the manager.
    call.webView->setSlot(kLocationSlot, std::shared_ptr<platform::LocationManagerDelegate>(listener));
    if (call.state->locationManager) call.state->locationManager->stopUpdatingLocation();
    auto manager = platform::LocationManager::make();
    manager->delegate = listener;
    manager->desiredAccuracy = platform::LocationManager::kAccuracyBest;
    manager->distanceFilter = platform::LocationManager::kDistanceFilterNone;
    call.state->locationManager = manager;
    manager->requestWhenInUseAuthorization();
    manager->startUpdatingLocation();
}

}  // namespace

QUV_BRIDGE_COMMAND(kGetCurrentLocation, getCurrentLocationCommand)

}  // namespace quv::QuvJSBridge
