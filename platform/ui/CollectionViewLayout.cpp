/*
 * Computes the flow layout in one pass and answers frame queries from the stored result.
 * Preparation walks the sections along the scroll axis, asks the delegate for overrides, breaks
 * items into lines and records attributes per section. The queries then only read those sections,
 * so they reflect the last preparation. Pinned headers are the exception: their position is worked
 * out from the current scroll offset at each query. Both scroll directions share the code by
 * working in main (along the scroll) and cross (across it) lengths.
 */
#include "platform/ui/CollectionViewLayout.h"

#include <algorithm>

#include "platform/ui/CollectionView.h"

namespace platform::ui {

// Does nothing until the layout has been set on a collection view.
void CollectionViewLayout::invalidateLayout() {
    if (collectionView_) collectionView_->invalidateLayoutFromLayout();
}

// Clears the old result first, so a layout without a view ends up empty with zero content size.
// From there main is the running position along the scroll axis, and each part adds its length to
// it.
void CollectionViewFlowLayout::prepareLayout() {
    sections_.clear();
    contentSize_ = {};
    CollectionView* cv = collectionView();
    if (!cv) return;
    // The locked pointer is kept for the whole pass, so the delegate cannot be destroyed between
    // two questions.
    auto delegate = cv->collectionDelegate().lock();
    Size bounds = cv->bounds().size;
    preparedFor_ = bounds;
    EdgeInsets ci = cv->contentInset();
    bool vertical = scrollDirection == CollectionViewScrollDirection::Vertical;
    // Room across the scroll axis once the content insets are taken off: a width of 320 with
    // insets of 10 left and right gives 300.
    double cross = vertical ? bounds.width - ci.left - ci.right : bounds.height - ci.top - ci.bottom;
    double main = 0;
    // A rectangle from positions along the scroll axis (main) and across it.
    auto rect = [vertical](double m, double c, double mLen, double cLen) {
        return vertical ? Rect{c, m, cLen, mLen} : Rect{m, c, mLen, cLen};
    };
    long count = cv->numberOfSections();
    for (long s = 0; s < count; ++s) {
        Section sec;
        Size headerSize = headerReferenceSize;
        Size footerSize = footerReferenceSize;
        EdgeInsets inset = sectionInset;
        double lineSpacing = minimumLineSpacing, itemSpacing = minimumInteritemSpacing;
        if (delegate) {
            // Only nullopt falls back to the layout's value. A delegate that returns a zero size
            // is taken at its word, and the section gets no header.
            headerSize = delegate->referenceSizeForHeaderInSection(*cv, s).value_or(headerSize);
            footerSize = delegate->referenceSizeForFooterInSection(*cv, s).value_or(footerSize);
            inset = delegate->insetForSectionAtIndex(*cv, s).value_or(inset);
            lineSpacing = delegate->minimumLineSpacingForSectionAtIndex(*cv, s).value_or(lineSpacing);
            itemSpacing = delegate->minimumInteritemSpacingForSectionAtIndex(*cv, s).value_or(itemSpacing);
        }
        double headerLength = vertical ? headerSize.height : headerSize.width;
        if (headerLength > 0) {
            CollectionViewLayoutAttributes a;
            a.category = CollectionViewLayoutAttributes::Category::SupplementaryView;
            a.kind = kCollectionElementKindSectionHeader;
            a.indexPath = {s, 0};
            a.frame = rect(main, 0, headerLength, cross);
            // Items keep the default zIndex of 0, so headers and footers rank above them.
            a.zIndex = 10;
            sec.header = a;
            main += headerLength;
        }
        // Taken before the leading inset is added, so itemsArea covers both insets. A pinned
        // header may therefore travel to the end of the trailing inset.
        double areaStart = main;
        main += vertical ? inset.top : inset.left;
        double crossStart = vertical ? inset.left : inset.top;
        double available = cross - (vertical ? inset.left + inset.right : inset.top + inset.bottom);

        // Items wait here until their line is complete, because neither the gap nor the line's
        // length is known before then.
        std::vector<std::pair<IndexPath, Size>> line;
        double used = 0;
        // Places the waiting items at main and moves main past them. It does not empty the line or
        // add line spacing; the caller does that between lines.
        auto flush = [&](bool last) {
            double lineLength = 0, total = 0;
            for (const auto& [ip, size] : line) {
                lineLength = std::max(lineLength, vertical ? size.height : size.width);
                total += vertical ? size.width : size.height;
            }
            size_t n = line.size();
            // Full lines spread their items edge to edge; the last one keeps the spacing.
            double gap = itemSpacing;
            // With 320 available and items 50 wide spaced by 10, five fit (290) and a sixth would
            // need 350. The gap becomes (320 - 250) / 4 = 17.5. The n > 1 test avoids dividing by
            // zero.
            if (!last && n > 1) gap = std::max(itemSpacing, (available - total) / static_cast<double>(n - 1));
            double c = crossStart;
            for (const auto& [ip, size] : line) {
                double mLen = vertical ? size.height : size.width;
                double cLen = vertical ? size.width : size.height;
                CollectionViewLayoutAttributes a;
                a.indexPath = ip;
                a.frame = rect(main + (lineLength - mLen) / 2, c, mLen, cLen);
                sec.items.push_back(a);
                c += cLen + gap;
            }
            main += lineLength;
        };
        long items = cv->numberOfItemsInSection(s);
        for (long i = 0; i < items; ++i) {
            IndexPath ip{s, i};
            Size size = itemSize;
            if (delegate) size = delegate->sizeForItemAtIndexPath(*cv, ip).value_or(size);
            double itemCross = vertical ? size.width : size.height;
            // The empty test lets an item larger than the available room take a line of its own
            // instead of flushing an empty one. The small tolerance keeps rounding from breaking a
            // line whose items fit exactly.
            if (!line.empty() && used + itemSpacing + itemCross > available + 1e-6) {
                flush(false);
                main += lineSpacing;
                line.clear();
                used = 0;
            }
            used += (line.empty() ? 0 : itemSpacing) + itemCross;
            line.emplace_back(ip, size);
        }
        // A section without items never gets here with a line, so its area is made of the two
        // insets alone.
        if (!line.empty()) flush(true);
        main += vertical ? inset.bottom : inset.right;
        sec.itemsArea = rect(areaStart, 0, main - areaStart, cross);
        double footerLength = vertical ? footerSize.height : footerSize.width;
        if (footerLength > 0) {
            CollectionViewLayoutAttributes a;
            a.category = CollectionViewLayoutAttributes::Category::SupplementaryView;
            a.kind = kCollectionElementKindSectionFooter;
            a.indexPath = {s, 0};
            a.frame = rect(main, 0, footerLength, cross);
            a.zIndex = 10;
            sec.footer = a;
            main += footerLength;
        }
        // Pushed for empty sections too, so that the position in sections_ equals the section
        // number, which the lookups below rely on.
        sections_.push_back(std::move(sec));
    }
    contentSize_ = vertical ? Size{cross, main} : Size{main, cross};
}

// Worked out per query and never stored, because the result changes with the scroll offset while
// sections_ does not.
CollectionViewLayoutAttributes CollectionViewFlowLayout::pinned(const Section& s,
                                                                const CollectionViewLayoutAttributes& header) const {
    CollectionView* cv = collectionView();
    if (!sectionHeadersPinToVisibleBounds || !cv) return header;
    CollectionViewLayoutAttributes a = header;
    Point offset = cv->contentOffset();
    EdgeInsets ci = cv->contentInset();
    if (scrollDirection == CollectionViewScrollDirection::Vertical) {
        double top = offset.y + ci.top;
        double y = std::max(header.frame.y(), top);
        // The end of the section pushes the header out. For a header at 100, 40 high, with items
        // ending at 500, a visible top of 300 puts it at 300, but a top of 480 stops it at 460.
        // The last max matters only when negative insets make the area's length negative.
        y = std::min(y, s.itemsArea.maxY() - header.frame.height());
        a.frame.origin.y = std::max(header.frame.y(), y);
    } else {
        double left = offset.x + ci.left;
        double x = std::max(header.frame.x(), left);
        x = std::min(x, s.itemsArea.maxX() - header.frame.width());
        a.frame.origin.x = std::max(header.frame.x(), x);
    }
    // Ranks above the ordinary 10, so a pinned header lies over footers. It is set whenever
    // pinning is on, even if the header has not moved.
    a.zIndex = 20;
    return a;
}

// Tests every stored element, so the cost grows with the total number of items and not with the
// size of the rectangle.
std::vector<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForElementsInRect(
    const Rect& r) const {
    std::vector<CollectionViewLayoutAttributes> out;
    for (const auto& s : sections_) {
        if (s.header) {
            // The moved frame is the one tested; the original may have scrolled out of the
            // rectangle long ago.
            auto h = pinned(s, *s.header);
            if (h.frame.intersects(r)) out.push_back(h);
        }
        for (const auto& a : s.items) {
            if (a.frame.intersects(r)) out.push_back(a);
        }
        if (s.footer && s.footer->frame.intersects(r)) out.push_back(*s.footer);
    }
    return out;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
    const IndexPath& ip) const {
    // Negative values are refused before the cast to size_t, which would turn them into huge
    // indices.
    if (ip.section < 0 || ip.section >= static_cast<long>(sections_.size())) return std::nullopt;
    const auto& items = sections_[static_cast<size_t>(ip.section)].items;
    if (ip.row < 0 || ip.row >= static_cast<long>(items.size())) return std::nullopt;
    return items[static_cast<size_t>(ip.row)];
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(
    const std::string& kind, const IndexPath& ip) const {
    if (ip.section < 0 || ip.section >= static_cast<long>(sections_.size())) return std::nullopt;
    const auto& s = sections_[static_cast<size_t>(ip.section)];
    if (kind == kCollectionElementKindSectionHeader && s.header) return pinned(s, *s.header);
    if (kind == kCollectionElementKindSectionFooter && s.footer) return s.footer;
    return std::nullopt;
}

// Scrolling changes only the origin, so it keeps the prepared sections. A new size can change
// where lines break.
bool CollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) const {
    return newBounds.size != preparedFor_;
}

}  // namespace platform::ui
