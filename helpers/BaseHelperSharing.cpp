// The sharing service's keys and the application's download link per
// edition, and the share targets of a share sheet.
//
// The keys and links are the deployment's: they live in the information
// list's settings, never in the code. "SharingKeys" maps an edition to
// {"appKey": text, "weixin": [{"appId": text, "appSecret": text}, ...]} with
// one WeChat entry, or two (the App Store build's first) for the editions
// whose WeChat values differ by distribution channel. "AppDownloadURLs" maps
// an edition to its download link. An edition of the table below without
// its settings has no sharing: the operations answer nothing and say so on
// the console.
#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "data/Edition.h"
#include "helpers/BaseHelperSharing.h"
#include "platform/devices/ShareSDK.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"

namespace quv {

namespace {

struct SharingEdition {
    const char* edition;
    // The edition whose application key this one uses.
    const char* appKeyOf;
    // Whether the WeChat values differ by distribution channel.
    bool perChannel;
};

constexpr SharingEdition kSharingEditions[] = {
    {edition::kTarsel, edition::kTarsel, false},   {edition::kKesmar, edition::kKesmar, true},
    {edition::kWendaro, edition::kWendaro, false}, {edition::kWendaroProvince, edition::kWendaro, false},
    {edition::kOrvin, edition::kOrvin, true},      {edition::kLunvar, edition::kLunvar, true},
    {edition::kSorvik, edition::kSorvik, true},    {edition::kPomra, edition::kPomra, false},
};

const SharingEdition* sharingEdition() {
    const std::string current = edition::current();
    for (const auto& e : kSharingEditions) {
        if (current == e.edition) return &e;
    }
    return nullptr;
}

void notConfigured(const char* what) {
    platform::console::log(std::string("sharing: ") + what + " of " + edition::current() + " is not configured");
}

nlohmann::json editionSettings(const char* edition) {
    const nlohmann::json all = platform::Bundle::main().setting(settings::kSharingKeys);
    if (!all.is_object() || !all.contains(edition) || !all[edition].is_object()) return nullptr;
    return all[edition];
}

// The WeChat entry of the running edition and channel.
nlohmann::json weixinEntry() {
    const SharingEdition* e = sharingEdition();
    if (!e) return nullptr;
    const nlohmann::json mine = editionSettings(e->edition);
    const nlohmann::json list = mine.is_object() ? mine.value("weixin", nlohmann::json()) : nlohmann::json();
    const size_t needed = e->perChannel ? 2 : 1;
    if (!list.is_array() || list.size() != needed) return nullptr;
    const bool appStore = platform::Bundle::main().infoBool(BaseHelperSharing::kAppStoreChannelKey);
    const nlohmann::json& entry = list[e->perChannel && !appStore ? 1 : 0];
    return entry.is_object() ? entry : nlohmann::json();
}

std::optional<std::string> weixinValue(const char* key) {
    if (!sharingEdition()) return std::nullopt;
    const nlohmann::json entry = weixinEntry();
    if (entry.is_object() && entry.contains(key) && entry[key].is_string() && !entry[key].get<std::string>().empty()) {
        return entry[key].get<std::string>();
    }
    notConfigured("the WeChat application");
    return std::nullopt;
}

}  // namespace

std::optional<std::string> BaseHelperSharing::shareAppKey() {
    const SharingEdition* e = sharingEdition();
    if (!e) return std::nullopt;
    const nlohmann::json source = editionSettings(e->appKeyOf);
    if (source.is_object() && source.contains("appKey") && source["appKey"].is_string() &&
        !source["appKey"].get<std::string>().empty()) {
        return source["appKey"].get<std::string>();
    }
    notConfigured("the sharing key");
    return std::nullopt;
}

std::optional<std::string> BaseHelperSharing::weinxinKey() {
    return weixinValue("appId");
}

std::optional<std::string> BaseHelperSharing::weixinSecret() {
    return weixinValue("appSecret");
}

std::optional<std::string> BaseHelperSharing::appURL() {
    const std::string current = edition::current();
    if (current == edition::kOrvin || current == edition::kPomra) {
        const std::string base = DataConfig::GET_BASE_URL();
        if (base.empty()) return std::nullopt;
        return base + "/" + DataConfig::GET_H5_PATH() + "introduction/download.html";
    }
    if (!sharingEdition()) return std::nullopt;
    const nlohmann::json links = platform::Bundle::main().setting(settings::kAppDownloadURLs);
    if (links.is_object() && links.contains(current) && links[current].is_string() &&
        !links[current].get<std::string>().empty()) {
        return links[current].get<std::string>();
    }
    notConfigured("the download link");
    return std::nullopt;
}

std::optional<ShareButton> BaseHelperSharing::shareButtonActionType(int64_t type) {
    switch (type) {
        case 1:
            return ShareButton{"QQ好友", "share_qq_friend_normal", "share_qq_friend_press"};
        case 2:
            return ShareButton{"QQ空间", "share_qq_nerbo_normal", "share_qq_nerbo_press"};
        case 3:
            return ShareButton{"微信", "share_weixin_normal", "share_weixin_press"};
        case 4:
            return ShareButton{"朋友圈", "share_weixin_cirle", "share_weixin_cirle_press"};
        case 5:
            return ShareButton{"新浪微博", "share_sina_normal", "share_sina_press"};
        case 6:
            return ShareButton{"腾讯微博", "share_weibo_normal", "share_weibo_press"};
        default:
            return std::nullopt;
    }
}

std::vector<ShareButton> BaseHelperSharing::loadShareButtonList() {
    std::vector<ShareButton> list;
    for (int64_t type : {1, 3, 4, 2, 5, 6}) list.push_back(*shareButtonActionType(type));
    return list;
}

void BaseHelperSharing::configureShareSDK() {
    auto sdk = platform::ShareSDK::shared();
    // Without a key the lookup has said so, once.
    auto key = shareAppKey();
    if (!key) return;
    sdk->setAppKey(*key);
    auto wxId = weinxinKey();
    auto wxSecret = weixinSecret();
    if (wxId && wxSecret) sdk->setWXAppId(*wxId, *wxSecret, appURL().value_or(""));
    const std::string redirect = platform::Bundle::main().settingString(settings::kWeiboRedirectURL);
    if (!redirect.empty()) sdk->openSinaSSO(redirect);
}

}  // namespace quv
