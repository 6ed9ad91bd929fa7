#pragma once
// Facts about the device the client runs on, behind one provider that tests
// replace. The local device answers for this machine: a vendor identifier
// made once and kept in the sandbox, a device identifier that outlives the
// sandbox, the system's version and machine name, a 320 x 568 point screen at
// scale 2, the language "zh-Hans", no carrier, the data network the network
// monitor sees, and the addresses of its network interfaces.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ScreenSize {
    double width = 0;
    double height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// One entry of the system's list of interface addresses: an interface's
// IPv4 address, or its link-level (hardware) address.
struct InterfaceAddress {
    enum class Family { IPv4, Link };
    std::string name;
    Family family = Family::IPv4;
    bool up = false;
    uint32_t ipv4 = 0;        // IPv4 entries: the address, in host byte order
    std::string linkAddress;  // link entries: the raw address bytes (any length, may be empty)
    friend bool operator==(const InterfaceAddress&, const InterfaceAddress&) = default;
};

class Device {
public:
    virtual ~Device() = default;

    // A UUID text in upper case, the same for every call and every run of the
    // client with the same sandbox.
    virtual std::string vendorIdentifier() = 0;
    // The phone system's version ("7.1"): what layouts that differ before
    // and from version 7 go by.
    virtual std::string systemVersion() const = 0;
    // The hardware machine identifier (for example "x86_64").
    virtual std::string machineIdentifier() const = 0;
    virtual std::string model() const = 0;
    // The main screen's bounds in points and its scale.
    virtual ScreenSize screenSize() const = 0;
    virtual double screenScale() const = 0;
    virtual std::string preferredLanguage() const = 0;
    // The mobile carrier's name; "" when there is none.
    virtual std::string carrierName() const = 0;
    // The data network in use, as the status bar codes it: 0 none, 1 2G,
    // 2 3G, 3 and 4 the newer mobile networks, 5 Wi-Fi.
    virtual int dataNetworkType() const = 0;
    // 40 lower-case hexadecimal digits naming this device: the same for every
    // application and every run, and kept when the sandbox folders are removed.
    virtual std::string deviceIdentifier() = 0;
    // The mobile carrier's country code; "" when there is none.
    virtual std::string carrierCountryCode() const = 0;
    // The addresses of the network interfaces, in the system's order.
    virtual std::vector<InterfaceAddress> interfaceAddresses() const = 0;

    // The device in use: the test provider when one is set, else the local device.
    static std::shared_ptr<Device> current();
    // Replaces the device until the next reset of the shared instances (tests
    // reset them between cases); nullptr restores the local device.
    static void setProviderForTesting(std::shared_ptr<Device> device);
};

// This machine.
class LocalDevice : public Device {
public:
    static constexpr const char* kVendorIdentifierFile = "VendorIdentifier";
    // The deployment setting naming the system version this machine plays
    // (the client is made for version 7 or later); without it, the kernel's
    // release stands in.
    static constexpr const char* kSystemVersionSetting = "SystemVersion";

    std::string vendorIdentifier() override;
    std::string systemVersion() const override;
    std::string machineIdentifier() const override;
    std::string model() const override;
    ScreenSize screenSize() const override { return {320, 568}; }
    double screenScale() const override { return 2; }
    std::string preferredLanguage() const override { return "zh-Hans"; }
    std::string carrierName() const override { return ""; }
    // 5 while the network monitor reaches the server over Wi-Fi, 3 over
    // mobile data (the monitor cannot tell the generation), 0 otherwise.
    int dataNetworkType() const override;
    // Derived from the machine's identifier (/etc/machine-id), never that
    // identifier itself; without one, a random identifier kept in the
    // keychain stand-in.
    std::string deviceIdentifier() override;
    std::string carrierCountryCode() const override { return ""; }
    // Through getifaddrs: IPv4 and link-level entries.
    std::vector<InterfaceAddress> interfaceAddresses() const override;

private:
    std::mutex mutex_;
    std::string vendorIdentifier_;
    std::string deviceIdentifier_;
};

// Every fact given; what tests install to play another device.
struct DeviceFacts {
    std::string vendorIdentifier;
    std::string systemVersion;
    std::string machineIdentifier;
    std::string model;
    ScreenSize screenSize{320, 568};
    double screenScale = 2;
    std::string preferredLanguage = "zh-Hans";
    std::string carrierName;
    int dataNetworkType = 0;  // 0 to 5, as Device::dataNetworkType
    std::string deviceIdentifier;
    std::string carrierCountryCode;
    std::vector<InterfaceAddress> interfaceAddresses;
};

class FixedDevice : public Device {
public:
    explicit FixedDevice(DeviceFacts facts) : facts_(std::move(facts)) {}
    std::string vendorIdentifier() override { return facts_.vendorIdentifier; }
    std::string systemVersion() const override { return facts_.systemVersion; }
    std::string machineIdentifier() const override { return facts_.machineIdentifier; }
    std::string model() const override { return facts_.model; }
    ScreenSize screenSize() const override { return facts_.screenSize; }
    double screenScale() const override { return facts_.screenScale; }
    std::string preferredLanguage() const override { return facts_.preferredLanguage; }
    std::string carrierName() const override { return facts_.carrierName; }
    int dataNetworkType() const override { return dataNetworkType_; }
    std::string deviceIdentifier() override { return facts_.deviceIdentifier; }
    std::string carrierCountryCode() const override { return facts_.carrierCountryCode; }
    std::vector<InterfaceAddress> interfaceAddresses() const override { return facts_.interfaceAddresses; }
    // Moves the device to another data network (the code as in DeviceFacts).
    void setDataNetworkType(int code) { dataNetworkType_ = code; }

private:
    DeviceFacts facts_;
    std::atomic<int> dataNetworkType_{facts_.dataNetworkType};
};

}  // namespace platform
