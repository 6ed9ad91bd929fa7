// The client as scripts/run starts it: the local sample back end in its own
// process, the client started against it, and a person signing in as the
// sample school's teacher through the login screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "application/AppDelegate.h"
#include "login/IntroduceView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "session/QuvGlobal.h"
#include "shell/base/ScreenClass.h"
#include "tests/login/LoginFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/TestPaths.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

class SampleSignIn : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        // The client makes its own main window.
        window->setTag(0);
        window->setHidden(true);
    }
    void TearDown() override {
        if (pid_ > 0) {
            EXPECT_EQ(stopChildProcess(pid_), 0);
        }
        LoginTest::TearDown();
    }
    // Starts the sample back end speaking the edition's envelope and points the client at it.
    bool startSampleBackend(const std::string& edition) {
        std::filesystem::path portFile = platform::sandbox::root() / "sample.port";
        pid_ = startProgram({sampleBackendBinary(), "--port-file", portFile.string(), "--edition", edition});
        if (pid_ <= 0) return false;
        if (!waitUntil([&] { return std::filesystem::exists(portFile) && std::filesystem::file_size(portFile) > 0; }))
            return false;
        std::ifstream in(portFile);
        int port = 0;
        in >> port;
        if (port <= 0) return false;
        platform::Bundle::setServerOverrideForTesting("http://127.0.0.1:" + std::to_string(port));
        return true;
    }
    void signInWith(const std::shared_ptr<FirstLoginViewController>& login, const std::string& account,
                    const std::string& password) {
        ASSERT_TRUE(retype(*login->accountRow(), account));
        ASSERT_TRUE(retype(*login->passwordRow(), password));
        login->view()->endEditing(true);
        ASSERT_TRUE(tap(*login->loginButton()));
    }

private:
    int pid_ = -1;
};

TEST_F(SampleSignIn, TheSampleTeacherSignsInThroughTheLoginScreenOntoTheDesk) {
    runAs("QuvTarsel");
    ASSERT_TRUE(startSampleBackend("QuvTarsel"));
    const json teacher = SampleSchool::accountOfRoleType(1);
    ASSERT_TRUE(teacher.is_object());
    const std::string account = teacher["account"];
    const std::string password = teacher["password"];

    platform::UserDefaults::standard()->setBool(true, IntroduceView::kShowGuidanceKey);
    auto delegate = AppDelegate::install();
    platform::ui::Application::shared()->finishLaunching();
    wait(3000);
    settle();

    auto login = openLogin();
    ASSERT_TRUE(login);
    ASSERT_TRUE(loginWindowShown());

    // A wrong password: the server's own text, and the window stays.
    signInWith(login, account, password + "x");
    ASSERT_TRUE(waitUntil([&] { return overlaysShow("账号或密码错误"); })) << ::testing::PrintToString(overlayTexts());
    EXPECT_TRUE(loginWindowShown());
    clearOverlays();

    signInWith(login, account, password);
    ASSERT_TRUE(waitUntil([] {
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        return role && role->isTeacher();
    })) << ::testing::PrintToString(overlayTexts());
    settle();
    EXPECT_FALSE(loginWindowShown());
    auto tabs = delegate->tabBarCtr();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    auto desk = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabs->viewControllers().at(0));
    ASSERT_TRUE(desk && desk->topViewController());
    EXPECT_EQ(screenClassName(*desk->topViewController()), "DeskMainViewController");
    delegate->window()->setHidden(true);
}

}  // namespace
