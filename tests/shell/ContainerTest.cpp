// The container screen: the first child at once, a spring slide (or the
// delegate's shrink-and-fade) over 1.0 s from the side of the new child's
// index, the NO and YES notifications, the strip ignoring touches meanwhile,
// and selections that do nothing.
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "shell/ContainerViewController.h"
#include "tests/support/ShellFixture.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// Records whom the container reports as selected, and offers an animator only while `shrink` is
// set. With it unset the null answer leaves the transition to the container's own slide.
class ShrinkingDelegate : public ContainerViewControllerDelegate {
public:
    // Plain pointers, kept for comparing identity; the fixture's `children` owns the screens they
    // point to.
    std::vector<ui::ViewController*> told;
    bool shrink = false;
    void containerViewController(ContainerViewController&, ui::ViewController& selected) override {
        told.push_back(&selected);
    }
    std::shared_ptr<ui::ViewControllerAnimatedTransitioning> animationControllerForTransition(
        ContainerViewController&, ui::ViewController&, ui::ViewController&) override {
        return shrink ? std::make_shared<Animator>() : nullptr;
    }
};
// Answers no optional operation.
class SilentDelegate : public ContainerViewControllerDelegate {};

// Puts three plain child screens in a container and collects the transition notifications in
// `posted`, false for a start and true for a finish. One complete switch therefore adds the pair
// false, true.
class Container : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            auto child = std::make_shared<ui::ViewController>();
            child->setTabBarItem(ui::TabBarItem::make("子" + std::to_string(i), nullptr));
            children.push_back(child);
        }
        container = std::make_shared<ContainerViewController>(children);
        // The observer is added before the container becomes the root, so a notification sent by
        // the first showing would be caught too; a test relies on there being none. The any_cast
        // throws if the notification carries something other than a bool.
        platform::NotificationCenter::defaultCenter()->addObserver(
            this, ContainerViewController::kFinishTransitionNotification,
            [this](const platform::Notification& n) { posted.push_back(std::any_cast<bool>(n.object)); });
        window->setRootViewController(container);
        letTimePass();
        window->layoutIfNeeded();
    }
    void TearDown() override {
        // The observer block holds `this`, so it must go before the fixture does; otherwise a
        // later notification would write into a destroyed `posted`.
        platform::NotificationCenter::defaultCenter()->removeObserver(this);
        ShellTest::TearDown();
    }
    // Reads the presentation layer, which holds the value in flight. The view's own transform
    // would not tell how far the slide has come.
    double shownX(size_t child) { return children[child]->view()->layer().presentation()->transform().tx; }
    bool inArea(size_t child) { return children[child]->view()->superview() == container->privateContainerView.get(); }

    std::vector<std::shared_ptr<ui::ViewController>> children;
    std::shared_ptr<ContainerViewController> container;
    std::vector<bool> posted;
};

// Follows one switch to the right and one back, checking the state at rest, at the start, in
// flight and after the end.
TEST_F(Container, ShowsItsFirstChildAtOnceAndSlidesToAnotherFromItsSide) {
    EXPECT_EQ(container->selectedViewController(), children[0]);
    EXPECT_TRUE(inArea(0));
    EXPECT_EQ(children[0]->view()->frame(), container->privateContainerView->bounds());
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(container->finishTransition);
    EXPECT_EQ(container->childViewControllerForStatusBarStyle(), children[0].get());
    // The strip: 64 a child wide, 44 high, centred, at 0.4 of the area's centre.
    auto strip = container->privateButtonsView->frame();
    // Three children make a strip 3 * 64 = 192 wide, so its left edge is 96 from the centre at
    // 160, which is 64. Its top is 0.4 * 284 - 22 = 91.6, compared with a tolerance because 0.4
    // has no exact double.
    EXPECT_EQ(strip.origin.x, 160 - 96);
    EXPECT_NEAR(strip.origin.y, 0.4 * 284 - 22, 1e-9);
    EXPECT_EQ(strip.size, (ui::Size{192, 44}));

    container->selectViewControllerIndex(2);
    // No time has passed since the selection, so the start notification has to come from within
    // the call itself.
    EXPECT_EQ(posted, (std::vector<bool>{false}));
    EXPECT_FALSE(container->finishTransition);
    EXPECT_FALSE(container->privateButtonsView->isUserInteractionEnabled());
    letTimePass(100);
    // Going right: the new child comes from the right, the old one leaves to the left.
    EXPECT_TRUE(inArea(0) && inArea(2));
    EXPECT_GT(shownX(2), 0);
    EXPECT_LT(shownX(0), 0);
    // With the 100 ms before, this makes 1.1 s, just past the 1.0 s transition.
    letTimePass(1000);
    EXPECT_EQ(posted, (std::vector<bool>{false, true}));
    EXPECT_TRUE(container->finishTransition);
    EXPECT_TRUE(container->privateButtonsView->isUserInteractionEnabled());
    EXPECT_FALSE(inArea(0));
    // The old child must leave the parent relation as well as the area, and its transform must be
    // back at identity, since the same screen is shown again below.
    EXPECT_EQ(children[0]->parentViewController(), nullptr);
    EXPECT_EQ(container->childViewControllers(), (std::vector<std::shared_ptr<ui::ViewController>>{children[2]}));
    EXPECT_EQ(children[0]->view()->transform(), ui::AffineTransform::identity());

    // Back to the first: it comes in from the left.
    container->selectViewControllerIndex(0);
    letTimePass(100);
    EXPECT_LT(shownX(0), 0);
    EXPECT_GT(shownX(2), 0);
    letTimePass(1500);
    // Two complete switches have posted two pairs.
    EXPECT_EQ(posted.size(), 4u);
    EXPECT_EQ(container->selectedViewController(), children[0]);
}

// Separates three cases: the child already shown is reported but not animated, an index out of
// range is neither, and a delegate that overrides nothing does not hinder a real switch.
TEST_F(Container, SelectingTheShownChildOrNoChildChangesNothingButTellsTheDelegate) {
    auto delegate = std::make_shared<ShrinkingDelegate>();
    container->delegate = delegate;
    container->selectViewControllerIndex(0);
    letTimePass();
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(delegate->told, (std::vector<ui::ViewController*>{children[0].get()}));
    // 3 is the first index past the three children, and the cast gives the largest size_t. The
    // count of one below is still the report for index 0.
    container->selectViewControllerIndex(3);
    container->selectViewControllerIndex(static_cast<size_t>(-1));
    letTimePass();
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(delegate->told.size(), 1u);

    // A delegate without the optional operations: the selection still happens.
    auto silent = std::make_shared<SilentDelegate>();
    container->delegate = silent;
    container->selectViewControllerIndex(1);
    letTimePass(1500);
    EXPECT_EQ(container->selectedViewController(), children[1]);
    EXPECT_EQ(posted, (std::vector<bool>{false, true}));

    // A container with no children shows none and does not fail.
    auto empty = std::make_shared<ContainerViewController>();
    window->setRootViewController(empty);
    letTimePass();
    EXPECT_EQ(empty->selectedViewController(), nullptr);
    // With no children even index 0 is out of range; the check is that the call returns.
    empty->selectViewControllerIndex(0);
}

// Replaces the slide with the delegate's animator and checks that the notifications and the
// cleanup stay the same.
TEST_F(Container, ADelegatesAnimatorShrinksAndFadesWithTheSameNotifications) {
    auto delegate = std::make_shared<ShrinkingDelegate>();
    delegate->shrink = true;
    container->delegate = delegate;
    container->selectViewControllerIndex(1);
    // Half of the 1.0 s. The bounds below are wide so that they prove the change is under way
    // without depending on the exact curve.
    letTimePass(500);
    auto from = children[0]->view()->layer().presentation()->transform();
    EXPECT_LT(from.a, 0.9);
    EXPECT_GT(from.a, 0.1);
    // A slide would move the layer, so a zero offset together with a changed scale shows that the
    // delegate's animator ran.
    EXPECT_EQ(from.tx, 0);
    double alpha = children[1]->view()->layer().presentation()->opacity();
    EXPECT_GT(alpha, 0.05);
    EXPECT_LT(alpha, 0.95);
    // 500 + 600 ms passes the end, after which the shrunken child must be full size again for its
    // next showing.
    letTimePass(600);
    EXPECT_EQ(posted, (std::vector<bool>{false, true}));
    EXPECT_EQ(children[0]->view()->transform(), ui::AffineTransform::identity());
    EXPECT_EQ(container->selectedViewController(), children[1]);
}

// Drives the switch by taps on the strip and shows that a tap made during a transition is dropped,
// not kept for later.
TEST_F(Container, TheStripsButtonsSwitchButNotDuringASwitch) {
    container->addChildViewControllerButtons();
    letTimePass();
    std::vector<std::shared_ptr<ui::Button>> buttons;
    // The strip may hold other views, so only its buttons are collected, in subview order; the
    // tests below take that order as the order of the children.
    for (const auto& view : container->privateButtonsView->subviews())
        if (auto b = std::dynamic_pointer_cast<ui::Button>(view)) buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 3u);
    auto button = [&](size_t i) -> ui::Button& { return *buttons.at(i); };
    EXPECT_TRUE(button(0).isSelected());
    // In the strip's own coordinates the third button spans 128 to 192, so its centre is at 160.
    EXPECT_EQ(button(2).center().x, 2.5 * 64);
    ASSERT_TRUE(tap(button(1)));
    EXPECT_EQ(posted, (std::vector<bool>{false}));
    EXPECT_TRUE(button(1).isSelected());
    EXPECT_FALSE(button(0).isSelected());
    // Meanwhile a tap on the strip does nothing.
    letTimePass(200);
    // The result of the tap is left unchecked, because the strip takes no touches now; what
    // matters is the selection and the notifications afterwards.
    tap(button(2));
    EXPECT_EQ(container->selectedViewController(), children[1]);
    letTimePass(1500);
    // Had the second tap been queued, another false would follow this pair.
    EXPECT_EQ(posted, (std::vector<bool>{false, true}));
    // The same button works once the transition has ended, so the strip was blocked only for its
    // duration.
    ASSERT_TRUE(tap(button(2)));
    letTimePass(1500);
    EXPECT_EQ(container->selectedViewController(), children[2]);
}

}  // namespace
