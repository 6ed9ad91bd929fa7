/*
 * Drives the full-screen photo viewer and the picture address parser LoadImage through their
 * public calls, with a local test backend standing in for the picture server. The viewer tests
 * build photo items, open the viewer, let time pass and then read the page views' tags, images and
 * spinners. A view's tag is the index of the page it shows, and that is how the tests follow
 * recycling. Downloads run through the shared downloader and its cache, so tests seed that cache
 * or hold an answer back to fix the order of events. The LoadImage test needs neither window nor
 * backend.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperTheme.h"
#include "images/LoadImage.h"
#include "images/PictureSavingLook.h"
#include "images/ScrollViewImageViewController.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/ViewController.h"
#include "tests/images/RootScreenFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "views/popups/TextCopyImgSaveView.h"

using namespace platform::ui;

namespace quv::test {
namespace {

class PagingViewerTest : public RootScreenTest {
protected:
    // A model whose full-size picture is served in the colour (or not at all without one).
    std::shared_ptr<ImageModel> model(const std::string& name, std::optional<Color> colour) {
        // Without a colour the two addresses are still set but nothing is served for the full-size
        // one, so a download of it fails. The thumb is never served here; a test that wants one
        // puts it into the image cache under m->thumb.
        auto m = std::make_shared<ImageModel>();
        m->thumb = backend.baseUrl() + "/thumb/" + name + ".png";
        m->original = backend.baseUrl() + "/full/" + name + ".png";
        if (colour) backend.serveFile("/full/" + name + ".png", solidImage({64, 48}, *colour)->pngData());
        return m;
    }
    // Returns with the viewer already on screen: show() loads the view only after about a third of
    // a second, and the 400 ms wait covers that. Code that must act before the first request, such
    // as backend.hold(), has to run before this call.
    std::shared_ptr<ScrollViewImageViewController> open(std::vector<PhotoItem> photos, int64_t page) {
        auto viewer = ViewController::make<ScrollViewImageViewController>();
        viewer->setPhotoDataSource(std::move(photos));
        viewer->setCurrentPageIndex(page);
        viewer->show();
        letTimePass(400);
        return viewer;
    }
    static std::set<int64_t> visibleTags(const ScrollViewImageViewController& viewer) {
        std::set<int64_t> tags;
        for (const auto& v : viewer.visibleImageViews()) tags.insert(v->tag());
        return tags;
    }
    // Gives the view that shows the page now, or null if the page is not among the visible ones.
    // The pointer stays on the same view after paging, while the view's tag may change.
    static std::shared_ptr<ImageView> pageView(const ScrollViewImageViewController& viewer, int64_t index) {
        for (const auto& v : viewer.visibleImageViews())
            if (v->tag() == index) return v;
        return nullptr;
    }
    // Compares the encoded PNG bytes, so a separately loaded copy of the placeholder still counts
    // as equal. A view without an image, or a theme without the placeholder, gives false.
    static bool isPlaceholder(const ImageView& view) {
        auto placeholder = BaseHelperTheme::themeImageWithImageName(ScrollViewImageViewController::kPlaceholderName);
        return view.image() && placeholder && view.image()->pngData() == placeholder->pngData();
    }
    // Looks at direct subviews only. The tests use the spinner as the sign that a page is still
    // loading.
    static bool hasSpinner(const ImageView& view) {
        for (const auto& s : view.subviews())
            if (std::dynamic_pointer_cast<ActivityIndicatorView>(s)) return true;
        return false;
    }

    // GoogleTest builds a new fixture object for each test, so each test has its own backend. The
    // downloader's cache is shared, which is why the picture names differ between the tests that
    // download.
    TestBackend backend;
};

TEST_F(PagingViewerTest, ShowsAfterAThirdOfASecondPreparesTheTouchingPageAndFetchesTheNeighbours) {
    std::vector<PhotoItem> photos;
    for (int i = 0; i < 5; ++i) photos.push_back(model("p" + std::to_string(i), Color::blue()));
    auto viewer = ViewController::make<ScrollViewImageViewController>();
    viewer->setPhotoDataSource(photos);
    viewer->setCurrentPageIndex(1);
    viewer->show();
    // Brackets the delay from both sides: at 290 ms the view must not be loaded yet, at 310 ms it
    // must be.
    letTimePass(290);
    EXPECT_FALSE(viewer->isViewLoaded());
    letTimePass(20);
    ASSERT_TRUE(viewer->isViewLoaded());
    EXPECT_EQ(viewer->view()->superview(), window.get());
    EXPECT_EQ(viewer->parentViewController(), root.get());
    // With pages 320 wide, page 1 fills the pager from 320 to 640 and page 2 only touches its
    // right edge, yet page 2 already has a view.
    EXPECT_EQ(visibleTags(*viewer), (std::set<int64_t>{1, 2}));
    ASSERT_TRUE(backend.waitForRequests(4));
    std::set<std::string> asked;
    for (const auto& r : backend.requests()) asked.insert(r.path);
    // Two views are prepared, for pages 1 and 2, and their neighbours reach from page 0 to page 3.
    // Page 4 lies beyond that and must not be asked for.
    EXPECT_EQ(asked, (std::set<std::string>{"/full/p0.png", "/full/p1.png", "/full/p2.png", "/full/p3.png"}));

    // Paging on recycles the view of page 1 for page 3.
    auto pageOne = pageView(*viewer, 1);
    auto pager = viewer->scrollView();
    ASSERT_NE(pager, nullptr);
    ASSERT_NE(pageOne, nullptr);
    // Offset 640 is page 2, so pages 2 and 3 are needed and the view of page 1 becomes free.
    // Reused for page 3, it moves to x = 3 * 320 = 960.
    pager->setContentOffset({640, 0});
    EXPECT_EQ(visibleTags(*viewer), (std::set<int64_t>{2, 3}));
    EXPECT_EQ(pageOne->tag(), 3);
    EXPECT_RECT_NEAR(pageOne->frame(), (Rect{960, 0, 320, 568}));
    size_t pagesOnPager = 0;
    // Counts only page-sized subviews, each comparison adding 0 or 1. Two shows that recycling
    // left no extra page view behind in the pager.
    for (const auto& v : pager->subviews()) pagesOnPager += v->bounds().size == Size{320, 568};
    EXPECT_EQ(pagesOnPager, 2u);
}

TEST_F(PagingViewerTest, OnePhotoIsOnePageHoweverThePagerBounces) {
    // The photo is handed over as an image, not as a model with addresses, so there is nothing to
    // download and no spinner is expected.
    auto viewer = open({solidImage({40, 40}, Color::green())}, 0);
    auto pager = viewer->scrollView();
    ASSERT_NE(pager, nullptr);
    // -80 pulls past the left end and 60 past the right end of the single page. Neither may
    // produce a view for page -1 or page 1.
    for (double x : {-80.0, 0.0, 60.0, 0.0}) {
        pager->setContentOffset({x, 0});
        EXPECT_EQ(viewer->visibleImageViews().size(), 1u) << x;
    }
    auto only = pageView(*viewer, 0);
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(middleColour(*only), Color::green());
    EXPECT_FALSE(hasSpinner(*only));
}

TEST_F(PagingViewerTest, DownloadsEndInThePictureOrThePlaceholder) {
    struct Case {
        std::string name;
        std::optional<Color> served;  // none: not served (404)
        std::string corrupt;          // bytes served instead of a picture
        bool cachedThumb;
        bool placeholder;
    };
    // The name goes into both addresses, so one case cannot find a picture that another left in
    // the shared cache. "fine" goes from red thumb to blue picture, "missing" keeps the
    // placeholder throughout, and "corrupt" goes from red thumb to placeholder.
    const Case cases[] = {
        {.name = "fine", .served = Color::blue(), .corrupt = "", .cachedThumb = true, .placeholder = false},
        {.name = "missing", .served = std::nullopt, .corrupt = "", .cachedThumb = false, .placeholder = true},
        {.name = "corrupt",
         .served = std::nullopt,
         .corrupt = "not a picture",
         .cachedThumb = true,
         .placeholder = true},
    };
    for (const auto& c : cases) {
        auto m = model(c.name, c.served);
        // Here the request succeeds and claims to be a PNG, but the bytes do not decode. The
        // viewer must treat that like a failed download.
        if (!c.corrupt.empty()) backend.serveFile("/full/" + c.name + ".png", c.corrupt, "image/png");
        if (c.cachedThumb)
            platform::ImageDownloader::sharedDownloader()->imageCache().storeImage(solidImage({8, 8}, Color::red()),
                                                                                   m->thumb, false);
        // Must come before open(): the answer would otherwise arrive during its 400 ms wait, and
        // the state while loading could not be checked.
        auto hold = backend.hold("/full/" + c.name + ".png");
        auto viewer = open({m}, 0);
        auto page = pageView(*viewer, 0);
        ASSERT_NE(page, nullptr) << c.name;
        if (c.cachedThumb) {
            EXPECT_EQ(middleColour(*page), Color::red()) << c.name;
        } else {
            EXPECT_TRUE(isPlaceholder(*page)) << c.name;
        }
        EXPECT_TRUE(hasSpinner(*page)) << c.name;
        hold.release();
        // The spinner goes away on success and on failure alike, so one wait serves all cases
        // before the final image is compared.
        ASSERT_TRUE(WAIT_FOR(!hasSpinner(*page))) << c.name;
        if (c.placeholder) {
            EXPECT_TRUE(isPlaceholder(*page)) << c.name;
        } else {
            EXPECT_EQ(middleColour(*page), Color::blue()) << c.name;
        }
        viewer->hide();
        // Gives the closing viewer time to leave before the next case opens its own.
        letTimePass(1000);
    }
}

TEST_F(PagingViewerTest, AFullSizePictureTheCacheHoldsShowsAtOnce) {
    auto m = model("kept", std::nullopt);
    // The picture is stored under the full-size address, which the backend does not serve. Green
    // without a spinner can therefore only come from the cache, and the empty request list
    // confirms that the network was not used.
    platform::ImageDownloader::sharedDownloader()->imageCache().storeImage(solidImage({20, 20}, Color::green()),
                                                                           m->original, false);
    auto viewer = open({m}, 0);
    auto page = pageView(*viewer, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(middleColour(*page), Color::green());
    EXPECT_FALSE(hasSpinner(*page));
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(PagingViewerTest, ALateDownloadNeverLandsInAViewRecycledForAnotherPage) {
    auto first = model("late", Color::red());
    auto second = model("second", Color::green());
    auto third = model("third", Color::blue());
    // Keeps the red answer for page 0 pending while its view is given to another page.
    auto hold = backend.hold("/full/late.png");
    auto viewer = open({first, second, third}, 0);
    auto view = pageView(*viewer, 0);
    ASSERT_NE(view, nullptr);
    auto pager = viewer->scrollView();
    ASSERT_NE(pager, nullptr);
    pager->setContentOffset({320, 0});
    ASSERT_EQ(visibleTags(*viewer), (std::set<int64_t>{1, 2}));
    // Either remaining page may get the recycled view, so the expected colour follows from the tag
    // it now has: green for 1, blue for 2.
    ASSERT_TRUE(view->tag() == 1 || view->tag() == 2);
    const Color own = view->tag() == 1 ? Color::green() : Color::blue();
    // The view must show its own picture before the late one is let go. Otherwise the right
    // picture could arrive last and cover up a wrong one.
    ASSERT_TRUE(WAIT_FOR(middleColour(*view) == own));
    hold.release();
    ASSERT_TRUE(backend.waitForRequests(Route("/full/late.png"), 1));
    // Let the held answer arrive and be handed out.
    ASSERT_TRUE(WAIT_FOR(platform::ImageDownloader::sharedDownloader()->cachedImageExistsForURL(first->original)));
    // The cache entry shows that the download is done; the extra time lets its completion reach
    // the viewer before the colour is checked again.
    letTimePass(100);
    EXPECT_EQ(middleColour(*view), own);
}

TEST_F(PagingViewerTest, ATapClosesAFifthOfASecondLaterWithTheStatusBarAsBefore) {
    for (bool hiddenBefore : {false, true}) {
        Application::shared()->setStatusBarHidden(hiddenBefore);
        auto viewer = open({solidImage({40, 40}, Color::green())}, 0);
        EXPECT_TRUE(Application::shared()->isStatusBarHidden());
        // Only a weak pointer is kept, so the test itself does not keep the viewer alive and
        // expired() tells when the app has let it go.
        std::weak_ptr<ScrollViewImageViewController> weak = viewer;
        viewer.reset();
        input.tap({160, 284});
        // The times add up from the tap: at 190 ms nothing has changed, at 210 ms the view is
        // transparent and the status bar restored, at 980 ms the controller still exists, and at
        // 1020 ms it is gone.
        letTimePass(190);
        ASSERT_FALSE(weak.expired());
        EXPECT_DOUBLE_EQ(weak.lock()->view()->alpha(), 1.0);
        letTimePass(20);
        EXPECT_DOUBLE_EQ(weak.lock()->view()->alpha(), 0.0);
        EXPECT_EQ(Application::shared()->isStatusBarHidden(), hiddenBefore);
        letTimePass(770);
        EXPECT_FALSE(weak.expired());
        letTimePass(40);
        EXPECT_TRUE(weak.expired()) << hiddenBefore;
        EXPECT_TRUE(root->childViewControllers().empty());
    }
}

TEST_F(PagingViewerTest, ALongPressOffersSavingIntoThePhotoLibrary) {
    struct Case {
        bool libraryWritable;
        std::string prompt;
    };
    const Case cases[] = {
        {.libraryWritable = true, .prompt = ScrollViewImageViewController::kSavedText},
        {.libraryWritable = false, .prompt = ScrollViewImageViewController::kSaveFailedText},
    };
    for (const auto& c : cases) {
        const auto folder = platform::PhotoLibrary::sharedPhotoLibrary()->folder();
        std::filesystem::remove_all(folder);
        // A plain file at the folder's path keeps the library from creating its directory there,
        // which makes the save fail. The temporary stream is closed at the end of the statement.
        if (!c.libraryWritable) std::ofstream(folder) << "in the way";
        auto viewer = open({solidImage({40, 40}, Color::green())}, 0);
        input.longPress({160, 284}, platform::Duration(500));
        letTimePass(300);
        auto menu = MenuController::sharedMenuController();
        ASSERT_TRUE(menu->isMenuVisible()) << c.prompt;
        EXPECT_TRUE(viewer->isFirstResponder());
        auto pressed = pageView(*viewer, 0);
        ASSERT_NE(pressed, nullptr);
        // The long press has to remember the image of the pressed page, since the menu item is
        // tapped later and carries no picture itself.
        EXPECT_EQ(viewer->willSaveImage(), pressed->image());
        auto item = EventInjector::findByText(ScrollViewImageViewController::kSaveTitle, menu->menuView().get());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(menu->menuView()->subviews().size(), 1u);
        ASSERT_TRUE(tap(*item));
        EXPECT_FALSE(menu->isMenuVisible());
        // Waits for the prompt because the outcome of saving need not be known at the moment of
        // the tap. For a writable library the file count is read only after that.
        ASSERT_TRUE(WAIT_FOR(byText(c.prompt) != nullptr)) << c.prompt;
        if (c.libraryWritable) {
            // The folder was removed at the start of the case, so exactly one entry means that one
            // tap saved one picture.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "Camera Roll"), {}), 1);
        }
        viewer->hide();
        letTimePass(3000);
        std::filesystem::remove_all(folder);
    }
}

TEST_F(PagingViewerTest, TheSavingEditionUsesItsOwnLongPressPrompt) {
    // The edition is chosen by bundle name, so the override has to be in place before the long
    // press. The save card then appears in place of the menu.
    platform::Bundle::main().overrideInfo("CFBundleName", "QuvOrvin");
    auto viewer = open({solidImage({40, 40}, Color::green())}, 0);
    input.longPress({160, 284});
    letTimePass(500);
    EXPECT_FALSE(MenuController::sharedMenuController()->isMenuVisible());
    EXPECT_FALSE(
        inWindows([](const View& v) { return dynamic_cast<const TextCopyImgSaveView*>(&v) != nullptr; }).empty());
}

TEST_F(PagingViewerTest, EveryLookTakesALongPressThroughTheSaveCardOrTheMenu) {
    for (const auto& [name, row] : editionRows(PictureSavingLook::table())) {
        SCOPED_TRACE(name);
        platform::Bundle::main().overrideInfo("CFBundleName", name);
        // Compares addresses: current() must return the very row of the table that belongs to the
        // overridden name, not an equal copy.
        ASSERT_EQ(&PictureSavingLook::current(), row);
        auto viewer = open({solidImage({40, 40}, Color::green())}, 0);
        input.longPress({160, 284}, platform::Duration(500));
        letTimePass(300);
        EXPECT_EQ(MenuController::sharedMenuController()->isMenuVisible(), !row->saveCard);
        auto cards = inWindows([](const View& v) { return dynamic_cast<const TextCopyImgSaveView*>(&v) != nullptr; });
        EXPECT_EQ(cards.size(), row->saveCard ? 1u : 0u);
        // Clears whichever of the two appeared, so that the next edition does not count a card or
        // menu left from this one. The cast is sound because inWindows() kept only views that
        // passed the dynamic_cast.
        for (const auto& card : cards) static_cast<TextCopyImgSaveView&>(*card).tapCover();
        MenuController::sharedMenuController()->setMenuVisible(false, false);
        viewer->hide();
        letTimePass(3000);
    }
}

TEST(LoadImageTest, ReadsItsAddressesFromTheReplyDictionary) {
    struct Case {
        // A brace list of pairs that begin with a string becomes a JSON object, so the array case
        // is spelled out with json::array.
        nlohmann::json dictionary;
        bool made;
        std::optional<std::string> origin;
        std::optional<std::string> thumb;
    };
    // "avatar" wins over "original" and "avatarThumb" over "thumb": the first row yields "a", not
    // "o". One address is enough to make an object, as the third row shows with only a thumb. An
    // empty object or an array gives a null pointer.
    const Case cases[] = {
        {.dictionary = {{"original", "o"}, {"avatar", "a"}, {"thumb", "t"}}, .made = true, .origin = "a", .thumb = "t"},
        {.dictionary = {{"original", "o"}, {"thumb", ""}}, .made = true, .origin = "o", .thumb = std::nullopt},
        {.dictionary = {{"thumb", "t"}, {"avatarThumb", "at"}}, .made = true, .origin = std::nullopt, .thumb = "at"},
        {.dictionary = {{"original", "o"}, {"avatar", ""}}, .made = false, .origin = {}, .thumb = {}},
        {.dictionary = {{"original", ""}, {"thumb", nullptr}}, .made = false, .origin = {}, .thumb = {}},
        {.dictionary = nlohmann::json::object(), .made = false, .origin = {}, .thumb = {}},
        {.dictionary = nlohmann::json::array({"original"}), .made = false, .origin = {}, .thumb = {}},
    };
    for (const auto& c : cases) {
        auto made = LoadImage::initWithDictionary(c.dictionary);
        ASSERT_EQ(made != nullptr, c.made) << c.dictionary.dump();
        if (!made) continue;
        EXPECT_EQ(made->originPicURL, c.origin) << c.dictionary.dump();
        EXPECT_EQ(made->thumbPicURL, c.thumb) << c.dictionary.dump();
        // Parsing takes over the addresses only; both images start out null.
        EXPECT_EQ(made->originPicImage, nullptr);
        EXPECT_EQ(made->thumbPicImage, nullptr);
    }
}

}  // namespace
}  // namespace quv::test
