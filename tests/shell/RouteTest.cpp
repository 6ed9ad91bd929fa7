// Routes by class name: the ten route classes set up their targets from the
// parameters and push them; any other registered screen goes by navigation
// type; unknown names and functions do nothing.
#include <gtest/gtest.h>

#include "contacts/AddressBookViewController.h"
#include "contacts/ContactModels.h"
#include "homework/HomeworkReportForParentView.h"
#include "homework/HomeworkReportForTeacherView.h"
#include "homework/PublishHomeworkViewController.h"
#include "messages/MessageListViewController.h"
#include "messages/SelectClassesViewController.h"
#include "messages/SelectReceiverViewController.h"
#include "messages/YqChatViewController.h"
#include "notifications/MsgNotifyList_ParentViewController.h"
#include "notifications/SendNotifyViewController.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "tests/support/ShellFixture.h"

using namespace quv;
using namespace quv::test;
using platform::ui::ViewController;

namespace {

// Replaces the step in which the picker hands over its choice with a counter, so the test sees
// whether a route called it without running the real navigation.
class PickerScreen : public SelectClassesViewController {
public:
    int handedOver = 0;
    void navigationControllerPushToTargetVC() override { ++handedOver; }
};

}  // namespace

class Routes : public ShellTest {
protected:
    // The fixture's own set-up has to run first, since host() builds on it. The caller becomes the
    // root of the stack, so every case starts with a stack of one.
    void SetUp() override {
        ShellTest::SetUp();
        caller = std::make_shared<BaseViewController>();
        nav = host(caller);
    }
    std::shared_ptr<ViewController> top() const { return nav->topViewController(); }
    // Either the caller or the navigation controller may hold the presented screen, so both are
    // asked.
    bool presents() const { return caller->presentedViewController() || nav->presentedViewController(); }
    // Restores the stack to the caller alone between cases. A presented screen is dismissed before
    // the pop, both without animation, and time then passes so that the next case does not meet a
    // transition still under way.
    void backToCaller() {
        if (auto shown = nav->presentedViewController()) shown->dismissViewController(false);
        nav->popToRootViewController(false);
        letTimePass();
    }
    std::shared_ptr<BaseViewController> caller;
    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(Routes, TheTenRouteClassesSetUpAndPushTheirTargets) {
    // The elements are shared pointers and compare by address, so the check passes only if the
    // very same person object reaches the screen.
    const SendNotifyViewController::PersonList people = {std::make_shared<PersonModel>()};
    struct Case {
        const char* target;
        // The rows pass numbers as int, int64_t and uint64_t, and one as the text "5", so the
        // route classes have to read a number from each of these forms.
        RouteParameters values;
        // Casts to a reference, which throws if another screen was pushed, so a wrong target fails
        // the test before any field is read.
        std::function<void(ViewController&)> check;
        // The screen pushed, when it is not the target itself.
        const char* shown = nullptr;
    } cases[] = {
        {.target = "SendNotifyViewController",
         .values = {{"personModels", people}},
         .check =
             [&](ViewController& s) {
                 EXPECT_EQ(dynamic_cast<SendNotifyViewController&>(s).personModelArray, people);
             }},
        {.target = "SelectClassesViewController",
         .values = {{"selectedClassesType", int64_t{2}}},
         .check =
             [](ViewController& s) {
                 auto& v = dynamic_cast<SelectClassesViewController&>(s);
                 EXPECT_EQ(v.selectedClassesType, 2);
                 // No parameter asks for this; the screen has it set when it is opened through the
                 // route.
                 EXPECT_TRUE(v.isPublicNotice);
             }},
        {.target = "MessageListViewController",
         .values = {{"type", std::string("5")}},
         .check =
             [](ViewController& s) { EXPECT_EQ(dynamic_cast<MessageListViewController&>(s).messageListVCType, 5); }},
        {.target = "SelectReceiverViewController",
         .values = {{"contactType", 1}, {"conteactSendType", uint64_t{3}}},
         .check =
             [](ViewController& s) {
                 auto& v = dynamic_cast<SelectReceiverViewController&>(s);
                 EXPECT_EQ(v.contactType, 1);
                 EXPECT_EQ(v.conteactSendType, 3);
             }},
        {.target = "MsgNotifyList_ParentViewController",
         .values = {{"info", std::any()}},
         .check =
             [](ViewController& s) {
                 // The key is present but its value is an empty std::any, so the route has to look
                 // at the value and not just at the key.
                 EXPECT_FALSE(dynamic_cast<MsgNotifyList_ParentViewController&>(s).info) << "null is not set";
             }},
        {.target = "PublishHomeworkViewController",
         .values = {{"isDrafts", true}},
         .check =
             [](ViewController& s) {
                 auto& v = dynamic_cast<PublishHomeworkViewController&>(s);
                 EXPECT_TRUE(v.isDrafts);
                 // A flag missing from the parameters reads as false, here and for isFilterSmsUser
                 // below.
                 EXPECT_FALSE(v.isHomeJump);
                 EXPECT_EQ(v.title(), "布置作业");
             }},
        {.target = "AddressBookViewController",
         .values = {{"isEdit", int64_t{1}}, {"contactType", int64_t{2}}},
         .check =
             [](ViewController& s) {
                 auto& v = dynamic_cast<AddressBookViewController&>(s);
                 EXPECT_TRUE(v.isEdit);
                 EXPECT_FALSE(v.isFilterSmsUser);
                 EXPECT_EQ(v.contactType(), 2);
             }},
        {.target = "YqChatViewController",
         .values = {{"chatId", int64_t{77}}, {"chatName", std::string("一班")}, {"chatType", 2}},
         .check =
             [](ViewController& s) {
                 auto& v = dynamic_cast<YqChatViewController&>(s);
                 // The id arrives as the number 77 and is stored as text, while chatThumb, which
                 // was not passed, stays empty.
                 EXPECT_EQ(v.chatId, "77");
                 EXPECT_EQ(v.chatName, "一班");
                 EXPECT_EQ(v.chatThumb, "");
                 EXPECT_EQ(v.chatType, 2);
             }},
        // Either report route opens the report of the signed-in role: the parent's without a teacher.
        {.target = "HomeworkReportForTeacherView",
         .values = {{"homeworkId", int64_t{9}}},
         .check =
             [](ViewController& s) {
                 EXPECT_EQ(dynamic_cast<HomeworkReportForParentView&>(s).homeworkId, 9);
                 EXPECT_EQ(s.title(), "作业报告");
             },
         .shown = "HomeworkReportForParentView"},
        {.target = "HomeworkReportForParentView",
         .values = {},
         .check = [](ViewController& s) { EXPECT_EQ(dynamic_cast<HomeworkReportForParentView&>(s).homeworkId, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // A route class pushes whatever the type asks.
        RouteHelper::navigationToVCWithSelf(caller, c.target, [&](RouteParameters& p) {
            for (const auto& [key, value] : c.values) p[key] = value;
            p[route::kNavigationType] = uint64_t{route::kPresent};
        });
        letTimePass();
        // Two screens are the caller and the one pushed. The test stops here on a mismatch,
        // because the checks below would otherwise look at the caller.
        ASSERT_EQ(nav->viewControllers().size(), 2u);
        EXPECT_EQ(screenClassName(*top()), c.shown ? c.shown : c.target);
        EXPECT_FALSE(presents());
        c.check(*top());
        backToCaller();
    }
}

TEST_F(Routes, OtherScreensGoByNavigationTypeAndUnknownNamesDoNothing) {
    struct Case {
        const char* name;
        // Types 0 and 1 push the screen, which makes a stack of 2. Type 2 presents it and leaves
        // the stack at 1. Types 3 and 8 neither add to the stack nor present anything.
        uint64_t type;
        size_t stack;
        bool presented;
    } cases[] = {
        {.name = "BaseLogicViewController", .type = 0, .stack = 2, .presented = false},
        {.name = "BaseLogicViewController", .type = 1, .stack = 2, .presented = false},
        {.name = "BaseLogicViewController", .type = 2, .stack = 1, .presented = true},
        {.name = "BaseLogicViewController", .type = 3, .stack = 1, .presented = false},
        {.name = "BaseLogicViewController", .type = 8, .stack = 1, .presented = false},
        {.name = "NoSuchViewController", .type = 1, .stack = 1, .presented = false},
        {.name = "", .type = 1, .stack = 1, .presented = false},
        {.name = "   ", .type = 1, .stack = 1, .presented = false},
        {.name = "../BaseLogicViewController", .type = 1, .stack = 1, .presented = false},
        {.name = "BaseRoute", .type = 1, .stack = 1, .presented = false},
    };
    // A name has to match a registered screen as a whole: a leading "../" is not stripped from an
    // otherwise good name. BaseRoute gives nothing either, as it does not name a screen.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.type));
        RouteHelper::navigationToVCWithSelf(caller, c.name, c.type);
        letTimePass();
        EXPECT_EQ(nav->viewControllers().size(), c.stack);
        EXPECT_EQ(presents(), c.presented);
        backToCaller();
    }
    // Type 4 goes back one screen without showing the new one.
    auto second = std::make_shared<BaseViewController>();
    // Type 4 needs a screen to go back from, so a second one is put above the caller; from the
    // root alone the step back could not be seen.
    nav->pushViewController(second, false);
    letTimePass();
    RouteHelper::navigationToVCWithSelf(second, "BaseLogicViewController", 4);
    letTimePass();
    EXPECT_EQ(top(), caller);
}

TEST_F(Routes, CustomFunctionsRunOnlyWhenTheRouteClassRegisteredThem) {
    auto form = std::make_shared<SendNotifyViewController>();
    auto middle = std::make_shared<BaseViewController>();
    auto picker = std::make_shared<PickerScreen>();
    // The middle screen separates the picker from the form, so going back by a single screen would
    // not reach the form and the route has to find it in the stack.
    nav->setViewControllers({caller, form, middle, picker});
    letTimePass();
    // An unknown function, and a function on a target without route class: nothing.
    RouteHelper::navigationToVCWithSelf(picker, "SendNotifyViewController", std::string("dismissEverything"));
    RouteHelper::navigationToVCWithSelf(picker, "BaseLogicViewController",
                                        std::string("popToSendNotifyViewController"));
    letTimePass();
    EXPECT_EQ(top(), picker);
    // The block runs after the function name: type 1 navigates instead.
    RouteHelper::navigationToVCWithSelf(picker, "SendNotifyViewController",
                                        std::string("popToSendNotifyViewController"),
                                        [](RouteParameters& p) { p[route::kNavigationType] = uint64_t{1}; });
    letTimePass();
    // The fifth screen is a new one pushed above the picker, not the form already on the stack. It
    // is popped again so that the last call starts from the picker on top of four screens.
    EXPECT_EQ(nav->viewControllers().size(), 5u);
    nav->popViewController(false);
    letTimePass();
    // The picker returns to the form already on the stack and hands it its choice.
    RouteHelper::navigationToVCWithSelf(picker, "SendNotifyViewController",
                                        std::string("popToSendNotifyViewController"));
    letTimePass();
    EXPECT_EQ(top(), form);
    // Only the caller and the form are left: the middle screen and the picker went in one step.
    // The test's own pointer keeps the picker alive, so its counter and delegate can still be
    // read.
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_EQ(picker->handedOver, 1);
    auto delegate = SelectClassesViewControllerDelegate::from(picker->delegate);
    ASSERT_TRUE(delegate);
    // The delegate is an interface pointer whose address may differ from that of the whole object.
    // Casting it back to the screen class makes the comparison with the form exact.
    EXPECT_EQ(dynamic_cast<SendNotifyViewController*>(delegate.get()), form.get());
}
