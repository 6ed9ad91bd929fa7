// The joining form: what makes it complete and what the join sends of it,
// "完成" ignored while a join is out, and what follows a join: the sign-in
// with the remembered account after 1.5 seconds on the virtual clock, the
// address book, the joining stack closing, or the login screen over a
// dropped session when either fails. The ids each opener hands over are
// checked through the openers (JoinWaysTest).
#include <gtest/gtest.h>

#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "login/JoinClassByNewUserViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "tests/login/JoinFixture.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"
#include "views/input/TzImageValueView.h"

using namespace quv;
using namespace quv::test;

namespace {

// These tests drive the joining form on screen and judge it by the request bodies the loopback
// back end records and by the overlays on show. Each test sets the replies first, opens the form
// with openForm on top of the presented stack, fills it through taps and then taps "完成". The back
// end's record, the overlays, the window's presented stack and the global session outlive a single
// pass, so the loops reset what the next case would otherwise read as its own result.
class JoinForm : public JoinTest {
protected:
    // The form on top of a presented joining stack.
    std::shared_ptr<JoinClassByNewUserViewController> openForm(int64_t classId, int64_t classCode, int64_t type,
                                                               int64_t accountId = 0, int64_t joinId = 0) {
        auto form = std::make_shared<JoinClassByNewUserViewController>();
        // The ids are set before the push, so the form already holds them when it comes on screen.
        form->classId = classId;
        form->classCode = classCode;
        form->type = type;
        form->accountId = accountId;
        form->joinId = joinId;
        auto stack = presentJoiningStack();
        stack->pushViewController(form, false);
        letTimePass();
        return form;
    }
    // Types the name and taps the sex buttons in turn.
    void fill(const JoinClassByNewUserViewController& form, const std::string& name,
              const std::vector<int64_t>& sexTaps) {
        // An empty name leaves the field untouched. ASSERT_TRUE needs a function returning void,
        // which is why fill hands nothing back.
        if (!name.empty()) {
            ASSERT_TRUE(typeInto(*form.childNameView(), name));
        }
        // Editing ends before the sex buttons and "完成" are tapped, also when no name was typed.
        form.childNameView()->valueTextField()->resignFirstResponder();
        // A tag other than kMaleTag goes to the right button. The order counts: {1, 2} ends on the
        // right one, while {1, 1} selects the left one and clears it again.
        for (int64_t tag : sexTaps) {
            ASSERT_TRUE(tap(tag == JoinClassByNewUserViewController::kMaleTag ? *form.leftBtn() : *form.rightBtn()));
        }
    }
};

TEST_F(JoinForm, AnIncompleteFormSendsNothingAndACompleteOneSendsWhatWasChosen) {
    struct Case {
        std::string name;
        std::vector<int64_t> sexTaps;
        bool complete;
        int sex;
    } cases[] = {
        {.name = "", .sexTaps = {1}, .complete = false},
        {.name = "小明", .sexTaps = {}, .complete = false},
        {.name = "小明", .sexTaps = {1, 1}, .complete = false},  // tapping "男" again clears it
        {.name = "小明", .sexTaps = {1, 2}, .complete = true, .sex = 2},
        {.name = "小红", .sexTaps = {2, 1}, .complete = true, .sex = 1},
        {.name = "   ", .sexTaps = {1}, .complete = true, .sex = 1},  // blanks are a name
    };
    signInTestRole();
    // The join is made to fail on purpose: a success would close the stack, and the kept form
    // could not be checked after the send.
    replyFailure(DataConfig::GET_USER_MODULE(), UserModuleData::kJoinClassCmd, 0, "加入失败");
    for (const auto& c : cases) {
        SCOPED_TRACE("[" + c.name + "] " + std::to_string(c.sexTaps.size()));
        // Bodies are counted per case, so the record of the previous case must go first.
        backend.clearRequests();
        auto form = openForm(0, 123, 2);
        fill(*form, c.name, c.sexTaps);
        // This also holds when neither button is selected, as after {1, 1}.
        EXPECT_EQ(form->leftBtn()->isSelected() && form->rightBtn()->isSelected(), false) << "one sex at most";
        ASSERT_TRUE(tapDone());
        if (!c.complete) {
            EXPECT_TRUE(overlaysShow(JoinClassByNewUserViewController::kIncompleteText));
            // An empty record proves something only after a pause in which a wrongly sent join
            // could have arrived.
            letTimePass(300);
            EXPECT_TRUE(joinBodies().empty());
        } else {
            // The failure text comes with the reply, so the request is on record by the time it
            // shows.
            ASSERT_TRUE(WAIT_FOR(overlaysShow("加入失败")));
            auto bodies = joinBodies();
            ASSERT_EQ(bodies.size(), 1u);
            EXPECT_EQ(bodies[0]["stuName"], c.name);
            EXPECT_EQ(bodies[0]["stuSex"], c.sex);
            EXPECT_EQ(form->childNameView()->valueTextField()->text(), c.name) << "the form is kept";
            EXPECT_TRUE(form->canSubmitRequest());
        }
        // The first three cases expect the same prompt. Without the clearing below, the second
        // could pass on the overlay left by the first.
        dismissJoiningStack();
        clearOverlays();
    }
}

TEST_F(JoinForm, DoneIsIgnoredWhileAJoinIsOut) {
    signInTestRole();
    replyFailure(DataConfig::GET_USER_MODULE(), UserModuleData::kJoinClassCmd, 0, "加入失败");
    auto form = openForm(0, 123, 2);
    fill(*form, "小明", {2});
    // The hold must be in place before the tap. It keeps the reply back, so the next two taps fall
    // while the join is still out.
    auto hold = backend.hold(joinRoute());
    ASSERT_TRUE(tapDone());
    // Waiting for the arrival makes sure the first join has really left before the form is asked
    // whether it may submit.
    ASSERT_TRUE(backend.waitForRequests(joinRoute(), 1));
    EXPECT_FALSE(form->canSubmitRequest());
    // The button still takes these taps; it is the form that sends nothing for them.
    ASSERT_TRUE(tapDone());
    ASSERT_TRUE(tapDone());
    hold.release();
    ASSERT_TRUE(WAIT_FOR(overlaysShow("加入失败")));
    // A second join set off by the extra taps gets time to arrive before the count.
    letTimePass();
    EXPECT_EQ(joinBodies().size(), 1u) << "a double tap sends one join";
    // After the failure the form may send again.
    clearOverlays();
    // Name and sex are still filled in, so one tap is enough. The record was not cleared, hence
    // two bodies in total.
    ASSERT_TRUE(tapDone());
    ASSERT_TRUE(WAIT_FOR(joinBodies().size() == 2));
}

TEST_F(JoinForm, AJoinSignsInAgainAfterTheDelayAndEndsOnTheLoginScreenWhenThatFails) {
    struct Case {
        const char* what;
        bool loginOk, bookOk;
        std::vector<std::string> prompts;  // shown by the end
    } cases[] = {
        {.what = "all well", .loginOk = true, .bookOk = true},
        {.what = "the sign-in fails", .loginOk = false, .bookOk = true, .prompts = {"密码错误"}},
        {.what = "the address book fails", .loginOk = true, .bookOk = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        backend.clearRequests();
        // Signed in anew for each case, because a failing case ends with the session dropped.
        signInTestRole();
        // The sign-in after the join takes its name and password from here; nobody types them
        // again.
        UserModuleData::saveAccountNo(std::string("13800000011"), std::string("remembered pw"));
        reply(DataConfig::GET_USER_MODULE(), UserModuleData::kJoinClassCmd);
        if (c.loginOk) {
            replyLogin({2});
        } else {
            replyFailure(DataConfig::GET_USER_MODULE(), UserModuleData::kLoginCmd, 0, "密码错误");
        }
        replyAddressBook(c.bookOk);
        auto form = openForm(0, 123, 1);
        fill(*form, "小明", {1});
        ASSERT_TRUE(tapDone());
        ASSERT_TRUE(WAIT_FOR(overlaysShow(JoinClassByNewUserViewController::kJoinedText)));
        // 1400 ms stays short of the 1500 ms delay, and the 200 ms further down bring the total to
        // 1600 ms, just past it.
        letTimePass(1400);
        EXPECT_TRUE(userBodies(UserModuleData::kLoginCmd).empty()) << "not before 1.5 seconds";
        EXPECT_TRUE(joiningStackShown());
        letTimePass(200);
        ASSERT_TRUE(WAIT_FOR(!userBodies(UserModuleData::kLoginCmd).empty()));
        const auto login = userBodies(UserModuleData::kLoginCmd).front();
        EXPECT_EQ(typedCredential(login["username"]), "13800000011");
        EXPECT_EQ(typedCredential(login["password"]), "remembered pw");
        if (c.loginOk && c.bookOk) {
            ASSERT_TRUE(WAIT_FOR(!joiningStackShown()));
            letTimePass();
            EXPECT_GE(contactsDownloads(), 1u);
            EXPECT_TRUE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
            EXPECT_FALSE(loginWindowShown());
        } else {
            ASSERT_TRUE(WAIT_FOR(loginWindowShown()));
            letTimePass();
            EXPECT_FALSE(joiningStackShown());
            EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->getIsLogin()) << "the local session is dropped";
            // The address book is asked for only after a successful sign-in: the wrong password
            // leaves no download, the empty book leaves at least one.
            EXPECT_EQ(contactsDownloads() > 0, c.loginOk);
            for (const auto& text : c.prompts) EXPECT_TRUE(overlaysShow(text)) << text;
            loginScreen()->popViewController();
        }
        clearOverlays();
    }
}

TEST_F(JoinForm, AnAccountWithoutSchoolDataIsSignedOutAfterTheJoin) {
    auto user = std::make_shared<UserModel>();
    auto role = std::make_shared<RoleModel>();
    role->accountId = 9001;  // no join id, no role id, level 0
    user->roles.push_back(role);
    QuvGlobal::sharedQuvGlobal()->setUserModel(user);
    // The role is both in the user's list and current. The assertion below confirms that this
    // setup really counts as an account without school data, on which the whole test rests.
    QuvGlobal::sharedQuvGlobal()->setCurrentRole(role);
    ASSERT_TRUE(QuvGlobal::sharedQuvGlobal()->getIsDelSchoolInfoUser());
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kJoinClassCmd);
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kLogoutCmd);
    auto form = openForm(0, 123, 2);
    fill(*form, "小明", {1});
    ASSERT_TRUE(tapDone());
    ASSERT_TRUE(WAIT_FOR(!joiningStackShown()));
    ASSERT_TRUE(WAIT_FOR(!userBodies(UserModuleData::kLogoutCmd).empty()));
    // Twice the 1.5 second delay, so a sign-in still scheduled by the join would have shown up.
    letTimePass(3000);
    EXPECT_TRUE(userBodies(UserModuleData::kLoginCmd).empty()) << "no sign-in follows";
    EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
}

}  // namespace
