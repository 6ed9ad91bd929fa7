/*
 * Builds the two tile collections that sit inside table rows, and the tiles they show. Each
 * collection view gets a private Tiles object that serves as both its data source and its
 * delegate. That object reads its owner's state at the time of each call and passes taps on to the
 * owner's weak delegate. The teaching resource view serves four tile types, chosen once in initUI,
 * and the tutoring view has one tile whose content is built when the cell is requested. The counts
 * are fixed and the texts are samples.
 */
#include "desk/slider/SliderHomeTiles.h"

#include "desk/slider/SliderHomeCells.h"
#include "desk/slider/SliderHomeDelegates.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace quv {

namespace ui = platform::ui;
using ui::IndexPath;
using ui::Rect;

namespace {

constexpr double kTileInset = 5;
// The frame every tile type below except the tutoring tile is constructed with;
// sizeForItemAtIndexPath reports the same side, so layout and content agree.
const Rect kTileFrame{0, 0, TeachingResourceCollectionView::kTileSide, TeachingResourceCollectionView::kTileSide};

// The counts under a teaching resource: where, the icon, the sample count.
struct TileCount {
    // The left edge of the icon; the count label starts 18 points further right.
    double x;
    const char* icon;
    const char* count;
};
constexpr TileCount kResourceCounts[] = {
    {0, "paly_image", "2000"},
    {50, "un_love_icons", "805"},
    {100, "comment_image", "205"},
};

// Makes a new layout on each call, so the two kinds of collection share the settings but not the
// object.
std::shared_ptr<ui::CollectionViewFlowLayout> tileLayout() {
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->scrollDirection = ui::CollectionViewScrollDirection::Vertical;
    layout->sectionInset = {kTileInset, kTileInset, kTileInset, kTileInset};
    return layout;
}

}  // namespace

// ---- Teaching resources ----

class TeachingResourceCollectionView::Tiles : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    // Keeps a plain reference, so the object must not be used after its owner is gone. The owner
    // creates it and holds it in tiles_.
    explicit Tiles(TeachingResourceCollectionView& owner) : owner_(owner) {}
    long numberOfItemsInSection(ui::CollectionView&, long) override { return kTiles; }
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                   const IndexPath& path) override {
        // The identifier depends on the type set by initUI, and must be one that initUI
        // registered. An unknown type gives null here and no cell, instead of a request for an
        // unregistered identifier.
        const char* identifier = identifierOf(owner_.collectType);
        return identifier ? view.dequeueReusableCellWithReuseIdentifier(identifier, path) : nullptr;
    }
    std::optional<ui::Size> sizeForItemAtIndexPath(ui::CollectionView&, const IndexPath&) override {
        return ui::Size{kTileSide, kTileSide};
    }
    void didSelectItemAtIndexPath(ui::CollectionView&, const IndexPath& path) override {
        // The lock fails when the delegate was never set or no longer exists, and the tap is then
        // dropped.
        if (auto target = owner_.delegate.lock()) target->didSelectVedioItemWithIndexPath(path, owner_.collectType);
    }

private:
    TeachingResourceCollectionView& owner_;
};

TeachingResourceCollectionView::~TeachingResourceCollectionView() = default;

// Used both to register and to dequeue, so the two cannot drift apart. A new tile type needs a
// case here and one in initUI.
const char* TeachingResourceCollectionView::identifierOf(int64_t type) {
    switch (type) {
        case 1:
            return "TeachingCollectionViewCell";
        case 2:
            return "TeachingResCollectionViewCell";
        case 3:
            return "CampusCollectionViewCell";
        case 4:
            return "ApplicationCollectionViewCell";
        default:
            return nullptr;
    }
}

// Must run before the view shows anything, since the constructor does not create the collection.
// The type is stored before the data source is attached, because Tiles reads it to answer the
// first request.
void TeachingResourceCollectionView::initUI(const Rect& frame, int64_t type) {
    setFrame(frame);
    dataSource.clear();
    collectType = type;
    // The same frame places this view in its parent and the collection inside this view. The pager
    // passes the origin (0, 0), which makes the two coincide.
    teachingContectionView = ui::View::make<ui::CollectionView>(frame, tileLayout());
    switch (type) {
        case 1:
            // The factory must make the class that belongs to this identifier; registration comes
            // before the data source is set, so no cell can be asked for too early.
            teachingContectionView->registerCell(identifierOf(type),
                                                 [] { return std::make_shared<TeachingCollectionViewCell>(); });
            break;
        case 2:
            teachingContectionView->registerCell(identifierOf(type),
                                                 [] { return std::make_shared<TeachingResCollectionViewCell>(); });
            break;
        case 3:
            teachingContectionView->registerCell(identifierOf(type),
                                                 [] { return std::make_shared<CampusCollectionViewCell>(); });
            break;
        case 4:
            teachingContectionView->registerCell(identifierOf(type),
                                                 [] { return std::make_shared<ApplicationCollectionViewCell>(); });
            break;
        // Nothing is registered for other types, which matches the null that identifierOf returns
        // for them.
        default:
            break;
    }
    tiles_ = std::make_shared<Tiles>(*this);
    teachingContectionView->setDataSource(tiles_);
    teachingContectionView->setDelegate(tiles_);
    teachingContectionView->setBackgroundColor(ui::Color::clear());
    addSubview(teachingContectionView);
}

// ---- Tutoring guidance ----

class TutorGuidanceCollectionView::Tiles : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    explicit Tiles(TutorGuidanceCollectionView& owner) : owner_(owner) {}
    long numberOfItemsInSection(ui::CollectionView&, long) override { return kTiles; }
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                   const IndexPath& path) override {
        // The registered factory makes this class, but the view returns the base type, and the
        // cast is needed to reach the tutoring methods.
        auto cell = std::dynamic_pointer_cast<TurorGuidanceCollectionViewCell>(
            view.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, path));
        if (!cell) return nullptr;
        // The path must be set before the content is built, because the height of the content is
        // chosen from it.
        cell->setCellIndexPath(path);
        cell->creatGuidanceCollectionListCell();
        return cell;
    }
    std::optional<ui::Size> sizeForItemAtIndexPath(ui::CollectionView&, const IndexPath& path) override {
        // Item 0 is twice as tall as the others. The 200 and 100 are repeated in
        // creatGuidanceCollectionListCell, so change both places together.
        return ui::Size{TeachingResourceCollectionView::kTileSide, path.item() == 0 ? 200.0 : 100.0};
    }
    bool shouldSelectItemAtIndexPath(ui::CollectionView&, const IndexPath&) override { return true; }
    void didSelectItemAtIndexPath(ui::CollectionView&, const IndexPath& path) override {
        if (auto target = owner_.tutorGuidanceCollectionViewDelegate.lock())
            target->didCollectionViewSelectItemAtIndexPath(path);
    }

private:
    TutorGuidanceCollectionView& owner_;
};

// Unlike the teaching resource view, this one is complete after construction, as it has a single
// tile type to register.
TutorGuidanceCollectionView::TutorGuidanceCollectionView(const Rect& frame) : View(frame) {
    collectionDataSource.clear();
    tutorGuidanceContectionView = ui::View::make<ui::CollectionView>(frame, tileLayout());
    tutorGuidanceContectionView->registerCell(kCellIdentifier,
                                              [] { return std::make_shared<TurorGuidanceCollectionViewCell>(); });
    tiles_ = std::make_shared<Tiles>(*this);
    tutorGuidanceContectionView->setDataSource(tiles_);
    tutorGuidanceContectionView->setDelegate(tiles_);
    tutorGuidanceContectionView->setBackgroundColor(ui::Color::clear());
    addSubview(tutorGuidanceContectionView);
}

TutorGuidanceCollectionView::~TutorGuidanceCollectionView() = default;

// ---- The tiles ----

TeachingCollectionViewCell::TeachingCollectionViewCell() : CollectionViewCell(kTileFrame) {
    picture = sliderPicture({0, 5, 150, 100});
    // The title covers 80 to 100, over the lower part of a picture that ends at 105. It is white
    // for that reason, and must be added after the picture to stay visible.
    title = BaseHelperText::plainLabel({0, 80, 150, 20}, "名师指导高三英语语法", 14, ui::Color::white());
    title->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(picture);
    contentView()->addSubview(title);
}

TeachingResCollectionViewCell::TeachingResCollectionViewCell() : CollectionViewCell(kTileFrame) {
    picture = sliderPicture({0, 5, 150, 100});
    // Here the title starts where the picture ends, at 105, and the row of counts follows at 125.
    title = BaseHelperText::plainLabel({0, 105, 150, 20}, "名师指导高三英语语法", 14);
    contentView()->addSubview(picture);
    contentView()->addSubview(title);
    // For the pair at 50 the icon runs from 50 to 65 and the label from 68 to 98, just short of
    // the next icon at 100. A wider label would run into it.
    for (const TileCount& pair : kResourceCounts) {
        auto icon = ui::View::make<ui::ImageView>(Rect{pair.x, 128, 15, 15});
        icon->setImage(BaseHelperTheme::themeImageWithImageName(pair.icon));
        auto count = BaseHelperText::plainLabel({pair.x + 18, 125, 30, 20}, pair.count, 12, ui::Color::gray());
        contentView()->addSubview(icon);
        contentView()->addSubview(count);
        // Kept in the order of kResourceCounts, so index 1 is the label that starts as "805".
        counts.push_back(count);
    }
}

CampusCollectionViewCell::CampusCollectionViewCell() : CollectionViewCell(kTileFrame) {
    picture = sliderPicture({0, 5, 150, 100});
    // Placed below the picture like the resource title, so it keeps the default text colour, but
    // centred.
    schoolName = BaseHelperText::plainLabel({0, 105, 150, 20}, "青禾实验小学", 14);
    schoolName->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(picture);
    contentView()->addSubview(schoolName);
}

ApplicationCollectionViewCell::ApplicationCollectionViewCell() : CollectionViewCell(kTileFrame) {
    const double w = frame().width();
    // The icon takes the left 50 points and the texts start at 55. From top to bottom the name
    // ends at 25, the summary at 65, and the button runs from 70 to 90.
    icon = sliderPicture({5, 5, 45, 45});
    icon->layer().setCornerRadius(6);
    icon->setClipsToBounds(true);
    name = BaseHelperText::plainLabel({55, 5, 100, 20}, "同步课程", 14);
    summary =
        BaseHelperText::plainLabel({55, 25, 100, 40}, "同步课堂是一款提升孩子学习的好工具", 12, ui::Color::gray());
    // Lifts the limit on the number of lines; the label's fixed height of 40 still bounds what can
    // be seen.
    summary->setNumberOfLines(0);
    auto subscribe = ui::View::make<ui::Button>(Rect{w - 40, 70, 35, 20}, ui::ButtonType::Custom);
    subscribe->layer().setCornerRadius(3);
    subscribe->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    subscribe->setTitle(std::string("订阅"), ui::StateNormal);
    subscribe->setTitleColor(ui::Color::white(), ui::StateNormal);
    subscribe->titleLabel()->setFont(ui::Font::system(13));
    auto line = ui::View::make<ui::View>(Rect{156, 2, 1, 86});
    line->setBackgroundColor(ui::Color::withWhite(0.846));
    // The list type is written out because the parts have different classes, and a braced list of
    // mixed pointers has no type of its own to deduce.
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{icon, name, summary, subscribe, line})
        contentView()->addSubview(part);
}

// Builds the views on the first call only and keeps them in the cell, so calling it again for the
// same cell makes no second set. Set the index path first.
void TurorGuidanceCollectionViewCell::creatGuidanceCollectionListCell() {
    if (!listView) {
        // Item 0 gives 200; a later item, or no path at all, gives 100. The caption below then
        // starts at 170 or 70 and always fills the last 30 points.
        const double h = cellIndexPath && cellIndexPath->item() == 0 ? 200 : 100;
        listView = ui::View::make<ui::View>(Rect{0, 0, 150, h});
        listView->setBackgroundColor(ui::Color::clear());
        picture = sliderPicture({0, 0, 150, h});
        caption = BaseHelperText::plainLabel({0, h - 30, 150, 30}, "家教指导", 15, ui::Color::white());
        caption->setBackgroundColor(ui::Color::black());
        caption->setTextAlignment(ui::TextAlignment::Center);
        // Half transparent, so the picture shows through the black band behind the caption.
        caption->setAlpha(0.5);
    }
    // The views are nested: the caption in the picture, the picture in listView. The caption's
    // position therefore counts from the picture's corner, and moving listView moves all three.
    picture->addSubview(caption);
    listView->addSubview(picture);
    contentView()->addSubview(listView);
}

}  // namespace quv
