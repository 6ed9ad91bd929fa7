#pragma once
// The icon grid: round icons with a name underneath, in a vertically
// scrolling grid or a horizontally paged strip with page dots, each with an
// optional red dot or number badge, and optionally ending with an add item.
// Taps go to the delegate: the add item's as an add, any other as a choice.
//
// Icons by kind: a text that is no web address is, with `isLocalIcon`, the
// name of a theme picture (looked up only inside the resource bundles: a
// name with ".." shows nothing); any other text is a picture address loaded from the web; a
// picture is shown as it is; none shows the item's placeholder. All are cut
// to circles (to rounded squares in the small-corner grid).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/View.h"
#include "views/grids/TzCollectionCellModel.h"

namespace platform::ui {
class Button;
class CollectionView;
}  // namespace platform::ui

namespace quv {

class TzIconCollectionView;
class TzIconCollectionCell;

class TzIconCollectionViewDelegate {
public:
    virtual ~TzIconCollectionViewDelegate() = default;
    // An item other than the add item; the first argument is the grid.
    virtual void collectionViewDidSelectItemAtIndexPath(TzIconCollectionView&, const platform::ui::IndexPath&) {}
    // The add item; the first argument is the inner collection view.
    virtual void collectionViewAddItemAtIndexPath(platform::ui::CollectionView&, const platform::ui::IndexPath&) {}
    // The cells of a text grid (cell type 1); none without this answer.
    virtual std::shared_ptr<platform::ui::CollectionViewCell> iconCollectionViewCellForItemAtIndexPath(
        platform::ui::CollectionView&, const platform::ui::IndexPath&) {
        return nullptr;
    }
};

// What the initialisers set: an add item at the end, a paged horizontal
// strip, the item size (a zero size means 75 x 75), the strip's top
// offset (0 centres the row) and the cell type (1 text cells from the
// delegate, any other icon cells).
struct TzIconCollectionOptions {
    bool addIcon = false;
    bool horizontal = false;
    platform::ui::Size cellSize{75, 75};
    double paddingTop = 0;
    unsigned cellType = 0;
};

class TzIconCollectionView : public platform::ui::View {
public:
    using Item = std::shared_ptr<TzCollectionCellModel>;
    using ItemList = std::vector<Item>;

    static constexpr const char* kCellIdentifier = "contactCollectionViewCell";
    static constexpr const char* kAddCellIdentifier = "lastCell";
    static constexpr const char* kAddIconName = "add_icon";

    using Options = TzIconCollectionOptions;

    explicit TzIconCollectionView(const platform::ui::Rect& frame, Options options = {});
    ~TzIconCollectionView() override;

    std::weak_ptr<TzIconCollectionViewDelegate> delegate;
    // The caller's own list (not copied); a grid with an add item appends a
    // new one to it at every assignment.
    std::shared_ptr<ItemList> dataSource() const { return items_; }
    void setDataSource(std::shared_ptr<ItemList> items);
    std::shared_ptr<platform::ui::CollectionView> iconCollectionView() const { return collection_; }
    const std::string& addIconTitle() const { return addIconTitle_; }
    // A missing, empty or blank title is ignored.
    void setAddIconTitle(const std::optional<std::string>& title);
    bool isLocalIcon = false;

    const Options& options() const { return options_; }
    long pageCount() const { return pageCount_; }
    long currentPage() const { return currentPage_; }
    // The row of page dots (more than one page), or nullptr.
    std::shared_ptr<platform::ui::View> dotRow() const { return dotRow_; }

    void createAddIcon();
    void createDotViews();
    void setSelectedDotViewWithIndex(long index);
    bool lastObjIsAddIconWithIndexPath(const platform::ui::IndexPath& indexPath) const;

protected:
    // Fills the cell of one item (the grid's and the small-corner grid's ways).
    virtual std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView& inner,
                                                                          const platform::ui::IndexPath& indexPath);
    Item itemAt(const platform::ui::IndexPath& indexPath) const;
    std::shared_ptr<TzIconCollectionCell> dequeue(const char* identifier, const platform::ui::IndexPath& indexPath);
    // The item's placeholder, or "person_chat" stored back into the item.
    std::shared_ptr<platform::ui::Image> placeholderFor(TzCollectionCellModel& item) const;

private:
    class Inner;
    void build();
    void pageScrolled();
    Options options_;
    std::shared_ptr<Inner> inner_;
    std::shared_ptr<platform::ui::CollectionView> collection_;
    std::shared_ptr<ItemList> items_;
    std::string addIconTitle_;
    long pageCount_ = 0;
    long currentPage_ = 0;
    std::shared_ptr<platform::ui::View> dotRow_;
};

// A grid whose icons are rounded squares (corner radius 8).
class TzSmallCornerIconCollectionView : public TzIconCollectionView {
public:
    using TzIconCollectionView::TzIconCollectionView;

protected:
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView& inner,
                                                                  const platform::ui::IndexPath& indexPath) override;
};

}  // namespace quv
