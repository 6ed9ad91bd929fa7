/*
 * Connects three parties: a data source that supplies counts and views, a layout that supplies
 * frames, and a delegate that answers selection and sizing questions. While it prepares, the flow
 * layout calls back into the collection view for the section and item counts, the insets and the
 * delegate, then hands out attributes that carry a kind, an index path and a frame. Views on
 * screen are stored under that same kind and index path. The data source and delegate are held
 * weakly, so their owner must keep them alive, while the layout is shared and points back with a
 * raw pointer.
 */
#pragma once
// Collection views: items in sections placed by a layout object, shown with
// registered, reused cells and supplementary views as they scroll into view;
// selection by taps.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

namespace platform::ui {

struct ListChanges;

class CollectionReusableView : public View {
public:
    // The identifier starts empty and has no public setter. Subclasses can read it but not change
    // it.
    explicit CollectionReusableView(const Rect& frame = {}) : View(frame) {}
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    virtual void prepareForReuse() {}
    virtual void applyLayoutAttributes(const CollectionViewLayoutAttributes& attributes);

private:
    // Friendship is what lets the collection view write reuseIdentifier_. It is not inherited, so
    // the private fields of CollectionViewCell stay closed to the collection view, which has to go
    // through the cell's setters.
    friend class CollectionView;
    std::string reuseIdentifier_;
};

class CollectionViewCell : public CollectionReusableView {
public:
    explicit CollectionViewCell(const Rect& frame = {});
    // Put custom content here.
    std::shared_ptr<View> contentView() const { return contentView_; }
    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    std::shared_ptr<View> selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);
    bool isSelected() const { return selected_; }
    // selected_ is private to this class, so an override has to call this version if isSelected()
    // is to follow the new value. The same goes for setHighlighted() and highlighted_.
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    void refresh();
    std::shared_ptr<View> contentView_, backgroundView_, selectedBackgroundView_;
    bool selected_ = false, highlighted_ = false;
};

class CollectionView;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    // A source with one flat list can leave this alone and implement just the two pure virtual
    // methods below.
    virtual long numberOfSectionsInCollectionView(CollectionView&) { return 1; }
    virtual long numberOfItemsInSection(CollectionView&, long section) = 0;
    virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView&, const IndexPath&) = 0;
    // The flow layout produces two kinds, kCollectionElementKindSectionHeader and
    // kCollectionElementKindSectionFooter, and its index path for both is {section, 0}. A source
    // used with headers or footers has to override this, since the default supplies no view.
    virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(CollectionView&,
                                                                                      const std::string& /*kind*/,
                                                                                      const IndexPath&) {
        return nullptr;
    }
};

// One object answers scroll events, selection and the flow layout's size questions. The layout
// fetches it with collectionDelegate().lock() and calls the sizing methods directly. Those return
// nullopt by default, which leaves the layout's own values in force.
class CollectionViewDelegate : public ScrollViewDelegate, public CollectionViewDelegateFlowLayout {
public:
    virtual bool shouldHighlightItemAtIndexPath(CollectionView&, const IndexPath&) { return true; }
    virtual bool shouldSelectItemAtIndexPath(CollectionView&, const IndexPath&) { return true; }
    virtual void didSelectItemAtIndexPath(CollectionView&, const IndexPath&) {}
    virtual bool shouldDeselectItemAtIndexPath(CollectionView&, const IndexPath&) { return true; }
    virtual void didDeselectItemAtIndexPath(CollectionView&, const IndexPath&) {}
    virtual void willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath&) {}
    virtual void didEndDisplayingCell(CollectionView&, CollectionViewCell&, const IndexPath&) {}
};

// Where scrollToItem puts the item (one vertical and one horizontal choice
// may be combined).
enum CollectionViewScrollPosition : unsigned {
    // Each choice has its own bit, so one from each axis can be joined with |: top (1) and centred
    // horizontally (16) give 17. The result of | is a plain unsigned and not this enum, which is
    // why the scrolling methods take unsigned.
    ScrollPositionNone = 0,
    ScrollPositionTop = 1,
    ScrollPositionCenteredVertically = 2,
    ScrollPositionBottom = 4,
    ScrollPositionLeft = 8,
    ScrollPositionCenteredHorizontally = 16,
    ScrollPositionRight = 32,
};

class CollectionView : public ScrollView {
public:
    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;
    using SupplementaryFactory = std::function<std::shared_ptr<CollectionReusableView>()>;

    CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
    // Must be defined where ListChanges is a complete type, because batch_ is a unique_ptr to it
    // and this header only declares the struct. A destructor defaulted here would not compile in
    // files that include nothing more.
    ~CollectionView() override;

    std::shared_ptr<CollectionViewLayout> collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout, bool animated = false);

    std::weak_ptr<CollectionViewDataSource> dataSource() const { return dataSource_; }
    void setDataSource(std::weak_ptr<CollectionViewDataSource> source);
    std::weak_ptr<CollectionViewDelegate> collectionDelegate() const { return collectionDelegate_; }
    // Also the scroll view delegate and the flow layout's delegate.
    void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);

    // Registration: the factory makes a view whenever none is free to reuse.
    void registerCell(const std::string& reuseIdentifier, CellFactory factory);
    // The kind is part of the key, so one identifier can be registered separately for headers and
    // footers: kind K with identifier h is stored under K/h.
    void registerSupplementaryView(const std::string& kind, const std::string& reuseIdentifier,
                                   SupplementaryFactory factory);
    // A free cell of the kind or a new one; an unregistered kind gives a plain
    // cell (and a log line).
    std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(const std::string& reuseIdentifier,
                                                                               const IndexPath& indexPath);
    std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryViewOfKind(const std::string& kind,
                                                                                   const std::string& reuseIdentifier,
                                                                                   const IndexPath& indexPath);

    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    // Plain fields, so assigning them runs no code: turning selection off does not by itself clear
    // what is already selected.
    bool allowsSelection = true;
    bool allowsMultipleSelection = false;

    // Changes; as for tables, changes that do not match the data source reload everything.
    void reloadData();
    // Sections arrive as a set, sorted and without duplicates. The item methods below take
    // vectors, which promise neither.
    void reloadSections(const std::set<long>& sections);
    void reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void insertItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void deleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void insertSections(const std::set<long>& sections);
    void deleteSections(const std::set<long>& sections);
    // Applies the changes made inside `updates` together; `completion` runs
    // when the moves have finished.
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = {});

    // Counts and geometry read the data source first when it changed since
    // the last reading (and prepare the layout), so they are not const.
    long numberOfSections();
    // The flow layout calls this for each section from inside prepareLayout(). Any path from here
    // that prepared the layout again during that call would recurse.
    long numberOfItemsInSection(long section);

    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleItems();
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& indexPath);
    // Being const, this cannot call ensurePrepared(), so unlike its neighbours it answers from the
    // state already held.
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
    std::optional<IndexPath> indexPathForItemAtPoint(Point point);
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const IndexPath& ip);
    std::shared_ptr<CollectionReusableView> supplementaryViewForElementKind(const std::string& kind,
                                                                            const IndexPath& indexPath);

    void scrollToItemAtIndexPath(const IndexPath& indexPath, unsigned position, bool animated);

    void selectItemAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated, unsigned position);
    void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated);
    // A copy in index path order, not in the order of selection. Later changes to the selection do
    // not affect it.
    std::vector<IndexPath> indexPathsForSelectedItems() const { return {selected_.begin(), selected_.end()}; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void layoutSubviews() override;
    void setFrame(const Rect& frame) override;

protected:
    // Pinned headers take their frame from the content offset at the moment they are asked for, so
    // attributes read before a scroll go stale even though the prepared sections still hold.
    void contentOffsetDidChange() override;

private:
    // Needed because CollectionViewLayout::invalidateLayout() calls the private method below.
    friend class CollectionViewLayout;
    void invalidateLayoutFromLayout();
    using Key = std::pair<std::string, IndexPath>;  // kind ("" for cells), index path
    void prepare();
    void ensurePrepared();
    void tile();
    void readCounts();
    void recycle(const Key& key, const std::shared_ptr<CollectionReusableView>& view);
    void applyChanges(const ListChanges& changes, std::function<void(bool)> completion);

    // Ownership runs one way: the layout's pointer back to this view is raw, so the two form no
    // cycle. A caller that keeps the layout can outlive the view.
    std::shared_ptr<CollectionViewLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> collectionDelegate_;
    std::shared_ptr<View> backgroundView_;
    std::map<std::string, CellFactory> cellFactories_;
    std::map<std::string, SupplementaryFactory> supplementaryFactories_;  // key: kind + "/" + id
    std::map<std::string, std::vector<std::shared_ptr<CollectionReusableView>>> reusable_;
    // The index path alone would not be unique: in section 2 the header, the footer and the first
    // item all have {2, 0}. Values are base class pointers, so code that wants a cell has to cast
    // down.
    std::map<Key, std::shared_ptr<CollectionReusableView>> visible_;
    std::vector<long> counts_;
    // These are positions, not items. After an insertion at {0, 0}, the item selected as {0, 3}
    // sits at {0, 4}, so the paths must be shifted with the items.
    std::set<IndexPath> selected_;
    // Starts true so that a new view counts as not yet having read its data source.
    bool needsReload_ = true;
    bool layoutValid_ = false;
    std::optional<IndexPath> touched_;
    Point touchStart_;
    std::unique_ptr<ListChanges> batch_;
};

}  // namespace platform::ui
