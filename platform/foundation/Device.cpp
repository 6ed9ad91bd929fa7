/*
 * Chooses the device that answers questions about hardware and system, and implements the answers
 * for a Linux machine. Device::current returns the installed provider if there is one, else the
 * shared local device; the provider pointer is touched only under providerMutex. LocalDevice works
 * out its two identifiers on first request, under its own mutex, and then keeps them in memory.
 * The vendor identifier is backed by a sandbox file, the device identifier by the machine's id or
 * the keychain. The system, network and interface facts are queried anew at each call.
 */
#include "platform/foundation/Device.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

std::mutex& providerMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<Device>& provider() {
    static std::shared_ptr<Device> p;
    return p;
}

std::shared_ptr<LocalDevice> localDevice() {
    static SharedSlot<LocalDevice> slot;
    return slot.get();
}

std::string newUuid() {
    std::random_device random;
    unsigned char b[16];
    // Each 32-bit random value fills four bytes, lowest byte first.
    for (size_t i = 0; i < sizeof b; i += 4) {
        uint32_t r = random();
        for (size_t j = 0; j < 4; ++j) b[i + j] = static_cast<unsigned char>(r >> (8 * j));
    }
    // The high bits are overwritten and the rest stay random: 0xAB becomes 0x4B here, and 0xFF
    // becomes 0xBF in the next line.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);  // variant 1
    // 32 digits, 4 dashes and the terminating null.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

bool isUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Dashes must stand exactly at these positions (groups of 8-4-4-4-12) and hexadecimal
        // digits everywhere else. Version and variant are not checked.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// The identifier stored in the file; "" when there is none or it is not a UUID.
std::string readUuid(const fs::path& file) {
    std::string text = sandbox::readFile(file).value_or("");
    size_t end = text.find_last_not_of(" \r\n");
    // Drops the newline written after the identifier; text made only of blanks becomes empty.
    text.resize(end == std::string::npos ? 0 : end + 1);
    return isUuid(text) ? text : std::string();
}

// Reads the stored identifier or makes one. The new file is linked into place,
// so that two processes starting at once agree on a single identifier.
std::string loadOrCreateVendorIdentifier(const fs::path& file) {
    if (std::string stored = readUuid(file); !stored.empty()) return stored;
    std::string id = newUuid();
    static std::atomic<unsigned> counter{0};
    fs::path fresh = file;
    // Process id and counter keep the temporary name distinct between processes and between calls
    // in one process.
    fresh += ".new." + std::to_string(::getpid()) + "." + std::to_string(counter++);
    if (!sandbox::writeFileAtomically(fresh, id + "\n")) {
        console::log("Device: could not store the vendor identifier");
        // The identifier still serves this run, but the next run will make another.
        return id;
    }
    std::error_code ec;
    // link fails with EEXIST when the name is taken, where rename would overwrite it. The first
    // process to link therefore decides the identifier.
    if (::link(fresh.c_str(), file.c_str()) == 0) {
        fs::remove(fresh, ec);
        return id;
    }
    if (errno == EEXIST) {
        // Another process got there first, so its identifier is adopted and ours discarded.
        if (std::string stored = readUuid(file); !stored.empty()) {
            fs::remove(fresh, ec);
            return stored;
        }
    }
    // An unreadable file (or no hard links): replace it.
    fs::rename(fresh, file, ec);
    // A successful rename has already consumed the temporary file; only a failed one leaves it to
    // be removed.
    if (ec) fs::remove(fresh, ec);
    return id;
}

// The machine's identifier: 32 hexadecimal digits, or "" when there is none.
std::string machineId() {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        const std::string text = sandbox::readFile(file).value_or("");
        std::string_view id(text);
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.remove_suffix(1);
        // A file that is missing or has the wrong length passes the search on to the next path.
        if (id.size() != 32) continue;
        if (std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); }))
            return std::string(id.begin(), id.end());
    }
    return "";
}

// Matches what digest::hex gives for 20 bytes in lower case, the form in which deviceIdentifier
// stores its value.
bool isDeviceIdentifier(const std::string& text) {
    return text.size() == 40 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) && !std::isupper(c); });
}

constexpr const char* kDeviceIdentifierItem = "platform.device-identifier";

utsname systemInfo() {
    // Zeroed first, so that every field reads as an empty string if uname fails.
    utsname info{};
    ::uname(&info);
    return info;
}

}  // namespace

std::shared_ptr<Device> Device::current() {
    {
        std::lock_guard<std::mutex> lock(providerMutex());
        if (provider()) return provider();
    }
    return localDevice();
}

void Device::setProviderForTesting(std::shared_ptr<Device> device) {
    static std::once_flag registered;
    // Registered once per process, so repeated calls do not pile up reset hooks. The hook itself
    // comes back through this function with nullptr.
    std::call_once(registered, [] { SharedInstances::registerReset([] { setProviderForTesting(nullptr); }); });
    std::lock_guard<std::mutex> lock(providerMutex());
    provider() = std::move(device);
}

std::string LocalDevice::vendorIdentifier() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Empty means not yet determined. The lock is held through the file work, so concurrent
    // callers wait and get the same value.
    if (vendorIdentifier_.empty()) {
        vendorIdentifier_ = loadOrCreateVendorIdentifier(sandbox::preferences() / kVendorIdentifierFile);
    }
    return vendorIdentifier_;
}

std::string LocalDevice::systemVersion() const {
    const std::string configured = Bundle::main().settingString(kSystemVersionSetting);
    return configured.empty() ? systemInfo().release : configured;
}
std::string LocalDevice::machineIdentifier() const {
    return systemInfo().machine;
}
std::string LocalDevice::model() const {
    return systemInfo().sysname;
}
int LocalDevice::dataNetworkType() const {
    switch (NetworkMonitor::shared()->current()) {
        case NetworkMonitor::kReachableViaWiFi:
            return 5;
        case NetworkMonitor::kReachableViaMobileData:
            return 3;
        default:
            return 0;
    }
}

// Sources are tried in order: the value in memory, the machine's id, the keychain, and last a new
// random value. The keychain is consulted only when no machine id is found.
std::string LocalDevice::deviceIdentifier() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!deviceIdentifier_.empty()) return deviceIdentifier_;
    if (std::string machine = machineId(); !machine.empty()) {
        // A digest under a label of our own, as applications should use the
        // machine's identifier.
        deviceIdentifier_ = digest::hex(digest::sha1("quv-device-identifier:" + machine), false);
        return deviceIdentifier_;
    }
    auto keychain = Keychain::shared();
    // A stored item of the wrong form is ignored and a new identifier is saved under the same
    // name.
    if (auto stored = keychain->find(kDeviceIdentifierItem); stored && isDeviceIdentifier(stored->data)) {
        deviceIdentifier_ = stored->data;
        return deviceIdentifier_;
    }
    std::random_device random;
    // 20 bytes give 40 digits, as long as a SHA-1 digest, so the identifier looks the same
    // whichever source it came from.
    std::string bytes(20, '\0');
    for (auto& b : bytes) b = static_cast<char>(random() & 0xff);
    deviceIdentifier_ = digest::hex(bytes, false);
    if (!keychain->save({kDeviceIdentifierItem, "device", deviceIdentifier_})) {
        console::log("Device: could not keep the device identifier");
    }
    return deviceIdentifier_;
}

std::vector<InterfaceAddress> LocalDevice::interfaceAddresses() const {
    std::vector<InterfaceAddress> list;
    ifaddrs* all = nullptr;
    if (::getifaddrs(&all) != 0) return list;
    for (ifaddrs* entry = all; entry; entry = entry->ifa_next) {
        // getifaddrs may list an interface without an address.
        if (!entry->ifa_addr || !entry->ifa_name) continue;
        InterfaceAddress address;
        address.name = entry->ifa_name;
        address.up = (entry->ifa_flags & IFF_UP) != 0;
        if (entry->ifa_addr->sa_family == AF_INET) {
            address.family = InterfaceAddress::Family::IPv4;
            address.ipv4 = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
        } else if (entry->ifa_addr->sa_family == AF_PACKET) {
            const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
            address.family = InterfaceAddress::Family::Link;
            // sll_halen can state more than the 8 bytes sll_addr holds; a 20-byte hardware address
            // is cut to its first 8.
            size_t length = std::min<size_t>(link->sll_halen, sizeof link->sll_addr);
            address.linkAddress.assign(reinterpret_cast<const char*>(link->sll_addr), length);
        } else {
            // Other families, IPv6 among them, are left out.
            continue;
        }
        list.push_back(std::move(address));
    }
    ::freeifaddrs(all);
    return list;
}

}  // namespace platform
