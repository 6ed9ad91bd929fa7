// Another app's sign-in request, per edition: which opened URLs are read,
// what is stored, and how the token reaches the app (only after the user
// allowed it, only through the scheme of the server's app detail, once).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "application/AppDelegate.h"
#include "core-session/QuvGlobal.h"
#include "data/Edition.h"
#include "platform/devices/ShareSDK.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressOverlay.h"
#include "study/CPModuleData.h"
#include "tests/support/LearningAppItems.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "web/CPAuthHelper.h"

namespace quv::test {
namespace {

using nlohmann::json;

// Stands in for the login screen, which comes with its own feature.
class LoginStandIn : public platform::ui::ViewController {};

// Works on process-wide state: the defaults, the shared application, the notification centre and
// the visible alerts. What one request leaves there is seen by the next, so the tests clear it,
// measure differences, or close their alerts before they end.
class OtherAppAuth : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (!platform::ClassRegistry<platform::ui::ViewController>::has(
                BaseNavigationViewController::kFirstLoginClassName)) {
            platform::ClassRegistry<platform::ui::ViewController>::add<LoginStandIn>(
                BaseNavigationViewController::kFirstLoginClassName);
        }
        // The login screen is presented over this controller, so it must sit in the window before
        // a signed-out request arrives; ASignedOutRequestWaitsForTheSignIn looks for the screen on
        // it.
        root = std::make_shared<platform::ui::ViewController>();
        window->setRootViewController(root);
        letTimePass();
    }

    // Switches the edition first, so that the sign-in listener is registered while the edition
    // under test is active. The URL table calls runAs alone because it posts no sign-in
    // notification.
    void useEdition(const char* edition) {
        runAs(edition);
        CPAuthHelper::registerNotify();
    }
    // The app's detail: every required key, the case's members over them.
    void replyDetail(const json& members) {
        // A key the case leaves out keeps the value from appItem(0). The case without "pakagename"
        // therefore depends on that default holding no scheme that could be opened.
        json detail = appItem(0);
        detail.update(members);
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kAppDetailCmd, detail);
    }
    std::vector<json> details() { return bodiesFor(DataConfig::GET_CP_MODULE(), CPModuleData::kAppDetailCmd); }
    // Detail and token requests go to the same module and differ in the command alone, so each is
    // counted by its own command.
    std::vector<json> tokens() { return bodiesFor(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd); }
    static std::optional<std::string> storedAppId() {
        return platform::UserDefaults::standard()->stringForKey(CPAuthHelper::kThirdAppIdKey);
    }
    // Gives nullptr for no alert and also for two or more, so waiting for a result here fails when
    // alerts pile up.
    static std::shared_ptr<platform::ui::AlertView> onlyAlert() {
        auto alerts = platform::ui::AlertView::visibleAlerts();
        return alerts.size() == 1 ? alerts[0] : nullptr;
    }
    // Taps the button of the shown alert that has the title.
    bool tapAlertButton(const std::string& title) {
        auto alert = onlyAlert();
        if (!alert) return false;
        for (long i = 0; i < alert->numberOfButtons(); ++i) {
            if (alert->buttonTitleAtIndex(i) == title) {
                // The tap's result is kept while time passes, so that the alert has closed and its
                // action has run before the caller looks at requests or at a following alert.
                const bool tapped = tap(*alert->buttonAtIndex(i));
                letTimePass();
                return tapped;
            }
        }
        return false;
    }

    std::shared_ptr<platform::ui::ViewController> root;
};

// In the table below, 1 goes with a stored request, 0 with a URL whose scheme is not the
// edition's, and -1 with an empty URL, an empty source or a missing app id.
struct UrlCase {
    const char* edition;
    const char* url;
    const char* source = "com.example.kousuan";
    int64_t answer;
    // nullptr is itself an expectation: no app id may be in the defaults afterwards.
    const char* stored = nullptr;  // the app id kept, when any
    int64_t storedType = 0;
};

TEST_F(OtherAppAuth, OpenedURLsAreReadOnlyForTheEditionsOwnScheme) {
    // The accepted URLs carry type -1, which stores and starts nothing. "auth&-1&app-9&more"
    // yields type -1 and id "app-9", the fourth part being ignored. "auth%26-1%26app%2D10" must be
    // decoded before it is split: it becomes "auth&-1&app-10" and stores "app-10".
    const UrlCase cases[] = {
        {.edition = edition::kTarsel, .url = "lvquv://auth&1&app-9", .answer = 0},
        {.edition = edition::kTarsel, .url = "://auth&1&app-9", .answer = 0},
        {.edition = edition::kTarsel, .url = "", .answer = -1},
        {.edition = edition::kLunvar, .url = "", .answer = -1},
        {.edition = edition::kLunvar, .url = "kmquv://auth&1&app-9", .answer = 0},
        {.edition = edition::kLunvar, .url = "lvquv://auth&1&app-9", .source = "", .answer = -1},
        {.edition = edition::kLunvar, .url = "lvquv://auth&1", .answer = -1},
        {.edition = edition::kLunvar, .url = "lvquv://auth&1&", .answer = -1},
        {.edition = edition::kLunvar,
         .url = "lvquv://auth&-1&app-9&more",
         .answer = 1,
         .stored = "app-9",
         .storedType = -1},
        {.edition = edition::kLunvar,
         .url = "lvquv://auth%26-1%26app%2D10",
         .answer = 1,
         .stored = "app-10",
         .storedType = -1},
        {.edition = edition::kKesmar,
         .url = "kmquv://auth&-1&app-11",
         .answer = 1,
         .stored = "app-11",
         .storedType = -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.url + " from '" + c.source + "'");
        auto defaults = platform::UserDefaults::standard();
        // Defaults outlast a row, so an id kept by an accepted URL would make a refused one look
        // stored.
        defaults->removeObjectForKey(CPAuthHelper::kThirdAppIdKey);
        defaults->removeObjectForKey(CPAuthHelper::kThirdRequestTypeKey);
        runAs(c.edition);
        EXPECT_EQ(CPAuthHelper::application(c.url, c.source), c.answer);
        EXPECT_EQ(storedAppId(), c.stored ? std::optional<std::string>(c.stored) : std::nullopt);
        if (c.stored) {
            EXPECT_EQ(defaults->integerForKey(CPAuthHelper::kThirdRequestTypeKey), c.storedType);
        }
    }
    // Requests go out asynchronously; checking at once could miss one that was about to start.
    letTimePass();
    EXPECT_TRUE(details().empty()) << "a stored-only request starts nothing";
}

TEST_F(OtherAppAuth, TheMainEditionHandsOpenedURLsToTheSharingServiceOnly) {
    useEdition(edition::kTarsel);
    // With a role signed in, the absence of a request below cannot be put down to a missing login.
    signInTestRole();
    auto sdk = std::make_shared<platform::LocalShareSDK>();
    platform::ShareSDK::install(sdk);
    auto delegate = AppDelegate::install();
    const std::string request = "quvtarsel://auth&1&app-9";
    EXPECT_FALSE(platform::ui::Application::shared()->handleIncomingURL(request, "com.example.kousuan"));
    EXPECT_EQ(sdk->openedURLs(), std::vector<std::string>{request});
    // In the other editions this notification makes a stored request get answered, so posting it
    // here shows that nothing had been kept.
    platform::NotificationCenter::defaultCenter()->post(kThirdPartyLoginSuccessNotifyKey);
    letTimePass();
    EXPECT_FALSE(storedAppId());
    EXPECT_TRUE(details().empty());
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
}

// An empty `opened` is checked too: the case then requires that no URL was opened at all.
struct AnswerCase {
    const char* name;
    json detail;         // members of the detail reply; null: the detail fails
    const char* choice;  // the button tapped in the question; nullptr: no question
    json token;          // members of the token reply; null: the token request fails
    std::vector<const char*> installed;
    std::vector<std::string> opened;
    const char* hint = nullptr;    // an alert "温馨提示" with this message
    const char* prompt = nullptr;  // a text prompt
};

TEST_F(OtherAppAuth, TheTokenGoesOnlyToTheServersSchemeAfterTheUserAllowedIt) {
    // The reply's "appId" differs from the id in the opened URL on purpose: the token request must
    // carry "app-9", not "from-server". The opened address is the scheme plus the encoded token
    // members, so uid "u 1" arrives as "uid=u%201".
    const json kousuan = {{"name", "口算"}, {"type", 4}, {"pakagename", "kousuan://"}, {"appId", "from-server"}};
    const AnswerCase cases[] = {
        {.name = "allowed",
         .detail = kousuan,
         .choice = "允许",
         .token = {{"token", "tk-1"}, {"uid", "u 1"}},
         .installed = {"kousuan"},
         .opened = {"kousuan://?token=tk-1&uid=u%201"}},
        {.name = "declined",
         .detail = kousuan,
         .choice = "取消",
         .token = {{"token", "tk-1"}},
         .installed = {"kousuan"}},
        {.name = "the app is not installed",
         .detail = kousuan,
         .choice = "允许",
         .token = {{"token", "tk-1"}},
         .hint = "由于某种原因，无法返回到口算"},
        {.name = "the server gives no scheme",
         .detail = {{"name", "口算"}, {"type", 4}},
         .choice = "允许",
         .token = {{"token", "tk-1"}},
         .installed = {"kousuan"},
         .hint = "由于某种原因，无法返回到口算"},
        {.name = "the token is refused",
         .detail = kousuan,
         .choice = "允许",
         .token = nullptr,
         .installed = {"kousuan"},
         .prompt = "未授权"},
        {.name = "the detail fails", .detail = nullptr, .choice = nullptr, .prompt = "加载产品信息失败..."},
    };
    useEdition(edition::kLunvar);
    signInTestRole();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Request counts below are exact, so those of the previous case have to go first.
        backend.clearRequests();
        auto app = platform::ui::Application::shared();
        for (const char* scheme : c.installed) app->registerInstalledScheme(scheme);
        // The list of opened URLs keeps growing across cases; this count marks where the current
        // case's part begins.
        const size_t openedBefore = app->openedURLs().size();
        if (c.detail.is_null()) {
            replyFailure(DataConfig::GET_CP_MODULE(), CPModuleData::kAppDetailCmd, 3, "应用不存在");
        } else {
            replyDetail(c.detail);
        }
        if (c.token.is_null()) {
            replyFailure(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd, 3, "未授权");
        } else {
            reply(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd, c.token);
        }

        // Type 1 with a signed-in role starts the detail request at once, which is why both
        // replies are set up beforehand.
        ASSERT_EQ(CPAuthHelper::application("lvquv://auth&1&app-9", "com.example.kousuan"), 1);
        ASSERT_TRUE(WAIT_FOR(details().size() == 1));
        EXPECT_EQ(details()[0]["id"], "app-9");
        EXPECT_FALSE(storedAppId()) << "the request is answered once";
        if (c.choice) {
            ASSERT_TRUE(WAIT_FOR(onlyAlert() != nullptr));
            EXPECT_EQ(onlyAlert()->message(), "「口算」请求使用您的Corvale账号登录，是否允许？");
            // Leaves the question open for a while, so a token request sent without waiting for
            // the answer would show up.
            letTimePass(100);
            EXPECT_TRUE(tokens().empty()) << "nothing leaves before the answer";
            ASSERT_TRUE(tapAlertButton(c.choice));
        }
        // `choice` is tested for null first, since building a std::string from a null pointer is
        // undefined. The result is false both for a declined question and for a failed detail.
        const bool asksToken = c.choice && std::string(c.choice) == "允许";
        if (asksToken) {
            ASSERT_TRUE(WAIT_FOR(tokens().size() == 1));
            EXPECT_EQ(tokens()[0]["id"], "0");
            EXPECT_EQ(tokens()[0]["appId"], "app-9");
        }
        if (c.hint) {
            ASSERT_TRUE(WAIT_FOR(onlyAlert() != nullptr));
            EXPECT_EQ(onlyAlert()->title(), "温馨提示");
            EXPECT_EQ(onlyAlert()->message(), c.hint);
            ASSERT_TRUE(tapAlertButton("确定"));
        }
        if (c.prompt) {
            // The overlay may not exist yet or may still show another text, so both are polled
            // together.
            ASSERT_TRUE(waitFor("overlay && overlay->detailsLabelText() == c.prompt", [&] {
                auto overlay = platform::ui::ProgressOverlay::forView(*window);
                return overlay && overlay->detailsLabelText() == c.prompt;
            }));
        }
        if (!c.opened.empty()) {
            ASSERT_TRUE(WAIT_FOR(app->openedURLs().size() > openedBefore));
        }
        // A long wait lets a second opening, a repeated token request or a late alert appear
        // before the exact comparisons.
        letTimePass(3000);
        const std::vector<std::string> opened(app->openedURLs().begin() + static_cast<long>(openedBefore),
                                              app->openedURLs().end());
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(tokens().size(), asksToken ? 1u : 0u);
        EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
        // Another sign-in notification finds nothing left to answer.
        platform::NotificationCenter::defaultCenter()->post(kThirdPartyLoginSuccessNotifyKey);
        letTimePass();
        // Still one request: the stored id was taken when the first detail was asked for, so the
        // notification has nothing to work with.
        EXPECT_EQ(details().size(), 1u);
        // Schemes stay registered on the shared application; left in place, "kousuan" from the
        // first two cases would count as installed in the third.
        for (const char* scheme : c.installed) app->unregisterInstalledScheme(scheme);
    }
}

TEST_F(OtherAppAuth, ASignedOutRequestWaitsForTheSignIn) {
    useEdition(edition::kLunvar);
    replyDetail({{"name", "口算"}, {"type", 4}, {"pakagename", "kousuan://"}});
    // Type 1 without a signed-in role: the URL is accepted with 1, but the request is kept and
    // login comes first.
    ASSERT_EQ(CPAuthHelper::application("lvquv://auth&1&app-9", "com.example.kousuan"), 1);
    letTimePass();
    auto presented = std::dynamic_pointer_cast<BaseNavigationViewController>(root->presentedViewController());
    ASSERT_TRUE(presented) << "the login screen comes up";
    EXPECT_TRUE(QuvGlobal::sharedQuvGlobal()->isThirdPartyNotLogin());
    // The id must survive in the defaults until the sign-in, because the notification carries no
    // request of its own.
    EXPECT_EQ(storedAppId(), "app-9");
    EXPECT_TRUE(details().empty());

    signInTestRole();
    // The notification, posted after the role is in place, is what resumes the request; it also
    // clears the not-logged-in flag.
    platform::NotificationCenter::defaultCenter()->post(kThirdPartyLoginSuccessNotifyKey);
    ASSERT_TRUE(WAIT_FOR(details().size() == 1));
    EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->isThirdPartyNotLogin());
    EXPECT_EQ(details()[0]["id"], "app-9");
    ASSERT_TRUE(WAIT_FOR(onlyAlert() != nullptr));
    // Declining closes the question, so no alert is left over for the next test.
    ASSERT_TRUE(tapAlertButton("取消"));
}

TEST_F(OtherAppAuth, AStoredOnlyRequestIsAnsweredByTheNextSignIn) {
    useEdition(edition::kLunvar);
    signInTestRole();
    replyDetail({{"name", "口算"}, {"type", 4}, {"pakagename", "kousuan://"}});
    // Type -1 is not acted on even though a role is already signed in; the same URL with type 1
    // would ask for the detail right away.
    ASSERT_EQ(CPAuthHelper::application("lvquv://auth&-1&app-9", "com.example.kousuan"), 1);
    letTimePass();
    EXPECT_TRUE(details().empty());
    platform::NotificationCenter::defaultCenter()->post(kThirdPartyLoginSuccessNotifyKey);
    ASSERT_TRUE(WAIT_FOR(details().size() == 1));
    ASSERT_TRUE(WAIT_FOR(onlyAlert() != nullptr));
    ASSERT_TRUE(tapAlertButton("取消"));
}

}  // namespace
}  // namespace quv::test
