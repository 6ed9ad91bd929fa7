// The tabbed page screen: strip and pages from its data source, switching
// by tap and by swipe, the strip following a swipe, centring, stopping page
// turning, and the data sources that give nothing; and the plain table screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/PageViewController.h"
#include "shell/NLPageViewController.h"
#include "shell/base/NbTableViewController.h"
#include "tests/support/ShellFixture.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// Tabs "页0".."页n-1" as labels, pages as screens; may give no tab view.
class Pager : public NLPageViewController, public NLPageViewDataSource, public NLPageViewDelegate {
public:
    size_t count = 4;
    // When false, viewForTabAtIndex returns null while numberOfTabsForViewPager still reports
    // count, so the pager has to build tabs that have no content of their own.
    bool labels = true;
    // centre and second are handed out by valueForOption as the values of CenterCurrentTab and
    // StartFromSecondTab. They are doubles because options travel as doubles; 1 switches an option
    // on and 0 off.
    double centre = 0;
    double second = 0;
    // Holds the indexes reported by didChangeTabToIndex, in order and with repeats. It counts
    // reports rather than page turns: the first page adds an entry, and so does a tap on the tab
    // that is already active.
    std::vector<size_t> changes;
    size_t numberOfTabsForViewPager(NLPageViewController&) override { return count; }
    std::shared_ptr<ui::View> viewForTabAtIndex(NLPageViewController&, size_t index) override {
        if (!labels) return nullptr;
        auto label = ui::View::make<ui::Label>(ui::Rect{0, 0, 60, 20});
        label->setText("页" + std::to_string(index));
        return label;
    }
    std::shared_ptr<ui::ViewController> contentViewControllerForTabAtIndex(NLPageViewController&,
                                                                           size_t index) override {
        auto page = std::make_shared<ui::ViewController>();
        page->setTitle("内容" + std::to_string(index));
        return page;
    }
    void didChangeTabToIndex(NLPageViewController&, size_t index) override { changes.push_back(index); }
    // Options other than these two give back the pager's own default. The geometry the tests
    // expect (tabs 128 wide, a strip 44 high, 56 points of lead) therefore comes from those
    // defaults and changes with them.
    double valueForOption(NLPageViewController&, Option option, double defaultValue) override {
        if (option == CenterCurrentTab) return centre;
        if (option == StartFromSecondTab) return second;
        return defaultValue;
    }
};

class TabbedPages : public ShellTest {
protected:
    // Builds a pager that is its own data source and delegate. Its fields are set before it
    // becomes the root screen, because showing it makes it ask for tabs and options. Time then
    // passes and layout is forced, so frames can be read on return.
    std::shared_ptr<Pager> show(size_t count, double second = 0, bool labels = true) {
        auto pager = std::make_shared<Pager>();
        pager->count = count;
        pager->second = second;
        pager->labels = labels;
        pager->dataSource = std::static_pointer_cast<NLPageViewDataSource>(pager);
        pager->delegate = std::static_pointer_cast<NLPageViewDelegate>(pager);
        window->setRootViewController(pager);
        letTimePass();
        window->layoutIfNeeded();
        return pager;
    }
    // Tells two kinds of nothing apart: "(none)" means the page controller holds no screen at all,
    // "(empty)" means it holds one without a title.
    static std::string shownPage(const Pager& pager) {
        auto pages = pager.pageViewController->viewControllers();
        if (pages.empty()) return "(none)";
        return pages.front()->title().empty() ? "(empty)" : pages.front()->title();
    }
    // Reads the first subview of a tab, so it suits only tabs that were given content: at(0)
    // throws on a tab without subviews. Content that is not a label reads as an empty text.
    static std::string labelText(const TabView& tab) {
        auto* label = dynamic_cast<ui::Label*>(tab.subviews().at(0).get());
        return label ? label->text() : "";
    }
};

TEST_F(TabbedPages, BuildsItsStripAndFirstPageFromTheDataSource) {
    auto pager = show(4);
    ASSERT_EQ(pager->tabs.size(), 4u);
    // Four tabs of 128 make 512 points, wider than the 320-point window, so the strip can scroll
    // by up to 192. The offsets in the swipe test build on this.
    EXPECT_EQ(pager->tabsView->contentSize(), (ui::Size{4 * 128, 44}));
    EXPECT_EQ(pager->tabsView->frame(), (ui::Rect{0, 0, 320, 44}));
    EXPECT_EQ(pager->contentView->tag(), NLPageViewController::kContentViewTag);
    EXPECT_EQ(pager->contentView->frame(), (ui::Rect{0, 44, 320, 568 - 44}));
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(pager->tabs[i]->frame().origin.x, 128.0 * static_cast<double>(i));
        EXPECT_EQ(labelText(*pager->tabs[i]), "页" + std::to_string(i));
    }
    EXPECT_EQ(shownPage(*pager), "内容0");
    EXPECT_TRUE(pager->tabs[0]->isSelected());
    // The selected tab's label takes the background colour of the content view; a tab that loses
    // the selection turns light gray, as the next test checks.
    EXPECT_EQ(dynamic_cast<ui::Label&>(*pager->tabs[0]->subviews()[0]).textColor(), pager->contentViewBackgroundColor);
    EXPECT_EQ(pager->changes, (std::vector<size_t>{0}));
    // Valid indexes here are 0 to 3. Both lookups answer an index beyond the last tab with null
    // instead of reading past the end.
    EXPECT_EQ(pager->viewControllerAtIndex(4), nullptr);
    EXPECT_EQ(pager->tabViewAtIndex(9), nullptr);

    // The strip at the bottom.
    pager->tabLocation = 0;
    // The strip and the content view change places in this layout pass, so tabLocation has to be
    // set before it.
    pager->layoutSubviews();
    EXPECT_EQ(pager->tabsView->frame(), (ui::Rect{0, 568 - 44, 320, 44}));
    EXPECT_EQ(pager->contentView->frame(), (ui::Rect{0, 0, 320, 568 - 44}));
}

TEST_F(TabbedPages, TapsAndSwipesSwitchPagesAndTheStripFollows) {
    auto pager = show(4);
    ASSERT_TRUE(tap(*pager->tabs[1]));
    letTimePass();
    // The strip scrolls the active tab to 56 from its left edge...
    EXPECT_EQ(pager->tabsView->contentOffset().x, 128 - 56);
    // Tab 2 starts at 256, so keeping it 56 from the left edge would need an offset of 200. The
    // content ends at 512 and allows only 192, which is the value expected below.
    ASSERT_TRUE(tap(*pager->tabs[2]));
    EXPECT_EQ(pager->changes.back(), 2u);  // told at once
    letTimePass();
    EXPECT_EQ(shownPage(*pager), "内容2");
    EXPECT_TRUE(pager->tabs[2]->isSelected());
    EXPECT_FALSE(pager->tabs[0]->isSelected());
    EXPECT_EQ(dynamic_cast<ui::Label&>(*pager->tabs[1]->subviews()[0]).textColor(), ui::Color::lightGray());
    // ...within its content (4 x 128 - 320).
    EXPECT_EQ(pager->tabsView->contentOffset().x, 4 * 128 - 320);

    // A tap on the active tab changes no page.
    const size_t told = pager->changes.size();
    ASSERT_TRUE(tap(*pager->tabs[2]));
    letTimePass();
    EXPECT_EQ(shownPage(*pager), "内容2");
    // The page stays, yet the delegate is told once more, so a delegate must expect the same index
    // twice in a row.
    EXPECT_EQ(pager->changes.size(), told + 1);

    // A swipe to the left turns to the next page; the strip follows the drag
    // (from tab 1 at 72: half a page on moves it half a tab on).
    pager->setActiveTabIndex(1);
    letTimePass();
    ASSERT_EQ(pager->tabsView->contentOffset().x, 72);
    input.touchDown(1, {300, 300});
    // Sixteen moves of 10 points bring the finger from 300 to 140, half the page width. The touch
    // stays down, so the strip is examined in the middle of the drag and not after the page has
    // settled.
    for (double x = 290; x >= 140; x -= 10) input.touchMove(1, {x, 300});
    // The distance is read from the page's own frame instead of being taken as the finger's 160
    // points; the test needs only that the page has moved by more than 100.
    const double dragged = pager->pageViewController->viewControllers().front()->view()->frame().origin.x;
    ASSERT_LT(dragged, -100);
    // dragged is negative, so the subtraction moves the strip forward. With dragged at -160 the
    // offset would be 72 + 128 * 160 / 320 = 136, which is half a tab further on.
    EXPECT_NEAR(pager->tabsView->contentOffset().x, 72 - 128 * dragged / 320, 0.5);
    input.touchUp(1, {140, 300});
    letTimePass();
    EXPECT_EQ(shownPage(*pager), "内容2");
    input.pan({300, 300}, {100, 300});
    letTimePass();
    EXPECT_EQ(shownPage(*pager), "内容3");
    EXPECT_EQ(pager->activeTabIndex, 3u);
    EXPECT_TRUE(pager->tabs[3]->isSelected());
    // Past the last page nothing further comes.
    input.pan({300, 300}, {100, 300});
    letTimePass();
    EXPECT_EQ(shownPage(*pager), "内容3");
    input.pan({50, 300}, {250, 300});
    letTimePass();
    EXPECT_EQ(shownPage(*pager), "内容2");
}

TEST_F(TabbedPages, CentringClampsTheStripToItsContent) {
    // Built by hand because show() has no parameter for centre, which must be set before the pager
    // becomes the root screen and reads its options.
    auto pager = std::make_shared<Pager>();
    pager->count = 6;
    pager->centre = 1;
    pager->dataSource = std::static_pointer_cast<NLPageViewDataSource>(pager);
    pager->delegate = std::static_pointer_cast<NLPageViewDelegate>(pager);
    window->setRootViewController(pager);
    letTimePass();
    window->layoutIfNeeded();
    // Centring puts the middle of a tab at 160, the middle of the window. Tab 2 gives 256 + 64 -
    // 160 = 160. Tab 0 would give -96 and is held at 0; tab 5 would give 544 and is held at 768 -
    // 320 = 448.
    struct Case {
        size_t tab;
        double offset;
    } cases[] = {
        {.tab = 0, .offset = 0}, {.tab = 2, .offset = 2 * 128 + 64 - 160}, {.tab = 5, .offset = 6 * 128 - 320}};
    for (const auto& c : cases) {
        pager->setActiveTabIndex(c.tab);
        letTimePass();
        EXPECT_EQ(pager->tabsView->contentOffset().x, c.offset) << c.tab;
    }
}

TEST_F(TabbedPages, StoppedPageTurningKeepsTapsButNotSwipes) {
    auto pager = show(3);
    // Blocks only the drag gesture. The same pan turns a page in the swipe test, while here both
    // the page and activeTabIndex stay at 0.
    pager->setStopPageTurning(true);
    input.pan({300, 300}, {100, 300});
    letTimePass();
    EXPECT_EQ(shownPage(*pager), "内容0");
    EXPECT_EQ(pager->activeTabIndex, 0u);
    ASSERT_TRUE(tap(*pager->tabs[1]));
    letTimePass();
    EXPECT_EQ(shownPage(*pager), "内容1");
}

TEST_F(TabbedPages, DataSourcesThatGiveNothingShowAnEmptyPage) {
    // With one tab and second at 1, the pager starts on index 1, which has no tab. activeTabIndex
    // still reads 1 and an untitled page is shown, so activeTabIndex is not by itself a valid
    // index into tabs.
    struct Case {
        size_t count;
        double second;
        bool labels;
        std::string page;
        size_t active;
    } cases[] = {
        {.count = 0, .second = 0, .labels = true, .page = "(empty)", .active = 0},
        {.count = 1, .second = 1, .labels = true, .page = "(empty)", .active = 1},
        {.count = 2, .second = 1, .labels = true, .page = "内容1", .active = 1},
        {.count = 2, .second = 0, .labels = false, .page = "内容0", .active = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " tabs, second " + std::to_string(c.second));
        auto pager = show(c.count, c.second, c.labels);
        EXPECT_EQ(pager->tabs.size(), c.count);
        EXPECT_EQ(shownPage(*pager), c.page);
        EXPECT_EQ(pager->activeTabIndex, c.active);
        // Without a view from the data source the tabs exist but have no subviews. They still take
        // taps and switch pages.
        if (!c.labels) {
            EXPECT_TRUE(pager->tabs[0]->subviews().empty());
            ASSERT_TRUE(tap(*pager->tabs[1]));
            letTimePass();
            EXPECT_EQ(shownPage(*pager), "内容1");
        }
        // A page that is not among the pages has no neighbours.
        ui::ViewController stranger;
        EXPECT_EQ(pager->viewControllerAfter(*pager->pageViewController, stranger), nullptr);
        EXPECT_EQ(pager->viewControllerBefore(*pager->pageViewController, stranger), nullptr);
    }
}

TEST_F(TabbedPages, PlainTableScreenShowsAnEmptyTableOfItsFrameAndStyle) {
    // The frame starts at y 20, so the checks show that the table keeps the given frame inside the
    // screen's view instead of filling it.
    auto screen = NbTableViewController::create(ui::Rect{0, 20, 300, 400}, ui::TableViewStyle::Grouped);
    window->setRootViewController(screen);
    letTimePass();
    ASSERT_TRUE(screen->tableView);
    EXPECT_EQ(screen->tableView->frame(), (ui::Rect{0, 20, 300, 400}));
    EXPECT_EQ(screen->tableView->style(), ui::TableViewStyle::Grouped);
    EXPECT_EQ(screen->tableView->superview(), screen->view().get());
    EXPECT_EQ(screen->tableView->numberOfSections(), 0);
    EXPECT_TRUE(screen->tableView->visibleCells().empty());
    // The screen's own style field is separate from the table's style: it stays 0 although the
    // table was created as Grouped.
    EXPECT_EQ(screen->style, 0);
    EXPECT_FALSE(screen->hasFooterLoader || screen->hasHeaderRefresh || screen->isLoading);
}

}  // namespace
