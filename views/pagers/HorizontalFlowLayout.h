#pragma once
// A collection-view layout of paged grids: the items of section 0 fill, row
// by row, as many rows and columns of fixed-size items as fit in the
// collection view's bounds, the first column at the left edge and the last
// at the right one, and the pages lie side by side. Bounds smaller than
// one item hold no item and give no page.
#include <memory>

#include "platform/ui/CollectionViewLayout.h"

namespace quv {

class HorizontalFlowLayout : public platform::ui::CollectionViewFlowLayout {
public:
    HorizontalFlowLayout() { scrollDirection = platform::ui::CollectionViewScrollDirection::Horizontal; }

    // Stores the item size and invalidates the layout.
    void setItemSize(platform::ui::Size size);
    double paddingTop() const { return paddingTop_; }
    void setPaddingTop(double top) { paddingTop_ = top; }

    // Rows, columns and items per page for the bounds last prepared.
    long rows() const { return rows_; }
    long columns() const { return columns_; }
    long itemsPerPage() const { return rows_ * columns_; }
    long pageCount() const;

    void prepareLayout() override;
    platform::ui::Size collectionViewContentSize() const override;
    std::vector<platform::ui::CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
        const platform::ui::Rect& rect) const override;
    std::optional<platform::ui::CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const platform::ui::IndexPath& indexPath) const override;
    bool shouldInvalidateLayoutForBoundsChange(const platform::ui::Rect&) const override { return true; }

    platform::ui::CollectionViewLayoutAttributes layoutForAttributesForCellAtIndexPath(
        const platform::ui::IndexPath& indexPath) const;

private:
    double paddingTop_ = 0;
    long count_ = 0;
    platform::ui::Size bounds_;
    long rows_ = 0;
    long columns_ = 0;
};

}  // namespace quv
