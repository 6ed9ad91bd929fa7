/*
 * Checks what animations show at chosen moments, on a clock that the tests move by hand, so no
 * real time passes and the expected values can be worked out exactly. A test typically starts an
 * animation on a red box, advances the clock and compares the layer's presentation, which is what
 * gets drawn, with the value due at that time. View animations set the model to its end value at
 * once, while animations added to a layer leave the model alone. Completion handlers count their
 * calls or record their flag, which tells a finished animation from one that was replaced.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiFixture.h"

using namespace platform::ui;
using platform::Duration;
using quv::test::near;

namespace {

class Animate : public quv::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The box is 20 points wide and high, so its centre starts at (10, 110). The tests that
        // move it by setCenter count from there.
        box = View::make<View>(Rect{0, 100, 20, 20});
        box->setBackgroundColor(Color::red());
        window->addSubview(box);
    }
    // Where the box is drawn now.
    Rect shown() const { return box->layer().presentation()->frame(); }
    void advance(int ms) { platform::advanceClock(Duration(ms)); }
    // Takes points and doubles them, as the picture has two pixels per point: (10, 110) looks at
    // pixel (20, 220).
    bool redAt(double x, double y) { return near(screen()->pixel(int(x * 2), int(y * 2)), Color::red()); }
    std::shared_ptr<View> box;
};

}  // namespace

TEST_F(Animate, ViewIsHalfWayAtHalfTheDurationAndSettledAtTheEnd) {
    // Both curves are symmetric about their middle, so both are exactly half way at half the time
    // and can share the expected values.
    for (AnimationCurve curve : {AnimationCurve::Linear, AnimationCurve::EaseInOut}) {
        // Outside an animation block this applies at once and puts the box back for the second
        // curve.
        box->setFrame({0, 100, 20, 20});
        int done = 0;
        bool finished = false;
        View::animate(
            Duration(1000), Duration(0), AnimationOptions{curve},
            [&] {
                box->setFrame({200, 100, 20, 20});
            },
            [&](bool ok) {
                ++done;
                finished = ok;
            });
        // The model takes the new value at once; the screen follows the clock.
        EXPECT_EQ(box->frame().x(), 200);
        EXPECT_NEAR(shown().x(), 0, 1e-9);
        EXPECT_TRUE(redAt(10, 110));
        advance(500);
        EXPECT_NEAR(shown().x(), 100, 1e-6);
        // The box now covers x from 100 to 120, so 110 is red while the centres of its start and
        // end places, 10 and 210, are not.
        EXPECT_TRUE(redAt(110, 110));
        EXPECT_FALSE(redAt(10, 110));
        EXPECT_FALSE(redAt(210, 110));
        EXPECT_EQ(done, 0);
        advance(500);
        EXPECT_NEAR(shown().x(), 200, 1e-9);
        EXPECT_TRUE(redAt(210, 110));
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(finished);
        EXPECT_FALSE(box->layer().hasAnimations());
        // Time goes on well past the end to show that the completion is not called again.
        advance(1000);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(Animate, AnEaseInCurveLagsAndAnEaseOutCurveLeadsAtHalfTime) {
    // The bounds are percentages of the way at half time. The eased curves get a band, so their
    // exact shape is left open; the linear one must be at 50.
    struct Case {
        AnimationCurve curve;
        double low, high;
    } cases[] = {{AnimationCurve::EaseIn, 10, 45}, {AnimationCurve::EaseOut, 55, 90}, {AnimationCurve::Linear, 50, 50}};
    for (const auto& c : cases) {
        box->setAlpha(0);
        View::animate(Duration(400), Duration(0), AnimationOptions{c.curve}, [&] { box->setAlpha(1); });
        advance(200);
        double shownAlpha = box->layer().presentation()->opacity() * 100;
        EXPECT_GE(shownAlpha, c.low - 1e-6);
        EXPECT_LE(shownAlpha, c.high + 1e-6);
        // Runs the animation to its end, so the next case does not take over from one still under
        // way.
        advance(200);
    }
}

TEST_F(Animate, ANewAnimationOfTheSameValueTakesOverFromWhereTheOldOneIs) {
    std::vector<bool> results;
    View::animate(
        Duration(1000),
        [&] {
            box->setCenter({210, 110});
        },
        [&](bool ok) { results.push_back(ok); });
    advance(500);
    Point mid = box->layer().presentation()->position();
    View::animate(
        Duration(1000), Duration(0), AnimationOptions{AnimationCurve::Linear},
        [&] {
            box->setCenter({10, 110});
        },
        [&](bool ok) { results.push_back(ok); });
    // The clock has not moved since the takeover: the first animation's completion, with false, is
    // due at once and not at its planned end.
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_NEAR(box->layer().presentation()->position().x, mid.x, 1e-6);  // no jump
    advance(500);
    // Worked out from the position caught above, not from the model's 210: a takeover at x = 110
    // would be at (110 + 10) / 2 = 60 now.
    EXPECT_NEAR(box->layer().presentation()->position().x, (mid.x + 10) / 2, 1e-6);
    advance(500);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(Animate, DelayedAnimationShowsTheStartValueUntilItBegins) {
    View::animate(Duration(200), Duration(300), AnimationOptions{AnimationCurve::Linear}, [&] { box->setAlpha(0.2); });
    advance(250);
    EXPECT_DOUBLE_EQ(box->layer().presentation()->opacity(), 1);
    // 400 ms in, less the delay of 300, is 100 of the 200 ms: half way from 1 to 0.2 is 0.6.
    advance(150);
    EXPECT_NEAR(box->layer().presentation()->opacity(), 0.6, 1e-9);
    advance(100);
    EXPECT_DOUBLE_EQ(box->layer().presentation()->opacity(), 0.2);
}

TEST_F(Animate, BlockWithoutChangesStillCompletesOnce) {
    int done = 0;
    // A finished call adds 1 and an unfinished one 100, so a total of 1 proves both a single call
    // and the right flag.
    View::animate(
        Duration(300), [] {}, [&](bool ok) { done += ok ? 1 : 100; });
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(done, 1);
    // The outer block wins over the animation asked for inside it: the alpha is set without any
    // animation on the layer.
    View::performWithoutAnimation([&] { View::animate(Duration(300), [&] { box->setAlpha(0.5); }); });
    EXPECT_FALSE(box->layer().hasAnimations());
    EXPECT_DOUBLE_EQ(box->layer().presentation()->opacity(), 0.5);
}

TEST_F(Animate, EndlessAnimationsDrawAtAFixedPhaseAndNeverKeepTheLoopBusy) {
    auto spinner = View::make<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
    spinner->color = Color::black();
    spinner->setCenter({160, 300});
    window->addSubview(spinner);
    spinner->startAnimating();
    View::animate(Duration(500), Duration(0), AnimationOptions{AnimationCurve::Linear, true, true},
                  [&] { box->setAlpha(0.3); });
    EXPECT_TRUE(animation::anyRunning());
    EXPECT_FALSE(animation::anyFinitePending());
    platform::RunLoop::main().runUntilIdle();  // returns: nothing endless is waited for
    auto first = screen();
    // 370 ms lies inside the box's 500 ms cycle, so a drawing that followed the clock would look
    // different by now.
    advance(370);
    auto later = screen();
    // The spinner's centre (160, 300) is pixel (320, 600). The loops sample every third pixel of
    // the square reaching 40 pixels to each side of it.
    for (int y = 560; y < 640; y += 3) {
        for (int x = 280; x < 360; x += 3) {
            ASSERT_TRUE(near(first->pixel(x, y), later->pixel(x, y), 0.001)) << x << "," << y;
        }
    }
    EXPECT_DOUBLE_EQ(box->layer().presentation()->opacity(), 1);  // the start of its cycle
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
}

TEST_F(Animate, SpringOvershootsWithLittleDampingAndSettlesOnTime) {
    struct Case {
        double damping;
        bool overshoots;
    } cases[] = {{0.3, true}, {1.0, false}};
    for (const auto& c : cases) {
        box->setCenter({10, 110});
        int done = 0;
        View::animateWithSpring(
            Duration(800), Duration(0), c.damping, 0, {},
            [&] {
                box->setCenter({110, 110});
            },
            [&](bool) { ++done; });
        double furthest = 0;
        // 40 steps of 20 ms add up to exactly the 800 ms of the spring, so it must have completed,
        // once, when the loop ends.
        for (int t = 0; t < 800; t += 20) {
            advance(20);
            furthest = std::max(furthest, box->layer().presentation()->position().x);
        }
        // Half a point beyond the target of 110 is allowed before it counts as an overshoot.
        EXPECT_EQ(furthest > 110.5, c.overshoots) << c.damping;
        EXPECT_EQ(done, 1);
        EXPECT_DOUBLE_EQ(box->layer().presentation()->position().x, 110);
    }
}

TEST_F(Animate, KeyframesPassThroughEachStep) {
    View::animateKeyframes(Duration(1000), Duration(0), {}, [&] {
        // Start and length are fractions of the whole 1000 ms: x goes from 10 to 110 in the first
        // half, then y from 110 to 210 in the second. At 250 ms x is therefore 60, and at 750 ms y
        // is 160.
        View::addKeyframe(0, 0.5, [&] { box->setCenter({110, 110}); });
        View::addKeyframe(0.5, 0.5, [&] { box->setCenter({110, 210}); });
    });
    struct Step {
        int advanceMs;
        Point expected;
    } steps[] = {{250, {60, 110}}, {250, {110, 110}}, {250, {110, 160}}, {250, {110, 210}}};
    for (const auto& s : steps) {
        advance(s.advanceMs);
        Point p = box->layer().presentation()->position();
        EXPECT_NEAR(p.x, s.expected.x, 1e-6);
        EXPECT_NEAR(p.y, s.expected.y, 1e-6);
    }
}

TEST_F(Animate, LayerAnimationsByKeyPathShowOnTheirLayerAndLeaveTheModelAlone) {
    // Only the end value is set, so the scale starts from the current 1; half way to 0.5 is 0.75.
    auto shrink = std::make_shared<BasicAnimation>("transform.scale");
    shrink->to = 0.5;
    shrink->duration = Duration(400);
    int done = 0;
    shrink->completion = [&](bool ok) { done += ok; };
    box->layer().addAnimation(shrink, "shrink");
    advance(200);
    EXPECT_NEAR(box->layer().presentation()->transform().decompose().scaleX, 0.75, 1e-9);
    EXPECT_TRUE(box->transform().isIdentity());
    // Replacing it under the same key ends the first one unfinished.
    auto hold = std::make_shared<BasicAnimation>("opacity");
    hold->from = 1.0;
    hold->to = 0.0;
    hold->duration = Duration(100);
    // With these two settings the animation stays on the layer after its 100 ms and goes on
    // showing its end value.
    hold->removedOnCompletion = false;
    hold->fillsForwards = true;
    box->layer().addAnimation(hold, "shrink");
    // This also reaches the 400 ms at which the first animation would have finished, so a count of
    // 0 shows that it was really ended by the replacement.
    advance(200);
    EXPECT_EQ(done, 0);
    EXPECT_DOUBLE_EQ(box->layer().presentation()->opacity(), 0);  // kept at its end
    EXPECT_DOUBLE_EQ(box->alpha(), 1);
    // The name given to addAnimation decides what is replaced, not the property: an opacity
    // animation took the place of a scale one, and one entry remains.
    EXPECT_EQ(box->layer().animationKeys(), std::vector<std::string>{"shrink"});
}
