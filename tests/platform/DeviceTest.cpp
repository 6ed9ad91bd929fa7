#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <regex>
#include <set>
#include <thread>

#include "platform/foundation/Device.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"

using platform::Device;

namespace {
const std::regex kUuid("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
std::filesystem::path vendorFile() {
    return platform::sandbox::preferences() / platform::LocalDevice::kVendorIdentifierFile;
}
}  // namespace

TEST(Device, VendorIdentifierIsMadeOnceAndKeptInTheSandbox) {
    std::string id = Device::current()->vendorIdentifier();
    EXPECT_TRUE(std::regex_match(id, kUuid)) << id;
    EXPECT_EQ(Device::current()->vendorIdentifier(), id);
    EXPECT_EQ(platform::sandbox::readFile(vendorFile()), id + "\n");

    // A new process (a new local device) reads it back.
    platform::SharedInstances::resetAll();
    EXPECT_EQ(Device::current()->vendorIdentifier(), id);
    EXPECT_EQ(platform::LocalDevice().vendorIdentifier(), id);

    // Another installation (another sandbox) gets another one.
    platform::sandbox::setRoot(platform::sandbox::tmp() / "other-install");
    EXPECT_NE(platform::LocalDevice().vendorIdentifier(), id);
}

TEST(Device, AnUnreadableVendorIdentifierFileIsReplaced) {
    for (const char* stored : {"", "not-a-uuid", "12345678-1234-1234-1234-1234567890123"}) {
        ASSERT_TRUE(platform::sandbox::writeFileAtomically(vendorFile(), stored));
        std::string id = platform::LocalDevice().vendorIdentifier();
        EXPECT_TRUE(std::regex_match(id, kUuid)) << stored;
        EXPECT_EQ(platform::LocalDevice().vendorIdentifier(), id) << stored;
    }
}

TEST(DeviceConcurrency, DevicesStartingTogetherAgreeOnOneIdentifier) {
    constexpr int kThreads = 6;
    std::vector<std::string> ids(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&ids, i] { ids[i] = platform::LocalDevice().vendorIdentifier(); });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1u);
    EXPECT_EQ(platform::LocalDevice().vendorIdentifier(), ids[0]);
}

TEST(Device, LocalFactsDescribeThisMachineOnThePhoneSizedScreen) {
    auto device = Device::current();
    utsname info{};
    ASSERT_EQ(::uname(&info), 0);
    EXPECT_EQ(device->machineIdentifier(), info.machine);
    EXPECT_EQ(device->systemVersion(), info.release);
    EXPECT_FALSE(device->model().empty());
    EXPECT_EQ(device->screenSize(), (platform::ScreenSize{320, 568}));
    EXPECT_EQ(device->screenScale(), 2);
    EXPECT_EQ(device->preferredLanguage(), "zh-Hans");
    EXPECT_EQ(device->carrierName(), "");
}

TEST(Device, TestsPlayAnotherDeviceUntilTheReset) {
    platform::DeviceFacts facts;
    facts.vendorIdentifier = "00000000-0000-4000-8000-000000000001";
    facts.systemVersion = "9.3.5";
    facts.machineIdentifier = "iPhone7,1";
    facts.model = "iPhone";
    facts.screenSize = {414, 736};
    facts.screenScale = 3;
    facts.carrierName = "中国移动";
    Device::setProviderForTesting(std::make_shared<platform::FixedDevice>(facts));
    auto device = Device::current();
    EXPECT_EQ(device->vendorIdentifier(), facts.vendorIdentifier);
    EXPECT_EQ(device->machineIdentifier(), "iPhone7,1");
    EXPECT_EQ(device->screenSize(), (platform::ScreenSize{414, 736}));
    EXPECT_EQ(device->screenScale(), 3);
    EXPECT_EQ(device->carrierName(), "中国移动");
    EXPECT_FALSE(std::filesystem::exists(vendorFile()));

    platform::SharedInstances::resetAll();
    EXPECT_NE(Device::current()->vendorIdentifier(), facts.vendorIdentifier);
    EXPECT_EQ(Device::current()->screenScale(), 2);
}
