// The collection photo browser over local and remote photos, on a main
// window over the virtual clock, driven through the event layer; remote
// pictures come from the loopback back end.
#include <gtest/gtest.h>

#include <filesystem>

#include "images/PhotoBrowserCollectionVC.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "tests/views/ViewsFixture.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using ModelPtr = std::shared_ptr<PhotoBrowserModel>;

// Holds the plain root screen that overlays attach to. An animation stands at its first frame
// until letTimePass moves the clock on, so a test can read both the start and the end of a flight.
// The expected numbers come from a page of 320 x 568.
class PhotoBrowserCollectionTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        root = ui::ViewController::make<ui::ViewController>();
        window->setRootViewController(root);
        letTimePass(100);
    }

    // A clipping thumbnail on the calling screen.
    std::shared_ptr<ui::ImageView> thumbnail(const ui::Rect& frame, ui::Color color) {
        auto view = ui::View::make<ui::ImageView>(frame);
        view->setImage(solidImage({40, 40}, color));
        view->setClipsToBounds(true);
        root->view()->addSubview(view);
        return view;
    }
    // Opens the browser over root. The fields are filled before showPhotoBrowserView, because that
    // call already puts up the flying view. The last argument of a model is the thumbnail its
    // photo flies from, or null for none.
    std::shared_ptr<PhotoBrowserCollectionVC> overlay(std::vector<ModelPtr> models, int64_t index, int64_t type = 0) {
        auto browser = ui::ViewController::make<PhotoBrowserCollectionVC>();
        browser->dataSources = std::move(models);
        browser->showIndex = index;
        browser->photoType = type;
        browser->showPhotoBrowserView();
        return browser;
    }
    // The flight is drawn by an image view placed straight in the browser's view, so the first
    // direct subview of that type is taken. Null means that no flight is under way; the pictures
    // of the pages sit deeper, inside cells.
    static std::shared_ptr<ui::ImageView> flyingView(PhotoBrowserCollectionVC& browser) {
        for (const auto& sub : browser.view()->subviews())
            if (auto iv = std::dynamic_pointer_cast<ui::ImageView>(sub)) return iv;
        return nullptr;
    }
    // Cells are made during layout, so that is forced before asking. An item that is off screen
    // has no cell, which is why callers check the result for null.
    static std::shared_ptr<PhotoBrowserItemCell> page(PhotoBrowserCollectionVC& browser, long item) {
        auto pager = browser.mainCollectionView();
        pager->layoutIfNeeded();
        return std::dynamic_pointer_cast<PhotoBrowserItemCell>(
            pager->cellForItemAtIndexPath(ui::IndexPath::forItem(item, 0)));
    }

    std::shared_ptr<ui::ViewController> root;
};

TEST_F(PhotoBrowserCollectionTest, ShownSizeScalesDownAndKeepsPicturesThatFit) {
    struct Case {
        ui::Size image;
        ui::Size shown;
    };
    // The scale is the smaller of the two ratios of page to picture, and at most 1. For 640 x 1704
    // the ratios are 0.5 and 1/3, so the width becomes 640 / 3 = 213.33; for 960 x 600 they are
    // 1/3 and about 0.95, so the height becomes 200. The last case sits exactly on the limit and
    // keeps its size.
    const Case cases[] = {
        {.image = {640, 1704}, .shown = {213.33333333333334, 568}},  // both larger, height rules
        {.image = {960, 600}, .shown = {320, 200}},                  // both larger, width rules
        {.image = {200, 1136}, .shown = {100, 568}},                 // only taller
        {.image = {640, 300}, .shown = {320, 150}},                  // only wider
        {.image = {100, 50}, .shown = {100, 50}},                    // fits: its own size
        {.image = {320, 568}, .shown = {320, 568}},
    };
    for (const Case& c : cases) {
        const ui::Size s = PhotoBrowser_Common::decisionShowSizeWithImgSize(c.image, {320, 568});
        EXPECT_NEAR(s.width, c.shown.width, 1e-9) << c.image.width << "x" << c.image.height;
        EXPECT_NEAR(s.height, c.shown.height, 1e-9) << c.image.width << "x" << c.image.height;
    }
    // 20 comes off the width, 320 - 20 = 300, while the given height of 10 gives way to the page's
    // 568.
    EXPECT_EQ(PhotoBrowser_Common::sizeMinusExtraWidth({320, 10}), (ui::Size{300, 568}));
    auto black = PhotoBrowser_Common::imageWithColor(ui::Color::black(), {120, 120});
    EXPECT_EQ(black->size(), (ui::Size{120, 120}));
    EXPECT_EQ(black->pixel(10, 10), ui::Color::black());
}

TEST_F(PhotoBrowserCollectionTest, PagesLayOutByTheirPictureAndZoomLimits) {
    struct Case {
        ui::Size image;
        double minimumZoom;
        ui::Rect frame;
    };
    // 640 x 400 is shown at half size, so the minimum zoom is 0.5 and the picture is centred at y
    // = (568 - 200) / 2 = 184. 100 x 50 keeps its size and is centred at (320 - 100) / 2 = 110 and
    // (568 - 50) / 2 = 259. The upright 50 x 100 would stand at 135 and 234; times 0.8 that gives
    // 108 and about 187.2, the latter rounded to float.
    const Case cases[] = {
        {.image = {640, 400}, .minimumZoom = 0.5, .frame = {0, 184, 320, 200}},
        {.image = {100, 50}, .minimumZoom = 0.8, .frame = {110, 259, 100, 50}},
        // Upright and shorter than the page: the offsets shrink by the zoom.
        {.image = {50, 100}, .minimumZoom = 0.8, .frame = {108, double(static_cast<float>(234 * 0.8)), 50, 100}},
    };
    for (const Case& c : cases) {
        // The cell works without a pager here, so the model alone drives the layout. A new one per
        // case keeps the zoom of one picture out of the next.
        auto cell = PhotoBrowserItemCell::create();
        cell->setPhotoListModel(
            PhotoBrowserModel::localImgWith(solidImage(c.image, ui::Color::red()), "", "", nullptr));
        auto scroll = cell->scrolllView();
        EXPECT_DOUBLE_EQ(scroll->minimumZoomScale(), c.minimumZoom) << c.image.width;
        EXPECT_DOUBLE_EQ(scroll->zoomScale(), c.minimumZoom) << c.image.width;
        EXPECT_DOUBLE_EQ(scroll->maximumZoomScale(), 2.0);
        EXPECT_RECT_NEAR(cell->photoImageView()->frame(), c.frame);
    }
}

TEST_F(PhotoBrowserCollectionTest, OverlayGrowsOutOfTheThumbnailAndFliesBackIntoThePagedOnesOwn) {
    const auto appStatus = ui::Application::shared();
    // The application object is shared, so the status bar is put into a known state first;
    // otherwise finding it hidden while open and visible after closing would prove nothing.
    appStatus->setStatusBarHidden(false);
    auto first = thumbnail({20, 100, 80, 80}, ui::Color::red());
    auto second = thumbnail({120, 100, 80, 80}, ui::Color::green());
    // Kept to compare identity at the end: the flight back empties a thumbnail for a while and
    // must return the same image object, not just an equal one.
    auto firstPicture = first->image(), secondPicture = second->image();
    auto browser =
        overlay({PhotoBrowserModel::localImgWith(solidImage({640, 400}, ui::Color::red()), "甲", "一", first),
                 PhotoBrowserModel::localImgWith(solidImage({640, 400}, ui::Color::green()), "乙", "二", second)},
                0);
    EXPECT_TRUE(appStatus->isStatusBarHidden());
    EXPECT_EQ(browser->parentViewController(), root.get());
    auto flying = flyingView(*browser);
    ASSERT_TRUE(flying);
    // No time has passed since opening, so the presentation layer, which holds what an animation
    // currently shows, still stands on the thumbnail's frame.
    EXPECT_RECT_NEAR(flying->layer().presentation()->frame(), (ui::Rect{20, 100, 80, 80}));
    letTimePass(600);
    EXPECT_EQ(flyingView(*browser), nullptr) << "the flying view leaves when it has grown";
    EXPECT_DOUBLE_EQ(browser->mainCollectionView()->alpha(), 1);
    EXPECT_EQ(browser->photoBottomContentView()->countLabel()->text(), "1/2");
    EXPECT_EQ(browser->photoBottomContentView()->titleLabel()->text(), "甲");

    // Page to the second photo; the caption follows when the pager rests.
    input.swipe({280, 300}, ui::SwipeLeft, 240);
    letTimePass(1000);
    EXPECT_EQ(browser->page(), 1);
    EXPECT_EQ(browser->photoBottomContentView()->countLabel()->text(), "2/2");
    auto cell = page(*browser, 1);
    ASSERT_TRUE(cell);

    input.tap({160, 284});
    // This sum stops the clock while the photo is still flying back and the thumbnail is empty. A
    // longer wait could find the picture already put back, as it is after the next 1000 ms.
    letTimePass(350 + 200 + 50);
    EXPECT_EQ(second->image(), nullptr) << "the photo flies into its own thumbnail";
    EXPECT_EQ(first->image(), firstPicture);
    letTimePass(1000);
    EXPECT_EQ(second->image(), secondPicture) << "put back when the flight ends";
    EXPECT_EQ(browser->view()->superview(), nullptr);
    EXPECT_EQ(browser->parentViewController(), nullptr);
    EXPECT_FALSE(appStatus->isStatusBarHidden());
}

TEST_F(PhotoBrowserCollectionTest, DoubleTapZoomsInAndBackAndNeverCloses) {
    auto source = thumbnail({20, 100, 80, 80}, ui::Color::red());
    auto browser =
        overlay({PhotoBrowserModel::localImgWith(solidImage({640, 400}, ui::Color::red()), "", "", source)}, 0);
    letTimePass(600);
    auto cell = page(*browser, 0);
    ASSERT_TRUE(cell);
    auto scroll = cell->scrolllView();
    ASSERT_DOUBLE_EQ(scroll->zoomScale(), 0.5);
    // The zoom toggles between its limits, from the minimum of 0.5 to the maximum of 2.0 and back.
    // The third round shows that zooming out leaves the page ready to zoom in again.
    for (double expected : {2.0, 0.5, 2.0}) {
        input.tap({160, 284}, 2);
        letTimePass(1000);
        EXPECT_DOUBLE_EQ(scroll->zoomScale(), expected);
        EXPECT_TRUE(cell->doubleTap());
        EXPECT_NE(browser->view()->superview(), nullptr) << "a double tap never closes";
    }
}

TEST_F(PhotoBrowserCollectionTest, PushedBrowserTogglesItsControlsAndCloses) {
    struct Case {
        bool statusHiddenBefore;
        std::vector<bool> hiddenAfterTaps;
    };
    // What the first tap does depends on the status bar before the push: if it was visible the
    // controls get hidden, if it was already hidden they are showing after the tap. The second tap
    // gives the opposite in both cases.
    const Case cases[] = {
        {.statusHiddenBefore = false, .hiddenAfterTaps = {true, false}},
        {.statusHiddenBefore = true, .hiddenAfterTaps = {false, true}},
    };
    for (const Case& c : cases) {
        ui::Application::shared()->setStatusBarHidden(c.statusHiddenBefore);
        auto nav = ui::ViewController::make<ui::NavigationController>(ui::ViewController::make<ui::ViewController>());
        window->setRootViewController(nav);
        letTimePass(100);
        auto browser = ui::ViewController::make<PhotoBrowserCollectionVC>();
        browser->showType = PhotoBrowserCollectionVC::Pushed;
        browser->photoType = 1;
        browser->dataSources = {
            PhotoBrowserModel::localImgWith(solidImage({100, 100}, ui::Color::blue()), "", "", nullptr)};
        nav->pushViewController(browser, false);
        letTimePass(600);
        EXPECT_TRUE(nav->isNavigationBarHidden());
        EXPECT_TRUE(ui::Application::shared()->isStatusBarHidden());
        auto close = browser->dismissBtn(), save = browser->saveButton();
        EXPECT_EQ(close->superview(), browser->view().get());
        EXPECT_EQ(save->superview(), browser->view().get());
        EXPECT_RECT_NEAR(save->frame(), (ui::Rect{280, 0, 40, 40}));
        for (bool hidden : c.hiddenAfterTaps) {
            input.tap({160, 300});
            letTimePass(1000);
            EXPECT_EQ(browser->photoBottomContentView()->isHidden(), hidden) << c.statusHiddenBefore;
            EXPECT_EQ(close->isHidden(), hidden);
            EXPECT_EQ(save->isHidden(), hidden);
        }
        // The second case ends its taps with the controls hidden, and a hidden button takes no
        // touch. One more tap on the page brings the close button back; the first case skips this.
        if (close->isHidden()) {
            input.tap({160, 300});
            letTimePass(1000);
        }
        ASSERT_TRUE(tap(*close));
        letTimePass(1000);
        EXPECT_EQ(nav->topViewController().get() == browser.get(), false);
        EXPECT_FALSE(nav->isNavigationBarHidden());
        EXPECT_FALSE(ui::Application::shared()->isStatusBarHidden()) << "closing always shows the status bar";
    }
}

TEST_F(PhotoBrowserCollectionTest, NewPhotosFillThePagerBeforeItScrollsToTheShownOne) {
    auto nav = ui::ViewController::make<ui::NavigationController>(ui::ViewController::make<ui::ViewController>());
    window->setRootViewController(nav);
    letTimePass(100);
    auto local = [](ui::Color color) {
        return PhotoBrowserModel::localImgWith(solidImage({100, 100}, color), "", "", nullptr);
    };
    auto browser = ui::ViewController::make<PhotoBrowserCollectionVC>();
    browser->showType = PhotoBrowserCollectionVC::Pushed;
    // Starting with one photo makes the order of steps matter: a pager that still counts one item
    // has no item 2 to scroll to.
    browser->dataSources = {local(ui::Color::blue())};
    nav->pushViewController(browser, false);
    letTimePass(600);
    auto pager = browser->mainCollectionView();
    ASSERT_EQ(pager->numberOfItemsInSection(0), 1);

    // Three photos, the last one shown: the pager holds them all and stands on it at once.
    browser->showIndex = 2;
    browser->updateForNewDataSource({local(ui::Color::red()), local(ui::Color::green()), local(ui::Color::white())});
    EXPECT_EQ(pager->numberOfItemsInSection(0), 3);
    // Pages are as wide as the pager, so item 2 starts at two widths. The same check after 600 ms
    // shows that no later layout moves the pager away.
    EXPECT_DOUBLE_EQ(pager->contentOffset().x, 2 * pager->bounds().width());
    letTimePass(600);
    EXPECT_DOUBLE_EQ(pager->contentOffset().x, 2 * pager->bounds().width());
    auto shown = page(*browser, 2);
    ASSERT_TRUE(shown);
    EXPECT_DOUBLE_EQ(shown->frame().x(), pager->contentOffset().x);
}

TEST_F(PhotoBrowserCollectionTest, SaveButtonWritesTheShownPictureIntoThePhotoLibrary) {
    auto nav = ui::ViewController::make<ui::NavigationController>(ui::ViewController::make<ui::ViewController>());
    window->setRootViewController(nav);
    auto browser = ui::ViewController::make<PhotoBrowserCollectionVC>();
    browser->showType = PhotoBrowserCollectionVC::Pushed;
    browser->photoType = 1;
    browser->dataSources = {
        PhotoBrowserModel::localImgWith(solidImage({100, 100}, ui::Color::blue()), "", "", nullptr)};
    nav->pushViewController(browser, false);
    letTimePass(600);
    ASSERT_TRUE(tap(*browser->saveButton()));
    // The result is reported some time after the tap, so the success message is awaited before the
    // folder is read.
    ASSERT_TRUE(WAIT_FOR(byText("已保存到相册") != nullptr));
    EXPECT_EQ(byText("保存图片错误"), nullptr);
    auto library = platform::PhotoLibrary::sharedPhotoLibrary();
    size_t files = 0;
    // Directories are walked but not counted. A total of one also relies on the folder holding no
    // files before the save.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(library->folder()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);
}

// The back end is a member, so it exists before SetUp runs, and each test starts with its own.
class RemotePhotoBrowserTest : public PhotoBrowserCollectionTest {
protected:
    // The path must begin with a slash, since the address is just baseUrl followed by it. The type
    // is image/png whatever the bytes are, so broken bytes are announced as a picture too.
    std::string serve(const std::string& path, std::string bytes) {
        backend.serveFile(path, std::move(bytes), "image/png");
        return backend.baseUrl() + path;
    }
    TestBackend backend;
};

TEST_F(RemotePhotoBrowserTest, ThumbnailAndRingUntilTheFullPictureComes) {
    const std::string url = serve("/pics/full.png", solidImage({640, 400}, ui::Color::green())->pngData());
    // Taken before the browser opens, so that the download cannot finish while the thumbnail and
    // the ring are being checked.
    auto hold = backend.hold("/pics/full.png");
    auto source = thumbnail({20, 100, 80, 80}, ui::Color::red());
    auto thumb = solidImage({40, 40}, ui::Color::red());
    auto browser = overlay({PhotoBrowserModel::hostHDImgURLWith(url, thumb, "", "", source)}, 0, 1);
    auto flying = flyingView(*browser);
    ASSERT_TRUE(flying);
    EXPECT_EQ(flying->image(), thumb);
    EXPECT_EQ(flying->bounds().size, (ui::Size{120, 120})) << "a thumbnail grows to 120 x 120";
    letTimePass(600);
    auto cell = page(*browser, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->photoImageView()->image(), thumb);
    auto ring = cell->loadingView()->progressView();
    ASSERT_TRUE(ring);
    // While loading, the progress view sits in the scroll view and scrolling is off. Once the
    // picture is there the view is removed and scrolling comes back; after a failure it sits in
    // the cell itself, as the next test checks.
    EXPECT_EQ(cell->loadingView()->superview(), cell->scrolllView().get());
    EXPECT_EQ(ring->superview(), cell->loadingView().get());
    EXPECT_FLOAT_EQ(ring->progress(), 0.0001f);
    EXPECT_FALSE(cell->scrolllView()->isScrollEnabled());

    hold.release();
    // This compares image objects, not their content: the page counts as changed once it holds
    // something other than the thumbnail.
    ASSERT_TRUE(WAIT_FOR(cell->photoImageView()->image() != thumb));
    EXPECT_EQ(cell->photoImageView()->image()->size(), (ui::Size{640, 400}));
    EXPECT_EQ(cell->loadingView()->superview(), nullptr);
    EXPECT_TRUE(cell->scrolllView()->isScrollEnabled());
    EXPECT_RECT_NEAR(cell->photoImageView()->frame(), (ui::Rect{0, 184, 320, 200}));
}

TEST_F(RemotePhotoBrowserTest, MissingOrBrokenPicturesShowTheFailureOverTheThumbnail) {
    struct Case {
        const char* name;
        std::function<std::string()> url;
    };
    // The cases go wrong at different points, namely the answer, the decoding and the address
    // itself, but must end in the same message. The URLs are functions so that the broken file is
    // served only when its case runs.
    const Case cases[] = {
        {.name = "not found", .url = [&] { return backend.baseUrl() + "/pics/none.png"; }},
        {.name = "corrupt bytes", .url = [&] { return serve("/pics/bad.png", "\x89PNG not really a picture"); }},
        {.name = "not a web address", .url = [] { return std::string("../../Documents/secret.png"); }},
    };
    for (const Case& c : cases) {
        auto thumb = solidImage({40, 40}, ui::Color::red());
        auto browser = overlay({PhotoBrowserModel::hostHDImgURLWith(c.url(), thumb, "", "", nullptr)}, 0, 1);
        letTimePass(600);
        auto cell = page(*browser, 0);
        ASSERT_TRUE(cell) << c.name;
        ASSERT_TRUE(WAIT_FOR(cell->loadingView()->failureLabel() != nullptr)) << c.name;
        EXPECT_EQ(cell->loadingView()->superview(), cell.get()) << c.name;
        EXPECT_EQ(cell->loadingView()->failureLabel()->text(), "网络不给力，图片下载失败");
        EXPECT_EQ(cell->photoImageView()->image(), thumb) << c.name << ": the thumbnail stays";
        browser->dismissPrepareAnimated(false);
        letTimePass(100);
    }
}

TEST_F(RemotePhotoBrowserTest, ZoomInStartsFromTheCachedPictureOrABlackSquare) {
    const std::string cachedURL = backend.baseUrl() + "/pics/cached.png";
    // The back end serves nothing at this address, so the blue picture can only come from the
    // cache, where it is stored under the full URL.
    platform::ImageCache::sharedImageCache()->storeImage(solidImage({640, 400}, ui::Color::blue()), cachedURL);
    struct Case {
        const char* name;
        std::string url;
        ui::Size grown;
        ui::Color colour;
    };
    // The models carry no thumbnail here. The cached 640 x 400 picture therefore grows to its
    // shown size of 320 x 200, and with nothing cached a black square of 120 x 120 flies instead.
    const Case cases[] = {
        {.name = "cached", .url = cachedURL, .grown = {320, 200}, .colour = ui::Color::blue()},
        {.name = "nothing",
         .url = backend.baseUrl() + "/pics/none.png",
         .grown = {120, 120},
         .colour = ui::Color::black()},
    };
    for (const Case& c : cases) {
        auto source = thumbnail({20, 100, 80, 80}, ui::Color::red());
        auto browser = overlay({PhotoBrowserModel::hostHDImgURLWith(c.url, nullptr, "", "", source)}, 0, 1);
        auto flying = flyingView(*browser);
        ASSERT_TRUE(flying) << c.name;
        EXPECT_EQ(flying->bounds().size, c.grown) << c.name;
        const auto img = flying->image();
        ASSERT_TRUE(img);
        EXPECT_EQ(img->pixel(2, 2), c.colour) << c.name;
        browser->dismissPrepareAnimated(false);
        letTimePass(600);
    }
}

}  // namespace
}  // namespace quv::test
