// Screens opened by name with values for their setters: each screen's route
// class sets its target up from the route's values, then goes as the generic
// route goes (push, present, present in a stack of its own), and a route
// without values leaves the target as it comes.
#include <gtest/gtest.h>

#include "contacts/CallAndPhoneViewController.h"
#include "contacts/ContactModels.h"
#include "contacts/PersonDetailViewController.h"
#include "login/CityViewController.h"
#include "login/SupplementInfoViewController.h"
#include "services/RegisterGuideViewController.h"
#include "settings/ChangeRoleViewController.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/ShellFixture.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
using platform::ui::ViewController;

// Each test opens a screen by its class name from a plain caller that sits at the root of a
// navigation stack, then reads back what RouteHelper put on that stack or presented over it. The
// route is filled through a callback, so a row's values reach the screen only by way of the route
// parameters. The rows of a test share one caller and one stack, which is why each row has to end
// with backToCaller() before the next one opens anything.
class ScreensByName : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        caller = std::make_shared<BaseViewController>();
        nav = host(caller);
    }
    // A modal may be found through the caller or through the navigation controller around it, so
    // both are asked, the caller first. The result is null when neither presents anything.
    std::shared_ptr<ViewController> presented() const {
        auto shown = caller->presentedViewController();
        return shown ? shown : nav->presentedViewController();
    }
    // Dismisses the modal before popping, both without animation, then lets time pass so that the
    // next row starts with the caller alone. With nothing presented only the pop has work to do.
    void backToCaller() {
        if (auto shown = nav->presentedViewController()) shown->dismissViewController(false);
        nav->popToRootViewController(false);
        letTimePass();
    }
    std::shared_ptr<BaseViewController> caller;
    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(ScreensByName, RouteClassesSetTheirTargetsUpFromTheValues) {
    // One model serves two rows with opposite expectations: the person card must hold a different
    // object, the call screen this very one.
    auto person = std::make_shared<PersonModel>();
    struct Case {
        const char* target;
        RouteParameters values;
        // Takes the base class and casts by reference, so a screen of the wrong class throws
        // std::bad_cast instead of passing unnoticed.
        std::function<void(ViewController&)> check;
    } cases[] = {
        {.target = "RegisterGuideViewController",
         .values = {{"registerType", int64_t{2}}},
         .check = [](ViewController& s) { EXPECT_EQ(dynamic_cast<RegisterGuideViewController&>(s).registerType, 2); }},
        {.target = "RegisterGuideViewController",
         .values = {},
         .check = [](ViewController& s) { EXPECT_EQ(dynamic_cast<RegisterGuideViewController&>(s).registerType, 0); }},
        {.target = "CityViewController",
         .values = {{"registerOrOpenType", int64_t{AreaChainPurpose::kServiceOrder}}},
         .check =
             [](ViewController& s) {
                 EXPECT_EQ(dynamic_cast<CityViewController&>(s).registerOrOpenType, AreaChainPurpose::kServiceOrder);
             }},
        {.target = "SupplementInfoViewController",
         .values = {{"supplementInfoFromType", int64_t{2}}},
         .check =
             [](ViewController& s) {
                 EXPECT_EQ(dynamic_cast<SupplementInfoViewController&>(s).supplementInfoFromType, 2);
             }},
        {.target = "BaseWebViewController",
         .values = {{"title", std::string("页面")}, {"urlString", std::string(quv::test::refusingAddress("/a.html"))}},
         .check =
             [](ViewController& s) {
                 // The address is built a second time here, so the comparison relies on
                 // refusingAddress giving the same result for the same path.
                 EXPECT_EQ(dynamic_cast<BaseWebViewController&>(s).urlString, quv::test::refusingAddress("/a.html"));
                 EXPECT_EQ(s.title(), "页面");
             }},
        {.target = "ChangeRoleViewController",
         .values = {{"isShowRefreshRoleButton", false}},
         .check =
             [](ViewController& s) {
                 EXPECT_FALSE(dynamic_cast<ChangeRoleViewController&>(s).isShowRefreshRoleButton);
             }},
        {.target = "ChangeRoleViewController",
         .values = {},
         .check =
             [](ViewController& s) {
                 // Without a value the button shows, so it is the row above, with false, that
                 // proves the value arrives.
                 EXPECT_TRUE(dynamic_cast<ChangeRoleViewController&>(s).isShowRefreshRoleButton);
             }},
        {.target = "PersonDetailViewController",
         .values = {{"person", person}},
         .check =
             [person](ViewController& s) {
                 // The card keeps a copy of the person it is given.
                 auto shown = dynamic_cast<PersonDetailViewController&>(s).person();
                 // A failed ASSERT leaves only this lambda; the loop below still goes back to the
                 // caller.
                 ASSERT_TRUE(shown);
                 // Comparing shared pointers compares addresses: a different object here, with
                 // equal contents in the next two checks.
                 EXPECT_NE(shown, person);
                 EXPECT_EQ(shown->personId, person->personId);
                 EXPECT_EQ(shown->name, person->name);
             }},
        {.target = "CallAndPhoneViewController",
         .values = {{"firstModel", person}},
         .check =
             [person](ViewController& s) {
                 EXPECT_EQ(dynamic_cast<CallAndPhoneViewController&>(s).firstModel(), person);
             }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // No navigation type is given, so the route takes its default way, a push.
        RouteHelper::navigationToVCWithSelf(caller, c.target, [&](RouteParameters& p) {
            for (const auto& [key, value] : c.values) p[key] = value;
        });
        letTimePass();
        // Two means the caller plus the pushed target. It is an ASSERT because the checks below
        // read the top screen as the target.
        ASSERT_EQ(nav->viewControllers().size(), 2u);
        EXPECT_EQ(screenClassName(*nav->topViewController()), c.target);
        c.check(*nav->topViewController());
        backToCaller();
    }
}

TEST_F(ScreensByName, APresentedTargetComesInAStackOfItsOwnWhenAsked) {
    struct Case {
        const char* target;
        bool inStack;
    } cases[] = {
        {.target = "RegisterGuideViewController", .inStack = true},
        {.target = "RegisterGuideViewController", .inStack = false},
        {.target = "JoinClassGroupMainViewController", .inStack = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + (c.inStack ? " in a stack" : ""));
        RouteHelper::navigationToVCWithSelf(caller, c.target, [&](RouteParameters& p) {
            p[route::kNavigationType] = uint64_t{route::kPresent};
            // The key is left out rather than set to false, so the rows without a stack test the
            // route's default.
            if (c.inStack) p[route::kInStack] = true;
        });
        letTimePass();
        auto modal = presented();
        ASSERT_TRUE(modal);
        // Null when the target was presented bare, which is what tells the two forms apart.
        auto stack = std::dynamic_pointer_cast<BaseNavigationViewController>(modal);
        EXPECT_EQ(stack != nullptr, c.inStack);
        // Unwraps the stack, so the class name is checked on the target itself in both forms.
        auto shown = stack ? stack->topViewController() : modal;
        ASSERT_TRUE(shown);
        EXPECT_EQ(screenClassName(*shown), c.target);
        if (stack) {
            EXPECT_EQ(stack->viewControllers().size(), 1u);
        }
        backToCaller();
        // A modal left standing would be taken by presented() for the next row's target.
        ASSERT_FALSE(presented());
    }
}
