// Prompt views over empty and failed screens: one per container, found by
// its tag; the icon prompt's layout on 568- and 480-point screens; the
// standard failure prompts with their retry button.
#include <gtest/gtest.h>

#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/PromptViews.h"
#include "tests/support/ShellFixture.h"

using namespace quv;
using namespace quv::test;
using platform::ui::Rect;
using platform::ui::View;

class PromptViews : public ShellTest {};

TEST_F(PromptViews, TheIconPromptLaysOutByScreenHeight) {
    // Positions are in the prompt's coordinates and follow from the area, which starts at 10. For
    // 568 points the area ends at 10 + 162 = 172, the label starts 20 below that at 192, and the
    // button 40 further down at 232. The icon's centre lies 10 below the area's middle: 10 + 81 +
    // 10 = 101. The 480-point row follows the same sums from a height of 126.
    struct Case {
        double screenHeight;
        double areaHeight;
        double iconCentre, labelTop, buttonTop;
    } cases[] = {
        {.screenHeight = 568, .areaHeight = 162, .iconCentre = 101, .labelTop = 192, .buttonTop = 232},
        {.screenHeight = 480, .areaHeight = 126, .iconCentre = 83, .labelTop = 156, .buttonTop = 196},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenHeight);
        // Set before the prompt is built, since the layout depends on the device's screen height.
        // The container is 400 high in both cases and so cannot account for the difference.
        platform::Device::setProviderForTesting(
            std::make_shared<platform::FixedDevice>(platform::DeviceFacts{.screenSize = {320, c.screenHeight}}));
        // A new container for each case: in a reused one the call would find the earlier prompt by
        // its tag and return it with the old layout.
        auto container = View::make<View>(Rect(0, 0, 320, 400));
        auto icon = platform::ui::Image::named("icon", {60, 40});
        int labels = 0, buttons = 0;
        // The empty Rect() makes the prompt take the container's whole bounds, as the frame check
        // below shows.
        auto prompt = TzUIViewHelper::showPromptViewInView(
            *container, Rect(), icon, 30, "暂无相册", [&](platform::ui::Label&) { ++labels; },
            [&](platform::ui::Button& b) {
                ++buttons;
                b.setTitle("刷新");
            });
        ASSERT_EQ(prompt->tag(), TzUIViewHelper::kPromptViewTag);
        EXPECT_EQ(prompt->frame(), Rect(0, 0, 320, 400));
        // The checks rely on the order of subviews: the area comes first in the prompt and the
        // button last, and the image comes first in the area.
        auto area = prompt->subviews().at(0);
        EXPECT_EQ(area->frame(), Rect(10, 10, 300, c.areaHeight));
        auto image = std::dynamic_pointer_cast<platform::ui::ImageView>(area->subviews().at(0));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->frame().size, (platform::ui::Size{60, 40}));
        // The icon and the label are children of the area, so their positions are converted to the
        // prompt's coordinates before they are compared. The button is a child of the prompt
        // itself and needs no conversion.
        EXPECT_EQ(area->convertPoint(image->center(), prompt.get()).y, c.iconCentre);
        auto label = area->viewWithTag(TzUIViewHelper::kIconTextLabelTag);
        ASSERT_TRUE(label);
        EXPECT_EQ(area->convertRect(label->frame(), prompt.get()).y(), c.labelTop);
        auto button = std::dynamic_pointer_cast<platform::ui::Button>(prompt->subviews().back());
        ASSERT_TRUE(button);
        EXPECT_EQ(button->frame(), Rect(160 - 40, c.buttonTop, 80, 36));
        EXPECT_EQ(labels, 1);
        EXPECT_EQ(buttons, 1);
        // Shown again: the same view, nothing new, no block called.
        EXPECT_EQ(TzUIViewHelper::showPromptViewInView(
                      *container, Rect(), nullptr, 0, "别的", [&](platform::ui::Label&) { ++labels; }, nullptr),
                  prompt);
        EXPECT_EQ(labels, 1);
    }
}

TEST_F(PromptViews, WithoutIconTheLabelIsCentredAndWithoutTextThereIsNone) {
    auto container = View::make<View>(Rect(0, 0, 320, 300));
    int labels = 0;
    auto prompt = TzUIViewHelper::showPromptViewInView(*container, Rect(0, 0, 320, 300), nullptr, "空空如也",
                                                       [&](platform::ui::Label&) { ++labels; });
    auto area = prompt->subviews().at(0);
    ASSERT_EQ(area->subviews().size(), 1u);
    auto label = area->subviews()[0];
    // Without an icon the label takes the middle of the 162-point area, at 81. Half a point is
    // allowed for rounding.
    EXPECT_NEAR(label->center().y, 162 / 2.0, 0.5);
    // Needed before the next call, which would otherwise return this prompt again instead of
    // building one.
    TzUIViewHelper::removePromptViewInView(*container);
    EXPECT_FALSE(container->viewWithTag(TzUIViewHelper::kPromptViewTag));
    // This overload takes a height instead of a frame: the prompt starts at the container's top
    // left and spans its width. No label is built here, so its block is not called and labels
    // stays at 1.
    auto bare = TzUIViewHelper::showPromptViewInView(*container, 200, "", [&](platform::ui::Label&) { ++labels; });
    EXPECT_TRUE(bare->subviews().empty());
    EXPECT_EQ(labels, 1);
    EXPECT_EQ(bare->frame(), Rect(0, 0, 320, 200));
}

TEST_F(PromptViews, TheFailurePromptsAlwaysOfferARetryAndAreFoundDeepInTheTree) {
    auto container = View::make<View>(Rect(0, 0, 320, 500));
    auto table = View::make<View>(Rect(0, 0, 320, 500));
    container->addSubview(table);
    // The prompt goes into the inner table, and nullptr is passed as the last argument, yet the
    // retry button is still there.
    auto prompt = QuvUIDataPromptHelper::NoNetworkInView(*table, nullptr);
    auto retry = std::dynamic_pointer_cast<platform::ui::Button>(prompt->subviews().back());
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->titleForState(platform::ui::StateNormal), QuvUIDataPromptHelper::kRetryTitle);
    ASSERT_TRUE(prompt->backgroundColor());
    // Colours are compared with a tolerance of 0.002, as their components are fractions that need
    // not match exactly.
    EXPECT_TRUE(near(*prompt->backgroundColor(), platform::ui::Color::withRGBA(0.918, 0.914, 0.953), 0.002));
    // The load-failed prompt finds the one there and repaints it.
    prompt->setBackgroundColor(platform::ui::Color::clear());
    // Both failure prompts share one tag, so the second call returns the view made by the first.
    // Clearing the colour beforehand makes the check below prove a repaint and not a leftover.
    EXPECT_EQ(QuvUIDataPromptHelper::DataErrorInView(*table, nullptr), prompt);
    EXPECT_TRUE(near(*prompt->backgroundColor(), platform::ui::Color::withRGBA(0.918, 0.914, 0.953), 0.002));
    // Removing from the outer container finds it inside the table.
    TzUIViewHelper::removePromptViewInView(*container);
    // The local pointer keeps the prompt alive after its removal, so its missing superview can
    // still be read.
    EXPECT_FALSE(prompt->superview());
    TzUIViewHelper::removePromptViewInView(*container);  // none: nothing
    // The named-icon prompt that removes first replaces a prompt.
    auto first = TzUIViewHelper::showPromptViewInView(*table, "旧的", nullptr);
    auto second = QuvUIDataPromptHelper::showPromptViewInView(*table, Rect(), "empty/km_empty_album",
                                                              "emptyDataIcon.pics/not_photo_list_03", "新的", nullptr);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->superview());
}
