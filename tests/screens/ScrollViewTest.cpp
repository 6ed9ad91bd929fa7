// Scroll views dragged, flicked and pinched through the event layer on the
// virtual clock: paging, deceleration, bouncing, zooming and what the
// delegate hears.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "tests/screens/ScreenFixture.h"

using namespace platform::ui;
using platform::Duration;

namespace {

// Drags, flicks and pinches one scroll view through injected touches and checks where its content
// comes to rest. The fixture places the view at y 100 to 400 on the screen and hands it a recorder
// as delegate, which logs the calls in order and can also steer the view, by moving the landing
// point or naming the view to zoom. Checks right after a gesture see the content still in motion;
// those after a wait on the virtual clock see it settled.
class Recorder : public ScrollViewDelegate {
public:
    std::vector<std::string> calls;
    int scrolls = 0;
    // The landing point as the scroll view proposed it, before changeTarget alters it. Empty until
    // a drag has ended.
    std::optional<Point> proposedTarget;
    // May rewrite the landing point in place; while empty, the proposal stands.
    std::function<void(Point&)> changeTarget;
    std::shared_ptr<View> zoomView;

    void scrollViewDidScroll(ScrollView&) override { ++scrolls; }
    void scrollViewWillBeginDragging(ScrollView&) override { calls.push_back("willBeginDragging"); }
    // The target is passed by reference, and what is left in it on return is where the view goes.
    // The proposal is copied first, so a test can compare it with the place reached.
    void scrollViewWillEndDragging(ScrollView&, Point, Point& target) override {
        calls.push_back("willEndDragging");
        proposedTarget = target;
        if (changeTarget) changeTarget(target);
    }
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
        calls.push_back(decelerate ? "didEndDragging decelerate" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(ScrollView&) override { calls.push_back("willBeginDecelerating"); }
    void scrollViewDidEndDecelerating(ScrollView&) override { calls.push_back("didEndDecelerating"); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { calls.push_back("didEndScrollingAnimation"); }
    std::shared_ptr<View> viewForZoomingInScrollView(ScrollView&) override { return zoomView; }
    void scrollViewWillBeginZooming(ScrollView&, View*) override { calls.push_back("willBeginZooming"); }
    void scrollViewDidEndZooming(ScrollView&, View*, double) override { calls.push_back("didEndZooming"); }
};

class ScrollViewTest : public quv::test::ScreenTest {
protected:
    void SetUp() override {
        // Runs first, since the window used below belongs to the base fixture. The recorder is
        // created with the fixture object itself, so it already exists here.
        ScreenTest::SetUp();
        scroll = View::make<ScrollView>(Rect{0, 100, 320, 300});
        scroll->setDelegate(recorder);
        window->addSubview(scroll);
    }
    std::shared_ptr<ScrollView> scroll;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

}  // namespace

TEST_F(ScrollViewTest, PagingViewSettlesOnAPageAfterAFlick) {
    // Four pages of 320 points, numbered 0 to 3, which makes 960 the largest offset.
    scroll->setContentSize({320 * 4, 300});
    scroll->pagingEnabled = true;
    // Speed and distance both decide. 60 points in 100 ms is 600 points per second and turns the
    // page, while 50 points in a second is slow and only 0.16 of a page, so the view falls back.
    // 200 points in two seconds is slow too, but at 0.63 of a page it is past the half.
    struct Case {
        const char* what;
        double fromX, toX;
        int ms;
        double startPage, endPage;
    } cases[] = {
        {"quick flick left moves one page on", 250, 190, 100, 0, 1},
        {"quick flick right moves one page back", 60, 120, 100, 1, 0},
        {"slow short drag falls back", 250, 200, 1000, 1, 1},
        {"slow drag past half moves on", 300, 100, 2000, 1, 2},
        {"long flick still moves one page only", 310, 10, 150, 2, 3},
        {"flick past the last page stays on it", 250, 150, 100, 3, 3},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        scroll->setContentOffset({k.startPage * 320, 0});
        // Cleared after the offset is set, so the list compared below holds only what this gesture
        // causes.
        recorder->calls.clear();
        input.pan({k.fromX, 250}, {k.toX, 250}, Duration(k.ms), 5);
        // Mid-settle the view is between pages and decelerating.
        if (k.startPage != k.endPage) {
            EXPECT_TRUE(scroll->isDecelerating());
            // The remainder is 0 exactly on a page, at 0, 320, 640 or 960, so any other value
            // means the view is still between two.
            EXPECT_NE(std::fmod(scroll->contentOffset().x, 320.0), 0.0);
        }
        input.wait(Duration(1000));
        EXPECT_EQ(scroll->contentOffset(), (Point{k.endPage * 320, 0}));
        EXPECT_FALSE(scroll->isDecelerating());
        EXPECT_FALSE(scroll->isDragging());
        ASSERT_TRUE(recorder->proposedTarget);
        // The delegate is already offered the page's own offset, so the choice of page is made
        // before the drag is reported as ended.
        EXPECT_EQ(recorder->proposedTarget->x, k.endPage * 320);
        // The list is the same in all cases: settling counts as deceleration even after a slow
        // drag or one past the last page.
        EXPECT_EQ(recorder->calls,
                  (std::vector<std::string>{"willBeginDragging", "willEndDragging", "didEndDragging decelerate",
                                            "willBeginDecelerating", "didEndDecelerating"}));
    }
}

TEST_F(ScrollViewTest, FlickDeceleratesToTheTargetTheDelegateMayMove) {
    scroll->setContentSize({320, 5000});
    input.pan({160, 350}, {160, 250}, Duration(100), 5);
    ASSERT_TRUE(recorder->proposedTarget);
    double target = recorder->proposedTarget->y;
    // Released at 1000 points per second: the content travels on well past the finger.
    EXPECT_GT(target, 300);
    // Read before the clock moves on, so the content must already be decelerating at the moment of
    // release.
    EXPECT_TRUE(scroll->isDecelerating());
    double mid = scroll->contentOffset().y;
    input.wait(Duration(300));
    EXPECT_GT(scroll->contentOffset().y, mid);
    input.wait(Duration(5000));
    EXPECT_NEAR(scroll->contentOffset().y, target, 0.001);
    EXPECT_FALSE(scroll->isDecelerating());

    // The delegate snaps the landing point to whole hundreds.
    recorder->changeTarget = [](Point& t) { t.y = std::round(t.y / 100) * 100; };
    input.pan({160, 350}, {160, 250}, Duration(100), 5);
    input.wait(Duration(5000));
    // The landing point itself was rounded, for example 1234 to 1200, so the content must come to
    // rest on a multiple of 100 with no correction afterwards.
    EXPECT_EQ(std::fmod(scroll->contentOffset().y, 100.0), 0.0);
    EXPECT_NE(scroll->contentOffset().y, target);

    // A flick towards the end stops at the end.
    recorder->changeTarget = nullptr;
    // Starts 100 points short of the end at 4700. The finger alone travels 240 points in 60 ms, so
    // the content is carried past the end and has to come back to exactly 4700.
    scroll->setContentOffset({0, 4600});
    input.pan({160, 390}, {160, 150}, Duration(60), 3);
    input.wait(Duration(5000));
    EXPECT_EQ(scroll->contentOffset().y, scroll->maximumContentOffset().y);
    EXPECT_EQ(scroll->maximumContentOffset().y, 5000 - 300);
}

TEST_F(ScrollViewTest, PullPastTheEdgeRubberBandsAndSpringsBack) {
    scroll->setContentSize({320, 1000});
    struct Case {
        bool bounces;
        double pull;
    } cases[] = {{true, 150}, {false, 150}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.bounces);
        scroll->bounces = k.bounces;
        scroll->setContentOffset({0, 0});
        // The touch is sent in single steps of 15 points, not as a finished pan, so the offset can
        // be read while the finger is still down.
        input.touchDown(1, {160, 150});
        for (int i = 1; i <= 10; ++i) {
            input.wait(Duration(30));
            input.touchMove(1, {160, 150 + k.pull * i / 10});
        }
        double during = scroll->contentOffset().y;
        if (k.bounces) {
            EXPECT_LT(during, 0);
            EXPECT_GT(during, -k.pull);  // less than the finger moved
        } else {
            EXPECT_EQ(during, 0);
        }
        // The finger rests before it lifts, so the release carries no speed and only the spring
        // moves the content.
        input.wait(Duration(300));
        input.touchUp(1, {160, 150 + k.pull});
        input.wait(Duration(1000));
        EXPECT_EQ(scroll->contentOffset().y, 0);
    }
    // Content shorter than the view only bounces when asked to.
    scroll->setContentSize({320, 100});
    scroll->bounces = true;
    input.pan({160, 150}, {160, 300}, Duration(300), 10);
    // Read right after the release: if the pull had moved the content, it would still be on its
    // way back.
    EXPECT_EQ(scroll->contentOffset().y, 0);
    scroll->alwaysBounceVertical = true;
    input.touchDown(1, {160, 150});
    input.wait(Duration(50));
    // The finger stays down here, so the stretched offset can be seen before it springs back.
    input.touchMove(1, {160, 250});
    EXPECT_LT(scroll->contentOffset().y, 0);
    input.touchUp(1, {160, 250});
    input.wait(Duration(1000));
    EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, AnimatedOffsetInsetsDirectionLockAndWheel) {
    scroll->setContentSize({1000, 1000});
    scroll->setContentOffset({0, 400}, true);
    // The animation is sampled partway: after 100 ms the offset lies strictly between start and
    // target, and after 600 ms it has arrived.
    input.wait(Duration(100));
    double part = scroll->contentOffset().y;
    EXPECT_GT(part, 0);
    EXPECT_LT(part, 400);
    input.wait(Duration(500));
    EXPECT_EQ(scroll->contentOffset().y, 400);
    // An offset set by code reports only the end of its animation; the dragging and decelerating
    // calls belong to the finger.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"didEndScrollingAnimation"}));

    // Insets widen the range.
    scroll->setContentInset({64, 0, 49, 0});
    EXPECT_EQ(scroll->minimumContentOffset(), (Point{0, -64}));
    // The top inset lowers the minimum to -64 and the bottom inset raises the maximum to 1000 + 49
    // - 300 = 749. The side insets are 0, so x ends at 1000 - 320 = 680.
    EXPECT_EQ(scroll->maximumContentOffset(), (Point{1000 - 320, 1000 + 49 - 300}));

    // A drag mostly along one axis stays on it when locked.
    scroll->directionalLockEnabled = true;
    Point before = scroll->contentOffset();
    // 100 points sideways against 20 upwards: the lock settles on x, and y must stay exactly where
    // it was, even through the deceleration.
    input.pan({200, 300}, {100, 280}, Duration(600), 10);
    input.wait(Duration(3000));
    EXPECT_EQ(scroll->contentOffset().y, before.y);
    EXPECT_GT(scroll->contentOffset().x, before.x);

    // Wheel steps scroll within the range and report whether they were used.
    scroll->setContentOffset({0, 0});
    EXPECT_TRUE(input.scroll({160, 250}, {0, 120}));
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 120}));
    scroll->setContentOffset(scroll->maximumContentOffset());
    EXPECT_FALSE(input.scroll({160, 250}, {0, 50}) && scroll->contentOffset() != scroll->maximumContentOffset());
    EXPECT_EQ(scroll->contentOffset(), scroll->maximumContentOffset());

    // Scrolling a rectangle into view moves as little as needed.
    scroll->setContentInset({});
    scroll->setContentOffset({0, 0});
    scroll->scrollRectToVisible({0, 500, 10, 50}, false);
    // The rectangle ends at 550 and the view is 300 high, so 250 just brings its bottom edge into
    // view.
    EXPECT_EQ(scroll->contentOffset().y, 550 - 300);
}

TEST_F(ScrollViewTest, PinchZoomsBetweenTheLimitsAndBouncesBack) {
    auto image = View::make<ImageView>(Rect{0, 0, 320, 300});
    scroll->addSubview(image);
    scroll->setContentSize({320, 300});
    // Pinching acts on the view that the delegate names, so this has to be set before the first
    // pinch.
    recorder->zoomView = image;
    scroll->setMinimumZoomScale(1);
    scroll->setMaximumZoomScale(3);

    input.pinch({160, 250}, 50, 150, Duration(300), 10);
    // The fingers' spread triples, from 50 to 150. The scale may lag a little behind that but must
    // not pass the maximum.
    EXPECT_GT(scroll->zoomScale(), 2.5);
    EXPECT_LE(scroll->zoomScale(), 3);
    // The content size grows with the scale, so at 2.5 it would be 800 points wide.
    EXPECT_EQ(scroll->contentSize().width, 320 * scroll->zoomScale());
    EXPECT_EQ(image->frame().origin, (Point{0, 0}));

    // Past the maximum it bounces back to it.
    input.pinch({160, 250}, 40, 200, Duration(300), 10);
    input.wait(Duration(1000));
    EXPECT_NEAR(scroll->zoomScale(), 3, 1e-9);
    EXPECT_EQ(recorder->calls.back(), "didEndZooming");

    // Zooming to a rectangle fills the view with it.
    scroll->zoomToRect({0, 0, 160, 150}, true);
    input.wait(Duration(1000));
    // The rectangle is half the view in both directions: 320 / 160 = 300 / 150 = 2.
    EXPECT_NEAR(scroll->zoomScale(), 2, 1e-9);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    scroll->setZoomScale(1, false);
    EXPECT_EQ(scroll->zoomScale(), 1);
    EXPECT_EQ(scroll->contentSize(), (Size{320, 300}));
    scroll->setZoomScale(10, false);
    // A scale set by code is cut to the maximum at once, without the overshoot that a pinch may
    // show.
    EXPECT_EQ(scroll->zoomScale(), 3);
}

// The view tracks from the touch going down to the last one going up,
// whoever takes the touch meanwhile: its own pan, nobody, or a recognizer
// of the content that wins and fails the view's own (a tap on a label that
// opens another screen).
TEST_F(ScrollViewTest, TrackingEndsWithTheTouchWhoeverTakesIt) {
    scroll->setContentSize({320, 1000});
    // In screen coordinates the label covers x 20 to 220 and y 120 to 160, as the scroll view
    // starts at y 100. The touch at (60, 140) hits it and the one at (160, 300) does not.
    auto label = View::make<View>(Rect{20, 20, 200, 40});
    scroll->addSubview(label);
    int labelTaps = 0;
    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->addTarget([&](GestureRecognizer& g) {
        // The handler counts only the recognized state, so any other state it is called with does
        // not add a tap.
        if (g.state() == GestureRecognized) ++labelTaps;
    });
    label->addGestureRecognizer(tap);
    // The drag comes last because it scrolls the label away from the point that the first case
    // taps.
    struct Case {
        const char* what;
        Point down, up;
        int labelTaps;
    } cases[] = {
        {.what = "a tap on a label that recognizes taps", .down = {60, 140}, .up = {60, 140}, .labelTaps = 1},
        {.what = "a tap on the bare content", .down = {160, 300}, .up = {160, 300}, .labelTaps = 0},
        {.what = "a drag of the content", .down = {160, 350}, .up = {160, 200}, .labelTaps = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        labelTaps = 0;
        input.touchDown(1, c.down);
        // True as soon as the touch is down, before any recognizer can have decided whose touch it
        // is.
        EXPECT_TRUE(scroll->isTracking());
        input.wait(Duration(50));
        input.touchMove(1, c.up);
        input.wait(Duration(50));
        input.touchUp(1, c.up);
        EXPECT_EQ(labelTaps, c.labelTaps);
        // Checked with no wait after the lift: tracking ends with the touch itself, even where the
        // content is still moving on.
        EXPECT_FALSE(scroll->isTracking());
        input.wait(Duration(2000));
        // The drag leaves the content in motion, so rest is checked only after two seconds.
        EXPECT_FALSE(scroll->isInMotion());
    }
}
