/*
 * Reduces the platform's network state to a small status number and builds a table that joins each
 * listed IPv4 interface with its hardware address. The table is used in a fixed order: clear, list
 * the IPv4 addresses, add the hardware addresses, then choose one.
 */
#include "statistics/probe/ProbeDeviceFacts.h"

#include <cstdio>

#include "platform/foundation/Console.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NetworkMonitor.h"

namespace quv {
namespace {

std::string dotted(uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xff) + "." +
           std::to_string((address >> 8) & 0xff) + "." + std::to_string(address & 0xff);
}

// The name as the table keeps it: cut at the first ":" and to 16 bytes.
std::string tableName(const std::string& name) {
    // Without a ":" find returns npos, so the minimum is the 16-byte limit; "en0:1" becomes "en0".
    return name.substr(0, std::min(name.find(':'), ProbeInterfaceTable::kMaxNameBytes));
}

}  // namespace

int ProbeReachability::getCurrentNetWorkStatus() {
    switch (platform::NetworkMonitor::shared()->current()) {
        case platform::NetworkMonitor::kReachableViaWiFi:
            return 1;
        case platform::NetworkMonitor::kReachableViaMobileData:
            return platform::Device::current()->dataNetworkType() == 1 ? 3 : 2;
        default:
            return 0;
    }
}

void ProbeInterfaceTable::clearInterfaceTable() {
    entries_.fill(Entry{});
}

void ProbeInterfaceTable::listInterfaceAddresses() {
    // Filling starts at the first entry and leaves later ones untouched, which is why the table
    // has to be cleared before it is filled again.
    size_t next = 0;
    std::string previous;
    for (const auto& address : platform::Device::current()->interfaceAddresses()) {
        if (address.family != platform::InterfaceAddress::Family::IPv4) continue;
        const std::string name = tableName(address.name);
        if (name == previous) continue;
        // Noted before the up test, so further addresses that directly follow under the same name
        // are skipped even when the first one was down.
        previous = name;
        if (!address.up || next >= kMaxEntries) continue;
        entries_[next++] = Entry{name, dotted(address.ipv4), address.ipv4, ""};
    }
}

void ProbeInterfaceTable::listHardwareAddresses() {
    for (const auto& address : platform::Device::current()->interfaceAddresses()) {
        if (address.family != platform::InterfaceAddress::Family::Link || address.linkAddress.size() < 6) continue;
        const auto* b = reinterpret_cast<const unsigned char*>(address.linkAddress.data());
        // Six pairs of digits, five colons and the closing zero make 18.
        char text[18];
        std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
        const std::string name = tableName(address.name);
        for (auto& entry : entries_) {
            if (!entry.ipText.empty() && entry.name == name && entry.hardwareAddress.empty()) {
                entry.hardwareAddress = text;
                break;
            }
        }
    }
}

std::optional<std::string> ProbeInterfaceTable::chosenHardwareAddress() const {
    std::optional<std::string> chosen;
    for (const auto& entry : entries_) {
        // Entries are filled from the front without gaps, so the first free one ends the list.
        if (entry.ipText.empty()) break;
        if (entry.ipText == "127.0.0.1") continue;
        platform::console::log("Name: " + entry.name + " MAC: " + entry.hardwareAddress + " IP: " + entry.ipText +
                               "\n");
        chosen = entry.hardwareAddress;
        if (entry.name.rfind("en", 0) == 0) platform::console::log("Adapter en has a IP of " + entry.ipText);
    }
    platform::console::log("mac:" + chosen.value_or("(null)"));
    return chosen;
}

}  // namespace quv
