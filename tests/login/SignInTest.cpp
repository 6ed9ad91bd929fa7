// Signing in on the login screen against the loopback back end: the
// validation texts and what is sent, the button's two states, one role
// closing the window and the notifications in their order, the role
// chooser for no role and several, the tabs under the window, a web page's
// sign-in, the waiting app, the failure text, and the account-state check.
#include <gtest/gtest.h>

#include "core-session/QuvGlobal.h"
#include "core-session/UserModel.h"
#include "login/FindPasswordViewController.h"
#include "login/LoginNotifications.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "settings/ChangeRoleViewController.h"
#include "settings/PersonalCenterViewController.h"
#include "tests/login/LoginFixture.h"
#include "tests/login/TypedCredential.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;

namespace {

class SignIn : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        auto center = platform::NotificationCenter::defaultCenter();
        for (const char* name :
             {notification::kJoinClassWayLogin, notification::kLogin, notification::kThirdPartyLoginSuccess}) {
            center->addObserver(this, name, [this, name](const platform::Notification&) {
                heard.push_back(std::string(name) + (loginWindowShown() ? " (window open)" : ""));
            });
        }
    }
    void TearDown() override {
        platform::NotificationCenter::defaultCenter()->removeObserver(this);
        QuvGlobal::sharedQuvGlobal()->setIsThirdPartyNotLogin(false);
        LoginTest::TearDown();
    }
    // Types the account and then the password, and taps the login button.
    void signInWith(const std::shared_ptr<FirstLoginViewController>& login, const std::string& account,
                    const std::string& password) {
        ASSERT_TRUE(retype(*login->accountRow(), account));
        ASSERT_TRUE(retype(*login->passwordRow(), password));
        login->view()->endEditing(true);
        ASSERT_TRUE(tap(*login->loginButton()));
    }
    std::vector<std::string> heard;
};

TEST_F(SignIn, ValidationStopsBadInputAndWhatIsTypedIsSentAsItStands) {
    struct Case {
        const char* edition;
        std::string account, password;
        std::string prompt;       // the text shown instead of sending
        std::string sentAccount;  // what reaches the server otherwise
    } cases[] = {
        {.edition = "QuvWendaro", .account = "", .password = "pw", .prompt = "请输入账号"},
        {.edition = "QuvWendaro", .account = "   ", .password = "pw", .prompt = "请输入账号"},
        {.edition = "QuvWendaro", .account = "user", .password = "", .prompt = "密码不能为空"},
        {.edition = "QuvWendaro", .account = "user", .password = "   ", .prompt = "密码不能为空"},
        {.edition = "QuvWendaro", .account = "user", .password = " p w ", .sentAccount = "user"},
        {.edition = "QuvSorvik", .account = "", .password = "pw", .prompt = "请填写正确的手机号"},
        {.edition = "QuvSorvik", .account = "2381234567", .password = "pw", .prompt = "请填写正确的手机号"},
        {.edition = "QuvSorvik", .account = "13812345678", .password = "", .prompt = "密码不能为空"},
        {.edition = "QuvSorvik", .account = "13812345678", .password = "pw 1", .sentAccount = "13812345678"},
        {.edition = "QuvTarsel", .account = "t-user", .password = "秘密 1", .sentAccount = "t-user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " [" + c.account + "] [" + c.password + "]");
        runAs(c.edition);
        replyFailure(DataConfig::GET_USER_MODULE(), UserModuleData::kLoginCmd, 0, "账号或密码错误");
        backend.clearRequests();
        auto login = openLogin();
        signInWith(login, c.account, c.password);
        if (!c.prompt.empty()) {
            EXPECT_TRUE(overlaysShow(c.prompt)) << ::testing::PrintToString(overlayTexts());
            EXPECT_TRUE(login->loginButton()->isEnabled());
            letTimePass(200);
            EXPECT_TRUE(userBodies(UserModuleData::kLoginCmd).empty());
        } else {
            ASSERT_TRUE(WAIT_FOR(overlaysShow("账号或密码错误")));
            auto bodies = userBodies(UserModuleData::kLoginCmd);
            ASSERT_EQ(bodies.size(), 1u);
            EXPECT_EQ(typedCredential(bodies[0]["username"]), c.sentAccount);
            EXPECT_EQ(typedCredential(bodies[0]["password"]), c.password);
            EXPECT_EQ(login->loginButton()->currentTitle(), "登 录");
            EXPECT_TRUE(login->loginButton()->isEnabled());
            EXPECT_TRUE(loginWindowShown()) << "a failure leaves the screen as it was";
            // What the start block remembered stays.
            EXPECT_EQ(UserModuleData::getAccountNo(), c.sentAccount);
            EXPECT_EQ(UserModuleData::getPassword(), c.password);
        }
        login->popViewController();
        clearOverlays();
    }
}

TEST_F(SignIn, OneRoleClosesTheWindowAndLeavesTheMainInterfaceOnItsFirstTab) {
    runAs("QuvTarsel");
    auto main = mainInterfaceOnADeeperScreen();
    replyLogin({1});
    auto hold = backend.hold(commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kLoginCmd));
    auto login = openLogin();
    signInWith(login, "teacher", "pw");
    ASSERT_TRUE(backend.waitForRequests(commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kLoginCmd), 1));
    EXPECT_EQ(login->loginButton()->currentTitle(), "正在登录……");
    EXPECT_FALSE(login->loginButton()->isEnabled());
    EXPECT_FALSE(tap(*login->loginButton()) && userBodies(UserModuleData::kLoginCmd).size() > 1);
    hold.release();
    ASSERT_TRUE(WAIT_FOR(!heard.empty()));
    letTimePass();
    EXPECT_EQ(userBodies(UserModuleData::kLoginCmd).size(), 1u) << "the disabled button sent nothing more";
    EXPECT_EQ(heard, (std::vector<std::string>{"joinClassWayLogin (window open)", "cn.nerbo.quv.login (window open)"}));
    EXPECT_FALSE(loginWindowShown());
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(main.tabs->selectedIndex(), 0u);
    EXPECT_EQ(main.second->viewControllers().size(), 1u) << "the tab that was shown is back at its root";
    EXPECT_EQ(login->loginButton()->currentTitle(), "登 录");
    EXPECT_EQ(QuvGlobal::sharedQuvGlobal()->currentRole()->roleId, 1);
    EXPECT_EQ(UserModuleData::getAccountNo(), "teacher");
    EXPECT_EQ(UserModuleData::getPassword(), "pw");
}

TEST_F(SignIn, AWaitingAppHearsOnlyAfterTheWindowClosed) {
    struct Case {
        bool waiting;
        std::vector<std::string> heard;
    } cases[] = {
        {.waiting = true,
         .heard = {"joinClassWayLogin (window open)", "cn.nerbo.quv.login (window open)",
                   "cn.nerbo.quv.kThirdPartyLoginSuccessNotifyKey"}},
        {.waiting = false, .heard = {"joinClassWayLogin (window open)", "cn.nerbo.quv.login (window open)"}},
    };
    runAs("QuvTarsel");
    replyLogin({2});
    for (const auto& c : cases) {
        heard.clear();
        QuvGlobal::sharedQuvGlobal()->setIsThirdPartyNotLogin(c.waiting);
        auto login = openLogin();
        signInWith(login, "parent", "pw");
        ASSERT_TRUE(WAIT_FOR(heard.size() >= 2));
        letTimePass();
        EXPECT_EQ(heard, c.heard) << c.waiting;
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    }
}

TEST_F(SignIn, NoRoleOrSeveralOpenTheChooserInsideTheWindow) {
    struct Case {
        std::vector<int> roles;
    } cases[] = {{.roles = {1, 2}}, {.roles = {}}};
    runAs("QuvTarsel");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roles.size());
        heard.clear();
        auto main = mainInterfaceOnADeeperScreen();
        replyLogin(c.roles);
        QuvGlobal::sharedQuvGlobal()->setIsThirdPartyNotLogin(true);
        auto login = openLogin();
        signInWith(login, "many", "pw");
        ASSERT_TRUE(WAIT_FOR(!heard.empty()));
        letTimePass();
        EXPECT_EQ(heard, (std::vector<std::string>{"joinClassWayLogin (window open)"})) << "no role is current yet";
        EXPECT_TRUE(loginWindowShown());
        auto chooser = std::dynamic_pointer_cast<ChangeRoleViewController>(loginStack()->topViewController());
        ASSERT_TRUE(chooser);
        EXPECT_FALSE(chooser->isShowRefreshRoleButton);
        EXPECT_FALSE(showsText(ChangeRoleViewController::kRefreshTitle));
        EXPECT_EQ(chooser->roles().size(), c.roles.size());
        EXPECT_EQ(chooser->tableView()->numberOfRowsInSection(0), static_cast<long>(c.roles.size()));
        EXPECT_EQ(main.tabs->selectedIndex(), 0u) << "the main interface is already on its first tab";
        EXPECT_EQ(login->loginButton()->currentTitle(), "登 录");
        if (c.roles.empty()) {
            login->popViewController();
            letTimePass();
            continue;
        }
        // Choosing the second role switches to it and closes the window; the waiting app hears afterwards.
        auto cell = chooser->tableView()->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(1, 0));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(tap(*cell));
        letTimePass();
        EXPECT_FALSE(loginWindowShown());
        EXPECT_EQ(QuvGlobal::sharedQuvGlobal()->currentRole()->roleId, 2);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), "cn.nerbo.quv.kThirdPartyLoginSuccessNotifyKey");
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    }
}

TEST_F(SignIn, ASignInAskedForByAWebPageLeavesThePageWhereItWas) {
    struct Case {
        const char* edition;
        bool fromWebPage;
        bool tabsStay;
    } cases[] = {
        {.edition = "QuvTarsel", .fromWebPage = true, .tabsStay = true},
        {.edition = "QuvTarsel", .fromWebPage = false, .tabsStay = false},
        {.edition = "QuvWendaro", .fromWebPage = true, .tabsStay = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + (c.fromWebPage ? " web page" : ""));
        runAs(c.edition);
        replyLogin({2});
        heard.clear();
        auto main = mainInterfaceOnADeeperScreen();
        auto login = openLogin();
        if (c.fromWebPage) platform::NotificationCenter::defaultCenter()->post(notification::kNoPopToRootVCAction);
        signInWith(login, "parent", "pw");
        ASSERT_TRUE(WAIT_FOR(!heard.empty()));
        letTimePass();
        EXPECT_FALSE(loginWindowShown());
        EXPECT_EQ(main.tabs->selectedIndex(), c.tabsStay ? 1u : 0u);
        EXPECT_EQ(main.second->viewControllers().size(), c.tabsStay ? 2u : 1u);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    }
}

TEST_F(SignIn, TheAccountStateCheckActsOnEachStatus) {
    struct Case {
        int status;
        std::vector<std::string> prompts;
        bool activation, signsIn, alert;
    } cases[] = {
        {.status = 1, .prompts = {"温馨提示", "您是第一次登录，请设置密码"}, .activation = true},
        {.status = 2, .prompts = {}, .signsIn = true},
        {.status = 3, .prompts = {}, .alert = true},
        {.status = 4, .prompts = {"温馨提示", "抱歉，该用户已被注销"}},
        {.status = 7, .prompts = {"温馨提示", "未知状态"}},
    };
    runAs("QuvKesmar");
    replyLogin({2});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        heard.clear();
        backend.clearRequests();
        UserModuleData::saveAccountNo(std::string("13800000001"), std::string("old"));
        reply(DataConfig::GET_USER_MODULE(), UserModuleData::kCheckAccountStateCmd, {{"status", c.status}});
        auto login = openLogin();
        signInWith(login, "13800000002", "new pw");
        ASSERT_TRUE(waitFor("the sign-in's outcome", [&] {
            if (c.signsIn) return heard.size() >= 2;
            if (c.alert) return !platform::ui::AlertView::visibleAlerts().empty();
            return overlaysShow(c.prompts.back());
        }));
        letTimePass();
        auto checks = userBodies(UserModuleData::kCheckAccountStateCmd);
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks[0]["account"], "13800000002");
        EXPECT_EQ(UserModuleData::getAccountNo(), "13800000002") << "the checked account is remembered";
        EXPECT_EQ(userBodies(UserModuleData::kLoginCmd).size(), c.signsIn ? 1u : 0u);
        if (c.signsIn) {
            EXPECT_EQ(typedCredential(userBodies(UserModuleData::kLoginCmd)[0]["password"]), "new pw");
            EXPECT_TRUE(login->hadAccountAndPassword);
        } else {
            EXPECT_EQ(UserModuleData::getPassword(), "") << "a new account forgets the old password";
        }
        auto top = loginStack() ? loginStack()->topViewController() : nullptr;
        auto activation = std::dynamic_pointer_cast<FindPasswordViewController>(top);
        EXPECT_EQ(activation != nullptr, c.activation);
        if (activation) {
            EXPECT_EQ(activation->vcType, FindPasswordViewController::kActivation);
        }
        if (c.alert) {
            auto alert = platform::ui::AlertView::visibleAlerts().front();
            EXPECT_EQ(alert->title(), "温馨提示");
            EXPECT_EQ(alert->message(), "您输入的帐号不存在，请重新输入或立即注册!");
            EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
            EXPECT_EQ(alert->buttonTitleAtIndex(1), "立即注册");
            alert->dismissWithClickedButtonIndex(0, false);
        }
        if (loginScreen()) loginScreen()->popViewController();
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        clearOverlays();
    }
}

TEST_F(SignIn, ASameAccountSignedInBeforeSkipsTheCheckAndAnEmptyOneIsRefused) {
    runAs("QuvKesmar");
    replyLogin({2});
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kCheckAccountStateCmd, {{"status", 2}});
    UserModuleData::saveAccountNo(std::string("13800000001"), std::string("pw"));
    auto login = openLogin();
    ASSERT_TRUE(tap(*login->loginButton()));
    ASSERT_TRUE(WAIT_FOR(heard.size() >= 2));
    letTimePass();
    EXPECT_FALSE(loginWindowShown());
    EXPECT_TRUE(userBodies(UserModuleData::kCheckAccountStateCmd).empty());
    EXPECT_EQ(userBodies(UserModuleData::kLoginCmd).size(), 1u);

    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    login = openLogin();
    signInWith(login, "", "pw");
    EXPECT_TRUE(overlaysShow("请输入账号"));
    letTimePass(200);
    EXPECT_TRUE(userBodies(UserModuleData::kCheckAccountStateCmd).empty());
}

TEST_F(SignIn, OneEditionsParentsGetThePersonalCentresServiceAlert) {
    struct Case {
        const char* edition;
        int roleType;
        bool alert;
    } cases[] = {
        {.edition = "QuvLunvar", .roleType = 2, .alert = true},
        {.edition = "QuvLunvar", .roleType = 1, .alert = false},
        {.edition = "QuvTarsel", .roleType = 2, .alert = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.roleType));
        runAs(c.edition);
        heard.clear();
        auto centre = std::make_shared<PersonalCenterViewController>();
        auto tabs = std::make_shared<platform::ui::TabBarController>();
        tabs->setViewControllers(
            {std::make_shared<BaseNavigationViewController>(std::make_shared<BaseViewController>())});
        window->setRootViewController(std::make_shared<platform::ui::DrawerController>(
            tabs, std::make_shared<BaseNavigationViewController>(centre)));
        letTimePass();
        replyLogin({c.roleType});
        auto login = openLogin();
        signInWith(login, "someone", "pw");
        ASSERT_TRUE(WAIT_FOR(heard.size() >= 2));
        letTimePass();
        const auto alerts = platform::ui::AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), c.alert ? 1u : 0u);
        if (c.alert) {
            EXPECT_EQ(alerts.front()->message(), PersonalCenterViewController::kParentServiceMessage);
            EXPECT_EQ(alerts.front()->buttonTitleAtIndex(1), "订购");
            alerts.front()->dismissWithClickedButtonIndex(0, false);
            letTimePass();
        }
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    }
}

}  // namespace
