// The ways of joining a class: the menu the gate presents with its three
// rows, joining by a typed class code (the lookup as typed, the code's
// integer value, the closed-code prompt), joining by application (the
// pickers' setters, the apply button, the tab buttons), and one join end
// to end through the event layer.
#include <gtest/gtest.h>

#include <limits>

#include "contacts/ContactModuleData.h"
#include "contacts/ContactRequestModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "login/ClassIntroductionViewController.h"
#include "login/JoinClassByNewUserViewController.h"
#include "login/JoinClassGroupByApplyViewController.h"
#include "login/JoinClassGroupByNumCodeViewController.h"
#include "login/JoinClassGroupMainViewController.h"
#include "login/QRCodeViewController.h"
#include "login/QuickRegisterViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "session/UserModuleModels.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "tests/login/JoinFixture.h"
#include "tests/session/SessionTestSupport.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzImageValueView.h"
#include "views/rows/TzNameValue.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;

namespace {

// These tests walk the ways into a class from the menu at the root of the joining stack, and check
// what each screen hands to the next until the join's body is sent. The helpers find screens by
// their place in the stack and their type, giving null when another screen is there, so they serve
// as assertions and as wait conditions alike. A class travels either as a code, from the typed or
// scanned way, or as a class id, from the application. Replies and the session are set up before
// the taps that need them.
class JoinWays : public JoinTest {
protected:
    std::shared_ptr<JoinClassGroupMainViewController> menu() {
        auto stack = joiningStack();
        // The menu is the bottom screen, so it is found even while another screen lies over it;
        // the highlight check after a row tap relies on that.
        return stack ? std::dynamic_pointer_cast<JoinClassGroupMainViewController>(stack->viewControllers().front())
                     : nullptr;
    }
    // Takes the section first, whereas IndexPath::forRow takes the row first. tapMenuRow(0, 1) is
    // therefore the second row of the first section, the class code. The menu must be present, as
    // it is used without a null check.
    bool tapMenuRow(long section, long row) {
        auto table = menu()->mainTableView();
        auto cell = table->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(row, section));
        return cell && tap(*cell);
    }
    // Gives null both when no stack is presented and when the top screen is of another type, so a
    // wait on it ends only once the wanted screen has arrived.
    template <class Screen>
    std::shared_ptr<Screen> top() {
        auto stack = joiningStack();
        return stack ? std::dynamic_pointer_cast<Screen>(stack->topViewController()) : nullptr;
    }
    // A signed-in parent whose role has no class yet (level 1).
    static void signInWithoutClass() {
        // The role is copied, so the one signInTestRole returned keeps its class and level; the
        // copy then becomes the current role.
        auto role = std::make_shared<RoleModel>(*signInTestRole());
        role->classId = 0;
        role->level = 1;
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(role);
    }
    // The id is a string, as in the pickers' models; the apply screen turns it into a number only
    // when it hands the class on.
    static std::shared_ptr<NameValueModel> item(const std::string& id, const std::string& name) {
        auto model = std::make_shared<NameValueModel>();
        model->modelId = id;
        model->name = name;
        return model;
    }
    std::vector<nlohmann::json> lookupBodies() {
        return bodiesFor(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kClassByCodeCmd);
    }
    // The answer is the same for whatever code is sent. Class id, teacher and description on the
    // next screen thus come from here, while the class code there comes from the typed text.
    void replyLookup() {
        reply(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kClassByCodeCmd,
              {{"classId", 4242}, {"teacherName", "王老师"}, {"schoolName", "实验小学"}, {"desc", "三年级二班"}});
    }
};

TEST_F(JoinWays, TheGatePresentsTheMenuWithItsThreeWays) {
    runAs("QuvKesmar");
    signInWithoutClass();
    auto opener = std::make_shared<BaseViewController>();
    host(opener);
    // For a role without a class the gate does not go straight to the menu: it first shows a
    // prompt, and its "马上加入" presents the joining stack.
    opener->alertOpenBusinessWithLevel(1);
    letTimePass();
    auto join = byText("马上加入");
    ASSERT_TRUE(join);
    ASSERT_TRUE(tap(*join));
    ASSERT_TRUE(WAIT_FOR(menu() != nullptr));
    auto screen = menu();
    EXPECT_EQ(screen->title(), "加入班级");
    auto table = screen->mainTableView();
    // The scan and code rows share the first section, and the application sits alone in the
    // second, set off by a header of 15 instead of 1.
    ASSERT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_EQ(table->numberOfRowsInSection(1), 1);
    EXPECT_EQ(screen->heightForHeaderInSection(*table, 0), 1);
    EXPECT_EQ(screen->heightForHeaderInSection(*table, 1), 15) << "the application row stands apart";
    struct Row {
        long section, row;
        std::string title, detail;
    } rows[] = {
        {.section = 0, .row = 0, .title = "扫码加入", .detail = "扫描老师提供的二维码"},
        {.section = 0, .row = 1, .title = "班级码加入", .detail = "输入老师提供的班级码"},
        {.section = 1, .row = 0, .title = "申请加入", .detail = "输入孩子信息提交审核"},
    };
    for (const auto& r : rows) {
        auto cell = table->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(r.row, r.section));
        ASSERT_TRUE(cell) << r.title;
        EXPECT_EQ(cell->textLabel()->text(), r.title);
        EXPECT_EQ(cell->detailTextLabel()->text(), r.detail);
        EXPECT_EQ(cell->frame().height(), 60);
        EXPECT_EQ(cell->selectionStyle(), platform::ui::TableViewCellSelectionStyle::None);
        EXPECT_EQ(cell->accessoryType(), platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
    }
}

TEST_F(JoinWays, EachRowOpensItsWayOnTheSameStackAndLeavesNoHighlight) {
    presentJoiningStack();
    ASSERT_TRUE(menu());
    struct Case {
        long section, row;
        std::string opened;  // "" when nothing opens
    } cases[] = {
        {.section = 0, .row = 1, .opened = "JoinClassGroupByNumCodeViewController"},
        {.section = 1, .row = 0, .opened = "JoinClassGroupByApplyViewController"},
        {.section = 0, .row = 0, .opened = "QRCodeViewController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened);
        ASSERT_TRUE(tapMenuRow(c.section, c.row));
        letTimePass();
        auto stack = joiningStack();
        // Read from the menu beneath the opened screen: the row must have lost its selection by
        // now, or it would still be highlighted on the way back.
        EXPECT_FALSE(menu()->mainTableView()->indexPathForSelectedRow().has_value());
        if (c.opened.empty()) {
            EXPECT_EQ(stack->viewControllers().size(), 1u);
            continue;
        }
        ASSERT_EQ(stack->viewControllers().size(), 2u);
        EXPECT_EQ(screenClassName(*stack->topViewController()), c.opened);
        // Only the scanner row has more to check: the scanner must be told that it scans for
        // joining a class.
        if (auto scanner = std::dynamic_pointer_cast<QRCodeViewController>(stack->topViewController())) {
            EXPECT_EQ(scanner->qrcodeType, QRCodeViewController::kJoinClass);
            EXPECT_EQ(scanner->title(), JoinClassGroupMainViewController::kScannerTitle);
        }
        // Back to the menu alone, so that the next row is tapped on it and the stack again counts
        // two screens.
        stack->popViewController(false);
        letTimePass();
    }
}

// The lookup sends the string untouched, and only the introduction gets a number, read from the
// leading digits. "00012345" is sent with its zeros and becomes 12345, "12ab34" stops at the
// letter and gives 12, text without leading digits gives 0, and thirty digits end at the largest
// int64_t instead of wrapping around.
TEST_F(JoinWays, ATypedCodeIsLookedUpAsTypedAndTheIntroductionGetsItsIntegerValue) {
    struct Case {
        std::string typed;
        int64_t value;
    } cases[] = {
        {.typed = "12345678", .value = 12345678},
        {.typed = "00012345", .value = 12345},
        {.typed = "12ab34", .value = 12},
        {.typed = "abc", .value = 0},
        {.typed = "  ", .value = 0},
        {.typed = "123456789012345678901234567890", .value = std::numeric_limits<int64_t>::max()},
    };
    // Every lookup succeeds, so the introduction opens even for "abc" and the blanks, whose value
    // is 0.
    replyLookup();
    signInTestRole();
    presentJoiningStack();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        backend.clearRequests();
        ASSERT_TRUE(tapMenuRow(0, 1));
        letTimePass();
        auto screen = top<JoinClassGroupByNumCodeViewController>();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->codeTextField()->placeholder(), "8位班级码");
        // Set directly rather than typed, so the string stands in the field exactly as listed.
        screen->codeTextField()->setText(c.typed);
        ASSERT_TRUE(tap(*byText("加入")));
        ASSERT_TRUE(WAIT_FOR(top<ClassIntroductionViewController>() != nullptr));
        auto bodies = lookupBodies();
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0]["classCode"], c.typed) << "sent as typed";
        // The type tells the ways apart: 2 for a typed code here, 1 for a scanned one and 3 for an
        // application in the tests below.
        EXPECT_EQ(bodies[0]["type"], 2);
        auto introduction = top<ClassIntroductionViewController>();
        EXPECT_EQ(introduction->classCode, c.value);
        EXPECT_EQ(introduction->classId, 4242);
        EXPECT_EQ(introduction->type, 2);
        EXPECT_EQ(introduction->teacherNameLabel()->text(), "班主任:  王老师");
        EXPECT_EQ(introduction->introductionLabel()->text(), "三年级二班");
        // Clears whatever lies above the menu in one go, as the next case starts again from a menu
        // row.
        joiningStack()->popToRootViewController(false);
        letTimePass();
    }
}

// One screen goes through three refusals in turn: an empty field, which never reaches the back
// end, a failure with code 5, which leaves the screen usable, and code 13, which puts the closed
// notice in place of the input.
TEST_F(JoinWays, AnEmptyCodeIsRefusedAClosedOneEndsTheScreenAndOtherFailuresKeepIt) {
    presentJoiningStack();
    ASSERT_TRUE(tapMenuRow(0, 1));
    letTimePass();
    auto screen = top<JoinClassGroupByNumCodeViewController>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(tap(*byText("加入")));
    EXPECT_TRUE(overlaysShow("请填写班级码"));
    // The prompt alone would not show that nothing was sent, so the record is read after a pause.
    letTimePass(200);
    EXPECT_TRUE(lookupBodies().empty());
    clearOverlays();

    replyFailure(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kClassByCodeCmd, 5, "班级码不存在");
    screen->codeTextField()->setText("11112222");
    ASSERT_TRUE(tap(*byText("加入")));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("班级码不存在")));
    EXPECT_EQ(screen->codeTextField()->text(), "11112222") << "the code stays for another try";
    EXPECT_FALSE(screen->bg_view()->isHidden());
    clearOverlays();

    replyFailure(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kClassByCodeCmd, 13, "班级码已关闭");
    // The code from the previous try is still in the field, so it is sent again without typing;
    // only the reply has changed.
    ASSERT_TRUE(tap(*byText("加入")));
    ASSERT_TRUE(WAIT_FOR(screen->bg_view()->isHidden()));
    letTimePass();
    EXPECT_TRUE(screen->label()->isHidden());
    EXPECT_TRUE(showsText("你输入的班级码已关闭\n请联系老师或家长获取最新的班级码"));
    EXPECT_FALSE(overlaysShow("班级码已关闭")) << "the closed prompt replaces the failure text";
    // The bar shows its new item once laid out.
    for (const auto& w : platform::ui::Window::windows()) w->layoutIfNeeded();
    EXPECT_FALSE(showsText("加入")) << "the join item is gone";
    // One lookup for code 5 and one for code 13; the tap on the empty field added none.
    EXPECT_EQ(lookupBodies().size(), 2u);

    // Back on the menu, the screen opens fresh.
    joiningStack()->popViewController(false);
    letTimePass();
    ASSERT_TRUE(tapMenuRow(0, 1));
    letTimePass();
    // The closed state belongs to the screen that met it. Opening the row again must give one with
    // its input and its "加入" item back.
    auto fresh = top<JoinClassGroupByNumCodeViewController>();
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->bg_view()->isHidden());
    EXPECT_TRUE(showsText("加入"));
}

// The setters are called in the order in which the pickers hand their choices back, and the button
// is watched after each stage. The class id is read from the picked item's string: "4242" gives
// 4242, "0077" gives 77, and "班" has no digits and gives 0. A signed-in user goes straight to the
// form, while anyone else has to register first.
TEST_F(JoinWays, TheApplicationFollowsItsPickersAndHandsOnTheClassId) {
    struct Case {
        bool signedIn;
        std::string classModelId;
        int64_t classId;
    } cases[] = {
        {.signedIn = true, .classModelId = "4242", .classId = 4242},
        {.signedIn = true, .classModelId = "班", .classId = 0},
        {.signedIn = false, .classModelId = "0077", .classId = 77},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.classModelId);
        // Clears the session of the case before, without which the signed-out case would still
        // count as signed in.
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        if (c.signedIn) signInTestRole();
        presentJoiningStack();
        ASSERT_TRUE(tapMenuRow(1, 0));
        letTimePass();
        auto screen = top<JoinClassGroupByApplyViewController>();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->title(), "搜索班级");
        EXPECT_FALSE(screen->nextBtn()->isEnabled());

        // No area yet: the class row asks for one and opens nothing.
        ASSERT_TRUE(tap(*screen->classNameView()));
        letTimePass();
        EXPECT_TRUE(overlaysShow("请选择一个城市"));
        EXPECT_EQ(joiningStack()->viewControllers().size(), 2u);
        clearOverlays();

        // As the area picker hands back: city, area, an empty school and class.
        screen->setCityObj(item("330100", "杭州"));
        screen->setAreaObj(item("5", "西湖区"));
        // Items with empty strings, not null, stand for "nothing chosen yet". They must neither
        // put text in the class row nor enable the button.
        screen->setSchoolObj(item("", ""));
        screen->setClassObj(item("", ""));
        EXPECT_EQ(screen->cityNameView()->valueTextField()->text(), "杭州  西湖区");
        EXPECT_EQ(screen->classNameView()->valueTextField()->text(), "");
        EXPECT_FALSE(screen->nextBtn()->isEnabled());
        // As the class picker hands back where it returns here.
        screen->setSchoolObj(item("9", "实验小学"));
        screen->setClassObj(item(c.classModelId, "二班"));
        EXPECT_EQ(screen->classNameView()->valueTextField()->text(), "实验小学  二班");
        // The button goes by a class having been picked, not by its number: it is enabled for "班"
        // too, which later gives class id 0.
        EXPECT_TRUE(screen->nextBtn()->isEnabled());
        // A new area empties the class and disables the button again.
        screen->setAreaObj(item("6", "上城区"));
        EXPECT_EQ(screen->classNameView()->valueTextField()->text(), "");
        EXPECT_FALSE(screen->nextBtn()->isEnabled());
        // Picking the class again is enough to make the button usable; the school is not set a
        // second time.
        screen->setClassObj(item(c.classModelId, "二班"));

        ASSERT_TRUE(tap(*screen->nextBtn()));
        letTimePass();
        if (c.signedIn) {
            auto join = top<JoinClassByNewUserViewController>();
            ASSERT_TRUE(join);
            EXPECT_EQ(join->type, 3);
            EXPECT_EQ(join->classId, c.classId);
            // An application knows the class by its id, so the code stays 0.
            EXPECT_EQ(join->classCode, 0);
        } else {
            auto registration = top<QuickRegisterViewController>();
            ASSERT_TRUE(registration);
            // The registration carries the class and the type along, so that the join can go on
            // once the account exists.
            EXPECT_TRUE(registration->isJoinClass);
            EXPECT_EQ(registration->type, 3);
            EXPECT_EQ(registration->classId, c.classId);
        }
        dismissJoiningStack();
    }
}

// A tab button closes the joining stack and switches tabs only if some tab shows the wanted screen
// on top. The web screen is in the second tab, so tag 0 gives index 1. With another screen pushed
// over it, or for tag 1, whose screen no tab holds, the index is -1 and both the selected tab and
// the stack stay as they were.
TEST_F(JoinWays, ATabButtonLeavesForTheTabWhoseTopScreenItNames) {
    struct Case {
        const char* what;
        int64_t tag;
        bool webPushedOver;  // the web tab shows a screen of its own above the web screen
        bool leaves;
    } cases[] = {
        {.what = "the web tab", .tag = 0, .webPushedOver = false, .leaves = true},
        {.what = "the web tab under a pushed screen", .tag = 0, .webPushedOver = true, .leaves = false},
        {.what = "a tab that is not there", .tag = 1, .webPushedOver = false, .leaves = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto opener = std::make_shared<BaseViewController>();
        auto first = std::make_shared<BaseNavigationViewController>(opener);
        auto second = std::make_shared<BaseNavigationViewController>(std::make_shared<BaseWebViewController>());
        auto tabs = std::make_shared<platform::ui::TabBarController>();
        tabs->setViewControllers({first, second});
        // The tab bar sits inside a drawer at the window's root, so the lookup has to get through
        // the drawer to reach the tabs.
        auto drawer =
            std::make_shared<platform::ui::DrawerController>(tabs, std::make_shared<platform::ui::ViewController>());
        window->setRootViewController(drawer);
        letTimePass();
        // Pushed before the joining stack opens, so the web screen is already covered when the
        // button looks for it.
        if (c.webPushedOver) second->pushViewController(std::make_shared<BaseViewController>(), false);
        opener->showJoinClassMainViewController(nullptr);
        letTimePass();
        ASSERT_TRUE(menu());
        ASSERT_TRUE(tapMenuRow(1, 0));
        letTimePass();
        auto screen = top<JoinClassGroupByApplyViewController>();
        ASSERT_TRUE(screen);
        ASSERT_EQ(screen->tabButtons().size(), 3u);
        const auto index = screen->getSelectedTabBarNumberWithButtonTag(c.tag);
        EXPECT_EQ(index, c.leaves ? 1 : -1);
        // The tag doubles as the button's position in tabButtons, so one number serves both the
        // lookup and the tap.
        ASSERT_TRUE(tap(*screen->tabButtons()[static_cast<size_t>(c.tag)]));
        letTimePass();
        // The first tab is selected from the start, so 0 means that the tap changed nothing.
        EXPECT_EQ(tabs->selectedIndex(), c.leaves ? 1u : 0u);
        EXPECT_EQ(joiningStackShown(), !c.leaves);
        dismissJoiningStack();
    }
}

// Crosses two openers with a signed-in and a signed-out user and compares the ids in the join's
// body. The opener decides between code and class id: the introduction sends 87654321 with class
// id 0, the application sends 4242 with code 0. The session decides the rest: 9001 and 8001 come
// from the signed-in role, 611 and 711 from the reply to the registration. Fields left out of a
// case are 0 and are compared as such.
TEST_F(JoinWays, TheJoinFromEachOpenerSignedInAndNot) {
    struct Case {
        const char* opener;
        bool signedIn;
        int64_t classId, classCode, type, accountId, joinId;
    } cases[] = {
        {.opener = "introduction",
         .signedIn = true,
         .classCode = 87654321,
         .type = 1,
         .accountId = 9001,
         .joinId = 8001},
        {.opener = "introduction",
         .signedIn = false,
         .classCode = 87654321,
         .type = 1,
         .accountId = 611,
         .joinId = 711},
        {.opener = "application", .signedIn = true, .classId = 4242, .type = 3, .accountId = 9001, .joinId = 8001},
        {.opener = "application", .signedIn = false, .classId = 4242, .type = 3, .accountId = 611, .joinId = 711},
    };
    runAs("QuvTarsel");
    // A failing join is enough, as only the request is examined, and it starts no delayed sign-in
    // that could run into the next case.
    replyFailure(DataConfig::GET_USER_MODULE(), UserModuleData::kJoinClassCmd, 0, "加入失败");
    // Answers the registration's last step; the form must pass on these two ids when no role is
    // signed in.
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kPasswordCmd, {{"accountId", 611}, {"joinId", 711}});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.opener) + (c.signedIn ? " signed in" : " signed out"));
        backend.clearRequests();
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        if (c.signedIn) signInTestRole();
        auto stack = presentJoiningStack();
        if (std::string(c.opener) == "introduction") {
            // As the scanner opens it: the looked-up class and the code, no class id.
            ClassInfo4CodeModel found;
            // This id must not turn up in the body: the introduction cases expect class id 0,
            // because that way joins by its code.
            found.classId = 4242;
            auto introduction = std::make_shared<ClassIntroductionViewController>();
            introduction->setClassInfo4CodeModel(found);
            introduction->setClassCode(c.classCode);
            introduction->setType(ClassIntroductionViewController::kScannedCode);
            stack->pushViewController(introduction, false);
            letTimePass();
            ASSERT_TRUE(tap(*introduction->joinBtn()));
        } else {
            ASSERT_TRUE(tapMenuRow(1, 0));
            letTimePass();
            auto apply = top<JoinClassGroupByApplyViewController>();
            ASSERT_TRUE(apply);
            // School and class alone enable the button; no city or area is set here.
            apply->setSchoolObj(item("9", "实验小学"));
            apply->setClassObj(item(std::to_string(c.classId), "二班"));
            ASSERT_TRUE(tap(*apply->nextBtn()));
        }
        letTimePass();
        if (!c.signedIn) {
            auto registration = top<QuickRegisterViewController>();
            ASSERT_TRUE(registration);
            ASSERT_TRUE(typeInto(*registration->phoneNV(), "13812345678"));
            ASSERT_TRUE(typeInto(*registration->verificationNV(), "2468"));
            ASSERT_TRUE(typeInto(*registration->newPwdNV(), "pw"));
            ASSERT_TRUE(typeInto(*registration->confirmPwdNV(), "pw"));
            registration->view()->endEditing(true);
            letTimePass(200);
            ASSERT_TRUE(tap(*registration->confirmButton()));
            // A signed-out user gets to the form only after the registration's reply, hence a wait
            // instead of a plain check.
            ASSERT_TRUE(WAIT_FOR(top<JoinClassByNewUserViewController>() != nullptr));
        }
        auto form = top<JoinClassByNewUserViewController>();
        ASSERT_TRUE(form);
        ASSERT_TRUE(typeInto(*form->childNameView(), "小明"));
        form->childNameView()->valueTextField()->resignFirstResponder();
        ASSERT_TRUE(tap(*form->leftBtn()));
        ASSERT_TRUE(tapDone());
        ASSERT_TRUE(WAIT_FOR(!joinBodies().empty()));
        // joinBodies returns a fresh vector, so the body is copied out; a reference to its front
        // element would dangle after this line.
        const auto body = joinBodies().front();
        EXPECT_EQ(body["classId"], c.classId);
        EXPECT_EQ(body["classCode"], c.classCode);
        EXPECT_EQ(body["type"], c.type);
        EXPECT_EQ(body["accountId"], c.accountId);
        EXPECT_EQ(body["joinId"], c.joinId);
        EXPECT_EQ(body["stuName"], "小明");
        EXPECT_EQ(body["stuSex"], 1);
        dismissJoiningStack();
        clearOverlays();
    }
}

// Follows one join from the gate's prompt to the closed stack. The role starts with class id 0 and
// has to end with 4242, which can only come from the reply to the sign-in that follows the join.
TEST_F(JoinWays, AJoinByTypedCodeEndToEnd) {
    // A parent without a class opens the menu from a function's gate.
    runAs("QuvKesmar");
    signInWithoutClass();
    // The account the delayed sign-in will use; its user name is compared near the end.
    UserModuleData::saveAccountNo(std::string("13800000021"), std::string("pw21"));
    replyLookup();
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kJoinClassCmd);
    auto joined = roleJson(7001, 2, 8001);
    // The signed-in role gains the class here. The join's own reply carries no class, so the
    // session learns of it only by signing in again.
    joined["classId"] = 4242;
    backend.on(commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kLoginCmd),
               Reply{.body = loginReplyJson({joined}).dump()});
    // With no group in the book the download would count as a failure, and the test would end on
    // the login screen.
    replyAddressBook(true);

    auto opener = std::make_shared<BaseViewController>();
    host(opener);
    opener->alertOpenBusinessWithLevel(1);
    letTimePass();
    ASSERT_TRUE(tap(*byText("马上加入")));
    ASSERT_TRUE(WAIT_FOR(menu() != nullptr));

    ASSERT_TRUE(tapMenuRow(0, 1));
    letTimePass();
    auto codeScreen = top<JoinClassGroupByNumCodeViewController>();
    ASSERT_TRUE(codeScreen);
    // Typed with a leading zero: the join further down sends the code as the number 4242001.
    ASSERT_TRUE(typeInto(*codeScreen->codeTextField(), "04242001"));
    ASSERT_TRUE(tap(*byText("加入")));
    ASSERT_TRUE(WAIT_FOR(top<ClassIntroductionViewController>() != nullptr));
    auto introduction = top<ClassIntroductionViewController>();
    EXPECT_EQ(introduction->schoolNameLabel()->text(), "学校:    实验小学");

    ASSERT_TRUE(tap(*introduction->joinBtn()));
    letTimePass();
    auto form = top<JoinClassByNewUserViewController>();
    ASSERT_TRUE(form);
    ASSERT_TRUE(typeInto(*form->childNameView(), "小明"));
    form->childNameView()->valueTextField()->resignFirstResponder();
    ASSERT_TRUE(tap(*form->rightBtn()));
    ASSERT_TRUE(tapDone());
    ASSERT_TRUE(WAIT_FOR(overlaysShow(JoinClassByNewUserViewController::kJoinedText)));
    const auto join = joinBodies().at(0);
    EXPECT_EQ(join["classCode"], 4242001);
    // The lookup did return class id 4242, yet a join by code leaves the id at 0 and names the
    // class by its code.
    EXPECT_EQ(join["classId"], 0);
    EXPECT_EQ(join["type"], 2);
    EXPECT_EQ(join["stuName"], "小明");
    EXPECT_EQ(join["stuSex"], 2);

    // 100 ms short of the delay, so no sign-in may be on record yet.
    letTimePass(1400);
    EXPECT_TRUE(userBodies(UserModuleData::kLoginCmd).empty()) << "the sign-in waits 1.5 seconds";
    // This wait covers the rest of the delay, the sign-in and the address book, since the stack
    // closes only after both have succeeded. The login body can then be read with at(0).
    ASSERT_TRUE(WAIT_FOR(!joiningStackShown()));
    const auto login = userBodies(UserModuleData::kLoginCmd).at(0);
    EXPECT_EQ(typedCredential(login["username"]), "13800000021");
    EXPECT_GE(contactsDownloads(), 1u);
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    ASSERT_TRUE(role);
    EXPECT_EQ(role->classId, 4242) << "the new class role is current";
    // Nothing may be left presented over the main window, neither the joining stack nor another
    // screen.
    EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr);
}

}  // namespace
