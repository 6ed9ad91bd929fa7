#pragma once
// The base of the tabbed page screens: a strip of tabs (TabView cells in a
// scroll view) over pages held by the platform's page view controller. A
// subclass supplies tabs and pages through NLPageViewDataSource and tunes
// sizes and colours through NLPageViewDelegate. Pages switch by a tap on a
// tab or by a swipe, and the strip follows a swipe; tab cells are made at
// a reload, pages when first needed, both kept until the next reload.
//
// Indexes outside the tabs give no cell and no page; a tab data source that
// returns no view gets an empty cell, and a missing first page an empty one.
// Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/ScrollView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class GestureRecognizer;
}

namespace quv {

class NLPageViewController;

// A tab of the strip: lines above and below, and the indicator bar when selected.
class TabView : public platform::ui::View {
public:
    explicit TabView(const platform::ui::Rect& frame);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    platform::ui::Color indicatorColor;
    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;

private:
    bool selected_ = false;
};

class NLPageViewDataSource {
public:
    virtual ~NLPageViewDataSource() = default;
    virtual size_t numberOfTabsForViewPager(NLPageViewController& pager) = 0;
    virtual std::shared_ptr<platform::ui::View> viewForTabAtIndex(NLPageViewController& pager, size_t index) = 0;
    // Optional: the page's screen, or a plain view for the page (nullptr: not answered).
    virtual std::shared_ptr<platform::ui::ViewController> contentViewControllerForTabAtIndex(NLPageViewController&,
                                                                                             size_t) {
        return nullptr;
    }
    virtual std::shared_ptr<platform::ui::View> contentViewForTabAtIndex(NLPageViewController&, size_t) {
        return nullptr;
    }
    // Optional: a view at the start of the strip, before the first tab.
    virtual std::shared_ptr<platform::ui::View> setButtonOnTheTabsView() { return nullptr; }
};

class NLPageViewDelegate {
public:
    enum Option { TabHeight = 0, TabOffset, TabWidth, TabLocation, StartFromSecondTab, CenterCurrentTab };
    enum Component { Indicator = 0, TabsViewBackground, ContentViewBackground };
    virtual ~NLPageViewDelegate() = default;
    virtual void didChangeTabToIndex(NLPageViewController&, size_t) {}
    virtual double valueForOption(NLPageViewController&, Option, double defaultValue) { return defaultValue; }
    virtual platform::ui::Color colorForComponent(NLPageViewController&, Component,
                                                  const platform::ui::Color& defaultColor) {
        return defaultColor;
    }
};

class NLPageViewController : public BaseViewController,
                             public platform::ui::PageViewControllerDataSource,
                             public platform::ui::PageViewControllerDelegate,
                             public platform::ui::ScrollViewDelegate {
public:
    static constexpr const char* kClassName = "NLPageViewController";
    static constexpr int64_t kContentViewTag = 34;

    NLPageViewController();

    std::weak_ptr<NLPageViewDataSource> dataSource;
    std::weak_ptr<NLPageViewDelegate> delegate;
    double tabHeight = 44;
    double tabOffset = 56;
    double tabWidth = 128;
    double tabLocation = 1;
    double startFromSecondTab = 0;
    double centerCurrentTab = 0;
    size_t activeTabIndex = 0;
    bool stopPageTurning = false;
    platform::ui::Color indicatorColor;
    platform::ui::Color tabsViewBackgroundColor;
    platform::ui::Color contentViewBackgroundColor;
    std::shared_ptr<platform::ui::PageViewController> pageViewController;
    std::weak_ptr<platform::ui::ScrollViewDelegate> origPageScrollViewDelegate;
    std::shared_ptr<platform::ui::ScrollView> tabsView;
    std::shared_ptr<platform::ui::View> contentView;
    std::vector<std::shared_ptr<TabView>> tabs;
    std::vector<std::shared_ptr<platform::ui::ViewController>> contents;
    size_t tabCount = 0;
    bool animatingToTab = false;

    void loadView() override;
    void viewDidLoad() override;
    void reloadData();
    std::shared_ptr<TabView> tabViewAtIndex(size_t index);
    std::shared_ptr<platform::ui::ViewController> viewControllerAtIndex(size_t index);
    // The position among the tabs / pages; nullopt when not there.
    std::optional<size_t> indexForTabView(const platform::ui::View& tab) const;
    std::optional<size_t> indexForViewController(const platform::ui::ViewController& page) const;
    void setActiveTabIndex(size_t index);
    void handleTapGesture(platform::ui::GestureRecognizer& tap);
    void setStopPageTurning(bool stop);
    // Places the strip and the page area (before each layout pass).
    void layoutSubviews();

    std::shared_ptr<platform::ui::ViewController> viewControllerBefore(platform::ui::PageViewController&,
                                                                       platform::ui::ViewController& page) override;
    std::shared_ptr<platform::ui::ViewController> viewControllerAfter(platform::ui::PageViewController&,
                                                                      platform::ui::ViewController& page) override;
    void didFinishAnimating(platform::ui::PageViewController& pages, bool finished,
                            const std::vector<std::shared_ptr<platform::ui::ViewController>>& previous,
                            bool completed) override;

    // Passed on to origPageScrollViewDelegate; did-scroll also moves the strip with the pages.
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(platform::ui::ScrollView& scrollView) override;
    void scrollViewWillEndDragging(platform::ui::ScrollView& scrollView, platform::ui::Point velocity,
                                   platform::ui::Point& targetContentOffset) override;
    void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewWillBeginDecelerating(platform::ui::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(platform::ui::ScrollView& scrollView) override;
    bool scrollViewShouldScrollToTop(platform::ui::ScrollView& scrollView) override;
    void scrollViewDidScrollToTop(platform::ui::ScrollView& scrollView) override;
    std::shared_ptr<platform::ui::View> viewForZoomingInScrollView(platform::ui::ScrollView& scrollView) override;
    void scrollViewWillBeginZooming(platform::ui::ScrollView& scrollView, platform::ui::View* view) override;
    void scrollViewDidZoom(platform::ui::ScrollView& scrollView) override;
    void scrollViewDidEndZooming(platform::ui::ScrollView& scrollView, platform::ui::View* view, double scale) override;

private:
    void defaultSettings();
    // Scrolls the strip so that a tab at x (of this width) shows by the strip's rule.
    void scrollStripTo(double x, const platform::ui::Rect& cell, bool animated);
    // The strip follows the pages: `offset` as a paging scroll view's, one page wide `width`.
    void followPages(double offset, double width);
    void followPan();
    std::shared_ptr<platform::ui::ViewController> emptyPage() const;
};

}  // namespace quv
