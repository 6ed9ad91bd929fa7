#pragma once
// What the probe statistics library reads of the device besides the
// platform's facts: the network status of the monitor of the configured
// server (never of a public host; a mobile link the device reports as 2G
// reads as status 3), and the interface table that older systems take their
// identifier from: at most 32 up IPv4 interfaces with their hardware
// addresses, filled from the system's list of interface addresses.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace quv {

class ProbeReachability {
public:
    ProbeReachability() = delete;
    // 0 no connection, 1 Wi-Fi, 2 mobile data, 3 a second-generation link.
    static int getCurrentNetWorkStatus();
    static bool isNetWorkReachable() { return getCurrentNetWorkStatus() != 0; }
    static bool isNetWorkViaWiFi() { return getCurrentNetWorkStatus() == 1; }
    static bool isNetWorkVia3G() { return getCurrentNetWorkStatus() == 2; }
    static bool isNetWorkVia2G() { return getCurrentNetWorkStatus() == 3; }
};

class ProbeInterfaceTable {
public:
    static constexpr size_t kMaxEntries = 32;
    // Interface names are kept to this many bytes.
    static constexpr size_t kMaxNameBytes = 16;

    struct Entry {
        std::string name;
        std::string ipText;  // dotted; empty for a free entry
        uint32_t ipNumber = 0;
        std::string hardwareAddress;  // "%02X:…"; empty when none was found
    };

    void clearInterfaceTable();
    // Fills names and IPv4 addresses of the interfaces that are up.
    void listInterfaceAddresses();
    // Adds the hardware addresses of six bytes to the entries of the same name.
    void listHardwareAddresses();
    // The hardware address of the last listed entry other than the loopback
    // address; nullopt when no entry is listed.
    std::optional<std::string> chosenHardwareAddress() const;

    const std::array<Entry, kMaxEntries>& entries() const { return entries_; }

private:
    std::array<Entry, kMaxEntries> entries_;
};

}  // namespace quv
