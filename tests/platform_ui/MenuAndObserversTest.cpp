/*
 * Tests the copy and paste bubble of MenuController and the observers that hear about an
 * ImageView's pictures. The menu tests place a first responder under the window, point the shared
 * controller at a rectangle and read back where the bubble lies, which entries it holds and what a
 * tap does. What may show is decided by the first responder through canPerformAction, so the order
 * is: become first responder, set the target, then make the menu visible. The observer test needs
 * no window and records calls in a list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/EventInjector.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageObservers.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/MenuController.h"
#include "tests/platform_ui/UiFixture.h"
#include "tests/support/TestImages.h"

using namespace platform::ui;

namespace {

// A view that may become first responder and performs "copy:" only.
class CopyingView : public View, public MenuActionTarget {
public:
    using View::View;
    bool canBecomeFirstResponder() const override { return true; }
    // With the two items from SetUp this lets "copy:" through and turns "paste:" away, so one of
    // two entries is left in the bubble.
    bool canPerformAction(const std::string& action) const override { return action == "copy:"; }
    void performMenuAction(const std::string& action) override { performed.push_back(action); }
    std::vector<std::string> performed;
};

class MenuTest : public quv::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        owner = View::make<CopyingView>(Rect{0, 0, 320, 568});
        window->addSubview(owner);
        menu = MenuController::sharedMenuController();
        // The controller is a shared object rather than one made for the fixture, so its items are
        // set anew before each test; the next test below replaces them halfway.
        menu->menuItems = {{.title = "拷贝", .action = "copy:"}, {.title = "粘贴", .action = "paste:"}};
    }
    std::shared_ptr<CopyingView> owner;
    std::shared_ptr<MenuController> menu;
};

TEST_F(MenuTest, ShowsTheItemsTheFirstResponderCanPerformWithTheArrowAtTheRectangle) {
    struct Case {
        Rect target;
        bool arrowDown;
        bool overMiddle;  // no room above or below
    };
    const Case cases[] = {
        {.target = {100, 300, 80, 40}, .arrowDown = true, .overMiddle = false},
        {.target = {100, 30, 80, 40}, .arrowDown = false, .overMiddle = false},
        {.target = {0, 0, 320, 568}, .arrowDown = true, .overMiddle = true},
    };
    ASSERT_TRUE(owner->becomeFirstResponder());
    for (const auto& c : cases) {
        // The owner starts at (0, 0) of the window, so the rectangle has the same numbers in both
        // and can be compared with the bubble's frame directly.
        menu->setTargetRect(c.target, owner.get());
        menu->setMenuVisible(true, true);
        ASSERT_TRUE(menu->isMenuVisible());
        EXPECT_EQ(menu->arrowPointsDown(), c.arrowDown);
        const Rect bubble = menu->menuView()->frame();
        if (c.overMiddle) {
            // For the target that fills the screen the arrow's tip lands on its middle, y = 284,
            // instead of on an edge.
            EXPECT_DOUBLE_EQ(bubble.maxY() + MenuController::kArrowHeight, c.target.midY());
        } else if (c.arrowDown) {
            EXPECT_DOUBLE_EQ(bubble.maxY() + MenuController::kArrowHeight, c.target.y());
        } else {
            // The rectangle at y = 30 leaves too little room above, so the bubble goes below and
            // the arrow's tip touches y = 30 + 40 = 70.
            EXPECT_DOUBLE_EQ(bubble.y() - MenuController::kArrowHeight, c.target.maxY());
        }
        EXPECT_NEAR(bubble.midX(), c.target.midX(), 1e-9);
        ASSERT_EQ(menu->menuView()->subviews().size(), 1u);
        EXPECT_NE(EventInjector::findByText("拷贝", menu->menuView().get()), nullptr);
        EXPECT_EQ(EventInjector::findByText("粘贴", menu->menuView().get()), nullptr);
    }
    input.wait(platform::Duration(300));
    ASSERT_TRUE(input.tap(*menu->menuView()->subviews().front()));
    EXPECT_FALSE(menu->isMenuVisible());
    EXPECT_EQ(owner->performed, (std::vector<std::string>{"copy:"}));
}

TEST_F(MenuTest, ATapBesideHidesItAndWithoutAFirstResponderNothingShows) {
    ASSERT_TRUE(owner->becomeFirstResponder());
    menu->setTargetRect({100, 300, 80, 40}, owner.get());
    menu->setMenuVisible(true, false);
    ASSERT_TRUE(menu->isMenuVisible());
    input.tap({10, 550});
    EXPECT_FALSE(menu->isMenuVisible());
    EXPECT_TRUE(owner->performed.empty());

    // The items are still set here; losing the first responder alone keeps the menu from showing.
    owner->resignFirstResponder();
    menu->setMenuVisible(true, false);
    EXPECT_FALSE(menu->isMenuVisible());
    // Now there is a first responder again, but it can perform none of the items, and an empty
    // menu is not shown either.
    menu->menuItems = {{.title = "粘贴", .action = "paste:"}};
    ASSERT_TRUE(owner->becomeFirstResponder());
    menu->setMenuVisible(true, false);
    EXPECT_FALSE(menu->isMenuVisible());
}

TEST(ImageObserversTest, ObserversHearEverySetImageUntilRemoved) {
    auto view = View::make<ImageView>(Rect{0, 0, 10, 10});
    std::vector<std::string> heard;
    // Captured by reference because the first observer is added before the second one's number
    // exists; it is filled in before any image is set.
    uint64_t second = 0;
    const uint64_t first = addImageObserver(*view, [&](ImageView& v) {
        heard.push_back(v.image() ? "first picture" : "first none");
        // Removing the later observer while telling: it hears nothing more.
        removeImageObserver(v, second);
    });
    second = addImageObserver(*view, [&](ImageView&) { heard.push_back("second"); });
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    view->setImage(quv::test::solidImage({2, 2}, Color::red()));
    // The first observer now removes a number that is already gone, which must do no harm.
    view->setImage(nullptr);
    removeImageObserver(*view, first);
    view->setImage(quv::test::solidImage({2, 2}, Color::red()));
    EXPECT_EQ(heard, (std::vector<std::string>{"first picture", "first none"}));
}

}  // namespace
