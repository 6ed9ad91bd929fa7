#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "images/NLImagePickerController.h"
#include "platform/devices/MediaSources.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "tests/images/PickerFixture.h"
#include "tests/support/Waiting.h"

using namespace platform::ui;

namespace quv::test {
namespace {

struct AlbumResults : NLImagePickerControllerDelegate {
    void imagePickerControllerWillFinishPickingMedia(NLImagePickerController&) override { log.push_back("will"); }
    void didFinishPickingMediaWithInfo(NLImagePickerController&, const platform::MediaInfo& info) override {
        log.push_back("one");
        single.push_back(info);
    }
    void didFinishPickingMediaWithInfo(NLImagePickerController&,
                                       const std::vector<platform::MediaInfo>& infos) override {
        log.push_back("many");
        multiple.push_back(infos);
    }
    void NLImagePickerControllerDidCancel(NLImagePickerController&) override { log.push_back("cancel"); }
    std::vector<std::string> log;
    std::vector<platform::MediaInfo> single;
    std::vector<std::vector<platform::MediaInfo>> multiple;
};

std::string referenceOf(const platform::MediaInfo& info) {
    const std::string url = std::any_cast<std::string>(info.at(NLImagePickerController::kReferenceURL));
    return url.substr(url.rfind('/') + 1);
}

class AlbumPickerTest : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        presenter = ViewController::make<ViewController>();
        window->setRootViewController(presenter);
        albumResults = std::make_shared<AlbumResults>();
        albumPicker = ViewController::make<NLImagePickerController>();
        albumPicker->delegate = albumResults;
    }
    // Opens the picker and waits until every album has been delivered: the
    // library walks one request after another, so the end of a further walk
    // reaches the main loop after the picker's last album.
    void show() {
        albumPicker->showOnViewController(*presenter);
        auto walked = std::make_shared<bool>(false);
        albumPicker->assetsLibrary->enumerateGroups(platform::AssetsGroupSavedPhotos,
                                                    [walked](std::shared_ptr<platform::AssetsGroup> group) {
                                                        if (!group) *walked = true;
                                                    },
                                                    {});
        ASSERT_TRUE(WAIT_FOR(*walked && albumPicker->navigationStack() != nullptr));
        letTimePass();
    }
    std::shared_ptr<NLAssetCollectionViewController> albumGrid() {
        auto stack = albumPicker->navigationStack();
        return stack ? std::dynamic_pointer_cast<NLAssetCollectionViewController>(stack->topViewController()) : nullptr;
    }
    std::shared_ptr<NLImagePickerAssetView> tileOf(long index) {
        auto g = albumGrid();
        if (!g) return nullptr;
        const long n = g->numberOfAssetsInRow();
        auto cell =
            std::dynamic_pointer_cast<NLImagePickerAssetCell>(g->tableView()->cellForRowAtIndexPath({0, index / n}));
        if (!cell) {
            g->tableView()->scrollToRowAtIndexPath({0, index / n}, TableViewScrollPosition::Top, false);
            g->tableView()->layoutIfNeeded();
            cell = std::dynamic_pointer_cast<NLImagePickerAssetCell>(
                g->tableView()->cellForRowAtIndexPath({0, index / n}));
        }
        return cell ? cell->tileAtIndex(index % n) : nullptr;
    }
    void tapTile(long index) {
        auto tile = tileOf(index);
        ASSERT_NE(tile, nullptr) << index;
        ASSERT_TRUE(tap(*tile)) << index;
        letTimePass(300);
    }
    // Taps the text where it shows (a label passes the touch to its row).
    bool tapText(const std::string& text) {
        for (const auto& w : Window::windows()) w->layoutIfNeeded();
        auto view = byText(text);
        if (!view) return false;
        tap(*view);
        return true;
    }
    std::string doneTitle() { return albumGrid()->doneBtn()->titleForState(StateNormal).value_or(""); }

    std::shared_ptr<ViewController> presenter;
    std::shared_ptr<AlbumResults> albumResults;
    std::shared_ptr<NLImagePickerController> albumPicker;
};

TEST_F(AlbumPickerTest, RefusedLibraryAsksWithTheBrandWordAndOpensTheSettings) {
    struct Case {
        platform::MediaAuthorization status;
        const char* edition;
        const char* brand;
    } cases[] = {
        {.status = platform::MediaAuthorization::Denied, .edition = "QuvSorvik", .brand = "Tessivo"},
        {.status = platform::MediaAuthorization::Restricted, .edition = "QuvKesmar", .brand = "KesmarSelvane"},
    };
    for (const auto& c : cases) {
        platform::Bundle::main().overrideInfo("CFBundleName", std::string(c.edition));
        platform::MediaSources::setPhotoLibraryAuthorization(c.status);
        albumPicker->showOnViewController(*presenter);
        letTimePass();
        auto alerts = AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->title(), "提示");
        EXPECT_EQ(alerts[0]->message(),
                  "请在设备的\"设置-隐私-照片\"中允许\"" + std::string(c.brand) + "\"访问你的照片");
        ASSERT_TRUE(tap(*EventInjector::findByText("前往设置", alerts[0].get())));
        letTimePass();
        EXPECT_EQ(presenter->presentedViewController(), nullptr);
    }
    EXPECT_EQ(Application::shared()->openedURLs(),
              (std::vector<std::string>{"prefs:root=Privacy&path=Photos", "prefs:root=Privacy&path=Photos"}));
}

TEST_F(AlbumPickerTest, OpensOnTheFirstAlbumsGridOfFourTilesWithMargin2AndASummary) {
    albumPicker->allowsMultipleSelection = true;
    show();
    auto g = albumGrid();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->title(), "Camera Roll");
    EXPECT_EQ(g->numberOfAssetsInRow(), 4);
    EXPECT_DOUBLE_EQ(g->margin(), 2);
    EXPECT_DOUBLE_EQ(g->assetCellHeight(), 80.5);
    // Five photos (the video is filtered out): two tile rows and the summary.
    EXPECT_EQ(g->tableView()->numberOfRowsInSection(0), 3);
    g->tableView()->scrollToRowAtIndexPath({0, 2}, TableViewScrollPosition::Bottom, false);
    g->tableView()->layoutIfNeeded();
    ASSERT_NE(g->footerView(), nullptr);
    EXPECT_EQ(g->footerView()->titleLabel->text(), "共5张照片");
    auto second = tileOf(1);
    ASSERT_NE(second, nullptr);
    EXPECT_DOUBLE_EQ(second->frame().x(), 78.5 + 2);
    EXPECT_DOUBLE_EQ(second->frame().y(), 2);
    EXPECT_TRUE(tileOf(5) == nullptr || tileOf(5)->isHidden());
    EXPECT_EQ(doneTitle(), "选取(0/0)");
    EXPECT_FALSE(g->doneBtn()->isEnabled());

    // The album list one step back: albums with photos, counts under the filter.
    albumPicker->navigationStack()->popViewController(false);
    letTimePass();
    ASSERT_EQ(albumPicker->tableView()->numberOfRowsInSection(0), 2);
    auto row =
        std::dynamic_pointer_cast<NLImagePickerGroupCell>(albumPicker->tableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->titleLabel->text(), "Holiday");

    EXPECT_EQ(row->countLabel->text(), "(2)");
}

TEST_F(AlbumPickerTest, TicksAreSharedAcrossAlbumsAndTheResultIsAnArrayInTickOrder) {
    albumPicker->allowsMultipleSelection = true;
    show();
    tapTile(2);
    tapTile(0);
    EXPECT_EQ(doneTitle(), "选取(2/0)");
    EXPECT_TRUE(albumGrid()->doneBtn()->isEnabled());
    albumPicker->navigationStack()->popViewController(false);
    letTimePass();
    ASSERT_TRUE(tapText("Holiday"));
    letTimePass();
    ASSERT_EQ(albumGrid()->title(), "Holiday");
    tapTile(1);
    EXPECT_EQ(doneTitle(), "选取(3/0)");
    albumPicker->navigationStack()->popViewController(false);
    letTimePass();
    tapText("Camera Roll");
    letTimePass();
    EXPECT_FALSE(tileOf(2)->overlayImageView->isHidden());
    EXPECT_TRUE(tileOf(1)->overlayImageView->isHidden());
    tapTile(2);  // a tap on a ticked tile always unticks it
    EXPECT_EQ(doneTitle(), "选取(2/0)");
    ASSERT_TRUE(tap(*albumGrid()->doneBtn()));
    ASSERT_EQ(albumResults->multiple.size(), 1u);
    std::vector<std::string> files;
    for (const auto& info : albumResults->multiple[0]) files.push_back(referenceOf(info));
    EXPECT_EQ(files, (std::vector<std::string>{"IMG_0001.jpg", "hill.jpg"}));
    EXPECT_EQ(albumResults->log, (std::vector<std::string>{"will", "many"}));
    // The picker never dismisses itself.
    EXPECT_NE(presenter->presentedViewController(), nullptr);
}

TEST_F(AlbumPickerTest, LimitsOfTheGridAndASinglePick) {
    struct Case {
        bool multiple;
        uint64_t minimum, maximum;
        std::vector<long> taps;
        std::string title;
        bool doneEnabled;
        std::optional<std::string> alert;
    } cases[] = {
        {.multiple = true, .minimum = 2, .maximum = 0, .taps = {0}, .title = "选取(0/0)", .doneEnabled = false},
        {.multiple = true, .minimum = 2, .maximum = 0, .taps = {0, 1}, .title = "选取(2/0)", .doneEnabled = true},
        {.multiple = true,
         .minimum = 0,
         .maximum = 3,
         .taps = {0, 1, 2, 3},
         .title = "选取(3/3)",
         .doneEnabled = true,
         .alert = "最多只能选择3张照片"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        albumPicker = ViewController::make<NLImagePickerController>();
        albumPicker->delegate = albumResults;
        albumPicker->allowsMultipleSelection = c.multiple;
        albumPicker->limitsMinimumNumberOfSelection = c.minimum > 0;
        albumPicker->minimumNumberOfSelection = c.minimum;
        albumPicker->limitsMaximumNumberOfSelection = c.maximum > 0;
        albumPicker->maximumNumberOfSelection = c.maximum;
        show();
        std::optional<std::string> alert;
        for (long t : c.taps) {
            tapTile(t);
            if (!AlertView::visibleAlerts().empty()) {
                EXPECT_EQ(AlertView::visibleAlerts().back()->title(), "温馨提示");
                alert = dismissAlert();
            }
        }
        EXPECT_EQ(doneTitle(), c.title);
        EXPECT_EQ(albumGrid()->doneBtn()->isEnabled(), c.doneEnabled);
        EXPECT_EQ(alert, c.alert);
        presenter->dismissViewController(false);
        letTimePass();
    }
    // Single selection: a tap picks one dictionary at once.
    albumPicker = ViewController::make<NLImagePickerController>();
    albumPicker->delegate = albumResults;
    show();
    tapTile(4);
    ASSERT_EQ(albumResults->single.size(), 1u);
    EXPECT_EQ(referenceOf(albumResults->single[0]), "IMG_0005.png");
    EXPECT_EQ(std::any_cast<std::string>(albumResults->single[0].at(NLImagePickerController::kPhotoName)),
              "public.png");
    EXPECT_EQ(std::any_cast<std::string>(albumResults->single[0].at(NLImagePickerController::kMediaType)),
              "public.image");
    EXPECT_NE(
        std::any_cast<std::shared_ptr<Image>>(albumResults->single[0].at(NLImagePickerController::kOriginalImage)),
        nullptr);
}

TEST_F(AlbumPickerTest, PreviewUntickLeavesTheSetAndDoneCountsTheRest) {
    albumPicker->allowsMultipleSelection = true;
    show();
    for (long t : {0, 1, 2}) tapTile(t);
    ASSERT_TRUE(tap(*albumGrid()->previewBtn()));
    letTimePass();
    auto stack = albumPicker->navigationStack();
    ASSERT_NE(stack, nullptr);
    auto top = stack->topViewController();
    auto browser = std::dynamic_pointer_cast<platform::PhotoBrowser>(top);
    ASSERT_NE(browser, nullptr);
    browser->setCurrentPhotoIndex(1);
    letTimePass();
    ASSERT_NE(browser->checkButton(), nullptr);
    ASSERT_TRUE(tap(*browser->checkButton()));
    albumPicker->navigationStack()->popViewController(false);
    letTimePass();
    EXPECT_EQ(doneTitle(), "选取(2/0)");
    ASSERT_TRUE(tap(*albumGrid()->doneBtn()));
    ASSERT_EQ(albumResults->multiple.size(), 1u);
    std::vector<std::string> files;
    for (const auto& info : albumResults->multiple[0]) files.push_back(referenceOf(info));
    EXPECT_EQ(files, (std::vector<std::string>{"IMG_0001.jpg", "IMG_0003.jpg"}));
}

TEST_F(AlbumPickerTest, AFirstAlbumWithoutVideosOpensTheListWhichFillsAsAlbumsArrive) {
    const auto folder = platform::sandbox::root() / platform::PhotoLibrary::kDefaultFolderName;
    std::filesystem::remove(folder / "Camera Roll" / "MOV_0006.mov");
    std::ofstream(folder / "Holiday" / "clip.mov", std::ios::binary) << movieWithDuration(3600);
    albumPicker->filterType = 2;
    show();
    auto stack = albumPicker->navigationStack();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->topViewController(), albumPicker);
    WAIT_FOR(albumPicker->tableView()->numberOfRowsInSection(0) == 1);
    ASSERT_EQ(albumPicker->tableView()->numberOfRowsInSection(0), 1);
    ASSERT_TRUE(tapText("Holiday"));
    letTimePass();
    auto g = albumGrid();
    ASSERT_NE(g, nullptr);
    auto clip = tileOf(0);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->videoInfoView->isHidden());
    EXPECT_EQ(clip->videoInfoView->durationLabel->text(), "1:00:00");
}

TEST(AlbumPickerPieces, VideoBarDurations) {
    auto bar = View::make<NLImagePickerVideoInfoView>(Rect{0, 0, 78.5, 17});
    struct Case {
        double seconds;
        std::string text;
    } cases[] = {
        {.seconds = 60, .text = "1:00"},         {.seconds = 3599, .text = "59:59"},
        {.seconds = 3600, .text = "1:00:00"},    {.seconds = 61, .text = "1:01"},
        {.seconds = 216000, .text = "1:01"},     {.seconds = -1, .text = "1:01"},
        {.seconds = 215999, .text = "59:59:59"},
    };
    for (const auto& c : cases) {
        bar->setDuration(c.seconds);
        EXPECT_EQ(bar->durationLabel->text(), c.text) << c.seconds;
    }
}

TEST_F(AlbumPickerTest, ARowShowsAsManyTilesAsItHasAssets) {
    show();
    auto assets = albumGrid()->assets();
    auto cell = View::make<NLImagePickerAssetCell>("AssetCell", Size{78.5, 78.5}, 4, 2);
    cell->setAssets({assets[0], assets[1]});
    std::vector<bool> hidden;
    for (long i = 0; i < 4; ++i) hidden.push_back(cell->tileAtIndex(i)->isHidden());
    EXPECT_EQ(hidden, (std::vector<bool>{false, false, true, true}));
    cell->setAssets({assets[0], assets[1], assets[2], assets[3]});
    for (long i = 0; i < 4; ++i) EXPECT_FALSE(cell->tileAtIndex(i)->isHidden());
    EXPECT_DOUBLE_EQ(cell->tileAtIndex(3)->frame().x(), 3 * 80.5);
}

}  // namespace
}  // namespace quv::test
