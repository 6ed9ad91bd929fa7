#pragma once
// The messages tab and the conversation list on a main window over a
// virtual clock, driven through the event layer, against the sample school
// served in-process on the loopback back end. Screens that the tab opens by
// name are stand-ins that record what they were given.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "session/UserManager.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/RouteHelper.h"
#include "shell/base/BaseViewController.h"
#include "shell/base/ScreenClass.h"
#include "tests/support/CaseRecord.h"
#include "tests/support/Outcome.h"
#include "tests/support/ReplacedFactories.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// What a stand-in was opened as: the name it stands for and the route's values.
struct Opened {
    std::string screen;
    RouteParameters parameters;
};
inline std::vector<Opened>& opened() {
    static CaseRecord<std::vector<Opened>> list;
    return *list;
}

// A screen under a later screen's name: it records its opening.
class StandInScreen : public BaseViewController {};

// A route under a later screen's name: records the values and pushes a stand-in titled with the name.
class StandInRoute : public BaseRoute {
public:
    explicit StandInRoute(std::string screen) : screen_(std::move(screen)) {}
    void navigationToViewControllerAction() override {
        opened().push_back({screen_, parameters});
        auto standIn = std::make_shared<StandInScreen>();
        standIn->setTitle(screen_);
        pushTarget(standIn);
    }

private:
    std::string screen_;
};

class MessageCentreTest : public ShellTest {
protected:
    // The names the tab and the list open (by route or by class name).
    static const std::vector<std::string>& standInNames() {
        static const std::vector<std::string> names = {
            "HomeworkMainViewController",    "MsgNotifyViewControllerContainer",  "SchoolNoticeViewController",
            "YqChatViewController",          "AddressBookMainViewController",     "SendNewMessageViewController",
            "PublishHomeworkViewController", "TeacherHomeworkListViewController", "ClassAlbumDetailViewController",
            "ClassAlbumListViewController",  "MessageViewControllerContainer",    "SendNotifyViewController",
            "DiscussionGroupViewController", "NewDiscussionGroupViewController",  "PublishSchoolNoticeViewController"};
        return names;
    }
    void SetUp() override {
        ShellTest::SetUp();
        opened().clear();
        for (const auto& name : standInNames()) {
            const std::string route = std::string(BaseRoute::kRouteClassFormat) + name;
            replacedRoutes_.replace(route, [name] { return std::make_shared<StandInRoute>(name); });
            replacedScreens_.replace(name, [name] {
                opened().push_back({name, {}});
                auto standIn = std::make_shared<StandInScreen>();
                standIn->setTitle(name);
                return std::static_pointer_cast<platform::ui::ViewController>(standIn);
            });
        }
        serveAs("");
        unread = std::make_shared<std::vector<bool>>();
        platform::NotificationCenter::defaultCenter()->addObserver(
            this, MsgModuleData::kUnreadMessageNotification, [list = unread](const platform::Notification& n) {
                if (const bool* flag = std::any_cast<bool>(&n.object)) list->push_back(*flag);
            });
    }
    void TearDown() override {
        platform::NotificationCenter::defaultCenter()->removeObserver(this);
        UserManager::sharedUserManager()->stopMessagePolling();
        ShellTest::TearDown();
        // The real screens come back for the tests that follow in this process.
        replacedRoutes_.restore();
        replacedScreens_.restore();
    }

    // Serves a fresh sample school in the edition (the running one for ""), whose paths it speaks.
    void serveAs(const std::string& edition) {
        if (!edition.empty()) runAs(edition);
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
    }
    // Signs in the sample account of the role type through the login command.
    void signIn(int roleType) {
        std::string failure;
        ASSERT_TRUE(SampleSchool::signInAs(roleType, &failure)) << failure;
        UserManager::sharedUserManager()->stopMessagePolling();
        // The role's address book, so that its group conversations count.
        auto contacts = Outcome<std::vector<std::shared_ptr<GroupInfo>>>::make();
        ContactModuleData::requestGetContact(1, true, contacts->start(), contacts->success(), contacts->failure());
        ASSERT_TRUE(waitFor(*contacts));
        // The download that the sign-in started itself may still rewrite the tables.
        drain();
    }
    // One pull of the role's new messages, stored before it returns.
    void pull() {
        auto heard = Outcome<nlohmann::json>::make();
        MsgModuleData::requestMsg(heard->start(), heard->success(), heard->failure());
        ASSERT_TRUE(waitFor(*heard));
        ASSERT_EQ(heard->successes, 1) << heard->text;
        letTimePass();
    }
    // Lets the private queues finish and their results reach the screen.
    // (a notification on the main queue, the rows built on a private queue, published on the main queue).
    void drain() {
        WAIT_FOR(nothingUnderWay());
        letTimePass(300);
        WAIT_FOR(nothingUnderWay());
        letTimePass(300);
    }

    std::vector<std::string> openedNames() const {
        std::vector<std::string> names;
        for (const auto& each : opened()) names.push_back(each.screen);
        return names;
    }
    platform::ui::ViewController* top() const { return nav ? nav->topViewController().get() : nullptr; }

    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<std::vector<bool>> unread;

private:
    ReplacedFactories<RouteRegistry> replacedRoutes_;
    ReplacedFactories<ScreenRegistry> replacedScreens_;
};

}  // namespace quv::test
