// The desk's photo mosaic and the thumbnail strip of its cell: the mosaic's
// frames for the screen width, which tiles show which photos (pictures
// served by the loopback back end), the camera button by role, the
// delegate's calls through taps, and the strip's height by rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "albums/AlbumModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "desk/DeskGrowphotosView.h"
#include "helpers/BaseHelperTheme.h"
#include "images/GridPhotoCollectionView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

// SetUp puts a mosaic on the window and has the back end serve six plain pictures, one for each
// colour. A case hands url(i) to the view and recognises the loaded picture by its middle pixel,
// so a photo in the wrong tile shows as a wrong colour. Pictures arrive some time after
// setupimageList returns, so the cases wait for the expected ones before they check the tiles that
// should have stayed as they were. Taps end in the log in the order they were made. The strip's
// case builds its own cell and leaves the mosaic alone.
struct CallLog : DeskGrowphotosViewDelegate {
    // The camera button and the add tile both arrive here, and the tag tells them apart: 2 for the
    // camera button, 0 for the add tile.
    void cameraButtonClicked(ui::Button& button) override { calls.push_back("camera " + std::to_string(button.tag())); }
    // The call carries no tile, so taps on different photos leave the same entry.
    void imageViewClicked() override { calls.push_back("photo"); }
    std::vector<std::string> calls;
};

// An empty argument leaves its field as the new row had it, so albumPhoto("", "") stands for a
// photo without any address.
std::shared_ptr<const AlbumPhotoRow> albumPhoto(const std::string& thumb, const std::string& original) {
    auto row = std::make_shared<AlbumPhotoRow>();
    if (!thumb.empty()) row->thumb = thumb;
    if (!original.empty()) row->original = original;
    return row;
}

// Whether the picture is the theme's picture of that name.
bool nearRect(const Rect& a, const Rect& b) {
    // The columns are a third of the width, (320 - 12) / 3, which floating point cannot hold
    // exactly, so the numbers are compared with a tolerance.
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6 && std::abs(a.width() - b.width()) < 1e-6 &&
           std::abs(a.height() - b.height()) < 1e-6;
}

class GrowPhotos : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        mosaic = ui::View::make<DeskGrowphotosView>(Rect{0, 0, 320, 1000});
        mosaic->delegate = log;
        window->addSubview(mosaic);
        // Six pictures of six colours.
        for (size_t i = 0; i < colours.size(); ++i) {
            backend.serveFile(path(i), solidImage({40, 40}, colours[i])->pngData(), "image/png");
        }
    }
    std::string path(size_t i) const { return "/grow/" + std::to_string(i) + ".png"; }
    std::string url(size_t i) const { return backend.baseUrl() + path(i); }
    // The colour a tile shows now: its picture's middle pixel, or nothing for a named placeholder.
    std::optional<Color> shown(size_t tile) const {
        auto image = mosaic->imageViews()[tile]->image();
        // The width of 40 is what marks a served picture, so it has to change together with the
        // size used in SetUp. A tile without a picture, or with one of another width, has no
        // colour to compare.
        if (!image || image->pixelSize().width != 40) return std::nullopt;  // the served pictures
        return image->pixel(static_cast<int>(image->pixelSize().width / 2),
                            static_cast<int>(image->pixelSize().height / 2));
    }
    bool shows(size_t tile, size_t colour) const {
        auto c = shown(tile);
        return c && near(*c, colours[colour]);
    }
    bool keepsPlaceholder(size_t tile) const {
        // The names go by tile index. The first and the last tile share one picture, so this check
        // cannot tell those two apart.
        const char* names[] = {"desk_grow_placehold2", "desk_grow_placehold3", "desk_grow_placehold1",
                               "desk_grow_placehold2"};
        return isThemePicture(mosaic->imageViews()[tile]->image(), names[tile]);
    }

    const std::vector<Color> colours = {Color::red(),    Color::green(), Color::blue(),
                                        Color::yellow(), Color::black(), Color::withRGB255(255, 0, 255)};
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<DeskGrowphotosView> mosaic;
};

TEST_F(GrowPhotos, TheMosaicIsLaidOutForTheScreenWidth) {
    // Three columns with two gaps of 6 fill the 320, which makes c about 102.67. A column is 160
    // high; less one gap that leaves 154, split two to three into s = 61.6 and t = 92.4.
    const double c = (320.0 - 12) / 3, s = 154.0 * 2 / 5, t = 154.0 * 3 / 5;
    EXPECT_NEAR(c, 102.67, 0.01);
    EXPECT_NEAR(s, 61.6, 1e-9);
    EXPECT_NEAR(t, 92.4, 1e-9);
    // The left column has the tall tile over the short one, the middle column one tile of the full
    // 160, and the right column the add tile over a tall one. All three run from 42 to 202: on the
    // right, 48 + 61.6 + 92.4 = 202.
    const Rect tiles[] = {{0, 42, c, t}, {0, 48 + t, c, s}, {c + 6, 42, c, 160}, {2 * c + 12, 48 + s, c, t}};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(nearRect(mosaic->imageViews()[i]->frame(), tiles[i])) << "tile " << i + 1;
    EXPECT_TRUE(nearRect(mosaic->addBtn()->frame(), Rect{2 * c + 12, 42, c, s}));
    EXPECT_EQ(mosaic->carmerBtn()->frame(), (Rect{285, 8, 25, 25}));
    EXPECT_EQ(mosaic->titleLB()->text(), "成长瞬间");
    // The view is 10 higher than its background, which ends with the tiles at 202. The 1000 given
    // in SetUp plays no part in this.
    EXPECT_DOUBLE_EQ(mosaic->getViewHeight(), 212);
    EXPECT_DOUBLE_EQ(mosaic->bgView()->frame().height(), 202);
    EXPECT_TRUE(mosaic->noDataAddBtn()->isHidden());
    EXPECT_TRUE(mosaic->imageViews()[0]->clipsToBounds());
    EXPECT_EQ(mosaic->imageViews()[0]->contentMode(), ui::ContentMode::ScaleAspectFill);
}

TEST_F(GrowPhotos, PhotosFillTheTilesInOrderAndTheRestKeepWhatTheyShowed) {
    // Two photos: tiles 1 and 2, the thumb preferred and the original when there is no thumb.
    mosaic->setupimageList({url(0), albumPhoto("", url(1))});
    ASSERT_TRUE(WAIT_FOR(shows(0, 0) && shows(1, 1)));
    EXPECT_TRUE(keepsPlaceholder(2));
    EXPECT_TRUE(keepsPlaceholder(3));
    EXPECT_FALSE(mosaic->addBtn()->isHidden());
    ASSERT_EQ(mosaic->imageModels().size(), 2u);
    EXPECT_EQ(mosaic->imageModels()[1]->original, url(1));
    // A missing thumb becomes an empty text in the model, and the tile then falls back to the
    // original.
    EXPECT_EQ(mosaic->imageModels()[1]->thumb, "");

    // Six items, one of them no photo at all and one without any address:
    // the first four items count; tiles after the last photo keep theirs.
    mosaic->setupimageList({albumPhoto(url(2), url(5)), std::shared_ptr<const AlbumPhotoRow>(), albumPhoto("", ""),
                            url(3), url(4), url(5)});
    // The null item is dropped before the tiles are dealt out, so the later items move up: url(2)
    // goes to the first tile, the photo without address to the second and url(3) to the third. The
    // first tile shows colour 2 and not 5 because the thumb wins over the original.
    ASSERT_TRUE(WAIT_FOR(shows(0, 2) && shows(2, 3)));
    EXPECT_EQ(mosaic->imageModels().size(), 3u) << "the null item is skipped, the fifth and sixth are not read";
    // Colour 1 is still there from the first list; a new list does not clear the tiles it has no
    // picture for.
    EXPECT_TRUE(shows(1, 1)) << "a photo without address leaves its tile as it was";
    EXPECT_TRUE(keepsPlaceholder(3));
}

TEST_F(GrowPhotos, AnEmptyListShowsTheCameraButtonToAParentAndHidesItFromATeacher) {
    signInTestRole();  // a parent
    mosaic->setupimageList({});
    EXPECT_FALSE(mosaic->carmerBtn()->isHidden());
    // A copy of the signed-in role with only the type changed, so that nothing else can account
    // for the different result.
    auto teacher = std::make_shared<RoleModel>(*QuvGlobal::sharedQuvGlobal()->currentRole());
    teacher->roleType = 1;
    QuvGlobal::sharedQuvGlobal()->setCurrentRole(teacher);
    // The list is set again because the button is settled by this call, for the role that is
    // current at that moment.
    mosaic->setupimageList({});
    EXPECT_TRUE(mosaic->carmerBtn()->isHidden());
    EXPECT_TRUE(keepsPlaceholder(0)) << "nothing else changes";
}

TEST_F(GrowPhotos, TheButtonsAndTheTilesTellTheDelegate) {
    letTimePass();
    ASSERT_TRUE(tap(*mosaic->carmerBtn()));
    ASSERT_TRUE(tap(*mosaic->addBtn()));
    ASSERT_TRUE(tap(*mosaic->imageViews()[2]));
    ASSERT_TRUE(tap(*mosaic->imageViews()[3]));
    EXPECT_EQ(log->calls, (std::vector<std::string>{"camera 2", "camera 0", "photo", "photo"}));
    // The fixture gives up its hold on the log before one more tap on the add tile, which must
    // still land.
    log.reset();
    EXPECT_TRUE(tap(*mosaic->addBtn())) << "without a delegate a tap does nothing";
}

TEST_F(GrowPhotos, TheStripTakesEightyPointsARowAndAlwaysFourCells) {
    auto cell = std::make_shared<DeskBottomTableViewCell>(ui::TableViewCellStyle::Default, "cell");
    auto strip = cell->imageContainer();
    // This is the frame before any photos; setPhotoURLs replaces the height of 70.
    EXPECT_EQ(strip->frame(), (Rect{10, 40, 300, 70}));
    cell->setupimageList({});
    EXPECT_FALSE(cell->noDataView()->isHidden());
    EXPECT_TRUE(strip->isHidden());
    EXPECT_TRUE(cell->picBtn()->isHidden());

    struct Case {
        size_t photos;
        double height;
    } cases[] = {{.photos = 4, .height = 80}, {.photos = 5, .height = 160}, {.photos = 1, .height = 80}};
    // The height is 80 for each row of four begun: one and four photos take 80, five take 160. The
    // number of cells does not follow the photos and stays 4 even for five of them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.photos);
        std::vector<std::shared_ptr<ImageModel>> photos;
        for (size_t i = 0; i < c.photos; ++i) {
            auto model = std::make_shared<ImageModel>();
            model->thumb = url(i);
            photos.push_back(model);
        }
        strip->setPhotoURLs(photos);
        EXPECT_DOUBLE_EQ(strip->frame().height(), c.height);
        EXPECT_DOUBLE_EQ(strip->collectionView()->frame().height(), c.height);
        EXPECT_EQ(strip->collectionView()->numberOfItemsInSection(0), 4);
    }
    // The cell hands at most four photos to the strip; a cell past the photos shows the empty picture.
    cell->setupimageList({url(0), url(1)});
    EXPECT_TRUE(cell->noDataView()->isHidden());
    EXPECT_FALSE(strip->isHidden());
    // The strip receives just the two photos; the list is not padded to four, although four cells
    // are shown.
    ASSERT_EQ(strip->photoURLs().size(), 2u);
    // The strip can hand out a cell only once it has been laid out, so its owner goes on the
    // window with a real size first.
    window->addSubview(cell);
    cell->setFrame({0, 0, 320, 125});
    window->layoutIfNeeded();
    auto last = std::dynamic_pointer_cast<BasePhotoCollectionViewCell>(
        strip->collectionView()->cellForItemAtIndexPath(ui::IndexPath::forItem(3, 0)));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->thumbImageView()->frame(), (Rect{0, 0, 68, 68}));
    EXPECT_TRUE(isThemePicture(last->thumbImageView()->image(), "upload_pic_bg"));
}

}  // namespace
}  // namespace quv::test
