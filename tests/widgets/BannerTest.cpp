/*
 * Drives an endless banner pager with simulated touches, a clock moved by hand and a local back
 * end that serves the pictures. The fixture puts a table on the screen, and most tests hang the
 * pager into its header, since dragging the pager has to lock the table. A page is a section of
 * the collection view, and the list of banners is repeated over 20 rounds starting in the middle,
 * so the banner is the page modulo the number of banners. Times add up within a test, which makes
 * the order and length of the clock steps matter.
 */
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "tests/widgets/WidgetFixture.h"
#include "views/pagers/ADScrollView.h"

using platform::Duration;
using platform::ui::Color;
using platform::ui::IndexPath;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::View;
using quv::ADScrollView;
using quv::ADViewModel;
using quv::test::near;

namespace {

// What a page shows while its picture loads, unless the banner brings its own placeholder.
const Color kGreyPlaceholder = Color::withRGB255(227, 227, 227);

// Fills the table with thirty blank rows below the header.
struct NoRows : platform::ui::TableViewDataSource {
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 30; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const IndexPath&) override {
        return View::make<platform::ui::TableViewCell>();
    }
};

class Banner : public quv::test::WidgetTest {
protected:
    void SetUp() override {
        // Comes first, as the lines below use the window.
        WidgetTest::SetUp();
        const Color colours[] = {Color::red(), Color::green(), Color::blue()};
        for (int i = 0; i < 3; ++i) {
            // One plain colour per banner, so the middle pixel is enough to tell which picture a
            // page shows.
            backend.serveFile("/ad/" + std::to_string(i) + ".png",
                              quv::test::solidImage({160, 50}, colours[i])->pngData());
        }
        screenVC = platform::ui::ViewController::make();
        screenVC->view()->setFrame({0, 0, 320, 568});
        window->addSubview(screenVC->view());
        table = View::make<platform::ui::TableView>(Rect{0, 0, 320, 568});
        table->setDataSource(rows);
        screenVC->view()->addSubview(table);
    }
    std::vector<std::shared_ptr<ADViewModel>> banners(int count) {
        std::vector<std::shared_ptr<ADViewModel>> list;
        for (int i = 0; i < count; ++i) {
            auto banner = std::make_shared<ADViewModel>();
            // The colours repeat after three banners, while the titles go on counting.
            banner->imageUrl = backend.baseUrl() + "/ad/" + std::to_string(i % 3) + ".png";
            banner->title = "第" + std::to_string(i) + "条";
            list.push_back(banner);
        }
        return list;
    }
    // A pager of three banners in the table's header.
    std::shared_ptr<ADScrollView> header(double duration = 3) {
        auto pager = View::make<ADScrollView>(Rect{0, 0, 320, 100}, duration, banners(3));
        // Collects the reported indices in the fixture. The block captures the fixture and not the
        // pager, so it does not keep the pager alive.
        pager->TapActionBlock = [this](long index) { taps.push_back(index); };
        table->setTableHeaderView(pager);
        table->layoutIfNeeded();
        return pager;
    }
    std::shared_ptr<platform::ui::ImageView> pictureOnScreen(ADScrollView& pager) {
        // The layout has to be done before a cell can be looked up. The result is null if the
        // current page has no cell, for instance without banners.
        pager.collectionView()->layoutIfNeeded();
        auto cell = pager.collectionView()->cellForItemAtIndexPath(IndexPath{pager.currentPage(), 0});
        return cell ? std::dynamic_pointer_cast<platform::ui::ImageView>(cell->viewWithTag(ADScrollView::kImageTag))
                    : nullptr;
    }
    using WidgetTest::middle;
    // Declaring this overload hides the inherited one, which the using line brings back for the
    // call with an image. Without a picture it returns a clear colour, so a wait can poll it
    // before the picture is there.
    static Color middle(const platform::ui::ImageView& view) {
        auto image = view.image();
        return image ? middle(*image) : Color::clear();
    }
    void swipe(double from, double to) {
        // At y 50 the finger runs through the middle of the pager, which is 100 high. The time
        // that passes afterwards lets the page come to rest before a test reads it.
        input.pan({from, 50}, {to, 50}, Duration(200));
        letTimePass();
    }

    quv::test::TestBackend backend;
    std::shared_ptr<platform::ui::ViewController> screenVC;
    std::shared_ptr<platform::ui::TableView> table;
    std::shared_ptr<NoRows> rows = std::make_shared<NoRows>();
    std::vector<long> taps;
};

TEST_F(Banner, ThirtySecondsOfTurningSwipingAndActivityChanges) {
    auto app = platform::ui::Application::shared();
    app->becomeActive();
    // The first picture waits at the back end until the placeholder was seen.
    auto firstPicture = backend.hold("/ad/0.png");
    auto pager = header(3);
    pager->addNotification();
    const auto start = platform::Clock::nowTime();
    // Three banners times 20 rounds. The start page 30 is 10 x 3, and 30 modulo 3 is banner 0.
    EXPECT_EQ(pager->pageCount(), 60);
    EXPECT_EQ(pager->currentPage(), 30);  // page 10N
    EXPECT_EQ(pager->currentPageIndex(), 0);

    // The grey placeholder until the picture comes over loopback.
    auto picture = pictureOnScreen(*pager);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(near(middle(*picture), kGreyPlaceholder));
    firstPicture.release();
    ASSERT_TRUE(WAIT_FOR(near(middle(*picture), Color::red())));

    // A turn every 3 s (each turn scrolls for 0.3 s): at 3 and 6 s.
    platform::advanceClock(Duration(2900));
    EXPECT_EQ(pager->currentPage(), 30);
    platform::advanceClock(Duration(400));
    EXPECT_EQ(pager->currentPage(), 31);
    EXPECT_EQ(pager->currentPageIndex(), 1);
    platform::advanceClock(Duration(3000));  // 6.3 s
    EXPECT_EQ(pager->currentPage(), 32);
    EXPECT_EQ(pager->currentPageIndex(), 2);
    // There is a dot for each banner, not for each page: page 32 lights dot 32 modulo 3 = 2.
    auto dots = pager->dotView()->subviews();
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_TRUE(std::static_pointer_cast<platform::ui::Button>(dots[2])->isSelected());
    EXPECT_FALSE(std::static_pointer_cast<platform::ui::Button>(dots[0])->isSelected());
    // Every page shows its banner's picture once loaded.
    auto third = pictureOnScreen(*pager);
    ASSERT_TRUE(WAIT_FOR(near(middle(*third), Color::blue())));

    // 6.3 - 16.3 s inactive: nothing turns; becoming active turns at once.
    app->resignActive();
    platform::advanceClock(Duration(10000));
    EXPECT_EQ(pager->currentPage(), 32);
    app->becomeActive();
    platform::advanceClock(Duration(400));  // 16.7 s
    EXPECT_EQ(pager->currentPage(), 33);
    EXPECT_EQ(pager->currentPageIndex(), 0);

    // A drag: the timer waits and the table does not scroll meanwhile.
    input.touchDown(1, {250, 50});
    // Moves in small steps so that a drag is under way while the finger stays down. After 50 of
    // 320 points the first banner is still the current one.
    input.touchMove(1, {230, 50});
    input.touchMove(1, {200, 50});
    EXPECT_FALSE(table->isScrollEnabled());
    platform::advanceClock(Duration(6000));  // 22.7 s: no turn while held
    EXPECT_EQ(pager->currentPageIndex(), 0);
    // The finger has now gone from 250 to 40, 210 points and more than half of a page of 320, so
    // letting go moves on to page 34.
    input.touchMove(1, {40, 50});
    input.touchUp(1, {40, 50});  // past the middle of the page
    EXPECT_TRUE(table->isScrollEnabled());
    platform::advanceClock(Duration(1000));  // 23.7 s: the swipe's page
    EXPECT_EQ(pager->currentPage(), 34);
    EXPECT_EQ(pager->currentPageIndex(), 1);
    // The timer turns again 3 s after the drag ended.
    platform::advanceClock(Duration(1700));  // 25.4 s
    EXPECT_EQ(pager->currentPage(), 34);
    platform::advanceClock(Duration(700));  // 26.1 s
    EXPECT_EQ(pager->currentPage(), 35);

    // A swipe back, and a tap reports the banner, not the page.
    swipe(60, 280);  // 28.3 s
    EXPECT_EQ(pager->currentPage(), 34);
    ASSERT_TRUE(input.tap(*pager->collectionView()));
    // Page 34 modulo 3 is banner 1.
    EXPECT_EQ(taps, (std::vector<long>{1}));

    // Leaving the screen pauses it, activity no longer reaches it, coming back re-arms it.
    pager->removeNotification();
    // Three periods of 3 s without a turn. The activity change that follows would turn the page at
    // once if the pager were still registered.
    platform::advanceClock(Duration(9000));
    app->resignActive();
    app->becomeActive();
    platform::advanceClock(Duration(100));
    EXPECT_EQ(pager->currentPage(), 34);
    pager->addNotification();
    // Counts 3 s from the registration, plus the 0.3 s of scrolling.
    platform::advanceClock(Duration(3400));
    EXPECT_EQ(pager->currentPage(), 35);
    EXPECT_GE(platform::Clock::nowTime() - start, Duration(30000));
}

TEST_F(Banner, JumpsWithoutAnimationNearTheEnds) {
    auto pager = header(0);
    auto collection = pager->collectionView();
    // Pages are 320 wide, so this is page 58.
    collection->setContentOffset({58 * 320, 0});
    swipe(280, 40);  // reaches page 59
    // Page 59 is replaced by the page with the same banner in the middle rounds: 59 modulo 3 is 2,
    // and 30 + 2 = 32. At the other end page 1 becomes 30 + 1 = 31.
    EXPECT_EQ(pager->currentPage(), 32);
    EXPECT_EQ(pager->currentPageIndex(), 2);
    collection->setContentOffset({2 * 320, 0});
    swipe(40, 280);  // reaches page 1
    EXPECT_EQ(pager->currentPage(), 31);
    EXPECT_EQ(pager->currentPageIndex(), 1);
}

TEST_F(Banner, TheTimerTurnsPastTheEndWithoutLosingATurn) {
    auto pager = header(3);
    pager->collectionView()->setContentOffset({59 * 320, 0});
    EXPECT_EQ(pager->currentPageIndex(), 2);
    // Long enough for one turn at 3 s and its scroll. The jump from 59 to 32 and the step to 33
    // both belong to this turn; a jump alone would show the same banner for another 3 s.
    platform::advanceClock(Duration(3500));
    EXPECT_EQ(pager->currentPage(), 33);  // via page 32, the same banner as 59
    EXPECT_EQ(pager->currentPageIndex(), 0);
}

TEST_F(Banner, OneBannerStandsStillAndNoBannersShowNothing) {
    auto pager = header(3);
    // A single banner is not repeated: one section, no dots and no scrolling. The timer goes on,
    // and 7 s holds two of its periods.
    pager->reloadCollectionViewWithNewList(banners(1));
    EXPECT_EQ(pager->collectionView()->numberOfSections(), 1);
    EXPECT_EQ(pager->dotView(), nullptr);
    EXPECT_FALSE(pager->collectionView()->isScrollEnabled());
    platform::advanceClock(Duration(7000));  // fires, does nothing
    EXPECT_EQ(pager->currentPage(), 0);
    pager->reloadCollectionViewWithNewList({});
    EXPECT_EQ(pager->collectionView()->numberOfSections(), 0);
    platform::advanceClock(Duration(7000));
    // With an empty list there is no banner count to take a remainder by, and the index is still
    // 0.
    EXPECT_EQ(pager->currentPageIndex(), 0);
}

TEST_F(Banner, DotStylesTitlesAndPlaceholders) {
    auto pager = View::make<ADScrollView>(Rect{0, 0, 320, 100}, 0, std::vector<std::shared_ptr<ADViewModel>>{});
    window->addSubview(pager);
    EXPECT_EQ(pager->dotView(), nullptr);
    // Both settings are made before the reload that builds the dots and pages from them.
    pager->dotViewStyle = 2;
    pager->isShowTitle = true;
    auto list = banners(2);
    list[0]->placeImage = quv::test::solidImage({10, 10}, Color::yellow());
    // Not served by the back end, so this picture cannot load and the placeholder stays.
    list[0]->imageUrl = backend.baseUrl() + "/ad/missing.png";
    pager->reloadCollectionViewWithNewList(list);
    ASSERT_NE(pager->dotView(), nullptr);
    // Two dots take 24 by 6: (320 - 24) / 2 = 148, and 84 + 6 leaves 10 below them.
    EXPECT_EQ(pager->dotView()->frame(), (Rect{148, 84, 24, 6}));  // centred for style 2
    auto dot = std::static_pointer_cast<platform::ui::Button>(pager->dotView()->subviews()[0]);
    EXPECT_EQ(dot->layer().cornerRadius(), 3);
    EXPECT_NE(dot->backgroundImageForState(platform::ui::StateSelected), nullptr);
    EXPECT_EQ(pager->currentPage(), 20);

    // The style set now takes effect at the next reload, which builds the row anew.
    pager->dotViewStyle = 0;
    EXPECT_EQ(pager->dotView()->frame().x(), 148);
    pager->reloadCollectionViewWithNewList(list);
    EXPECT_EQ(pager->dotView()->frame(), (Rect{320 - 24 - 10, 84, 24, 6}));

    // The title strip at the bottom of the page.
    pager->collectionView()->layoutIfNeeded();
    // Page 20 is the start page for two banners, 10 x 2, and shows banner 0, the one with the
    // yellow placeholder.
    auto cell = pager->collectionView()->cellForItemAtIndexPath(IndexPath{20, 0});
    ASSERT_NE(cell, nullptr);
    auto strip = cell->viewWithTag(ADScrollView::kTitleStripTag);
    ASSERT_NE(strip, nullptr);
    // The height of 30 grows with the screen height relative to 480: 35.5 here, so the strip
    // starts at 64.5.
    const double h = 568.0 * 30 / 480;
    EXPECT_EQ(strip->frame(), (Rect{0, 100 - h, 320, h}));
    auto title = std::dynamic_pointer_cast<platform::ui::Label>(cell->viewWithTag(ADScrollView::kTitleLabelTag));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "第0条");
    // A banner with its own placeholder shows it while (here: since) its picture fails.
    auto picture = std::dynamic_pointer_cast<platform::ui::ImageView>(cell->viewWithTag(ADScrollView::kImageTag));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(near(middle(*picture), Color::yellow()));
}

TEST_F(Banner, TheTimerHoldsThePagerWeaklyAndStopsWithIt) {
    auto pager = header(3);
    // Kept so that the timer can still be asked after the pager is gone.
    auto timer = pager->animationTimer();
    ASSERT_NE(timer, nullptr);
    std::weak_ptr<ADScrollView> weak = pager;
    table->setTableHeaderView(nullptr);
    // The table and this variable held the pager. Once both have let go it must be destroyed,
    // which fails if the timer or a block owns it.
    pager.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(timer->isValid());
    // Several periods pass, so a timer that still fired would reach for a pager that no longer
    // exists.
    platform::advanceClock(Duration(10000));
}

}  // namespace
