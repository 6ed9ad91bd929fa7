#pragma once
// An endless pager over caller-made page views that holds only three of
// them at a time (previous, current, next): its callbacks count the pages
// and make the view of a page, a repeating timer turns the pages, dots
// show the position and a tap reports the page on screen. The timer waits
// until there are two pages, pauses while the user drags and holds the
// pager weakly; releasing the pager stops it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class ScrollView;
}

namespace quv {

class TzCycleScrollView : public platform::ui::View {
public:
    explicit TzCycleScrollView(const platform::ui::Rect& frame);
    // A duration over 0 schedules the page timer, paused until pages come.
    TzCycleScrollView(const platform::ui::Rect& frame, double animationDuration);
    ~TzCycleScrollView() override;

    // Counts the pages and builds the pager at once (set the fetch callback
    // first); the callback is not kept.
    void setTotalPagesCount(const std::function<long()>& totalPagesCount);
    // A new view for a page index, asked three times per page change.
    std::function<std::shared_ptr<platform::ui::View>(long index)> fetchContentViewAtIndex;
    // Told the page on screen when it is tapped.
    std::function<void(long index)> TapActionBlock;

    long currentPageIndex() const { return currentPageIndex_; }
    long totalPageCount() const { return totalPageCount_; }
    double animationDuration() const { return animationDuration_; }
    std::shared_ptr<platform::Timer> animationTimer() const { return timer_; }
    std::shared_ptr<platform::ui::ScrollView> scrollView() const { return scrollView_; }
    const std::vector<std::shared_ptr<platform::ui::View>>& contentViews() const { return contentViews_; }
    // The row of dots (two pages or more), or nullptr.
    std::shared_ptr<platform::ui::View> dotView() const { return dotView_; }

    // -1 becomes the last page, the page count becomes 0.
    long getValidNextPageIndexWithPageIndex(long index) const;
    void configContentViews();
    void setScrollViewContentDataSource();
    void createDotView();
    void animationTimerDidFired();
    void contentViewTapAction();

private:
    class Pager;
    void scrolled();
    std::shared_ptr<Pager> pager_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::vector<std::shared_ptr<platform::ui::View>> contentViews_;
    std::shared_ptr<platform::ui::View> dotView_;
    std::shared_ptr<platform::Timer> timer_;
    double animationDuration_ = 0;
    long currentPageIndex_ = 0;
    long totalPageCount_ = 0;
};

}  // namespace quv
