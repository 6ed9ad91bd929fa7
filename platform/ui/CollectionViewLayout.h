#pragma once
// Layouts of collection views: where each item and each supplementary view
// (section headers and footers) goes. A flow layout puts items in lines
// (rows when scrolling vertically, columns when scrolling horizontally),
// with section insets, spacings and headers that may stay pinned while
// their section scrolls. Custom layouts subclass CollectionViewLayout.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

namespace platform::ui {

class CollectionView;

constexpr const char* kCollectionElementKindSectionHeader = "CollectionElementKindSectionHeader";
constexpr const char* kCollectionElementKindSectionFooter = "CollectionElementKindSectionFooter";

struct CollectionViewLayoutAttributes {
    enum class Category { Cell, SupplementaryView };
    Category category = Category::Cell;
    std::string kind;  // supplementary views only
    IndexPath indexPath;
    Rect frame;
    double zIndex = 0;
    double alpha = 1;
    bool hidden = false;
    bool isCell() const { return category == Category::Cell; }
};

class CollectionViewLayout {
public:
    virtual ~CollectionViewLayout() = default;

    // The collection view the layout serves (null before it is set on one).
    CollectionView* collectionView() const { return collectionView_; }

    // Called before layout whenever the layout was invalidated.
    virtual void prepareLayout() {}
    virtual Size collectionViewContentSize() const = 0;
    virtual std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const Rect& rect) const = 0;
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const IndexPath& indexPath) const = 0;
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const std::string& /*kind*/, const IndexPath& /*indexPath*/) const {
        return std::nullopt;
    }
    // Whether moving or resizing the visible area needs a new layout.
    virtual bool shouldInvalidateLayoutForBoundsChange(const Rect& /*newBounds*/) const { return false; }
    // Where a drag released at `velocity` should come to rest.
    virtual Point targetContentOffsetForProposedContentOffset(Point proposed, Point /*velocity*/) const {
        return proposed;
    }
    void invalidateLayout();

private:
    friend class CollectionView;
    CollectionView* collectionView_ = nullptr;
};

enum class CollectionViewScrollDirection { Vertical, Horizontal };

// Per-section answers a flow layout asks the collection view's delegate
// for (nullopt: the layout's own value).
class CollectionViewDelegateFlowLayout {
public:
    virtual ~CollectionViewDelegateFlowLayout() = default;
    virtual std::optional<Size> sizeForItemAtIndexPath(CollectionView&, const IndexPath&) { return std::nullopt; }
    virtual std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView&, long) { return std::nullopt; }
    virtual std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView&, long) { return std::nullopt; }
    virtual std::optional<double> minimumInteritemSpacingForSectionAtIndex(CollectionView&, long) {
        return std::nullopt;
    }
    virtual std::optional<Size> referenceSizeForHeaderInSection(CollectionView&, long) { return std::nullopt; }
    virtual std::optional<Size> referenceSizeForFooterInSection(CollectionView&, long) { return std::nullopt; }
};

class CollectionViewFlowLayout : public CollectionViewLayout {
public:
    Size itemSize{50, 50};
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    EdgeInsets sectionInset;
    // Height (vertical) or width (horizontal) of headers and footers; 0: none.
    Size headerReferenceSize;
    Size footerReferenceSize;
    CollectionViewScrollDirection scrollDirection = CollectionViewScrollDirection::Vertical;
    bool sectionHeadersPinToVisibleBounds = false;

    void prepareLayout() override;
    Size collectionViewContentSize() const override { return contentSize_; }
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const Rect& rect) const override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const IndexPath& indexPath) const override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const std::string& kind, const IndexPath& indexPath) const override;
    bool shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) const override;

private:
    struct Section {
        std::vector<CollectionViewLayoutAttributes> items;
        std::optional<CollectionViewLayoutAttributes> header, footer;
        Rect itemsArea;  // from the top of the insets to their bottom
    };
    CollectionViewLayoutAttributes pinned(const Section& s, const CollectionViewLayoutAttributes& header) const;
    std::vector<Section> sections_;
    Size contentSize_;
    Size preparedFor_;
};

}  // namespace platform::ui
