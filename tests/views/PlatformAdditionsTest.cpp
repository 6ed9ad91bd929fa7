// What the shared widgets need of the platform: pull-to-refresh controls,
// input views of the keyboard, the text view's change notification, the
// status-bar orientation, the search display controller and the table's own
// swipe to delete switched off.
#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "tests/views/ViewsFixture.h"

using namespace platform::ui;

namespace {

using Rows = quv::test::TestRows;

// Drives platform widgets with simulated pans, taps, swipes and typing, then checks their frames,
// states and callbacks. The scrolling tests start from table(), which puts a laid-out table in the
// fixture's window, and then attach a refresh control or swipe a row. Callbacks count into local
// variables, so a test can tell a call that came during the gesture from a state reached later.
// Values that settle over time, such as insets after a refresh, are read after letTimePass(). Rows
// are 44 points high and the screen is 320 by 568, which gives most expected numbers.
class PlatformAdditions : public quv::test::ViewsTest {
protected:
    // One Rows object serves as data source and delegate. The layout pass runs before returning,
    // so a test can scroll or attach a control at once. A second call in the same test replaces
    // source, and the fixture then no longer holds the first table's rows.
    std::shared_ptr<TableView> table(long rows) {
        source = std::make_shared<Rows>(rows);
        auto t = View::make<TableView>(Rect{0, 0, 320, 568});
        t->setDataSource(source);
        t->setDelegate(source);
        window->addSubview(t);
        window->layoutIfNeeded();
        return t;
    }
    std::shared_ptr<Rows> source;
};

TEST_F(PlatformAdditions, HeaderRefreshesWhenPulledPastItsHeightAndLetGo) {
    auto t = table(3);
    int runs = 0;
    auto header = RefreshComponent::make<RefreshStateHeader>([&] { ++runs; });
    refresh::setHeader(*t, header);
    EXPECT_EQ(header->superview(), t.get());
    // A negative y puts the header just above the first row, out of sight until the content is
    // pulled down.
    EXPECT_EQ(header->frame().y(), -RefreshHeader::kHeight);

    // A short pull springs back without refreshing.
    input.pan({160, 200}, {160, 240});
    letTimePass();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(header->state(), RefreshState::Idle);

    // This drag covers 300 points against 40 before. The block has run as soon as the finger
    // lifts, while the inset is checked after time has passed.
    input.pan({160, 100}, {160, 400});
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(header->isRefreshing());
    letTimePass();
    // During the refresh the table keeps a top inset of the header's height and rests at the
    // matching negative offset, which holds the header in view.
    EXPECT_EQ(t->contentInset().top, RefreshHeader::kHeight);
    EXPECT_EQ(t->contentOffset().y, -RefreshHeader::kHeight);
    EXPECT_EQ(header->stateLabel()->text(), "正在刷新数据中...");

    header->endRefreshing();
    letTimePass();
    EXPECT_EQ(t->contentInset().top, 0);
    EXPECT_EQ(t->contentOffset().y, 0);
    EXPECT_TRUE(header->lastUpdatedTime().has_value());

    // A hidden or removed header takes no pull.
    header->setHidden(true);
    // The same drag refreshed the table earlier, so a count still at 1 shows that neither this
    // pull nor the one after the removal started a refresh.
    input.pan({160, 100}, {160, 400});
    letTimePass();
    refresh::setHeader(*t, nullptr);
    EXPECT_EQ(header->superview(), nullptr);
    input.pan({160, 100}, {160, 400});
    letTimePass();
    EXPECT_EQ(runs, 1);
}

TEST_F(PlatformAdditions, PullUpFooterLoadsOnceAndStopsAtNoMoreData) {
    auto t = table(30);
    int runs = 0;
    auto footer = RefreshComponent::make<RefreshBackNormalFooter>([&] { ++runs; });
    refresh::setFooter(*t, footer);
    // The table is scrolled to its end first, so the upward drag that follows pulls beyond the
    // last row instead of just scrolling.
    t->setContentOffset({0, t->maximumContentOffset().y});
    window->layoutIfNeeded();
    // The footer sits directly below the content: 30 rows of 44 points put it at 1320.
    EXPECT_EQ(footer->frame().y(), 30 * 44);
    input.pan({160, 500}, {160, 150});
    EXPECT_EQ(runs, 1);
    letTimePass();
    EXPECT_EQ(t->contentInset().bottom, RefreshFooter::kHeight);
    footer->endRefreshing();
    letTimePass();
    EXPECT_EQ(t->contentInset().bottom, 0);
    // In this state the same drag neither loads nor changes the label, until resetNoMoreData()
    // lets the footer load again.
    footer->noticeNoMoreData();
    input.pan({160, 500}, {160, 150});
    letTimePass();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(footer->stateLabel()->text(), "已经全部加载完毕");
    footer->resetNoMoreData();
    input.pan({160, 500}, {160, 150});
    EXPECT_EQ(runs, 2);
}

TEST_F(PlatformAdditions, AutomaticFooterLoadsWhenScrolledIntoSight) {
    auto t = table(30);
    int runs = 0;
    auto footer = RefreshComponent::make<RefreshAutoStateFooter>([&] { ++runs; });
    refresh::setFooter(*t, footer);
    // Unlike the pull-up footer, which adds its inset while loading, this one reserves the space
    // as soon as it is attached.
    EXPECT_EQ(t->contentInset().bottom, RefreshFooter::kHeight);
    // At offset 300 the screen shows content down to 300 + 568 = 868, well short of the footer at
    // 1320, so nothing loads.
    t->setContentOffset({0, 300});
    EXPECT_EQ(runs, 0);
    // Setting the offset in code is enough to start the load; no finger is needed.
    t->setContentOffset({0, t->maximumContentOffset().y});
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(footer->isRefreshing());
    // Nothing has ended the load here, yet hiding the footer gives its inset back.
    footer->setHidden(true);
    EXPECT_EQ(t->contentInset().bottom, 0);
}

TEST_F(PlatformAdditions, PictureSeriesRunWhileRefreshing) {
    auto header = RefreshComponent::make<RefreshGifHeader>();
    std::vector<std::shared_ptr<Image>> frames = {Image::placeholder({20, 20}), Image::placeholder({20, 20})};
    header->pictures().setImages(frames, platform::Duration(1500), RefreshState::Refreshing);
    header->pictures().setImages(frames, std::nullopt, RefreshState::Idle);
    EXPECT_EQ(header->pictures().imagesForState(RefreshState::Refreshing).size(), 2u);
    EXPECT_EQ(header->pictures().durationForState(RefreshState::Refreshing), platform::Duration(1500));
    EXPECT_EQ(header->pictures().durationForState(RefreshState::Idle), std::nullopt);
    // The header is in no table here; beginning and ending a refresh in code still starts and
    // stops the animation.
    header->beginRefreshing();
    EXPECT_TRUE(header->gifView()->isAnimating());
    EXPECT_EQ(header->gifView()->animationDuration, platform::Duration(1500));
    header->endRefreshing();
    EXPECT_FALSE(header->gifView()->isAnimating());
}

TEST_F(PlatformAdditions, KeyboardShowsInputViewAndAccessoryInPlaceOfKeys) {
    auto field = View::make<TextField>(Rect{10, 100, 200, 30});
    auto picker = View::make<View>(Rect{0, 0, 320, 216});
    auto bar = View::make<Toolbar>(Rect{0, 0, 320, 44});
    field->setInputView(picker);
    field->setInputAccessoryView(bar);
    window->addSubview(field);
    std::optional<KeyboardInfo> shown;
    auto token = platform::NotificationCenter::defaultCenter()->addObserver(
        this, Keyboard::kWillShowNotification, [&](const platform::Notification& n) { shown = KeyboardInfo::from(n); });
    ASSERT_TRUE(field->becomeFirstResponder());
    letTimePass();
    ASSERT_TRUE(shown);
    // The keyboard takes its height from the two views, 216 + 44 = 260, so its top edge is at 308.
    EXPECT_EQ(shown->frameEnd, (Rect{0, 568 - 260, 320, 260}));
    auto keyboard = Keyboard::shared()->window();
    EXPECT_EQ(picker->superview(), keyboard.get());
    EXPECT_EQ(bar->superview(), keyboard.get());
    EXPECT_EQ(bar->frame(), (Rect{0, 0, 320, 44}));
    // The accessory bar lies on top and the input view starts below it, at y 44 within the
    // keyboard's window.
    EXPECT_EQ(picker->frame(), (Rect{0, 44, 320, 216}));
    field->resignFirstResponder();
    letTimePass();
    EXPECT_EQ(picker->superview(), nullptr);
    // The block writes to a local variable, so it must not stay registered after the test returns.
    platform::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(PlatformAdditions, TextViewPostsItsChangesByTheUser) {
    auto view = View::make<TextView>(Rect{0, 100, 200, 100});
    window->addSubview(view);
    int posts = 0;
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, TextView::kTextDidChangeNotification, [&](const platform::Notification&) { ++posts; }, view.get());
    view->setText("set in code");
    EXPECT_EQ(posts, 0);
    ASSERT_TRUE(view->becomeFirstResponder());
    input.type("ab");
    input.pressBackspace();
    // The total covers both the typed text and the backspace; one post per character plus one for
    // the backspace would have made three.
    EXPECT_EQ(posts, 2);
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

TEST_F(PlatformAdditions, StatusBarOrientationIsSettable) {
    auto app = Application::shared();
    EXPECT_EQ(app->statusBarOrientation(), InterfaceOrientation::Portrait);
    app->setStatusBarOrientation(InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(app->statusBarOrientation(), InterfaceOrientation::LandscapeLeft);
    EXPECT_FALSE(isPortrait(app->statusBarOrientation()));
    EXPECT_TRUE(isPortrait(InterfaceOrientation::PortraitUpsideDown));
}

TEST_F(PlatformAdditions, TableSwipeToDeleteCanBeSwitchedOff) {
    auto t = table(3);
    t->setSwipeToDeleteEnabled(false);
    // A y of 22 is the middle of the first 44-point row, so the same swipe, once enabled, asks for
    // confirmation on row 0 of section 0.
    input.swipe(Point{200, 22}, SwipeLeft);
    EXPECT_FALSE(t->indexPathForDeleteConfirmation());
    t->setSwipeToDeleteEnabled(true);
    input.swipe(Point{200, 22}, SwipeLeft);
    EXPECT_EQ(t->indexPathForDeleteConfirmation(), IndexPath::forRow(0, 0));
}

// Keeps the calls in the order they arrive, so the test can check both their sequence and that
// none came twice.
class SearchEvents : public SearchDisplayDelegate {
public:
    void searchDisplayControllerWillBeginSearch(SearchDisplayController&) override { log.push_back("willBegin"); }
    void searchDisplayControllerWillEndSearch(SearchDisplayController&) override { log.push_back("willEnd"); }
    std::vector<std::string> log;
};

TEST_F(PlatformAdditions, SearchDisplayShowsResultsOverTheHostWhileSearching) {
    auto host = std::make_shared<ViewController>();
    window->setRootViewController(host);
    auto bar = View::make<SearchBar>(Rect{0, 0, 320, 44});
    host->view()->addSubview(bar);
    auto display = SearchDisplayController::make(bar, host);
    auto events = std::make_shared<SearchEvents>();
    display->delegate = events;
    auto rows = std::make_shared<Rows>(2);
    display->setSearchResultsDataSource(rows);
    display->setSearchResultsDelegate(rows);
    window->layoutIfNeeded();

    ASSERT_TRUE(tap(*bar->textField()));
    EXPECT_TRUE(display->isActive());
    // Entering the field starts the search, but the results table waits for the first typed
    // character.
    EXPECT_FALSE(display->isShowingResults());
    input.type("a");
    EXPECT_TRUE(display->isShowingResults());
    // The results fill the screen below the 44-point bar: 568 - 44 = 524.
    EXPECT_EQ(display->searchResultsTableView()->frame(), (Rect{0, 44, 320, 524}));
    bar->setShowsCancelButton(true);
    // The cancel button needs a layout pass before it can be tapped at its place.
    window->layoutIfNeeded();
    ASSERT_TRUE(tap(*bar->cancelButton()));
    EXPECT_FALSE(display->isActive());
    EXPECT_FALSE(display->isShowingResults());
    EXPECT_EQ(bar->text(), "");
    EXPECT_EQ(events->log, (std::vector<std::string>{"willBegin", "willEnd"}));
}

}  // namespace
