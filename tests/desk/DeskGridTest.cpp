// The desk's function grid and the week bar on a window, driven through the
// event layer: the grid's height for its rows, its tiles and learning apps
// with their badges in selection mode, taps on tiles and on the part of a
// badge above a tile reported once with the tile's index; the bar's text,
// colours and tap.
#include <gtest/gtest.h>

#include <vector>

#include "desk/DCollectionView.h"
#include "desk/MainIndexModuleData.h"
#include "desk/WeekProgressView.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "study/CPModuleData.h"
#include "tests/platform_ui/UiFixture.h"

using namespace quv;
using namespace quv::test;
using platform::ui::Rect;
using platform::ui::View;

namespace {

// The cases give a DCollectionView models made by tiles, then read back frames, cells and badge
// pictures or inject taps. Views made by grid report to the one log of the case, so the tapped
// indices gather there in the order of the taps. Cells exist to be read only once the window is
// laid out, which is why cellAt does that first. The week bar's case needs no grid: it builds
// WeekProgressView itself and checks its text, frames, colours and tap.
struct TapLog : DCollectionViewDelegate {
    void collectionViewDidClicked(platform::ui::CollectionView&, long index) override { indices.push_back(index); }
    std::vector<long> indices;
};

// Tiles with an even index start selected and those with an odd index do not: tiles(2) gives a
// selected 功能0 and an unselected 功能1. The badge checks and the check after the taps depend on this
// pattern.
std::vector<std::shared_ptr<Model>> tiles(int count) {
    std::vector<std::shared_ptr<Model>> list;
    for (int i = 0; i < count; ++i) {
        list.push_back(
            MainIndexModuleData::createFunctionCellModel("功能" + std::to_string(i), "function_homework", i % 2 == 0));
    }
    return list;
}

}  // namespace

class DeskGrid : public UiTest {
protected:
    std::shared_ptr<DCollectionView> grid(bool selectable, unsigned long columns = 5) {
        // The height of 10 is only a start, since setDateSource gives the view the height of its
        // rows. The top at 100 is not zero, so an inner view that wrongly took over the grid's own
        // origin would be noticed.
        auto made =
            View::make<DCollectionView>(Rect{0, 100, 320, 10}, columns, platform::ui::Size{50, 70}, 10, selectable);
        made->delegate = log;
        window->addSubview(made);
        return made;
    }
    // A missing cell and a cell of another type both come back as null.
    std::shared_ptr<DCollectionViewCell> cellAt(DCollectionView& view, long index) {
        window->layoutIfNeeded();
        return std::dynamic_pointer_cast<DCollectionViewCell>(
            view.collectionView()->cellForItemAtIndexPath(platform::ui::IndexPath::forItem(index, 0)));
    }
    std::shared_ptr<TapLog> log = std::make_shared<TapLog>();
};

TEST_F(DeskGrid, TheGridTakesTheHeightOfItsRows) {
    // The rows are the tiles divided by the columns, rounded up. Without selection a row takes 70
    // + 10, the last gap is dropped and 20 is added: six tiles in five columns give 2 * 80 - 10 +
    // 20 = 170. In selection mode the gap grows to 26, which leaves room for the 16 point badge,
    // and 52 is added: 2 * 96 - 26 + 52 = 218. No tiles give 0, without the added 20.
    struct Case {
        int tiles;
        unsigned long columns;
        bool selectable;
        double height;
    } cases[] = {
        {.tiles = 0, .columns = 5, .selectable = false, .height = 0},
        {.tiles = 5, .columns = 5, .selectable = false, .height = 70 + 20},
        {.tiles = 6, .columns = 5, .selectable = false, .height = 2 * 80 - 10 + 20},
        {.tiles = 6, .columns = 5, .selectable = true, .height = 2 * 96 - 26 + 52},
        {.tiles = 3, .columns = 2, .selectable = false, .height = 2 * 80 - 10 + 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tiles) + " tiles in " + std::to_string(c.columns) + " columns");
        auto view = grid(c.selectable, c.columns);
        view->setDateSource(tiles(c.tiles));
        EXPECT_EQ(view->frame(), (Rect{0, 100, 320, c.height}));
        EXPECT_EQ(view->collectionView()->frame(), view->bounds()) << "inside the grid, wherever the grid stands";
        view->removeFromSuperview();
    }
    // The desk's own: items 60 x 80, 8 tiles.
    auto desk = View::make<DCollectionView>(Rect{0, 0, 320, 10}, 5, platform::ui::Size{60, 80}, 10, false);
    // Eight tiles in five columns make two rows: 2 * 80 + 10 + 20 = 190.
    EXPECT_EQ(desk->getHeightWith(tiles(8)), 190);
    // Five items of 60 and the 20 at the sides use up the whole 320, so the spacing comes to 0.
    EXPECT_EQ(desk->layout()->minimumInteritemSpacing, (320 - 5 * 60 - 20) / 4.0);
}

TEST_F(DeskGrid, TilesAndAppsShowTheirBadgesInSelectionMode) {
    auto view = grid(true);
    auto learning = std::make_shared<CPModel>();
    learning->cpId = 9;
    learning->name = "口算";
    learning->isSelected = true;
    auto list = tiles(2);
    list.push_back(learning);
    view->setDateSource(list);
    auto chosen = BaseHelperTheme::themeImageWithImageName(DCollectionView::kSelectedBadge);
    auto open = BaseHelperTheme::themeImageWithImageName(DCollectionView::kUnselectedBadge);
    ASSERT_NE(chosen, nullptr);
    ASSERT_NE(open, nullptr);
    // The list shares the model by pointer, so the grid's mode is read from the caller's own
    // object.
    EXPECT_TRUE(learning->canSelected);
    auto first = cellAt(*view, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->titleLb()->text(), "功能0");
    // The badge ends flush with the tile's right edge, at 34 + 16 = 50, and stands wholly above
    // its top, in the gap that selection mode widens.
    EXPECT_EQ(first->selectView()->frame(), (Rect{50 - 16, -16, 16, 16}));
    ASSERT_NE(first->selectView()->image(), nullptr);
    EXPECT_EQ(first->selectView()->image()->pngData(), chosen->pngData());
    EXPECT_EQ(cellAt(*view, 1)->selectView()->image()->pngData(), open->pngData());
    auto app = cellAt(*view, 2);
    EXPECT_EQ(app->titleLb()->text(), "口算");
    EXPECT_EQ(app->selectView()->image()->pngData(), chosen->pngData());
    EXPECT_EQ(app->imageView()->layer().cornerRadius(), 50 * 2 / 5.0);

    // Outside selection mode no badge shows.
    auto plain = grid(false);
    plain->setDateSource(tiles(1));
    // Tile 0 is a selected one, so it is the mode and not the choice that keeps the badge away.
    EXPECT_EQ(cellAt(*plain, 0)->selectView()->image(), nullptr);
    EXPECT_FALSE(std::dynamic_pointer_cast<DCollectionModel>(plain->dateSource()[0])->canSelected);
}

TEST_F(DeskGrid, TapsOnTilesAndOnBadgesReachTheDelegateOnce) {
    auto view = grid(true);
    view->setDateSource(tiles(7));
    window->layoutIfNeeded();
    ASSERT_TRUE(input.tap(*cellAt(*view, 3)));
    // The badge of the sixth tile (second row) just above the tile's top edge.
    auto sixth = cellAt(*view, 5);
    // The point (42, -6) lies in the badge, which spans 34 to 50 across and -16 to 0 down, but
    // outside the tile's own bounds. A hit test that stopped at those bounds would lose the tap.
    const platform::ui::Point aboveTop = sixth->convertPoint({50 - 8, -6}, nullptr);
    input.tap(aboveTop);
    // And the part of a badge that lies over the tile.
    auto first = cellAt(*view, 0);
    input.tap(first->convertPoint({50 - 4, 4}, nullptr));
    // Three taps must give three entries; a badge and its tile both reporting the same tap would
    // add a fourth.
    EXPECT_EQ(log->indices, (std::vector<long>{3, 5, 0}));
    // The grid changes no choice itself.
    EXPECT_TRUE(std::dynamic_pointer_cast<DCollectionModel>(view->dateSource()[5])->isSelected == false);
}

TEST_F(DeskGrid, TheDeskTilesAsDrawn) {
    auto view = View::make<DCollectionView>(Rect{0, 20, 320, 10}, 5, platform::ui::Size{48, 64}, 10, true);
    window->addSubview(view);
    // The role's own tiles and the pool of further ones go into one grid, so the pictures of both
    // lists are checked together.
    auto list = MainIndexModuleData::tl_loadCurrentRoleDeskFunctionList();
    auto pool = MainIndexModuleData::tl_loadMoreFunctionList();
    list.insert(list.end(), pool.begin(), pool.end());
    view->setDateSource(list);
    window->layoutIfNeeded();
    // Every tile has its picture: a themed tile is never blank.
    for (long i = 0; i < static_cast<long>(list.size()); ++i) {
        auto cell = cellAt(*view, i);
        ASSERT_TRUE(cell);
        EXPECT_NE(cell->imageView()->image(), nullptr) << cell->titleLb()->text();
    }
    auto path = platform::sandbox::tmp() / "desk-tiles.png";
    ASSERT_TRUE(platform::ui::render::writeScreenshot(path));
    // The extra copy is written only when the variable is set, and its result is not checked, so a
    // folder that cannot be written does not fail the case.
    if (const char* dir = std::getenv("QUV_KEEP_SCREENSHOTS")) {
        platform::ui::render::writeScreenshot(std::string(dir) + "/desk-tiles.png");
    }
}

TEST_F(DeskGrid, TheWeekBarShowsTheWeekAndRunsItsTap) {
    auto bar = View::make<WeekProgressView>(Rect{0, 64, 320, 34}, 1);
    window->addSubview(bar);
    // No week has been set yet; this is the text the bar starts with.
    EXPECT_EQ(bar->endNumberView()->text(), "14/17周");
    EXPECT_EQ(WeekProgressView::weekText(2, 20), "2/20周");
    EXPECT_EQ(bar->endNumberView()->frame(), (Rect{320 - 60, 0, 53, 34}));
    EXPECT_TRUE(bar->endNumberView()->textColor() == BaseHelperTheme::currentThemeColor());
    EXPECT_TRUE(bar->zdProgressView()->progressColor() == BaseHelperTheme::currentThemeColor());
    // The progress view is 235 wide and the text begins at 260, which leaves 25 between them.
    EXPECT_EQ(bar->zdProgressView()->frame(), (Rect{0, 0, 320 - 85, 7}));
    EXPECT_FALSE(bar->zdProgressView()->needRound());
    int taps = 0;
    bar->tapAction = [&] { ++taps; };
    window->layoutIfNeeded();
    ASSERT_TRUE(input.tap(*bar));
    EXPECT_EQ(taps, 1);
    // An owner's marker follows the end of the fill.
    bar->panView = View::make<View>(Rect{0, 0, 20, 10});
    // The marker is assigned first, and the change of progress then moves it. Half of 235 is
    // 117.5, and the + 10 and - 10 cancel out, so its x is 117.5.
    bar->zdProgressView()->setProgress(0.5);
    EXPECT_EQ(bar->panView->frame().x(), (320 - 85) * 0.5 + 10 - 10);
    // The last argument decides the text colour: 1 gave the theme's colour above, 0 gives white.
    auto white = View::make<WeekProgressView>(Rect{0, 0, 320, 34}, 0);
    EXPECT_TRUE(white->endNumberView()->textColor() == platform::ui::Color::white());
}
