/*
 * Exercises the small static helpers: hex parsing, device facts, run-once guards, file handling,
 * timers, delayed blocks and the sensitive word list. Much of what they read is shared by the
 * process, namely the device provider, the bundle values, the time zone, the user defaults and the
 * network status, so the tests set what they need first. Time is moved by a virtual clock, and the
 * run loop is then run by hand so that due timers and blocks get their turn. The word list taken
 * from an edition's bundle is checked in a child process that is given its own resource folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "helpers/TzDeviceHelper.h"
#include "helpers/TzFileHelper.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/ChildProcess.h"
#include "utilities/NSDictionaryCategory.h"
#include "utilities/NSStringCategory.h"
#include "utilities/TzStaticHelper.h"

using namespace quv;
namespace fs = std::filesystem;

// Parsing skips a leading "#" and then an optional "0x", and stops at the first character that is
// no hex digit, so "12zz" gives 0x12 and "zz" gives 0. Ten F digits do not fit in 32 bits and are
// held at 0xFFFFFFFF instead of wrapping round.
TEST(TzStaticHelper, StringToHex) {
    struct Case {
        const char* text;
        uint32_t value;
    } cases[] = {
        {"#FF8800", 0xFF8800}, {"ff8800", 0xFF8800},       {"0x1A", 0x1A}, {"#", 0}, {"", 0}, {"12zz", 0x12}, {"zz", 0},
        {"#0xAbC", 0xABC},     {"FFFFFFFFFF", 0xFFFFFFFF},
    };
    for (const auto& c : cases) EXPECT_EQ(TzStaticHelper::stringToHex(c.text), c.value) << c.text;
}

// The identifier is kept after the first getUDID() call, so the first check needs a process in
// which nobody has asked for it before. The screen size is read after the second provider is set,
// and its centre is half of each side: 320 x 568 gives 160, 284.
TEST(TzStaticHelper, DeviceFactsAndDefaults) {
    platform::DeviceFacts facts;
    facts.vendorIdentifier = "VENDOR-1";
    facts.screenSize = {320, 568};
    platform::Device::setProviderForTesting(std::make_shared<platform::FixedDevice>(facts));
    EXPECT_EQ(TzStaticHelper::getUDID(), "VENDOR-1");
    facts.vendorIdentifier = "VENDOR-2";
    platform::Device::setProviderForTesting(std::make_shared<platform::FixedDevice>(facts));
    EXPECT_EQ(TzStaticHelper::getUDID(), "VENDOR-1");  // cached for the process
    EXPECT_EQ(TzStaticHelper::winSize(), (platform::ScreenSize{320, 568}));
    EXPECT_EQ(TzStaticHelper::screenCenter(), (platform::ScreenSize{160, 284}));

    TzStaticHelper::saveValue({{"a", 1}}, "someKey");
    EXPECT_EQ(TzStaticHelper::userDefaultWithKey("someKey"), (nlohmann::json{{"a", 1}}));
    EXPECT_EQ(TzStaticHelper::userDefaultWithKey("missing"), std::nullopt);
    // A second UserDefaults object opened on the same file must find the value, which shows that
    // saveValue() writes it out without a separate save step.
    EXPECT_EQ(platform::UserDefaults(platform::UserDefaults::standard()->file()).objectForKey("someKey"),
              (nlohmann::json{{"a", 1}}));  // already on disk
}

TEST(TzStaticHelper, RunOnceGuards) {
    platform::ScopedVirtualClock clock;
    int runs = 0;
    auto count = [&runs] { ++runs; };
    // Every 30 s with a 60 s guard: only the first call runs.
    for (int i = 0; i < 4; ++i) {
        // The calls come at 0, 30, 60 and 90 s. A refused call restarts the guard too: counted
        // from the first run, the call at 90 s would be past the 60 s and would run.
        TzStaticHelper::invokeOnceOverWithKey("poll", 60, count);
        clock.advance(std::chrono::seconds(30));
    }
    EXPECT_EQ(runs, 1);
    // The loop left the clock at 120 s with the last call at 90 s, so the next call comes after 91
    // s of silence and is let through.
    clock.advance(std::chrono::seconds(61));
    TzStaticHelper::invokeOnceOverWithKey("poll", 60, count);
    EXPECT_EQ(runs, 2);
    // Clearing forgets the last call, so the block runs again although no time has passed.
    TzStaticHelper::clearInvokeOnceOverWithKey("poll");
    TzStaticHelper::invokeOnceOverWithKey("poll", 60, count);
    EXPECT_EQ(runs, 3);

    // Once a day; a block that clears the flag is asked again.
    platform::TimeZone::setDeviceForTesting(platform::TimeZone::named("Asia/Shanghai"));
    int daily = 0;
    // The time zone was fixed just before, so that where the day ends does not depend on the
    // machine. The second call falls on the same date and is refused.
    TzStaticHelper::invokeEveryDayWithKey("daily", [&daily](bool&) { ++daily; });
    TzStaticHelper::invokeEveryDayWithKey("daily", [&daily](bool&) { ++daily; });
    EXPECT_EQ(daily, 1);
    clock.advance(std::chrono::hours(24));
    TzStaticHelper::invokeEveryDayWithKey("daily", [&daily](bool&) { ++daily; });
    EXPECT_EQ(daily, 2);
    int vetoed = 0;
    // Setting keep to false means the day is not recorded. The next call therefore runs and, as it
    // leaves keep alone, is recorded; the third is refused, which makes two runs in all.
    TzStaticHelper::invokeEveryDayWithKey("veto", [&vetoed](bool& keep) {
        ++vetoed;
        keep = false;
    });
    TzStaticHelper::invokeEveryDayWithKey("veto", [&vetoed](bool&) { ++vetoed; });
    TzStaticHelper::invokeEveryDayWithKey("veto", [&vetoed](bool&) { ++vetoed; });
    EXPECT_EQ(vetoed, 2);
    // A date left by the other guard under the same key makes nothing happen.
    int mixed = 0;
    // Both guards store their date under the caller's key, so one key must not be used with both.
    // The call also shows that a null block is accepted and still leaves a date.
    TzStaticHelper::invokeOnceOverWithKey("mixed", 1, nullptr);
    TzStaticHelper::invokeEveryDayWithKey("mixed", [&mixed](bool&) { ++mixed; });
    EXPECT_EQ(mixed, 0);
    // Gives the process its own time zone back for the tests that follow.
    platform::TimeZone::setDeviceForTesting(std::nullopt);
}

TEST(TzDeviceHelper, VersionsModelsAndNetwork) {
    struct Case {
        const char* version;
        const char* build;
        const char* text;
    } versions[] = {{"2.3", "104", "v2.3(104)"}, {"2.3", "2.3", "v2.3"}};
    // The build number is added in brackets only if it differs from the version, so 2.3 with build
    // 2.3 is plain "v2.3".
    for (const auto& v : versions) {
        platform::Bundle::main().overrideInfo("CFBundleShortVersionString", v.version);
        platform::Bundle::main().overrideInfo("CFBundleVersion", v.build);
        EXPECT_EQ(TzDeviceHelper::versionBuild(), v.text);
        EXPECT_EQ(UIApplicationAppInfo::versionBuild(), v.text);
    }

    // The two helpers keep separate name tables, which is why there are two expected columns. A
    // model unknown to a table comes back as its raw identifier: "iPad1,1" is unknown to
    // TzDeviceHelper and "iPad4,1" to UIApplicationAppInfo.
    struct Model {
        const char* machine;
        const char* helper;
        const char* appInfo;
    } models[] = {
        {"iPhone7,2", "iPhone 6 Plus", "iPhone 6 Plus"},
        {"iPad2,2", "iPad 2 (GSM)", "iPad 2"},
        {"iPad1,1", "iPad1,1", "iPad"},
        {"iPad4,1", "iPad Air (WiFi)", "iPad4,1"},
        {"x86_64", "Simulator", "Simulator"},
        {"iPhone99,9", "iPhone99,9", "iPhone99,9"},
    };
    for (const auto& m : models) {
        EXPECT_EQ(TzDeviceHelper::deviceTypeFor(m.machine), m.helper);
        EXPECT_EQ(UIApplicationAppInfo::deviceTypeFor(m.machine), m.appInfo);
    }
    platform::DeviceFacts facts;
    facts.machineIdentifier = "iPod5,1";
    platform::Device::setProviderForTesting(std::make_shared<platform::FixedDevice>(facts));
    EXPECT_EQ(TzDeviceHelper::deviceType(), "iPod Touch (5 Gen)");

    // Codes 3 and 4 both read as 4G, and an unknown code such as 9 gives the same text as 0.
    struct Code {
        int code;
        const char* text;
    } codes[] = {{0, "无"}, {1, "2G"}, {2, "3G"}, {3, "4G"}, {4, "4G"}, {5, "Wifi"}, {9, "无"}};
    for (const auto& c : codes) EXPECT_EQ(TzDeviceHelper::networkTypeForCode(c.code), c.text);
    // This machine knows Wi-Fi and mobile data from the network monitor.
    platform::Device::setProviderForTesting(nullptr);
    // The fixed device had to be removed first, or its own network type would be answered. The
    // monitor does not tell mobile generations apart, so mobile data is reported as 4G.
    platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kReachableViaWiFi);
    EXPECT_EQ(TzDeviceHelper::networkType(), "Wifi");
    platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kReachableViaMobileData);
    EXPECT_EQ(TzDeviceHelper::networkType(), "4G");
    platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kNotReachable);
    EXPECT_EQ(TzDeviceHelper::networkType(), "无");
    // A scripted device names every network of the status bar.
    auto scripted = std::make_shared<platform::FixedDevice>(platform::DeviceFacts{.dataNetworkType = 1});
    platform::Device::setProviderForTesting(scripted);
    for (const auto& c : codes) {
        // The provider and this test share one object, so a new code takes effect without
        // installing the device again.
        scripted->setDataNetworkType(c.code);
        EXPECT_EQ(TzDeviceHelper::networkType(), c.text) << c.code;
    }
    EXPECT_FALSE(TzDeviceHelper::isRegisteredForRemoteNotifications());
}

TEST(TzFileHelper, FoldersAndFiles) {
    const std::string base = TzFileHelper::documentPath() + "/a/b";
    EXPECT_FALSE(TzFileHelper::isExistsFolder(base));
    // Neither "a" nor "a/b" has been made by this test, so the missing parent folder has to be
    // created along with the last one.
    TzFileHelper::CreateFolderWithPath(base);
    EXPECT_TRUE(TzFileHelper::isExistsFolder(base));
    EXPECT_FALSE(TzFileHelper::isExistsFolder(""));
    EXPECT_FALSE(TzFileHelper::isExistsFile(""));

    TzFileHelper::createFile(base + "/.DS_Store");
    TzFileHelper::saveDataToDiskWithFullFilePath(base + "/a.txt", "data");
    // Saving creates the missing folders "new/deep" on the way to the file.
    TzFileHelper::saveDataToDiskWithFullFilePath(base + "/new/deep/c.bin", "x");
    TzFileHelper::saveDataToDiskWithFullFilePath(base + "/empty.bin", "");
    // The listing covers direct children, files and folders alike, and does not go down into
    // "new". The .DS_Store file created above is left out, and so is empty.bin.
    EXPECT_EQ(TzFileHelper::GetFileNamesByFolder(base), (std::vector<std::string>{"a.txt", "new"}));
    // A missing folder gives no value at all, which a caller can tell from an empty list.
    EXPECT_EQ(TzFileHelper::GetFileNamesByFolder(base + "/missing"), std::nullopt);
    EXPECT_TRUE(TzFileHelper::isExistsFile(base + "/new/deep/c.bin"));
    EXPECT_FALSE(TzFileHelper::isExistsFolder(base + "/a.txt"));

    TzFileHelper::DeleteFile(base + "/a.txt");
    EXPECT_FALSE(TzFileHelper::isExistsFile(base + "/a.txt"));
    // The folder still holds files and subfolders, so deleting has to take the whole tree.
    TzFileHelper::DeleteFolderWithPath(TzFileHelper::documentPath() + "/a");
    EXPECT_FALSE(TzFileHelper::isExistsFolder(base));

    // Asking for the path also creates the folder under the caches directory.
    std::string user = TzFileHelper::getCachePathWithFolderName("user");
    EXPECT_EQ(user, (platform::sandbox::caches() / "user").string());
    EXPECT_TRUE(TzFileHelper::isExistsFolder(user));
    // A name that would lead out of the caches directory, by ".." or as an absolute path, is
    // refused and gives an empty path.
    for (const char* bad : {"../outside", "/etc", ""})
        EXPECT_EQ(TzFileHelper::getCachePathWithFolderName(bad), "") << bad;
    EXPECT_TRUE(TzFileHelper::tempPath().size() > 0);
}

// Pausing and resuming work by moving the fire date. While paused the timer misses its 10 s mark
// even after 30 s; resuming makes it due at once, so it ticks without the clock moving. Resuming
// after 5 s replaces the rest of the 10 s interval: nothing at 4 s, a tick at 5 s.
TEST(NSTimerAddition, PauseAndResumeByFireDate) {
    platform::ScopedVirtualClock clock;
    int ticks = 0;
    auto timer = platform::Timer::scheduled(std::chrono::seconds(10), true, [&ticks](platform::Timer&) { ++ticks; });
    auto& loop = platform::RunLoop::current();
    NSTimerAddition::pauseTimer(*timer);
    clock.advance(std::chrono::seconds(30));
    loop.runUntilIdle();
    EXPECT_EQ(ticks, 0);
    NSTimerAddition::resumeTimer(*timer);
    loop.runUntilIdle();
    EXPECT_EQ(ticks, 1);
    NSTimerAddition::resumeTimerAfterTimeInterval(*timer, 5);
    clock.advance(std::chrono::seconds(4));
    loop.runUntilIdle();
    EXPECT_EQ(ticks, 1);
    clock.advance(std::chrono::seconds(1));
    loop.runUntilIdle();
    EXPECT_EQ(ticks, 2);
    // A repeating timer would stay scheduled, and its block refers to the local ticks, so it has
    // to be stopped before the test returns.
    timer->invalidate();
}

TEST(NSObjectTzPerformBlockAfterDelay, BlocksRunLaterOnTheRunLoop) {
    platform::ScopedVirtualClock clock;
    int ran = 0;
    // The block holds a reference to a local, so it must have run before the test ends; the clock
    // is therefore taken the full 2 s forward below.
    NSObjectTzPerformBlockAfterDelay::performBlock([&ran] { ++ran; }, 2.0);
    auto& loop = platform::RunLoop::current();
    loop.runUntilIdle();
    EXPECT_EQ(ran, 0);
    clock.advance(std::chrono::seconds(2));
    loop.runUntilIdle();
    EXPECT_EQ(ran, 1);

    int between = 0;
    auto bump = [&between] { ++between; };
    NSObjectTzPerformBlockAfterDelay::performBlockBetweenDelay(bump, 5);
    EXPECT_EQ(between, 0);  // the first call only starts the count
    clock.advance(std::chrono::seconds(5));
    // Exactly 5 s is not enough; the pause has to be longer than the delay. Being refused does not
    // restart the count here, unlike invokeOnceOverWithKey: the call at 6 s is only 1 s after this
    // one and still runs.
    NSObjectTzPerformBlockAfterDelay::performBlockBetweenDelay(bump, 5);
    EXPECT_EQ(between, 0);
    clock.advance(std::chrono::seconds(1));
    NSObjectTzPerformBlockAfterDelay::performBlockBetweenDelay(bump, 5);
    // The call before it has just run and restarted the count, so this one at the same moment is
    // refused.
    NSObjectTzPerformBlockAfterDelay::performBlockBetweenDelay(bump, 5);
    EXPECT_EQ(between, 1);
}

namespace {

// The text starts right after the opening bracket because an XML declaration must be the very
// first thing in a document. The third word is written with entities and must be read back as
// "<b>".
const char* kWordsPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<array>
  <string>坏词</string>
  <string>spam</string>
  <string>&lt;b&gt;</string>
</array>
</plist>
)";

// Needs the three words of kWordsPlist to be the list in force. "spam 坏词" reports "spam" although
// "坏词" stands first in the list, so the place in the text decides and not the order of the words.
void expectWordChecks() {
    struct Case {
        const char* content;
        bool found;
        const char* word;
    } cases[] = {
        {"hello", false, ""},
        {"这是坏词", true, "坏词"},
        {"spam 坏词", true, "spam"},  // the earliest occurrence wins
        {"一二坏词 spam", true, "坏词"},
        {"SPAM", false, ""},  // plain and case-sensitive
        {"x<b>y", true, "<b>"},
    };
    for (const auto& c : cases) {
        // A new string for each case, so that a word found earlier cannot pass for the result of a
        // case that finds none.
        std::string word;
        EXPECT_EQ(NSStringCategory::isHaveSensitiveWordWithContent(c.content, &word), c.found) << c.content;
        EXPECT_EQ(word, c.word) << c.content;
    }
}

}  // namespace

// This edition reads its words from Sensitive.plist in the documents folder, where they sit in a
// dictionary under SensitiveArray and not in a bare array.
TEST(SensitiveWords, EditionWithAListInDocuments) {
    platform::Bundle::main().overrideInfo("CFBundleName", "QuvOrvin");
    EXPECT_TRUE(NSStringCategory::preLoadSensitiveWords().empty());  // no file yet: every check says no
    // The caller may pass null if the word itself is of no interest.
    EXPECT_FALSE(NSStringCategory::isHaveSensitiveWordWithContent("坏词", nullptr));
    std::string dict = kWordsPlist;
    // The counts 7 and 8 are the lengths of "<array>" and "</array>"; they must change with the
    // tags.
    dict.replace(dict.find("<array>"), 7, "<dict><key>SensitiveArray</key><array>");
    dict.replace(dict.find("</array>"), 8, "</array></dict>");
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(platform::sandbox::documents() / "Sensitive.plist", dict));
    EXPECT_EQ(NSStringCategory::preLoadSensitiveWords().size(), 3u);  // a missing file is tried again
    expectWordChecks();
}

// The second half of the next test. It depends on the resource folder prepared there, so it skips
// itself in a normal run.
TEST(SensitiveWords, ListFromTheEditionBundleChild) {
    if (!quv::test::isChildProcess()) GTEST_SKIP() << "runs in a child process";
    EXPECT_EQ(NSStringCategory::preLoadSensitiveWords(), (std::vector<std::string>{"坏词", "spam", "<b>"}));
    expectWordChecks();
}

// Info.json names the edition, and the word list lies in the bundle folder called after that
// edition. The child gets the folder through QUV_RESOURCES. The child test is chosen by its name
// as a string, which has to be changed together with the test.
TEST(SensitiveWords, ListFromTheEditionBundle) {
    fs::path resources = platform::sandbox::tmp() / "resources";
    fs::create_directories(resources / "ResourcesForQuvTarsel.bundle/plist");
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(resources / "Info.json", R"({"CFBundleName":"QuvTarsel"})"));
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(resources / "ResourcesForQuvTarsel.bundle/plist/Sensitive.plist",
                                                       kWordsPlist));
    EXPECT_EQ(quv::test::runTestInChildProcess("SensitiveWords.ListFromTheEditionBundleChild",
                                               {{"QUV_RESOURCES", resources.string()}}),
              0);
}
