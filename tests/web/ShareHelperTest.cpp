// Sharing through the sharing service's local stand-in: which platforms get
// which item, what a successful share reports per edition, the failure
// texts, the installed checks and the blocks of overlapping shares.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/Edition.h"
#include "data/HttpTransport.h"
#include "helpers/BaseHelperSharing.h"
#include "platform/devices/ShareSDK.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressOverlay.h"
#include "points/CentModuleData.h"
#include "statistics/StatisticsService.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "web/ShareHelper.h"

namespace quv::test {
namespace {

using nlohmann::json;
using platform::LocalShareSDK;
using platform::SharePlatform;

// What the blocks of one share heard.
struct ShareHeard {
    // Answers arrive after the share call returns, so both fields stay empty until the run loop
    // has delivered one.
    int successes = 0;
    // Codes in order of arrival; more than one can land here when overlapping shares end in the
    // same block.
    std::vector<int> failures;
};

class Sharing : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Starts from the bundle's own settings, so only the two entries assigned below change and
        // the others keep their values.
        json settings = platform::Bundle::main().infoValue("QuvSettings");
        const json oneWechat = json::array({{{"appId", "wx-one"}, {"appSecret", "sec-one"}}});
        const json twoWechats = json::array(
            {{{"appId", "wx-store"}, {"appSecret", "sec-store"}}, {{"appId", "wx-other"}, {"appSecret", "sec-other"}}});
        // nlohmann::json makes an object of a braced list whose elements are all pairs starting
        // with a string. This therefore becomes edition -> {appKey, weixin}, with weixin an array
        // of appId/appSecret objects.
        settings["SharingKeys"] = {{edition::kTarsel, {{"appKey", "key-tarsel"}, {"weixin", oneWechat}}},
                                   {edition::kPomra, {{"appKey", "key-pomra"}, {"weixin", oneWechat}}},
                                   {edition::kKesmar, {{"appKey", "key-kesmar"}, {"weixin", twoWechats}}}};
        // Pomra has no entry here, and the share of that edition in the table further down is
        // still expected to succeed.
        settings["AppDownloadURLs"] = {{edition::kTarsel, "http://127.0.0.1:9/tarsel"},
                                       {edition::kKesmar, "http://127.0.0.1:9/kesmar"}};
        // The override and the service installed below must both be in place before the first
        // sharedShareHelper() call, which hands these values to the service.
        platform::Bundle::main().overrideInfo("QuvSettings", settings);
        sdk = std::make_shared<LocalShareSDK>();
        platform::ShareSDK::install(sdk);
        // Canned answers for the two requests a successful share can cause, the usage event and
        // the points report.
        backend.on(eventRoute(), Reply{.contentType = "text/plain", .body = R"({"state":1})", .untransformed = true});
        reply(DataConfig::GET_CENTS_MODULE(), CentModuleData::kSignInNGetCentCmd);
        model.title = "班级相册";
        model.content = "来看看我们的相册";
        model.url = "http://127.0.0.1:9/album?id=7";
        model.image = platform::ui::Image::placeholder({8, 8});
    }

    // Serves both to register the answer and to count the requests, so the two cannot drift apart.
    static Route eventRoute() {
        return commandRoute(DataConfig::GET_BASIC_MODULE(), StatisticsService::kUsageEventCmd);
    }
    static Route pointsRoute() {
        return commandRoute(DataConfig::GET_CENTS_MODULE(), CentModuleData::kSignInNGetCentCmd);
    }
    // Signs the test role in with another role type.
    static void signInAs(int32_t roleType) {
        // Works on a copy, so the role that signInTestRole returned keeps its type. Everything but
        // the type carries over, including the class id that the points report is checked for.
        auto role = std::make_shared<RoleModel>(*signInTestRole());
        role->roleType = roleType;
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(role);
    }
    // The schemes stay registered after the call; a test that needs them gone again has to
    // unregister them itself.
    static void installApps(std::initializer_list<const char*> schemes) {
        for (const char* scheme : schemes) platform::ui::Application::shared()->registerInstalledScheme(scheme);
    }

    // Shares the model and runs the loop until the service's answer was handled.
    std::shared_ptr<ShareHeard> share(bool sheet, const std::vector<std::string>& names) {
        // Shared with the two blocks, which copy the pointer, so the counts outlive this function
        // if an answer comes late.
        auto heard = std::make_shared<ShareHeard>();
        const size_t before = sdk->shares().size();
        ShareHelper::sharedShareHelper()->shareMode(
            model, sheet, names, nullptr, [heard] { ++heard->successes; },
            [heard](int code) { heard->failures.push_back(code); });
        // The service records a share while shareMode is still running, so an unchanged count
        // means it was never asked and no answer will come. Waiting then would only run into the
        // timeout. The check inside is an EXPECT because ASSERT macros need a function returning
        // void.
        if (sdk->shares().size() > before) {
            EXPECT_TRUE(WAIT_FOR(heard->successes + heard->failures.size() > 0));
        }
        return heard;
    }

    // Lets every request that was started leave and be answered.
    void drainRequests() { WAIT_FOR(nothingUnderWay()); }

    // The same object that is installed as the service, kept here to set its response code and
    // read its records.
    std::shared_ptr<LocalShareSDK> sdk;
    ShareHelperModel model;
};

TEST_F(Sharing, TheFirstUseRegistersTheServiceOnce) {
    runAs(edition::kTarsel);
    ShareHelper::sharedShareHelper();
    // A copy, so the later setAppKey does not alter the values compared here.
    const auto held = sdk->settings();
    EXPECT_EQ(held.appKey, "key-tarsel");
    EXPECT_EQ(held.wxAppId, "wx-one");
    EXPECT_EQ(held.wxAppSecret, "sec-one");
    EXPECT_EQ(held.wxURL, "http://127.0.0.1:9/tarsel");
    EXPECT_EQ(held.sinaRedirectURL, platform::Bundle::main().settingString(settings::kWeiboRedirectURL));
    EXPECT_FALSE(held.showCompletionToast);
    // Compared in order. Sina and SMS are not in the list, which is why a sheet still offers them
    // when no messaging app is installed.
    EXPECT_EQ(held.hiddenWhenNotInstalled,
              (std::vector<SharePlatform>{SharePlatform::WechatSession, SharePlatform::WechatTimeline,
                                          SharePlatform::WechatFavorite, SharePlatform::QQ, SharePlatform::Qzone}));
    // Marks the registration: a second one would put "key-tarsel" back over this value.
    sdk->setAppKey("changed");
    ShareHelper::sharedShareHelper();
    EXPECT_EQ(sdk->settings().appKey, "changed") << "the registration runs once";
}

struct LinkCase {
    const char* name;
    bool sheet = false;
    std::vector<std::string> names;
    // URL schemes registered for this case only.
    std::vector<const char*> installed;
    // The shares the service was asked for (0 or 1) and what the one offered.
    bool shared = true;
    // Compared with its order, so it also fixes the sequence in which a sheet shows the platforms.
    std::vector<SharePlatform> offered;
    // Can name platforms that are not offered, since a target is filled in for a named platform
    // even when the share goes elsewhere or the sheet hides it.
    std::vector<SharePlatform> titled;  // targets with the model's link and title
};

// In the first case "NbTwitter" is unknown and skipped, so QQ is the first known name and the only
// one offered, though WeChat's target is filled in too. QQ is offered there without its app
// installed: the hiding shows only in a sheet. In the second case the same rule takes four of the
// six names away and leaves Sina and SMS.
TEST_F(Sharing, LinkItemsGoToTheNamedPlatforms) {
    runAs(edition::kTarsel);
    const std::vector<std::string> all = {NbWechat, NbWechatTimeline, NbWechatFavorite, NbQQ, NbSina, NbSms};
    const LinkCase cases[] = {
        {.name = "straight to the first known name",
         .names = {"NbTwitter", NbQQ, NbWechat},
         .offered = {SharePlatform::QQ},
         .titled = {SharePlatform::QQ, SharePlatform::WechatSession}},
        {.name = "sheet without the messaging apps",
         .sheet = true,
         .names = all,
         .offered = {SharePlatform::Sina, SharePlatform::Sms},
         .titled = {SharePlatform::WechatSession, SharePlatform::WechatTimeline, SharePlatform::WechatFavorite,
                    SharePlatform::QQ}},
        {.name = "sheet with them installed",
         .sheet = true,
         .names = all,
         .installed = {"weixin", "mqq"},
         .offered = {SharePlatform::WechatSession, SharePlatform::WechatTimeline, SharePlatform::WechatFavorite,
                     SharePlatform::QQ, SharePlatform::Sina, SharePlatform::Sms}},
        {.name = "zone", .names = {NbQzone}, .offered = {SharePlatform::Qzone}, .titled = {SharePlatform::Qzone}},
        {.name = "no known name, no sheet", .names = {"NbTwitter"}, .shared = false},
        {.name = "empty list, no sheet", .names = {}, .shared = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one service whose record keeps growing, so each looks only at what was
        // added after this count.
        const size_t before = sdk->shares().size();
        auto app = platform::ui::Application::shared();
        for (const char* scheme : c.installed) app->registerInstalledScheme(scheme);
        auto heard = share(c.sheet, c.names);
        // Undone before the first assertion that could leave the test, and before the next case,
        // which expects its own set of apps.
        for (const char* scheme : c.installed) app->unregisterInstalledScheme(scheme);
        const auto recorded = sdk->shares();
        // Both iterators come from the one local copy above; two separate shares() calls might not
        // give iterators into the same vector.
        const std::vector<LocalShareSDK::Share> shares(recorded.begin() + static_cast<long>(before), recorded.end());
        ASSERT_EQ(shares.size(), c.shared ? 1u : 0u);
        if (!c.shared) {
            // share() did not wait in this case, so queued work runs first; a block called late
            // would otherwise go unnoticed.
            platform::RunLoop::main().runUntilIdle();
            EXPECT_EQ(heard->successes, 0);
            EXPECT_TRUE(heard->failures.empty());
            continue;
        }
        EXPECT_EQ(heard->successes, 1);
        const auto& s = shares[0];
        EXPECT_EQ(s.sheet, c.sheet);
        EXPECT_EQ(s.text, model.content);
        EXPECT_EQ(s.image, model.image);
        EXPECT_EQ(s.offered, c.offered);
        for (SharePlatform p : c.titled) {
            // Stops here when the target is missing, because at() would throw on the next line.
            ASSERT_TRUE(s.targets.count(p));
            EXPECT_EQ(s.targets.at(p).url, model.url);
            EXPECT_EQ(s.targets.at(p).title, model.title);
        }
        EXPECT_EQ(s.wechatKind, platform::WechatMessageKind::Web);
        EXPECT_EQ(s.qqKind, platform::QQMessageKind::Default);
    }
}

// The title is expected as an empty string on an existing target, while SMS, which was not named,
// has no target entry at all.
TEST_F(Sharing, WeiboGetsTheLinkWithoutATitle) {
    runAs(edition::kTarsel);
    share(false, {NbSina});
    const auto shares = sdk->shares();
    ASSERT_EQ(shares.size(), 1u);
    const auto& targets = shares[0].targets;
    ASSERT_TRUE(targets.count(SharePlatform::Sina));
    EXPECT_EQ(targets.at(SharePlatform::Sina).url, model.url);
    EXPECT_EQ(targets.at(SharePlatform::Sina).title, "");
    EXPECT_FALSE(targets.count(SharePlatform::Sms)) << "SMS takes only the text and the picture";
}

// The call asks for no sheet and names Sina and QQ, yet a sheet with Moments and the conversation
// is expected: for a picture neither argument decides. The text is the model's title here, where a
// link share sends its content.
TEST_F(Sharing, APictureGoesToMomentsAndConversationWithItsTitle) {
    runAs(edition::kTarsel);
    // Without this scheme both WeChat targets would be hidden from the sheet, leaving nothing to
    // offer.
    installApps({"weixin"});
    auto heard = std::make_shared<ShareHeard>();
    ShareHelper::sharedShareHelper()->shareResoureMode(
        model, false, {NbSina, NbQQ}, nullptr, [heard] { ++heard->successes; },
        [heard](int code) { heard->failures.push_back(code); });
    ASSERT_TRUE(WAIT_FOR(heard->successes == 1));
    const auto shares = sdk->shares();
    ASSERT_EQ(shares.size(), 1u);
    const auto& s = shares[0];
    EXPECT_TRUE(s.sheet);
    EXPECT_EQ(s.text, model.title);
    EXPECT_EQ(s.offered, (std::vector<SharePlatform>{SharePlatform::WechatTimeline, SharePlatform::WechatSession}));
    EXPECT_EQ(s.wechatKind, platform::WechatMessageKind::Image);
    EXPECT_EQ(s.qqKind, platform::QQMessageKind::Image);
    // The kinds stay until the next link share sets them again.
    share(false, {NbWechat});
    EXPECT_EQ(sdk->shares().back().wechatKind, platform::WechatMessageKind::Web);
}

struct EndCase {
    const char* edition;
    int roleType = 2;  // 0: nobody signed in
    // 200 is the code the rows treat as success; the other codes end in the failure block, which
    // receives the code unchanged.
    int code = 200;
    int successes = 0;
    std::vector<int> failures;
    // Null means no overlay may be shown; an empty string means an overlay is shown with no text,
    // as for the unlisted code 4242.
    const char* prompt = nullptr;  // the text prompt of a failure
    // Rows that leave this and pointTasks out expect zero, so a request they do not name fails the
    // row.
    size_t events = 0;             // share-success usage events sent
    size_t pointTasks = 0;         // points task 901 reports sent
};

// Tarsel and Pomra send one usage event per success, Pomra even with nobody signed in. Kesmar
// sends no event but a points report, and only for role types 1 and 2. A failure sends neither and
// shows a prompt instead.
TEST_F(Sharing, TheEndOfAShareReportsWhatTheEditionCounts) {
    const EndCase cases[] = {
        {.edition = edition::kTarsel, .successes = 1, .events = 1},
        {.edition = edition::kPomra, .roleType = 0, .successes = 1, .events = 1},
        {.edition = edition::kKesmar, .roleType = 1, .successes = 1, .pointTasks = 1},
        {.edition = edition::kKesmar, .roleType = 2, .successes = 1, .pointTasks = 1},
        {.edition = edition::kKesmar, .roleType = 3, .successes = 1},
        {.edition = edition::kKesmar, .roleType = 0, .successes = 1},
        {.edition = edition::kTarsel, .code = 5016, .failures = {5016}, .prompt = "分享内容重复"},
        {.edition = edition::kTarsel, .code = 5052, .failures = {5052}, .prompt = "取消分享成功"},
        {.edition = edition::kKesmar, .roleType = 1, .code = 400, .failures = {400}, .prompt = "授权用户token错误"},
        {.edition = edition::kTarsel, .code = 4242, .failures = {4242}, .prompt = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " role " + std::to_string(c.roleType) + " code " +
                     std::to_string(c.code));
        // The counts below are per row, so the requests of the previous one must be gone.
        backend.clearRequests();
        runAs(c.edition);
        // Drops the role of the previous row; rows with role type 0 rely on staying signed out
        // from here.
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        if (c.roleType != 0) signInAs(c.roleType);
        sdk->setResponseCode(c.code);
        auto heard = share(false, {NbWechat});
        EXPECT_EQ(heard->successes, c.successes);
        EXPECT_EQ(heard->failures, c.failures);
        if (c.events) {
            EXPECT_TRUE(backend.waitForRequests(eventRoute(), c.events));
        }
        if (c.pointTasks) {
            EXPECT_TRUE(backend.waitForRequests(pointsRoute(), c.pointTasks));
        }
        // Waiting for the expected number proves only a minimum. Once all requests are finished,
        // the exact counts below also catch one too many.
        drainRequests();
        EXPECT_EQ(backend.requestsFor(eventRoute()).size(), c.events);
        const auto points = backend.requestsFor(pointsRoute());
        ASSERT_EQ(points.size(), c.pointTasks);
        if (!points.empty()) {
            ASSERT_TRUE(points[0].json);
            const nlohmann::json& sent = *points[0].json;
            // A missing key compares as JSON null and is reported as a mismatch, where at() alone
            // would throw.
            EXPECT_EQ(sent.contains("taskId") ? sent.at("taskId") : nlohmann::json(), 901);
            EXPECT_EQ(sent.contains("classId") ? sent.at("classId") : nlohmann::json(), 4001) << "the role's class";
        }
        auto overlay = platform::ui::ProgressOverlay::forView(*window);
        if (c.prompt) {
            ASSERT_TRUE(overlay);
            EXPECT_EQ(overlay->detailsLabelText(), c.prompt);
            EXPECT_EQ(overlay->labelText(), "");
        } else {
            EXPECT_FALSE(overlay) << "a success shows nothing of its own";
        }
        // Gives a failure prompt time to leave the window, so the next row does not find the old
        // overlay.
        letTimePass(3000);
    }
}

// Both shares start before the loop delivers an answer. The helper holds one pair of blocks, not
// one per share, so the second call replaces the first pair and both 510 answers reach the second.
TEST_F(Sharing, ASecondShareTakesOverTheBlocksOfTheFirst) {
    runAs(edition::kTarsel);
    sdk->setResponseCode(510);
    auto first = std::make_shared<ShareHeard>();
    auto second = std::make_shared<ShareHeard>();
    auto helper = ShareHelper::sharedShareHelper();
    helper->shareMode(
        model, false, {NbQQ}, nullptr, [first] { ++first->successes; },
        [first](int code) { first->failures.push_back(code); });
    helper->shareMode(
        model, false, {NbWechat}, nullptr, [second] { ++second->successes; },
        [second](int code) { second->failures.push_back(code); });
    // Waits for both answers, so that the empty list of the first share means its block was passed
    // over and not merely late.
    ASSERT_TRUE(WAIT_FOR(second->failures.size() == 2));
    EXPECT_TRUE(first->failures.empty());
    EXPECT_EQ(second->failures, (std::vector<int>{510, 510}));
}

TEST_F(Sharing, TheInstalledChecksOfferWhatIsMissing) {
    struct Check {
        const char* app;
        // Takes the address of a static member function, so the check can run without a helper
        // object.
        std::function<bool()> ask;
        const char* scheme;
        const char* message;
        // In index order; the last one is the button the test taps.
        std::vector<std::string> buttons;
    };
    const Check checks[] = {
        {.app = "WeChat",
         .ask = &ShareHelper::canBeShareWX,
         .scheme = "weixin",
         .message = "您的客户端还没有安装微信",
         .buttons = {"取消", "马上去安装微信"}},
        {.app = "QQ",
         .ask = &ShareHelper::canBeShareQQ,
         .scheme = "mqq",
         .message = "您的客户端还没有安装手机QQ",
         .buttons = {"取消"}},
    };
    for (const auto& check : checks) {
        SCOPED_TRACE(check.app);
        EXPECT_FALSE(check.ask());
        letTimePass();
        auto alerts = platform::ui::AlertView::visibleAlerts();
        // Must stop the test on a mismatch, since the lines below index the first alert.
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->title(), "温馨提醒");
        EXPECT_EQ(alerts[0]->message(), check.message);
        std::vector<std::string> buttons;
        for (long i = 0; i < alerts[0]->numberOfButtons(); ++i) buttons.push_back(*alerts[0]->buttonTitleAtIndex(i));
        EXPECT_EQ(buttons, check.buttons);
        // The last button is index 1 for WeChat, the install button, and index 0 for QQ, where
        // only the cancel button exists. The tap also closes the alert before the check is asked
        // again.
        ASSERT_TRUE(tap(*alerts[0]->buttonAtIndex(static_cast<long>(buttons.size()) - 1)));
        letTimePass();
        installApps({check.scheme});
        EXPECT_TRUE(check.ask());
        letTimePass();
        EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    }
    // Covers both rows together: WeChat's install button opened the one address, and QQ's cancel
    // button added none.
    EXPECT_EQ(platform::ui::Application::shared()->openedURLs(),
              (std::vector<std::string>{platform::Bundle::main().settingString(settings::kWechatInstallURL)}));
}

}  // namespace
}  // namespace quv::test
