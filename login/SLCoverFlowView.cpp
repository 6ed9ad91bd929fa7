/*
 * Lays out a sideways row of covers, asks for them as they come into view and snaps the end of a
 * drag to a cover. SLCoverFlowView holds the count, the sizes and the data source, and the scroll
 * view reads them back through its parent pointer whenever it computes geometry. Reloading or
 * changing the geometry empties the tiles, and layoutSubviews fills them again from the visible
 * range. Tiling keeps the deque of wrappers in index order without gaps, so its two ends tell what
 * to add or drop. Relay passes the end of a drag to the cover flow, which rewrites the target
 * offset.
 */
#include "login/SLCoverFlowView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ImageView.h"

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;

namespace quv {

namespace {

constexpr unsigned kFlexibleSize = platform::ui::FlexibleWidth | platform::ui::FlexibleHeight;

}  // namespace

// --- a cover -------------------------------------------------------------------

SLCoverView::SLCoverView() : SLCoverView(Rect()) {}

SLCoverView::SLCoverView(const Rect& frame) : View(frame) {
    auto imageView = View::make<platform::ui::ImageView>(bounds());
    imageView->setAutoresizingMask(kFlexibleSize);
    addSubview(imageView);
    imageView_ = std::move(imageView);
}

void SLCoverView::setImageView(std::shared_ptr<platform::ui::ImageView> imageView) {
    // The superview check leaves an image view alone if it has since been moved into another view.
    if (imageView_ && imageView_->superview() == this) imageView_->removeFromSuperview();
    imageView_ = std::move(imageView);
    // Passing null is allowed and leaves the cover without an image view.
    if (!imageView_) return;
    imageView_->setFrame(bounds());
    imageView_->setAutoresizingMask(kFlexibleSize);
    addSubview(imageView_);
}

// --- the scroll view that tiles the covers -------------------------------------------

SLCoverFlowScrollView::SLCoverFlowScrollView(const Rect& frame) : ScrollView(frame) {
    container_ = View::make<View>(bounds());
    container_->setBackgroundColor(platform::ui::Color::clear());
    container_->setAutoresizingMask(kFlexibleSize);
    addSubview(container_);
    showsHorizontalScrollIndicator = false;
}

// This and the three readers below fall back to zero once the parent pointer is cleared. A count
// of zero makes layoutSubviews return before it tiles, so a scroll view that outlives its cover
// flow stays harmlessly empty.
double SLCoverFlowScrollView::coverWidth() const {
    return parentView_ ? parentView_->coverSize().width : 0;
}

double SLCoverFlowScrollView::coverHeight() const {
    return parentView_ ? parentView_->coverSize().height : 0;
}

double SLCoverFlowScrollView::coverSpace() const {
    return parentView_ ? parentView_->coverSpace() : 0;
}

int64_t SLCoverFlowScrollView::coverCount() const {
    return parentView_ ? parentView_->numberOfCoverViews() : 0;
}

void SLCoverFlowScrollView::reloadData() {
    removeAllCoverViews();
    resetContentSize();
    setContentOffset({0, 0});
}

void SLCoverFlowScrollView::removeAllCoverViews() {
    for (const auto& wrapper : wrappers_) wrapper.coverView->removeFromSuperview();
    wrappers_.clear();
}

void SLCoverFlowScrollView::resetContentSize() {
    const Size size = frame().size;
    const double w = coverWidth();
    // Half of what the cover leaves free: a frame 320 wide with covers of 100 gives 110. The
    // margin turns negative when the cover is wider than the frame.
    horzMargin_ = (size.width - w) / 2;
    vertMargin_ = (size.height - coverHeight()) / 2;
    const int64_t n = coverCount();
    Size content = size;
    if (n >= 1) {
        const double count = static_cast<double>(n);
        // Example: 5 covers of 100 with a space of 20 in a frame 320 wide make 2 * 110 + 500 + 80
        // = 800. The furthest offset is then 800 - 320 = 480, which is 4 pitches of 120 and
        // centres the last cover.
        content = {2 * horzMargin_ + count * w + (count - 1) * coverSpace(), size.height};
    }
    setContentSize(content);
    container_->setFrame({0, 0, content.width, content.height});
}

double SLCoverFlowScrollView::leftEdgeOfCoverViewAtIndex(int64_t index) const {
    const double pitch = coverWidth() + coverSpace();
    // With a margin of 110, covers of 100 and a space of 20, cover 2 spans 350 to 450. Its left
    // edge here is 330, exactly where cover 1 ends, so the value can be passed straight to
    // addNewCoverViewOnLeft.
    return horzMargin_ + static_cast<double>(index) * pitch - coverSpace();
}

double SLCoverFlowScrollView::rightEdgeOfCoverViewAtIndex(int64_t index) const {
    const double pitch = coverWidth() + coverSpace();
    // For cover 2 in the same geometry this is 110 + 3 * 120 = 470, the x at which cover 3 starts.
    return horzMargin_ + static_cast<double>(index + 1) * pitch;
}

// Puts the cover into the container but does not record it in wrappers_. The two callers do that,
// each at its own end of the deque, which keeps the indexes in order.
std::shared_ptr<SLCoverView> SLCoverFlowScrollView::insertCoverViewAtIndex(int64_t index, const Rect& frame) {
    auto source = parentView_ ? parentView_->delegate() : nullptr;
    if (!source) return nullptr;
    auto cover = source->coverFlowView(*parentView_, index);
    if (!cover) return nullptr;
    cover->setFrame(frame);
    container_->addSubview(cover);
    return cover;
}

const SLCoverViewWrapper* SLCoverFlowScrollView::addNewCoverViewOnRight(double x, int64_t index) {
    // This range check is also what stops the tiling loop after the last cover; the one for the
    // left side does the same before cover 0.
    if (index < 0 || index >= coverCount()) return nullptr;
    auto cover = insertCoverViewAtIndex(index, {x, vertMargin_, coverWidth(), coverHeight()});
    if (!cover) return nullptr;
    wrappers_.push_back({std::move(cover), index});
    // The pointer refers to the element inside the deque. It survives further additions at either
    // end but not the removal of this cover.
    return &wrappers_.back();
}

const SLCoverViewWrapper* SLCoverFlowScrollView::addNewCoverViewOnLeft(double x, int64_t index) {
    if (index < 0 || index >= coverCount()) return nullptr;
    auto cover = insertCoverViewAtIndex(index, {x - coverWidth(), vertMargin_, coverWidth(), coverHeight()});
    if (!cover) return nullptr;
    wrappers_.push_front({std::move(cover), index});
    return &wrappers_.front();
}

void SLCoverFlowScrollView::tileCoverViewsFromMinX(double minX, double maxX) {
    const int64_t count = coverCount();
    const double pitch = coverWidth() + coverSpace();
    // With nothing tiled there is no neighbour to extend from, so one cover is seeded from the
    // visible range and the loops below grow the row from it.
    if (wrappers_.empty()) {
        int64_t first = 0;
        if (pitch > 0) {
            const float steps = static_cast<float>(minX - horzMargin_) / static_cast<float>(pitch);
            // Rounding up may skip a cover that is still partly in view, and the left loop fetches
            // it. With minX 200, margin 110 and pitch 120 the steps are 0.75, so cover 1 is seeded
            // at 230; its left edge of 210 is beyond 200, so cover 0 is added ending at 210.
            first = static_cast<int64_t>(std::ceil(steps));
        }
        if (first < 0) first = 0;
        // With a count of 0 this gives -1, which the add below refuses. The return then keeps the
        // loops from reading the ends of an empty deque.
        if (first >= count) first = count - 1;
        if (!addNewCoverViewOnRight(horzMargin_ + static_cast<double>(first) * pitch, first)) return;
    }
    // The edge includes the space after the last cover, so a new cover is made only when it would
    // start before maxX. A data source that returns no cover ends the loop as well.
    while (rightEdgeOfCoverViewAtIndex(wrappers_.back().index) < maxX) {
        const int64_t next = wrappers_.back().index + 1;
        if (!addNewCoverViewOnRight(rightEdgeOfCoverViewAtIndex(wrappers_.back().index), next)) break;
    }
    while (leftEdgeOfCoverViewAtIndex(wrappers_.front().index) > minX) {
        const int64_t previous = wrappers_.front().index - 1;
        if (!addNewCoverViewOnLeft(leftEdgeOfCoverViewAtIndex(wrappers_.front().index), previous)) break;
    }
    // Dropping compares a cover's own frame strictly, so one that just touches the edge stays. The
    // left loop adds a cover only if it ends beyond minX, so a cover dropped here is not one that
    // loop would add again for the same range.
    while (!wrappers_.empty() && wrappers_.front().coverView->frame().maxX() < minX) {
        wrappers_.front().coverView->removeFromSuperview();
        wrappers_.pop_front();
    }
    while (!wrappers_.empty() && wrappers_.back().coverView->frame().minX() > maxX) {
        wrappers_.back().coverView->removeFromSuperview();
        wrappers_.pop_back();
    }
}

std::shared_ptr<SLCoverView> SLCoverFlowScrollView::leftMostVisibleCoverView() const {
    return wrappers_.empty() ? nullptr : wrappers_.front().coverView;
}

std::shared_ptr<SLCoverView> SLCoverFlowScrollView::rightMostVisibleCoverView() const {
    return wrappers_.empty() ? nullptr : wrappers_.back().coverView;
}

void SLCoverFlowScrollView::layoutSubviews() {
    ScrollView::layoutSubviews();
    if (coverCount() < 1) return;
    // Cover frames and margins are in the container's coordinates, so the visible strip has to be
    // converted before it is compared with them.
    const Rect visible = convertRect(bounds(), container_.get());
    tileCoverViewsFromMinX(visible.minX(), visible.maxX());
}

// --- the cover flow -----------------------------------------------------------------

// The scroll view's delegate: lives as long as the cover flow and hands the
// end of a drag to it.
class SLCoverFlowView::Relay : public platform::ui::ScrollViewDelegate {
public:
    explicit Relay(SLCoverFlowView& owner) : owner_(owner) {}
    void scrollViewWillEndDragging(platform::ui::ScrollView& scrollView, Point velocity, Point& target) override {
        owner_.scrollViewWillEndDragging(scrollView, velocity, target);
    }

private:
    // A plain reference: the cover flow's destructor takes the relay off the scroll view, so it is
    // not called with a dead owner.
    SLCoverFlowView& owner_;
};

SLCoverFlowView::SLCoverFlowView() : SLCoverFlowView(Rect()) {}

SLCoverFlowView::SLCoverFlowView(const Rect& frame) : View(frame) {
    relay_ = std::make_shared<Relay>(*this);
    scrollView_ = View::make<SLCoverFlowScrollView>(bounds());
    scrollView_->setParentView(this);
    scrollView_->setDelegate(relay_);
    scrollView_->bounces = false;
    scrollView_->decelerationRate = kDecelerationRate;
    scrollView_->setAutoresizingMask(kFlexibleSize);
    addSubview(scrollView_);
}

SLCoverFlowView::~SLCoverFlowView() {
    // Whoever still holds the scroll view must not reach a cover flow that is gone.
    scrollView_->setParentView(nullptr);
    scrollView_->setDelegate({});
}

void SLCoverFlowView::setFrame(const Rect& frame) {
    if (frame == this->frame()) return;
    // The scroll view follows by its flexible size; margins and content size
    // wait for the next reload or change of cover size or space.
    View::setFrame(frame);
}

void SLCoverFlowView::changeGeometry(const std::function<void()>& change) {
    // The index has to be read before change() runs, because it is derived from the old pitch.
    // Example: offset 240 at pitch 120 is cover 2; if the space grows by 30, the pitch is 150 and
    // the same cover is centred at 300.
    const int64_t index = nearByIndexOfScrollViewContentOffset(scrollView_->contentOffset());
    change();
    // Tiling extends from the covers already in the deque and does not move them, so covers with
    // frames from the old geometry must go before the next layout.
    scrollView_->removeAllCoverViews();
    scrollView_->resetContentSize();
    scrollView_->setContentOffset(offsetWithCenterCoverViewIndex(index));
    scrollView_->setNeedsLayout();
}

void SLCoverFlowView::setCoverSize(Size size) {
    if (size == coverSize_) return;
    changeGeometry([&] { coverSize_ = size; });
}

void SLCoverFlowView::setCoverSpace(double space) {
    if (space == coverSpace_) return;
    changeGeometry([&] { coverSpace_ = space; });
}

void SLCoverFlowView::setCoverAngle(double angle) {
    if (angle == coverAngle_) return;
    coverAngle_ = angle;
    scrollView_->setNeedsLayout();
}

void SLCoverFlowView::setCoverScale(double scale) {
    if (scale == coverScale_) return;
    coverScale_ = scale;
    scrollView_->setNeedsLayout();
}

void SLCoverFlowView::reloadData() {
    auto source = delegate();
    // The count is stored before the scroll view reloads, since resetContentSize reads it back
    // through coverCount(). Without a data source it becomes 0 and the row is empty.
    numberOfCoverViews_ = source ? source->numberOfCovers(*this) : 0;
    scrollView_->reloadData();
}

std::shared_ptr<SLCoverView> SLCoverFlowView::leftMostVisibleCoverView() const {
    return scrollView_->leftMostVisibleCoverView();
}

std::shared_ptr<SLCoverView> SLCoverFlowView::rightMostVisibleCoverView() const {
    return scrollView_->rightMostVisibleCoverView();
}

int64_t SLCoverFlowView::nearByIndexOfScrollViewContentOffset(Point offset) const {
    int64_t index = 0;
    // At a pitch of 120, offset 170 gives 1.42 and cover 1, offset 180 gives 1.5 and cover 2, and
    // offset 300 gives 2.5 and again cover 2. A pitch of 0 or less skips the division and leaves
    // index 0.
    if (pitch() > 0) index = static_cast<int64_t>(std::nearbyint(static_cast<float>(offset.x / pitch())));
    if (index < 0) index = 0;
    // This runs after the lower bound, so with no covers the 0 becomes -1.
    if (index >= numberOfCoverViews_) index = numberOfCoverViews_ - 1;
    return index;
}

Point SLCoverFlowView::nearByOffsetOfScrollViewContentOffset(Point offset) const {
    return {static_cast<double>(nearByIndexOfScrollViewContentOffset(offset)) * pitch(), offset.y};
}

Point SLCoverFlowView::offsetWithCenterCoverViewIndex(int64_t index) const {
    return {static_cast<double>(index) * pitch(), scrollView_->contentOffset().y};
}

void SLCoverFlowView::scrollViewWillEndDragging(platform::ui::ScrollView& scrollView, Point velocity,
                                                Point& targetContentOffset) {
    endDraggingVelocity_ = velocity;
    const Point current = scrollView.contentOffset();
    double projected = current.x;
    // A release without sideways speed projects no coasting and simply settles on the cover
    // nearest the current offset.
    if (velocity.x != 0) {
        const double rate = scrollView.decelerationRate;
        const double speed = std::fabs(static_cast<float>(velocity.x));
        // Treats the coasting as a constant slowdown of 1 - rate per millisecond, so the rate must
        // stay below 1. At rate 0.98 a speed of 1 stops after 50 ms and covers 50 - 25 = 25
        // points; a speed of 2 covers 100. From offset 100 the first projects to 125, which at
        // pitch 120 settles on cover 1 at 120.
        const double t = speed / (1 - rate);
        const double distance = speed * t - 0.5 * (1 - rate) * t * t;
        projected = velocity.x > 0 ? current.x + distance : current.x - distance;
    }
    // Written through the reference, this replaces the resting place the scroll view proposed.
    targetContentOffset = nearByOffsetOfScrollViewContentOffset({projected, current.y});
    // The data source hears the index as the drag ends, before the content has come to rest there.
    if (auto source = delegate()) source->showCoverAtIndex(nearByIndexOfScrollViewContentOffset(targetContentOffset));
}

}  // namespace quv
