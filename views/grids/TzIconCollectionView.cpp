/*
 * Shows a list of items in an inner collection view, either as a vertical grid or as a paged strip
 * with dots. The constructor builds the layout, registers the cells and connects Inner, which
 * answers the collection view from the grid's state and passes taps to the delegate. Assigning a
 * list counts the pages, rebuilds the dots, appends the add item if wanted and reloads, after
 * which cells are filled on demand by cellForItem. That method is virtual, and the small-corner
 * grid replaces it to draw rounded squares. The item list is shared with the caller, so what is
 * appended or stored in an item here is visible there too.
 */
#include "views/grids/TzIconCollectionView.h"

#include <cmath>

#include "helpers/BaseHelperTheme.h"
#include "helpers/TzImageHelper.h"
#include "helpers/UIImageCategory.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "utilities/NSStringCategory.h"
#include "views/grids/TzIconCollectionCell.h"
#include "views/pagers/HorizontalFlowLayout.h"
#include "views/pagers/PageDots.h"

using platform::ui::CollectionView;
using platform::ui::CollectionViewCell;
using platform::ui::Color;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;

namespace quv {

// The inner collection view's data source and delegate.
class TzIconCollectionView::Inner : public platform::ui::CollectionViewDataSource,
                                    public platform::ui::CollectionViewDelegate {
public:
    explicit Inner(TzIconCollectionView& grid) : grid(grid) {}

    long numberOfSectionsInCollectionView(CollectionView&) override { return 1; }
    long numberOfItemsInSection(CollectionView&, long) override {
        return grid.items_ ? static_cast<long>(grid.items_->size()) : 0;
    }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& inner, const IndexPath& ip) override {
        if (grid.options_.cellType == 1) {
            // Text cells come from the delegate alone; once it is gone there is no cell to give.
            auto target = grid.delegate.lock();
            return target ? target->iconCollectionViewCellForItemAtIndexPath(inner, ip) : nullptr;
        }
        return grid.cellForItem(inner, ip);
    }
    void didSelectItemAtIndexPath(CollectionView& inner, const IndexPath& ip) override {
        auto target = grid.delegate.lock();
        if (!target) return;
        // In a text grid the add item is not singled out, so a tap on it is reported as an
        // ordinary choice.
        if (grid.options_.cellType != 1 && grid.lastObjIsAddIconWithIndexPath(ip)) {
            target->collectionViewAddItemAtIndexPath(inner, ip);
        } else {
            target->collectionViewDidSelectItemAtIndexPath(grid, ip);
        }
    }
    void scrollViewDidEndDecelerating(platform::ui::ScrollView&) override { grid.pageScrolled(); }

    // The grid owns this object through inner_, so the way back is a plain reference and forms no
    // ownership cycle.
    TzIconCollectionView& grid;
};

TzIconCollectionView::TzIconCollectionView(const Rect& frame, Options options) : View(frame), options_(options) {
    // Only a size with both sides zero is replaced; 0 x 50 would stay as given.
    if (options_.cellSize.width == 0 && options_.cellSize.height == 0) options_.cellSize = {75, 75};
    build();
}

TzIconCollectionView::~TzIconCollectionView() = default;

void TzIconCollectionView::build() {
    // Creates the list when there is none, so a grid with an add item can show it before any list
    // is assigned.
    if (options_.addIcon) createAddIcon();
    currentPage_ = 0;
    const Rect own = frame();
    std::shared_ptr<platform::ui::CollectionViewLayout> layout;
    if (options_.horizontal) {
        auto paged = std::make_shared<HorizontalFlowLayout>();
        paged->setItemSize(options_.cellSize);
        // With no offset given the row is centred: a strip 95 high with cells 75 high gets (95 -
        // 75) / 2 = 10 above it.
        paged->setPaddingTop(options_.paddingTop != 0 ? options_.paddingTop
                                                      : (own.height() - options_.cellSize.height) / 2);
        layout = paged;
    } else {
        auto flow = std::make_shared<platform::ui::CollectionViewFlowLayout>();
        flow->scrollDirection = platform::ui::CollectionViewScrollDirection::Vertical;
        flow->itemSize = options_.cellSize;
        flow->sectionInset = {10, 0, 0, 0};
        flow->minimumLineSpacing = 2;
        flow->minimumInteritemSpacing = 2;
        layout = flow;
    }
    collection_ = View::make<CollectionView>(Rect{0, 0, own.width(), own.height()}, layout);
    collection_->setBackgroundColor(Color::white());
    if (options_.horizontal) {
        collection_->pagingEnabled = true;
        collection_->showsHorizontalScrollIndicator = false;
    }
    // Copied into the lambdas by value, because they are called after this method has returned.
    const Size cell = options_.cellSize;
    if (options_.cellType == 1) {
        collection_->registerCell(kCellIdentifier, [cell] {
            return View::make<TzTextCollectionCell>(Rect{{0, 0}, cell});
        });
    } else {
        // Both identifiers build the same class but keep separate reuse pools. The add item's fill
        // sets only picture and title, so it relies on never getting a cell that still shows
        // another item's red dot or badge.
        auto icon = [cell] { return View::make<TzIconCollectionCell>(Rect{{0, 0}, cell}); };
        collection_->registerCell(kCellIdentifier, icon);
        collection_->registerCell(kAddCellIdentifier, icon);
    }
    inner_ = std::make_shared<Inner>(*this);
    collection_->setDataSource(inner_);
    collection_->setDelegate(inner_);
    addSubview(collection_);
}

void TzIconCollectionView::createAddIcon() {
    if (!items_) items_ = std::make_shared<ItemList>();
    auto add = std::make_shared<TzCollectionCellModel>();
    add->iconName = std::string(kAddIconName);
    // This title is a marker that lastObjIsAddIconWithIndexPath looks for, not a text to show; the
    // base grid displays addIconTitle_ instead.
    add->titleName = std::string(TzCollectionCellModel::kAddIconTitleNameText);
    items_->push_back(add);
}

void TzIconCollectionView::setDataSource(std::shared_ptr<ItemList> items) {
    items_ = std::move(items);
    if (options_.horizontal) {
        // Pages are counted for one row of whole cells: 320 / 75 gives 4 per row, so 9 items need
        // ceil(9 / 4) = 3 pages.
        const float perRow =
            std::floor(static_cast<float>(frame().width()) / static_cast<float>(options_.cellSize.width));
        const long count = items_ ? static_cast<long>(items_->size()) : 0;
        // A zero cell width makes the quotient infinite or not a number, and a cell wider than the
        // grid makes it 0. Each case gives no pages, and so no dots, instead of a bad division or
        // conversion.
        pageCount_ = !(perRow > 0) || !std::isfinite(perRow)
                         ? 0
                         : static_cast<long>(std::ceil(static_cast<float>(count) / perRow));
        createDotViews();
    }
    if (options_.addIcon) createAddIcon();
    // Reloaded last, so that the item count already includes the add item.
    collection_->reloadData();
}

void TzIconCollectionView::setAddIconTitle(const std::optional<std::string>& title) {
    if (NSStringCategory::isNullOrEmpty(title)) return;
    addIconTitle_ = *title;
    if (options_.addIcon) collection_->reloadData();
}

void TzIconCollectionView::createDotViews() {
    // The old row goes first, so repeated calls never stack rows and a change to a single page
    // leaves none.
    if (dotRow_) dotRow_->removeFromSuperview();
    dotRow_.reset();
    if (pageCount_ <= 1) return;
    const Rect own = frame();
    dotRow_ = View::make<View>(Rect{0, own.height() - 10, own.width(), 5});
    addSubview(dotRow_);
    for (long i = 0; i < pageCount_; ++i) {
        // Dots are 6 wide and start every 11 points, which leaves gaps of 5.
        auto dot = View::make<platform::ui::Button>(Rect{11.0 * static_cast<double>(i), 0, 6, 6});
        dot->setImage(BaseHelperTheme::themeImageWithImageName("grayDot"), platform::ui::StateNormal);
        dot->setImage(BaseHelperTheme::themeImageWithImageName("blueDot"), platform::ui::StateSelected);
        dot->setSelected(i == 0);
        dotRow_->addSubview(dot);
    }
    setSelectedDotViewWithIndex(currentPage_);
    // The last dot has no gap after it: 3 pages take 11 * 2 + 6 = 28, and in a grid 320 wide the
    // row starts at (320 - 28) / 2 = 146.
    const double width = 11.0 * static_cast<double>(pageCount_ - 1) + 6;
    dotRow_->setFrame({(own.width() - width) / 2, own.height() - 10, width, 5});
}

void TzIconCollectionView::setSelectedDotViewWithIndex(long index) {
    if (dotRow_) selectPageDot(*dotRow_, index);
}

void TzIconCollectionView::pageScrolled() {
    const double width = frame().width();
    if (!(width > 0)) return;
    // The cast drops the fraction: offset 640 at width 320 is page 2, counted from 0, and 639 is
    // still page 1.
    currentPage_ = static_cast<long>(collection_->contentOffset().x / width);
    setSelectedDotViewWithIndex(currentPage_);
}

// Gives null for a missing list and for an index outside it, so callers test the item and not the
// range.
TzIconCollectionView::Item TzIconCollectionView::itemAt(const IndexPath& ip) const {
    if (!items_ || ip.item() < 0 || ip.item() >= static_cast<long>(items_->size())) return nullptr;
    return (*items_)[static_cast<size_t>(ip.item())];
}

// Both the marker title and the last position are required; an item with that title further up is
// treated as an ordinary one. A missing title never matches.
bool TzIconCollectionView::lastObjIsAddIconWithIndexPath(const IndexPath& ip) const {
    auto item = itemAt(ip);
    return item && item->titleName == TzCollectionCellModel::kAddIconTitleNameText &&
           ip.item() == static_cast<long>(items_->size()) - 1;
}

// Gives null when the collection view returns no cell or one of another class, so callers must
// check before filling it.
std::shared_ptr<TzIconCollectionCell> TzIconCollectionView::dequeue(const char* identifier, const IndexPath& ip) {
    return std::dynamic_pointer_cast<TzIconCollectionCell>(
        collection_->dequeueReusableCellWithReuseIdentifier(identifier, ip));
}

std::shared_ptr<platform::ui::Image> TzIconCollectionView::placeholderFor(TzCollectionCellModel& item) const {
    // Stored in the item so that later fills reuse the picture without another theme lookup.
    if (!item.placeImg) item.placeImg = BaseHelperTheme::themeImageWithImageName("person_chat");
    return item.placeImg;
}

std::shared_ptr<CollectionViewCell> TzIconCollectionView::cellForItem(CollectionView&, const IndexPath& ip) {
    auto item = itemAt(ip);
    // An index outside the list gets a fresh, empty cell instead of null.
    if (!item) return View::make<TzIconCollectionCell>(Rect{{0, 0}, options_.cellSize});
    if (lastObjIsAddIconWithIndexPath(ip)) {
        auto cell = dequeue(kAddCellIdentifier, ip);
        if (!cell) return nullptr;
        if (const std::string* name = item->iconText()) {
            cell->iconImgView()->setImage(BaseHelperTheme::themeImageWithImageName(*name));
        }
        cell->nameLabel()->setText(addIconTitle_);
        return cell;
    }
    auto cell = dequeue(kCellIdentifier, ip);
    if (!cell) return nullptr;
    auto icon = cell->iconImgView();
    const double side = icon->frame().width();
    if (const std::string* text = item->iconText()) {
        if (isLocalIcon && !platform::text::toLower(*text).starts_with("http:")) {
            // A theme picture, cut to a circle at the screen's pixel size.
            const double scale = platform::ui::Screen::main().scale;
            // The size is in pixels: a 45-point icon at scale 2 is drawn 90 x 90 with radius 45,
            // half the side, which makes the circle.
            icon->setImage(UIImageCategory::createRoundedRectImage(BaseHelperTheme::themeImageWithImageName(*text),
                                                                   {side * scale, side * scale},
                                                                   static_cast<int>(side * scale / 2)));
        } else {
            UIImageViewCategory::setCornerImageWithURLStr(icon, *text, placeholderFor(*item));
        }
    } else if (auto picture = item->iconImage()) {
        // Drawn at twice the point size whatever the screen's scale; radius 45 on a 90-pixel side
        // is again a circle.
        icon->setImage(UIImageCategory::createRoundedRectImage(picture, {2 * side, 2 * side}, static_cast<int>(side)));
    } else if (item->placeImg) {
        UIImageViewCategory::setCornerImageWithURLStr(icon, std::nullopt, item->placeImg);
    } else {
        UIImageViewCategory::setCornerImageWithURLStr(icon, std::nullopt);
    }
    // Dot, name and badge are set on every fill, also when off or empty, because a reused cell
    // still carries the previous item's state.
    cell->flagImgView()->setHidden(!item->isShowRedImg);
    cell->updateNameLabel(item->titleName.value_or(""));
    cell->showFlag(item->badge, item->badgeNumber);
    return cell;
}

// Differs from the base grid in more than the corners: the add item shares the ordinary cells'
// identifier, isLocalIcon is not consulted, and the red dot and number badge are left untouched.
std::shared_ptr<CollectionViewCell> TzSmallCornerIconCollectionView::cellForItem(CollectionView& inner,
                                                                                 const IndexPath& ip) {
    auto cell = dequeue(kCellIdentifier, ip);
    auto item = itemAt(ip);
    // Without an item the dequeued cell is returned as it is; without a cell the result is null.
    if (!cell || !item) return cell;
    (void)inner;
    auto icon = cell->iconImgView();
    const double side = icon->frame().width();
    if (lastObjIsAddIconWithIndexPath(ip)) {
        if (const std::string* name = item->iconText()) {
            // The add picture is found by its path in the "TzUtils" bundle, not through the theme
            // as in the base grid.
            UIImageViewCategory::setCornerImageWithURLStr(icon,
                                                          TzImageHelper::getPngImgPathWithBundle("TzUtils", *name), 8);
        }
        cell->nameLabel()->setText("");
        return cell;
    }
    if (const std::string* text = item->iconText()) {
        UIImageViewCategory::setCornerImageWithURLStr(icon, *text, placeholderFor(*item), 8);
    } else if (auto picture = item->iconImage()) {
        // The picture is drawn at double size, so radius 16 on 90 pixels looks like radius 8 on
        // the 45-point icon.
        icon->setImage(UIImageCategory::createRoundedRectImage(picture, {2 * side, 2 * side}, 16));
    } else if (item->placeImg) {
        UIImageViewCategory::setCornerImageWithURLStr(icon, std::nullopt, item->placeImg, 8);
    } else {
        UIImageViewCategory::setCornerImageWithURLStr(icon, std::nullopt, 8);
    }
    cell->updateNameLabel(item->titleName.value_or(""));
    return cell;
}

}  // namespace quv
