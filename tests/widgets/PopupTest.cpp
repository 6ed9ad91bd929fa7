/*
 * Tests a popup box with a title, scrolling lines and buttons, from being presented to being
 * dismissed. The popup covers the window as a dimmed layer, and its box moves and fades inside it.
 * A test sets theme, delegate and blocks, presents the popup, then checks the drawn position
 * during the animation and the layout after it. Dismissal by button, background tap or direct call
 * is followed through the delegate's log, where the order of calls and the button title matter.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/widgets/WidgetFixture.h"
#include "views/popups/PopupView.h"

using platform::Duration;
using platform::ui::AttributedString;
using platform::ui::Color;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::View;
using quv::PopupView;
using quv::TzPopupTheme;

namespace {

// Writes each delegate call as a line of text, so one comparison covers which calls came, in what
// order and with which title.
struct PopupLog : quv::TzPopupControllerDelegate {
    std::vector<std::string> calls;
    // A dismissal without a button carries no title; the marker keeps that apart from a button
    // whose title is empty.
    static std::string titleOf(const std::optional<std::string>& title) { return title ? *title : "(none)"; }
    void popupControllerWillPresent(PopupView&) override { calls.push_back("willPresent"); }
    void popupControllerDidPresent(PopupView&) override { calls.push_back("didPresent"); }
    void popupControllerWillDismissWithButtonTitle(PopupView&, const std::optional<std::string>& t) override {
        calls.push_back("willDismiss " + titleOf(t));
    }
    void popupControllerDidDismissWithButtonTitle(PopupView&, const std::optional<std::string>& t) override {
        calls.push_back("didDismiss " + titleOf(t));
    }
};

class Popup : public quv::test::WidgetTest {
protected:
    // The popup is returned ready but not on the window; presenting it puts it there. With an
    // empty button list the popup supplies two buttons of its own, which several tests rely on.
    std::shared_ptr<PopupView> make(std::vector<PopupView::Content> contents = {},
                                    std::vector<AttributedString> buttons = {},
                                    std::shared_ptr<TzPopupTheme> theme = TzPopupTheme::defaultTheme()) {
        auto popup = std::make_shared<PopupView>("提示", std::move(contents), std::move(buttons));
        popup->theme = std::move(theme);
        popup->delegate = log;
        return popup;
    }
    // Where the box is drawn now (animations applied).
    static Point shownCentre(const PopupView& popup) { return popup.maskView()->layer().presentation()->position(); }
    // The box's opacity, not that of the popup around it.
    static double shownAlpha(const PopupView& popup) { return popup.maskView()->layer().presentation()->opacity(); }

    std::shared_ptr<PopupLog> log = std::make_shared<PopupLog>();
};

// The box is 260 wide and centred on the 320 x 568 window, so its middle is at (160, 284). Lines
// are 260 - 2 * 10 = 240 wide. Heights that depend on the font are not written as numbers but
// compared with the neighbouring view.
TEST_F(Popup, LaysOutTitleLinesAndButtonsInTheBox) {
    auto popup = make({AttributedString("第一行"), std::string("plain text is not shown"),
                       AttributedString("第二行，比较长的一行内容，会折成两行或者更多行来显示")});
    popup->presentPopupControllerAnimated(true);
    letTimePass();
    EXPECT_EQ(popup->superview(), window.get());
    EXPECT_EQ(popup->frame(), window->bounds());
    EXPECT_EQ(popup->backgroundColor(), Color::black().withAlpha(0.5));
    auto box = popup->maskView();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->alpha(), 1);
    EXPECT_EQ(box->layer().cornerRadius(), 6);
    EXPECT_EQ(box->frame().width(), 260);
    EXPECT_DOUBLE_EQ(box->frame().midX(), 160);
    EXPECT_DOUBLE_EQ(box->frame().midY(), 284);

    // Title, separator 10 below it, the scroll area below that, the 105 band.
    auto title = popup->titleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "提示");
    EXPECT_EQ(title->frame().y(), 10);
    EXPECT_EQ(popup->scroll()->frame().y(), title->frame().maxY() + 20);
    EXPECT_EQ(popup->scroll()->frame().maxY(), box->frame().height() - 105);

    // Two attributed lines (the plain text is skipped), 12 apart, inset by 10.
    const auto& subs = popup->contentView()->subviews();
    // Three contents went in and two labels come out: only attributed strings become lines.
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[0]->frame().origin, (Point{10, 0}));
    EXPECT_EQ(subs[0]->frame().width(), 240);
    EXPECT_EQ(subs[1]->frame().y(), subs[0]->frame().maxY() + 12);
    // The long second line has to wrap, so it must be higher than the first.
    EXPECT_GT(subs[1]->frame().height(), subs[0]->frame().height());
    EXPECT_EQ(popup->contentView()->frame().height(), subs[1]->frame().maxY() + 10);

    // Two "确定" buttons side by side in the band.
    auto buttons = popup->buttons();
    // No buttons were passed to make, so these are the popup's own two.
    ASSERT_EQ(buttons.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(buttons[i]->tag(), static_cast<int64_t>(i));
        EXPECT_EQ(buttons[i]->currentTitle(), "确定");
        EXPECT_EQ(buttons[i]->frame().height(), 44);
        EXPECT_GE(buttons[i]->frame().y(), box->frame().height() - 105);
        EXPECT_LE(buttons[i]->frame().maxY(), box->frame().height());
        EXPECT_EQ(buttons[i]->layer().cornerRadius(), 6);
    }
    EXPECT_EQ(buttons[0]->frame().y(), buttons[1]->frame().y());
    EXPECT_LT(buttons[0]->frame().maxX(), buttons[1]->frame().x());
    shoot("popup");
}

// Button 0 is cancel and button 1 is confirm, and a button without its block does nothing. Cancel
// runs its block and closes; confirm closes only when its block returns true.
TEST_F(Popup, ButtonsRunTheirBlocksAndConfirmDecidesWhetherItCloses) {
    auto popup = make();
    popup->presentPopupControllerAnimated(false);
    letTimePass();
    auto buttons = popup->buttons();
    // Without blocks neither button does anything.
    ASSERT_TRUE(input.tap(*buttons[0]));
    ASSERT_TRUE(input.tap(*buttons[1]));
    letTimePass();
    EXPECT_EQ(popup->superview(), window.get());

    int cancels = 0, confirms = 0;
    // Captured by reference, so changing it later changes the answer of the block already set.
    bool allow = false;
    popup->cancelBlock = [&] { ++cancels; };
    popup->confirmBlock = [&] {
        ++confirms;
        return allow;
    };
    ASSERT_TRUE(input.tap(*buttons[1]));
    letTimePass();
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(popup->superview(), window.get());  // the block said no

    allow = true;
    log->calls.clear();
    ASSERT_TRUE(input.tap(*buttons[1]));
    EXPECT_EQ(popup->superview(), window.get());  // leaving over 0.5 s
    letTimePass();
    EXPECT_EQ(confirms, 2);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(popup->superview(), nullptr);
    // The box and its content are let go with the dismissal, so button pointers fetched before it
    // belong to the old box.
    EXPECT_EQ(popup->maskView(), nullptr);
    EXPECT_EQ(popup->contentView(), nullptr);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"willDismiss 确定", "didDismiss 确定"}));

    // Presenting again builds a new box; cancel closes with its title.
    popup->presentPopupControllerAnimated(true);
    letTimePass();
    log->calls.clear();
    // Fetches the buttons again, because presenting built new ones.
    ASSERT_TRUE(input.tap(*popup->buttons()[0]));
    letTimePass();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(popup->superview(), nullptr);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"willDismiss 确定", "didDismiss 确定"}));
}

// The test and the popup share one theme object, so switching the flag while the popup is open
// already applies to the next tap.
TEST_F(Popup, BackgroundTapClosesWithoutTitleWhenTheThemeAllows) {
    auto theme = TzPopupTheme::defaultTheme();
    theme->shouldDismissOnBackgroundTouch = false;
    auto popup = make({}, {}, theme);
    popup->presentPopupControllerAnimated(true);
    letTimePass();
    // The box is centred at y 284, so y 20 hits the dimmed layer above it.
    input.tap(Point{160, 20});
    letTimePass();
    EXPECT_EQ(popup->superview(), window.get());
    // A tap on the box itself never closes it.
    theme->shouldDismissOnBackgroundTouch = true;
    ASSERT_TRUE(input.tap(*popup->maskView()->subviews().front()));
    letTimePass();
    EXPECT_EQ(popup->superview(), window.get());

    log->calls.clear();
    input.tap(Point{160, 20});
    letTimePass();
    EXPECT_EQ(popup->superview(), nullptr);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"willDismiss (none)", "didDismiss (none)"}));
}

// Styles 1 to 4 bring the box in from above, below, left and right, and 0 lets it fade in place.
// The way is always the window height of 568, sideways too: from above it starts at 284 - 568 =
// -284, and leaving the opposite way it ends at 284 + 568 = 852.
TEST_F(Popup, ComesInFromEachSideAndLeavesTheSameOrTheOppositeWay) {
    const double h = 568, cx = 160, cy = 284;
    struct Case {
        int64_t style;
        bool opposite;
        Point origin, leaving;  // centre of the box at the start and at the end of leaving
    } cases[] = {
        {.style = 1, .opposite = false, .origin = {cx, cy - h}, .leaving = {cx, cy - h}},
        {.style = 1, .opposite = true, .origin = {cx, cy - h}, .leaving = {cx, cy + h}},
        {.style = 2, .opposite = false, .origin = {cx, cy + h}, .leaving = {cx, cy + h}},
        {.style = 2, .opposite = true, .origin = {cx, cy + h}, .leaving = {cx, cy - h}},
        {.style = 3, .opposite = false, .origin = {cx - h, cy}, .leaving = {cx - h, cy}},
        {.style = 3, .opposite = true, .origin = {cx - h, cy}, .leaving = {cx + h, cy}},
        {.style = 4, .opposite = false, .origin = {cx + h, cy}, .leaving = {cx + h, cy}},
        {.style = 4, .opposite = true, .origin = {cx + h, cy}, .leaving = {cx - h, cy}},
        {.style = 0, .opposite = true, .origin = {cx, cy}, .leaving = {cx, cy}},
    };
    for (const auto& c : cases) {
        auto theme = TzPopupTheme::defaultTheme();
        theme->presentationStyle = c.style;
        theme->dismissesOppositeDirection = c.opposite;
        auto popup = make({AttributedString("x")}, {}, theme);
        // The log is shared by the cases, so the calls of the one before must go first.
        log->calls.clear();
        popup->presentPopupControllerAnimated(false);  // still animates
        EXPECT_EQ(log->calls, (std::vector<std::string>{"willPresent"})) << c.style;
        // Read before time moves on, so this is where the box starts.
        EXPECT_EQ(shownCentre(*popup), c.origin) << c.style;
        EXPECT_EQ(shownAlpha(*popup), 0) << c.style;
        input.wait(Duration(500));
        EXPECT_GT(shownAlpha(*popup), 0) << c.style;
        EXPECT_LT(shownAlpha(*popup), 1) << c.style;
        // 500 ms is inside the animation and 1100 ms after it; didPresent may come only at the
        // end.
        input.wait(Duration(600));
        EXPECT_EQ(log->calls, (std::vector<std::string>{"willPresent", "didPresent"})) << c.style;
        EXPECT_EQ(popup->maskView()->center(), (Point{cx, cy})) << c.style;

        auto box = popup->maskView();
        popup->dismissPopupControllerAnimated(true);
        // The view's own centre takes its final value at once while the drawn box is still moving,
        // so the target can be checked without waiting.
        EXPECT_EQ(box->center(), c.leaving) << c.style;
        // Leaving takes 0.5 s: at 250 ms the popup is still on the window, at 550 ms it is gone.
        input.wait(Duration(250));
        EXPECT_EQ(popup->superview(), window.get()) << c.style;
        input.wait(Duration(300));
        EXPECT_EQ(popup->superview(), nullptr) << c.style;
    }
}

// With this popup style the presentation style has no effect: the box stays at the centre from the
// first moment. Passing false to the dismissal skips the animation, whereas presenting with false
// still animates.
TEST_F(Popup, OtherPopupStylesOnlyFadeAndUnanimatedDismissalIsImmediate) {
    auto theme = TzPopupTheme::defaultTheme();
    theme->popupStyle = 1;
    theme->presentationStyle = 2;
    auto popup = make({}, {}, theme);
    popup->presentPopupControllerAnimated(true);
    EXPECT_EQ(shownCentre(*popup), (Point{160, 284}));
    input.wait(Duration(500));
    EXPECT_EQ(shownCentre(*popup), (Point{160, 284}));
    letTimePass();
    popup->dismissPopupControllerAnimated(false);
    EXPECT_EQ(popup->superview(), nullptr);  // at once
    EXPECT_EQ(log->calls.back(), "didDismiss (none)");
}

TEST_F(Popup, WithoutAThemeTheDefaultOneServes) {
    // Built directly because make would set a theme. It has no delegate either, so presenting must
    // work without one.
    auto popup = std::make_shared<PopupView>(std::nullopt, std::vector<PopupView::Content>{AttributedString("a")},
                                             std::vector<AttributedString>{AttributedString("好")});
    popup->presentPopupControllerAnimated(true);
    ASSERT_NE(popup->theme, nullptr);
    EXPECT_EQ(shownCentre(*popup), (Point{160, 284 + 568}));  // from the bottom
    letTimePass();
    EXPECT_EQ(popup->titleLabel(), nullptr);
    // Without a title there is no label or space for it, and the scroll area starts at the top of
    // the box.
    EXPECT_EQ(popup->scroll()->frame().y(), 0);
    // A button list that is not empty replaces the popup's own two buttons.
    ASSERT_EQ(popup->buttons().size(), 1u);
    EXPECT_EQ(popup->buttons()[0]->currentTitle(), "好");
}

}  // namespace
