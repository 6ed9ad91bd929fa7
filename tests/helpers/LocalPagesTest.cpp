#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "helpers/BaseHelperH5Pages.h"
#include "helpers/H5TempPage.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "shell/BaseNavigationViewController.h"
#include "tests/platform_ui/UiFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Waiting.h"
#include "web/BaseH5TempViewController.h"

namespace fs = std::filesystem;
using platform::ui::AlertView;
using platform::ui::ViewController;
using quv::BaseH5TempViewController;
using quv::BaseHelperH5Pages;

namespace {

class LocalPages : public quv::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        nav = std::make_shared<quv::BaseNavigationViewController>(opener);
        window->setRootViewController(nav);
        letTimePass();
    }
    void letTimePass() { input.wait(platform::Duration(1000)); }
    static void signIn(std::optional<int32_t> roleType) {
        auto global = quv::QuvGlobal::sharedQuvGlobal();
        if (!roleType) {
            global->setCurrentRole(nullptr);
            return;
        }
        auto role = std::make_shared<quv::RoleModel>();
        role->roleType = *roleType;
        role->roleId = 12;
        global->setUserModel(std::make_shared<quv::UserModel>());
        global->setCurrentRole(role);
    }
    // The alert "敬请期待" is up (and is closed again); nothing was opened.
    void expectComingSoon() {
        const auto alerts = AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->title(), std::nullopt);
        EXPECT_EQ(alerts[0]->message(), std::optional<std::string>("敬请期待"));
        EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), std::optional<std::string>("确定"));
        alerts[0]->dismissWithClickedButtonIndex(0, false);
        letTimePass();
        EXPECT_EQ(nav->viewControllers().size(), 1u);
        EXPECT_FALSE(nav->presentedViewController());
    }

    std::shared_ptr<ViewController> opener = std::make_shared<ViewController>();
    std::shared_ptr<quv::BaseNavigationViewController> nav;
};

}  // namespace

TEST_F(LocalPages, EachTypeOpensItsFolderOnTheStack) {
    struct Case {
        int64_t type;
        std::optional<int32_t> roleType;
        std::string folder, title;
    } cases[] = {
        {1, 1, "H5/olwords", "在线客服--"},
        {2, 2, "H5/notice", "班级公告"},
        {3, 3, "H5/notice_school", "学校公告"},
        {4, 1, "H5/attendance", "考勤"},
        {4, 2, "H5/stuAttend", "考勤"},
        {4, 3, "H5/stuAttend", "考勤"},
        {4, std::nullopt, "H5/stuAttend", "考勤"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder + " " + std::to_string(c.roleType.value_or(-1)));
        signIn(c.roleType);
        BaseHelperH5Pages::pushH5TempPage(c.type, opener);
        letTimePass();
        ASSERT_EQ(nav->viewControllers().size(), 2u);
        auto page = std::dynamic_pointer_cast<BaseH5TempViewController>(nav->topViewController());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->h5TempPageType, c.type);
        EXPECT_EQ(page->directory, c.folder);
        EXPECT_EQ(page->title(), c.title);
        EXPECT_TRUE(AlertView::visibleAlerts().empty());
        // The page's own file is what the web view shows.
        ASSERT_TRUE(page->webView());
        ASSERT_TRUE(WAIT_FOR(!page->webView()->isLoading()));
        auto file = platform::sandbox::readFile(platform::Bundle::main().resourcePath() / c.folder / "index.html");
        ASSERT_TRUE(file);
        const std::string placeholder = BaseH5TempViewController::kUserInfoPlaceholder;
        const auto at = file->find(placeholder);
        ASSERT_NE(at, std::string::npos);
        file->replace(at, placeholder.size(), BaseH5TempViewController::getUserInfo());
        EXPECT_EQ(page->webView()->html(), *file);
        nav->popToRootViewController(false);
        letTimePass();
    }
}

TEST_F(LocalPages, TypesWithoutAPageScreenShowComingSoon) {
    signIn(1);
    for (int64_t type : {0, 5, 6, -1, 100}) {
        SCOPED_TRACE(type);
        BaseHelperH5Pages::pushH5TempPage(type, opener);
        expectComingSoon();
        BaseHelperH5Pages::pushH5TempPage(type, opener, false);
        expectComingSoon();
    }
}

TEST_F(LocalPages, WithoutThePushFlagThePageComesModallyInItsOwnStack) {
    signIn(2);
    BaseHelperH5Pages::pushH5TempPage(3, opener, false);
    letTimePass();
    EXPECT_EQ(nav->viewControllers().size(), 1u) << "nothing pushed";
    auto presented = std::dynamic_pointer_cast<quv::BaseNavigationViewController>(nav->presentedViewController());
    ASSERT_TRUE(presented);
    ASSERT_EQ(presented->viewControllers().size(), 1u);
    auto page = std::dynamic_pointer_cast<BaseH5TempViewController>(presented->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->directory, "H5/notice_school");
    EXPECT_FALSE(presented->isNavigationBarHidden());
    presented->view()->layoutIfNeeded();
    auto titleLabel = presented->navigationBar()->titleLabel();
    ASSERT_TRUE(titleLabel);
    EXPECT_EQ(titleLabel->text(), "学校公告") << "the title in the page's own bar";
    EXPECT_FALSE(titleLabel->isHidden());
}

// A build whose class-notice folder lost its page.
TEST_F(LocalPages, AFolderWithoutItsPageShowsComingSoon) {
    const fs::path copy = platform::sandbox::tmp() / "resources";
    fs::copy(platform::Bundle::main().resourcePath(), copy, fs::copy_options::recursive);
    fs::remove(copy / "H5/notice/index.html");
    EXPECT_EQ(quv::test::runTestInChildProcess("LocalPages.MissingPageChild", {{"QUV_RESOURCES", copy.string()}}), 0);
}

TEST_F(LocalPages, MissingPageChild) {
    if (!quv::test::isChildProcess()) GTEST_SKIP() << "runs in a child process";
    signIn(2);
    BaseHelperH5Pages::pushH5TempPage(2, opener);
    expectComingSoon();
    BaseHelperH5Pages::pushH5TempPage(3, opener);
    letTimePass();
    EXPECT_EQ(nav->viewControllers().size(), 2u) << "the school notices still open";
}
