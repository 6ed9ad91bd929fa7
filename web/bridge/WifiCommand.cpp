// getWifiSSID: the Wi-Fi network the device is joined to, answered as
// getWifiAd([{"SSID":...,"BSSID":...}]), or with an empty list.
#include <nlohmann/json.hpp>

#include "platform/devices/CaptiveNetwork.h"
#include "platform/foundation/Text.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::QuvJSBridge {

namespace {

nlohmann::json currentNetworks() {
    auto networks = nlohmann::json::array();
    for (const auto& name : platform::CaptiveNetwork::copySupportedInterfaces()) {
        auto record = platform::CaptiveNetwork::copyCurrentNetworkInfo(name);
        if (record.empty()) continue;
        const std::string ssid = record["SSID"];
        const std::string bssid = record["BSSID"];
        if (!platform::text::isBlank(ssid) && !platform::text::isBlank(bssid))
            networks.push_back({{"SSID", ssid}, {"BSSID", bssid}});
        break;
    }
    return networks;
}

void getWifiSSIDCommand(const Invocation& call) {
    auto argument = jsonArgument(currentNetworks());
    // A name that is not UTF-8 cannot be written; the page hears of none.
    answer(*call.webView, callScript("getWifiAd", {argument ? *argument : std::string("[]")}));
}

}  // namespace

QUV_BRIDGE_COMMAND(kGetWifiSSID, getWifiSSIDCommand)

}  // namespace quv::QuvJSBridge
