/*
 * Checks what a device reports about itself and which of its identifiers last. Device::current()
 * hands out a shared provider, which is a local device unless a test installs a FixedDevice.
 * SharedInstances::resetAll() drops the shared objects and so plays a new process, while
 * sandbox::setRoot() plays another installation. The vendor identifier is a file in the sandbox
 * and goes with it; the device identifier and the keychain items have to outlast the sandbox
 * folders. Tests change this shared state, so the order of folder removal, reset and root change
 * matters.
 */
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <thread>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Keychain.h"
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
    // A LocalDevice built directly bypasses the shared instance, so the equal result has to come
    // from the file.
    EXPECT_EQ(platform::LocalDevice().vendorIdentifier(), id);

    // Another installation (another sandbox) gets another one.
    platform::sandbox::setRoot(platform::sandbox::tmp() / "other-install");
    // The new root has no identifier file yet, so one is made; a value cached for the whole
    // process would come out equal here.
    EXPECT_NE(platform::LocalDevice().vendorIdentifier(), id);
}

TEST(Device, AnUnreadableVendorIdentifierFileIsReplaced) {
    // No content, no UUID shape, and a near miss: the last has its dashes in the right places, but
    // its third and fourth groups start with 1 and its last group has 13 characters instead of 12.
    for (const char* stored : {"", "not-a-uuid", "12345678-1234-1234-1234-1234567890123"}) {
        ASSERT_TRUE(platform::sandbox::writeFileAtomically(vendorFile(), stored));
        std::string id = platform::LocalDevice().vendorIdentifier();
        EXPECT_TRUE(std::regex_match(id, kUuid)) << stored;
        EXPECT_EQ(platform::LocalDevice().vendorIdentifier(), id) << stored;
    }
}

TEST(DeviceConcurrency, DevicesStartingTogetherAgreeOnOneIdentifier) {
    constexpr int kThreads = 6;
    // Sized before the threads start, so each thread writes its own element and nothing
    // reallocates under them; no lock is needed.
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
    EXPECT_EQ(device->systemVersion(), "7.1") << "the information list's phone system";
    EXPECT_FALSE(device->model().empty());
    EXPECT_EQ(device->screenSize(), (platform::ScreenSize{320, 568}));
    EXPECT_EQ(device->screenScale(), 2);
    EXPECT_EQ(device->preferredLanguage(), "zh-Hans");
    EXPECT_EQ(device->carrierName(), "");
}

TEST(Device, TheSystemVersionIsTheSettingsOrElseTheKernelsRelease) {
    utsname info{};
    ASSERT_EQ(::uname(&info), 0);
    struct Case {
        const char* name;
        nlohmann::json setting;
        std::string version;
    };
    const std::vector<Case> cases = {
        {.name = "set", .setting = "8.4", .version = "8.4"},
        {.name = "absent", .setting = nullptr, .version = info.release},
        {.name = "empty", .setting = "", .version = info.release},
        {.name = "not a text", .setting = 7, .version = info.release},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each turn edits a copy of the whole settings value and puts it back, so the other
        // settings stay as they were. The nullptr arrives as a JSON null and the 7 as a number;
        // neither is a text, so the kernel's release is expected.
        nlohmann::json settings = platform::Bundle::main().infoValue(platform::Bundle::kSettingsKey);
        settings[platform::LocalDevice::kSystemVersionSetting] = c.setting;
        platform::Bundle::main().overrideInfo(platform::Bundle::kSettingsKey, settings);
        EXPECT_EQ(platform::LocalDevice().systemVersion(), c.version);
    }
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
    // The played device carries its identifier in its facts, so asking for it must not create the
    // sandbox file.
    EXPECT_FALSE(std::filesystem::exists(vendorFile()));

    platform::SharedInstances::resetAll();
    EXPECT_NE(Device::current()->vendorIdentifier(), facts.vendorIdentifier);
    EXPECT_EQ(Device::current()->screenScale(), 2);
}

// A reinstall removes the application's folders; the device identifier
// and the keychain stand-in's items stay.
TEST(Device, DeviceIdentifierAndKeychainItemsOutliveAReinstall) {
    const std::regex hex40("[0-9a-f]{40}");
    std::string id = Device::current()->deviceIdentifier();
    EXPECT_TRUE(std::regex_match(id, hex40)) << id;
    auto keychain = platform::Keychain::shared();
    // The length 8 is given because the data begins with a zero byte: built from the bare literal,
    // the string would be empty. It counts the zero, 0xff, a space and the five letters.
    const platform::Keychain::GenericPassword item{"item", "account", std::string("\0\xff value", 8)};
    ASSERT_TRUE(keychain->save(item));
    const std::string vendor = Device::current()->vendorIdentifier();

    // Read before the reset, so that the same place can be set again after it. The reset follows
    // the removal, so no shared object from before can answer from memory.
    const auto root = platform::sandbox::root();
    for (const char* folder : {"Documents", "Library", "tmp"}) std::filesystem::remove_all(root / folder);
    platform::SharedInstances::resetAll();
    platform::sandbox::setRoot(root);

    EXPECT_EQ(Device::current()->deviceIdentifier(), id);
    EXPECT_EQ(platform::Keychain::shared()->find("item"), item);
    EXPECT_NE(Device::current()->vendorIdentifier(), vendor) << "the vendor identifier lives in the sandbox";
}

// Items are keyed by the generic attribute alone: saving "a" with another account replaces the
// first one, and "b" survives both the replacement and the removal.
TEST(Device, KeychainKeepsOneItemPerGenericAttributeAndFailsCleanly) {
    auto keychain = platform::Keychain::shared();
    EXPECT_EQ(keychain->find("a"), std::nullopt);
    ASSERT_TRUE(keychain->save({"a", "first", "1"}));
    ASSERT_TRUE(keychain->save({"b", "other", "2"}));
    ASSERT_TRUE(keychain->save({"a", "second", "3"}));
    EXPECT_EQ(keychain->find("a"), (platform::Keychain::GenericPassword{"a", "second", "3"}));
    EXPECT_TRUE(keychain->remove("a"));
    EXPECT_EQ(keychain->find("a"), std::nullopt);
    EXPECT_EQ(keychain->find("b")->data, "2");

    // A keychain that refuses writes keeps what it had.
    keychain->setWritableForTesting(false);
    EXPECT_FALSE(keychain->save({"c", "x", "y"}));
    EXPECT_FALSE(keychain->remove("b"));
    EXPECT_EQ(keychain->find("c"), std::nullopt);
    EXPECT_EQ(keychain->find("b")->data, "2");

    // A damaged file reads as a keychain without items, and is written anew.
    for (const char* damaged :
         {"", "{", "[1, {\"generic\": 2}]", "[{\"generic\":\"a\",\"account\":\"\",\"data\":\"*\"}]"}) {
        // The file changes behind the live keychain object, so find() has to read it again. The
        // contents are nothing, a cut-off object, a list whose members are not items, and an item
        // whose data is not accepted.
        ASSERT_TRUE(platform::sandbox::writeFileAtomically(platform::Keychain::file(), damaged));
        keychain->setWritableForTesting(true);
        EXPECT_EQ(keychain->find("a"), std::nullopt) << damaged;
        ASSERT_TRUE(keychain->save({"a", "", "z"})) << damaged;
        EXPECT_EQ(keychain->find("a")->data, "z") << damaged;
    }
}

TEST(Device, InterfaceAddressesOfThisMachineIncludeTheLoopback) {
    auto addresses = Device::current()->interfaceAddresses();
    auto loopback = std::find_if(addresses.begin(), addresses.end(), [](const platform::InterfaceAddress& a) {
        // The IPv4 loopback address as one number, with its first octet, 127 or 0x7f, in the
        // highest byte.
        return a.family == platform::InterfaceAddress::Family::IPv4 && a.ipv4 == 0x7f000001;
    });
    ASSERT_NE(loopback, addresses.end());
    EXPECT_TRUE(loopback->up);
    EXPECT_FALSE(loopback->name.empty());
    EXPECT_EQ(Device::current()->carrierCountryCode(), "");
}
