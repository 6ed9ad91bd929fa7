#pragma once
// The Wi-Fi network the device is joined to, as the system's captive-network
// facility tells it: the interfaces it knows about, and for each the current
// network's record ("SSID", "BSSID"; empty when the interface is joined to
// none). On this machine tests script the interfaces; by default there are
// none, as on a device without Wi-Fi. Thread-safe; forgotten between test cases.
#include <map>
#include <string>
#include <vector>

namespace platform {

class CaptiveNetwork {
public:
    using NetworkInfo = std::map<std::string, std::string>;
    struct Interface {
        std::string name;
        NetworkInfo network;
    };

    static std::vector<std::string> copySupportedInterfaces();
    // Empty for an interface that is joined to no network or is unknown.
    static NetworkInfo copyCurrentNetworkInfo(const std::string& interfaceName);

    static void setInterfaces(std::vector<Interface> interfaces);
};

}  // namespace platform
