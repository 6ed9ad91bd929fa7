// Pickers and bar controls through the event layer: wheels that settle on
// rows, the date picker's wheels, segmented controls, search bars, toolbars
// and pages turned by a drag.
#include <gtest/gtest.h>

#include "platform/foundation/Calendar.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "tests/screens/ScreenFixture.h"

using namespace platform::ui;
using platform::Duration;

namespace {

// Serves as data source and delegate at once. Row counts and titles both come from columns, so
// they cannot disagree. Row and component numbers index the vectors directly, so they must lie
// within the counts given here.
class Fruits : public PickerViewDataSource, public PickerViewDelegate {
public:
    // Wheel 0 has nine rows, so its last index is 8, the upper bound the flick is held to below;
    // wheel 1 has three.
    std::vector<std::vector<std::string>> columns{{"苹果", "香蕉", "橙子", "葡萄", "西瓜", "梨", "桃", "李", "杏"},
                                                  {"一", "二", "三"}};
    // Row first, then component, in the order the calls came: {3, 0} is row 3 of wheel 0.
    std::vector<std::pair<long, long>> picked;
    long numberOfComponentsInPickerView(PickerView&) override { return static_cast<long>(columns.size()); }
    long numberOfRowsInComponent(PickerView&, long c) override {
        return static_cast<long>(columns[static_cast<size_t>(c)].size());
    }
    std::optional<std::string> titleForRow(PickerView&, long row, long c) override {
        return columns[static_cast<size_t>(c)][static_cast<size_t>(row)];
    }
    void didSelectRow(PickerView&, long row, long c) override { picked.emplace_back(row, c); }
};

class PickerScreenTest : public quv::test::ScreenTest {};

}  // namespace

// The steps build on one another: the flick starts from the row where the slow drag ended, and the
// last step counts the report left by the tap.
TEST_F(PickerScreenTest, WheelsSettleOnRowsAfterDragsAndTaps) {
    auto fruits = std::make_shared<Fruits>();
    auto picker = View::make<PickerView>(Rect{0, 300, 320, PickerView::kHeight});
    picker->setDataSource(fruits);
    picker->setDelegate(fruits);
    window->addSubview(picker);
    // Layout has to run before the wheel is measured, because middle is worked out once and then
    // used for both drags.
    window->layoutIfNeeded();
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    auto wheel = picker->wheelForComponent(0);
    ASSERT_TRUE(wheel);
    // Touches are given in window coordinates, which is what converting to a null view yields.
    Point middle = wheel->convertPoint(wheel->bounds().center(), nullptr);

    // A slow drag up by three rows and a bit settles on the fourth row.
    input.pan(middle, middle + Point{0, -3.3 * PickerView::kRowHeight}, Duration(1500), 15);
    // A travel of 3.3 rows from row 0 ends nearest to row 3; the wait leaves time for the
    // remaining 0.3 of a row to be taken back before the selection is read.
    input.wait(Duration(2000));
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    // Comparing the whole list also proves that rows 1 and 2, passed on the way, were not
    // reported.
    EXPECT_EQ(fruits->picked, (std::vector<std::pair<long, long>>{{3, 0}}));
    auto row = std::dynamic_pointer_cast<Label>(picker->viewForRow(3, 0));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(), "葡萄");
    // The chosen row sits in the middle band.
    EXPECT_NEAR(row->convertPoint(row->bounds().center(), nullptr).y, middle.y, 0.5);

    // A flick goes further and still stops on a row within the wheel.
    input.pan(middle, middle + Point{0, -100}, Duration(60), 3);
    // 100 points in 60 ms is roughly 1,700 points a second, so the wheel runs on after the finger
    // lifts. Where it stops depends on how it slows down, hence a range of rows below instead of
    // one number.
    input.wait(Duration(3000));
    long settled = picker->selectedRowInComponent(0);
    EXPECT_GT(settled, 3);
    EXPECT_LE(settled, 8);
    // The entry from the slow drag is still in the list, so only the last one belongs to the
    // flick.
    EXPECT_EQ(fruits->picked.back(), (std::pair<long, long>{settled, 0}));

    // A tap on the row below the band turns the wheel to it.
    picker->selectRow(0, 1, false);
    // Drops the reports of wheel 0, so that the list compared after the tap holds what wheel 1
    // sent and nothing else.
    fruits->picked.clear();
    auto wheel1 = picker->wheelForComponent(1);
    // With row 0 in the band, one row height below the centre is the middle of row 1.
    Point below = wheel1->convertPoint(wheel1->bounds().center(), nullptr) + Point{0, PickerView::kRowHeight};
    input.tap(below);
    input.wait(Duration(1000));
    EXPECT_EQ(picker->selectedRowInComponent(1), 1);
    EXPECT_EQ(fruits->picked, (std::vector<std::pair<long, long>>{{1, 1}}));
    // Selecting in code tells no one.
    picker->selectRow(2, 1, true);
    // The wait lets the animated turn end, so a report sent late, on settling, would show up in
    // the count too.
    input.wait(Duration(1000));
    EXPECT_EQ(picker->selectedRowInComponent(1), 2);
    EXPECT_EQ(fruits->picked.size(), 1u);
}

TEST_F(PickerScreenTest, DatePickerWheelsFollowTheDateAndStayInRange) {
    // The calendar that builds and reads the dates and the picker both use UTC; with different
    // zones the day and hour read back could be shifted.
    platform::Calendar cal(platform::TimeZone::utc());
    auto picker = View::make<DatePicker>(Rect{0, 300, 320, PickerView::kHeight});
    picker->setTimeZone(platform::TimeZone::utc());
    picker->setMode(DatePickerMode::Date);
    window->addSubview(picker);
    // 31 January is a day February lacks, which the month turn below relies on. The result of
    // date() is dereferenced unchecked, so dates written here must exist in the calendar.
    picker->setDate(*cal.date(2026, 1, 31, 9, 30));
    window->layoutIfNeeded();
    auto wheels = picker->pickerView();
    EXPECT_EQ(wheels->numberOfComponents(), 3);
    // With no minimum set the year wheel starts at 1900, so 2026 is row 126. Months and days count
    // from row 0: January is row 0 and the 31st is row 30.
    EXPECT_EQ(wheels->selectedRowInComponent(0), 2026 - 1900);
    EXPECT_EQ(wheels->selectedRowInComponent(1), 0);
    EXPECT_EQ(wheels->selectedRowInComponent(2), 30);
    auto title = std::dynamic_pointer_cast<Label>(wheels->viewForRow(2026 - 1900, 0));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "2026年");

    int changes = 0;
    picker->addAction(ValueChanged, [&](Control&) { ++changes; });
    // Turning the month wheel one row on: 31 January becomes the end of February.
    auto monthWheel = wheels->wheelForComponent(1);
    Point middle = monthWheel->convertPoint(monthWheel->bounds().center(), nullptr);
    input.tap(middle + Point{0, PickerView::kRowHeight});
    input.wait(Duration(1000));
    // The turn also shortens the day wheel and moves its selection, yet the handler runs once for
    // the whole change.
    EXPECT_EQ(changes, 1);
    auto c = cal.components(picker->date());
    EXPECT_EQ(c.year, 2026);
    EXPECT_EQ(c.month, 2);
    EXPECT_EQ(c.day, 28);
    // Changing the month must keep the time of day, here 9 o'clock.
    EXPECT_EQ(c.hour, 9);
    // 2026 is not a leap year, so the day wheel shrinks from 31 rows to 28 and the last day sits
    // on row 27.
    EXPECT_EQ(wheels->numberOfRowsInComponent(2), 28);
    EXPECT_EQ(wheels->selectedRowInComponent(2), 27);

    // Past the maximum the wheels turn back to it.
    picker->setMaximumDate(*cal.date(2026, 3, 10, 12));
    picker->setMinimumDate(*cal.date(2025, 6, 1));
    // The limits leave 2025 and 2026 as the only years. 28 February 2026 lies between them, so
    // setting them does not disturb the date.
    EXPECT_EQ(wheels->numberOfRowsInComponent(0), 2);
    // February is in the band, so two rows below is April. 28 April 2026 is after the maximum, and
    // both the date and the month wheel come back to 10 March.
    input.tap(middle + Point{0, 2 * PickerView::kRowHeight});
    input.wait(Duration(1000));
    c = cal.components(picker->date());
    EXPECT_EQ(c.month, 3);
    EXPECT_EQ(c.day, 10);
    EXPECT_EQ(wheels->selectedRowInComponent(1), 2);
    // A date set in code is held to the range as well: one before the minimum becomes exactly the
    // minimum.
    picker->setDate(*cal.date(2020, 1, 1));
    EXPECT_EQ(picker->date(), *cal.date(2025, 6, 1));

    // The time wheels follow the minute interval.
    picker->setMode(DatePickerMode::Time);
    picker->setMinuteInterval(15);
    picker->setDate(*cal.date(2026, 3, 1, 7, 45));
    // An interval of 15 leaves the minutes 0, 15, 30 and 45, so minute 45 is row 45 / 15 = 3.
    EXPECT_EQ(wheels->numberOfRowsInComponent(1), 4);
    EXPECT_EQ(wheels->selectedRowInComponent(0), 7);
    EXPECT_EQ(wheels->selectedRowInComponent(1), 3);
}

TEST_F(PickerScreenTest, SegmentedControlSelectsByTaps) {
    auto control = View::make<SegmentedControl>(std::vector<std::string>{"全部", "未读", "已读"});
    // 300 points over three segments gives 100 each, so segment 2 starts at x = 200.
    control->setFrame({10, 100, 300, SegmentedControl::kHeight});
    window->addSubview(control);
    std::vector<long> changes;
    // The index is read inside the handler, so the test also requires the selection to be updated
    // before the handler runs.
    control->addAction(
        ValueChanged, [&](Control& c) { changes.push_back(static_cast<SegmentedControl&>(c).selectedSegmentIndex()); });
    EXPECT_EQ(control->selectedSegmentIndex(), SegmentedControl::kNoSegment);
    // Asks for the segment's rectangle at every call, so it stays right after widths change or a
    // segment is inserted.
    auto centre = [&](long i) { return control->convertPoint(control->rectForSegment(i).center(), nullptr); };
    input.tap(centre(1));
    input.tap(centre(1));  // the selected one again: no change
    // The tap on segment 2 after this must leave no trace, which is why changes goes straight from
    // 1 to 0.
    control->setEnabled(false, 2);
    input.tap(centre(2));
    input.tap(centre(0));
    EXPECT_EQ(changes, (std::vector<long>{1, 0}));
    EXPECT_EQ(control->rectForSegment(2), (Rect{200, 0, 100, SegmentedControl::kHeight}));

    // A fixed width for one segment leaves the rest to share what remains: (300 - 150) / 2 = 75.
    control->setWidth(150, 0);
    EXPECT_EQ(control->rectForSegment(1).width(), 75);
    control->insertSegmentWithTitle("新", 0);
    EXPECT_EQ(control->numberOfSegments(), 4);
    // The selection stays with its segment, not its number: segment 0 was selected, and the
    // insertion in front of it makes it segment 1.
    EXPECT_EQ(control->selectedSegmentIndex(), 1);
    EXPECT_EQ(control->titleForSegmentAtIndex(1), "全部");

    // Momentary segments report every tap and keep no selection lit.
    control->momentary = true;
    changes.clear();
    input.tap(centre(2));
    input.tap(centre(2));
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(PickerScreenTest, SearchBarPassesTypingSearchAndCancelToItsDelegate) {
    // All callbacks write to one list, so the order between different kinds of call is checked as
    // well as their text.
    struct Log : SearchBarDelegate {
        std::vector<std::string> calls;
        void searchBarTextDidBeginEditing(SearchBar&) override { calls.push_back("begin"); }
        void textDidChange(SearchBar&, const std::string& t) override { calls.push_back("text " + t); }
        void searchButtonClicked(SearchBar& b) override { calls.push_back("search " + b.text()); }
        void cancelButtonClicked(SearchBar&) override { calls.push_back("cancel"); }
        void searchBarTextDidEndEditing(SearchBar&) override { calls.push_back("end"); }
    };
    auto log = std::make_shared<Log>();
    auto bar = View::make<SearchBar>(Rect{0, 64, 320, SearchBar::kHeight});
    bar->delegate = log;
    bar->setPlaceholder("搜索联系人");
    window->addSubview(bar);
    ASSERT_TRUE(tap(*bar->textField()));
    // The tap went to the inner text field, yet the bar itself must answer as first responder.
    EXPECT_TRUE(bar->isFirstResponder());
    ASSERT_TRUE(input.type("王"));
    ASSERT_TRUE(input.type("老师"));
    ASSERT_TRUE(input.pressReturn());
    // The delegate gets the whole text after each input, not the piece typed: the second call
    // carries all three characters.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"begin", "text 王", "text 王老师", "search 王老师"}));
    EXPECT_EQ(bar->text(), "王老师");

    bar->setShowsCancelButton(true);
    // Showing the cancel button changes the room left for the field; the frames are compared after
    // a layout pass has applied that.
    window->layoutIfNeeded();
    EXPECT_LT(bar->textField()->frame().maxX(), bar->cancelButton()->frame().x());
    log->calls.clear();
    ASSERT_TRUE(tap(*bar->cancelButton()));
    // Neither "end" nor "text" is logged: pressing cancel by itself does not finish editing or
    // change the text, so that is left to the delegate.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"cancel"}));
    bar->setText("");
    // Text set in code is reported to the delegate, unlike a picker row chosen in code.
    EXPECT_EQ(log->calls.back(), "text ");
}

TEST_F(PickerScreenTest, ToolbarSharesRoomBetweenFlexibleSpaces) {
    auto bar = View::make<Toolbar>(Rect{0, 524, 320, Toolbar::kHeight});
    int tapped = 0;
    auto left = BarButtonItem::withTitle("左", BarButtonItemStyle::Plain, [&](BarButtonItem&) { ++tapped; });
    auto right = BarButtonItem::withSystemItem(BarButtonSystemItem::Trash);
    // The flexible space takes what the two buttons and the fixed 20 points leave over, pushing
    // the buttons to the 8-point margins at both ends.
    bar->setItems({left, BarButtonItem::flexibleSpace(), BarButtonItem::fixedSpace(20), right});
    window->addSubview(bar);
    window->layoutIfNeeded();
    auto l = left->barView(), r = right->barView();
    EXPECT_EQ(l->frame().x(), 8);
    EXPECT_EQ(r->frame().maxX(), 320 - 8);
    ASSERT_TRUE(tap(*l));
    EXPECT_EQ(tapped, 1);
    // Two flexible spaces centre what is between them.
    auto mid = BarButtonItem::withTitle("中");
    bar->setItems({BarButtonItem::flexibleSpace(), mid, BarButtonItem::flexibleSpace()});
    window->layoutIfNeeded();
    EXPECT_NEAR(mid->barView()->frame().midX(), 160, 0.5);
}

namespace {

class Pages : public PageViewControllerDataSource, public PageViewControllerDelegate {
public:
    std::vector<std::shared_ptr<quv::test::LoggingScreen>> screens;
    std::vector<std::string> finished;
    // Compares by identity. An unknown screen gives -1, and both callers must treat that as having
    // no neighbour.
    long indexOf(ViewController& vc) {
        for (size_t i = 0; i < screens.size(); ++i) {
            if (screens[i].get() == &vc) return static_cast<long>(i);
        }
        return -1;
    }
    std::shared_ptr<ViewController> viewControllerBefore(PageViewController&, ViewController& vc) override {
        long i = indexOf(vc);
        // i > 0 rules out both the first page and an unknown screen; the null result means there
        // is nothing to turn to.
        return i > 0 ? screens[static_cast<size_t>(i - 1)] : nullptr;
    }
    std::shared_ptr<ViewController> viewControllerAfter(PageViewController&, ViewController& vc) override {
        long i = indexOf(vc);
        // The i >= 0 check matters: without it an unknown screen, -1, would be given page 0 as its
        // successor.
        return i >= 0 && i + 1 < static_cast<long>(screens.size()) ? screens[static_cast<size_t>(i + 1)] : nullptr;
    }
    void didFinishAnimating(PageViewController&, bool, const std::vector<std::shared_ptr<ViewController>>& previous,
                            bool completed) override {
        // Notes the page that was showing when the turn began and whether it was left; previous
        // must hold at least one screen.
        finished.push_back(previous.front()->title() + (completed ? " left" : " stayed"));
    }
};

}  // namespace

TEST_F(PickerScreenTest, PagesTurnByDragsAndComeBackFromShortOnes) {
    auto pages = std::make_shared<Pages>();
    for (const char* name : {"P0", "P1", "P2"}) pages->screens.push_back(screen(name));
    auto pvc = std::make_shared<PageViewController>();
    pvc->dataSource = pages;
    pvc->delegate = pages;
    pvc->setViewControllers({pages->screens[0]}, PageViewControllerNavigationDirection::Forward, false);
    window->setRootViewController(pvc);
    // Throws away the calls of the first appearance, so the next take() shows the drag alone.
    take();

    input.pan({250, 300}, {40, 300}, Duration(300), 10);
    letTimePass();
    EXPECT_EQ(pvc->viewControllers().front(), pages->screens[1]);
    // P1.didLoad comes first because a page's view is loaded only once the page is needed.
    EXPECT_EQ(take(), (std::vector<std::string>{"P1.didLoad", "P0.willDisappear", "P1.willAppear", "P0.didDisappear",
                                                "P1.didAppear"}));
    EXPECT_EQ(pages->finished, (std::vector<std::string>{"P0 left"}));
    EXPECT_FALSE(pages->screens[0]->view()->window());

    // A short slow drag back leaves the page where it is.
    input.pan({40, 300}, {100, 300}, Duration(1000), 10);
    // 60 points in a second is under a fifth of the 320-point width and slow, so the turn is given
    // up.
    letTimePass();
    EXPECT_EQ(pvc->viewControllers().front(), pages->screens[1]);
    EXPECT_EQ(pages->finished.back(), "P1 stayed");
    EXPECT_EQ(pages->screens[1]->view()->frame().x(), 0);
    // A turn given up sends the "will" calls twice: first for the turn that began, then the other
    // way round for the return. Only then do the "did" calls follow, so both screens end in a
    // consistent state.
    EXPECT_EQ(take(), (std::vector<std::string>{"P1.willDisappear", "P0.willAppear", "P0.willDisappear",
                                                "P1.willAppear", "P0.didDisappear", "P1.didAppear"}));

    // Past the last page nothing moves; set in code with animation it slides.
    pvc->setViewControllers({pages->screens[2]}, PageViewControllerNavigationDirection::Forward, true);
    // The slide must be over before take() empties the log, or its last calls would be counted
    // against the drag.
    letTimePass();
    take();
    input.pan({250, 300}, {40, 300}, Duration(300), 10);
    letTimePass();
    EXPECT_EQ(pvc->viewControllers().front(), pages->screens[2]);
    // The data source has no page after P2, so the drag does not even start a turn: there are no
    // "will" calls.
    EXPECT_TRUE(take().empty());
}

TEST_F(PickerScreenTest, PagesSetInCodeSlideInFromTheirDirectionAndComplete) {
    auto pages = std::make_shared<Pages>();
    for (const char* name : {"P0", "P1", "P2"}) pages->screens.push_back(screen(name));
    auto pvc = std::make_shared<PageViewController>();
    pvc->dataSource = pages;
    pvc->setViewControllers({pages->screens[1]}, PageViewControllerNavigationDirection::Forward, false);
    window->setRootViewController(pvc);
    // Cases run in order and each starts from the page the one before left: 1 to 2, 2 to 0, 0 to
    // 1. The second skips a page, so the side comes from the direction passed in.
    struct Case {
        size_t page;
        PageViewControllerNavigationDirection direction;
        bool animated;
        double sideOfNewPage;  // sign of its x half-way: +1 from the right, -1 from the left, 0 at once
    } cases[] = {
        {2, PageViewControllerNavigationDirection::Forward, true, 1},
        {0, PageViewControllerNavigationDirection::Reverse, true, -1},
        {1, PageViewControllerNavigationDirection::Forward, false, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.page);
        auto old = pvc->viewControllers().front();
        auto next = pages->screens[k.page];
        int completed = 0;
        // Adding 100 for an unfinished call lets one number check two things: 1 means called
        // exactly once and with true, while two calls would give at least 2.
        pvc->setViewControllers({next}, k.direction, k.animated,
                                [&](bool finished) { completed += finished ? 1 : 100; });
        // Long enough for the slide to be under way and short enough for it not to have ended.
        input.wait(Duration(100));
        // Where it is drawn now (its frame is already the final one).
        double x = next->view()->layer().presentation()->position().x - 160;
        // x is the distance of the drawn centre from 160, the middle of a 320-point page. The two
        // comparisons reduce it to 1, -1 or 0, so a page set without animation must be exactly in
        // place.
        EXPECT_EQ((x > 0) - (x < 0), static_cast<int>(k.sideOfNewPage)) << x;
        letTimePass();
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(pvc->viewControllers().front(), next);
        EXPECT_EQ(next->view()->frame().x(), 0);
        EXPECT_FALSE(old->view()->window());
    }
}
