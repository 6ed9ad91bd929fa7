#pragma once
// The social sharing service, behind a narrow interface: it is registered
// with the application's key and the WeChat and Weibo credentials, shares a
// text and a picture to one platform or through its platform sheet, and
// tells its delegate how a share ended with a response code (200 success).
//
// LocalShareSDK is what runs on this machine: it records every setting and
// every share it was asked for and answers each share with a code the tests
// (or a person trying the client) choose. Without an application key it is
// not configured: every share ends with kResponseNotConfigured.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace ui {
class Image;
}

enum class SharePlatform { WechatSession, WechatTimeline, WechatFavorite, QQ, Qzone, Sina, Sms };
enum class WechatMessageKind { Web, Image, Text };
enum class QQMessageKind { Default, Image };

struct ShareResponse {
    int responseCode = 0;
    std::optional<SharePlatform> platform;  // the platform shared to, when one was chosen
};

class ShareDelegate {
public:
    virtual ~ShareDelegate() = default;
    // How a share ended; on the main thread.
    virtual void didFinishShare(const ShareResponse& /*response*/) {}
};

// A platform target's link and title.
struct ShareTarget {
    std::string url;
    std::string title;
};

class ShareSDK {
public:
    static constexpr int kResponseSuccess = 200;
    static constexpr int kResponseCancel = 5052;
    // Not one of the service's own codes: the client has no application key.
    static constexpr int kResponseNotConfigured = 5099;

    virtual ~ShareSDK() = default;

    // The service in use: the installed one, else a LocalShareSDK (new after
    // every reset of the shared instances).
    static std::shared_ptr<ShareSDK> shared();
    static void install(std::shared_ptr<ShareSDK> sdk);

    virtual void setAppKey(const std::string& appKey) = 0;
    virtual void setWXAppId(const std::string& appId, const std::string& appSecret, const std::string& url) = 0;
    virtual void openSinaSSO(const std::string& redirectURL) = 0;
    virtual void setShowCompletionToast(bool show) = 0;
    // Platforms left out of the sheet when their apps are not installed.
    virtual void hideNotInstalledPlatforms(const std::vector<SharePlatform>& platforms) = 0;
    virtual void setTarget(SharePlatform platform, const ShareTarget& target) = 0;
    virtual void setWechatMessageKind(WechatMessageKind kind) = 0;
    virtual void setQQMessageKind(QQMessageKind kind) = 0;
    // Whether an application key was given.
    virtual bool isConfigured() const = 0;

    // The platform sheet: the person picks one of the platforms.
    virtual void presentSheet(const std::string& text, std::shared_ptr<ui::Image> image,
                              const std::vector<SharePlatform>& platforms, std::weak_ptr<ShareDelegate> delegate) = 0;
    // Straight to one platform.
    virtual void share(SharePlatform platform, const std::string& text, std::shared_ptr<ui::Image> image,
                       std::weak_ptr<ShareDelegate> delegate) = 0;
    // An address another app opened us with; whether the service knew it.
    virtual bool handleOpenURL(const std::string& url) = 0;
};

class LocalShareSDK : public ShareSDK {
public:
    struct Share {
        bool sheet = false;
        std::string text;
        std::shared_ptr<ui::Image> image;
        std::vector<SharePlatform> offered;  // the sheet's platforms after hiding, or the one platform
        std::map<SharePlatform, ShareTarget> targets;
        WechatMessageKind wechatKind = WechatMessageKind::Web;
        QQMessageKind qqKind = QQMessageKind::Default;
    };
    struct Settings {
        std::string appKey;
        std::string wxAppId, wxAppSecret, wxURL;
        std::string sinaRedirectURL;
        bool showCompletionToast = true;
        std::vector<SharePlatform> hiddenWhenNotInstalled;
    };

    void setAppKey(const std::string& appKey) override;
    void setWXAppId(const std::string& appId, const std::string& appSecret, const std::string& url) override;
    void openSinaSSO(const std::string& redirectURL) override;
    void setShowCompletionToast(bool show) override;
    void hideNotInstalledPlatforms(const std::vector<SharePlatform>& platforms) override;
    void setTarget(SharePlatform platform, const ShareTarget& target) override;
    void setWechatMessageKind(WechatMessageKind kind) override;
    void setQQMessageKind(QQMessageKind kind) override;
    bool isConfigured() const override;
    void presentSheet(const std::string& text, std::shared_ptr<ui::Image> image,
                      const std::vector<SharePlatform>& platforms, std::weak_ptr<ShareDelegate> delegate) override;
    void share(SharePlatform platform, const std::string& text, std::shared_ptr<ui::Image> image,
               std::weak_ptr<ShareDelegate> delegate) override;
    bool handleOpenURL(const std::string& url) override;

    // What was asked for.
    Settings settings() const;
    std::vector<Share> shares() const;
    std::vector<std::string> openedURLs() const;
    // The code the next shares end with (200 by default) and, from a sheet,
    // the index of the offered platform the person picks (the first).
    void setResponseCode(int code);
    void setSheetChoice(size_t index);
    // The scheme of a platform's app ("weixin", "mqq", "sinaweibo"; "sms"):
    // the app counts as installed when the application can open that scheme.
    static std::string appSchemeOf(SharePlatform platform);

private:
    void finish(std::weak_ptr<ShareDelegate> delegate, ShareResponse response);
    mutable std::mutex mutex_;
    Settings settings_;
    std::map<SharePlatform, ShareTarget> targets_;
    WechatMessageKind wechatKind_ = WechatMessageKind::Web;
    QQMessageKind qqKind_ = QQMessageKind::Default;
    std::vector<Share> shares_;
    std::vector<std::string> openedURLs_;
    int responseCode_ = kResponseSuccess;
    size_t sheetChoice_ = 0;
};

}  // namespace platform
