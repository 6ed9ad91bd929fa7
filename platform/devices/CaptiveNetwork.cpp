/*
 * Holds one scripted list of interfaces behind a mutex; setInterfaces() replaces it whole, and the
 * two queries answer with copies, so a result does not change when the list is replaced later.
 */
#include "platform/devices/CaptiveNetwork.h"

#include <mutex>

#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {

struct CaptiveNetworkState {
    std::mutex mutex;
    std::vector<CaptiveNetwork::Interface> interfaces;
};

std::shared_ptr<CaptiveNetworkState> captiveNetworks() {
    static SharedSlot<CaptiveNetworkState> slot;
    return slot.get();
}

}  // namespace

std::vector<std::string> CaptiveNetwork::copySupportedInterfaces() {
    auto s = captiveNetworks();
    std::lock_guard<std::mutex> lock(s->mutex);
    std::vector<std::string> names;
    for (const auto& i : s->interfaces) names.push_back(i.name);
    return names;
}

CaptiveNetwork::NetworkInfo CaptiveNetwork::copyCurrentNetworkInfo(const std::string& interfaceName) {
    auto s = captiveNetworks();
    std::lock_guard<std::mutex> lock(s->mutex);
    // The first entry with the name wins if two share it. An unknown name and an interface without
    // a network give the same empty map.
    for (const auto& i : s->interfaces) {
        if (i.name == interfaceName) return i.network;
    }
    return {};
}

void CaptiveNetwork::setInterfaces(std::vector<Interface> interfaces) {
    auto s = captiveNetworks();
    std::lock_guard<std::mutex> lock(s->mutex);
    s->interfaces = std::move(interfaces);
}

}  // namespace platform
