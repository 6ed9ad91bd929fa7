/*
 * Records sharing settings and requests in memory and answers each share with a preset code. The
 * setters store into fields behind one mutex; presentSheet and share copy those fields into a
 * record and work out the response under the same lock, then pass it to finish, which delivers it
 * on the main queue. A share sees only what was set before it, so the application key has to come
 * first for the preset code to be returned.
 */
#include "platform/devices/ShareSDK.h"

#include <algorithm>

#include "platform/foundation/Console.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Application.h"

namespace platform {

namespace {

// The slot is built on the first call; its factory supplies a LocalShareSDK when no other service
// was installed.
InstalledSlot<ShareSDK>& installed() {
    static InstalledSlot<ShareSDK> slot([] { return std::make_shared<LocalShareSDK>(); });
    return slot;
}

}  // namespace

std::shared_ptr<ShareSDK> ShareSDK::shared() {
    return installed().get();
}

void ShareSDK::install(std::shared_ptr<ShareSDK> sdk) {
    installed().install(std::move(sdk));
}

void LocalShareSDK::setAppKey(const std::string& appKey) {
    std::lock_guard<std::mutex> lock(mutex_);
    settings_.appKey = appKey;
}

void LocalShareSDK::setWXAppId(const std::string& appId, const std::string& appSecret, const std::string& url) {
    std::lock_guard<std::mutex> lock(mutex_);
    settings_.wxAppId = appId;
    settings_.wxAppSecret = appSecret;
    settings_.wxURL = url;
}

void LocalShareSDK::openSinaSSO(const std::string& redirectURL) {
    std::lock_guard<std::mutex> lock(mutex_);
    settings_.sinaRedirectURL = redirectURL;
}

void LocalShareSDK::setShowCompletionToast(bool show) {
    std::lock_guard<std::mutex> lock(mutex_);
    settings_.showCompletionToast = show;
}

void LocalShareSDK::hideNotInstalledPlatforms(const std::vector<SharePlatform>& platforms) {
    std::lock_guard<std::mutex> lock(mutex_);
    settings_.hiddenWhenNotInstalled = platforms;
}

void LocalShareSDK::setTarget(SharePlatform platform, const ShareTarget& target) {
    std::lock_guard<std::mutex> lock(mutex_);
    targets_[platform] = target;
}

void LocalShareSDK::setWechatMessageKind(WechatMessageKind kind) {
    std::lock_guard<std::mutex> lock(mutex_);
    wechatKind_ = kind;
}

void LocalShareSDK::setQQMessageKind(QQMessageKind kind) {
    std::lock_guard<std::mutex> lock(mutex_);
    qqKind_ = kind;
}

bool LocalShareSDK::isConfigured() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !settings_.appKey.empty();
}

void LocalShareSDK::presentSheet(const std::string& text, std::shared_ptr<ui::Image> image,
                                 const std::vector<SharePlatform>& platforms, std::weak_ptr<ShareDelegate> delegate) {
    ShareResponse response;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The targets and message kinds are copied, so a later setter leaves this record as it
        // was; the picture is shared by pointer.
        Share s{true, text, image, {}, targets_, wechatKind_, qqKind_};
        const auto& hidden = settings_.hiddenWhenNotInstalled;
        for (SharePlatform p : platforms) {
            const bool hide = std::find(hidden.begin(), hidden.end(), p) != hidden.end() &&
                              !ui::Application::shared()->canOpenURL(appSchemeOf(p) + "://");
            if (!hide) s.offered.push_back(p);
        }
        response.responseCode = settings_.appKey.empty() ? kResponseNotConfigured : responseCode_;
        // The choice indexes the list left after hiding: with QQ and Sina offered, 1 picks Sina,
        // and 2 leaves the platform empty without changing the response code. This has to run
        // before s is moved from.
        if (sheetChoice_ < s.offered.size()) response.platform = s.offered[sheetChoice_];
        shares_.push_back(std::move(s));
    }
    finish(std::move(delegate), response);
}

void LocalShareSDK::share(SharePlatform platform, const std::string& text, std::shared_ptr<ui::Image> image,
                          std::weak_ptr<ShareDelegate> delegate) {
    ShareResponse response;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shares_.push_back({false, text, image, {platform}, targets_, wechatKind_, qqKind_});
        // A missing key overrides whatever code setResponseCode chose.
        response.responseCode = settings_.appKey.empty() ? kResponseNotConfigured : responseCode_;
        response.platform = platform;
    }
    finish(std::move(delegate), response);
}

void LocalShareSDK::finish(std::weak_ptr<ShareDelegate> delegate, ShareResponse response) {
    if (response.responseCode == kResponseNotConfigured) console::log("sharing is not configured: no application key");
    // The block keeps only a weak reference, so a queued answer does not prolong the delegate's
    // life, and a delegate destroyed before the block runs is skipped.
    dispatch::main().async([delegate, response] {
        if (auto d = delegate.lock()) d->didFinishShare(response);
    });
}

bool LocalShareSDK::handleOpenURL(const std::string& url) {
    std::lock_guard<std::mutex> lock(mutex_);
    openedURLs_.push_back(url);
    // The messaging app calls back with the WeChat application id as scheme.
    return !settings_.wxAppId.empty() && url.starts_with(settings_.wxAppId + "://");
}

LocalShareSDK::Settings LocalShareSDK::settings() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_;
}

std::vector<LocalShareSDK::Share> LocalShareSDK::shares() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return shares_;
}

std::vector<std::string> LocalShareSDK::openedURLs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return openedURLs_;
}

void LocalShareSDK::setResponseCode(int code) {
    std::lock_guard<std::mutex> lock(mutex_);
    responseCode_ = code;
}

void LocalShareSDK::setSheetChoice(size_t index) {
    std::lock_guard<std::mutex> lock(mutex_);
    sheetChoice_ = index;
}

// Platforms of one app return the same scheme, so the installed test treats them alike.
std::string LocalShareSDK::appSchemeOf(SharePlatform platform) {
    switch (platform) {
        case SharePlatform::WechatSession:
        case SharePlatform::WechatTimeline:
        case SharePlatform::WechatFavorite:
            return "weixin";
        case SharePlatform::QQ:
        case SharePlatform::Qzone:
            return "mqq";
        case SharePlatform::Sina:
            return "sinaweibo";
        case SharePlatform::Sms:
            return "sms";
    }
    return {};
}

}  // namespace platform
