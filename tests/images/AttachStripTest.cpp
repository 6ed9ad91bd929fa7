/*
 * Drives the photo strip through real taps and long presses in a window and checks its tile
 * layout, its delete buttons, its full-screen viewer, and the album and camera ways of adding
 * pictures. Each test builds a strip through the fixture, hangs it under one holder screen that is
 * also its delegate, and reads the result from the strip's subviews and its two photo lists. The
 * holder lives for a whole test while strips come and go per case, so its counters are compared
 * with a value taken beforehand. Camera access, camera devices and the camera's picture file are
 * static settings, which the tests that change them put back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "images/NbImagePickerViewController.h"
#include "images/PhotosCollectionView.h"
#include "platform/devices/ImagePickerController.h"
#include "platform/devices/MediaSources.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "tests/views/ViewsFixture.h"

using namespace platform::ui;

namespace quv::test {
namespace {

// The composing screen that holds the strip.
class HolderScreen : public ViewController, public PhotosCollectionViewDelegate {
public:
    // Takes its copy of the list at the moment of the call, so comparing it later with the strip's
    // own list shows that the strip had stored the new photos before it told its delegate.
    void completeUpdateUI(PhotosCollectionView& strip) override {
        ++updates;
        copied = strip.resultPhotos();
    }
    void dismissCurrentViewKeyboard() override { ++keyboardDismissals; }
    int updates = 0;
    int keyboardDismissals = 0;
    std::vector<PhotoItem> copied;
};

// The max decides whether the strip still offers an add tile; it does not cut the pictures handed
// in. With max 0 and two pictures, both tiles are shown and there is no add tile.
struct StripConfig {
    double padding;
    bool showDel;
    int64_t max;
};
constexpr StripConfig kUpload{.padding = 10, .showDel = false, .max = 9};
// Here showDel puts a delete button on each tile, where the upload setup shares one button that a
// long press brings up. The wider padding also leaves room for one tile fewer in a row of 300.
constexpr StripConfig kNotify{.padding = 15, .showDel = true, .max = 4};

std::vector<PhotoItem> stripPictures(int count) {
    std::vector<PhotoItem> out;
    // The red part grows by 10 per picture, so the pictures differ to the eye; the tests
    // themselves tell them apart by pointer.
    for (int i = 0; i < count; ++i) out.push_back(solidImage({20, 20}, Color::withRGB255(10 * i, 90, 200)));
    return out;
}

class AttachStripTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        // The holder has to be the window's root before a strip is added, because taps reach the
        // strip through the window and the camera is presented from this controller.
        holder = ViewController::make<HolderScreen>();
        window->setRootViewController(holder);
    }
    std::shared_ptr<PhotosCollectionView> strip(const StripConfig& c, double width = 300) {
        // The height of 75 is only a starting value: once pictures are set, the strip gives itself
        // the height its rows need. Width and padding decide how many 65-point tiles fit in a row.
        auto made =
            View::make<PhotosCollectionView>(Rect{10, 80, width, 75}, c.padding, Size{65, 65}, true, c.showDel, true);
        // The limit and the delegate are set before any pictures arrive, so the first layout
        // already knows whether to offer an add tile and the first update is counted.
        made->setMaxShowPhoto(c.max);
        made->setIsShowNavigationBar(true);
        made->setViewControllerDelegate(holder);
        holder->view()->addSubview(made);
        return made;
    }
    // Returns null when the strip offers no add tile, which the tests use as the sign that it is
    // full or empty.
    static std::shared_ptr<ImageView> addTile(const PhotosCollectionView& s) {
        for (const auto& v : s.subviews())
            if (v->tag() == PhotosCollectionView::kAddTileTag) return std::dynamic_pointer_cast<ImageView>(v);
        return nullptr;
    }
    // Keeps the order of the subviews, which the tests rely on to be the order of the pictures,
    // and leaves out the add tile, which is an image view too.
    static std::vector<std::shared_ptr<ImageView>> tiles(const PhotosCollectionView& s) {
        std::vector<std::shared_ptr<ImageView>> out;
        for (const auto& v : s.subviews()) {
            auto iv = std::dynamic_pointer_cast<ImageView>(v);
            if (iv && iv->tag() != PhotosCollectionView::kAddTileTag) out.push_back(iv);
        }
        return out;
    }
    // Unwraps the items to shared pointers, so comparing two results asks for the very same image
    // objects in the same order, not for equal pixels.
    static std::vector<std::shared_ptr<platform::ui::Image>> images(const std::vector<PhotoItem>& items) {
        std::vector<std::shared_ptr<platform::ui::Image>> out;
        for (const auto& i : items) out.push_back(photoImage(i));
        return out;
    }
    // Opens the choice sheet from the add tile (or the camera button) and picks an item.
    void choose(PhotosCollectionView& s, const std::string& item) {
        // A strip without pictures has no add tile and shows its camera button instead, so that is
        // the other way to the same sheet.
        auto add = addTile(s);
        if (add) {
            ASSERT_TRUE(tap(*add));
        } else {
            ASSERT_TRUE(tap(*s.cameraButton()));
        }
        // The sheet needs time to come up before its title and buttons can be found by text. The
        // second wait, after the tap, lets it close and the chosen screen or alert appear.
        letTimePass(500);
        ASSERT_NE(byText(PhotosCollectionView::kSheetTitle), nullptr);
        auto button = byText(item);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(tap(*button));
        letTimePass(500);
    }
    // The album picker is the root of a window of its own and is not presented by the holder, so
    // all windows are searched. Null means no picker is open.
    std::shared_ptr<NbImagePickerViewController> picker() {
        for (const auto& w : Window::windows())
            if (auto p = std::dynamic_pointer_cast<NbImagePickerViewController>(w->rootViewController())) return p;
        return nullptr;
    }

    std::shared_ptr<HolderScreen> holder;
};

TEST_F(AttachStripTest, TilesWrapAndTheHeightFollowsThem) {
    struct Case {
        StripConfig config;
        double width;
        int count;
        std::optional<Point> addAt;
        double height;
        Point lastTile;
    };
    // Tiles are 65 wide, so with padding 10 they start at 0, 75, 150 and 225 and the fourth ends
    // at 290, within 300. With padding 15 a fourth would end at 240 + 65 = 305, so a row holds
    // three. Rows follow the same step: nine pictures take three rows, 3 * 65 + 2 * 10 = 215. The
    // add tile counts as one more tile, so four upload pictures already need a second row.
    const Case cases[] = {
        {.config = kUpload, .width = 300, .count = 3, .addAt = Point{225, 0}, .height = 65, .lastTile = {150, 0}},
        {.config = kUpload, .width = 300, .count = 4, .addAt = Point{0, 75}, .height = 140, .lastTile = {225, 0}},
        {.config = kUpload, .width = 300, .count = 9, .addAt = std::nullopt, .height = 215, .lastTile = {0, 150}},
        {.config = kNotify, .width = 300, .count = 3, .addAt = Point{0, 80}, .height = 145, .lastTile = {160, 0}},
        {.config = kNotify, .width = 300, .count = 4, .addAt = std::nullopt, .height = 145, .lastTile = {0, 80}},
        // Narrower than one tile: one column.
        {.config = kUpload, .width = 50, .count = 2, .addAt = Point{0, 150}, .height = 215, .lastTile = {0, 75}},
        {.config = {.padding = 10, .showDel = false, .max = 0},
         .width = 300,
         .count = 2,
         .addAt = std::nullopt,
         .height = 65,
         .lastTile = {75, 0}},
    };
    for (const auto& c : cases) {
        auto s = strip(c.config, c.width);
        // Setting the pictures must report exactly one update, however many tiles were laid out.
        const int before = holder->updates;
        s->setResultPhotos(stripPictures(c.count));
        EXPECT_EQ(holder->updates, before + 1);
        const auto label = std::to_string(c.count) + " in " + std::to_string(int(c.width));
        auto add = addTile(*s);
        ASSERT_EQ(add != nullptr, c.addAt.has_value()) << label;
        if (add) {
            EXPECT_EQ(add->frame(), (Rect{*c.addAt, Size{65, 65}})) << label;
        }
        EXPECT_DOUBLE_EQ(s->frame().height(), c.height) << label;
        auto all = tiles(*s);
        ASSERT_EQ(all.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(all.back()->frame().origin, c.lastTile) << label;
        EXPECT_EQ(all.back()->tag(), c.count - 1);
        EXPECT_TRUE(s->cameraButton()->isHidden());
        // Each tile carries its own delete button in one mode only.
        for (const auto& t : all) {
            // A delete button's tag is its tile's tag plus a fixed offset, and the tile's tag is
            // the picture's index, so the button alone tells which picture it deletes.
            auto del = t->viewWithTag(t->tag() + PhotosCollectionView::kDeleteTagOffset);
            EXPECT_EQ(del != nullptr, c.config.showDel) << label;
            if (del) {
                // The frame is in the tile's own coordinates: 50 + 20 = 70 and -5 let the button
                // stick out 5 points past the right and top edges.
                EXPECT_EQ(del->frame(), (Rect{50, -5, 20, 20}));
            }
        }
        EXPECT_EQ(images(holder->copied), images(s->resultPhotos()));
        // The strip goes before the next case so that lookups by text and taps meet one strip at a
        // time.
        s->removeFromSuperview();
    }
}

TEST_F(AttachStripTest, LongPressDeletesWithTheSharedButtonAndTheLastDeleteBringsTheCameraBack) {
    auto s = strip(kUpload);
    auto photos = stripPictures(3);
    s->setResultPhotos(photos);
    input.longPress(*tiles(*s)[1]);
    auto del = s->delButton();
    ASSERT_NE(del, nullptr);
    EXPECT_FALSE(del->isHidden());
    EXPECT_EQ(del->frame().size, (Size{44, 44}));
    // The second tile spans 75 to 140, so the shared button is centred on that tile's top right
    // corner.
    EXPECT_EQ(del->center(), (Point{140, 0}));
    ASSERT_TRUE(tap(*del));
    EXPECT_EQ(images(s->dataSource()), (std::vector{photoImage(photos[0]), photoImage(photos[2])}));
    EXPECT_EQ(images(s->resultPhotos()), images(s->dataSource()));
    // After the middle picture goes, the third one moves up into its place at x 75, and the shared
    // button hides until the next long press.
    EXPECT_EQ(tiles(*s)[1]->image(), photoImage(photos[2]));
    EXPECT_EQ(tiles(*s)[1]->frame().origin, (Point{75, 0}));
    EXPECT_TRUE(del->isHidden());

    // Pressing the first tile twice works because the remaining picture moves to index 0 after
    // each delete.
    for (int i = 0; i < 2; ++i) {
        input.longPress(*tiles(*s)[0]);
        ASSERT_TRUE(tap(*s->delButton()));
    }
    // With nothing left the strip falls back to its empty look: camera button shown, no add tile,
    // one row high.
    EXPECT_TRUE(s->dataSource().empty());
    EXPECT_FALSE(s->cameraButton()->isHidden());
    EXPECT_EQ(s->cameraButton()->frame(), (Rect{0, 5, 65, 65}));
    EXPECT_EQ(addTile(*s), nullptr);
    EXPECT_DOUBLE_EQ(s->frame().height(), 65);
}

TEST_F(AttachStripTest, PerTileButtonsDeleteAndALongPressDoesNothingThere) {
    auto s = strip(kNotify);
    auto photos = stripPictures(3);
    s->setResultPhotos(photos);
    input.longPress(*tiles(*s)[0]);
    // The shared button is not even created in this mode, so the pointer is null instead of the
    // button being hidden.
    EXPECT_EQ(s->delButton(), nullptr);
    auto del = tiles(*s)[1]->viewWithTag(1 + PhotosCollectionView::kDeleteTagOffset);
    ASSERT_TRUE(tap(*del));
    EXPECT_EQ(images(s->resultPhotos()), (std::vector{photoImage(photos[0]), photoImage(photos[2])}));
}

TEST_F(AttachStripTest, TheViewerShowsCopiesAndItsBarDeletesFromBothLists) {
    auto s = strip(kUpload);
    auto photos = stripPictures(3);
    s->setResultPhotos(photos);
    // Taken after the pictures were set, so the later check counts only the update caused by the
    // delete in the viewer.
    const int before = holder->updates;
    auto original = tiles(*s)[1];
    ASSERT_TRUE(tap(*original));
    // The search covers every window, since the viewer is not a subview of the strip. The
    // predicate has already proved the type, which makes the static cast below valid.
    auto viewers = inWindows([](const View& v) { return dynamic_cast<const BaseImageViewer*>(&v) != nullptr; });
    ASSERT_EQ(viewers.size(), 1u);
    auto viewer = std::static_pointer_cast<BaseImageViewer>(viewers[0]);
    // Copies: the strip keeps its own tiles.
    EXPECT_EQ(original->superview(), s.get());
    ASSERT_EQ(viewer->imgViews().size(), 3u);
    EXPECT_NE(viewer->imgViews()[1], original);
    EXPECT_EQ(viewer->imgViews()[1]->image(), original->image());
    letTimePass(500);
    EXPECT_EQ(viewer->pageIndex(), 1);
    ASSERT_NE(viewer->navigationBarView(), nullptr);
    // The delete button is found as the last subview of the navigation bar, so this line depends
    // on the order in which the bar adds its children.
    ASSERT_TRUE(tap(*viewer->navigationBarView()->subviews().back()));
    letTimePass(600);
    EXPECT_EQ(images(s->resultPhotos()), (std::vector{photoImage(photos[0]), photoImage(photos[2])}));
    EXPECT_EQ(images(s->dataSource()), images(s->resultPhotos()));
    EXPECT_EQ(holder->updates, before + 1);
    // The page stays at index 1 after the delete, where the former third picture now sits: the
    // second of two.
    EXPECT_EQ(viewer->labelIndex()->text(), "2/2");
    viewer->backBtnClicked();
    letTimePass(500);
}

TEST_F(AttachStripTest, TheAlbumOpensThePickerWithTheRoomLeft) {
    struct Case {
        int count;
        int64_t max;
        int64_t limit;
    };
    // The picker may take what is left below the maximum: 9 - 7 = 2. A maximum of 0 gives a limit
    // of 0, and the picker still opens.
    const Case cases[] = {
        {.count = 7, .max = 9, .limit = 2},
        {.count = 0, .max = 0, .limit = 0},
    };
    for (const auto& c : cases) {
        auto s = strip({.padding = 10, .showDel = false, .max = c.max});
        s->setResultPhotos(stripPictures(c.count));
        const int dismissals = holder->keyboardDismissals;
        choose(*s, "相册");
        EXPECT_EQ(holder->keyboardDismissals, dismissals + 1);
        auto p = picker();
        ASSERT_NE(p, nullptr) << c.count;
        EXPECT_EQ(p->maxCountOfSelected(), c.limit);
        p->dismiss();
        letTimePass(500);
        s->removeFromSuperview();
    }
}

TEST_F(AttachStripTest, PickedPhotosArriveConvertedInOrderAndUnreadableOnesAreSkipped) {
    const auto folder = platform::PhotoLibrary::sharedPhotoLibrary()->folder();
    LibraryFixture::write(folder);
    auto library = platform::PhotoLibrary::sharedPhotoLibrary();
    const auto roll = folder / platform::PhotoLibrary::kCameraRollFolder;
    std::filesystem::create_directories(roll);
    ASSERT_TRUE(solidImage({3000, 1500}, Color::red())->writePNG(roll / "big.png"));
    {
        // The inner block closes the stream, so the text is on disk before the library is asked
        // for the file.
        std::ofstream broken(roll / "broken.png");
        broken << "no picture";
    }
    auto modelOf = [&](const std::string& name) {
        auto m = std::make_shared<ALAssetModel>();
        m->asset = library->assetForURL(library->urlForFile(roll / name));
        return m;
    };
    for (bool original : {false, true}) {
        auto s = strip(kUpload);
        // Two of the four entries cannot give a picture: a file that holds text, and a model
        // without an asset. The other two must keep their order around the gap.
        std::vector<AssetModelPtr> picked = {modelOf("big.png"), modelOf("broken.png"), modelOf("IMG_0001.jpg"),
                                             std::make_shared<ALAssetModel>()};
        auto nb = ViewController::make<NbImagePickerViewController>();
        s->SelectImagesFromSysAblum(*nb, picked, false, original);
        // The pictures are converted in the background. The wait ends as soon as the list is not
        // empty, so the size check right after it expects both pictures to be added in one go.
        ASSERT_TRUE(WAIT_FOR(!s->dataSource().empty()));
        ASSERT_EQ(s->dataSource().size(), 2u) << original;
        EXPECT_EQ(s->resultPhotos().size(), 2u);
        auto big = photoImage(s->dataSource()[0]);
        ASSERT_NE(big, nullptr);
        if (original) {
            // Fitted into the screen's pixels.
            EXPECT_LE(big->pixelSize().width, 640);
        } else {
            // Without the original option the 3000 x 1500 picture is brought to 1024 on its long
            // side with its 2:1 shape kept. The 40 x 20 one is smaller already and stays as it is
            // in both modes.
            EXPECT_EQ(big->pixelSize(), (Size{1024, 512}));
        }
        EXPECT_EQ(photoImage(s->dataSource()[1])->pixelSize(), (Size{40, 20}));
        EXPECT_EQ(tiles(*s).size(), 2u);
        s->removeFromSuperview();
    }
}

TEST_F(AttachStripTest, TheCameraPictureIsScaledIntoAThousandPoints) {
    struct Case {
        Size taken;
        Size kept;
    };
    // The first picture is divided by three, giving 1000 x 666.67, which the half-point tolerance
    // lets round to 667. The second fits already and is not enlarged.
    const Case cases[] = {
        {.taken = {3000, 2000}, .kept = {1000, 2000.0 / 3}},
        {.taken = {800, 600}, .kept = {800, 600}},
    };
    platform::MediaSources::setCameraAuthorization(platform::MediaAuthorization::Authorized);
    for (const auto& c : cases) {
        auto s = strip(kUpload);
        const auto file = platform::sandbox::tmp() / "shot.png";
        ASSERT_TRUE(solidImage(c.taken, Color::blue())->writePNG(file));
        platform::ImagePickerController::setCameraPictureFile(file);
        choose(*s, "拍照");
        ASSERT_NE(std::dynamic_pointer_cast<platform::ImagePickerController>(holder->presentedViewController()),
                  nullptr);
        // The sheet's item and the camera screen's shutter carry the same text. The sheet has
        // closed by now, so this tap takes the picture from the file set above.
        ASSERT_TRUE(tap(*byText("拍照")));
        letTimePass(800);
        ASSERT_EQ(s->resultPhotos().size(), 1u);
        // Redrawn bitmaps have whole pixels.
        EXPECT_NEAR(photoImage(s->resultPhotos()[0])->size().width, c.kept.width, 0.5);
        EXPECT_NEAR(photoImage(s->resultPhotos()[0])->size().height, c.kept.height, 0.5);
        EXPECT_EQ(holder->presentedViewController(), nullptr);
        s->removeFromSuperview();
    }
    // The picture file is a static setting and would otherwise still be there for later tests.
    platform::ImagePickerController::setCameraPictureFile({});
}

TEST_F(AttachStripTest, ARefusedOrMissingCameraOnlyExplains) {
    struct Case {
        platform::MediaAuthorization access;
        bool frontCamera;
        std::string title;
        std::string button;
        bool opensSettings;
    };
    // Refused access and a missing front camera give different alerts. The two refused cases share
    // one alert and differ in the button tapped: only going to the settings opens a URL.
    const Case cases[] = {
        {.access = platform::MediaAuthorization::Denied,
         .frontCamera = true,
         .title = "提示",
         .button = "前往设置",
         .opensSettings = true},
        {.access = platform::MediaAuthorization::Restricted,
         .frontCamera = true,
         .title = "提示",
         .button = "取消",
         .opensSettings = false},
        {.access = platform::MediaAuthorization::Authorized,
         .frontCamera = false,
         .title = "警告",
         .button = "确定",
         .opensSettings = false},
    };
    for (const auto& c : cases) {
        platform::MediaSources::setCameraAuthorization(c.access);
        platform::MediaSources::setCameraDeviceAvailable(platform::CameraDevice::Front, c.frontCamera);
        auto s = strip(kUpload);
        // The list of opened URLs belongs to the shared application and may hold earlier entries,
        // so only its growth is checked.
        const size_t opened = Application::shared()->openedURLs().size();
        choose(*s, "拍照");
        auto alerts = AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u) << c.title;
        EXPECT_EQ(alerts[0]->title(), c.title);
        // The search is limited to the alert, so a button with the same text elsewhere on the
        // screen cannot be tapped by mistake.
        auto button = EventInjector::findByText(c.button, alerts[0].get());
        ASSERT_NE(button, nullptr) << c.button;
        ASSERT_TRUE(tap(*button));
        letTimePass(500);
        EXPECT_EQ(Application::shared()->openedURLs().size(), opened + (c.opensSettings ? 1 : 0));
        if (c.opensSettings) {
            EXPECT_EQ(Application::shared()->openedURLs().back(), PhotosCollectionView::kCameraSettings);
        }
        EXPECT_EQ(holder->presentedViewController(), nullptr);
        EXPECT_TRUE(s->resultPhotos().empty());
        s->removeFromSuperview();
    }
    // Puts back a working, permitted camera for the tests that follow.
    platform::MediaSources::setCameraDeviceAvailable(platform::CameraDevice::Front, true);
    platform::MediaSources::setCameraAuthorization(platform::MediaAuthorization::Authorized);
}

}  // namespace
}  // namespace quv::test
