/*
 * Checks which view a touch at a given point reaches, and how views are looked up for tests. Views
 * are stacked in the fixture's window, touches are injected at window points, and counters on the
 * views show who received them. The cases cover the usual reasons for passing a view by: it is
 * hidden, nearly transparent, switched off, clipped or turned away from the point. A touch stays
 * with the view it began in, so the began counter is enough to name the receiver.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiFixture.h"

using namespace platform::ui;

namespace {

class HitTest : public quv::test::UiTest {};

// Counts the raw touches that reach it.
class TouchProbe : public View {
public:
    using View::View;
    int began = 0, moved = 0, ended = 0, cancelled = 0;
    void touchesBegan(const TouchSet&, const Event&) override { ++began; }
    void touchesMoved(const TouchSet&, const Event&) override { ++moved; }
    void touchesEnded(const TouchSet&, const Event&) override { ++ended; }
    void touchesCancelled(const TouchSet&, const Event&) override { ++cancelled; }
};

}  // namespace

TEST_F(HitTest, ButtonTappedThroughHitTestingFiresOnce) {
    auto panel = View::make<View>(Rect{20, 100, 280, 200});
    auto button = View::make<Button>(Rect{40, 50, 120, 44});
    button->setTitle("发送");
    panel->addSubview(button);
    window->addSubview(panel);
    // A tap recognizer around the button must not take the button's tap.
    int panelTaps = 0;
    // The panel is at (20, 100), which puts the button at (60, 150) to (180, 194) on the screen,
    // wholly inside the panel. Both could claim a tap there.
    panel->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](GestureRecognizer& g) {
        if (g.state() == GestureRecognized) ++panelTaps;
    }));
    int upInside = 0, down = 0;
    button->addAction(TouchUpInside, [&](Control&) { ++upInside; });
    button->addAction(TouchDown, [&](Control&) { ++down; });

    EXPECT_TRUE(input.tap(*button));
    EXPECT_EQ(upInside, 1);
    EXPECT_EQ(down, 1);
    EXPECT_EQ(panelTaps, 0);
    EXPECT_FALSE(button->isHighlighted());

    input.tap({30, 110});  // the panel, not the button
    EXPECT_EQ(upInside, 1);
    EXPECT_EQ(panelTaps, 1);

    // The search gives the button itself and not the title label inside it.
    EXPECT_EQ(EventInjector::findByText("发送").get(), button.get());
    button->setHidden(true);
    // A tap aimed at a view that cannot be hit returns false, and the button's action does not
    // run.
    EXPECT_FALSE(input.tap(*button));
    EXPECT_EQ(upInside, 1);
}

TEST_F(HitTest, TransformedClippedViewGetsOnlyTouchesInsideItsVisibleArea) {
    // A clipping frame at (100, 100) 100 x 100 holds a 100 x 100 square
    // centred on the frame's right edge and turned 45 degrees.
    auto frame = View::make<TouchProbe>(Rect{100, 100, 100, 100});
    frame->setClipsToBounds(true);
    auto square = View::make<TouchProbe>(Rect{50, 0, 100, 100});
    square->setTransform(AffineTransform::makeRotation(M_PI / 4));
    frame->addSubview(square);
    window->addSubview(frame);
    // The diamond's centre is at (200, 150) on the screen, its half-diagonal about 70.7.
    struct Case {
        // The distances to the diamond's centre, |dx| + |dy|, must stay below 70.7 for a hit.
        // (155, 105) gives 45 + 45 = 90 and misses; (199, 199) gives 1 + 49 = 50 and hits, as x is
        // still under the frame's right edge of 200.
        Point at;
        const char* who;  // "square", "frame" or "none"
    } cases[] = {
        {{190, 150}, "square"},                         // inside both
        {{150, 150}, "square"},                         // the diamond's left tip reaches x ~129
        {{135, 150}, "square"}, {{125, 150}, "frame"},  // past the tip
        {{155, 105}, "frame"},                          // in the square's bounding box but off the diamond
        {{210, 150}, "none"},                           // on the diamond but clipped away by the frame
        {{199, 199}, "square"}, {{101, 199}, "frame"},
    };
    for (const auto& c : cases) {
        // The probes live through all the cases, so a hit shows as a rise over the count before
        // the tap.
        int squareBefore = square->began, frameBefore = frame->began;
        input.tap(c.at);
        std::string who = square->began > squareBefore ? "square" : frame->began > frameBefore ? "frame" : "none";
        EXPECT_EQ(who, c.who) << c.at.x << "," << c.at.y;
    }
    // No touch on the square was cancelled or left open.
    EXPECT_EQ(square->began, square->ended);
}

TEST_F(HitTest, HiddenTransparentAndDisabledViewsLetTouchesThrough) {
    auto below = View::make<TouchProbe>(Rect{0, 0, 320, 568});
    window->addSubview(below);
    // The limit for alpha lies between 0.005, which lets touches through, and 0.05, which still
    // takes them.
    struct Case {
        const char* name;
        std::function<void(View&)> change;
        bool reachesTop;
    } cases[] = {
        {"plain", [](View&) {}, true},
        {"hidden", [](View& v) { v.setHidden(true); }, false},
        {"transparent", [](View& v) { v.setAlpha(0); }, false},
        {"nearly transparent", [](View& v) { v.setAlpha(0.005); }, false},
        {"faint but there", [](View& v) { v.setAlpha(0.05); }, true},
        {"no interaction", [](View& v) { v.setUserInteractionEnabled(false); }, false},
    };
    for (const auto& c : cases) {
        // A new probe for each case starts with a count of 0 and none of the earlier changes. It
        // is added after the one below and so lies in front of it.
        auto top = View::make<TouchProbe>(Rect{50, 50, 100, 100});
        window->addSubview(top);
        c.change(*top);
        int belowBefore = below->began;
        input.tap({100, 100});
        EXPECT_EQ(top->began == 1, c.reachesTop) << c.name;
        // Checks the other side too: a touch the top view does not take must arrive below and not
        // get lost.
        EXPECT_EQ(below->began == belowBefore + 1, !c.reachesTop) << c.name;
        // Left in place, this probe would cover the same spot in the next case.
        top->removeFromSuperview();
    }
}

TEST_F(HitTest, RawTouchesFollowTheFingerAndGoToTheViewTheyBeganIn) {
    auto a = View::make<TouchProbe>(Rect{0, 0, 160, 200});
    auto b = View::make<TouchProbe>(Rect{160, 0, 160, 200});
    window->addSubview(a);
    window->addSubview(b);
    // The finger crosses from a to b at x = 160, yet the moves beyond it and the lift still go to
    // a.
    input.pan({50, 50}, {250, 50});
    EXPECT_EQ(a->began, 1);
    EXPECT_GT(a->moved, 1);
    EXPECT_EQ(a->ended, 1);
    EXPECT_EQ(b->began + b->moved + b->ended, 0);
}

TEST_F(HitTest, FindsViewsByTagTextAndIdentifierPreferringVisibleOnes) {
    // Added to the window before the visible button, so a search that took the first match would
    // return this one.
    auto hiddenCopy = View::make<Button>(Rect{0, 0, 50, 50});
    hiddenCopy->setTitle("确定");
    hiddenCopy->setHidden(true);
    auto shown = View::make<Button>(Rect{0, 60, 50, 50});
    shown->setTitle("确定");
    shown->setTag(-11111);
    shown->accessibilityIdentifier = "confirm";
    window->addSubview(hiddenCopy);
    window->addSubview(shown);
    EXPECT_EQ(EventInjector::findByText("确定").get(), shown.get());
    EXPECT_EQ(EventInjector::findByTag(-11111).get(), shown.get());
    EXPECT_EQ(EventInjector::findByAccessibilityIdentifier("confirm").get(), shown.get());
    EXPECT_EQ(EventInjector::findByText("取消"), nullptr);
    // Unlike the single lookups, this one returns hidden views as well, hence two. The cast keeps
    // the count to buttons, whatever text their inner labels have.
    auto buttons = EventInjector::findAll(
        [](const View& v) { return dynamic_cast<const Button*>(&v) && EventInjector::textOf(v) == "确定"; });
    EXPECT_EQ(buttons.size(), 2u);
}
