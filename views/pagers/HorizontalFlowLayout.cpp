/*
 * Computes a grid of fixed-size items split into pages that lie side by side. prepareLayout()
 * reads the item count and bounds and derives rows and columns; the other calculations work from
 * those stored values, so it has to run first and again after a change of size or data.
 */
#include "views/pagers/HorizontalFlowLayout.h"

#include <cmath>

#include "platform/ui/CollectionView.h"

using platform::ui::CollectionViewLayoutAttributes;
using platform::ui::IndexPath;
using platform::ui::Size;

namespace quv {
namespace {

// Whole items that fit, in single precision; 0 for no room or no item size.
long pagedItemsThatFit(double room, double item) {
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // sizes.
    if (!(item > 0) || !(room > 0)) return 0;
    const float count = std::floor(static_cast<float>(room) / static_cast<float>(item));
    // A tiny item size can make the quotient infinite, and converting that to long is undefined.
    return std::isfinite(count) ? static_cast<long>(count) : 0;
}

}  // namespace

void HorizontalFlowLayout::setItemSize(Size size) {
    itemSize = size;
    // The stored rows and columns stay old until prepareLayout() runs again.
    invalidateLayout();
}

void HorizontalFlowLayout::prepareLayout() {
    auto* view = collectionView();
    count_ = view && view->numberOfSections() > 0 ? view->numberOfItemsInSection(0) : 0;
    bounds_ = view ? view->bounds().size : Size{};
    rows_ = pagedItemsThatFit(bounds_.height, itemSize.height);
    columns_ = pagedItemsThatFit(bounds_.width, itemSize.width);
}

long HorizontalFlowLayout::pageCount() const {
    const long perPage = itemsPerPage();
    if (perPage <= 0 || count_ <= 0) return 0;
    // Rounds up so that a partly filled last page counts: 17 items at 8 per page give 3.
    return static_cast<long>(std::ceil(static_cast<float>(count_) / static_cast<float>(perPage)));
}

Size HorizontalFlowLayout::collectionViewContentSize() const {
    return {bounds_.width * static_cast<double>(pageCount()), bounds_.height};
}

CollectionViewLayoutAttributes HorizontalFlowLayout::layoutForAttributesForCellAtIndexPath(
    const IndexPath& indexPath) const {
    CollectionViewLayoutAttributes attributes;
    attributes.indexPath = indexPath;
    const long perPage = itemsPerPage();
    // A positive product also means that rows_ and columns_ are not 0, so the divisions below are
    // defined.
    if (perPage <= 0) return attributes;
    const long r = indexPath.item();
    const long column = r % columns_;
    const long line = (r / columns_) % rows_;
    const long page = r / perPage;
    const long gap = columns_ > 1 ? static_cast<long>(bounds_.width - itemSize.width * static_cast<double>(columns_)) /
                                        (columns_ - 1)
                                  : 0;
    const double x = itemSize.width * static_cast<double>(column) + bounds_.width * static_cast<double>(page) +
                     static_cast<double>(gap * column);
    const double y = itemSize.height * static_cast<double>(line) + paddingTop_;
    attributes.frame = {x, y, itemSize.width, itemSize.height};
    return attributes;
}

std::vector<CollectionViewLayoutAttributes> HorizontalFlowLayout::layoutAttributesForElementsInRect(
    const platform::ui::Rect&) const {
    std::vector<CollectionViewLayoutAttributes> all;
    if (itemsPerPage() <= 0) return all;
    // The rectangle is ignored and every item is returned, so the cost grows with the item count.
    for (long i = 0; i < count_; ++i) all.push_back(layoutForAttributesForCellAtIndexPath(IndexPath::forItem(i, 0)));
    return all;
}

std::optional<CollectionViewLayoutAttributes> HorizontalFlowLayout::layoutAttributesForItemAtIndexPath(
    const IndexPath& indexPath) const {
    if (itemsPerPage() <= 0 || indexPath.section != 0 || indexPath.item() < 0 || indexPath.item() >= count_) {
        return std::nullopt;
    }
    return layoutForAttributesForCellAtIndexPath(indexPath);
}

}  // namespace quv
