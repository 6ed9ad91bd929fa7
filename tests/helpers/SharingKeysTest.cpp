/*
 * Checks that the edition name and the App Store flag in the main bundle decide which sharing
 * keys, WeChat entry and download link BaseHelper returns. The fixture writes a settings table
 * made from kEditions into the bundle before a test runs; use() then picks an edition and a
 * channel, and the lookups are compared with strings built by the same small functions that filled
 * the table. The bundle is shared by the whole process, so a test has to call use() before it asks
 * BaseHelper for anything. The last test needs no settings and covers the fixed list of share
 * buttons.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "helpers/BaseHelper.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"

using quv::BaseHelper;
using quv::ShareButton;

namespace {

// One row drives both sides of a check: fullSettings() turns it into settings, and the tests work
// out the expected answer from it.
struct Edition {
    const char* name;
    const char* appKeyFrom;  // whose application key it uses
    int weixinEntries;       // 2: App Store build first, any other channel second
};

// QuvWendaroProvince borrows the application key of QuvWendaro but keeps a WeChat entry and a
// download link of its own, so the key and the entry have to be looked up under different names.
const Edition kEditions[] = {
    {"QuvTarsel", "QuvTarsel", 1},           {"QuvKesmar", "QuvKesmar", 2}, {"QuvWendaro", "QuvWendaro", 1},
    {"QuvWendaroProvince", "QuvWendaro", 1}, {"QuvOrvin", "QuvOrvin", 2},   {"QuvLunvar", "QuvLunvar", 2},
    {"QuvSorvik", "QuvSorvik", 2},           {"QuvPomra", "QuvPomra", 1},
};

// These three builders serve the settings as well as the expectations. idOf("QuvKesmar", 1) gives
// "wx-QuvKesmar-1", so a failure message shows which row and column was really read.
std::string appKeyOf(const std::string& edition) {
    return "key-" + edition;
}
std::string idOf(const std::string& edition, int entry) {
    return "wx-" + edition + "-" + std::to_string(entry);
}
std::string secretOf(const std::string& edition, int entry) {
    return "secret-" + edition + "-" + std::to_string(entry);
}

// Deployment settings made up for the test: every value names its edition
// and entry, so a value from the wrong row or column shows.
class SharingKeys : public ::testing::Test {
protected:
    // Puts the full table back before the next SharingKeys test, since some tests replace it with
    // broken settings.
    void SetUp() override { install(fullSettings()); }

    static nlohmann::json fullSettings() {
        nlohmann::json keys = nlohmann::json::object(), links = nlohmann::json::object();
        for (const Edition& e : kEditions) {
            nlohmann::json weixin = nlohmann::json::array();
            for (int i = 0; i < e.weixinEntries; ++i) {
                weixin.push_back({{"appId", idOf(e.name, i)}, {"appSecret", secretOf(e.name, i)}});
            }
            // Only the editions that have their own application key carry one.
            keys[e.name] = {{"weixin", weixin}};
            // Compared as std::string, because == on two const char* would compare addresses.
            // QuvWendaroProvince gets no appKey here, so its expected "key-QuvWendaro" can only
            // come from the other edition's row.
            if (std::string(e.name) == e.appKeyFrom) keys[e.name]["appKey"] = appKeyOf(e.name);
            links[e.name] = "http://127.0.0.1:9/download/" + std::string(e.name);
        }
        return {{"SharingKeys", keys}, {"AppDownloadURLs", links}};
    }
    // Merges by top-level key: a key named in extra is replaced whole, and other entries of
    // QuvSettings stay as they were. A null value therefore overwrites a table instead of leaving
    // the old one in place.
    static void install(const nlohmann::json& extra) {
        nlohmann::json settings = platform::Bundle::main().infoValue("QuvSettings");
        for (const auto& [key, value] : extra.items()) settings[key] = value;
        platform::Bundle::main().overrideInfo("QuvSettings", settings);
    }
    // The flag is passed as JSON and not as bool so that a null, meaning no channel given, can be
    // tried too.
    static void use(const std::string& edition, const nlohmann::json& appStore) {
        platform::Bundle::main().overrideInfo("CFBundleName", edition);
        platform::Bundle::main().overrideInfo("MOBILE_CHANNEL_IS_APPSTORE", appStore);
    }
};

}  // namespace

TEST_F(SharingKeys, EachEditionAndChannelGetsItsOwnRowAndColumn) {
    for (const Edition& e : kEditions) {
        for (const nlohmann::json& appStore : {nlohmann::json(true), nlohmann::json(false), nlohmann::json()}) {
            SCOPED_TRACE(std::string(e.name) + " app store " + appStore.dump());
            use(e.name, appStore);
            // A null flag counts as not App Store, because null != true. QuvKesmar thus gives
            // entry 0 for true and entry 1 for false or null, while QuvTarsel with its single
            // entry gives 0 for all three.
            const int entry = e.weixinEntries == 2 && appStore != true ? 1 : 0;
            EXPECT_EQ(BaseHelper::shareAppKey(), appKeyOf(e.appKeyFrom));
            EXPECT_EQ(BaseHelper::weinxinKey(), idOf(e.name, entry));
            EXPECT_EQ(BaseHelper::weixinSecret(), secretOf(e.name, entry));
        }
    }
}

TEST_F(SharingKeys, EditionsOutsideTheTableHaveNoSharing) {
    // The name must match exactly: other letter case ("quvtarsel") or a trailing space ("QuvTarsel
    // ") is enough to find nothing.
    for (const char* edition : {"PennarollForKm", "quvtarsel", "QuvTarsel ", "", "Other"}) {
        use(edition, true);
        EXPECT_EQ(BaseHelper::shareAppKey(), std::nullopt) << edition;
        EXPECT_EQ(BaseHelper::weinxinKey(), std::nullopt) << edition;
        EXPECT_EQ(BaseHelper::weixinSecret(), std::nullopt) << edition;
        EXPECT_EQ(BaseHelper::appURL(), std::nullopt) << edition;
    }
}

TEST_F(SharingKeys, MissingOrMalformedSettingsMeanNotConfigured) {
    const nlohmann::json broken[] = {
        nullptr,                                                               // no settings at all
        {{"QuvKesmar", {{"appKey", ""}, {"weixin", {{{"appId", "a"}}}}}}},     // one entry for two channels
        {{"QuvKesmar", {{"appKey", 5}, {"weixin", "wx"}}}},                    // wrong kinds
        {{"QuvKesmar", {{"weixin", {{{"appId", 1}}, {{"appSecret", ""}}}}}}},  // two entries, no texts
    };
    for (const nlohmann::json& keys : broken) {
        SCOPED_TRACE(keys.dump());
        install({{"SharingKeys", keys}, {"AppDownloadURLs", nullptr}});
        // QuvKesmar outside the App Store asks for the second WeChat entry, so a list with one
        // entry has nothing for it and must not fall back to the first.
        use("QuvKesmar", false);
        // A new capture for each pass, so that every broken table has to log the message itself.
        platform::console::Capture capture;
        EXPECT_EQ(BaseHelper::shareAppKey(), std::nullopt);
        EXPECT_EQ(BaseHelper::weinxinKey(), std::nullopt);
        EXPECT_EQ(BaseHelper::weixinSecret(), std::nullopt);
        EXPECT_EQ(BaseHelper::appURL(), std::nullopt);
        EXPECT_TRUE(capture.contains("not configured"));
    }
}

TEST_F(SharingKeys, ConfiguringWithoutAKeySaysSoOnce) {
    for (const char* edition : {"QuvTarsel", "QuvKesmar"}) {
        SCOPED_TRACE(edition);
        install({{"SharingKeys", nullptr}, {"AppDownloadURLs", nullptr}});
        use(edition, false);
        platform::console::Capture capture;
        BaseHelper::configureShareSDK();
        const std::string text = capture.text();
        size_t lines = 0;
        // Searching again from at + 1 steps past the last hit, so repeated messages are counted
        // even within one line of text.
        for (size_t at = text.find("not configured"); at != std::string::npos;
             at = text.find("not configured", at + 1)) {
            ++lines;
        }
        EXPECT_EQ(lines, 1u) << text;
        // The message has to name the edition, which tells the reader of a log whose settings are
        // incomplete.
        EXPECT_NE(text.find(edition), std::string::npos) << text;
    }
}

TEST_F(SharingKeys, DownloadLinksComeFromTheSettingsOrTheServer) {
    for (const Edition& e : kEditions) {
        use(e.name, false);
        const std::string name = e.name;
        // fullSettings() gives these two editions a link as well, so the check also shows that the
        // server address wins over the settings for them.
        if (name == "QuvOrvin" || name == "QuvPomra") {
            const std::string server = quv::DataConfig::GET_BASE_URL();
            ASSERT_FALSE(server.empty());
            // Nothing is put between the H5 path and "introduction", so any slash needed there has
            // to come with GET_H5_PATH().
            EXPECT_EQ(BaseHelper::appURL(),
                      server + "/" + quv::DataConfig::GET_H5_PATH() + "introduction/download.html");
        } else {
            EXPECT_EQ(BaseHelper::appURL(), "http://127.0.0.1:9/download/" + name);
        }
    }
}

// The type number is not the position in the sheet: loadShareButtonList() shows the types in the
// order 1, 3, 4, 2, 5, 6. Numbers outside 1 to 6 give no button.
TEST(ShareTargets, SixButtonsInSheetOrder) {
    const std::pair<int64_t, ShareButton> targets[] = {
        {1, {"QQ好友", "share_qq_friend_normal", "share_qq_friend_press"}},
        {2, {"QQ空间", "share_qq_nerbo_normal", "share_qq_nerbo_press"}},
        {3, {"微信", "share_weixin_normal", "share_weixin_press"}},
        {4, {"朋友圈", "share_weixin_cirle", "share_weixin_cirle_press"}},
        {5, {"新浪微博", "share_sina_normal", "share_sina_press"}},
        {6, {"腾讯微博", "share_weibo_normal", "share_weibo_press"}},
    };
    for (const auto& [type, button] : targets) EXPECT_EQ(BaseHelper::shareButtonActionType(type), button) << type;
    for (int64_t type : {0, 7, -1}) EXPECT_EQ(BaseHelper::shareButtonActionType(type), std::nullopt) << type;
    std::vector<std::string> order;
    for (const auto& b : BaseHelper::loadShareButtonList()) order.push_back(b.buttonTitle);
    EXPECT_EQ(order, (std::vector<std::string>{"QQ好友", "微信", "朋友圈", "QQ空间", "新浪微博", "腾讯微博"}));
}
