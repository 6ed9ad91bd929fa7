// The client as scripts/run starts it: the local sample back end in its own
// process, the client started against it, and a person signing in through
// the login screen as the sample school's teacher, and as the account with
// two roles, choosing a role and changing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "application/AppDelegate.h"
#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "login/IntroduceView.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "session/UserManager.h"
#include "settings/ChangeRoleViewController.h"
#include "settings/PersonalCenterViewController.h"
#include "shell/base/ScreenClass.h"
#include "tests/login/LoginFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/PollingSync.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/TestPaths.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

class SampleSignIn : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        leaveMainWindowToClient();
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
        if (!WAIT_FOR(std::filesystem::exists(portFile) && std::filesystem::file_size(portFile) > 0)) return false;
        std::ifstream in(portFile);
        int port = 0;
        in >> port;
        if (port <= 0) return false;
        markPortOpened(port);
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

    // Lays the windows out as the screen will draw them (table rows included).
    static void layOut() {
        for (const auto& w : platform::ui::Window::windows()) w->layoutIfNeeded();
    }
    // Starts the client as a person finds it after the guide.
    std::shared_ptr<AppDelegate> launch() {
        platform::UserDefaults::standard()->setBool(true, IntroduceView::kShowGuidanceKey);
        auto delegate = AppDelegate::install();
        platform::ui::Application::shared()->finishLaunching();
        letTimePass(3000);
        letTimePass();
        return delegate;
    }

private:
    int pid_ = -1;
};

// What the current role sees of its own: the leaf groups of its address
// book and the texts of its one-to-one messages in its database.
struct RoleData {
    std::set<std::string> addressBook;
    std::set<std::string> messages;
};

RoleData currentRoleData() {
    RoleData data;
    if (auto role = QuvGlobal::sharedQuvGlobal()->currentRole()) {
        for (const auto& group : role->cacheContacts) data.addressBook.insert(group->name.value_or(""));
    }
    for (const auto& message : MsgModuleData::getMessagesByChatId(std::nullopt, sendType::kPerson, true))
        data.messages.insert(message->content.value_or(""));
    return data;
}

TEST_F(SampleSignIn, TheSampleTeacherSignsInThroughTheLoginScreenOntoTheDesk) {
    runAs("QuvTarsel");
    ASSERT_TRUE(startSampleBackend("QuvTarsel"));
    const json teacher = SampleSchool::accountOfRoleType(1);
    ASSERT_TRUE(teacher.is_object());
    const std::string account = teacher["account"];
    const std::string password = teacher["password"];

    auto delegate = launch();
    auto login = openLogin();
    ASSERT_TRUE(login);
    ASSERT_TRUE(loginWindowShown());

    // A wrong password: the server's own text, and the window stays.
    signInWith(login, account, password + "x");
    ASSERT_TRUE(WAIT_FOR(overlaysShow("账号或密码错误"))) << ::testing::PrintToString(overlayTexts());
    EXPECT_TRUE(loginWindowShown());
    clearOverlays();

    signInWith(login, account, password);
    ASSERT_TRUE(waitFor("role && role->isTeacher()", [] {
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        return role && role->isTeacher();
    })) << ::testing::PrintToString(overlayTexts());
    letTimePass();
    EXPECT_FALSE(loginWindowShown());
    auto tabs = delegate->tabBarCtr();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    auto desk = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabs->viewControllers().at(0));
    ASSERT_TRUE(desk && desk->topViewController());
    EXPECT_EQ(screenClassName(*desk->topViewController()), "DeskMainViewController");
    delegate->window()->setHidden(true);
}

TEST_F(SampleSignIn, TheTwoRoleAccountChoosesItsParentRoleThenChangesToItsTeacherRoleEachWithItsOwnData) {
    runAs("QuvTarsel");
    ASSERT_TRUE(startSampleBackend("QuvTarsel"));
    const json account = SampleSchool::accountWithSeveralRoles();
    ASSERT_TRUE(account.is_object());
    auto delegate = launch();
    auto login = openLogin();
    ASSERT_TRUE(login);
    signInWith(login, account["account"], account["password"]);

    // The role chooser over the login screen lists both roles by school and class.
    std::shared_ptr<ChangeRoleViewController> chooser;
    ASSERT_TRUE(waitFor("chooser != nullptr", [&] {
        auto stack = loginStack();
        chooser = stack ? std::dynamic_pointer_cast<ChangeRoleViewController>(stack->topViewController()) : nullptr;
        return chooser != nullptr;
    })) << ::testing::PrintToString(overlayTexts());
    letTimePass();
    layOut();
    ASSERT_EQ(chooser->roles().size(), 2u);
    // Each row shows its school and its class apart.
    const std::string teacherRow = "三年级二班", parentRow = "三年级一班";
    for (const auto& text : {teacherRow, parentRow, std::string("青禾实验小学")})
        EXPECT_TRUE(platform::ui::EventInjector::findByText(text, chooser->view().get())) << text;

    struct Step {
        int32_t roleType;
        std::string row;  // the chooser's row to tap
        std::set<std::string> addressBook;
        std::string ownMessage, otherRolesMessage;
    };
    const std::vector<Step> steps = {
        {.roleType = 2,
         .row = parentRow,
         .addressBook = {"青禾实验小学教师", "三年级一班家长", "三年级一班"},
         .ownMessage = "赵小禾妈妈您好，小禾今天数学课上回答问题很积极。",
         .otherRolesMessage = "赵老师好，一鸣明天上午去医院复查，想请半天假。"},
        {.roleType = 1,
         .row = teacherRow,
         .addressBook = {"青禾实验小学教师", "三年级二班家长", "三年级二班", "三年级教研组"},
         .ownMessage = "赵老师好，一鸣明天上午去医院复查，想请半天假。",
         .otherRolesMessage = "赵小禾妈妈您好，小禾今天数学课上回答问题很积极。"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.roleType);
        if (step.roleType == 1) {
            // The personal centre's "切换角色" opens the list over the drawer.
            delegate->drawer()->openLeft(false);
            letTimePass();
            auto centre = PersonalCenterViewController::shownIn(delegate->drawer().get());
            ASSERT_TRUE(centre);
            layOut();
            auto changeRow = platform::ui::EventInjector::findByText("切换角色", centre->view().get());
            ASSERT_TRUE(changeRow);
            tap(*changeRow);
            letTimePass();
            auto shown = std::dynamic_pointer_cast<platform::ui::NavigationController>(
                delegate->drawer()->presentedViewController());
            ASSERT_TRUE(shown);
            chooser = std::dynamic_pointer_cast<ChangeRoleViewController>(shown->topViewController());
            ASSERT_TRUE(chooser);
            EXPECT_FALSE(delegate->drawer()->isLeftOpen()) << "the panel closes first";
        }
        layOut();
        // A tap on the row's text lands on its cell.
        auto row = platform::ui::EventInjector::findByText(step.row, chooser->view().get());
        ASSERT_TRUE(row);
        tap(*row);
        ASSERT_TRUE(waitFor("role && role->roleType == step.roleType", [&] {
            auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
            return role && role->roleType == step.roleType;
        }));
        letTimePass();
        EXPECT_FALSE(loginWindowShown());
        EXPECT_FALSE(showsText(ChangeRoleViewController::kTitle));

        // The role's own address book, then its own messages at the next poll.
        ASSERT_TRUE(WAIT_FOR(currentRoleData().addressBook == step.addressBook))
            << ::testing::PrintToString(currentRoleData().addressBook);
        ASSERT_TRUE(WAIT_FOR(UserManager::sharedUserManager()->pollingTimer() != nullptr));
        letTimePass(UserManager::kPollingSeconds * 1000);
        ASSERT_TRUE(syncWithPollingThread());
        ASSERT_TRUE(WAIT_FOR(currentRoleData().messages.count(step.ownMessage) == 1))
            << ::testing::PrintToString(currentRoleData().messages);
        EXPECT_EQ(currentRoleData().messages.count(step.otherRolesMessage), 0u);
    }
    UserManager::sharedUserManager()->stopMessagePolling();
    delegate->window()->setHidden(true);
}

}  // namespace
