// The role list through the event layer against the loopback back end: its
// rows by edition, switching with the notifications, the database and the
// session's moments in order, closing after every choice, and in one
// edition editing, deleting (its refusals, the role deleted by its ids, the
// session ending with the last role) and refreshing.
#include <gtest/gtest.h>

#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "login/LoginNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "session/SessionEvents.h"
#include "session/UserModuleData.h"
#include "settings/ChangeRoleLook.h"
#include "settings/ChangeRoleViewController.h"
#include "settings/PlayerView.h"
#include "tests/settings/CentreFixture.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;

namespace {

// The teacher and the parent share the name "赵敏", so a name alone does not tell their rows apart.
// The ids matter beyond this list: they are the roleId expected in the delete request, and 8000
// plus the id is the joinId.
const CentreRole kRoleTeacher{.id = 5003, .type = 1, .name = "赵敏", .className = "三年级二班", .canDelete = true};
const CentreRole kRoleParent{.id = 6006, .type = 2, .name = "赵敏", .className = "三年级一班", .canDelete = true};
const CentreRole kRoleStudent{.id = 7004, .type = 3, .name = "赵小禾", .className = ""};

// Fixture for the role list: each test picks an edition with runAs, signs in the roles, presents
// the list and then acts on its rows. What the tests check lives partly in the view and partly in
// the shared QuvGlobal user, which both the list and accountRoleIds read.
class RoleList : public CentreTest {
protected:
    // The list presented on its own, as the personal centre presents it.
    std::shared_ptr<ChangeRoleViewController> present() {
        // The list needs a presenter, so an empty root is hosted first. presented() looks at that
        // same root, which is why the list must be presented from it and not from another
        // controller.
        host(std::make_shared<BaseViewController>());
        auto list = std::make_shared<ChangeRoleViewController>();
        window->rootViewController()->presentViewController(std::make_shared<BaseNavigationViewController>(list),
                                                            false);
        letTimePass();
        layOut();
        return list;
    }
    // Laying out first lets the table build its cells before one is asked for. The result is null
    // when there is no such row or its cell is not a PlayerView, so a test that is unsure of the
    // row must check it before use.
    std::shared_ptr<PlayerView> row(ChangeRoleViewController& list, long index) {
        layOut();
        return std::dynamic_pointer_cast<PlayerView>(list.tableView()->cellForRowAtIndexPath({0, index}));
    }
    bool presented() const { return window->rootViewController()->presentedViewController() != nullptr; }
    // Reads the shared user model and not the list on screen, so it shows what the account holds,
    // in order. Without a signed-in user it is empty.
    static std::vector<int64_t> accountRoleIds() {
        std::vector<int64_t> ids;
        const auto user = QuvGlobal::sharedQuvGlobal()->userModel();
        if (!user) return ids;
        for (const auto& role : user->roles) ids.push_back(role->roleId);
        return ids;
    }
};

// The same three roles are shown in three editions. One tells the teacher apart by a word added to
// the name, the other two by a badge beside the plain name.
TEST_F(RoleList, RowsReadApartByNameBadgeSchoolAndClass) {
    struct Case {
        const char* edition;
        std::vector<std::string> names;
        bool badges;
        std::vector<std::string> badgeTitles;
    };
    const Case cases[] = {
        {.edition = "QuvTarsel", .names = {"赵敏老师", "赵敏", "赵小禾"}, .badges = false},
        {.edition = "QuvKesmar",
         .names = {"赵敏", "赵敏", "赵小禾"},
         .badges = true,
         .badgeTitles = {"老师", "家长", "学生"}},
        {.edition = "QuvSorvik",
         .names = {"赵敏", "赵敏", "赵小禾"},
         .badges = true,
         .badgeTitles = {"班主任", "家长", "学生"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        runAs(c.edition);
        auto teacher = kRoleTeacher;
        // The sub-role changes the badge in just one of the editions here: QuvSorvik shows "班主任"
        // for it, while QuvKesmar still shows "老师".
        teacher.subRole = 5;
        // The second argument makes the role at index 1 the current one, so the check mark is
        // expected on the parent's row and not on the first.
        signIn({teacher, kRoleParent, kRoleStudent}, 1);
        auto list = present();
        ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 3);
        for (long i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            auto cell = row(*list, i);
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->playerLabel()->text(), c.names[static_cast<size_t>(i)]);
            EXPECT_EQ(cell->schoolLabel()->text(), "青禾实验小学");
            EXPECT_EQ(cell->accessoryType() == platform::ui::TableViewCellAccessoryType::Checkmark, i == 1);
            // A badge counts as shown when it is both visible and attached to a view; a label that
            // was created but not added would otherwise pass.
            EXPECT_EQ(!cell->markLabel()->isHidden() && cell->markLabel()->superview(), c.badges);
            if (c.badges) {
                EXPECT_EQ(cell->markLabel()->currentTitle(), c.badgeTitles[static_cast<size_t>(i)]);
            }
            // The class label ends 10 points before the right edge; the school label 10 before it.
            const auto school = cell->schoolLabel()->frame(), klass = cell->classLabel()->frame();
            // Measured from the right edge inwards. On a screen 320 points wide the class label
            // ends at 310, and the school label ends 10 points before wherever the class label
            // starts.
            EXPECT_DOUBLE_EQ(klass.maxX(), platform::ui::Screen::main().bounds.width() - 10);
            EXPECT_DOUBLE_EQ(school.maxX(), klass.minX() - 10);
        }
        EXPECT_EQ(row(*list, 0)->classLabel()->text(), "三年级二班");
        EXPECT_TRUE(row(*list, 2)->classLabel()->isHidden()) << "a role without class shows no class";
        // The hidden class label keeps a width of 10, so the row without a class still follows the
        // rule checked above: at 320 points the label runs from 300 to 310 and the school ends at
        // 290.
        EXPECT_DOUBLE_EQ(row(*list, 2)->classLabel()->frame().width(), 10);
        EXPECT_EQ(list->refreshButton() != nullptr, ChangeRoleLook::of(c.edition).editsRoles);
        list->dismissViewController(false);
        letTimePass();
    }
}

// Notifications and session moments are written into one list, so a single comparison proves their
// order relative to each other.
TEST_F(RoleList, ChoosingAnotherRoleSwitchesTheSessionInOrderAndCloses) {
    runAs("QuvTarsel");
    signIn({kRoleTeacher, kRoleParent});
    // Recording the teacher's database before the switch makes the later check for the parent's
    // database proof of a change.
    const auto teacherDatabase = DBHelper::sharedDBHelper()->imp()->role()->roleId;
    ASSERT_EQ(teacherDatabase, kRoleTeacher.id);
    std::vector<std::string> heard;
    auto center = platform::NotificationCenter::defaultCenter();
    // Both observers are registered under this, so one removeObserver call drops them together.
    // The suffix for a notification with an object makes the final comparison fail if one is ever
    // sent.
    for (const char* name : {notification::kLogout, notification::kLogin})
        center->addObserver(this, name, [&heard, name](const platform::Notification& note) {
            heard.push_back(std::string(name) + (note.object.has_value() ? " with object" : ""));
        });
    // The moments that run on the main thread, in the switch itself (the
    // settling hooks follow on a global queue).
    auto previous = SessionEvents::setTracer([&heard](const SessionHook&, const SessionEvent& event) {
        // Other threads are turned away before heard is touched, as it has no lock. Several hooks
        // may report one moment, so a repeat of the last entry is dropped: two "role changed"
        // calls in a row leave one entry.
        if (!platform::RunLoop::isMainThread()) return;
        const std::string moment = event.moment == SessionMoment::SignedIn ? "signed in" : "role changed";
        if (heard.empty() || heard.back() != moment) heard.push_back(moment);
    });
    auto list = present();
    tap(*row(*list, 1));
    // Looked for straight after the tap, before time is let pass and the switch can finish.
    EXPECT_TRUE(textsHold(progressOverlayTexts(), ChangeRoleViewController::kSwitchingText));
    letTimePass();
    // The tracer and the observers hold a reference to the local heard, so they must be gone
    // before the test returns.
    SessionEvents::setTracer(previous);
    center->removeObserver(this);
    // Without object, so the personal centre opens no login screen.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"cn.nerbo.quv.logout", "role changed", "signed in", "cn.nerbo.quv.login"}));
    EXPECT_EQ(QuvGlobal::sharedQuvGlobal()->currentRole()->roleId, kRoleParent.id);
    EXPECT_EQ(DBHelper::sharedDBHelper()->imp()->role()->roleId, kRoleParent.id) << "the parent's own database";
    EXPECT_FALSE(presented()) << "the list closed";

    // Reopened, the check mark is on the new role; choosing it sends nothing and closes.
    list = present();
    EXPECT_EQ(row(*list, 1)->accessoryType(), platform::ui::TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(row(*list, 0)->accessoryType(), platform::ui::TableViewCellAccessoryType::None);
    // The entries and overlays of the first switch must be cleared, or they would be taken for
    // signs of a second one.
    heard.clear();
    center->addObserver(this, notification::kLogout, [&](const platform::Notification&) { heard.push_back("out"); });
    clearOverlays();
    tap(*row(*list, 1));
    letTimePass();
    center->removeObserver(this);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(textsHold(progressOverlayTexts(), ChangeRoleViewController::kSwitchingText));
    EXPECT_FALSE(presented());
}

// The observer notes whether the list is still on screen at the moment the notification arrives,
// so the test covers both whether it is sent and when.
TEST_F(RoleList, AWaitingAppHearsOnceTheListHasClosed) {
    for (const bool waiting : {true, false}) {
        SCOPED_TRACE(waiting);
        runAs("QuvTarsel");
        signIn({kRoleTeacher, kRoleParent});
        QuvGlobal::sharedQuvGlobal()->setIsThirdPartyNotLogin(waiting);
        std::vector<bool> heardWhileShown;
        platform::NotificationCenter::defaultCenter()->addObserver(
            this, notification::kThirdPartyLoginSuccess,
            [&](const platform::Notification&) { heardWhileShown.push_back(presented()); });
        auto list = present();
        // Row 0 is the role already in use, so the waiting app is answered even when nothing is
        // switched.
        tap(*row(*list, 0));
        letTimePass();
        platform::NotificationCenter::defaultCenter()->removeObserver(this);
        // One false entry means heard exactly once, with the list already gone. An empty vector
        // means not heard at all, as expected when no app is waiting.
        EXPECT_EQ(heardWhileShown, waiting ? std::vector<bool>{false} : std::vector<bool>{});
        // The flag lives in the shared global object and would otherwise outlast this test.
        QuvGlobal::sharedQuvGlobal()->setIsThirdPartyNotLogin(false);
    }
}

TEST_F(RoleList, OneEditionDeletesRolesButRefusesTheCurrentAndTheSystemsRoles) {
    runAs("QuvKesmar");
    // The student becomes the role that may not be deleted, at index 2, while the teacher at index
    // 0 is the current one.
    auto system = kRoleStudent;
    system.canDelete = false;
    signIn({kRoleTeacher, kRoleParent, system});
    auto list = present();
    ASSERT_TRUE(tapIn(*list->navigationController()->view(), ChangeRoleViewController::kEditTitle));
    EXPECT_TRUE(list->isEditTable);
    EXPECT_TRUE(list->tableView()->isEditing());
    layOut();
    EXPECT_TRUE(showsText(ChangeRoleViewController::kDoneTitle));
    using Style = platform::ui::TableViewCellEditingStyle;
    // The table offers no delete control for the undeletable role, though it does for the parent,
    // who is deletable and not current.
    EXPECT_EQ(list->editingStyleForRowAtIndexPath(*list->tableView(), {0, 2}), Style::None);
    EXPECT_EQ(list->editingStyleForRowAtIndexPath(*list->tableView(), {0, 1}), Style::Delete);

    struct Refusal {
        long row;
        const char* message;
    } refusals[] = {{.row = 0, .message = ChangeRoleViewController::kCurrentRoleRefusal},
                    {.row = 2, .message = ChangeRoleViewController::kSystemRoleRefusal}};
    for (const auto& refusal : refusals) {
        // Committing directly goes past the editing style, so row 2 must be refused by the commit
        // itself and not merely by the missing control.
        list->commitEditingStyle(*list->tableView(), Style::Delete, {0, refusal.row});
        letTimePass();
        EXPECT_EQ(answerAlert("确定"), std::optional<std::string>(refusal.message));
    }
    // Both refusals are decided in the app: no delete request went out and the account keeps its
    // three roles.
    EXPECT_TRUE(bodiesFor(DataConfig::GET_USER_MODULE(), UserModuleData::kDeleteRoleCmd).empty());
    EXPECT_EQ(accountRoleIds(), (std::vector<int64_t>{5003, 6006, 7004}));
}

// The reply removes the role the request was sent for, found by its ids,
// even when the list changed meanwhile and another role sits at its index.
TEST_F(RoleList, ADeleteRemovesTheRoleItWasSentForWhateverSitsAtItsIndexNow) {
    runAs("QuvKesmar");
    signIn({kRoleTeacher, kRoleParent});
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kDeleteRoleCmd);
    // Holding the route keeps the reply back, which leaves time to change the list between request
    // and answer.
    auto hold = backend.hold(commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kDeleteRoleCmd));
    auto list = present();
    list->deleteRoleWithIndex(1);
    // The request must have arrived before its body is read and before the list changes, so that
    // it is surely sent for the role at index 1 of the old list.
    ASSERT_TRUE(
        backend.waitForRequests(commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kDeleteRoleCmd), 1));
    auto sent = bodiesFor(DataConfig::GET_USER_MODULE(), UserModuleData::kDeleteRoleCmd).front();
    EXPECT_EQ(sent["roleId"], 6006);
    EXPECT_EQ(sent["roleType"], 2);
    EXPECT_EQ(sent["joinId"], 8000 + 6006);
    // Meanwhile a refresh put a new role in front of the list.
    QuvGlobal::sharedQuvGlobal()->updateUserModel([](UserModel& user) {
        // The list goes from 5003, 6006 to 7777, 5003, 6006. Index 1 now holds the teacher, so a
        // removal by index would delete 5003 and leave 6006.
        user.roles.insert(user.roles.begin(), roleOf({.id = 7777, .type = 3, .name = "新角色"}));
    });
    hold.release();
    ASSERT_TRUE(WAIT_FOR(accountRoleIds().size() == 2));
    EXPECT_EQ(accountRoleIds(), (std::vector<int64_t>{7777, 5003}));
    EXPECT_EQ(list->roles().size(), 2u);
    EXPECT_EQ(UserModuleData::getLoginUserFromDisk()->roles.size(), 2u) << "the user is saved";
}

TEST_F(RoleList, DeletingTheOnlyRoleEndsTheSession) {
    runAs("QuvKesmar");
    signIn({kRoleParent});
    // Stored up front so the end of the test can tell the two apart: the account number outlives
    // the logout, the password does not.
    UserModuleData::saveAccountNo(std::string("13800000012"), std::string("both2026"));
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kDeleteRoleCmd);
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kLogoutCmd);
    auto list = present();
    list->deleteRoleWithIndex(0);
    // The login window and the logout request are separate results of the deletion, so the wait
    // covers both before anything is checked.
    ASSERT_TRUE(
        WAIT_FOR(loginWindowShown() && !bodiesFor(DataConfig::GET_USER_MODULE(), UserModuleData::kLogoutCmd).empty()));
    letTimePass();
    EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
    EXPECT_EQ(UserModuleData::getAccountNo(), std::optional<std::string>("13800000012"));
    EXPECT_EQ(UserModuleData::getPassword().value_or(""), "");
    EXPECT_FALSE(presented());
}

TEST_F(RoleList, RefreshingAddsTheRolesNewToTheAccount) {
    runAs("QuvKesmar");
    signIn({kRoleTeacher});
    // This item repeats the signed-in teacher's ids. The reply lists two roles and the account had
    // one, so a total of two rows shows the known role was not added again.
    nlohmann::json known = {{"userId", 5003}, {"userType", 1}, {"userName", "赵敏"}, {"joinId", 8000 + 5003}};
    nlohmann::json added = {{"userId", 6006},
                            {"userType", 2},
                            {"userName", "赵敏"},
                            {"joinId", 8000 + 6006},
                            {"schoolName", "青禾实验小学"},
                            {"className", "三年级一班"}};
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kRefreshRolesByPhoneCmd, {{"items", {known, added}}});
    auto list = present();
    ASSERT_TRUE(list->refreshButton());
    tap(*list->refreshButton());
    ASSERT_TRUE(WAIT_FOR(list->tableView()->numberOfRowsInSection(0) == 2));
    EXPECT_EQ(bodiesFor(DataConfig::GET_USER_MODULE(), UserModuleData::kRefreshRolesByPhoneCmd).front()["phone"],
              "13800000012");
    EXPECT_EQ(row(*list, 1)->classLabel()->text(), "三年级一班");
}

}  // namespace
