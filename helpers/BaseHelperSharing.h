#pragma once
// Sharing: the share sheet's targets and the edition's sharing keys and
// download link. Keys and links are deployment settings
// (settings::kSharingKeys and kAppDownloadURLs); an edition without them has
// no sharing and each operation answers nullopt.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quv {

// One button of a share sheet: the text under it and the themed images of
// its normal and pressed look.
struct ShareButton {
    std::string buttonTitle;
    std::string buttonNormal;
    std::string buttonPress;
    friend bool operator==(const ShareButton&, const ShareButton&) = default;
};

namespace settings {
// The sharing service's keys per edition: {"<edition>": {"appKey": text,
// "weixin": [{"appId": text, "appSecret": text}, ...]}}, one WeChat entry, or
// two (the App Store build's first) where the values differ by channel.
constexpr const char* kSharingKeys = "SharingKeys";
// The application's download link per edition: {"<edition>": text}.
constexpr const char* kAppDownloadURLs = "AppDownloadURLs";
// The sharing service's Weibo sign-on redirect address.
constexpr const char* kWeiboRedirectURL = "WeiboRedirectURL";
// Where the messaging app is installed from, offered when it is missing.
constexpr const char* kWechatInstallURL = "WechatInstallURL";
}  // namespace settings

struct BaseHelperSharing {
    // The information-list flag of the App Store build.
    static constexpr const char* kAppStoreChannelKey = "MOBILE_CHANNEL_IS_APPSTORE";
    // The sharing service's application key of the edition.
    static std::optional<std::string> shareAppKey();
    // The WeChat application id and secret of the edition and channel.
    static std::optional<std::string> weinxinKey();
    static std::optional<std::string> weixinSecret();
    // The edition's download link.
    static std::optional<std::string> appURL();
    // The share target of a type (1 to 6).
    static std::optional<ShareButton> shareButtonActionType(int64_t type);
    // The six targets in sheet order (types 1, 3, 4, 2, 5, 6).
    static std::vector<ShareButton> loadShareButtonList();
    // Registers the sharing service with the edition's key, the WeChat
    // application and the Weibo redirect; without a key it stays
    // unconfigured (said on the console) and every share ends unconfigured.
    static void configureShareSDK();
};

}  // namespace quv
