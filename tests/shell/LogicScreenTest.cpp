// The logic screen: learning-app pages with the identity or a token, the
// role-type placeholder, URLs handed to the system only for known schemes;
// and the version check's manual, automatic, forced and declined paths.
#include <gtest/gtest.h>

#include "contacts/ContactModels.h"
#include "contacts/ContactTables.h"
#include "contacts/PersonDetailViewController.h"
#include "core-session/QuvGlobal.h"
#include "data/DBHelper.h"
#include "logic-bases/BaseLogicViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "session/BasicModuleData.h"
#include "session/UserInfoQuery.h"
#include "study/CPModuleData.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "views/alerts/TzPopView.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;

// Each test starts with the logic screen as the root of a fresh stack, so popping to the root
// always comes back to it, and the helpers read whatever page was pushed above it.
class LogicScreen : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        screen = std::make_shared<BaseLogicViewController>();
        nav = host(screen);
    }
    // The browser on top of the stack, if any.
    BaseWebViewController* shownPage() const {
        auto top = nav->topViewController();
        return dynamic_cast<BaseWebViewController*>(top.get());
    }
    std::string shownUrl() const {
        auto* page = shownPage();
        return page ? page->urlString : std::string("(none)");
    }
    // -1 stands for no page or no model, which keeps it apart from the 0 that an id such as "abc"
    // gives.
    int64_t shownCpId() const {
        auto* page = shownPage();
        return page && page->cpModel ? page->cpModel->cpId : -1;
    }
    std::shared_ptr<BaseLogicViewController> screen;
    std::shared_ptr<BaseNavigationViewController> nav;
};

// The fourth argument chooses the path: true opens the page directly with the session, false first
// asks the server for a token. The stack is popped between steps, so each check sees only its own
// page.
TEST_F(LogicScreen, LearningAppPagesGetTheIdentityOrATokenAndTheRoleType) {
    signInTestRole();
    const std::string page = backend.baseUrl() + "/app?x={token}";
    // With the session: the identity joined through the one function, the placeholder kept.
    screen->goToWebviewWithCpIdOrAppId("12", page, "应用", true);
    letTimePass();
    ASSERT_TRUE(shownPage());
    // This compares with the shared function, and the next check pins part of the text itself, so
    // a change within that function cannot pass unnoticed.
    EXPECT_EQ(shownUrl(), UserInfoQuery::appendToURL(page));
    EXPECT_NE(shownUrl().find("&CityId=tz&UserId=7001"), std::string::npos);
    EXPECT_EQ(shownCpId(), 12);
    nav->popToRootViewController(false);
    // Another host never gets the identity.
    screen->goToWebviewWithCpIdOrAppId("12", std::string("http://elsewhere.test/app?{token}"), "应用", true);
    letTimePass();
    // The flag is true here as well, yet the address comes out unchanged, because its host is not
    // the backend's.
    EXPECT_EQ(shownUrl(), "http://elsewhere.test/app?{token}");
    nav->popToRootViewController(false);
    // Without the session: the token of command 10084 and the role type.
    reply(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd, {{"token", "t-9"}});
    screen->goToWebviewWithCpIdOrAppId("abc", backend.baseUrl() + "/app/{token}?r={RoleType}&s={RoleType}", "应用",
                                       false);
    // The page opens only once the reply with the token is in, so the test polls for it and does
    // not wait a fixed time.
    ASSERT_TRUE(WAIT_FOR(shownPage() != nullptr));
    // The token replaces {token}, and both {RoleType} marks become 2, the type of the test role;
    // replacing only the first would leave the second in the address.
    EXPECT_EQ(shownUrl(), backend.baseUrl() + "/app/t-9?r=2&s=2");
    EXPECT_EQ(shownCpId(), 0) << "a text that is no number";
    auto sent = bodiesFor(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd);
    // Exactly one request in the whole test so far shows that the two calls with the session never
    // asked for a token.
    ASSERT_EQ(sent.size(), 1u);
    // The server gets the id as the text it was given, though the page's model holds 0 for it.
    EXPECT_EQ(sent[0]["id"], "abc");
    nav->popToRootViewController(false);
    // No token in the reply: nothing opens.
    reply(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd, {{"other", 1}});
    screen->goToWebviewWithCpIdOrAppId("1", backend.baseUrl() + "/{token}", "应用", false);
    ASSERT_TRUE(WAIT_FOR(showsText(BaseLogicViewController::kAuthFailedText)));
    // The failure text is awaited first, because the absence of a page means something only after
    // the reply has been handled.
    EXPECT_FALSE(shownPage());
    // No address at all.
    screen->goToWebviewWithCpIdOrAppId("1", std::nullopt, "应用");
    EXPECT_TRUE(showsText(BaseLogicViewController::kQueueingText));
}

// A known or installed scheme goes to the system and opens no page; everything else, the empty
// address included, pushes the introduction page.
TEST_F(LogicScreen, OnlyKnownSchemesGoToTheSystemAndTheRestOpenTheIntroduction) {
    struct Case {
        const char* url;
        bool handedOver;
    } cases[] = {
        {.url = "https://example.test/a", .handedOver = true}, {.url = "tel://10086", .handedOver = true},
        {.url = "file:///etc/passwd", .handedOver = false},    {.url = "javascript:alert(1)", .handedOver = false},
        {.url = "quvapp://open", .handedOver = false},         {.url = "", .handedOver = false},
    };
    auto app = platform::ui::Application::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The list of opened addresses grows through the whole test, so each case compares with
        // the count taken just before it.
        const size_t before = app->openedURLs().size();
        screen->openAppWithUrlScheme(c.url);
        letTimePass();
        EXPECT_EQ(app->openedURLs().size(), before + (c.handedOver ? 1 : 0));
        if (c.handedOver) {
            EXPECT_EQ(app->openedURLs().back(), c.url);
            EXPECT_FALSE(shownPage());
        } else {
            ASSERT_TRUE(shownPage());
            EXPECT_EQ(shownUrl(), platform::Bundle::main().settingString(BaseLogicViewController::kIntroPageSetting));
        }
        // Without this pop, an introduction page left by one case would answer shownPage() in the
        // next.
        nav->popToRootViewController(false);
        letTimePass();
    }
    // An installed app's scheme counts once registered.
    app->registerInstalledScheme("quvapp");
    screen->openAppWithUrlScheme("quvapp://open");
    EXPECT_EQ(app->openedURLs().back(), "quvapp://open");
}

// The steps build on one another: the refusal of 2.0 is stored and used again, then cleared by
// 2.1, and the forced offer comes last because it never leaves the screen.
TEST_F(LogicScreen, TheVersionCheckFollowsItsPaths) {
    auto defaults = platform::UserDefaults::standard();
    // The JSON is taken by value, so the default can be filled in without touching the caller's
    // object. Only the forced step passes isHardUpgrade itself.
    auto offer = [&](nlohmann::json upgrade) {
        if (!upgrade.contains("isHardUpgrade")) upgrade["isHardUpgrade"] = false;
        reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kUpgradeCheckCmd, upgrade);
    };
    // Counts all the upgrade requests of the test so far, not those of one step.
    auto checks = [&] { return bodiesFor(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kUpgradeCheckCmd).size(); };
    // Searches every window and gives an empty pointer when no offer is up. It is called afresh
    // each time, as the view shown changes from step to step.
    auto pop = []() -> std::shared_ptr<TzPopView> {
        for (const auto& v : inWindows([](const platform::ui::View&) { return true; })) {
            if (auto found = std::dynamic_pointer_cast<TzPopView>(v)) return found;
        }
        return {};
    };
    int updates = 0;
    // Automatic, nothing new: silent. Manual: "当前已经是最新版本！".
    offer({{"hasNew", false}});
    std::string failure;
    BaseLogicViewController::upGradeAppByNewVersion(
        true, [&](const UpgradeModel&) { ++updates; }, [&](const std::string& text, int64_t) { failure = text; });
    // Waiting for either outcome lets a failed request end the wait at once, and the text of the
    // failure is then printed.
    ASSERT_TRUE(WAIT_FOR(updates == 1 || !failure.empty())) << failure;
    ASSERT_EQ(updates, 1) << failure;
    letTimePass();
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    BaseLogicViewController::upGradeAppByNewVersion(
        false, [&](const UpgradeModel&) { ++updates; }, nullptr);
    ASSERT_TRUE(WAIT_FOR(updates == 2));
    letTimePass();
    ASSERT_FALSE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts()[0]->message(), BaseLogicViewController::kUpToDateText);
    platform::ui::AlertView::visibleAlerts()[0]->dismissWithClickedButtonIndex(0, false);

    // Automatic, 2.0 offered and declined: remembered; 2.0 again shows nothing.
    offer({{"hasNew", true}, {"appVersion", "2.0"}, {"updateMsg", "新功能"}, {"downUrl", "https://example.test/d"}});
    BaseLogicViewController::upGradeAppByNewVersion(true, nullptr, nullptr);
    ASSERT_TRUE(WAIT_FOR(pop() != nullptr));
    letTimePass();
    EXPECT_TRUE(BaseLogicViewController::isUpgradePromptShowing());
    BaseLogicViewController::upGradeAppByNewVersion(true, nullptr, nullptr);
    letTimePass();
    // The automatic, the manual and the first 2.0 check make three. The call made while the offer
    // was up adds none.
    EXPECT_EQ(checks(), 3u) << "no check while the offer is up";
    ASSERT_TRUE(pop()->cancleButton());
    EXPECT_EQ(pop()->cancleButton()->titleForState(platform::ui::StateNormal), BaseLogicViewController::kLaterTitle);
    ASSERT_TRUE(tap(*pop()->cancleButton()));
    letTimePass();
    EXPECT_TRUE(defaults->boolForKey(BaseLogicViewController::kCancelUpdateKey));
    // The version is stored beside the flag, since the refusal holds for 2.0 alone.
    EXPECT_EQ(defaults->stringForKey(BaseLogicViewController::kCancelVersionKey), "2.0");
    BaseLogicViewController::upGradeAppByNewVersion(
        true, [&](const UpgradeModel&) { ++updates; }, nullptr);
    // An offer that stays away cannot be waited for, so the callback marks the point where the
    // check is done. It also shows that a refusal stops the offer, not the request.
    ASSERT_TRUE(WAIT_FOR(updates == 3));
    letTimePass();
    EXPECT_FALSE(pop());

    // 2.1 clears the refusal; "立即更新" on Wi-Fi opens the address.
    platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kReachableViaWiFi);
    offer({{"hasNew", true}, {"appVersion", "2.1"}, {"downUrl", "https://example.test/d"}});
    BaseLogicViewController::upGradeAppByNewVersion(true, nullptr, nullptr);
    ASSERT_TRUE(WAIT_FOR(pop() != nullptr));
    letTimePass();
    // 2.1 differs from the stored 2.0, so the flag is already cleared while the new offer is on
    // show, before any button is tapped.
    EXPECT_FALSE(defaults->boolForKey(BaseLogicViewController::kCancelUpdateKey));
    ASSERT_TRUE(tap(*pop()->confirmButton()));
    letTimePass();
    EXPECT_EQ(platform::ui::Application::shared()->openedURLs().back(), "https://example.test/d");
    EXPECT_FALSE(BaseLogicViewController::isUpgradePromptShowing());

    // Forced: no "以后再说"; the offer stays after "立即更新" and no later check runs.
    offer({{"hasNew", true}, {"isHardUpgrade", true}, {"appVersion", "3.0"}, {"downUrl", "file:///tmp/x"}});
    BaseLogicViewController::upGradeAppByNewVersion(true, nullptr, nullptr);
    ASSERT_TRUE(WAIT_FOR(pop() != nullptr));
    letTimePass();
    EXPECT_FALSE(pop()->cancleButton());
    // The address of the 2.1 step is already in the list, so only an unchanged count can show that
    // nothing new was opened.
    const size_t opened = platform::ui::Application::shared()->openedURLs().size();
    ASSERT_TRUE(tap(*pop()->confirmButton()));
    letTimePass();
    EXPECT_TRUE(pop()) << "a forced offer stays";
    EXPECT_EQ(platform::ui::Application::shared()->openedURLs().size(), opened) << "a file: address opens nothing";
    const size_t before = checks();
    BaseLogicViewController::upGradeAppByNewVersion(true, nullptr, nullptr);
    letTimePass();
    // The forced offer is still up, so the automatic check returns without a request, just as it
    // did under the first 2.0 offer.
    EXPECT_EQ(checks(), before);
}

TEST_F(LogicScreen, APersonOpensOnlyWhenTheContactsHoldHim) {
    signInTestRole();
    // The role's database with its tables, as a sign-in opens it.
    DBHelper::sharedDBHelper()->initWithRole(QuvGlobal::sharedQuvGlobal()->currentRole());
    // The tables are made in the database opened just before, and the insert below needs both to
    // be there.
    DBHelper::createAllTable();
    auto teacher = std::make_shared<PersonModel>();
    teacher->personId = 42;
    teacher->type = 1;
    teacher->name = "王老师";
    ASSERT_TRUE(PersonTable::sharedPersonTable()->inserPerson(*teacher));
    // The id matches the stored person but the type does not, so nothing may open. This goes
    // first, while the stack still holds only the logic screen.
    screen->openPersonDetailWithPersonId("42", 2);
    letTimePass();
    EXPECT_EQ(nav->topViewController(), screen) << "another type is another person";
    screen->openPersonDetailWithPersonId("42", 1);
    letTimePass();
    auto detail = std::dynamic_pointer_cast<PersonDetailViewController>(nav->topViewController());
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->person());
    EXPECT_EQ(detail->person()->name, "王老师");
}
