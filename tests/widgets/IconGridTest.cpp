/*
 * Checks icon grids on a test window: page dots, the add item, badges, icon loading and taps. A
 * test makes a grid, assigns a list of models, lets the inner collection view lay out, then reads
 * cells or taps them. The list and its models are shared with the grid, so tests edit them in
 * place and call reloadData to see the change. Layout has to come before a cell is fetched. Taps
 * on grids made by the fixture end up as lines in its recorder, in the order they came.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "helpers/BaseHelper.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "tests/widgets/WidgetFixture.h"
#include "views/badges/JFBadgeView.h"
#include "views/grids/TzIconCollectionCell.h"
#include "views/grids/TzIconCollectionView.h"
#include "views/pagers/HorizontalFlowLayout.h"

using platform::ui::Color;
using platform::ui::Image;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;
using quv::TzCollectionCellModel;
using quv::TzIconCollectionCell;
using quv::TzIconCollectionView;
using quv::test::near;

namespace fs = std::filesystem;

namespace {

using Items = TzIconCollectionView::ItemList;

std::shared_ptr<TzCollectionCellModel> item(const std::string& title, quv::TzIconName icon = {}) {
    auto model = std::make_shared<TzCollectionCellModel>();
    model->titleName = title;
    model->iconName = std::move(icon);
    return model;
}

// Titles carry their index from 0, and a count of 0 gives an empty list, not a null one.
std::shared_ptr<Items> items(size_t count) {
    auto list = std::make_shared<Items>();
    for (size_t i = 0; i < count; ++i) list->push_back(item("功能" + std::to_string(i)));
    return list;
}

// Turns delegate calls into text so a test can compare a whole sequence of taps at once, order and
// repeats included. Selections also carry the tag of the grid, as in "select 2 tag 10".
struct GridLog : quv::TzIconCollectionViewDelegate {
    std::vector<std::string> calls;
    std::function<std::shared_ptr<platform::ui::CollectionViewCell>(platform::ui::CollectionView&, const IndexPath&)>
        cells;
    void collectionViewDidSelectItemAtIndexPath(TzIconCollectionView& grid, const IndexPath& ip) override {
        calls.push_back("select " + std::to_string(ip.item()) + " tag " + std::to_string(grid.tag()));
    }
    void collectionViewAddItemAtIndexPath(platform::ui::CollectionView&, const IndexPath& ip) override {
        calls.push_back("add " + std::to_string(ip.item()));
    }
    std::shared_ptr<platform::ui::CollectionViewCell> iconCollectionViewCellForItemAtIndexPath(
        platform::ui::CollectionView& inner, const IndexPath& ip) override {
        // Calling an empty std::function throws, so a test that sets no maker gets a null cell
        // instead.
        return cells ? cells(inner, ip) : nullptr;
    }
};

class IconGrid : public quv::test::WidgetTest {
protected:
    std::shared_ptr<TzIconCollectionView> grid(Rect frame, TzIconCollectionView::Options options = {}) {
        auto g = View::make<TzIconCollectionView>(frame, options);
        g->delegate = log;
        window->addSubview(g);
        return g;
    }
    // Lays out first so that the cells for the current data exist. The result is null when the
    // index has no cell or one of another class, and many callers dereference it at once, so they
    // must pass an index that is on screen.
    std::shared_ptr<TzIconCollectionCell> cell(TzIconCollectionView& g, long index) {
        g.iconCollectionView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<TzIconCollectionCell>(
            g.iconCollectionView()->cellForItemAtIndexPath(IndexPath::forItem(index, 0)));
    }
    std::shared_ptr<GridLog> log = std::make_shared<GridLog>();
};

// Pages are the items divided by the cells that fit across, rounded up: 9 items at 4 a row give
// 2.25, so 3 pages, and 4 items give exactly 1. In a strip too narrow for a single cell the count
// is 0, however many items there are.
TEST_F(IconGrid, PageDotsOfAHorizontalStrip) {
    struct Case {
        const char* what;
        double width;
        size_t count;
        long pages;
    } cases[] = {
        {.what = "nine items, four a row", .width = 300, .count = 9, .pages = 3},
        {.what = "one page", .width = 300, .count = 4, .pages = 1},
        {.what = "no items", .width = 300, .count = 0, .pages = 0},
        {.what = "narrower than a cell", .width = 50, .count = 9, .pages = 0},
    };
    for (const auto& c : cases) {
        TzIconCollectionView::Options horizontal;
        horizontal.horizontal = true;
        auto g = grid({0, 100, c.width, 100}, horizontal);
        g->setDataSource(items(c.count));
        EXPECT_EQ(g->pageCount(), c.pages) << c.what;
        // With no page or a single one there is no dot row at all, so the checks on it must stay
        // inside the guard below.
        EXPECT_EQ(g->dotRow() != nullptr, c.pages > 1) << c.what;
        if (c.pages > 1) {
            const auto& dots = g->dotRow()->subviews();
            ASSERT_EQ(dots.size(), static_cast<size_t>(c.pages));
            // Three dots 6 wide with gaps of 5 take 3 * 6 + 2 * 5 = 28, centred at (300 - 28) / 2
            // = 136, and the third starts at 2 * (6 + 5) = 22. These numbers fit three pages only;
            // a case with another count above 1 needs its own.
            EXPECT_EQ(g->dotRow()->frame(), (Rect{(c.width - 28) / 2, 90, 28, 5})) << c.what;
            EXPECT_TRUE(std::static_pointer_cast<platform::ui::Button>(dots[0])->isSelected());
            EXPECT_FALSE(std::static_pointer_cast<platform::ui::Button>(dots[1])->isSelected());
            EXPECT_EQ(dots[2]->frame(), (Rect{22, 0, 6, 6}));
        }
        // The row is centred vertically on the strip and paged.
        auto layout =
            std::dynamic_pointer_cast<quv::HorizontalFlowLayout>(g->iconCollectionView()->collectionViewLayout());
        ASSERT_NE(layout, nullptr);
        // 12.5 above and 12.5 below leave 75 of the strip's 100 for the row.
        EXPECT_EQ(layout->paddingTop(), 12.5);
        EXPECT_TRUE(g->iconCollectionView()->pagingEnabled);
        // The cases share one window and one position, so each grid leaves before the next
        // arrives.
        g->removeFromSuperview();
    }
}

TEST_F(IconGrid, SwipingAStripMovesTheSelectedDot) {
    TzIconCollectionView::Options horizontal;
    horizontal.horizontal = true;
    auto g = grid({0, 100, 300, 100}, horizontal);
    g->setDataSource(items(9));
    // The drag starts at y 150, inside the strip's 100 to 200, and runs 250 - 30 = 220 to the
    // left. That is more than half of the 300 wide page, so the strip ends on page index 1.
    input.pan({250, 150}, {30, 150}, platform::Duration(200));
    letTimePass();
    EXPECT_EQ(g->currentPage(), 1);
    const auto& dots = g->dotRow()->subviews();
    EXPECT_TRUE(std::static_pointer_cast<platform::ui::Button>(dots[1])->isSelected());
    EXPECT_FALSE(std::static_pointer_cast<platform::ui::Button>(dots[0])->isSelected());
}

TEST_F(IconGrid, TheAddItemAndItsTitle) {
    TzIconCollectionView::Options add;
    add.addIcon = true;
    auto g = grid({0, 100, 320, 200}, add);
    ASSERT_NE(g->dataSource(), nullptr);
    ASSERT_EQ(g->dataSource()->size(), 1u);  // never given a list: the add item alone
    EXPECT_EQ(g->dataSource()->front()->titleName, TzCollectionCellModel::kAddIconTitleNameText);
    auto addCell = cell(*g, 0);
    ASSERT_NE(addCell, nullptr);
    EXPECT_EQ(addCell->reuseIdentifier(), TzIconCollectionView::kAddCellIdentifier);
    EXPECT_NE(addCell->iconImgView()->image(), nullptr);  // the "add_icon" theme picture
    g->setAddIconTitle("添加");
    EXPECT_EQ(cell(*g, 0)->nameLabel()->text(), "添加");
    // An empty title, one of blanks only and no title at all each leave the last accepted title in
    // place.
    for (std::optional<std::string> ignored :
         {std::optional<std::string>(""), std::optional<std::string>("   "), std::optional<std::string>()}) {
        g->setAddIconTitle(ignored);
        EXPECT_EQ(g->addIconTitle(), "添加");
    }

    // The caller's list is kept: assigning it twice gives it two add items.
    auto list = items(2);
    g->setDataSource(list);
    EXPECT_EQ(list->size(), 3u);
    g->setDataSource(list);
    EXPECT_EQ(list->size(), 4u);
    // Pointer equality: the grid works on the caller's own list, not on a copy.
    EXPECT_EQ(g->dataSource(), list);

    // Taps: the add item (last) asks to add; the one before it, although
    // titled like the add item, is an ordinary choice.
    g->tag();
    g->setTag(10);
    ASSERT_TRUE(input.tap(*cell(*g, 3)));
    ASSERT_TRUE(input.tap(*cell(*g, 2)));
    ASSERT_TRUE(input.tap(*cell(*g, 0)));
    EXPECT_EQ(log->calls, (std::vector<std::string>{"add 3", "select 2 tag 10", "select 0 tag 10"}));
    // The kind of cell follows position too: this add item is no longer last, so it gets the
    // ordinary identifier.
    EXPECT_EQ(cell(*g, 2)->reuseIdentifier(), TzIconCollectionView::kCellIdentifier);
}

TEST_F(IconGrid, RedDotsBadgesAndNames) {
    auto g = grid({0, 100, 320, 300});
    auto list = items(4);
    (*list)[0]->isShowRedImg = true;
    (*list)[1]->badge = true;
    (*list)[1]->badgeNumber = 0;
    (*list)[2]->badge = true;
    (*list)[2]->badgeNumber = 12;
    (*list)[3]->titleName = "一个名字很长很长的功能会折成两行";
    g->setDataSource(list);
    auto first = cell(*g, 0);
    // In a cell 75 wide the 45 wide icon is centred at (75 - 45) / 2 = 15 and ends at 60. The flag
    // starts at 54, so it overlaps the icon's right edge by 6.
    EXPECT_EQ(first->iconImgView()->frame(), (Rect{15, 0, 45, 45}));
    EXPECT_EQ(first->flagImgView()->frame(), (Rect{54, 4, 10, 10}));
    EXPECT_FALSE(first->flagImgView()->isHidden());
    EXPECT_EQ(first->badgeView(), nullptr);
    EXPECT_EQ(first->nameLabel()->frame().y(), 50);
    EXPECT_EQ(first->nameLabel()->frame().width(), 75);
    EXPECT_EQ(first->nameLabel()->text(), "功能0");

    auto dot = cell(*g, 1);
    EXPECT_TRUE(dot->flagImgView()->isHidden());
    ASSERT_NE(dot->badgeView(), nullptr);
    // The badge flag decides whether a badge view exists; a number of 0 only turns it into a dot
    // without text.
    EXPECT_EQ(dot->badgeView()->badgeString(), "");
    EXPECT_EQ(dot->badgeView()->frame().size, (Size{8, 8}));
    // Made 3 x 3 centred at half the cell's width + 13, then grown from its origin.
    EXPECT_EQ(dot->badgeView()->frame().origin, (platform::ui::Point{37.5 + 13 - 1.5, 0}));
    auto twelve = cell(*g, 2);
    ASSERT_NE(twelve->badgeView(), nullptr);
    EXPECT_EQ(twelve->badgeView()->badgeString(), "12");
    auto longName = cell(*g, 3);
    EXPECT_EQ(longName->nameLabel()->frame().width(), 75);
    EXPECT_GT(longName->nameLabel()->frame().height(), first->nameLabel()->frame().height());  // two lines

    // Without the badge flag the badge goes away.
    (*list)[2]->badge = false;
    g->iconCollectionView()->reloadData();
    EXPECT_EQ(cell(*g, 2)->badgeView(), nullptr);
    shoot("icon-grid");
}

// The checks go by index, so new entries belong at the end: 0 theme name, 1 remote, 2 https text,
// 3 picture, 4 no icon, 5 placeholder only, 6 no model.
TEST_F(IconGrid, IconsByKindCutToCircles) {
    quv::test::TestBackend backend;
    backend.serveFile("/icons/a.png", quv::test::solidImage({90, 90}, Color::green())->pngData());
    const std::string remote = backend.baseUrl() + "/icons/a.png";
    auto g = grid({0, 100, 320, 300});
    // With this set, names are looked up among the theme pictures. The http address is still
    // downloaded, while the https one counts as a name, matches no picture and leaves the icon
    // empty.
    g->isLocalIcon = true;
    auto list = std::make_shared<Items>();
    list->push_back(item("theme", std::string("person_chat")));
    // substr(4) cuts the letters "http" off the served address and the capitals take their place.
    list->push_back(item("remote", "HTTP" + remote.substr(4)));  // upper case still loads remotely
    list->push_back(item("https is a name", std::string("https://example.invalid/a.png")));
    list->push_back(item("picture", quv::test::solidImage({40, 40}, Color::red())));
    list->push_back(item("none"));
    auto withPlaceholder = item("placeholder");
    withPlaceholder->placeImg = quv::test::solidImage({10, 10}, Color::blue());
    list->push_back(withPlaceholder);
    list->push_back(nullptr);  // not a model: an empty cell
    g->setDataSource(list);

    auto theme = cell(*g, 0)->iconImgView()->image();
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->pixelSize(), (Size{90, 90}));
    EXPECT_EQ(theme->pixel(0, 0).a, 0);                       // cut to a circle
    EXPECT_EQ(cell(*g, 2)->iconImgView()->image(), nullptr);  // no theme picture of that name
    auto picture = cell(*g, 3)->iconImgView()->image();
    ASSERT_NE(picture, nullptr);
    // The 40 x 40 source comes out as large as the theme icon, so pictures are redrawn to a common
    // size as well as cut.
    EXPECT_EQ(picture->pixelSize(), (Size{90, 90}));
    EXPECT_TRUE(near(middle(*picture), Color::red()));
    EXPECT_EQ(picture->pixel(0, 0).a, 0);
    EXPECT_TRUE(near(middle(*cell(*g, 4)->iconImgView()->image()), Color::withRGB255(227, 227, 227)));  // grey circle
    EXPECT_TRUE(near(middle(*cell(*g, 5)->iconImgView()->image()), Color::blue()));
    EXPECT_EQ(cell(*g, 6)->nameLabel()->text(), "");

    // The remote picture replaces the stored "person_chat" placeholder.
    EXPECT_NE((*list)[1]->placeImg, nullptr);
    auto remoteIcon = cell(*g, 1)->iconImgView();
    ASSERT_TRUE(quv::test::waitFor("the remote picture shown in green", [&] {
        auto shown = remoteIcon->image();
        return shown && near(middle(*shown), Color::green());
    }));
    EXPECT_EQ(remoteIcon->image()->pixel(0, 0).a, 0);
    // Fetching and laying out the cells repeatedly has cost a single download.
    EXPECT_EQ(backend.requests().size(), 1u);
}

TEST_F(IconGrid, ThemeNamesFromDataNeverLeaveTheResourceBundles) {
    // Names that climb out of the theme folder to real pictures: the bundle
    // lookup refuses them, so the icon stays empty.
    const fs::path resources = platform::Bundle::main().resourcePath();
    // Both target pictures must exist, or the lookups below would come back null for want of a
    // file and prove nothing.
    ASSERT_TRUE(fs::exists(resources / "TzUtils.bundle/add_icon@2x.png"));
    ASSERT_TRUE(fs::exists(resources / "ResourcesForCommon.bundle/tab_icon_bubble@2x.png"));
    // The third name enters a folder before it climbs, so looking only at how a name begins would
    // not catch it.
    const std::vector<std::string> escaping = {"../../TzUtils.bundle/add_icon", "../tab_icon_bubble",
                                               "emoji.pics/../../tab_icon_bubble"};
    TzIconCollectionView::Options add;
    add.addIcon = true;
    auto g = grid({0, 100, 320, 300}, add);
    g->isLocalIcon = true;
    auto list = std::make_shared<Items>();
    for (const auto& name : escaping) {
        EXPECT_EQ(quv::BaseHelper::themeImageWithImageName(name), nullptr) << name;
        list->push_back(item(name, name));
    }
    // Assigning the list appends the add item, so back() below is that item and the loop covers 3
    // + 1 = 4 cells. Made before this call, the edit would hit the last escaping name instead.
    g->setDataSource(list);
    (*list).back()->iconName = escaping.front();  // the add item's picture too
    g->iconCollectionView()->reloadData();
    for (long i = 0; i < static_cast<long>(list->size()); ++i) {
        EXPECT_EQ(cell(*g, i)->iconImgView()->image(), nullptr) << i;
    }
    // A plain theme name in the same grid still shows.
    (*list)[0]->iconName = std::string("person_chat");
    g->iconCollectionView()->reloadData();
    // Shows that the nulls above come from the names and not from a grid that draws no icons.
    EXPECT_NE(cell(*g, 0)->iconImgView()->image(), nullptr);
}

TEST_F(IconGrid, SmallCornerGridRoundsSquares) {
    quv::test::TestBackend backend;
    backend.serveFile("/icons/b.png", quv::test::solidImage({90, 90}, Color::green())->pngData());
    TzIconCollectionView::Options add;
    add.addIcon = true;
    // Made by hand because grid() builds the plain class; nothing is tapped here, so no delegate
    // is set.
    auto g = View::make<quv::TzSmallCornerIconCollectionView>(Rect{0, 100, 320, 300}, add);
    window->addSubview(g);
    auto list = std::make_shared<Items>();
    list->push_back(item("remote", backend.baseUrl() + "/icons/b.png"));
    list->push_back(item("picture", quv::test::solidImage({40, 40}, Color::red())));
    g->setDataSource(list);
    g->iconCollectionView()->layoutIfNeeded();
    // A missing cell gives a blank image view, so the wait below can keep polling without
    // dereferencing null.
    auto icon = [&](long i) -> std::shared_ptr<platform::ui::ImageView> {
        auto c = std::dynamic_pointer_cast<TzIconCollectionCell>(
            g->iconCollectionView()->cellForItemAtIndexPath(IndexPath::forItem(i, 0)));
        return c ? c->iconImgView() : std::make_shared<platform::ui::ImageView>();
    };
    ASSERT_TRUE(quv::test::waitFor("the first icon shown in green", [&] {
        auto shown = icon(0)->image();
        return shown && near(middle(*shown), Color::green());
    }));
    for (long i : {0L, 1L}) {
        auto shown = icon(i)->image();
        ASSERT_NE(shown, nullptr) << i;
        // The test leaves the picture's size open, so the sample points are worked out from it: a
        // corner and the middles of the left and top sides.
        const Size px = shown->pixelSize();
        EXPECT_EQ(shown->pixel(0, 0).a, 0) << i;                                  // a rounded corner
        EXPECT_GT(shown->pixel(0, static_cast<int>(px.height / 2)).a, 0.9) << i;  // a square side
        EXPECT_GT(shown->pixel(static_cast<int>(px.width / 2), 0).a, 0.9) << i;
    }
    // The add item shows the "TzUtils" picture and no name.
    auto addCell = std::dynamic_pointer_cast<TzIconCollectionCell>(
        g->iconCollectionView()->cellForItemAtIndexPath(IndexPath::forItem(2, 0)));
    ASSERT_NE(addCell, nullptr);
    EXPECT_NE(addCell->iconImgView()->image(), nullptr);
    EXPECT_EQ(addCell->nameLabel()->text(), "");
    // The plain grid has a separate identifier for its add cell; this variant uses the ordinary
    // one.
    EXPECT_EQ(addCell->reuseIdentifier(), TzIconCollectionView::kCellIdentifier);
}

// With cell type 1 the delegate makes the cells. The options ask for no add item, so the last
// entry, although titled like one, is reported as an ordinary selection.
TEST_F(IconGrid, TextGridsTakeTheirCellsFromTheDelegateAndReportEveryTap) {
    TzIconCollectionView::Options text;
    text.cellType = 1;
    text.cellSize = {100, 60};
    auto g = grid({0, 100, 320, 200}, text);
    log->cells = [](platform::ui::CollectionView& inner, const IndexPath& ip) {
        auto c = std::dynamic_pointer_cast<quv::TzTextCollectionCell>(
            inner.dequeueReusableCellWithReuseIdentifier(TzIconCollectionView::kCellIdentifier, ip));
        if (c) c->titleLb()->setText("班级" + std::to_string(ip.item()));
        return c;
    };
    auto list = items(3);
    list->push_back(item(TzCollectionCellModel::kAddIconTitleNameText));
    g->setDataSource(list);
    g->iconCollectionView()->layoutIfNeeded();
    auto first = std::dynamic_pointer_cast<quv::TzTextCollectionCell>(
        g->iconCollectionView()->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->titleLb()->text(), "班级0");
    // In a 100 x 60 cell the title keeps 5 free on either side (5 + 90 + 5) and reaches the bottom
    // (10 + 50). The check mark ends at the right edge (85 + 15) and lies partly over the title,
    // but starts hidden.
    EXPECT_EQ(first->titleLb()->frame(), (Rect{5, 10, 90, 50}));
    EXPECT_EQ(first->checkedView()->frame(), (Rect{85, 5, 15, 15}));
    EXPECT_TRUE(first->checkedView()->isHidden());
    ASSERT_TRUE(input.tap(*g->iconCollectionView()->cellForItemAtIndexPath(IndexPath::forItem(3, 0))));
    EXPECT_EQ(log->calls, (std::vector<std::string>{"select 3 tag 0"}));
}

}  // namespace
