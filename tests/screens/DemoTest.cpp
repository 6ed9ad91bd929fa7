// The client's demonstration screen driven as a person would: tabs, a
// navigation stack over a table of conversations, and the prompts.
#include <gtest/gtest.h>

#include "app/Demo.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "tests/screens/ScreenFixture.h"

using namespace platform::ui;

namespace {
// Walks the demonstration window through one long session in which each step starts from the state
// the last one left, so the order of the steps matters. Controls are found by accessibility
// identifier or by their text and used through injected touches; time is then allowed to pass so
// that transitions finish before the result is read. Prompts and sheets are looked up outside the
// tabs' own controllers.
class DemoTest : public quv::test::ScreenTest {};
}  // namespace

TEST_F(DemoTest, TabsHoldNavigationStacksOverTablesAndPrompts) {
    auto demo = quv::app::showDemo();
    ASSERT_EQ(Window::keyWindow(), demo);
    auto tabs = std::dynamic_pointer_cast<TabBarController>(demo->rootViewController());
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->viewControllers().size(), 3u);
    auto chats = std::dynamic_pointer_cast<NavigationController>(tabs->viewControllers()[0]);
    ASSERT_TRUE(chats);
    demo->layoutIfNeeded();

    // The first tab: a table of 50 conversations under the bar, above the tabs.
    auto table = std::dynamic_pointer_cast<TableView>(EventInjector::findByAccessibilityIdentifier("demo.chats"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->numberOfRowsInSection(0), 50);
    // Converting to no view gives window coordinates, so the edges can be compared with the
    // screen.
    Rect shown = table->convertRect(table->bounds(), nullptr);
    EXPECT_EQ(shown.y(), 64);
    // The table runs on beneath the tab bar and makes up for it with a bottom inset; what is left
    // must end where the bar begins.
    EXPECT_EQ(shown.maxY() - table->contentInset().bottom, 568 - TabBar::kHeight);
    EXPECT_TRUE(EventInjector::isVisible(*tabs->tabBar()));

    // A row opens the tour without the tab bar; back returns.
    auto cell = table->cellForRowAtIndexPath({0, 2});
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tap(*cell));
    letTimePass();
    ASSERT_EQ(chats->viewControllers().size(), 2u);
    auto tour = chats->topViewController();
    ASSERT_TRUE(tour);
    EXPECT_EQ(tour->title(), "界面演示");
    demo->layoutIfNeeded();
    EXPECT_FALSE(EventInjector::isVisible(*tabs->tabBar()));
    ASSERT_TRUE(tap(*chats->navigationBar()->backButton()));
    letTimePass();
    // Layout runs before the tab bar's visibility is read.
    demo->layoutIfNeeded();
    EXPECT_EQ(chats->viewControllers().size(), 1u);
    EXPECT_TRUE(EventInjector::isVisible(*tabs->tabBar()));

    // A swipe deletes a conversation.
    auto first = table->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(first);
    // Kept from before the deletion: finding this text in row 0 afterwards shows that the first
    // conversation was removed and not some other one.
    std::string next = table->cellForRowAtIndexPath({0, 1})->detailTextLabel()->text();
    demo->layoutIfNeeded();
    ASSERT_TRUE(input.swipe(*first, SwipeLeft, 150));
    letTimePass();
    auto remove = EventInjector::findByText("删除");
    // The button is looked up only after the swipe, which brings it out.
    ASSERT_TRUE(remove);
    ASSERT_TRUE(tap(*remove));
    letTimePass();
    EXPECT_EQ(table->numberOfRowsInSection(0), 49);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->detailTextLabel()->text(), next);

    // The third tab's buttons bring up an alert, a progress overlay and an action sheet.
    ASSERT_TRUE(tap(*tabs->tabBar()->viewForItem(2)));
    letTimePass();
    EXPECT_EQ(tabs->selectedIndex(), 2u);
    ASSERT_TRUE(tap(*EventInjector::findByText("显示提示")));
    letTimePass();
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    ASSERT_TRUE(tap(*EventInjector::findByText("好")));
    letTimePass();
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    EXPECT_EQ(Window::keyWindow(), demo);

    auto me = tabs->viewControllers()[2];
    ASSERT_TRUE(tap(*EventInjector::findByText("显示进度")));
    // The cast is unchecked and relies on the third tab being a navigation controller. The overlay
    // is looked up on the view of that stack's top screen.
    View& host = *static_cast<NavigationController&>(*me).topViewController()->view();
    // No time passes between the tap and this check, so the overlay has to appear at once; after
    // the wait it must have gone without another tap.
    EXPECT_TRUE(ProgressOverlay::forView(host));
    input.wait(platform::Duration(2000));
    EXPECT_FALSE(ProgressOverlay::forView(host));

    ASSERT_TRUE(tap(*EventInjector::findByText("选择操作")));
    letTimePass();
    size_t forward = 0;
    // Every window is searched, so the sheet is found whichever one holds it. Counting visible
    // labels also catches an entry shown twice.
    for (const auto& w : Window::windows()) {
        forward += EventInjector::findAll(
                       [](const View& v) {
                           auto* label = dynamic_cast<const Label*>(&v);
                           return label && label->text() == "转发" && EventInjector::isVisible(v);
                       },
                       w.get())
                       .size();
    }
    EXPECT_EQ(forward, 1u);
    // The window is hidden at the end so that it does not stay on screen after the test.
    demo->setHidden(true);
}
