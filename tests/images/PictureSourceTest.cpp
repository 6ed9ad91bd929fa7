// The picture source every composer opens its pictures through: the limits
// it names, "attached" heard once per pick and "cancelled" once per camera or
// album closed without a picture, on a screen over a virtual clock, through
// the event layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "images/DataManager.h"
#include "images/PictureSource.h"
#include "images/UIImageAsset.h"
#include "platform/devices/ImagePickerController.h"
#include "platform/devices/MediaSources.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ViewController.h"
#include "tests/images/PickerFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using From = PictureSource::From;

// What a composer heard from its source.
struct HeardPictures {
    struct Attached {
        PictureSource::Pictures pictures;
        From from;
        // Whether the screen still presented the camera or the album then.
        bool pickerShown;
    };
    // A list rather than a single value, so that a second hand-over of the same pick shows as a
    // size of 2 instead of overwriting the first.
    std::vector<Attached> attached;
    int cancelled = 0;
    int full = 0;
};

// Puts a plain screen in the window and makes the camera available, so that a source can present
// the camera or an album over it. The callbacks of each source write into the members of the
// fixture, which therefore has to outlive every callback.
class PictureSourceTest : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        platform::MediaSources::setCameraAuthorization(platform::MediaAuthorization::Authorized);
        platform::MediaSources::setAvailableMediaTypes(platform::MediaSourceType::Camera,
                                                       {platform::MediaSources::kImage});
        platform::MediaSources::setCameraDeviceAvailable(platform::CameraDevice::Front, true);
        platform::MediaSources::setCameraDeviceAvailable(platform::CameraDevice::Rear, true);
        screen = ui::ViewController::make<ui::ViewController>();
        window->setRootViewController(screen);
        letTimePass(100);
    }
    void TearDown() override {
        // The camera picture is set through a static function and would carry over into the next
        // case if it weren't cleared.
        platform::ImagePickerController::setCameraPictureFile({});
        PickerTest::TearDown();
    }

    // A source of those limits that records into `heard`, holding `held` pictures and saying when full
    // only where `saysFull`.
    std::shared_ptr<PictureSource> sourceOf(PictureSource::Limits limits, bool saysFull = true) {
        // The count is read from the member at each call, not copied when the source is made. A
        // case can change `held` later and the source sees the new number.
        limits.held = [this] { return held; };
        if (saysFull) limits.whenFull = [this] { ++heard.full; };
        return PictureSource::make(std::move(limits),
                                   {.attached =
                                        [this](const PictureSource::Pictures& pictures, From from) {
                                            heard.attached.push_back({pictures, from, presented() != nullptr});
                                        },
                                    .cancelled = [this] { ++heard.cancelled; }});
    }
    std::shared_ptr<platform::ImagePickerController> presented() const {
        return std::dynamic_pointer_cast<platform::ImagePickerController>(screen->presentedViewController());
    }
    // Writes the picture to a file and names it as what the camera will take. A failed ASSERT only
    // leaves this helper, so the case itself would go on.
    void cameraTakes(ui::Size size) {
        const auto file = platform::sandbox::tmp() / "taken.png";
        ASSERT_TRUE(solidImage(size, ui::Color::withRGB255(200, 90, 40))->writePNG(file));
        platform::ImagePickerController::setCameraPictureFile(file);
    }
    // Taps the button of that title in what the screen presents, once it shows there at rest, and
    // waits until what the tap started (a picker closing, a picture prepared) has ended.
    void tapInPicker(const std::string& title) {
        std::shared_ptr<ui::View> button;
        ASSERT_TRUE(waitFor("a button \"" + title + "\" in what the screen presents, at rest", [&] {
            auto picker = presented();
            if (!picker) return false;
            // Laid out before each search, so that the button has its final place when it is
            // tapped. The search is repeated on each poll, because a step such as 选取 appears only
            // after the one before it.
            picker->view()->layoutIfNeeded();
            button = ui::EventInjector::findByText(title, picker->view().get());
            return button != nullptr && nothingUnderWay();
        }));
        ASSERT_TRUE(tap(*button)) << title;
        WAIT_FOR(nothingUnderWay());
    }
    // Waits until the source has handed something over and what came with it (a picker closing) has
    // ended, so that a second hand-over would have been heard too.
    bool waitForAttached() {
        // The first result is kept and the second wait runs regardless, so the method tells
        // whether anything was heard and not whether all came to rest.
        const bool heardOne = WAIT_FOR(!heard.attached.empty());
        WAIT_FOR(nothingUnderWay());
        return heardOne;
    }
    // Looks only at the direct subviews. An overlay that is hidden or has faded to alpha 0 counts
    // as gone even if it is still attached.
    static bool spinsIn(const ui::View& view) {
        for (const auto& sub : view.subviews()) {
            if (dynamic_cast<const ui::ProgressOverlay*>(sub.get()) && !sub->isHidden() && sub->alpha() > 0)
                return true;
        }
        return false;
    }
    // The model of a photo of the camera roll; one without a photo for "".
    AssetModelPtr modelOf(const std::string& file) {
        auto library = platform::PhotoLibrary::sharedPhotoLibrary();
        auto model = std::make_shared<ALAssetModel>();
        // With no asset, the model stands for a pick from which no picture can be made.
        if (file.empty()) return model;
        model->asset = library->assetForURL(
            library->urlForFile(library->folder() / platform::PhotoLibrary::kCameraRollFolder / file));
        return model;
    }

    std::shared_ptr<ui::ViewController> screen;
    size_t held = 0;
    HeardPictures heard;
};

// The picker's limit is the most minus what is held, 9 - 7 = 2, and never below zero: 5 held of 3
// gives 0, although `held` is unsigned and a plain subtraction would wrap. When full, whenFull
// decides: if it is set, it is called once and no picker opens; if not, the picker opens with a
// limit of 0.
TEST_F(PictureSourceTest, TheLibraryOffersWhatIsLeftAndAFullComposerOpensNoSource) {
    struct Case {
        const char* name;
        int64_t most;
        size_t held;
        bool saysFull;
        // The multi-photo picker's limit; none: no picker opens.
        std::optional<int64_t> limit;
        int full;
    } cases[] = {
        {.name = "room for two", .most = 9, .held = 7, .saysFull = true, .limit = 2, .full = 0},
        {.name = "an empty composer", .most = 1, .held = 0, .saysFull = true, .limit = 1, .full = 0},
        {.name = "full, and it says so", .most = 3, .held = 3, .saysFull = true, .limit = std::nullopt, .full = 1},
        {.name = "full without a word: the picker opens for none", .most = 3, .held = 3, .saysFull = false, .limit = 0},
        {.name = "more than the most: none left", .most = 3, .held = 5, .saysFull = false, .limit = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard = {};
        held = c.held;
        auto source = sourceOf({.most = c.most}, c.saysFull);
        EXPECT_EQ(source->isFull(), c.held >= static_cast<size_t>(c.most));
        source->openLibrary();
        // The picker opens at once or not at all.
        auto shown = picker();
        EXPECT_EQ(shown ? std::optional<int64_t>(shown->maxCountOfSelected()) : std::nullopt, c.limit);
        EXPECT_EQ(heard.full, c.full);
        if (shown) shown->dismiss();
        // Waits until the picker is gone, since picker() in the next round would otherwise find
        // this one and report its limit.
        ASSERT_TRUE(WAIT_FOR(!picker() && nothingUnderWay()));
    }
}

// Three ways in, refuseWhenFull, offerSources and openCamera, each report the full composer once,
// which makes 3. With the camera denied, the permission is checked before the count, so its alert
// shows and the number stays at 3.
TEST_F(PictureSourceTest, AFullComposerSaysSoForEverySourceOnceAndTheGateSpeaksFirst) {
    held = 1;
    auto source = sourceOf({.most = 1});
    EXPECT_TRUE(source->refuseWhenFull());
    source->offerSources(*screen, {});
    // Nothing is expected to happen, so there is nothing to wait for; time is let pass so that a
    // sheet shown late would be noticed.
    letTimePass(400);
    EXPECT_FALSE(byText("选择资源图片")) << "no sheet";
    source->openCamera(*screen);
    letTimePass(400);
    EXPECT_FALSE(presented()) << "no camera";
    EXPECT_EQ(heard.full, 3);

    platform::MediaSources::setCameraAuthorization(platform::MediaAuthorization::Denied);
    source->openCamera(*screen);
    ASSERT_TRUE(WAIT_FOR(!ui::AlertView::visibleAlerts().empty()));
    auto alerts = ui::AlertView::visibleAlerts();
    EXPECT_EQ(alerts.back()->title(), CameraCapture::kAccessTitle);
    EXPECT_EQ(heard.full, 3) << "the gate's alert, not the full one";
    EXPECT_TRUE(heard.attached.empty());
}

// The same picture of 300 x 150 goes through each setting. Fitting within 100 scales both sides by
// a third to 100 x 50, and the editing step crops to a square on the shorter side, 150 x 150. The
// picture is handed over while the camera is still presented, except with preparedAfterClosing,
// where the camera has to be gone first.
TEST_F(PictureSourceTest, TheCameraHandsItsPictureOverOnceAsTheComposerAsks) {
    struct Case {
        const char* name;
        PictureSource::Limits limits;
        // The steps in the camera after the shutter.
        std::vector<std::string> steps;
        ui::Size kept;
        bool closedFirst;
    } cases[] = {
        {.name = "as taken", .limits = {}, .kept = {300, 150}, .closedFirst = false},
        {.name = "fitted", .limits = {.fitWithin = 100}, .kept = {100, 50}, .closedFirst = false},
        {.name = "edited into its square",
         .limits = {.cameraEdits = true},
         .steps = {"选取"},
         .kept = {150, 150},
         .closedFirst = false},
        {.name = "prepared as sent after the camera has closed",
         .limits = {.preparedAfterClosing = true},
         .kept = {300, 150},
         .closedFirst = true},
    };
    cameraTakes({300, 150});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard = {};
        auto source = sourceOf(c.limits);
        source->openCamera(*screen);
        ASSERT_NO_FATAL_FAILURE(tapInPicker("拍照"));
        for (const auto& step : c.steps) {
            ASSERT_NO_FATAL_FAILURE(tapInPicker(step));
        }
        ASSERT_TRUE(waitForAttached());
        ASSERT_EQ(heard.attached.size(), 1u) << "heard once";
        const auto& attached = heard.attached.front();
        EXPECT_EQ(attached.from, From::Camera);
        ASSERT_EQ(attached.pictures.size(), 1u);
        ASSERT_TRUE(attached.pictures.front());
        EXPECT_NEAR(attached.pictures.front()->size().width, c.kept.width, 0.5);
        EXPECT_NEAR(attached.pictures.front()->size().height, c.kept.height, 0.5);
        EXPECT_EQ(attached.pickerShown, !c.closedFirst);
        EXPECT_FALSE(presented()) << "the camera closed";
        EXPECT_EQ(heard.cancelled, 0);
    }
}

// Room is checked twice, on opening and again when the picture arrives. One of two is held as the
// camera opens, and the last place is filled before the shutter, so the picture is dropped, the
// full callback is heard once and the camera closes all the same.
TEST_F(PictureSourceTest, ACameraPictureForAComposerFilledMeanwhileIsRefused) {
    cameraTakes({300, 150});
    auto source = sourceOf({.most = 2});
    held = 1;
    source->openCamera(*screen);
    held = 2;
    ASSERT_NO_FATAL_FAILURE(tapInPicker("拍照"));
    EXPECT_EQ(heard.full, 1);
    EXPECT_TRUE(heard.attached.empty());
    EXPECT_FALSE(presented());
}

// The album gives the original of 40 x 20 even after the editing step, and even with cameraEdits
// set, which concerns only the camera. Whether the album shows that step is passed with each
// opening.
TEST_F(PictureSourceTest, TheAlbumHandsOverItsOriginalPictureOnce) {
    for (bool edits : {false, true}) {
        SCOPED_TRACE(edits ? "with the editing step" : "without it");
        heard = {};
        auto source = sourceOf({.cameraEdits = true});
        auto album = source->openAlbum(*screen, platform::MediaSourceType::SavedPhotosAlbum, edits);
        // A photo can be chosen only once the album is presented and at rest, so the wait comes
        // before choosePhotoAtIndex.
        ASSERT_TRUE(WAIT_FOR(presented() == album && nothingUnderWay()));
        EXPECT_EQ(album->sourceType, platform::MediaSourceType::SavedPhotosAlbum);
        album->choosePhotoAtIndex(0);
        if (edits) {
            ASSERT_NO_FATAL_FAILURE(tapInPicker("选取"));
        }
        ASSERT_TRUE(waitForAttached());
        ASSERT_EQ(heard.attached.size(), 1u);
        EXPECT_EQ(heard.attached.front().from, From::Album);
        ASSERT_EQ(heard.attached.front().pictures.size(), 1u);
        EXPECT_EQ(heard.attached.front().pictures.front()->size(), (ui::Size{40, 20})) << "not the square";
        EXPECT_FALSE(presented());
    }
}

// The count must be exactly 1: the tap on 取消 and the closing that follows it must not each report
// a cancel.
TEST_F(PictureSourceTest, ClosingTheCameraOrTheAlbumIsHeardOnceAsCancelled) {
    cameraTakes({300, 150});
    struct Case {
        const char* name;
        bool camera;
    } cases[] = {{.name = "the camera", .camera = true}, {.name = "the album", .camera = false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard = {};
        auto source = sourceOf({});
        if (c.camera) {
            source->openCamera(*screen);
        } else {
            source->openAlbum(*screen, platform::MediaSourceType::PhotoLibrary, false);
        }
        ASSERT_NO_FATAL_FAILURE(tapInPicker("取消"));
        EXPECT_EQ(heard.cancelled, 1);
        EXPECT_TRUE(heard.attached.empty());
        EXPECT_FALSE(presented());
    }
}

// The order of ticking decides, not the order in the grid: item 3 is ticked before item 0 and has
// to arrive first.
TEST_F(PictureSourceTest, LibraryPicksArriveOnceInThePickersOrder) {
    auto source = sourceOf({.most = 9});
    source->openLibrary();
    ASSERT_TRUE(WAIT_FOR(grid() && grid()->groupModel() && nothingUnderWay()));
    // A later photo first.
    ASSERT_NO_FATAL_FAILURE(tick(3));
    ASSERT_NO_FATAL_FAILURE(tick(0));
    // A copy, taken before the done button is tapped, so that the expected order doesn't depend on
    // what happens to the shared selection as the picker closes.
    const auto chosen = DataManager::sharedDataManager()->selectedAssetArray;
    ASSERT_EQ(chosen.size(), 2u);
    ASSERT_TRUE(tap(*picker()->okBtn()));
    ASSERT_TRUE(waitForAttached());
    ASSERT_EQ(heard.attached.size(), 1u);
    EXPECT_EQ(heard.attached.front().from, From::Library);
    const auto& pictures = heard.attached.front().pictures;
    ASSERT_EQ(pictures.size(), 2u);
    for (size_t i = 0; i < chosen.size(); ++i) {
        auto expected = UIImageAsset::thumbnailForAsset(chosen[i]->asset, 1024);
        ASSERT_TRUE(expected);
        // Compares the encoded pictures byte for byte, which shows both that the right photo is in
        // that place and that it was prepared at a size of 1024.
        EXPECT_EQ(pictures[i]->pngData(), expected->pngData())
            << "the photo picked in that place: " << fileOf(chosen[i]);
    }
    EXPECT_FALSE(picker());
}

// The spinner shows from `least` picks on: two picks spin with 1 but not with 3. No picks start
// nothing, even with a `least` of 0, unless emptyPicksToo asks for it. A pick that gives no
// picture is different from no pick: it is prepared and heard as an empty list without
// emptyPicksToo.
TEST_F(PictureSourceTest, LibraryPicksSpinWhereAskedAndNothingPickedIsHeardOnlyWhereAsked) {
    struct Case {
        const char* name;
        size_t least;
        bool emptyPicksToo;
        std::vector<std::string> files;
        bool spins;
        // How many pictures are heard; none: nothing is.
        std::optional<size_t> pictures;
    } cases[] = {
        {.name = "two picks, a spinner from one",
         .least = 1,
         .files = {"IMG_0001.jpg", "IMG_0005.png"},
         .spins = true,
         .pictures = 2},
        {.name = "two picks, a spinner from three",
         .least = 3,
         .files = {"IMG_0001.jpg", "IMG_0005.png"},
         .pictures = 2},
        {.name = "nothing picked", .least = 0, .files = {}},
        {.name = "nothing picked, handed over", .least = 0, .emptyPicksToo = true, .spins = true, .pictures = 0},
        {.name = "only what gives no picture", .least = 0, .files = {""}, .spins = true, .pictures = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard = {};
        auto source =
            sourceOf({.most = 9,
                      .busy = {.over = PictureSource::Busy::Over::View, .view = screen->view(), .least = c.least},
                      .emptyPicksToo = c.emptyPicksToo});
        std::vector<AssetModelPtr> items;
        for (const auto& file : c.files) items.push_back(modelOf(file));
        source->libraryPicked(items, false);
        // Checked right after the call, before the clock moves on, so the spinner has to be up by
        // the time libraryPicked returns.
        EXPECT_EQ(spinsIn(*screen->view()), c.spins);
        if (c.pictures) {
            ASSERT_TRUE(waitForAttached());
        } else {
            letTimePass(800);  // nothing was started: a while passes and nothing is heard
        }
        EXPECT_FALSE(spinsIn(*screen->view())) << "the spinner goes with the preparation";
        ASSERT_EQ(heard.attached.size(), c.pictures ? 1u : 0u);
        if (c.pictures) {
            EXPECT_EQ(heard.attached.front().pictures.size(), *c.pictures);
            EXPECT_EQ(heard.attached.front().from, From::Library);
        }
    }
}

// The source is released while its picture is still being prepared. The callback must then stay
// silent, but the spinner has to be removed without the source, or it would stay over the window.
TEST_F(PictureSourceTest, ASourceGoneHearsNothingOfAPreparationStillRunning) {
    auto source = sourceOf({.busy = {.over = PictureSource::Busy::Over::Windows}});
    source->libraryPicked({modelOf("IMG_0001.jpg")}, true);
    source.reset();
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(heard.attached.empty());
    for (const auto& w : ui::Window::windows()) {
        EXPECT_FALSE(spinsIn(*w)) << "the window spinner is gone all the same";
    }
}

}  // namespace
}  // namespace quv::test
