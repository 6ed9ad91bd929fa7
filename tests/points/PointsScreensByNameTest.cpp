// The points screens the personal centre and the discovery hubs open by
// name: each comes presented at the root of a stack of its own, under its
// title, and its back button closes that stack again.
#include <gtest/gtest.h>

#include "shell/RouteHelper.h"
#include "shell/base/BaseViewController.h"
#include "shell/base/ScreenClass.h"
#include "tests/support/ShellFixture.h"

using namespace quv;
using namespace quv::test;

namespace {

class PointsScreensByName : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        signInTestRole();
        caller = std::make_shared<BaseViewController>();
        nav = host(caller);
    }
    std::shared_ptr<BaseViewController> caller;
    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(PointsScreensByName, EachComesInAStackOfItsOwnAndItsBackButtonClosesIt) {
    struct Case {
        const char* target;
        const char* title;
    } cases[] = {
        {.target = "TlPointsMainViewController", .title = "积分中心"},
        {.target = "Ry_PointMainViewController", .title = "我的金豆"},
        {.target = "PointMainViewController", .title = "我的积分"},
        {.target = "BindingPhoneViewController", .title = "绑定手机"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        RouteHelper::navigationToVCWithSelf(caller, c.target, [&](RouteParameters& p) {
            p[route::kNavigationType] = uint64_t{route::kPresent};
            p[route::kInStack] = true;
        });
        letTimePass();
        auto stack = std::dynamic_pointer_cast<BaseNavigationViewController>(nav->presentedViewController());
        ASSERT_TRUE(stack);
        ASSERT_EQ(stack->viewControllers().size(), 1u);
        auto shown = std::dynamic_pointer_cast<BaseViewController>(stack->topViewController());
        ASSERT_TRUE(shown);
        EXPECT_EQ(screenClassName(*shown), c.target);
        EXPECT_EQ(shown->title(), c.title);
        shown->popViewController();
        letTimePass();
        EXPECT_FALSE(nav->presentedViewController());
    }
}

}  // namespace
