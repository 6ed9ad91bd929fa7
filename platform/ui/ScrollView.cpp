/*
 * Scrolls by moving the origin of the view's bounds: drags, wheel steps, timed motions and calls
 * from code all end in setBounds, which tells the subclass hook, the delegate and the followers.
 * Releasing a drag picks a target and hands it to one of two clock-driven motions, decelerating or
 * settling, which tick() steps and stopMotion() ends. Zooming scales the view named by the
 * delegate and derives the content size from it; animated zooms ride on the settling motion.
 * Handlers that call out hold a shared pointer to the view, as a callback may drop the last other
 * one.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GestureRecognizer.h"

namespace platform::ui {

namespace {

// Time between steps of a motion. Positions come from the elapsed time, not from a count of steps,
// so a late tick makes a motion coarser but not slower.
constexpr Duration kTick{16};
// Release speed (points per second) above which a paging view moves on.
constexpr double kPageFlickSpeed = 300;

double ms(Duration d) {
    return static_cast<double>(d.count());
}

// Cubic curve, quick at first and flat at the end: halfway through the time, 1 - 0.5^3 = 0.875 of
// the way is done. The clamp holds late times at 1.
double easeOut(double t) {
    double u = 1 - std::clamp(t, 0.0, 1.0);
    return 1 - u * u * u;
}

// Distance shown for `overshoot` points pulled past an edge of a `dimension`-long view.
double rubberBand(double overshoot, double dimension) {
    // Avoids dividing by zero for a view without size. Otherwise the result grows ever more slowly
    // and stays below the dimension: 100 points pulled in a 568-point view show as about 50.
    if (dimension <= 0) return 0;
    return (1 - 1 / (overshoot * 0.55 / dimension + 1)) * dimension;
}

// Reports touches going down on the scroll view (a drag or a deceleration in
// progress stops there) and the last of them going up; it never recognizes
// anything itself. Another recognizer that wins (a tap on a row's label)
// fails it while the finger is down, and a failed recognizer is told no
// more touches: the touch-up is then reported when the window resets it,
// once the last touch has ended.
class TouchDownRecognizer : public GestureRecognizer {
public:
    std::function<void()> onTouchDown;
    std::function<void()> onTouchUp;

protected:
    void touchesBegan(const TouchSet&, const Event&) override {
        down_ = true;
        if (onTouchDown) onTouchDown();
    }
    void touchesEnded(const TouchSet& ended, const Event&) override {
        // Relies on touches() still holding the touches that end now: with two down and one
        // lifting, 2 > 1 returns early; when the last lifts, 1 against 1 goes on to report it.
        if (touches().size() > ended.size()) return;
        up();
        setState(GestureState::Failed);
    }
    void touchesCancelled(const TouchSet&, const Event&) override {
        up();
        setState(GestureState::Failed);
    }
    void reset() override { up(); }

private:
    // An end or cancel may be followed by a reset for the same touch. The flag makes the callback
    // run once for each time down_ was set, and it is cleared before the call so that a nested
    // reset finds nothing left to report.
    void up() {
        if (!down_) return;
        down_ = false;
        if (onTouchUp) onTouchUp();
    }
    bool down_ = false;
};

}  // namespace

// Answers for both the pan and the pinch, passing the question whether to begin on to the scroll
// view. The pointer to the owner is raw because the owner holds this object by shared pointer, and
// a shared pointer back would keep both alive forever.
class ScrollPanDelegate : public GestureRecognizerDelegate {
public:
    explicit ScrollPanDelegate(ScrollView* owner) : owner_(owner) {}
    bool gestureRecognizerShouldBegin(GestureRecognizer& g) override { return owner_->panShouldBegin(g); }
    bool shouldRecognizeSimultaneouslyWith(GestureRecognizer& g, GestureRecognizer& other) override {
        // Our own pan and pinch work together while zooming.
        return (&g == owner_->pan_.get() && &other == owner_->pinch_.get()) ||
               (&g == owner_->pinch_.get() && &other == owner_->pan_.get());
    }

private:
    ScrollView* owner_;
};

ScrollView::ScrollView() : ScrollView(Rect{}) {}

ScrollView::ScrollView(const Rect& frame) : View(frame) {
    init();
}

ScrollView::~ScrollView() {
    // The timer's callback has just a weak pointer to the view; invalidating ends its repeats
    // along with the view.
    if (timer_) timer_->invalidate();
    // The base detaches the recognizers, which resets them: nothing of this
    // view is told any more.
    auto* down = static_cast<TouchDownRecognizer*>(touchDown_.get());
    down->onTouchDown = nullptr;
    down->onTouchUp = nullptr;
}

// Runs during construction, when no shared_ptr owns the view yet, so the callbacks capture a plain
// this rather than a weak pointer. That is why the targets check view() and the destructor clears
// the touch callbacks.
void ScrollView::init() {
    setClipsToBounds(true);
    panDelegate_ = std::make_shared<ScrollPanDelegate>(this);
    pan_ = std::make_shared<PanGestureRecognizer>();
    pan_->delegate = panDelegate_;
    // The recognizers leave this view (view() becomes null) when it goes away.
    pan_->addTarget([this](GestureRecognizer& g) {
        if (g.view() == this) handlePan(g);
    });
    pinch_ = std::make_shared<PinchGestureRecognizer>();
    pinch_->delegate = panDelegate_;
    pinch_->addTarget([this](GestureRecognizer& g) {
        if (g.view() == this) handlePinch(g);
    });
    auto down = std::make_shared<TouchDownRecognizer>();
    down->cancelsTouchesInView = false;
    down->onTouchDown = [this] { handleTouchDown(); };
    // During a drag tracking_ stays set here, and handlePan clears it at the release; a touch that
    // never became a drag ends its tracking at once.
    down->onTouchUp = [this] { tracking_ = dragging_; };
    touchDown_ = down;
    addGestureRecognizer(touchDown_);
    addGestureRecognizer(pan_);
    addGestureRecognizer(pinch_);
    // The indicators are ordinary subviews, so a change of the bounds origin moves them with the
    // content. updateIndicators has to place them again after each change to hold them at the
    // visible edge.
    for (auto* indicator : {&hIndicator_, &vIndicator_}) {
        *indicator = View::make<View>();
        (*indicator)->setBackgroundColor(Color::withWhite(0, 0.35));
        (*indicator)->layer().setCornerRadius(1.25);
        (*indicator)->setUserInteractionEnabled(false);
        (*indicator)->setAlpha(0);
        addSubview(*indicator);
    }
}

// --- geometry

void ScrollView::setContentSize(Size size) {
    // An equal size returns early, so followers hear of real changes only. The offset is not
    // clamped to the new size here.
    if (size == contentSize_) return;
    contentSize_ = size;
    setNeedsLayout();
    tellFollowers(ScrollChange::ContentSize);
}

uint64_t ScrollView::addScrollFollower(ScrollFollower follower) {
    followers_.emplace_back(++nextFollower_, std::move(follower));
    return nextFollower_;
}

// A token that is unknown or already removed matches nothing, and the call has no effect.
void ScrollView::removeScrollFollower(uint64_t token) {
    std::erase_if(followers_, [token](const auto& f) { return f.first == token; });
}

// Since the round runs over a copy, a follower added or removed by another takes effect from the
// next round: one removed midway is still called this time.
void ScrollView::tellFollowers(ScrollChange change) {
    if (followers_.empty()) return;
    auto keep = sharedView();
    auto list = followers_;  // a follower may remove itself
    for (auto& [token, follower] : list) follower(*this, change);
}

void ScrollView::setContentInset(const EdgeInsets& insets) {
    if (insets == contentInset_) return;
    // The content stays where it is on the screen relative to the top edge.
    Point offset = contentOffset();
    // insets.top - dy below is the old top inset, so the test asks whether the content rested at
    // its old top, give or take half a point. Raising the top inset from 0 to 64 at offset 0 gives
    // dy = 64 and moves the offset to -64, the new minimum. Content scrolled to 200 keeps its
    // offset, apart from the clamp.
    double dy = insets.top - contentInset_.top, dx = insets.left - contentInset_.left;
    contentInset_ = insets;
    if (!dragging_ && offset.y <= -(insets.top - dy) + 0.5) offset.y -= dy;
    if (!dragging_ && offset.x <= -(insets.left - dx) + 0.5) offset.x -= dx;
    // During a drag the offset stays untouched; the next pan step works it out against the new
    // insets.
    applyOffset(dragging_ ? contentOffset() : clamped(offset));
    setNeedsLayout();
}

void ScrollView::setScrollIndicatorInsets(const EdgeInsets& insets) {
    indicatorInsets_ = insets;
    setNeedsLayout();
}

Point ScrollView::minimumContentOffset() const {
    return {-contentInset_.left, -contentInset_.top};
}

// Never below the minimum, which std::clamp requires of its limits: 100 points of content in a
// 568-point view give max(0, -468) = 0 without insets, so short content rests at the top.
Point ScrollView::maximumContentOffset() const {
    Size b = bounds().size;
    Point min = minimumContentOffset();
    return {std::max(min.x, contentSize_.width + contentInset_.right - b.width),
            std::max(min.y, contentSize_.height + contentInset_.bottom - b.height)};
}

// Content that is too large by half a point or less counts as fitting: 320.4 points in a 320-point
// view don't scroll unless alwaysBounceHorizontal is set.
bool ScrollView::canScrollHorizontally() const {
    return alwaysBounceHorizontal ||
           contentSize_.width + contentInset_.left + contentInset_.right > bounds().width() + 0.5;
}

bool ScrollView::canScrollVertically() const {
    return alwaysBounceVertical ||
           contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().height() + 0.5;
}

Point ScrollView::clamped(Point p) const {
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

Point ScrollView::rubberBanded(Point p) const {
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    Size b = bounds().size;
    // Each axis is handled alone, with the pull measured against the view's length on that axis.
    // Without bounces the limits are hard stops.
    auto band = [&](double v, double low, double high, double dim) {
        if (!bounces) return std::clamp(v, low, high);
        if (v < low) return low - rubberBand(low - v, dim);
        if (v > high) return high + rubberBand(v - high, dim);
        return v;
    };
    return {band(p.x, lo.x, hi.x, b.width), band(p.y, lo.y, hi.y, b.height)};
}

void ScrollView::setFrame(const Rect& frame) {
    View::setFrame(frame);
    setNeedsLayout();
}

// A change of size alone returns before any notice. While inOffsetChange_ is set, a further offset
// change made by the subclass hook takes effect but sends no notices of its own, so the delegate
// and followers hear once, with the final offset. The flag is cleared before they are called, so
// an offset they set themselves is reported in turn.
void ScrollView::setBounds(const Rect& b) {
    Point before = contentOffset();
    View::setBounds(b);
    if (contentOffset() == before || inOffsetChange_) return;
    inOffsetChange_ = true;
    setNeedsLayout();
    contentOffsetDidChange();
    updateIndicators();
    inOffsetChange_ = false;
    if (auto d = delegate_.lock()) d->scrollViewDidScroll(*this);
    tellFollowers(ScrollChange::Offset);
}

// Setting the present offset again is a no-op and sends no notices. Animation is switched off
// because the motions here compute each position themselves.
void ScrollView::applyOffset(Point offset) {
    Rect b = bounds();
    if (b.origin == offset) return;
    View::performWithoutAnimation([&] { setBounds({offset, b.size}); });
}

// The drag's start and the motion's two ends move along with the offset, or the next pan step or
// tick would undo the shift. With a drag from 100 now at 130, a shift by 50 makes the start 150
// and the offset 180, and the next step again gives 150 + 30 = 180.
void ScrollView::shiftContentOffset(Point delta) {
    if (delta == Point{}) return;
    dragStart_ = dragStart_ + delta;
    motionFrom_ = motionFrom_ + delta;
    motionTo_ = motionTo_ + delta;
    applyOffset(contentOffset() + delta);
}

// Changes just the end of a running scroll animation, keeping its start and time, so later ticks
// bend towards the new target. Settling after a drag is no scroll animation and gets false.
bool ScrollView::moveScrollAnimationTarget(Point delta) {
    if (motion_ != Motion::Settle || !motionIsScrollAnimation_) return false;
    motionTo_ = clamped(motionTo_ + delta);
    return true;
}

void ScrollView::setContentOffset(Point offset) {
    // The next tick of a scroll animation would overwrite the offset, so it is stopped first,
    // without telling the delegate. The offset is taken as given, not clamped.
    if (motion_ == Motion::Settle && motionIsScrollAnimation_) stopMotion(false);
    applyOffset(offset);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    startSettle(offset, true);
}

void ScrollView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    pan_->setEnabled(enabled);
}

// --- drag

bool ScrollView::panShouldBegin(GestureRecognizer& g) const {
    // A pinch needs a view to zoom from the delegate and a range between the zoom limits. The
    // const_cast is there because the delegate method takes a non-const scroll view.
    if (&g == pinch_.get()) {
        auto d = delegate_.lock();
        return d && d->viewForZoomingInScrollView(const_cast<ScrollView&>(*this)) && maxZoom_ > minZoom_;
    }
    if (!scrollEnabled_) return false;
    Point tr = pan_->translationInView(this);
    // The larger part of the movement decides, a tie counting as vertical: a pan of (10, 4) is
    // refused by a view that can scroll only vertically, which leaves it to other recognizers.
    bool horizontal = std::fabs(tr.x) > std::fabs(tr.y);
    return horizontal ? canScrollHorizontally() : canScrollVertically();
}

void ScrollView::handleTouchDown() {
    tracking_ = true;
    if (motion_ != Motion::None) stopMotion(false);
}

void ScrollView::handlePan(GestureRecognizer& g) {
    auto keep = sharedView();
    auto state = g.state();
    if (state == GestureState::Began) {
        if (motion_ != Motion::None) stopMotion(false);
        tracking_ = dragging_ = true;
        dragStart_ = contentOffset();
        Point tr = pan_->translationInView(this);
        // 0 leaves both axes free, 1 keeps the horizontal and 2 the vertical one for the whole
        // drag. The movement must be more than twice as long on one axis: (9, 4) locks to
        // horizontal, (8, 4) locks nothing.
        lockedAxis_ = 0;
        if (directionalLockEnabled) {
            if (std::fabs(tr.x) > 2 * std::fabs(tr.y)) lockedAxis_ = 1;
            if (std::fabs(tr.y) > 2 * std::fabs(tr.x)) lockedAxis_ = 2;
        }
        // The content follows the finger from where the drag was recognised
        // (the first few points only tell a drag from a tap).
        double length = std::hypot(tr.x, tr.y);
        // Shortens the translation by the hysteresis and keeps its direction, so the content
        // doesn't jump when the drag starts. A length of hysteresis + 3 leaves 3; a shorter one
        // becomes zero, which also avoids dividing by a zero length.
        double hysteresis = PanGestureRecognizer::kHysteresis;
        pan_->setTranslation(length > hysteresis ? tr * (1 - hysteresis / length) : Point{}, this);
        indicatorsShown_ = true;
        if (auto d = delegate_.lock()) d->scrollViewWillBeginDragging(*this);
        updateIndicators();
        tellFollowers(ScrollChange::DragBegan);
    }
    // Steps that arrive without a drag under way are ignored.
    if (!dragging_) return;
    Point tr = pan_->translationInView(this);
    if (lockedAxis_ == 1 || !canScrollVertically()) tr.y = 0;
    if (lockedAxis_ == 2 || !canScrollHorizontally()) tr.x = 0;
    if (state == GestureState::Began || state == GestureState::Changed) {
        // Computed from the start of the drag each time, not from the last offset, so the rubber
        // band isn't applied to an already banded value.
        applyOffset(rubberBanded(dragStart_ - tr));
        return;
    }
    // Released (or cancelled).
    tracking_ = false;
    // The offset runs against the finger: flicking up gives a negative velocity and a growing
    // offset.
    Point v = pan_->velocityInView(this) * -1.0;
    if (lockedAxis_ == 1 || !canScrollVertically()) v.y = 0;
    if (lockedAxis_ == 2 || !canScrollHorizontally()) v.x = 0;
    if (state == GestureState::Cancelled) v = {};
    Point current = contentOffset();
    Point target;
    bool outside = clamped(current) != current;
    if (pagingEnabled) {
        target = pageTarget(current, v);
    } else if (outside) {
        target = clamped(current);
    } else {
        // With a share r of the speed kept each millisecond, the distances add up to v * r / (1 -
        // r), and the division by 1000 turns points per second into points per millisecond. At r =
        // 0.998, k is 0.499, so 1000 points per second carry 499 points.
        double r = std::clamp(decelerationRate, 0.5, 0.9999);
        double k = r / (1 - r) / 1000.0;
        target = {current.x + v.x * k, current.y + v.y * k};
    }
    target = clamped(target);
    if (auto d = delegate_.lock()) d->scrollViewWillEndDragging(*this, v * (1.0 / 1000.0), target);
    // Clamped again because the delegate may have moved the target.
    target = clamped(target);
    if (std::fabs(target.x - current.x) < 0.5 && std::fabs(target.y - current.y) < 0.5) target = current;
    // Cleared before the delegate is told, so the view no longer counts as dragged during that
    // call or in a motion's end.
    dragging_ = false;
    bool willDecelerate = target != current;
    if (auto d = delegate_.lock()) d->scrollViewDidEndDragging(*this, willDecelerate);
    if (!willDecelerate) {
        indicatorsShown_ = false;
        updateIndicators();
        tellFollowers(ScrollChange::DragEnded);
        return;
    }
    decelerating_ = true;
    if (auto d = delegate_.lock()) d->scrollViewWillBeginDecelerating(*this);
    // Page stops and the way back from beyond an edge aren't where the release speed would lead,
    // so these use the eased motion of fixed length.
    if (pagingEnabled || outside) {
        startSettle(target, false);
    } else {
        startDeceleration(v, target);
    }
    tellFollowers(ScrollChange::DragEnded);
}

Point ScrollView::pageTarget(Point current, Point v) const {
    Size page = bounds().size;
    auto along = [](double offset, double start, double speed, double size) {
        if (size <= 0) return offset;
        // A flick moves on by at most one page from where the drag began. With 320-point pages, a
        // drag from 0 let go at 100 returns to 0 when slow, as round(0.31) = 0, but goes to 320 at
        // 500 points per second. Let go at 400 with that speed, it would reach page 2, and
        // startPage + 1 holds it at page 1.
        double startPage = std::round(start / size);
        double index = std::round(offset / size);
        if (speed > kPageFlickSpeed) index = std::min(std::floor(offset / size) + 1, startPage + 1);
        if (speed < -kPageFlickSpeed) index = std::max(std::ceil(offset / size) - 1, startPage - 1);
        return index * size;
    };
    Point target = current;
    if (canScrollHorizontally()) target.x = along(current.x, dragStart_.x, v.x, page.width);
    if (canScrollVertically()) target.y = along(current.y, dragStart_.y, v.y, page.height);
    return target;
}

// --- motion on the clock

void ScrollView::startDeceleration(Point, Point target) {
    motion_ = Motion::Decelerate;
    motionIsScrollAnimation_ = false;
    motionZooms_ = false;
    motionFrom_ = contentOffset();
    motionTo_ = target;
    motionStart_ = Clock::nowTime();
    // The axis with farther to go sets the time for both. Solving distance * r^t = 0.5 for t, 499
    // points at r = 0.998 take about 3450 ms. A target cut short by an edge gets the same curve
    // over the shorter distance.
    double distance = std::max(std::fabs(target.x - motionFrom_.x), std::fabs(target.y - motionFrom_.y));
    double r = std::clamp(decelerationRate, 0.5, 0.9999);
    // Until less than half a point is left.
    double total = distance > 0.5 ? std::log(0.5 / distance) / std::log(r) : 0;
    motionDuration_ = Duration(static_cast<int64_t>(std::ceil(total)));
    if (timer_) timer_->invalidate();
    // A weak pointer, so the timer doesn't keep the view alive. The static cast holds because the
    // pointer was taken from this scroll view.
    std::weak_ptr<View> weak = sharedView();
    timer_ = Timer::scheduled(kTick, true, [weak](Timer&) {
        if (auto self = std::static_pointer_cast<ScrollView>(weak.lock())) self->tick();
    });
}

// Replaces a running timer without calling stopMotion, which would clear decelerating_ and
// zoomBouncing_ after callers have set them for this very motion. motionZooms_ is reset here for
// scroll animations, so a zooming caller must set it after this call.
void ScrollView::startSettle(Point target, bool scrollingAnimation) {
    if (timer_) timer_->invalidate();
    motion_ = Motion::Settle;
    motionIsScrollAnimation_ = scrollingAnimation;
    if (scrollingAnimation) motionZooms_ = false;
    motionFrom_ = contentOffset();
    motionTo_ = target;
    motionStart_ = Clock::nowTime();
    motionDuration_ = kSettleDuration;
    if (scrollingAnimation) indicatorsShown_ = true;
    std::weak_ptr<View> weak = sharedView();
    timer_ = Timer::scheduled(kTick, true, [weak](Timer&) {
        if (auto self = std::static_pointer_cast<ScrollView>(weak.lock())) self->tick();
    });
}

void ScrollView::tick() {
    auto keep = sharedView();
    double elapsed = ms(Clock::nowTime() - motionStart_);
    bool done = elapsed >= ms(motionDuration_);
    double f = 1;
    if (!done) {
        if (motion_ == Motion::Decelerate) {
            // The power is the share of the way still left: at 0.998, about half remains after 347
            // ms.
            f = 1 - std::pow(std::clamp(decelerationRate, 0.5, 0.9999), elapsed);
        } else {
            f = easeOut(elapsed / std::max(1.0, ms(motionDuration_)));
        }
    }
    // The zoom goes first, as it changes the content size. With motionZooms_ set, applyZoom leaves
    // the offset alone and the interpolated one below is used.
    if (motionZooms_) {
        double scale = zoomFrom_ + (zoomTo_ - zoomFrom_) * f;
        applyZoom(scale, {});
    }
    // The last step takes the target itself, closing the half point that a deceleration may still
    // be short of.
    Point p = done ? motionTo_ : motionFrom_ + (motionTo_ - motionFrom_) * f;
    applyOffset(p);
    if (done) stopMotion(true);
}

// notify is true only when tick() has run a motion to its end; interruptions pass false. All
// motion state is copied and cleared before the delegate is called, so a delegate may start a new
// motion from its callback without having it wiped here.
void ScrollView::stopMotion(bool notify) {
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
    Motion was = motion_;
    bool scrollAnimation = motionIsScrollAnimation_;
    bool zoomBounce = zoomBouncing_;
    motion_ = Motion::None;
    motionIsScrollAnimation_ = false;
    motionZooms_ = false;
    zoomBouncing_ = false;
    bool wasDecelerating = decelerating_;
    decelerating_ = false;
    if (!dragging_) indicatorsShown_ = false;
    updateIndicators();
    if (!notify || was == Motion::None) return;
    auto d = delegate_.lock();
    if (!d) return;
    if (zoomBounce) d->scrollViewDidEndZooming(*this, zoomView().get(), zoom_);
    if (wasDecelerating) d->scrollViewDidEndDecelerating(*this);
    if (scrollAnimation) d->scrollViewDidEndScrollingAnimation(*this);
}

// --- zoom

std::shared_ptr<View> ScrollView::zoomView() {
    auto d = delegate_.lock();
    return d ? d->viewForZoomingInScrollView(*this) : nullptr;
}

// anchor is measured from the visible top left corner, and the content under it stays in place.
// With offset 100, anchor 50 and a zoom from 1 to 2, the content point is 150 and the new offset
// 150 * 2 - 50 = 250. The result isn't clamped, which callers see to. Without a zoom view nothing
// happens.
void ScrollView::applyZoom(double scale, Point anchor) {
    auto zv = zoomView();
    if (!zv || scale <= 0) return;
    Point offset = contentOffset();
    double old = zoom_;
    Point contentPoint = (offset + anchor) * (1.0 / old);
    zoom_ = scale;
    Size base = zv->bounds().size;
    View::performWithoutAnimation([&] {
        zv->setTransform(AffineTransform::makeScale(scale, scale));
        // Half the scaled size as centre puts the scaled view's top left corner at the content's
        // origin.
        zv->setCenter({base.width * scale / 2, base.height * scale / 2});
    });
    contentSize_ = {base.width * scale, base.height * scale};
    if (!motionZooms_) applyOffset(contentPoint * scale - anchor);
    setNeedsLayout();
    if (auto d = delegate_.lock()) d->scrollViewDidZoom(*this);
}

void ScrollView::setZoomScale(double scale, bool animated) {
    auto zv = zoomView();
    if (!zv) return;
    // The inner max keeps the limits in order even if the maximum zoom is below the minimum.
    scale = std::clamp(scale, minZoom_, std::max(minZoom_, maxZoom_));
    Size b = bounds().size;
    Point anchor{b.width / 2, b.height / 2};
    if (!animated) {
        applyZoom(scale, anchor);
        applyOffset(clamped(contentOffset()));
        return;
    }
    Point offset = contentOffset();
    Point contentPoint = (offset + anchor) * (1.0 / zoom_);
    Size base = zv->bounds().size;
    // The target is clamped against the size the content will have at the end;
    // maximumContentOffset() would still use the size at the present zoom.
    Size newContent{base.width * scale, base.height * scale};
    Point target = contentPoint * scale - anchor;
    Point lo = minimumContentOffset();
    target.x = std::clamp(target.x, lo.x, std::max(lo.x, newContent.width + contentInset_.right - b.width));
    target.y = std::clamp(target.y, lo.y, std::max(lo.y, newContent.height + contentInset_.bottom - b.height));
    zoomFrom_ = zoom_;
    zoomTo_ = scale;
    startSettle(target, true);
    // Set after startSettle, which clears it.
    motionZooms_ = true;
}

void ScrollView::zoomToRect(const Rect& rect, bool animated) {
    auto zv = zoomView();
    if (!zv || rect.width() <= 0 || rect.height() <= 0) return;
    Size b = bounds().size;
    // The smaller ratio lets the whole rectangle fit: 100 x 100 in a 320 x 568 view gives min(3.2,
    // 5.68) = 3.2, before the zoom limits apply. The rectangle is in the zoom view's own unscaled
    // coordinates, so its centre is multiplied by the new scale below.
    double scale =
        std::clamp(std::min(b.width / rect.width(), b.height / rect.height()), minZoom_, std::max(minZoom_, maxZoom_));
    Size base = zv->bounds().size;
    Size newContent{base.width * scale, base.height * scale};
    Point target{rect.midX() * scale - b.width / 2, rect.midY() * scale - b.height / 2};
    Point lo = minimumContentOffset();
    target.x = std::clamp(target.x, lo.x, std::max(lo.x, newContent.width + contentInset_.right - b.width));
    target.y = std::clamp(target.y, lo.y, std::max(lo.y, newContent.height + contentInset_.bottom - b.height));
    if (!animated) {
        motionZooms_ = true;  // place the offset ourselves
        applyZoom(scale, {});
        motionZooms_ = false;
        applyOffset(target);
        return;
    }
    zoomFrom_ = zoom_;
    zoomTo_ = scale;
    startSettle(target, true);
    motionZooms_ = true;
}

void ScrollView::handlePinch(GestureRecognizer& g) {
    auto keep = sharedView();
    auto& pinch = static_cast<PinchGestureRecognizer&>(g);
    auto zv = zoomView();
    if (!zv) return;
    auto state = g.state();
    if (state == GestureState::Began) {
        if (motion_ != Motion::None) stopMotion(false);
        zooming_ = true;
        pinchStartScale_ = zoom_;
        if (auto d = delegate_.lock()) d->scrollViewWillBeginZooming(*this, zv.get());
    }
    if (!zooming_) return;
    double scale = pinchStartScale_ * pinch.scale;
    double hi = std::max(minZoom_, maxZoom_);
    // Past a limit, half of the excess counts: with a maximum of 2, a pinch to 3 shows 2.5, and
    // with a minimum of 1, a pinch to 0.5 shows 0.75.
    if (bouncesZoom) {
        if (scale > hi) scale = hi * (1 + (scale / hi - 1) * 0.5);
        if (scale < minZoom_) scale = minZoom_ * (1 - (1 - scale / minZoom_) * 0.5);
    } else {
        scale = std::clamp(scale, minZoom_, hi);
    }
    // The location includes the scroll offset, while applyZoom wants the distance from the visible
    // corner.
    Point anchor = pinch.locationInView(this) - contentOffset();
    if (state == GestureState::Began || state == GestureState::Changed) {
        applyZoom(scale, anchor);
        return;
    }
    zooming_ = false;
    double settled = std::clamp(zoom_, minZoom_, hi);
    if (settled != zoom_) {
        zoomBouncing_ = true;
        setZoomScale(settled, true);
        zoomBouncing_ = true;
        // setZoomScale has started this as a scroll animation. With the flag cleared, stopMotion
        // reports the end of zooming when the bounce is over, not the end of a scroll animation.
        motionIsScrollAnimation_ = false;
        return;
    }
    Point inside = clamped(contentOffset());
    if (inside != contentOffset()) startSettle(inside, false);
    if (auto d = delegate_.lock()) d->scrollViewDidEndZooming(*this, zv.get(), zoom_);
}

// --- other movements

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    Rect visible = bounds().inset(contentInset_);
    Point offset = contentOffset();
    // Moves no farther than needed: with 0 to 568 visible, a rectangle from 600 to 644 adds 76.
    // The near edge is tested second, against the offset already moved, so a rectangle taller than
    // the view ends up showing its top.
    if (rect.maxY() > visible.maxY()) offset.y += rect.maxY() - visible.maxY();
    if (rect.minY() < visible.minY() + (offset.y - contentOffset().y)) offset.y = rect.minY() - contentInset_.top;
    if (rect.maxX() > visible.maxX()) offset.x += rect.maxX() - visible.maxX();
    if (rect.minX() < visible.minX() + (offset.x - contentOffset().x)) offset.x = rect.minX() - contentInset_.left;
    setContentOffset(clamped(offset), animated);
}

// False means that the view has this turned off or its delegate refused. The horizontal offset is
// kept.
bool ScrollView::scrollToTop() {
    if (!scrollsToTop) return false;
    auto d = delegate_.lock();
    if (d && !d->scrollViewShouldScrollToTop(*this)) return false;
    setContentOffset({contentOffset().x, -contentInset_.top}, true);
    if (d) d->scrollViewDidScrollToTop(*this);
    return true;
}

void ScrollView::flashScrollIndicators() {
    indicatorsShown_ = true;
    updateIndicators();
    std::weak_ptr<View> weak = sharedView();
    performAfterDelay(Duration(500), [weak] {
        auto self = std::static_pointer_cast<ScrollView>(weak.lock());
        // A drag or motion begun in the meantime hides the indicators at its own end, so this
        // delayed hiding leaves them to it.
        if (!self || self->dragging_ || self->motion_ != Motion::None) return;
        self->indicatorsShown_ = false;
        self->updateIndicators();
    });
}

bool ScrollView::scrollWheel(Point delta) {
    if (!scrollEnabled_) return View::scrollWheel(delta);
    if (!canScrollHorizontally()) delta.x = 0;
    if (!canScrollVertically()) delta.y = 0;
    // Wheel steps stop hard at the edges, without a rubber band. With 10 points left, a step of 30
    // moves 10 and counts as used; at the edge nothing moves, and the base class gets the step.
    Point target = clamped(contentOffset() + delta);
    if (target == contentOffset()) return View::scrollWheel(delta);
    applyOffset(target);
    return true;
}

// --- indicators

void ScrollView::replaceBackgroundView(std::shared_ptr<View>& current, std::shared_ptr<View> view) {
    // The old view is removed only while it is still a subview here; it may have been put
    // elsewhere since. Passing null just takes it away.
    if (current && current->superview() == this) current->removeFromSuperview();
    current = std::move(view);
    if (current) {
        current->setUserInteractionEnabled(false);
        insertSubview(current, 0);
    }
    setNeedsLayout();
}

// Subviews added later would otherwise lie over the indicators, so each layout raises them again.
void ScrollView::bringIndicatorsToFront() {
    bringSubviewToFront(hIndicator_.get());
    bringSubviewToFront(vIndicator_.get());
}

void ScrollView::updateIndicators() {
    Rect b = bounds();
    Rect area = b.inset(indicatorInsets_);
    Size content = contentSize_;
    View::performWithoutAnimation([&] {
        bool showV = indicatorsShown_ && showsVerticalScrollIndicator && canScrollVertically() && content.height > 0;
        bool showH = indicatorsShown_ && showsHorizontalScrollIndicator && canScrollHorizontally() && content.width > 0;
        vIndicator_->setAlpha(showV ? 1 : 0);
        hIndicator_->setAlpha(showH ? 1 : 0);
        if (showV) {
            // Length and place follow the visible share, insets included. For 1136 points of
            // content in a 568-point view without insets, h is 284; at offset 284 progress is 0.5,
            // and the bar starts 142 points below the visible top. Pulling past an edge keeps
            // progress within 0 to 1, and the max of 1 avoids dividing by zero when the content
            // just fits.
            double span = content.height + contentInset_.top + contentInset_.bottom;
            double h = std::max(7.0, area.height() * std::min(1.0, b.height() / span));
            double progress = (b.y() + contentInset_.top) / std::max(1.0, span - b.height());
            double y = area.y() + 2 + std::clamp(progress, 0.0, 1.0) * std::max(0.0, area.height() - h - 4);
            vIndicator_->setFrame({area.maxX() - 3.5, y, 2.5, h});
        }
        if (showH) {
            double span = content.width + contentInset_.left + contentInset_.right;
            double w = std::max(7.0, area.width() * std::min(1.0, b.width() / span));
            double progress = (b.x() + contentInset_.left) / std::max(1.0, span - b.width());
            double x = area.x() + 2 + std::clamp(progress, 0.0, 1.0) * std::max(0.0, area.width() - w - 4);
            hIndicator_->setFrame({x, area.maxY() - 3.5, w, 2.5});
        }
    });
}

void ScrollView::layoutSubviews() {
    bringIndicatorsToFront();
    updateIndicators();
}

}  // namespace platform::ui
