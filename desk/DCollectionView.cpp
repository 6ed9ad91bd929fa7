/*
 * Lays out square pictures with titles in fixed columns and reports taps on them by index.
 * setDateSource writes the selection mode into the elements, stores them, reloads the inner
 * collection view and then sets the grid's height from the row count. Source answers the inner
 * view out of the same dateSource_, filling a cell from either a desk tile or a learning app. A
 * tap on a tile arrives through Source and a tap on a badge through tapCellSelectViewAction; both
 * end in clicked, which tells the delegate.
 */
#include "desk/DCollectionView.h"

#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "study/CPModuleData.h"
#include "views/grids/ArchivedImage.h"

using platform::ui::CollectionView;
using platform::ui::CollectionViewCell;
using platform::ui::Color;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;

namespace quv {

// No field becomes a table column. titleColor is not listed here, so a tile read back from an
// archive is drawn in deskTileTitleColor.
QUV_MODEL_FIELDS(DCollectionModel) {
    m.allOptional();
    m.field("modleId", &DCollectionModel::modleId).notArchived().notColumn();
    m.field("titleName", &DCollectionModel::titleName).notColumn();
    m.field("image", &DCollectionModel::image).ignored().notColumn();
    m.field("canSelected", &DCollectionModel::canSelected).notColumn();
    m.field("isSelected", &DCollectionModel::isSelected).notColumn();
}

namespace {

// The title's colour when the tile has none of its own.
Color deskTileTitleColor() {
    return Color::withRGB255(50, 50, 50);
}

std::shared_ptr<platform::ui::Image> deskBadgeImage(bool selected) {
    if (selected) return BaseHelperTheme::themeImageWithImageName(DCollectionView::kSelectedBadge);
    return BaseHelperTheme::themeImageWithImageName(DCollectionView::kUnselectedBadge);
}

}  // namespace

// ---- The cell ----

DCollectionViewCell::DCollectionViewCell(const Rect& frame) : CollectionViewCell(frame) {
    const double width = frame.width();
    imageView_ = View::make<platform::ui::ImageView>(Rect{0, 0, width, width});
    contentView()->addSubview(imageView_);
    titleLb_ = View::make<platform::ui::Label>(Rect{-3, width + 6, width + 4, 15});
    titleLb_->setFont(platform::ui::Font::system(10));
    titleLb_->setTextColor(deskTileTitleColor());
    titleLb_->setTextAlignment(platform::ui::TextAlignment::Center);
    titleLb_->setLineBreakMode(platform::ui::LineBreakMode::TruncateMiddle);
    contentView()->addSubview(titleLb_);
    // The badge lies wholly above the cell: in a cell 60 wide it covers x 44 to 60 and y -16 to 0.
    // That is why hitTest is overridden and why selection mode adds room above the rows.
    selectView_ = View::make<platform::ui::ImageView>(Rect{width - kBadgeSize, -kBadgeSize, kBadgeSize, kBadgeSize});
    selectView_->setUserInteractionEnabled(true);
    contentView()->addSubview(selectView_);
}

// A null model is stored but leaves the picture, title and badge as they were. Otherwise all of
// them are set, missing values included, so a reused cell shows nothing of its previous tile.
void DCollectionViewCell::setModel(std::shared_ptr<DCollectionModel> model) {
    model_ = std::move(model);
    if (!model_) return;
    imageView_->setImage(model_->image);
    titleLb_->setText(model_->titleName.value_or(""));
    titleLb_->setTextColor(model_->titleColor.value_or(deskTileTitleColor()));
    selectView_->setImage(model_->canSelected ? deskBadgeImage(model_->isSelected) : nullptr);
}

std::shared_ptr<View> DCollectionViewCell::hitTest(platform::ui::Point point, const platform::ui::Event* event) {
    auto hit = CollectionViewCell::hitTest(point, event);
    // A hit found the usual way wins. A hidden or disabled cell must not be reached through its
    // badge either, so the extra test is skipped for it.
    if (hit || isHidden() || !isUserInteractionEnabled()) return hit;
    // The badge stands out above the cell's top edge.
    const platform::ui::Point inBadge = selectView_->convertPointFrom(point, this);
    if (!selectView_->isHidden() && selectView_->pointInside(inBadge, event)) return selectView_;
    return nullptr;
}

// ---- The grid ----

// The inner collection view's data source and delegate.
class DCollectionView::Source : public platform::ui::CollectionViewDataSource,
                                public platform::ui::CollectionViewDelegate {
public:
    explicit Source(DCollectionView& grid) : grid(grid) {}

    long numberOfItemsInSection(CollectionView&, long) override { return static_cast<long>(grid.dateSource_.size()); }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& inner, const IndexPath& ip) override;
    void didSelectItemAtIndexPath(CollectionView& inner, const IndexPath& ip) override {
        grid.clicked(inner, ip.item());
    }

    DCollectionView& grid;
};

std::shared_ptr<CollectionViewCell> DCollectionView::Source::cellForItemAtIndexPath(CollectionView& inner,
                                                                                    const IndexPath& ip) {
    auto dequeued = inner.dequeueReusableCellWithReuseIdentifier(DCollectionViewCell::kIdentifier, ip);
    auto cell = std::dynamic_pointer_cast<DCollectionViewCell>(dequeued);
    // A cell of another class is handed back untouched, since the steps below need the badge and
    // title views.
    if (!cell) return dequeued;
    // Set again on each reuse, because tapCellSelectViewAction reads the tile's index from here.
    cell->indexPath = ip;
    const long index = ip.item();
    if (index < 0 || index >= static_cast<long>(grid.dateSource_.size())) return cell;
    const auto& element = grid.dateSource_[static_cast<size_t>(index)];
    auto image = cell->imageView();
    if (auto tile = std::dynamic_pointer_cast<DCollectionModel>(element)) {
        // The same cells serve tiles and apps, so the rounding and clipping an app left behind
        // must be undone here.
        image->setClipsToBounds(false);
        image->layer().setCornerRadius(0);
        cell->setModel(tile);
    } else if (auto app = std::dynamic_pointer_cast<CPModel>(element)) {
        // Two fifths of the picture's width: a picture 60 wide gets a radius of 24. The rounding
        // needs the clipping set next to show on the picture.
        image->layer().setCornerRadius(image->frame().width() * 2 / 5);
        image->setClipsToBounds(true);
        UIImageViewCategory::setImageWithURLStr(image, app->thumb);
        cell->titleLb()->setText(app->name);
        // Resets the colour a tile may have given this cell before it was reused for an app.
        cell->titleLb()->setTextColor(deskTileTitleColor());
        cell->selectView()->setImage(grid.canSelected_ ? deskBadgeImage(app->isSelected) : nullptr);
    }
    return cell;
}

DCollectionView::DCollectionView(const Rect& frame, unsigned long column, Size itemSize, double itemSpace,
                                 bool canSelected)
    : View(frame), column_(column), canSelected_(canSelected) {
    layout_ = std::make_shared<platform::ui::CollectionViewFlowLayout>();
    layout_->itemSize = itemSize;
    const double columns = static_cast<double>(column_);
    // Shares the width left by the items and side insets among the gaps: 320 wide with 4 columns
    // of 60 and an itemSpace of 10 gives (320 - 240 - 20) / 3 = 20. One column has no gap, and the
    // test also avoids dividing by zero.
    layout_->minimumInteritemSpacing =
        column_ > 1 ? (frame.width() - columns * itemSize.width - 2 * itemSpace) / (columns - 1) : 0;
    layout_->sectionInset = {itemSpace, itemSpace, itemSpace, itemSpace};
    layout_->minimumLineSpacing = itemSpace;
    // The badges reach 16 above their cells, so both the gap between rows and the space over the
    // first row grow by that much. getHeightWith reads these two values back from the layout, so a
    // change here also changes the grid's height.
    if (canSelected_) {
        layout_->minimumLineSpacing = itemSpace + kBadgeRoom;
        layout_->sectionInset.top = itemSpace + kBadgeRoom;
    }
    collectionView_ = View::make<CollectionView>(Rect{{0, 0}, frame.size}, layout_);
    collectionView_->showsHorizontalScrollIndicator = false;
    collectionView_->showsVerticalScrollIndicator = false;
    collectionView_->setScrollEnabled(false);
    collectionView_->setBackgroundColor(Color::white());
    source_ = std::make_shared<Source>(*this);
    const Size cellSize = itemSize;
    // Source refers to the grid by plain reference. The cell factory and tap handlers therefore
    // hold it weakly, and a tap does nothing once the Source is gone.
    std::weak_ptr<Source> weakSource = source_;
    collectionView_->registerCell(DCollectionViewCell::kIdentifier, [weakSource, cellSize] {
        auto cell = View::make<DCollectionViewCell>(Rect{{0, 0}, cellSize});
        // One tap handler per cell, kept as cells are reused.
        auto tap =
            std::make_shared<platform::ui::TapGestureRecognizer>([weakSource](platform::ui::GestureRecognizer& g) {
                auto source = weakSource.lock();
                if (source && g.view()) source->grid.tapCellSelectViewAction(*g.view());
            });
        cell->selectView()->addGestureRecognizer(tap);
        return cell;
    });
    collectionView_->setDataSource(source_);
    collectionView_->setDelegate(source_);
    addSubview(collectionView_);
}

DCollectionView::~DCollectionView() = default;

// The elements are shared, not copied, so the flag is written into the caller's own objects. An
// element of any other type is kept and counted, but its cell is not filled.
void DCollectionView::setDateSource(std::vector<std::shared_ptr<Model>> list) {
    for (const auto& element : list) {
        if (auto tile = std::dynamic_pointer_cast<DCollectionModel>(element)) {
            tile->canSelected = canSelected_;
        } else if (auto app = std::dynamic_pointer_cast<CPModel>(element)) {
            app->canSelected = canSelected_;
        }
    }
    // Stored before the reload, because Source takes the count and the elements from dateSource_.
    dateSource_ = std::move(list);
    collectionView_->reloadData();
    // Only the height changes; position and width stay. The inner view is resized last, since it
    // takes the grid's new bounds.
    Rect own = frame();
    own.size.height = getHeightWith(dateSource_);
    setFrame(own);
    collectionView_->setFrame(bounds());
}

double DCollectionView::getHeightWith(const std::vector<std::shared_ptr<Model>>& list) const {
    if (list.empty() || column_ == 0) return 0;
    const unsigned long count = list.size();
    // Rounds up, so a partly filled row counts as a whole one. With 7 elements in 4 columns there
    // are 2 rows; at item height 80 and itemSpace 10 the result is 2 x 90 - 10 + 20 = 190, or 2 x
    // 106 - 26 + 52 = 238 in selection mode.
    const unsigned long rows = count / column_ + (count % column_ ? 1 : 0);
    return static_cast<double>(rows) * (layout_->itemSize.height + layout_->minimumLineSpacing) -
           layout_->minimumLineSpacing + 2 * layout_->sectionInset.top;
}

void DCollectionView::tapCellSelectViewAction(View& badge) {
    View* holder = badge.superview();
    auto* cell = dynamic_cast<DCollectionViewCell*>(holder);
    // The badge sits in the cell's content view, so the cell is normally two levels up; the first
    // cast covers a badge placed directly in the cell.
    if (!cell && holder) cell = dynamic_cast<DCollectionViewCell*>(holder->superview());
    if (!cell || !cell->indexPath) return;
    clicked(*collectionView_, cell->indexPath->item());
}

void DCollectionView::clicked(CollectionView& collection, long index) {
    platform::console::log("click " + std::to_string(index));
    // The delegate is held weakly, so a click after it has gone is only logged.
    if (auto target = delegate.lock()) target->collectionViewDidClicked(collection, index);
}

}  // namespace quv
