/*
 * Drives the in-process share service through its public calls and checks both what it records and
 * what it answers. Calls record at once, but the answers reach a delegate through the main run
 * loop, so the tests wait or drain the loop before they judge a listener. The service is fetched
 * from a process-wide accessor, yet the tests expect to find it without a key or a WeChat id at
 * their start, so settings made by one must not reach the next.
 */
#include <gtest/gtest.h>

#include "platform/devices/ShareSDK.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "tests/support/Waiting.h"

using namespace platform;

namespace {

// Keeps the responses in order of arrival, which lets a test match the n-th response to its n-th
// share. The test has to hold the listener until the answers are in, since a released one hears
// nothing.
struct Listener : ShareDelegate {
    std::vector<ShareResponse> responses;
    void didFinishShare(const ShareResponse& response) override {
        EXPECT_TRUE(RunLoop::isMainThread());
        responses.push_back(response);
    }
};

// The cast gives null when some other service is installed. EXPECT_TRUE only notes the failure and
// returns, so callers assert on the result before they use it.
std::shared_ptr<LocalShareSDK> local() {
    auto sdk = std::dynamic_pointer_cast<LocalShareSDK>(ShareSDK::shared());
    EXPECT_TRUE(sdk) << "the local service runs unless another is installed";
    return sdk;
}

}  // namespace

TEST(LocalShareService, WithoutAnApplicationKeyEveryShareReportsNotConfigured) {
    auto sdk = local();
    ASSERT_TRUE(sdk);
    EXPECT_FALSE(sdk->isConfigured());
    auto listener = std::make_shared<Listener>();
    console::Capture capture;
    sdk->share(SharePlatform::QQ, "text", nullptr, listener);
    sdk->presentSheet("text", nullptr, {SharePlatform::Sms}, listener);
    ASSERT_TRUE(WAIT_FOR(listener->responses.size() == 2));
    for (const auto& r : listener->responses) EXPECT_EQ(r.responseCode, ShareSDK::kResponseNotConfigured);
    EXPECT_TRUE(capture.contains("not configured"));
    EXPECT_EQ(sdk->shares().size(), 2u) << "what would have been shared is still recorded";
}

TEST(LocalShareService, RecordsSettingsAndSharesAndAnswersWithTheChosenCode) {
    auto sdk = local();
    ASSERT_TRUE(sdk);
    sdk->setAppKey("test-app-key");
    sdk->setWXAppId("wxtestid", "test-secret", "http://127.0.0.1/download");
    sdk->openSinaSSO("http://127.0.0.1/sina2/callback");
    sdk->setShowCompletionToast(false);
    sdk->hideNotInstalledPlatforms({SharePlatform::WechatSession, SharePlatform::WechatTimeline, SharePlatform::QQ});
    // The registered scheme is what makes WeChat count as installed, so WechatSession stays in the
    // sheet although it is in the hide list above.
    ui::Application::shared()->registerInstalledScheme("weixin");
    EXPECT_TRUE(sdk->isConfigured());
    const auto settings = sdk->settings();
    EXPECT_EQ(settings.appKey, "test-app-key");
    EXPECT_EQ(settings.wxAppSecret, "test-secret");
    EXPECT_EQ(settings.sinaRedirectURL, "http://127.0.0.1/sina2/callback");
    EXPECT_FALSE(settings.showCompletionToast);

    auto listener = std::make_shared<Listener>();
    auto picture = ui::Image::placeholder({4, 4});
    sdk->setTarget(SharePlatform::WechatSession, {"http://127.0.0.1/page", "标题"});
    sdk->setWechatMessageKind(WechatMessageKind::Image);
    // The choice is an index into the platforms really offered, after the hidden ones are dropped:
    // with QQ gone the list is WechatSession, Sina, and 1 picks Sina. Counted in the full list, 1
    // would be WechatSession.
    sdk->setSheetChoice(1);
    sdk->presentSheet("分享", picture, {SharePlatform::QQ, SharePlatform::WechatSession, SharePlatform::Sina},
                      listener);
    // Set before the run loop has turned, yet the sheet's answer is still expected to be a
    // success: a share's code is settled when the share is made, not when it is delivered.
    sdk->setResponseCode(ShareSDK::kResponseCancel);
    sdk->share(SharePlatform::Sms, "短信", nullptr, listener);
    ASSERT_TRUE(WAIT_FOR(listener->responses.size() == 2));

    const auto shares = sdk->shares();
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_TRUE(shares[0].sheet);
    EXPECT_EQ(shares[0].text, "分享");
    EXPECT_EQ(shares[0].image, picture);
    // QQ is hidden (not installed); WeChat is installed; Sina was never hidden.
    EXPECT_EQ(shares[0].offered, (std::vector<SharePlatform>{SharePlatform::WechatSession, SharePlatform::Sina}));
    EXPECT_EQ(shares[0].targets.at(SharePlatform::WechatSession).title, "标题");
    EXPECT_EQ(shares[0].wechatKind, WechatMessageKind::Image);
    EXPECT_EQ(listener->responses[0].responseCode, ShareSDK::kResponseSuccess);
    EXPECT_EQ(listener->responses[0].platform, SharePlatform::Sina);
    EXPECT_FALSE(shares[1].sheet);
    EXPECT_EQ(listener->responses[1].responseCode, ShareSDK::kResponseCancel);
    EXPECT_EQ(listener->responses[1].platform, SharePlatform::Sms);

    // A delegate that is gone hears nothing (and nothing breaks).
    auto gone = std::make_shared<Listener>();
    sdk->share(SharePlatform::QQ, "x", nullptr, gone);
    gone.reset();
    RunLoop::main().runUntilIdle();
}

TEST(LocalShareService, KnowsOnlyTheMessagingAppsCallbackAddresses) {
    auto sdk = local();
    ASSERT_TRUE(sdk);
    EXPECT_FALSE(sdk->handleOpenURL("wxtestid://oauth?code=1")) << "no WeChat id yet";
    // The id doubles as the URL scheme the service accepts, so the same address that was refused
    // above is now taken.
    sdk->setWXAppId("wxtestid", "s", "u");
    EXPECT_TRUE(sdk->handleOpenURL("wxtestid://oauth?code=1"));
    EXPECT_FALSE(sdk->handleOpenURL("quv://anything"));
    // Refused addresses are recorded too: two refused and one accepted make three.
    EXPECT_EQ(sdk->openedURLs().size(), 3u);
    auto other = std::make_shared<LocalShareSDK>();
    ShareSDK::install(other);
    EXPECT_EQ(ShareSDK::shared(), other);
}
