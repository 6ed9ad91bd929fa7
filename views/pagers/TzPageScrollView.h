#pragma once
// A finite horizontal pager of blank pages that its delegate fills, with an
// optional row of dots below it (`TzDotView`) and a step to the next page.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class ImageView;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class TzPageScrollView;

// Both calls optional.
class TzPageScrollViewDelegate {
public:
    virtual ~TzPageScrollViewDelegate() = default;
    // Fill the blank page of an index.
    virtual void pageViewForSelfView(TzPageScrollView&, platform::ui::View& /*pageView*/, unsigned /*index*/) {}
    // The page on screen changed.
    virtual void scrollViewDidEndDecelerating(TzPageScrollView&, int32_t /*currentIndex*/) {}
};

// A row of 5-point dots spread across its width, one highlighted.
class TzDotView : public platform::ui::View {
public:
    explicit TzDotView(const platform::ui::Rect& frame) : View(frame) {}
    unsigned dotCount() const { return dotCount_; }
    // Builds the dots for the frame now; the first is highlighted.
    void setDotCount(unsigned count);
    int32_t selectedIndex() const { return selectedIndex_; }
    // Stores the index; highlights that dot when it is one of the dots.
    void setSelectedIndex(int32_t index);
    const std::vector<std::shared_ptr<platform::ui::ImageView>>& dots() const { return dots_; }

private:
    unsigned dotCount_ = 0;
    int32_t selectedIndex_ = 0;
    std::vector<std::shared_ptr<platform::ui::ImageView>> dots_;
};

class TzPageScrollView : public platform::ui::View {
public:
    TzPageScrollView(const platform::ui::Rect& frame, unsigned count, bool hasDotView);
    TzPageScrollView(const platform::ui::Rect& frame, unsigned count) : TzPageScrollView(frame, count, false) {}
    ~TzPageScrollView() override;

    std::shared_ptr<TzPageScrollViewDelegate> selfDelegate() const { return delegate_.lock(); }
    // Only the first delegate is taken; the pages are built for it then.
    void setSelfDelegate(const std::weak_ptr<TzPageScrollViewDelegate>& delegate);
    std::shared_ptr<platform::ui::ScrollView> scrollView() const { return scrollView_; }
    std::shared_ptr<TzDotView> dotView() const { return dotView_; }
    int32_t currentPage() const { return currentPage_; }
    const std::vector<std::shared_ptr<platform::ui::View>>& pages() const { return pages_; }

    // To the next page, animated, when there is one.
    void nextPage();

private:
    class Scroller;
    void initUI(const platform::ui::Rect& frame);
    void didEndDecelerating();
    std::weak_ptr<TzPageScrollViewDelegate> delegate_;
    bool delegateSet_ = false;
    std::shared_ptr<Scroller> scroller_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<TzDotView> dotView_;
    std::vector<std::shared_ptr<platform::ui::View>> pages_;
    unsigned count_;
    bool hasDotView_;
    int32_t currentPage_ = 0;
};

}  // namespace quv
