// The popup menu: where its box goes, how its entries look, and which taps
// run an entry's action and close it.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "tests/platform_ui/UiFixture.h"

using namespace platform::ui;

namespace {

class PopupMenuTest : public quv::test::UiTest {
protected:
    // Each entry's action counts in the fixture, so a test can tell a run entry from a menu that
    // merely closed.
    std::shared_ptr<PopupMenu> show(const Rect& from) {
        PopupMenuStyle style{.background = Color::withRGB255(24, 177, 130),
                             .tint = Color::white(),
                             .minimumItemHeight = 22,
                             .titleFont = Font::named("HelveticaNeue-Light", 13)};
        return PopupMenu::showInView(window, from, {{.title = "分享", .action = [this] { ++shared; }}}, style);
    }
    int shared = 0;
};

}  // namespace

TEST_F(PopupMenuTest, TheBoxHangsBelowItsPlaceInsideTheView) {
    // The box's top is the bottom of the given rectangle, as in 60 + 30 = 90. Sideways it is kept
    // inside the view: near the right edge it ends at 320, near the left edge it starts at 0.
    struct Case {
        Rect from;
        Point boxOrigin;
    } cases[] = {
        {.from = {{100, 60}, {40, 30}}, .boxOrigin = {60, 90}},
        {.from = {{300, 60}, {20, 30}}, .boxOrigin = {320 - PopupMenu::kItemWidth, 90}},
        {.from = {{0, 0}, {10, 10}}, .boxOrigin = {0, 10}},
    };
    // No menu is closed between the rounds, so by the count after the loop three have been shown
    // in the same window.
    for (const auto& c : cases) {
        auto menu = show(c.from);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->frame(), window->bounds());
        EXPECT_EQ(menu->box()->frame().origin, c.boxOrigin);
        ASSERT_EQ(menu->itemButtons().size(), 1u);
        const auto& button = *menu->itemButtons()[0];
        EXPECT_EQ(button.currentTitle(), "分享");
        EXPECT_EQ(button.currentTitleColor(), Color::white());
        EXPECT_EQ(button.titleLabel()->font(), Font::named("HelveticaNeue-Light", 13));
        // The style gives a minimum height, so a taller button is allowed.
        EXPECT_GE(button.frame().size.height, 22);
        EXPECT_EQ(menu->box()->backgroundColor(), Color::withRGB255(24, 177, 130));
    }
    EXPECT_EQ(
        EventInjector::findAll([](const View& v) { return dynamic_cast<const PopupMenu*>(&v); }, window.get()).size(),
        1u)
        << "a menu shown again replaces the one before";
}

TEST_F(PopupMenuTest, AnEntryRunsOnceAndATapBesideOnlyCloses) {
    auto menu = show({{100, 60}, {40, 30}});
    EXPECT_TRUE(input.tap(*menu->itemButtons()[0]));
    EXPECT_EQ(shared, 1);
    EXPECT_FALSE(PopupMenu::shownIn(*window));

    menu = show({{100, 60}, {40, 30}});
    // The point lies far below the box, whose top is at y = 90, but still within the menu, which
    // covers the whole window and so receives the tap.
    input.tap(Point{300, 500});
    EXPECT_EQ(shared, 1);
    EXPECT_FALSE(PopupMenu::shownIn(*window));
}
