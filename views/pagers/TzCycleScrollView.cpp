/*
 * Turns pages endlessly with three page views laid side by side in a scroll view, the current one
 * resting in the middle. Timer, drags and glides only move the scroll offset; when it reaches
 * either end, scrolled() changes currentPageIndex_ and configContentViews() fetches three new
 * views and jumps back to the middle. Pager passes scroll events, timer ticks and taps on to the
 * view. setTotalPagesCount() starts it all and needs the fetch callback in place, because the
 * views are requested during that call.
 */
#include "views/pagers/TzCycleScrollView.h"

#include <cmath>

#include "helpers/BaseHelperTheme.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "views/pagers/PageDots.h"

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

// The scroll view's delegate and the target of the timer and the taps; it
// lives exactly as long as the pager, so nothing else keeps the pager alive.
class TzCycleScrollView::Pager : public platform::ui::ScrollViewDelegate {
public:
    explicit Pager(TzCycleScrollView& owner) : owner(owner) {}
    void scrollViewDidScroll(platform::ui::ScrollView&) override { owner.scrolled(); }
    void scrollViewWillBeginDragging(platform::ui::ScrollView&) override {
        if (owner.timer_) NSTimerAddition::pauseTimer(*owner.timer_);
    }
    // Passes the full interval, so the next automatic turn comes a whole period after the finger
    // lifts and not straight away.
    void scrollViewDidEndDragging(platform::ui::ScrollView&, bool) override {
        if (owner.timer_) NSTimerAddition::resumeTimerAfterTimeInterval(*owner.timer_, owner.animationDuration_);
    }
    void scrollViewDidEndDecelerating(platform::ui::ScrollView& scroll) override {
        scroll.setContentOffset({scroll.frame().width(), 0}, true);
    }
    TzCycleScrollView& owner;
};

TzCycleScrollView::TzCycleScrollView(const Rect& frame) : View(frame) {
    setAutoresizesSubviews(true);
    pager_ = std::make_shared<Pager>(*this);
    scrollView_ = View::make<platform::ui::ScrollView>(bounds());
    scrollView_->setAutoresizingMask(platform::ui::FlexibleLeftMargin | platform::ui::FlexibleWidth |
                                     platform::ui::FlexibleRightMargin | platform::ui::FlexibleTopMargin |
                                     platform::ui::FlexibleHeight | platform::ui::FlexibleBottomMargin);
    scrollView_->setContentMode(platform::ui::ContentMode::Redraw);
    const double width = bounds().width();
    scrollView_->setContentSize({3 * width, bounds().height()});
    // The delegate is set before the first offset. scrolled() may therefore run from here, but it
    // returns at once while the page count is still 0.
    scrollView_->setDelegate(pager_);
    scrollView_->setContentOffset({width, 0});
    scrollView_->pagingEnabled = true;
    addSubview(scrollView_);
}

TzCycleScrollView::TzCycleScrollView(const Rect& frame, double animationDuration) : TzCycleScrollView(frame) {
    // Without a positive duration timer_ stays null, which is why every later use of it tests the
    // pointer first.
    if (animationDuration <= 0) return;
    animationDuration_ = animationDuration;
    std::weak_ptr<Pager> weak = pager_;
    // The duration is in seconds and is rounded to whole milliseconds, so 2.5 becomes 2500. The
    // callback holds Pager weakly, so a tick after the view is gone does nothing.
    timer_ =
        platform::Timer::scheduled(platform::Duration(static_cast<int64_t>(std::llround(animationDuration * 1000))),
                                   true, [weak](platform::Timer&) {
                                       if (auto pager = weak.lock()) pager->owner.animationTimerDidFired();
                                   });
    NSTimerAddition::pauseTimer(*timer_);
}

TzCycleScrollView::~TzCycleScrollView() {
    // Ends the repeats together with the view, even when a caller of animationTimer() still holds
    // the timer object.
    if (timer_) timer_->invalidate();
}

long TzCycleScrollView::getValidNextPageIndexWithPageIndex(long index) const {
    if (index == -1) return totalPageCount_ - 1;
    if (index == totalPageCount_) return 0;
    return index;
}

// Runs the callback once and stores its result. An empty function changes nothing.
void TzCycleScrollView::setTotalPagesCount(const std::function<long()>& totalPagesCount) {
    if (!totalPagesCount) return;
    totalPageCount_ = totalPagesCount();
    if (totalPageCount_ <= 0) return;
    configContentViews();
    // A single page must not scroll, so the content shrinks to one width and the offset leaves the
    // middle that configContentViews() has just set. Slot 0 shows the same page, since all three
    // fetched indexes are 0. Offset 0 does not count as a turn back, because scrolled() ignores
    // fewer than two pages.
    if (totalPageCount_ == 1) {
        scrollView_->setContentSize({scrollView_->frame().width(), scrollView_->frame().height()});
        scrollView_->setContentOffset({0, 0});
    } else if (timer_) {
        NSTimerAddition::resumeTimerAfterTimeInterval(*timer_, animationDuration_);
    }
}

// Fetches in slot order: previous, current, next. With two pages and page 0 current the indexes
// are 1, 0, 1, so the callback is asked twice for page 1 and must return two separate views, as
// one view cannot fill two slots. An index that yields no view adds nothing to the list.
void TzCycleScrollView::setScrollViewContentDataSource() {
    const long previous = getValidNextPageIndexWithPageIndex(currentPageIndex_ - 1);
    const long next = getValidNextPageIndexWithPageIndex(currentPageIndex_ + 1);
    contentViews_.clear();
    if (!fetchContentViewAtIndex) return;
    for (long index : {previous, currentPageIndex_, next}) {
        if (auto page = fetchContentViewAtIndex(index)) contentViews_.push_back(page);
    }
}

void TzCycleScrollView::configContentViews() {
    // Loops over a copy, because removing a view changes the subview list. The old pages are
    // recognised by contentViews_, so this has to come before the fetch below, which clears that
    // list.
    for (const auto& sub : std::vector<std::shared_ptr<View>>(scrollView_->subviews())) {
        // The scroll view's own indicators stay.
        if (std::find(contentViews_.begin(), contentViews_.end(), sub) != contentViews_.end())
            sub->removeFromSuperview();
    }
    setScrollViewContentDataSource();
    const double width = scrollView_->frame().width();
    std::weak_ptr<Pager> weak = pager_;
    for (size_t i = 0; i < contentViews_.size(); ++i) {
        const auto& page = contentViews_[i];
        page->setUserInteractionEnabled(true);
        auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
        tap->addTarget([weak](platform::ui::GestureRecognizer& g) {
            if (g.state() != platform::ui::GestureRecognized) return;
            if (auto pager = weak.lock()) pager->owner.contentViewTapAction();
        });
        page->addGestureRecognizer(tap);
        const Rect own = page->frame();
        // Only the origin changes and the page keeps its own size. At a width of 320 the slots
        // start at 0, 320 and 640.
        page->setFrame({static_cast<double>(i) * width, 0, own.width(), own.height()});
        scrollView_->addSubview(page);
    }
    // Back to the middle slot. A scroll event caused by this finds x equal to one width, which
    // meets neither test in scrolled(), so no further page turns.
    scrollView_->setContentOffset({width, 0});
    // A glide that turned the page (its last fraction of a point counts as
    // arrived) must not carry on from the middle page and turn another: a
    // still scroll to the middle takes its place.
    if (scrollView_->isDecelerating()) scrollView_->setContentOffset({width, 0}, true);
    createDotView();
}

void TzCycleScrollView::createDotView() {
    if (totalPageCount_ < 2) return;
    // The row is built once; later page turns only move the selection.
    if (dotView_) {
        selectPageDot(*dotView_, currentPageIndex_);
        return;
    }
    const Rect area = scrollView_->frame();
    const double n = static_cast<double>(totalPageCount_);
    // Each dot is 6 points wide and starts 11 after the one before, and the row ends 20 points
    // from the right edge. Five dots in a width of 320 give a row 55 wide at x = 245.
    dotView_ = View::make<View>(Rect{area.width() - 11 * n - 20, area.height() - 16, 11 * n, 6});
    dotView_->setUserInteractionEnabled(true);
    std::weak_ptr<Pager> weak = pager_;
    for (long i = 0; i < totalPageCount_; ++i) {
        auto dot = View::make<platform::ui::Button>(Rect{11.0 * static_cast<double>(i), 0, 6, 6});
        dot->setImage(BaseHelperTheme::themeImageWithImageName("feature_point"), platform::ui::StateNormal);
        dot->setImage(BaseHelperTheme::themeImageWithImageName("feature_point_cur"), platform::ui::StateSelected);
        dot->setSelected(i == currentPageIndex_);
        // A tap on the dots counts as a tap on the page.
        dot->setUserInteractionEnabled(false);
        dotView_->addSubview(dot);
        auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
        tap->addTarget([weak](platform::ui::GestureRecognizer& g) {
            if (g.state() != platform::ui::GestureRecognized) return;
            if (auto pager = weak.lock()) pager->owner.contentViewTapAction();
        });
        dotView_->addGestureRecognizer(tap);
    }
    addSubview(dotView_);
}

void TzCycleScrollView::scrolled() {
    if (totalPageCount_ < 2) return;
    const double width = scrollView_->frame().width();
    // The fraction is dropped before comparing. At a width of 320, 0.6 becomes 0 and turns back,
    // while 639.9 becomes 639 and does not yet turn forward. x is read once, so the second test
    // still sees the offset from before a rebuild.
    const double x = std::trunc(scrollView_->contentOffset().x);
    if (x >= 2 * width) {
        currentPageIndex_ = getValidNextPageIndexWithPageIndex(currentPageIndex_ + 1);
        configContentViews();
    }
    if (x <= 0) {
        currentPageIndex_ = getValidNextPageIndexWithPageIndex(currentPageIndex_ - 1);
        configContentViews();
    }
}

void TzCycleScrollView::animationTimerDidFired() {
    // From rest at one width this glides to two widths, for example from 320 to 640, where
    // scrolled() turns the page.
    const Point offset = scrollView_->contentOffset();
    scrollView_->setContentOffset({offset.x + scrollView_->frame().width(), offset.y}, true);
}

void TzCycleScrollView::contentViewTapAction() {
    if (TapActionBlock) TapActionBlock(currentPageIndex_);
}

}  // namespace quv
