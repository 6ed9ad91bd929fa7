// The class introduction: the texts of a class handed over or asked for by
// its id, the introduction panel growing with its text while the join
// button stays put, the button's state by who is signed in, and where the
// button leads with the values it hands on.
#include <gtest/gtest.h>

#include "contacts/ContactModuleData.h"
#include "contacts/ContactRequestModels.h"
#include "core-session/RoleModel.h"
#include "login/ClassIntroductionViewController.h"
#include "login/JoinClassByNewUserViewController.h"
#include "login/QuickRegisterViewController.h"
#include "platform/ui/Label.h"
#include "tests/login/LoginFixture.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;

namespace {

class ClassIntroduction : public LoginTest {
protected:
    // Builds the class through the conversion from a class found by its code. The id is always 77,
    // so only the three texts differ between cases.
    static std::shared_ptr<ClassGroupInfoModel> classCard(const std::string& teacher, const std::string& school,
                                                          const std::string& intro) {
        ClassInfo4CodeModel found;
        found.classId = 77;
        found.teacherName = teacher;
        found.schoolName = school;
        found.desc = intro;
        return ClassGroupInfoModel::initWithClassInfo4CodeModel(found);
    }
    // Narrows the recorded requests to one command of the contacts module; an empty result means
    // that command was not sent.
    std::vector<nlohmann::json> contactBodies(int64_t cmd) { return bodiesFor(DataConfig::GET_CONTACTS_MODULE(), cmd); }
};

TEST_F(ClassIntroduction, ShowsTheHandedOverClassAndGrowsTheIntroductionDownwards) {
    struct Case {
        std::string teacher, school, intro;
        // With an empty name the prefix and its trailing spaces remain, which differs from the
        // bare "班主任:" of a screen that never received a class.
        std::string teacherText, schoolText;
        // Rows that leave this out get false, so the empty text and "一班" are both expected to take
        // one line.
        bool tall;  // the introduction needs more than one line
    } cases[] = {
        {.teacher = "王老师",
         .school = "实验小学",
         .intro = "",
         .teacherText = "班主任:  王老师",
         .schoolText = "学校:    实验小学"},
        {.teacher = "", .school = "", .intro = "一班", .teacherText = "班主任:  ", .schoolText = "学校:    "},
        {.teacher = "李老师",
         .school = "二小",
         .intro =
             std::string(40, 'x') + " 我们的班级是一个团结友爱、积极向上的集体，欢迎每一位家长加入并参与班级的活动。",
         .teacherText = "班主任:  李老师",
         .schoolText = "学校:    二小",
         .tall = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intro);
        auto screen = std::make_shared<ClassIntroductionViewController>();
        // The class is set before the screen is hosted, so it is already there when the view loads
        // and no request is needed.
        screen->setGroupInfoModel(classCard(c.teacher, c.school, c.intro));
        host(screen);
        EXPECT_EQ(screen->title(), "我的班级");
        EXPECT_EQ(screen->teacherNameLabel()->text(), c.teacherText);
        EXPECT_EQ(screen->schoolNameLabel()->text(), c.schoolText);
        EXPECT_EQ(screen->introductionLabel()->text(), c.intro);
        const double label = screen->introductionLabel()->frame().height();
        if (c.tall) {
            // The exact height depends on how the font wraps the text, so only a lower bound is
            // checked. A single line, even an empty one, is exactly 22 high.
            EXPECT_GT(label, 40);
        } else {
            EXPECT_EQ(label, 22);
        }
        // The panel follows its label with 20 to spare: a one-line text gives 22 + 20 = 42.
        EXPECT_EQ(screen->introductionView()->frame().height(), label + 20);
        EXPECT_EQ(screen->joinBtn()->frame().y(), 185) << "the button does not move with the panel";
        EXPECT_TRUE(contactBodies(ContactModuleData::kClassGroupInfoCmd).empty()) << "nothing asked for";
    }
}

TEST_F(ClassIntroduction, WithoutAClassItAsksOnceByItsIdAndAFailureKeepsTheFirstTexts) {
    struct Case {
        bool ok;
        std::string teacherText, intro;
    } cases[] = {
        {.ok = true, .teacherText = "班主任:  赵老师", .intro = "三年级二班"},
        {.ok = false, .teacherText = "班主任:", .intro = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ok);
        // Requests recorded in the previous pass would otherwise break the count of exactly one
        // below.
        backend.clearRequests();
        if (c.ok) {
            reply(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kClassGroupInfoCmd,
                  {{"teacher", "赵老师"}, {"school", "一中"}, {"intro", "三年级二班"}, {"members", 30}});
        } else {
            replyFailure(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kClassGroupInfoCmd, 0, "班级不存在");
        }
        auto screen = std::make_shared<ClassIntroductionViewController>();
        // Only the id is given and no class, which is what makes the screen ask.
        screen->setClassId(4321);
        host(screen);
        // Each outcome has its own sign of completion: success stores the class in the screen,
        // while failure leaves it null and shows the server's message.
        ASSERT_TRUE(WAIT_FOR(c.ok ? screen->groupInfoModel != nullptr : overlaysShow("班级不存在")));
        // The extra time lets a repeated request turn up before the requests are counted.
        letTimePass();
        auto bodies = contactBodies(ContactModuleData::kClassGroupInfoCmd);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0]["classId"], 4321);
        EXPECT_EQ(screen->teacherNameLabel()->text(), c.teacherText);
        EXPECT_EQ(screen->introductionLabel()->text(), c.intro);
        EXPECT_TRUE(inViewPromptGone(*screen->view())) << "the spinner is gone";
        EXPECT_TRUE(screen->joinBtn()->isEnabled());
        // A message left on show would satisfy the overlay wait of a later failing case before its
        // own reply arrived.
        clearOverlays();
    }
}

// Each row signs in one kind of user, taps the button and looks at the top of the navigation
// stack. Nobody signed in leads to registration, a parent goes to the join screen, and a teacher
// or student stays where they are.
TEST_F(ClassIntroduction, TheJoinButtonLeadsByWhoIsSignedIn) {
    struct Case {
        const char* who;
        int roleType;  // 0: nobody signed in
        bool enabled;
        int64_t type;
    } cases[] = {
        {.who = "nobody", .roleType = 0, .enabled = true, .type = ClassIntroductionViewController::kScannedCode},
        {.who = "parent", .roleType = 2, .enabled = true, .type = ClassIntroductionViewController::kTypedCode},
        {.who = "teacher", .roleType = 1, .enabled = false, .type = ClassIntroductionViewController::kTypedCode},
        {.who = "student", .roleType = 3, .enabled = false, .type = ClassIntroductionViewController::kScannedCode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        // The signed-in user is global, so every case starts signed out and the order of the rows
        // does not matter.
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        if (c.roleType != 0) {
            // The role is changed on a copy, which leaves the object returned by the sign-in as it
            // was.
            auto role = std::make_shared<RoleModel>(*signInTestRole());
            role->roleType = c.roleType;
            QuvGlobal::sharedQuvGlobal()->setCurrentRole(role);
        }
        auto screen = std::make_shared<ClassIntroductionViewController>();
        screen->setGroupInfoModel(classCard("t", "s", "i"));
        // A typed code comes with id 55 and a scanned one with 0, so the checks below can tell
        // whether the id was passed on.
        screen->setClassId(c.type == ClassIntroductionViewController::kTypedCode ? 55 : 0);
        screen->setClassCode(12345678);
        screen->setType(c.type);
        auto nav = host(screen);
        EXPECT_EQ(screen->joinBtn()->isEnabled(), c.enabled);
        // The tap must report success for a disabled button too, so its result does not show
        // whether the button acted; the size of the stack does.
        ASSERT_TRUE(tap(*screen->joinBtn()));
        letTimePass();
        if (!c.enabled) {
            EXPECT_EQ(nav->viewControllers().size(), 1u);
            continue;
        }
        if (c.roleType == 0) {
            // The cast gives null for any other screen, so the assertion after it also checks
            // which screen was opened.
            auto next = std::dynamic_pointer_cast<QuickRegisterViewController>(nav->topViewController());
            ASSERT_TRUE(next);
            EXPECT_TRUE(next->isJoinClass);
            EXPECT_EQ(next->classId, 0) << "a scanned code carries no class id";
            EXPECT_EQ(next->classCode, 12345678);
            EXPECT_EQ(next->type, c.type);
        } else {
            auto next = std::dynamic_pointer_cast<JoinClassByNewUserViewController>(nav->topViewController());
            ASSERT_TRUE(next);
            EXPECT_EQ(next->classCode, 12345678);
            // The parent's case set id 55 on this screen, so a 0 here shows that the id was
            // deliberately not handed on.
            EXPECT_EQ(next->classId, 0) << "the join goes by the code";
            EXPECT_EQ(next->type, c.type);
        }
    }
    // The global user outlives this test, so it is cleared for the tests that run afterwards.
    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
}

}  // namespace
