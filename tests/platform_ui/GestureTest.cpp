/*
 * Plays finger movements over a pad view and checks which gesture recognizers report, in what
 * order of states, and what is left for the pad itself. A recognizer's callback appends its state
 * to a log, while the pad counts the raw touches it receives, so the two together show who won a
 * touch. Many gestures depend on time as well as movement, so the waits between touches are part
 * of each case. Logs and counters keep growing within a test unless they are cleared, and later
 * checks include earlier results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiFixture.h"

using namespace platform::ui;
using platform::Duration;

namespace {

class Gestures : public quv::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        pad = View::make<Pad>(Rect{0, 100, 320, 300});
        window->addSubview(pad);
    }
    // Records the states a recognizer reports.
    template <class R>
    std::shared_ptr<R> add(std::vector<GestureState>& log) {
        // The log is held by reference, so it has to outlive any report the recognizer can still
        // make.
        auto r = std::make_shared<R>([&log](GestureRecognizer& g) { log.push_back(g.state()); });
        pad->addGestureRecognizer(r);
        return r;
    }
    // Overriding the three methods without calling the base keeps the touches here, where they are
    // counted. A touch ends up as either ended or cancelled, which tells whether a recognizer took
    // it.
    class Pad : public View {
    public:
        using View::View;
        int began = 0, ended = 0, cancelled = 0;
        void touchesBegan(const TouchSet&, const Event&) override { ++began; }
        void touchesEnded(const TouchSet&, const Event&) override { ++ended; }
        void touchesCancelled(const TouchSet&, const Event&) override { ++cancelled; }
    };
    std::shared_ptr<Pad> pad;
    // The centre of the pad's frame: 0 + 320 / 2 and 100 + 300 / 2.
    const Point middle{160, 250};
};

using States = std::vector<GestureState>;
const GestureState Began = GestureState::Began, Changed = GestureState::Changed, Ended = GestureState::Ended;

// Answers both delegate questions with a fixed flag. By default it lets a gesture begin but not
// share.
class Permissive : public GestureRecognizerDelegate {
public:
    bool begin = true;
    bool together = false;
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return begin; }
    bool shouldRecognizeSimultaneouslyWith(GestureRecognizer&, GestureRecognizer&) override { return together; }
};

}  // namespace

TEST_F(Gestures, SingleTapWaitsForTheDoubleTapToFail) {
    States single, twice;
    auto one = add<TapGestureRecognizer>(single);
    auto two = add<TapGestureRecognizer>(twice);
    two->numberOfTapsRequired = 2;
    // Without this link the single tap would fire on the first tap of a double tap as well.
    one->requireGestureRecognizerToFail(two);

    input.tap(middle);
    EXPECT_TRUE(single.empty());  // still waiting for a second tap
    // Once the interval has passed with no second tap, the double tap fails and the held-back
    // single tap is reported.
    input.wait(TapGestureRecognizer::kTapInterval);
    EXPECT_EQ(single, States{Ended});
    EXPECT_TRUE(twice.empty());

    input.tap(middle, 2);
    // Waits well past the tap interval, so that a late single tap would have shown up in the log.
    input.wait(Duration(1000));
    EXPECT_EQ(twice, States{Ended});
    EXPECT_EQ(single, States{Ended});  // not again

    // Two taps too far apart in time are two single taps.
    input.tap(middle);
    input.wait(Duration(500));
    input.tap(middle);
    input.wait(Duration(500));
    // One Ended from the first part and one for each of the two slow taps.
    EXPECT_EQ(single, (States{Ended, Ended, Ended}));
    EXPECT_EQ(twice, States{Ended});
}

TEST_F(Gestures, RecognizedTapCancelsTheTouchForTheViewUnlessToldNotTo) {
    States log;
    auto tap = add<TapGestureRecognizer>(log);
    input.tap(middle);
    EXPECT_EQ(log, States{Ended});
    EXPECT_EQ(pad->began, 1);
    EXPECT_EQ(pad->ended, 0);
    EXPECT_EQ(pad->cancelled, 1);
    // The counters run on: the second tap raises ended from 0 to 1, while cancelled stays at the 1
    // left by the first tap.
    tap->cancelsTouchesInView = false;
    input.tap(middle);
    EXPECT_EQ(log, (States{Ended, Ended}));
    EXPECT_EQ(pad->ended, 1);
    EXPECT_EQ(pad->cancelled, 1);
}

TEST_F(Gestures, LongPressBeginsAfterItsDurationAndEndsWithTheFinger) {
    States log;
    auto press = add<LongPressGestureRecognizer>(log);
    press->minimumPressDuration = Duration(600);
    input.longPress(middle, Duration(400));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pad->ended, 1);  // a short press is just touches
    input.longPress(middle, Duration(700));
    // No Changed in between, because the finger did not move while it was held.
    EXPECT_EQ(log, (States{Began, Ended}));
    // Moving too far before the time is up is no long press.
    log.clear();
    input.touchDown(1, middle);
    // The finger then rests for 800 ms, longer than the 600 required, so only the 40-point move
    // can keep the press from beginning.
    input.touchMove(1, middle + Point{40, 0});
    input.wait(Duration(800));
    input.touchUp(1, middle + Point{40, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(Gestures, SwipesAreRecognizedOnlyInTheirDirections) {
    struct Case {
        unsigned accepts;
        SwipeDirection swiped;
        // From x = 160 a swipe of 150 ends at 10 or 310, still on the 320-point pad. The last case
        // goes the right way, but 30 points are too short.
        double distance;
        bool recognized;
    } cases[] = {
        {SwipeLeft, SwipeLeft, 150, true},
        {SwipeLeft, SwipeRight, 150, false},
        {SwipeRight, SwipeRight, 150, true},
        {SwipeUp | SwipeDown, SwipeDown, 100, true},
        {SwipeUp | SwipeDown, SwipeLeft, 150, false},
        {SwipeLeft, SwipeLeft, 30, false},
    };
    for (const auto& c : cases) {
        States log;
        auto swipe = add<SwipeGestureRecognizer>(log);
        swipe->direction = c.accepts;
        input.swipe(middle, c.swiped, c.distance);
        EXPECT_EQ(log == States{Ended}, c.recognized) << c.accepts << " " << c.swiped << " " << c.distance;
        // The log dies with this pass, and a recognizer left on the pad would also compete for the
        // next case's swipe.
        pad->removeGestureRecognizer(swipe.get());
    }
}

TEST_F(Gestures, PanReportsTranslationAndVelocity) {
    States log;
    std::vector<Point> translations;
    Point velocity;
    auto pan = std::make_shared<PanGestureRecognizer>();
    // Translation and velocity are read inside the callback, at the moment of each report, and the
    // last values kept are those of the Ended report.
    pan->addTarget([&](GestureRecognizer& g) {
        log.push_back(g.state());
        translations.push_back(static_cast<PanGestureRecognizer&>(g).translationInView(pad.get()));
        velocity = static_cast<PanGestureRecognizer&>(g).velocityInView(pad.get());
    });
    pad->addGestureRecognizer(pan);
    input.pan(middle, middle + Point{100, -50}, Duration(500), 10);
    // Stops the test before log[1] is read if there are too few reports.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), Began);
    EXPECT_EQ(log[1], Changed);
    EXPECT_EQ(log.back(), Ended);
    EXPECT_NEAR(translations.back().x, 100, 1e-9);
    EXPECT_NEAR(translations.back().y, -50, 1e-9);
    EXPECT_NEAR(velocity.x, 200, 1e-6);  // 10 points per 50 ms
    EXPECT_EQ(pad->cancelled, 1);        // the pan took the touch from the view
    // A pad turned half way round sees the movement turned as well.
    pad->setTransform(AffineTransform::makeRotation(M_PI));
    // The translation is in the pad's own coordinates, where a half turn makes 100 to the right
    // read as -100. It also starts from zero again and does not add to the first pan.
    input.pan(middle, middle + Point{100, 0});
    EXPECT_NEAR(translations.back().x, -100, 1e-9);
}

TEST_F(Gestures, PinchScalesWithTheSpreadOfTwoFingers) {
    States log;
    std::vector<double> scales;
    auto pinch = std::make_shared<PinchGestureRecognizer>([&](GestureRecognizer& g) {
        log.push_back(g.state());
        scales.push_back(static_cast<PinchGestureRecognizer&>(g).scale);
    });
    pad->addGestureRecognizer(pinch);
    input.pinch(middle, 50, 150);
    EXPECT_EQ(log.front(), Began);
    EXPECT_EQ(log.back(), Ended);
    // The spread grows from 50 to 150, and 150 / 50 = 3. As it only grows, the reported scales
    // must never fall.
    EXPECT_NEAR(scales.back(), 3, 1e-9);
    EXPECT_TRUE(std::is_sorted(scales.begin(), scales.end()));
    // The scale is back at 1 once the gesture is over, so the final value has to be taken in the
    // callback.
    EXPECT_DOUBLE_EQ(pinch->scale, 1);  // ready for the next pinch
}

TEST_F(Gestures, DelegatesDecideWhetherToBeginAndWhetherToShare) {
    States panLog, swipeLog;
    auto pan = add<PanGestureRecognizer>(panLog);
    auto swipe = add<SwipeGestureRecognizer>(swipeLog);
    swipe->direction = SwipeRight;

    // Whoever recognizes first wins alone: the pan starts after 10 points.
    input.swipe(middle, SwipeRight);
    EXPECT_EQ(panLog.front(), Began);
    EXPECT_TRUE(swipeLog.empty());

    auto allow = std::make_shared<Permissive>();
    allow->together = true;
    // Only the swipe has a delegate here; one side's consent is enough for both to recognize.
    swipe->delegate = allow;
    panLog.clear();
    input.swipe(middle, SwipeRight);
    EXPECT_EQ(swipeLog, States{Ended});
    EXPECT_EQ(panLog.back(), Ended);

    // A pan that may not begin leaves the touches to the view.
    auto refuse = std::make_shared<Permissive>();
    refuse->begin = false;
    pan->delegate = refuse;
    // With the swipe off as well, nothing is left that could take the touch from the pad, so the
    // pad must see it end.
    swipe->setEnabled(false);
    panLog.clear();
    int endedBefore = pad->ended;
    input.pan(middle, middle + Point{0, 80});
    EXPECT_TRUE(panLog.empty());
    EXPECT_EQ(pad->ended, endedBefore + 1);
}

TEST_F(Gestures, LongPressThatBeganKeepsTheFingerFromAPanUnlessTheyShare) {
    States panLog, pressLog;
    auto pan = add<PanGestureRecognizer>(panLog);
    auto press = add<LongPressGestureRecognizer>(pressLog);
    // Large enough that the moves of 30 and 60 points cannot end the press, so what happens to the
    // pan depends on sharing alone.
    press->allowableMovement = 1000;
    auto allow = std::make_shared<Permissive>();
    allow->together = true;
    // The long press begins first and may run alongside the pan.
    press->delegate = allow;
    input.touchDown(1, middle);
    // The press has to begin before the first move; otherwise the pan could recognize first.
    input.wait(Duration(600));
    input.touchMove(1, middle + Point{30, 0});
    input.touchMove(1, middle + Point{60, 0});
    input.touchUp(1, middle + Point{60, 0});
    EXPECT_EQ(pressLog.front(), Began);
    EXPECT_EQ(pressLog.back(), Ended);
    EXPECT_EQ(panLog.front(), Began);
    EXPECT_EQ(panLog.back(), Ended);
    // Without that permission the pan fails as soon as the long press begins.
    press->delegate.reset();
    pan->delegate.reset();
    panLog.clear();
    pressLog.clear();
    input.touchDown(1, middle);
    input.wait(Duration(600));
    input.touchMove(1, middle + Point{30, 0});
    input.touchUp(1, middle + Point{30, 0});
    // The press still follows the finger, with one Changed for the single move, while the same
    // move no longer starts the pan.
    EXPECT_EQ(pressLog, (States{Began, Changed, Ended}));
    EXPECT_TRUE(panLog.empty());
}

TEST_F(Gestures, AnIdleRecognizerSwitchedOffAndOnRecognizesAgain) {
    States log;
    auto tap = add<TapGestureRecognizer>(log);
    tap->setEnabled(false);
    input.tap(middle);
    EXPECT_TRUE(log.empty());
    tap->setEnabled(true);
    input.tap(middle);
    EXPECT_EQ(log, States{Ended});
}
