#pragma once
// Facts about the device the client runs on, behind one provider that tests
// replace. The local device answers for this machine: a vendor identifier
// made once and kept in the sandbox, the system's version and machine name,
// a 320 x 568 point screen at scale 2, the language "zh-Hans", no carrier,
// and the data network the network monitor sees.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

struct ScreenSize {
    double width = 0;
    double height = 0;
    bool operator==(const ScreenSize&) const = default;
};

class Device {
public:
    virtual ~Device() = default;

    // A UUID text in upper case, the same for every call and every run of the
    // client with the same sandbox.
    virtual std::string vendorIdentifier() = 0;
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

private:
    std::mutex mutex_;
    std::string vendorIdentifier_;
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
    // Moves the device to another data network (the code as in DeviceFacts).
    void setDataNetworkType(int code) { dataNetworkType_ = code; }

private:
    DeviceFacts facts_;
    std::atomic<int> dataNetworkType_{facts_.dataNetworkType};
};

}  // namespace platform
