// Adding a role: the row chosen hands its role type to the registration
// form titled "完善角色信息" as an added role, one edition first asks for an
// account signed in with its mobile number, the chosen row keeps its check
// mark; and the contact person record read from a dictionary.
#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "helpers/TzDeviceHelper.h"
#include "login/SupplementInfoViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Image.h"
#include "session/UserModuleData.h"
#include "settings/account/AddRoleLook.h"
#include "settings/account/AddRoleViewController.h"
#include "settings/account/ContactPerson.h"
#include "tests/settings/CentreFixture.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

const CentreRole kAddRoleTeacher{.id = 5003, .type = 1, .name = "赵敏", .className = "三年级二班"};

}  // namespace

// Keeps the navigation stack of the screen under test, so that a test can see what was pushed on
// it or that nothing was.
class AddRole : public CentreTest {
protected:
    std::shared_ptr<AddRoleViewController> open() {
        auto screen = std::make_shared<AddRoleViewController>();
        stack = host(screen);
        letTimePass();
        return screen;
    }
    // False means that the row has no cell or that the tap did not land. The wait after the tap
    // lets the form or the alert appear before the caller looks for it.
    bool tapRow(AddRoleViewController& screen, long row) {
        auto cell = screen.tableView()->cellForRowAtIndexPath({0, row});
        if (!cell || !tap(*cell)) return false;
        letTimePass();
        return true;
    }
    std::shared_ptr<BaseNavigationViewController> stack;
};

// Each case opens a fresh screen under its own edition and account. Row 0 stands for role type 2
// and row 1 for type 1; only QuvKesmar holds back row 0, and only while the saved account is not a
// mobile number.
TEST_F(AddRole, TheChosenRowOpensTheFormWithItsRoleTypeOrAsksForAMobileAccount) {
    struct Case {
        const char* edition;
        const char* account;
        long row;
        int64_t roleType;  // 0: the alert instead of the form
    };
    const Case cases[] = {
        {.edition = "QuvTarsel", .account = "zhaomin", .row = 0, .roleType = 2},
        {.edition = "QuvTarsel", .account = "zhaomin", .row = 1, .roleType = 1},
        {.edition = "QuvKesmar", .account = "zhaomin", .row = 0, .roleType = 0},
        {.edition = "QuvKesmar", .account = "zhaomin", .row = 1, .roleType = 1},
        {.edition = "QuvKesmar", .account = "13800000012", .row = 0, .roleType = 2},
    };
    signIn({kAddRoleTeacher});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.account + " row " + std::to_string(c.row));
        runAs(c.edition);
        // The saved account name decides between the third and the fifth case, which share edition
        // and row: "zhaomin" gets the alert, "13800000012" gets the form with role type 2.
        UserModuleData::saveAccountNo(std::string(c.account), std::string("pw"));
        auto screen = open();
        EXPECT_EQ(screen->title(), "添加新角色");
        ASSERT_TRUE(tapRow(*screen, c.row));
        if (c.roleType == 0) {
            auto alerts = ui::AlertView::visibleAlerts();
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0]->message(), AddRoleViewController::kMobileOnlyText);
            // Button 0 only closes the alert. The list must stay on top, because its check marks
            // are read below in this branch too.
            ASSERT_TRUE(tap(*alerts[0]->buttonAtIndex(0)));
            letTimePass();
            EXPECT_EQ(stack->topViewController(), screen) << "the screen stays";
        } else {
            // The cast gives null when the list is still on top, so the assertion stops the test
            // before the form is read.
            auto form = std::dynamic_pointer_cast<SupplementInfoViewController>(stack->topViewController());
            ASSERT_TRUE(form);
            EXPECT_EQ(form->selectedRole, c.roleType);
            EXPECT_EQ(form->supplementInfoFromType, SupplementInfoViewController::kAddedRole);
            EXPECT_EQ(form->navigationItem()->title(), "完善角色信息");
            // Goes back without animation, so that the rows are examined on the list and not
            // beneath the form.
            stack->popViewController(false);
            letTimePass();
        }
        // Back on the screen the row chosen last has the check mark, the other its arrow.
        for (long row = 0; row < 2; ++row) {
            auto cell = screen->tableView()->cellForRowAtIndexPath({0, row});
            ASSERT_TRUE(cell);
            // With row 1 chosen, row 0 must show the arrow and row 1 the check mark. The rule also
            // holds after the alert, so the mark follows the tap and not the opening of the form.
            EXPECT_EQ(cell->accessoryType(), row == c.row ? ui::TableViewCellAccessoryType::Checkmark
                                                          : ui::TableViewCellAccessoryType::DisclosureIndicator);
        }
        // The window and the fixture both hold the stack, so both let go of it before the next
        // case builds its own. The wait lets work still pending for the old screen finish first.
        window->setRootViewController(nullptr);
        stack.reset();
        letTimePass();
    }
}

// The alert's "重新登录": the user is signed out (the back end hears the
// sign-out) and the login screen comes up.
TEST_F(AddRole, SigningInAgainFromTheMobileAccountAlertSignsOutAndShowsTheLoginScreen) {
    signIn({kAddRoleTeacher});
    runAs("QuvKesmar");
    // A name that is not a mobile number, together with QuvKesmar and row 0, is the combination
    // that brings up the alert.
    UserModuleData::saveAccountNo(std::string("zhaomin"), std::string("pw"));
    auto screen = open();
    ASSERT_TRUE(tapRow(*screen, 0));
    auto alerts = ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    ASSERT_EQ(alerts[0]->buttonTitleAtIndex(1), "重新登录");
    // Requests made up to here are dropped, so a sign-out found later must come from the tap on
    // the alert.
    backend.clearRequests();
    ASSERT_TRUE(tap(*alerts[0]->buttonAtIndex(1)));
    letTimePass();
    EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
    // The local session is already gone at this point, but the request travels separately and may
    // reach the back end later, hence the long wait.
    ASSERT_TRUE(backend.waitForRequests(commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kLogoutCmd), 1,
                                        std::chrono::seconds(20)));
    auto login = UIApplicationAppInfo::loginWindow();
    // Login has a window of its own. Checking only that one exists would not show that it is in
    // front, so it must also differ from the main window and be the key window.
    EXPECT_TRUE(login && login != window && login->isKeyWindow()) << "the login screen";
    EXPECT_FALSE(std::dynamic_pointer_cast<SupplementInfoViewController>(stack->topViewController()))
        << "no registration form";
}

// Reads the flag straight from the look table; the row test above sees the same difference between
// the two editions on screen.
TEST_F(AddRole, EachEditionsLookSaysWhetherAParentNeedsAMobileAccount) {
    EXPECT_TRUE(AddRoleLook::of("QuvKesmar").parentNeedsMobileAccount);
    EXPECT_FALSE(AddRoleLook::of("QuvTarsel").parentNeedsMobileAccount);
}

TEST(ContactPersonRecord, ReadsItsKeysAndLeavesMissingOrMistypedOnesEmpty) {
    // Mixes proper values with two of the wrong type, studentNum and imageLists, and leaves
    // signature out altogether. Wrong type and absence must end the same way, as an empty field.
    const nlohmann::json filled = {{"headImageURL", "share_send_message"},
                                   {"userName", "赵敏"},
                                   {"kinShip", "妈妈"},
                                   {"studentNum", 17},
                                   {"classLists", nlohmann::json::array({"三年级一班"})},
                                   {"imageLists", "not a list"}};
    const ContactPerson person = ContactPerson::initWithDictionary(filled);
    ASSERT_TRUE(person.headImage);
    EXPECT_FALSE(person.headImage->isPlaceholder()) << "the theme picture of that name";
    EXPECT_EQ(person.userName, "赵敏");
    EXPECT_EQ(person.kinShip, "妈妈");
    // The number 17 is not converted to the text "17"; the field stays empty.
    EXPECT_FALSE(person.studentNum) << "a number where a text belongs";
    EXPECT_FALSE(person.signature);
    ASSERT_TRUE(person.classLists);
    EXPECT_EQ(person.classLists->size(), 1u);
    EXPECT_FALSE(person.imageLists);
    // An array has no keys to look up. Reading it must still return a record, with its fields
    // empty, and must not throw.
    EXPECT_FALSE(ContactPerson::initWithDictionary(nlohmann::json::array()).userName);
}
