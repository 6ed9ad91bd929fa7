// The probe library through mobileSDK: sessions and returns on the virtual
// clock, the record stored at leaving in the plain SQLite file, the posts
// to the loopback collecting service and which records they delete, the
// store's cap, the head, the identifier across a reinstall, and Base64.
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/foundation/Keychain.h"
#include "platform/foundation/UserDefaults.h"
#include "statistics/probe/ProbeBase64.h"
#include "statistics/probe/ProbeDeviceFacts.h"
#include "statistics/probe/mobileSDK.h"
#include "statistics/probe/myDataBase.h"
#include "tests/statistics_libs/LibraryFixture.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// The form value as the collecting service reads it: percent decoding,
// then Base64.
std::string probeFormValue(const std::string& body) {
    const std::string prefix = "content=";
    if (body.rfind(prefix, 0) != 0) return "<no content>";
    std::string decoded;
    for (size_t i = prefix.size(); i < body.size(); ++i) {
        if (body[i] == '%' && i + 2 < body.size()) {
            decoded += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += body[i];
        }
    }
    return base64::base64DecodeToString(decoded).value_or("<not Base64>");
}

class Probe : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        network(platform::NetworkMonitor::kReachableViaWiFi);
    }
    static std::shared_ptr<mobileSDK> sdk() { return mobileSDK::sharedMobileSDK(); }
    static std::shared_ptr<myDataBase> store() { return myDataBase::sharedMyDataBase(); }
    // Runs the main loop until every post's reply has been handled.
    static void deliver() { ASSERT_TRUE(WAIT_FOR(sdk()->pendingPosts() == 0)); }
    static std::string defaultsText(const char* key) {
        return platform::UserDefaults::standard()->stringForKey(key).value_or("<none>");
    }
    static std::vector<int64_t> storedIds() {
        std::vector<int64_t> ids;
        for (const auto& record : store()->fillData()) ids.push_back(record.first);
        return ids;
    }
    static std::vector<ordered_json> storedRecords() {
        std::vector<ordered_json> records;
        for (const auto& record : store()->fillData()) records.push_back(ordered_json::parse(record.second));
        return records;
    }
    std::vector<ordered_json> postedRecords() const {
        std::vector<ordered_json> records;
        for (const auto& request : backend.requestsFor(kProbePath))
            records.push_back(ordered_json::parse(probeFormValue(request.body), nullptr, false));
        return records;
    }
    // One stay in a screen of this length.
    void stay(const std::string& screen, platform::Duration length) {
        mobileSDK::startActivityWithClassName(screen);
        advance(length);
        mobileSDK::endActivityWithClassName(screen);
    }
};

TEST_F(Probe, FirstStartRecordsALaunchAndLeavingStoresOneRecordInAPlainSqliteFile) {
    // A leaving of an earlier process a moment ago does not continue a session.
    platform::UserDefaults::standard()->setString(sdk()->getNSTimeInterval(), "terminateTime");
    advance(std::chrono::seconds(10));
    mobileSDK::startWithAppkey("probe-key");
    const std::string sessionId = defaultsText("session_id");
    const std::string launchTime = defaultsText("launchTime");
    EXPECT_EQ(launchTime, sdk()->getNSTimeInterval());
    EXPECT_EQ(sessionId, sdk()->getAdvertisingIdentifier() + std::to_string(platform::Clock::nowMillis()));
    EXPECT_EQ(sdk()->collections()["8"].size(), 1u);
    stay("Home", std::chrono::milliseconds(1500));
    stay("Home", std::chrono::milliseconds(2500));
    stay("Detail", std::chrono::seconds(4));
    mobileSDK::setEventWithID("tap", "attr", "label");
    mobileSDK::startActivityWithClassName("Settings");
    advance(std::chrono::seconds(1));
    mobileSDK::setTerminateProgram();

    // Plain SQLite: the file starts with the format's own header, no key needed.
    std::ifstream file(myDataBase::path(), std::ios::binary);
    std::string header(16, '\0');
    file.read(header.data(), 16);
    EXPECT_EQ(header, std::string("SQLite format 3\0", 16));
    EXPECT_EQ(defaultsText("baseFilePath"), myDataBase::path().string());
    EXPECT_EQ(myDataBase::path().parent_path(), platform::sandbox::caches());

    auto records = storedRecords();
    ASSERT_EQ(records.size(), 1u);
    const ordered_json& record = records[0];
    EXPECT_EQ(record["19"]["5"], "probe-key");
    const ordered_json& body = record["21"];
    EXPECT_EQ(body["8"], ordered_json::array({ordered_json{{"6", sessionId}, {"9", launchTime}}}));
    const ordered_json& leaving = body["11"][0];
    EXPECT_EQ(leaving["6"], sessionId);
    EXPECT_EQ(leaving["1"], "9000");
    EXPECT_EQ(leaving["4"], ordered_json::parse(R"([["Home","2500"],["Detail","4000"],["Settings","1000"]])"));
    const ordered_json& event = body["15"][0];
    EXPECT_EQ(event["16"], "tap");
    EXPECT_EQ(event["50"], "attr");
    EXPECT_EQ(event["17"], "label");
    EXPECT_EQ(event["18"], 1);
    EXPECT_EQ(event["6"], sessionId);
    EXPECT_EQ(defaultsText("terminateTime"), sdk()->getNSTimeInterval());
}

TEST_F(Probe, AReturnWithinTwoMinutesContinuesTheSessionAndLaterStartsANewOne) {
    struct Case {
        int awaySeconds;
        bool continues;
    };
    for (const Case& c : {Case{.awaySeconds = 90, .continues = true}, Case{.awaySeconds = 119, .continues = true},
                          Case{.awaySeconds = 120, .continues = false}}) {
        SCOPED_TRACE(c.awaySeconds);
        backend.on(kProbePath, Reply{.status = 503});
        mobileSDK::startWithAppkey("probe-key");
        const std::string sessionId = defaultsText("session_id");
        stay("Home", std::chrono::seconds(5));
        mobileSDK::startActivityWithClassName("Detail");
        advance(std::chrono::seconds(3));
        mobileSDK::setTerminateProgram();
        deliver();
        const auto before = storedIds();

        advance(std::chrono::seconds(c.awaySeconds));
        mobileSDK::startWithAppkey("probe-key");
        deliver();
        if (c.continues) {
            EXPECT_EQ(storedIds().size(), before.size() - 1) << "the record saved at leaving is dropped";
            EXPECT_EQ(defaultsText("session_id"), sessionId);
            EXPECT_EQ(sdk()->collections()["8"].size(), 1u);
            // The screen shown at leaving ends 4 seconds after the return: its
            // stay counts from its start before leaving, without the time away.
            advance(std::chrono::seconds(4));
            mobileSDK::endActivityWithClassName("Detail");
            EXPECT_EQ(sdk()->collections()["4"], ordered_json::parse(R"([["Home","5000"],["Detail","7000"]])"));
            // The following one counts in full again.
            stay("Home", std::chrono::seconds(2));
            EXPECT_EQ(sdk()->collections()["4"].back(), ordered_json::array({"Home", "2000"}));
        } else {
            EXPECT_EQ(storedIds(), before) << "the refused post keeps the record";
            EXPECT_NE(defaultsText("session_id"), sessionId);
            EXPECT_EQ(sdk()->collections()["4"], ordered_json::array());
            EXPECT_EQ(sdk()->collections()["8"].size(), 1u);
        }
        restartProcess();
        network(platform::NetworkMonitor::kReachableViaWiFi);
    }
}

TEST_F(Probe, EveryRecordIsPostedAsEncodedContentAndAllAnswered200LeaveAnEmptyTable) {
    const std::vector<std::string> bodies = {"{\"n\":1,\"t\":\"中文 +/=&?\"}", "{\"n\":2}", "{\"n\":3}"};
    for (size_t i = 0; i < bodies.size(); ++i) ASSERT_TRUE(store()->insertData(bodies[i], static_cast<int64_t>(i + 1)));
    sdk()->sendURLConnection();
    deliver();

    auto requests = backend.requestsFor(kProbePath);
    ASSERT_EQ(requests.size(), 3u);
    std::multiset<std::string> received;
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(request.header("Content-Length"), std::to_string(request.body.size()));
        EXPECT_EQ(request.body.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~%",
                                                 std::string("content=").size()),
                  std::string::npos)
            << request.body;
        received.insert(probeFormValue(request.body));
    }
    EXPECT_EQ(received, std::multiset<std::string>(bodies.begin(), bodies.end()));
    EXPECT_TRUE(storedIds().empty());
    EXPECT_EQ(mobileSDK::postBody("\xfb\xff"), "content=%2B%2F8%3D");
}

TEST_F(Probe, ARefusedPostKeepsItsOwnRecordAndCostsNoOther) {
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(store()->insertData("{\"n\":" + std::to_string(n) + "}", n));
    backend.onRequest(kProbePath, [](const RecordedRequest& request) {
        return probeFormValue(request.body) == "{\"n\":1}" ? Reply{.status = 500} : Reply{.body = "ok"};
    });
    sdk()->sendURLConnection();
    deliver();
    EXPECT_EQ(storedIds(), std::vector<int64_t>{1});

    // Without a service at all nothing is deleted either.
    platform::Bundle& bundle = platform::Bundle::main();
    nlohmann::json settings = bundle.infoValue(platform::Bundle::kSettingsKey);
    settings[mobileSDK::kServiceSetting] = quv::test::refusingAddress("/OSKEVProbeService/accept?");
    bundle.overrideInfo(platform::Bundle::kSettingsKey, settings);
    sdk()->sendURLConnection();
    deliver();
    EXPECT_EQ(storedIds(), std::vector<int64_t>{1});
}

TEST_F(Probe, FiveIdsAtTheLastReadMakeEachNewRecordDropTheOldest) {
    struct Case {
        int stored;
        std::vector<int64_t> after;
    };
    for (const Case& c : {Case{.stored = 4, .after = {1, 2, 3, 4, 10}}, Case{.stored = 5, .after = {2, 3, 4, 5, 10}},
                          Case{.stored = 6, .after = {1, 2, 3, 4, 5, 6, 10}}}) {
        SCOPED_TRACE(c.stored);
        fs::remove(myDataBase::path());
        restartProcess();
        for (int n = 1; n <= c.stored; ++n) ASSERT_TRUE(store()->insertData("{}", n));
        store()->fillData();
        ASSERT_TRUE(store()->insertData("{}", 10));
        EXPECT_EQ(storedIds(), c.after);
        EXPECT_EQ(store()->getGroupID(), 10);
        EXPECT_EQ(store()->getID(), c.after.front());
    }
    fs::remove(myDataBase::path());
    EXPECT_EQ(store()->getGroupID(), 0) << "an empty table";
    EXPECT_EQ(store()->getID(), 0);
}

TEST_F(Probe, MissingValuesAreStoredAsEmptyTextsAndAnEmptyLeavingStillStores) {
    mobileSDK::setEventWithID(std::nullopt, std::nullopt, std::nullopt);
    mobileSDK::endActivityWithClassName(std::nullopt);
    mobileSDK::setTerminateProgram();
    auto records = storedRecords();
    ASSERT_EQ(records.size(), 1u);
    const ordered_json& body = records[0]["21"];
    EXPECT_EQ(body["15"][0]["16"], "");
    EXPECT_EQ(body["15"][0]["17"], "");
    EXPECT_EQ(body["15"][0]["50"], "");
    EXPECT_EQ(body["15"][0]["6"], "");
    EXPECT_EQ(body["11"][0]["6"], "");
    EXPECT_EQ(body["11"][0]["1"], "0");

    // Text that is not UTF-8 makes no valid JSON: that leaving is not stored.
    mobileSDK::setEventWithID(std::string("\xff\xfe"), "a", "l");
    mobileSDK::setTerminateProgram();
    EXPECT_EQ(storedRecords().size(), 1u);
}

TEST_F(Probe, OnlyOverWifiASessionStartsOnlyOnWifi) {
    struct Case {
        int status;
        bool starts;
    };
    for (const Case& c : {Case{.status = platform::NetworkMonitor::kReachableViaWiFi, .starts = true},
                          Case{.status = platform::NetworkMonitor::kReachableViaMobileData, .starts = false},
                          Case{.status = platform::NetworkMonitor::kNotReachable, .starts = false}}) {
        SCOPED_TRACE(c.status);
        restartProcess();
        backend.clearRequests();
        ASSERT_TRUE(store()->insertData("{\"n\":1}", 1));
        network(c.status);
        sdk()->setSendDataOnlyWifi(true);
        EXPECT_EQ(sdk()->onlyWifiSendData(), c.starts);
        mobileSDK::startWithAppkey("probe-key");
        deliver();
        EXPECT_EQ(backend.requestsFor(kProbePath).size(), c.starts ? 1u : 0u);
        EXPECT_EQ(sdk()->collections()["8"].size(), c.starts ? 1u : 0u);
        EXPECT_EQ(sdk()->head().empty(), !c.starts);
        fs::remove(myDataBase::path());
    }
}

TEST_F(Probe, StartWithAChannelSendsAtMostOncePerCalendarDay) {
    const std::string custom = backend.baseUrl() + "/custom/accept?";
    backend.on("/custom/accept", Reply{.status = 500});
    ASSERT_TRUE(store()->insertData("{\"n\":1}", 1));
    struct Case {
        platform::Duration after;
        bool everyTime;
        size_t posts;
    };
    const Case cases[] = {
        {.after = {}, .everyTime = false, .posts = 1},                       // no day stored yet
        {.after = std::chrono::hours(2), .everyTime = false, .posts = 1},    // the same day
        {.after = std::chrono::hours(2), .everyTime = true, .posts = 2},     // at every start
        {.after = std::chrono::hours(24), .everyTime = false, .posts = 3},   // the next day
        {.after = std::chrono::minutes(1), .everyTime = false, .posts = 3},  // that day again
    };
    for (const Case& c : cases) {
        advance(c.after);
        mobileSDK::startWithAppkey("probe-key", "store-7", custom, c.everyTime);
        deliver();
        EXPECT_EQ(backend.requestsFor("/custom/accept").size(), c.posts);
    }
    EXPECT_TRUE(backend.requestsFor(kProbePath).empty());
    EXPECT_EQ(sdk()->head()["52"], "store-7");
    EXPECT_EQ(sdk()->collections()["8"].size(), 5u) << "a launch at each start, the collections kept";
    EXPECT_EQ(storedIds(), std::vector<int64_t>{1});
}

TEST_F(Probe, TheHeadCarriesEveryKeyInOrder) {
    platform::UserDefaults::standard()->setObject(nlohmann::json::array({"en-GB", "zh-Hans"}), "AppleLanguages");
    platform::UserDefaults::standard()->setString("39.9", "lat");
    platform::UserDefaults::standard()->setString("", "lng");
    mobileSDK::startWithAppkey("probe-key");
    const ordered_json head = sdk()->head();
    const std::string id = sdk()->getAdvertisingIdentifier();
    const ordered_json expected = {{"24", id},        {"35", "9.3.5"},    {"27", "iPhone"},   {"46", "unknown"},
                                   {"36", "unknown"}, {"33", 1},          {"34", "iOS"},      {"25", id},
                                   {"39", "568*320"}, {"26", "unknown"},  {"37", "en-GB"},    {"28", "apple"},
                                   {"38", 8},         {"29", "2.3.1"},    {"43", "中国移动"}, {"42", "unknown"},
                                   {"41", "WIFI"},    {"32", "iphone"},   {"31", 0},          {"44", "unknown"},
                                   {"45", "unknown"}, {"5", "probe-key"}, {"51", "unknown"},  {"52", "appStore"}};
    EXPECT_EQ(head, expected);

    // A user id, a position and another device's facts refresh the same keys.
    platform::UserDefaults::standard()->setString("116.4", "lng");
    auto facts = phoneFacts();
    facts.carrierName = "";
    facts.screenSize = {375, 667};
    usePhone(facts);
    mobileSDK::setUserid("u-9");
    const ordered_json refreshed = sdk()->head();
    EXPECT_EQ(refreshed.size(), expected.size());
    EXPECT_EQ(refreshed["51"], "u-9");
    EXPECT_EQ(refreshed["44"], "39.9");
    EXPECT_EQ(refreshed["45"], "116.4");
    EXPECT_EQ(refreshed["43"], "unknown");
    EXPECT_EQ(refreshed["39"], "667*375");
}

TEST_F(Probe, NetworkKindComesFromTheMonitorOfTheConfiguredServer) {
    struct Case {
        int status;
        int dataNetworkType;
        const char* kind;
    };
    for (const Case& c : {Case{platform::NetworkMonitor::kReachableViaWiFi, 1, "WIFI"},
                          Case{platform::NetworkMonitor::kReachableViaMobileData, 2, "3G"},
                          Case{platform::NetworkMonitor::kReachableViaMobileData, 4, "3G"},
                          Case{platform::NetworkMonitor::kReachableViaMobileData, 1, "2G"},
                          Case{platform::NetworkMonitor::kNotReachable, 1, "NO CONNECT"}}) {
        network(c.status);
        device->setDataNetworkType(c.dataNetworkType);
        EXPECT_EQ(sdk()->getReachability(), c.kind) << c.status << "/" << c.dataNetworkType;
    }
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(Probe, TimeZoneAnswersTheOffsetPartOfTheDescription) {
    struct Case {
        const char* zone;
        const char* answer;
    };
    for (const Case& c : {Case{"Asia/Shanghai", "+8"}, Case{"Asia/Kolkata", "+5:30"}, Case{"America/New_York", "-5"},
                          Case{"UTC", ""}}) {
        platform::TimeZone::setDeviceForTesting(platform::TimeZone::named(c.zone));
        EXPECT_EQ(sdk()->GetTimeZone(), c.answer) << c.zone;
    }
}

TEST_F(Probe, TheIdentifierOutlivesAReinstallAndSessionIdsKeepIt) {
    mobileSDK::startWithAppkey("probe-key");
    const std::string id = sdk()->getAdvertisingIdentifier();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(platform::Keychain::shared()->find(mobileSDK::kKeychainGeneric)->account, id);
    mobileSDK::setTerminateProgram();
    ASSERT_EQ(storedIds().size(), 1u);

    const fs::path root = platform::sandbox::root();
    for (const char* folder : {"Documents", "Library", "tmp"}) fs::remove_all(root / folder);
    restartProcess();
    network(platform::NetworkMonitor::kReachableViaWiFi);

    mobileSDK::startWithAppkey("probe-key");
    EXPECT_EQ(sdk()->getAdvertisingIdentifier(), id);
    EXPECT_EQ(defaultsText("session_id").substr(0, id.size()), id);
    EXPECT_TRUE(storedIds().empty()) << "the store went with the caches folder";

    // A keychain that refuses writes keeps no identifier: the value data
    // reads empty at every try.
    platform::Keychain::shared()->remove(mobileSDK::kKeychainGeneric);
    platform::Keychain::shared()->setWritableForTesting(false);
    EXPECT_EQ(sdk()->getAdvertisingIdentifier(), "");
    EXPECT_EQ(platform::Keychain::shared()->find(mobileSDK::kKeychainGeneric), std::nullopt);
}

TEST_F(Probe, OlderSystemsTakeTheHardwareAddressOfTheLastListedInterface) {
    using platform::InterfaceAddress;
    struct Case {
        const char* name;
        std::vector<InterfaceAddress> interfaces;
        std::optional<std::string> address;
    };
    const std::string mac1("\x0a\x1b\x2c\x3d\x4e\x5f", 6);
    const std::string mac2("\xf0\x01\x02\x03\x04\x05", 6);
    const Case cases[] = {
        {.name = "loopback and en0", .interfaces = phoneFacts().interfaceAddresses, .address = "0A:1B:2C:3D:4E:5F"},
        {.name = "the last listed wins",
         .interfaces = {ipv4Entry("en0", 0x0a000001), ipv4Entry("en1", 0x0a000002), linkEntry("en1", mac2),
                        linkEntry("en0", mac1)},
         .address = "F0:01:02:03:04:05"},
        {.name = "a down interface and an alias of the same name are skipped",
         .interfaces = {ipv4Entry("en0", 0x0a000001), ipv4Entry("en0:1", 0x0a000009),
                        ipv4Entry("en1", 0x0a000002, false), linkEntry("en0", mac1), linkEntry("en1", mac2)},
         .address = "0A:1B:2C:3D:4E:5F"},
        {.name = "a short link address gives none",
         .interfaces = {ipv4Entry("en0", 0x0a000001), linkEntry("en0", "\x01\x02")},
         .address = ""},
        {.name = "only the loopback", .interfaces = {ipv4Entry("lo0", 0x7f000001)}, .address = std::nullopt},
        {.name = "nothing", .interfaces = {}, .address = std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::UserDefaults::standard()->removeObjectForKey("macIp");
        auto facts = phoneFacts();
        facts.systemVersion = "5.1.1";
        facts.interfaceAddresses = c.interfaces;
        usePhone(facts);
        EXPECT_EQ(sdk()->createIpAddresses(), c.address);
        EXPECT_EQ(sdk()->getAdvertisingIdentifier(), c.address.value_or(""));
        if (c.address && !c.address->empty()) {
            EXPECT_EQ(defaultsText("macIp"), *c.address);
        } else {
            EXPECT_EQ(defaultsText("macIp"), "<none>");
        }
    }

    // At most 32 entries; the 33rd and later are not listed.
    std::vector<InterfaceAddress> many;
    for (uint32_t i = 0; i < 40; ++i) many.push_back(ipv4Entry("if" + std::to_string(i), 0x0a000100 + i));
    auto facts = phoneFacts();
    facts.interfaceAddresses = many;
    usePhone(facts);
    ProbeInterfaceTable table;
    table.listInterfaceAddresses();
    EXPECT_EQ(table.entries().back().name, "if31");
    EXPECT_EQ(table.entries().back().ipText, "10.0.1.31");
}

TEST(ProbeBase64, EncodesAndDecodesByTheTable) {
    struct Case {
        std::string text;
        std::optional<std::string> decoded;
    };
    const Case cases[] = {
        {.text = "", .decoded = ""},
        {.text = "Zg==", .decoded = "f"},
        {.text = "Zm8=", .decoded = "fo"},
        {.text = "Zm9v", .decoded = "foo"},
        {.text = "5Lit5paH", .decoded = "中文"},
        {.text = "Zm9", .decoded = std::nullopt},
        {.text = "Zm9vY", .decoded = std::nullopt},
        {.text = "!!!!", .decoded = std::string(3, '\0')},
        {.text = "====", .decoded = std::string(1, '\0')},
    };
    for (const Case& c : cases) EXPECT_EQ(base64::base64DecodeToString(c.text), c.decoded) << c.text;
    for (const std::string& text :
         std::vector<std::string>{"", "f", "fo", "foo", "foob", "中文", std::string("\0\xff\x10", 3)}) {
        EXPECT_EQ(base64::base64DecodeToData(base64::base64EncodeString(text)), text);
    }
    EXPECT_EQ(base64::base64Encode(std::string("\xfb\xff")), "+/8=");
    EXPECT_EQ(base64::removeStringSpace(" \n\tab c\r\n"), "ab c");
}

}  // namespace
}  // namespace quv::test
