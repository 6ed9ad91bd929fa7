// The market library's device facts and utilities: every row of its table on
// a scripted phone, the density table, the two digests and the encoding.
#include <regex>
#include <set>

#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "statistics/market/MobileUtils.h"
#include "tests/statistics_libs/LibraryFixture.h"

namespace quv::test {
namespace {

using MobileUtilsTest = LibraryTest;

TEST_F(MobileUtilsTest, AnswersEveryFactOfThePhone) {
    network(platform::NetworkMonitor::kReachableViaWiFi);
    EXPECT_EQ(MobileUtils::getPID(), 2);
    EXPECT_EQ(MobileUtils::getPV(), "1.0.0");
    EXPECT_EQ(MobileUtils::getSV(), "1.3.1");
    EXPECT_EQ(MobileUtils::getAppKey(), "key-1");
    EXPECT_EQ(MobileUtils::getChannel(), "ch 1/&");
    EXPECT_EQ(MobileUtils::getPackageName(), platform::Bundle::main().identifier());
    EXPECT_EQ(MobileUtils::getVersionName(), "2.3.1");
    EXPECT_EQ(MobileUtils::getVersionCode(), "231");
    EXPECT_EQ(MobileUtils::getDeviceID(), kLibraryDeviceId);
    EXPECT_EQ(MobileUtils::getMacAddress(), "0A:1B:2C:3D:4E:5F");
    EXPECT_EQ(MobileUtils::getIMSI(), "unknown");
    EXPECT_EQ(MobileUtils::getDeviceDetail(), "iPhone");
    EXPECT_EQ(MobileUtils::getManufacturer(), "Apple");
    EXPECT_EQ(MobileUtils::getPhoneOS(), "IOS9.3.5");
    EXPECT_EQ(MobileUtils::getScreenWidth(), 640);
    EXPECT_EQ(MobileUtils::getScreenHeight(), 1136);
    EXPECT_EQ(MobileUtils::getScreen(), "6401136");
    EXPECT_EQ(MobileUtils::getCarrierName(), "中国移动");
    EXPECT_EQ(MobileUtils::getCountryCode(), "460");
    EXPECT_EQ(MobileUtils::getLanguageCode(), "zh-Hans");
    platform::UserDefaults::standard()->setObject(nlohmann::json::array({"en", "zh-Hans"}), "AppleLanguages");
    EXPECT_EQ(MobileUtils::getLanguageCode(), "en");
    EXPECT_EQ(MobileUtils::MD5("unknown"), "AD921D60486366258809553A3DB49A4A");
}

TEST_F(MobileUtilsTest, MissingKeysAndAddressesGiveTheirDefaults) {
    platform::Bundle::main().overrideInfo("MOBILE_APPKEY", nullptr);
    platform::Bundle::main().overrideInfo("MOBILE_CHANNEL", "");
    EXPECT_EQ(MobileUtils::getAppKey(), std::nullopt);
    EXPECT_EQ(MobileUtils::getChannel(), "appstore");
    platform::Bundle::main().overrideInfo("MOBILE_CHANNEL", nullptr);
    EXPECT_EQ(MobileUtils::getChannel(), "appstore");

    // Hardware addresses shorter than six bytes, or none at all for "en0".
    for (const std::string& bytes : {std::string(), std::string("\x01\x02\x03", 3), std::string(5, '\xff')}) {
        auto facts = phoneFacts();
        facts.interfaceAddresses = {linkEntry("en0", bytes), linkEntry("en1", "\x01\x02\x03\x04\x05\x06")};
        usePhone(facts);
        EXPECT_EQ(MobileUtils::getMacAddress(), "") << bytes.size();
    }
}

TEST_F(MobileUtilsTest, NetworkInfoFollowsTheMonitorOfTheConfiguredServer) {
    struct Row {
        int status;
        const char* info;
    };
    for (const Row& row : {Row{.status = platform::NetworkMonitor::kReachableViaWiFi, .info = "wifi"},
                           Row{.status = platform::NetworkMonitor::kReachableViaMobileData, .info = "3g"},
                           Row{.status = platform::NetworkMonitor::kNotReachable, .info = ""}}) {
        network(row.status);
        EXPECT_EQ(MobileUtils::getNetworkInfo(), row.info) << row.status;
    }
}

TEST_F(MobileUtilsTest, ScreenDensityByTableOfSizeAndScale) {
    struct Row {
        platform::ScreenSize size;
        double scale;
        const char* model = "iPhone";
        int64_t density;
    };
    const Row rows[] = {
        {.size = {320, 480}, .scale = 1, .density = 163},
        {.size = {320, 480}, .scale = 2, .density = 326},
        {.size = {320, 480}, .scale = 3, .density = 0},
        {.size = {320, 568}, .scale = 1, .density = 326},
        {.size = {320, 568}, .scale = 2, .density = 326},
        {.size = {320, 568}, .scale = 3, .density = 326},
        {.size = {768, 1024}, .scale = 1, .model = "iPad mini", .density = 163},
        {.size = {768, 1024}, .scale = 1, .model = "iPad", .density = 132},
        {.size = {768, 1024}, .scale = 2, .model = "iPad mini", .density = 264},
        {.size = {768, 1024}, .scale = 3, .model = "iPad", .density = 0},
        {.size = {414, 736}, .scale = 3, .density = 0},
    };
    for (const Row& row : rows) {
        auto facts = phoneFacts();
        facts.screenSize = row.size;
        facts.screenScale = row.scale;
        facts.model = row.model;
        usePhone(facts);
        EXPECT_EQ(MobileUtils::getScreenDensity(), row.density)
            << row.size.width << "x" << row.size.height << "@" << row.scale << " " << row.model;
    }
}

TEST_F(MobileUtilsTest, SessionAndClientIdsAreDigestsOfTheirSources) {
    const std::regex sessionForm("[0-9a-f]{16}");
    std::set<std::string> sessions;
    for (int i = 0; i < 5; ++i) {
        const std::string id = MobileUtils::getSessionID();
        EXPECT_TRUE(std::regex_match(id, sessionForm)) << id;
        sessions.insert(id);
        advance(std::chrono::seconds(1));
    }
    EXPECT_GT(sessions.size(), 1u);

    // The client id: 18 digits of the device id's digest from position 7.
    EXPECT_EQ(MobileUtils::getCid(), platform::text::toLower(MobileUtils::MD5(kLibraryDeviceId).substr(7, 18)));
    // Without device id and hardware address it is built from "unknown".
    auto facts = phoneFacts();
    facts.deviceIdentifier.clear();
    facts.interfaceAddresses.clear();
    usePhone(facts);
    EXPECT_EQ(MobileUtils::getCid(), "0486366258809553a3");
}

TEST_F(MobileUtilsTest, UrlEncodeEscapesEverythingButTheUnreservedCharacters) {
    struct Row {
        std::string text;
        std::string encoded;
    };
    const Row rows[] = {
        {.text = "", .encoded = ""},
        {.text = "AZaz09-._~", .encoded = "AZaz09-._~"},
        {.text = "!*'();:@&=+$,/?%#[]", .encoded = "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
        {.text = "a b\r\n|", .encoded = "a%20b%0D%0A%7C"},
        {.text = "中", .encoded = "%E4%B8%AD"},
        {.text = std::string("\0\xff", 2), .encoded = "%00%FF"},
    };
    for (const Row& row : rows) EXPECT_EQ(urlEncode(row.text), row.encoded) << row.text;
}

TEST_F(MobileUtilsTest, JsonReadsAndWritesOnlyWhatItCan) {
    auto object = jsonObjectFromText(R"({"b":1,"a":[true,"x"]})");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->begin().key(), "b") << "keys keep their order";
    EXPECT_EQ(jsonTextFromObject(*object), "{\n  \"b\": 1,\n  \"a\": [\n    true,\n    \"x\"\n  ]\n}");
    for (const std::string& bad : {std::string(), std::string("{"), std::string(100000, '['), std::string("\xff")}) {
        EXPECT_EQ(jsonObjectFromText(bad), std::nullopt) << bad.size();
    }
    EXPECT_EQ(jsonTextFromObject(nlohmann::ordered_json{{"k", "\xff"}}), std::nullopt);

    // Below system version 5 neither reads nor writes.
    auto facts = phoneFacts();
    facts.systemVersion = "4.3";
    usePhone(facts);
    EXPECT_EQ(jsonObjectFromText("{}"), std::nullopt);
    EXPECT_EQ(jsonTextFromObject(nlohmann::ordered_json::object()), std::nullopt);
}

}  // namespace
}  // namespace quv::test
