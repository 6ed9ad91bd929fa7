/*
 * Pairs a scrolling strip of tabs with a pager and keeps both on the same index. reloadData asks
 * the delegate for sizes and colours and the data source for the tabs, then shows the first page;
 * tabs and contents cache the results by index. A tap slides the pager, a swipe ends in
 * didFinishAnimating, and both lead to setActiveTabIndex, which moves the highlight, tells the
 * delegate and scrolls the strip. During a drag followPages moves the strip along, except while
 * animatingToTab marks a slide started by a tap.
 */
#include "shell/NLPageViewController.h"

#include <algorithm>

#include "platform/ui/Drawing.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(NLPageViewController)

namespace ui = platform::ui;
using Direction = ui::PageViewControllerNavigationDirection;

namespace {

// The screen's root: the screen places the strip and the pages before each layout pass.
class PagerRootView : public ui::View {
public:
    std::function<void()> beforeLayout;
    void layoutSubviews() override {
        // Runs before the base pass, so that the strip and the pager's view have their new frames
        // when that pass starts.
        if (beforeLayout) beforeLayout();
        ui::View::layoutSubviews();
    }
};

}  // namespace

// ---- TabView ---------------------------------------------------------------------------------

TabView::TabView(const ui::Rect& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::clear());
}

void TabView::setSelected(bool selected) {
    selected_ = selected;
    setNeedsDisplay();
}

void TabView::drawRect(cairo_t* cr, const ui::Rect& rect) {
    ui::View::drawRect(cr, rect);
    const double w = bounds().size.width;
    const double h = bounds().size.height;
    const ui::Color line = ui::Color::withRGB255(197, 197, 197, 0.75);
    ui::draw::strokeLine(cr, {0, 0}, {w, 0}, line, 1);
    ui::draw::strokeLine(cr, {0, h}, {w, h}, line, 1);
    // The stroke is centred one point above the lower edge. In a cell 44 points high it reaches
    // from 40.5 to 45.5, and tabViewAtIndex makes the cell clip at 44, so about 3.5 points show.
    if (selected_) ui::draw::strokeLine(cr, {0, h - 1}, {w, h - 1}, indicatorColor, 5);
}

// ---- The screen --------------------------------------------------------------------------------

NLPageViewController::NLPageViewController() {
    defaultSettings();
}

// The same numbers and colours stand in reloadData as fallbacks for a delegate that gives none, so
// a changed default has to be changed in both places. The pager is created here, which lets
// setStopPageTurning use it before the view loads.
void NLPageViewController::defaultSettings() {
    tabHeight = 44;
    tabOffset = 56;
    tabWidth = 128;
    tabLocation = 1;
    startFromSecondTab = 0;
    centerCurrentTab = 0;
    indicatorColor = ui::Color::withRGB255(178, 203, 57, 0.75);
    tabsViewBackgroundColor = ui::Color::withRGB255(234, 234, 234, 0.75);
    contentViewBackgroundColor = ui::Color::withRGB255(248, 248, 248, 0.75);
    pageViewController = std::make_shared<ui::PageViewController>();
    animatingToTab = false;
}

void NLPageViewController::loadView() {
    auto root = ui::View::make<PagerRootView>();
    // Bound weakly, because the screen owns this view and a strong reference back would keep both
    // alive.
    root->beforeLayout = weakly(&NLPageViewController::layoutSubviews);
    setView(root);
}

void NLPageViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // Without a data source the pager has no neighbouring pages to swipe to; the tabs still work,
    // because a tap sets the page directly.
    if (!stopPageTurning) {
        pageViewController->dataSource = asDelegate<ui::PageViewControllerDataSource>();
        pageViewController->delegate = asDelegate<ui::PageViewControllerDelegate>();
    }
    addChildViewController(pageViewController);
    pageViewController->view();
    pageViewController->panGestureRecognizer()->addTarget(weakly(&NLPageViewController::followPan));
    reloadData();
}

// Builds the strip anew and empties both caches, so the data source is asked again for its tabs
// and pages. Without a delegate the sizes and colours keep their present values.
void NLPageViewController::reloadData() {
    auto d = delegate.lock();
    if (d) {
        tabHeight = d->valueForOption(*this, NLPageViewDelegate::TabHeight, 44);
        tabOffset = d->valueForOption(*this, NLPageViewDelegate::TabOffset, 56);
        tabWidth = d->valueForOption(*this, NLPageViewDelegate::TabWidth, 128);
        tabLocation = d->valueForOption(*this, NLPageViewDelegate::TabLocation, 1);
        startFromSecondTab = d->valueForOption(*this, NLPageViewDelegate::StartFromSecondTab, 0);
        centerCurrentTab = d->valueForOption(*this, NLPageViewDelegate::CenterCurrentTab, 0);
        indicatorColor =
            d->colorForComponent(*this, NLPageViewDelegate::Indicator, ui::Color::withRGB255(178, 203, 57, 0.75));
        tabsViewBackgroundColor = d->colorForComponent(*this, NLPageViewDelegate::TabsViewBackground,
                                                       ui::Color::withRGB255(234, 234, 234, 0.75));
        contentViewBackgroundColor = d->colorForComponent(*this, NLPageViewDelegate::ContentViewBackground,
                                                          ui::Color::withRGB255(248, 248, 248, 0.75));
    }
    auto root = view();
    const double width = root->bounds().size.width;

    if (tabsView) {
        for (const auto& sub : tabsView->subviews()) sub->removeFromSuperview();
        tabsView->removeFromSuperview();
    }
    tabsView = ui::View::make<ui::ScrollView>(ui::Rect{0, 0, width, tabHeight});
    tabsView->setAutoresizingMask(ui::FlexibleWidth);
    tabsView->setBackgroundColor(tabsViewBackgroundColor);
    tabsView->showsHorizontalScrollIndicator = false;
    tabsView->showsVerticalScrollIndicator = false;
    tabsView->bounces = false;
    root->addSubview(tabsView);

    for (const auto& tab : tabs)
        if (tab) tab->removeFromSuperview();
    auto source = dataSource.lock();
    tabCount = source ? source->numberOfTabsForViewPager(*this) : 0;
    // Emptied before the loops below, since tabViewAtIndex and viewControllerAtIndex return a
    // cached entry without asking the source.
    tabs.assign(tabCount, nullptr);
    contents.assign(tabCount, nullptr);

    double x = 0;
    if (source) {
        if (auto button = source->setButtonOnTheTabsView()) {
            tabsView->addSubview(button);
            // The tabs start to the right of the button. With a button 40 wide and three tabs of
            // 128, they stand at 40, 168 and 296, and the content is 424 wide.
            x = button->frame().size.width;
        }
    }
    auto me = self<NLPageViewController>();
    for (size_t i = 0; i < tabCount; ++i) {
        auto tab = tabViewAtIndex(i);
        if (!tab) continue;
        ui::Rect f = tab->frame();
        tab->setFrame(ui::Rect{x, f.origin.y, tabWidth, f.size.height});
        tabsView->addSubview(tab);
        x += tab->frame().size.width;
        auto tap = std::make_shared<ui::TapGestureRecognizer>();
        tap->addTarget(me, &NLPageViewController::handleTapGesture);
        tab->addGestureRecognizer(tap);
    }
    tabsView->setContentSize({x, tabHeight});

    // The pager's view is added once and found by its tag on later reloads, so it stays in the
    // root while the strip is replaced.
    contentView = root->viewWithTag(kContentViewTag);
    if (!contentView) {
        contentView = pageViewController->view();
        contentView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
        contentView->setBackgroundColor(contentViewBackgroundColor);
        contentView->setBounds(root->bounds());
        contentView->setTag(kContentViewTag);
        root->addSubview(contentView);
        pageViewController->didMoveToParentViewController(this);
    }
    // Called directly because a plain view wrapped by viewControllerAtIndex below takes its frame
    // from the content area's bounds, which must be right by then.
    layoutSubviews();

    auto first = viewControllerAtIndex(startFromSecondTab != 0 ? 1 : 0);
    // With no tab at that index, as in an empty pager, a blank page stands in, so the pager gets a
    // page in every case.
    if (!first) first = emptyPage();
    pageViewController->setViewControllers({first}, Direction::Forward, false);
    setActiveTabIndex(static_cast<size_t>(startFromSecondTab));
}

// Runs on each layout pass of the root and once from reloadData. A tabLocation of 0 puts the strip
// at the bottom, any other value at the top. In a root of 320 by 568 with a tabHeight of 44, the
// pages get 524 points and start at y 44 (strip on top) or y 0 (strip at y 524).
void NLPageViewController::layoutSubviews() {
    // Asks only for a view that is already there, so a layout call never loads the screen.
    auto root = viewIfLoaded();
    if (!root) return;
    const ui::Rect b = root->bounds();
    if (tabsView)
        tabsView->setFrame(ui::Rect{0, tabLocation == 0 ? b.size.height - tabHeight : 0, b.size.width, tabHeight});
    if (contentView)
        contentView->setFrame(ui::Rect{0, tabLocation == 0 ? 0 : tabHeight, b.size.width, b.size.height - tabHeight});
}

std::shared_ptr<ui::ViewController> NLPageViewController::emptyPage() const {
    auto page = std::make_shared<ui::ViewController>();
    page->view();
    return page;
}

std::shared_ptr<TabView> NLPageViewController::tabViewAtIndex(size_t index) {
    if (index >= tabCount || index >= tabs.size()) return nullptr;
    if (tabs[index]) return tabs[index];
    // The cell is made at x 0; reloadData moves it to its place in the strip. Size and indicator
    // colour are fixed at creation, so new values reach the cells with the next reload.
    auto cell = ui::View::make<TabView>(ui::Rect{0, 0, tabWidth, tabHeight});
    cell->setClipsToBounds(true);
    cell->indicatorColor = indicatorColor;
    if (auto source = dataSource.lock()) {
        if (auto content = source->viewForTabAtIndex(*this, index)) {
            cell->addSubview(content);
            content->setCenter({tabWidth / 2, tabHeight / 2});
        }
    }
    tabs[index] = cell;
    return cell;
}

std::shared_ptr<ui::ViewController> NLPageViewController::viewControllerAtIndex(size_t index) {
    if (index >= tabCount || index >= contents.size()) return nullptr;
    if (contents[index]) return contents[index];
    std::shared_ptr<ui::ViewController> page;
    if (auto source = dataSource.lock()) {
        // A view controller from the source is preferred; a plain view is asked for only without
        // one and is wrapped in a controller of its own.
        page = source->contentViewControllerForTabAtIndex(*this, index);
        if (!page) {
            if (auto plain = source->contentViewForTabAtIndex(*this, index)) {
                page = std::make_shared<ui::ViewController>();
                page->view();
                auto area = view()->viewWithTag(kContentViewTag);
                plain->setFrame(area ? area->bounds() : ui::Rect{});
                page->view()->addSubview(plain);
            }
        }
    }
    if (!page) page = emptyPage();
    // Blank pages are cached too. The pager must show the very object held here, since
    // indexForViewController finds a page's index by its address.
    contents[index] = page;
    return page;
}

std::optional<size_t> NLPageViewController::indexForTabView(const ui::View& tab) const {
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].get() == &tab) return i;
    return std::nullopt;
}

std::optional<size_t> NLPageViewController::indexForViewController(const ui::ViewController& page) const {
    for (size_t i = 0; i < contents.size(); ++i)
        if (contents[i].get() == &page) return i;
    return std::nullopt;
}

// The old tab is cleared before the new one is marked, so choosing the active tab again leaves it
// highlighted. Text colours change only if the first subview of a tab is a label.
void NLPageViewController::setActiveTabIndex(size_t index) {
    auto labelOf = [](const TabView& cell) -> ui::Label* {
        return cell.subviews().empty() ? nullptr : dynamic_cast<ui::Label*>(cell.subviews().front().get());
    };
    if (auto previous = activeTabIndex < tabs.size() ? tabs[activeTabIndex] : nullptr) {
        if (auto* label = labelOf(*previous)) label->setTextColor(ui::Color::lightGray());
        previous->setSelected(false);
    }
    // Null for an index outside the tabs; the index is then still stored and reported, but nothing
    // is highlighted or scrolled.
    auto cell = tabViewAtIndex(index);
    if (cell) {
        cell->setSelected(true);
        if (auto* label = labelOf(*cell)) label->setTextColor(contentViewBackgroundColor);
    }
    // Stored before the delegate is called, so that a delegate reading activeTabIndex sees the new
    // value.
    activeTabIndex = index;
    if (auto d = delegate.lock()) d->didChangeTabToIndex(*this, index);
    if (cell) scrollStripTo(cell->frame().origin.x, cell->frame(), true);
}

void NLPageViewController::scrollStripTo(double x, const ui::Rect& cell, bool animated) {
    if (!tabsView) return;
    const double stripWidth = tabsView->frame().size.width;
    // Leaves tabOffset points of the preceding tabs in view: a tab at 256 with an offset of 56
    // gives a left edge of 200.
    double left = x - tabOffset;
    if (centerCurrentTab != 0) {
        // Centring with a strip of 320, tabs of 128 and a content width of 640: the tab at 256
        // gives 256 + 64 - 160 = 160. The first tab gives -96, raised to 0, and the last, at 512,
        // gives 416, lowered to 640 - 320 = 320.
        left = x + cell.size.width / 2 - stripWidth / 2;
        left = std::max(0.0, left);
        const double contentWidth = tabsView->contentSize().width;
        if (left + stripWidth > contentWidth) left = contentWidth - stripWidth;
    }
    // The rectangle is as wide as the strip, so making it visible brings its left edge to the
    // strip's left edge.
    tabsView->scrollRectToVisible(ui::Rect{left, cell.origin.y, stripWidth, cell.size.height}, animated);
}

void NLPageViewController::handleTapGesture(ui::GestureRecognizer& tap) {
    auto* tapped = tap.view();
    if (!tapped) return;
    auto index = indexForTabView(*tapped);
    if (!index) return;
    // Set before the slide starts, so that followPages leaves the strip to setActiveTabIndex; a
    // tap on the active tab starts no slide and clears it again below.
    animatingToTab = true;
    auto page = viewControllerAtIndex(*index);
    if (page && *index != activeTabIndex) {
        // Compared with the old activeTabIndex, which setActiveTabIndex replaces only at the end
        // of this method: from tab 2 to tab 0 the pages slide in reverse.
        const Direction direction = *index < activeTabIndex ? Direction::Reverse : Direction::Forward;
        // Once the slide has ended the page is set again without one, so that
        // the pager holds it as its only page.
        pageViewController->setViewControllers({page}, direction, true, whileShown([this, page, direction](bool) {
                                                   animatingToTab = false;
                                                   pageViewController->setViewControllers({page}, direction, false);
                                               }));
    } else {
        animatingToTab = false;
    }
    // The highlight and the strip move at once, without waiting for the end of the slide.
    setActiveTabIndex(*index);
}

// Set before the view loads, the flag makes viewDidLoad leave the pager unconnected; set later, it
// takes effect through the two resets below.
void NLPageViewController::setStopPageTurning(bool stop) {
    stopPageTurning = stop;
    if (!stop) return;
    pageViewController->dataSource.reset();
    pageViewController->delegate.reset();
}

std::shared_ptr<ui::ViewController> NLPageViewController::viewControllerBefore(ui::PageViewController&,
                                                                               ui::ViewController& page) {
    auto index = indexForViewController(page);
    // No page lies before the first one, and the subtraction must not run at 0, where a size_t
    // would wrap around.
    if (!index || *index == 0) return nullptr;
    return viewControllerAtIndex(*index - 1);
}

std::shared_ptr<ui::ViewController> NLPageViewController::viewControllerAfter(ui::PageViewController&,
                                                                              ui::ViewController& page) {
    auto index = indexForViewController(page);
    if (!index) return nullptr;
    // After the last tab the index equals tabCount, for which viewControllerAtIndex returns null,
    // and the swipe ends there.
    return viewControllerAtIndex(*index + 1);
}

void NLPageViewController::didFinishAnimating(ui::PageViewController& pages, bool,
                                              const std::vector<std::shared_ptr<ui::ViewController>>&, bool) {
    if (pages.viewControllers().empty()) return;
    // Reads the page the pager now holds instead of the flags passed in, so a swipe that fell back
    // selects the old tab again.
    auto index = indexForViewController(*pages.viewControllers().front());
    if (index) setActiveTabIndex(*index);
}

// Expects an offset equal to the width when the page is at rest. With a width of 320, an offset of
// 480 is half a page on: a tab at 128, 128 wide, gives 128 + 128 * 0.5 = 192. The width check
// keeps the division from zero.
void NLPageViewController::followPages(double offset, double width) {
    if (animatingToTab || width <= 0) return;
    auto cell = activeTabIndex < tabs.size() ? tabs[activeTabIndex] : nullptr;
    if (!cell) return;
    const ui::Rect f = cell->frame();
    // Not animated, because each call is one small step of a movement already under way.
    scrollStripTo(f.origin.x + f.size.width * (offset / width - 1), f, false);
}

void NLPageViewController::followPan() {
    if (pageViewController->viewControllers().empty()) return;
    auto shown = pageViewController->viewControllers().front()->viewIfLoaded();
    if (!shown || !contentView) return;
    const double width = contentView->bounds().size.width;
    // Turns the page's position into the offset followPages expects: a page dragged 80 points to
    // the left in a width of 320 gives 320 + 80 = 400, a quarter of a tab forward.
    followPages(width - shown->frame().origin.x, width);
}

// ---- Scroll-view calls, passed on ----------------------------------------------------------------

void NLPageViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    // The original delegate gets the call before the strip moves; the calls below are passed on
    // and do nothing else here.
    if (auto d = origPageScrollViewDelegate.lock()) d->scrollViewDidScroll(scrollView);
    followPages(scrollView.contentOffset().x, scrollView.bounds().size.width);
}
void NLPageViewController::scrollViewWillBeginDragging(ui::ScrollView& scrollView) {
    if (auto d = origPageScrollViewDelegate.lock()) d->scrollViewWillBeginDragging(scrollView);
}
void NLPageViewController::scrollViewWillEndDragging(ui::ScrollView& scrollView, ui::Point velocity,
                                                     ui::Point& targetContentOffset) {
    if (auto d = origPageScrollViewDelegate.lock())
        d->scrollViewWillEndDragging(scrollView, velocity, targetContentOffset);
}
void NLPageViewController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
    if (auto d = origPageScrollViewDelegate.lock()) d->scrollViewDidEndDragging(scrollView, willDecelerate);
}
void NLPageViewController::scrollViewWillBeginDecelerating(ui::ScrollView& scrollView) {
    if (auto d = origPageScrollViewDelegate.lock()) d->scrollViewWillBeginDecelerating(scrollView);
}
void NLPageViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    if (auto d = origPageScrollViewDelegate.lock()) d->scrollViewDidEndDecelerating(scrollView);
}
void NLPageViewController::scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) {
    if (auto d = origPageScrollViewDelegate.lock()) d->scrollViewDidEndScrollingAnimation(scrollView);
}
bool NLPageViewController::scrollViewShouldScrollToTop(ui::ScrollView& scrollView) {
    auto d = origPageScrollViewDelegate.lock();
    // Without an original delegate the answer is no.
    return d ? d->scrollViewShouldScrollToTop(scrollView) : false;
}
void NLPageViewController::scrollViewDidScrollToTop(ui::ScrollView& scrollView) {
    if (auto d = origPageScrollViewDelegate.lock()) d->scrollViewDidScrollToTop(scrollView);
}
std::shared_ptr<ui::View> NLPageViewController::viewForZoomingInScrollView(ui::ScrollView& scrollView) {
    auto d = origPageScrollViewDelegate.lock();
    // Null means that nothing is zoomed.
    return d ? d->viewForZoomingInScrollView(scrollView) : nullptr;
}
void NLPageViewController::scrollViewWillBeginZooming(ui::ScrollView& scrollView, ui::View* zoomed) {
    if (auto d = origPageScrollViewDelegate.lock()) d->scrollViewWillBeginZooming(scrollView, zoomed);
}
void NLPageViewController::scrollViewDidZoom(ui::ScrollView& scrollView) {
    if (auto d = origPageScrollViewDelegate.lock()) d->scrollViewDidZoom(scrollView);
}
void NLPageViewController::scrollViewDidEndZooming(ui::ScrollView& scrollView, ui::View* zoomed, double scale) {
    if (auto d = origPageScrollViewDelegate.lock()) d->scrollViewDidEndZooming(scrollView, zoomed, scale);
}

}  // namespace quv
