/*
 * Drives the photo browser with the send toolbar over five library photos and a delegate that
 * records what it is told. A tap on the check button passes through the delegate into its list of
 * selected photos, from which the browser takes the send count and the state of each page. Taps on
 * the toolbar itself arrive separately as pairs of tag and state. A last case, without the
 * browser, checks which addresses a photo loads from.
 */
#include <gtest/gtest.h>

#include "images/SendToolbarPhotoBrowser.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "tests/images/PickerFixture.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"

using namespace platform::ui;

namespace quv::test {
namespace {

// Five library photos, all selected at first; records every toolbar tap.
struct PreviewedPhotos : SendToolbarPhotoBrowserDelegate {
    long numberOfPhotosInPhotoBrowser(platform::PhotoBrowser&) override { return long(urls.size()); }
    std::shared_ptr<platform::PhotoBrowserPhoto> photoAtIndex(platform::PhotoBrowser&, long index) override {
        return platform::PhotoBrowserPhoto::photoWithURL(urls[size_t(index)]);
    }
    // This list is the only record of the selection on the test's side; the browser asks here for
    // the state and writes changes back through photoAtIndexSelectedChanged.
    bool isPhotoSelectedAtIndex(platform::PhotoBrowser&, long index) override { return selected[size_t(index)]; }
    void photoAtIndexSelectedChanged(platform::PhotoBrowser&, long index, bool on) override {
        selected[size_t(index)] = on;
    }
    void photoBrowserBtnClicked(SendToolbarPhotoBrowser&, Button& button) override {
        // Records the state at the moment of the call, so it shows whether the button was switched
        // before or after the report.
        taps.emplace_back(button.tag(), button.isSelected());
    }
    std::vector<std::string> urls;
    std::vector<bool> selected;
    std::vector<std::pair<int64_t, bool>> taps;
};

class SendToolbarTest : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        photos = std::make_shared<PreviewedPhotos>();
        auto library = platform::PhotoLibrary::sharedPhotoLibrary();
        for (const char* name : {"IMG_0001.jpg", "IMG_0002.jpg", "IMG_0003.jpg", "IMG_0004.jpg", "IMG_0005.png"})
            photos->urls.push_back(library->urlForFile(library->cameraRoll() / name));
        // Must be as long as `urls`, since the delegate indexes both with the same page number and
        // doesn't check the range.
        photos->selected.assign(5, true);
        auto root = ViewController::make<ViewController>();
        nav = ViewController::make<NavigationController>();
        nav->setViewControllers({root});
        window->setRootViewController(nav);
        browser = ViewController::make<SendToolbarPhotoBrowser>();
        // The delegate and the options are set before the push, so the browser has its photos and
        // knows which buttons to show when its view appears.
        browser->delegate = photos;
        browser->displayActionButton = false;
        browser->displaySelectionButtons = true;
        browser->enableSwipeToDismiss = false;
        browser->isShowBottom = true;
        browser->isWhetherByPhotoCompress = true;
        browser->setCurrentPhotoIndex(0);
        nav->pushViewController(browser, true);
        letTimePass();
    }
    void page(long index) {
        browser->setCurrentPhotoIndex(index);
        letTimePass();
    }
    std::string sendTitle() { return browser->doneBtn->titleForState(StateNormal).value_or(""); }

    std::shared_ptr<PreviewedPhotos> photos;
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<SendToolbarPhotoBrowser> browser;
};

// The pages are unticked out of order, 1, 3, 0, 2, 4, so the count can't come from the page
// number. It falls from 5 to 0, and only at 0 is the send button disabled.
TEST_F(SendToolbarTest, SendCountFollowsTheChecksAndPagingShowsEachPagesState) {
    ASSERT_NE(browser->checkButton(), nullptr);
    ASSERT_TRUE(waitFor("the first visible page with its picture", [&] {
        auto pages = browser->visiblePages();
        return !pages.empty() && pages.front()->imageView->image();
    }));
    EXPECT_EQ(sendTitle(), "发送（5）");
    EXPECT_TRUE(browser->realSizeBtn->isSelected());
    EXPECT_FALSE(browser->syncRow->isSelected());
    struct Step {
        long page;
        std::string title;
        bool enabled;
    } steps[] = {
        {.page = 1, .title = "发送（4）", .enabled = true},  {.page = 3, .title = "发送（3）", .enabled = true},
        {.page = 0, .title = "发送（2）", .enabled = true},  {.page = 2, .title = "发送（1）", .enabled = true},
        {.page = 4, .title = "发送（0）", .enabled = false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.page);
        page(s.page);
        EXPECT_TRUE(browser->checkButton()->isSelected());
        ASSERT_TRUE(tap(*browser->checkButton()));
        EXPECT_EQ(sendTitle(), s.title);
        EXPECT_EQ(browser->doneBtn->isEnabled(), s.enabled);
        EXPECT_FALSE(photos->selected[size_t(s.page)]);
    }
    // Unselected: the disabled grey; one photo again: enabled with 发送（1）.
    EXPECT_TRUE(near(*browser->doneBtn->backgroundColor(), Color::withWhite(NbButton::kDisabledGrey), 0.01));
    page(3);
    EXPECT_FALSE(browser->checkButton()->isSelected());
    tap(*browser->checkButton());
    EXPECT_EQ(sendTitle(), "发送（1）");
    EXPECT_TRUE(browser->doneBtn->isEnabled());
    // One check button serves all pages, so paging has to refresh it: page 1 is still unticked and
    // page 3 ticked again.
    page(1);
    EXPECT_FALSE(browser->checkButton()->isSelected());
    page(3);
    EXPECT_TRUE(browser->checkButton()->isSelected());
    // Ticking goes through photoAtIndexSelectedChanged only and must not be reported as a toolbar
    // tap.
    EXPECT_TRUE(photos->taps.empty());
}

// The tags are 1 for the sync row, 2 for the real size button and 3 for the done button. The sync
// row starts off, so two taps report true and then false; the real size button starts on, so its
// first tap reports false. The done button reports but never switches.
TEST_F(SendToolbarTest, EveryToolbarTapIsReportedWithTheNewState) {
    tap(*browser->syncRow);
    tap(*browser->syncRow);
    tap(*browser->realSizeBtn);
    tap(*browser->doneBtn);
    EXPECT_EQ(photos->taps, (std::vector<std::pair<int64_t, bool>>{{1, true}, {1, false}, {2, false}, {3, false}}));
    EXPECT_FALSE(browser->syncRow->isSelected());
    EXPECT_FALSE(browser->doneBtn->isSelected());
}

TEST(PhotoBrowserPhotos, OnlyLibraryAndWebAddressesLoad) {
    platform::ScopedVirtualClock clock;
    const auto outside = platform::sandbox::tmp() / "outside.png";
    ASSERT_TRUE(halvesImage({8, 8})->writePNG(outside));
    // The file exists and is a valid picture, so a null result means the address was refused. The
    // third address has the library's prefix, but its %2F decodes to a slash and the path would
    // climb out of the library folder.
    const std::string hostile[] = {
        "file://" + outside.string(),
        outside.string(),
        std::string(platform::PhotoLibrary::kURLPrefix) + "..%2Ftmp/outside.png",
        "",
    };
    for (const auto& url : hostile) {
        bool done = false;
        // Starts with a picture, so that null at the end can only have come from the callback and
        // not from a value never set.
        std::shared_ptr<Image> got = halvesImage({1, 1});
        platform::PhotoBrowserPhoto::photoWithURL(url)->loadUnderlyingImage([&](std::shared_ptr<Image> image) {
            got = image;
            done = true;
        });
        // The callback writes to locals of this round, so the round has to wait for it before they
        // go out of scope. A refused address still calls back, with null.
        WAIT_FOR(done);
        EXPECT_EQ(got, nullptr) << url;
    }
}

}  // namespace
}  // namespace quv::test
