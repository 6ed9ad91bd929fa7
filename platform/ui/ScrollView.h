#pragma once
// Scroll views: a window onto content larger than the view. The content
// offset is the bounds' origin. A pan drags the content (with rubber-banding
// past the edges when bouncing), and on release the content decelerates,
// settles on a page when paging, or springs back inside its edges. A pinch
// zooms the delegate's zooming view between the minimum and maximum scale.
// Every movement runs on the process clock, so a virtual clock drives it in
// tests.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace platform::ui {

class GestureRecognizer;
class GestureRecognizerDelegate;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    // `velocity` in points per millisecond (content movement); the target
    // may be changed.
    virtual void scrollViewWillEndDragging(ScrollView&, Point /*velocity*/, Point& /*targetContentOffset*/) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
    virtual std::shared_ptr<View> viewForZoomingInScrollView(ScrollView&) { return nullptr; }
    virtual void scrollViewWillBeginZooming(ScrollView&, View* /*view*/) {}
    virtual void scrollViewDidZoom(ScrollView&) {}
    virtual void scrollViewDidEndZooming(ScrollView&, View* /*view*/, double /*scale*/) {}
    virtual bool scrollViewShouldScrollToTop(ScrollView&) { return true; }
    virtual void scrollViewDidScrollToTop(ScrollView&) {}
};

class ScrollView : public View {
public:
    // Share of the velocity kept per millisecond while decelerating.
    static constexpr double kDecelerationNormal = 0.998;
    static constexpr double kDecelerationFast = 0.99;
    // Time a settle (page, spring back, animated offset) takes.
    static constexpr Duration kSettleDuration{300};

    ScrollView();
    explicit ScrollView(const Rect& frame);
    ~ScrollView() override;

    std::weak_ptr<ScrollViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset);
    // Animated: moves there over kSettleDuration, then tells the delegate.
    void setContentOffset(Point offset, bool animated);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& insets);
    EdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
    void setScrollIndicatorInsets(const EdgeInsets& insets);
    // The smallest and largest offsets inside the edges.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool pagingEnabled = false;
    bool bounces = true;
    bool alwaysBounceVertical = false;
    bool alwaysBounceHorizontal = false;
    // A drag that starts mostly along one axis stays on it.
    bool directionalLockEnabled = false;
    bool showsHorizontalScrollIndicator = true;
    bool showsVerticalScrollIndicator = true;
    double decelerationRate = kDecelerationNormal;
    bool scrollsToTop = true;

    // Zooming.
    double minimumZoomScale() const { return minZoom_; }
    void setMinimumZoomScale(double scale) { minZoom_ = scale; }
    double maximumZoomScale() const { return maxZoom_; }
    void setMaximumZoomScale(double scale) { maxZoom_ = scale; }
    double zoomScale() const { return zoom_; }
    void setZoomScale(double scale, bool animated = false);
    // Zooms so that `rect` (in the zooming view's coordinates) fills the view.
    void zoomToRect(const Rect& rect, bool animated);
    bool bouncesZoom = true;

    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    // True while the content moves by itself: decelerating, settling on a
    // page or back inside the edges, an animated offset or zoom.
    bool isInMotion() const { return motion_ != Motion::None; }
    bool isZooming() const { return zooming_; }
    bool isZoomBouncing() const { return zoomBouncing_; }

    // Moves as little as needed to show `rect` (content coordinates).
    void scrollRectToVisible(const Rect& rect, bool animated);
    // What a tap on the status bar does: back to the top, animated.
    bool scrollToTop();
    void flashScrollIndicators();

    std::shared_ptr<PanGestureRecognizer> panGestureRecognizer() const { return pan_; }
    std::shared_ptr<PinchGestureRecognizer> pinchGestureRecognizer() const { return pinch_; }

    bool scrollWheel(Point delta) override;
    void layoutSubviews() override;
    void setFrame(const Rect& frame) override;
    void setBounds(const Rect& bounds) override;

    // Followers of the scrolling besides the delegate (pull-to-refresh
    // controls): told after each change of the offset or the content size,
    // when a drag begins, and when it ends (after the view chose where to go).
    enum class ScrollChange { Offset, ContentSize, DragBegan, DragEnded };
    using ScrollFollower = std::function<void(ScrollView&, ScrollChange)>;
    uint64_t addScrollFollower(ScrollFollower follower);
    void removeScrollFollower(uint64_t token);

    // Whether a drag may start along an axis (content larger than the view, or always bouncing).
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;

protected:
    // Called after every change of the content offset (before the delegate).
    virtual void contentOffsetDidChange() {}
    // Keeps the indicators above content that subclasses add.
    void bringIndicatorsToFront();
    // For lists: puts `view` behind everything in place of `current`.
    void replaceBackgroundView(std::shared_ptr<View>& current, std::shared_ptr<View> view);
    // Moves the content offset by `delta` together with a drag or a motion
    // under way, so that content that moved by `delta` stays where it is on
    // the screen and the motion carries on from there.
    void shiftContentOffset(Point delta);
    // Moves the end of a scrolling animation under way (an animated
    // setContentOffset) by `delta`; false when none is running.
    bool moveScrollAnimationTarget(Point delta);

private:
    friend class ScrollPanDelegate;
    void init();
    void handlePan(GestureRecognizer& g);
    void handlePinch(GestureRecognizer& g);
    void handleTouchDown();
    bool panShouldBegin(GestureRecognizer& g) const;
    Point clamped(Point offset) const;
    Point rubberBanded(Point offset) const;
    Point pageTarget(Point offset, Point velocity) const;
    void startDeceleration(Point velocity, Point target);
    void startSettle(Point target, bool scrollingAnimation);
    void tick();
    void stopMotion(bool notify);
    void applyOffset(Point offset);
    void updateIndicators();
    void applyZoom(double scale, Point anchorInView);
    void tellFollowers(ScrollChange change);
    std::shared_ptr<View> zoomView();

    std::weak_ptr<ScrollViewDelegate> delegate_;
    Size contentSize_;
    EdgeInsets contentInset_;
    EdgeInsets indicatorInsets_;
    bool scrollEnabled_ = true;
    double minZoom_ = 1, maxZoom_ = 1, zoom_ = 1;

    bool tracking_ = false, dragging_ = false, decelerating_ = false;
    bool zooming_ = false, zoomBouncing_ = false;
    Point dragStart_;
    int lockedAxis_ = 0;  // 0 free, 1 horizontal, 2 vertical

    // Motion on the clock.
    enum class Motion { None, Decelerate, Settle };
    Motion motion_ = Motion::None;
    bool motionIsScrollAnimation_ = false;
    Point motionFrom_, motionTo_;
    TimePoint motionStart_{};
    Duration motionDuration_{0};
    double zoomFrom_ = 1, zoomTo_ = 1;
    bool motionZooms_ = false;
    Point zoomAnchor_;
    std::shared_ptr<Timer> timer_;

    double pinchStartScale_ = 1;

    std::shared_ptr<PanGestureRecognizer> pan_;
    std::shared_ptr<PinchGestureRecognizer> pinch_;
    std::shared_ptr<GestureRecognizer> touchDown_;
    std::shared_ptr<GestureRecognizerDelegate> panDelegate_;
    std::shared_ptr<View> hIndicator_, vIndicator_;
    bool indicatorsShown_ = false;
    bool inOffsetChange_ = false;
    std::vector<std::pair<uint64_t, ScrollFollower>> followers_;
    uint64_t nextFollower_ = 0;
};

}  // namespace platform::ui
