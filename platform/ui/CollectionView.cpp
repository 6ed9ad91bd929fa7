/*
 * Shows a data source's items in a scrolling view, keeping views only for the elements its layout
 * returns for the visible bounds. Changes mark the counts or the layout stale, and the next layout
 * pass reads counts, prepares the layout and calls tile(), which recycles views no longer wanted
 * and asks the data source for new ones. visible_ maps each kind and index path to its view, with
 * an empty kind for cells, and reusable_ pools the rest. Batch updates remap visible_ and
 * selected_ to the new index paths, tile again, then animate from the old frames.
 */
#include "platform/ui/CollectionView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Console.h"
#include "platform/ui/Event.h"
#include "platform/ui/ListChanges.h"

namespace platform::ui {

namespace {
// Shared by the fades and moves of one batch update, which start together and so end together.
constexpr Duration kUpdateDuration{300};
}

// --- reusable views and cells

void CollectionReusableView::applyLayoutAttributes(const CollectionViewLayoutAttributes& a) {
    // Layout can run inside someone else's animation block; without this, a recycled view would
    // glide over from its previous item's place.
    View::performWithoutAnimation([&] {
        setFrame(a.frame);
        setAlpha(a.alpha);
    });
    setHidden(a.hidden);
}

CollectionViewCell::CollectionViewCell(const Rect& frame) : CollectionReusableView(frame) {
    contentView_ = View::make<View>(bounds());
    contentView_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    addSubview(contentView_);
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view) {
    // The old view is detached only while it is still ours, since it may have been given to
    // another parent in the meantime.
    if (backgroundView_ && backgroundView_->superview() == this) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) insertSubview(backgroundView_, 0);
    refresh();
}

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
    if (selectedBackgroundView_ && selectedBackgroundView_->superview() == this)
        selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    // Sits above the plain background when there is one, and beneath the content view in either
    // case.
    if (selectedBackgroundView_) insertSubview(selectedBackgroundView_, backgroundView_ ? 1 : 0);
    refresh();
}

// Changes only how the cell looks. The selection itself lives in the collection view's selected_
// set, which outlasts the cell.
void CollectionViewCell::setSelected(bool selected) {
    selected_ = selected;
    refresh();
}

void CollectionViewCell::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    refresh();
}

// Clears both flags so that a reused cell does not show its former item's state; tile() sets the
// selection again for the new item.
void CollectionViewCell::prepareForReuse() {
    selected_ = highlighted_ = false;
    refresh();
}

void CollectionViewCell::refresh() {
    if (selectedBackgroundView_) selectedBackgroundView_->setHidden(!(selected_ || highlighted_));
    setNeedsLayout();
}

void CollectionViewCell::layoutSubviews() {
    Rect b = bounds();
    contentView_->setFrame(b);
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);
}

// --- the collection view

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
    : ScrollView(frame), layout_(std::move(layout)) {
    if (!layout_) layout_ = std::make_shared<CollectionViewFlowLayout>();
    // A plain back pointer that does not own the view, so the destructor and
    // setCollectionViewLayout() have to clear it.
    layout_->collectionView_ = this;
    setBackgroundColor(Color::black());
}

CollectionView::~CollectionView() {
    // The layout is shared and may have been handed to another collection view since, whose
    // pointer must be left alone.
    if (layout_ && layout_->collectionView_ == this) layout_->collectionView_ = nullptr;
}

// A null layout is ignored, so layout_ can be used without checks elsewhere. The old layout is
// detached before the new one is attached, and the new one is prepared in the next layout pass.
void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout, bool) {
    if (!layout) return;
    if (layout_ && layout_->collectionView_ == this) layout_->collectionView_ = nullptr;
    layout_ = std::move(layout);
    layout_->collectionView_ = this;
    layoutValid_ = false;
    setNeedsLayout();
}

// Only marks the layout stale, so several invalidations before the next layout pass cost a single
// prepare().
void CollectionView::invalidateLayoutFromLayout() {
    layoutValid_ = false;
    setNeedsLayout();
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> source) {
    dataSource_ = std::move(source);
    // Nothing is asked of the new source here; its counts are read when they are first needed.
    needsReload_ = true;
    setNeedsLayout();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
    collectionDelegate_ = delegate;
    // The one delegate also serves as the scroll view's. Both references are weak, so the caller
    // must keep it alive.
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
    layoutValid_ = false;
    setNeedsLayout();
}

void CollectionView::setBackgroundView(std::shared_ptr<View> view) {
    replaceBackgroundView(backgroundView_, std::move(view));
}

void CollectionView::setFrame(const Rect& frame) {
    Size before = bounds().size;
    ScrollView::setFrame(frame);
    // Moving the view without resizing it keeps the prepared layout.
    if (bounds().size != before) layoutValid_ = false;
}

void CollectionView::registerCell(const std::string& id, CellFactory factory) {
    cellFactories_[id] = std::move(factory);
}

void CollectionView::registerSupplementaryView(const std::string& kind, const std::string& id,
                                               SupplementaryFactory factory) {
    // Kind and identifier form one key, the same as that of the reuse pool, so equal identifiers
    // of different kinds stay apart.
    supplementaryFactories_[kind + "/" + id] = std::move(factory);
}

// Takes a pooled cell if there is one, then tries the registered factory, then falls back to a
// plain cell, so the caller gets a cell even for an unknown identifier. The pool key starts with
// "/" because cells have an empty kind; recycle() builds the same key.
std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(const std::string& id,
                                                                                           const IndexPath&) {
    auto& pool = reusable_["/" + id];
    if (!pool.empty()) {
        auto cell = std::static_pointer_cast<CollectionViewCell>(pool.back());
        pool.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    std::shared_ptr<CollectionViewCell> cell;
    if (auto it = cellFactories_.find(id); it != cellFactories_.end() && it->second) cell = it->second();
    if (!cell) {
        console::log("ui: no cell registered for \"" + id + "\" in a collection view; using a plain one");
        cell = View::make<CollectionViewCell>();
    }
    // recycle() picks the pool by this identifier, so without it the cell would never come back to
    // this method.
    cell->reuseIdentifier_ = id;
    return cell;
}

// Works like the cell version with the kind in the key. A pooled view is told to prepare itself,
// while a newly made one is not.
std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryViewOfKind(const std::string& kind,
                                                                                               const std::string& id,
                                                                                               const IndexPath&) {
    std::string key = kind + "/" + id;
    auto& pool = reusable_[key];
    if (!pool.empty()) {
        auto v = pool.back();
        pool.pop_back();
        v->prepareForReuse();
        return v;
    }
    std::shared_ptr<CollectionReusableView> v;
    if (auto it = supplementaryFactories_.find(key); it != supplementaryFactories_.end() && it->second)
        v = it->second();
    if (!v) {
        console::log("ui: no view registered for \"" + key + "\" in a collection view; using a plain one");
        v = View::make<CollectionReusableView>();
    }
    v->reuseIdentifier_ = id;
    return v;
}

// --- data and layout

void CollectionView::readCounts() {
    // Cleared before the source is asked: a source that calls numberOfSections() or
    // numberOfItemsInSection() from its answer would otherwise start this method again without
    // end.
    needsReload_ = false;
    counts_.clear();
    auto source = dataSource_.lock();
    if (!source) return;
    // Negative answers count as zero, here and for the items below.
    long sections = std::max(0L, source->numberOfSectionsInCollectionView(*this));
    for (long s = 0; s < sections; ++s) counts_.push_back(std::max(0L, source->numberOfItemsInSection(*this, s)));
}

long CollectionView::numberOfSections() {
    if (needsReload_) readCounts();
    return static_cast<long>(counts_.size());
}

// A section out of range has no items, so callers need not check the index first.
long CollectionView::numberOfItemsInSection(long section) {
    if (needsReload_) readCounts();
    if (section < 0 || section >= static_cast<long>(counts_.size())) return 0;
    return counts_[static_cast<size_t>(section)];
}

void CollectionView::prepare() {
    if (needsReload_) readCounts();
    // Set before prepareLayout() so that an invalidation made by the layout while it prepares is
    // not overwritten, and so that queries it makes here do not prepare again. The content size
    // comes last, as it is a result of the preparation.
    layoutValid_ = true;
    layout_->prepareLayout();
    setContentSize(layout_->collectionViewContentSize());
}

void CollectionView::ensurePrepared() {
    if (needsReload_ || !layoutValid_) prepare();
}

// The delegate is told while the cell is still in the view tree; only then is it detached and
// pooled. The caller must take the view out of visible_, or it would be on show and up for reuse
// at once.
void CollectionView::recycle(const Key& key, const std::shared_ptr<CollectionReusableView>& view) {
    if (auto cell = std::dynamic_pointer_cast<CollectionViewCell>(view)) {
        if (auto d = collectionDelegate_.lock()) d->didEndDisplayingCell(*this, *cell, key.second);
    }
    view->removeFromSuperview();
    reusable_[key.first + "/" + view->reuseIdentifier()].push_back(view);
}

// Brings the subviews in line with the layout for the current bounds, in this order: collect the
// wanted elements, recycle the rest, make or reuse a view for each, then restack. Recycling first
// lets a cell that just scrolled off serve an item that scrolls on in the same pass.
void CollectionView::tile() {
    ensurePrepared();
    auto source = dataSource_.lock();
    std::map<Key, CollectionViewLayoutAttributes> wanted;
    for (const auto& a : layout_->layoutAttributesForElementsInRect(bounds())) {
        // The kind is part of the key because a header and a cell can share an index path.
        wanted[{a.isCell() ? std::string() : a.kind, a.indexPath}] = a;
    }
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (!wanted.count(it->first)) {
            // Key and view are copied because erase() destroys the entry, and the entry goes first
            // so that a delegate called from recycle() no longer finds the cell in visible_.
            auto key = it->first;
            auto view = it->second;
            it = visible_.erase(it);
            recycle(key, view);
        } else {
            ++it;
        }
    }
    std::vector<std::pair<double, std::shared_ptr<CollectionReusableView>>> order;
    for (const auto& [key, attributes] : wanted) {
        auto it = visible_.find(key);
        std::shared_ptr<CollectionReusableView> view;
        if (it != visible_.end()) {
            view = it->second;
        } else if (source) {
            if (attributes.isCell()) {
                auto cell = source->cellForItemAtIndexPath(*this, key.second);
                if (!cell) {
                    console::log("ui: the collection's data source gave no cell for " + key.second.description());
                    cell = View::make<CollectionViewCell>();
                }
                // The selection is kept by index path, so an item selected off screen, or scrolled
                // away and back, looks selected again.
                cell->setSelected(selected_.count(key.second) > 0);
                view = cell;
            } else {
                view = source->viewForSupplementaryElementOfKind(*this, key.first, key.second);
            }
            // A supplementary view may be missing; nothing is recorded then, and the source is
            // asked again on the next pass.
            if (!view) continue;
            // Recorded before the delegate call so that indexPathForCell() works inside
            // willDisplayCell().
            visible_[key] = view;
            addSubview(view);
            if (auto cell = std::dynamic_pointer_cast<CollectionViewCell>(view)) {
                if (auto d = collectionDelegate_.lock()) d->willDisplayCell(*this, *cell, key.second);
            }
        }
        if (!view) continue;
        // A view still animating is left alone, as setting its frame now would cut the animation
        // short. A later pass applies the attributes.
        if (!view->layer().hasAnimations()) view->applyLayoutAttributes(attributes);
        order.emplace_back(attributes.zIndex, view);
    }
    // Bringing views to the front from lowest to highest zIndex leaves the highest on top. The
    // stable sort keeps equal ones in key order, so their stacking does not flicker between
    // passes.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [z, view] : order) bringSubviewToFront(view.get());
    if (backgroundView_) {
        // Follows the bounds so that the background stays in place while the content scrolls over
        // it, without being drawn into a running animation.
        View::performWithoutAnimation([&] { backgroundView_->setFrame(bounds()); });
        sendSubviewToBack(backgroundView_.get());
    }
    // Has to come after the restacking above, which would otherwise cover the scroll indicators.
    bringIndicatorsToFront();
}

// A pending reload goes first, since tiling against old views would keep cells of the previous
// data. The layout is then asked whether the new bounds make its result stale.
void CollectionView::layoutSubviews() {
    if (needsReload_) reloadData();
    if (layoutValid_ && layout_->shouldInvalidateLayoutForBoundsChange(bounds())) layoutValid_ = false;
    tile();
    ScrollView::layoutSubviews();
}

void CollectionView::contentOffsetDidChange() {
    if (layout_->shouldInvalidateLayoutForBoundsChange(bounds())) layoutValid_ = false;
    setNeedsLayout();
    // Lays out at once so that cells for the newly exposed area are there in the same scroll step.
    layoutIfNeeded();
}

void CollectionView::reloadData() {
    // Walks a copy because recycle() calls the delegate, which may come back into this view and
    // change visible_.
    for (auto& [key, view] : std::map<Key, std::shared_ptr<CollectionReusableView>>(visible_)) recycle(key, view);
    visible_.clear();
    // Index paths may mean other items after a reload, so the selection is dropped, without
    // telling the delegate.
    selected_.clear();
    readCounts();
    prepare();
    setNeedsLayout();
}

// --- queries

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() {
    layoutIfNeeded();
    std::vector<std::shared_ptr<CollectionViewCell>> out;
    for (auto& [key, view] : visible_) {
        // The layout may return elements that lie outside the bounds, so having a view is not
        // enough to count as visible.
        if (key.first.empty() && view->frame().intersects(bounds()))
            out.push_back(std::static_pointer_cast<CollectionViewCell>(view));
    }
    return out;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() {
    layoutIfNeeded();
    std::vector<IndexPath> out;
    for (auto& [key, view] : visible_) {
        if (key.first.empty() && view->frame().intersects(bounds())) out.push_back(key.second);
    }
    return out;
}

// Gives null for an item without a view at the moment. A pending layout pass runs first, so the
// answer fits the latest data and offset.
std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& ip) {
    layoutIfNeeded();
    auto it = visible_.find({std::string(), ip});
    return it == visible_.end() ? nullptr : std::static_pointer_cast<CollectionViewCell>(it->second);
}

// Compares by identity and runs no layout pass, so it reports the path under which the cell is
// recorded now.
std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
    for (const auto& [key, view] : visible_) {
        if (key.first.empty() && view.get() == &cell) return key.second;
    }
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point p) {
    ensurePrepared();
    // Asks for a small square around the point, for example 9.5 to 10.5 for x = 10, and then tests
    // each frame exactly. Where items overlap, the first in the layout's order wins.
    for (const auto& a : layout_->layoutAttributesForElementsInRect({p.x - 0.5, p.y - 0.5, 1, 1})) {
        if (a.isCell() && !a.hidden && a.frame.contains(p)) return a.indexPath;
    }
    return std::nullopt;
}

std::optional<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForItemAtIndexPath(const IndexPath& ip) {
    ensurePrepared();
    return layout_->layoutAttributesForItemAtIndexPath(ip);
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryViewForElementKind(const std::string& kind,
                                                                                        const IndexPath& ip) {
    layoutIfNeeded();
    auto it = visible_.find({kind, ip});
    return it == visible_.end() ? nullptr : it->second;
}

// The position is a set of bits, one choice per axis; an axis without a bit keeps its offset. With
// a view 400 high, a top inset of 20 and an item from y 1000 to 1100, Top gives 980, centred gives
// 1050 - 20 - 190 = 840 and Bottom gives 700.
void CollectionView::scrollToItemAtIndexPath(const IndexPath& ip, unsigned position, bool animated) {
    auto a = layoutAttributesForItemAtIndexPath(ip);
    if (!a) return;
    Rect f = a->frame;
    Rect b = bounds();
    EdgeInsets in = contentInset();
    Point offset = contentOffset();
    double visibleH = b.height() - in.top - in.bottom, visibleW = b.width() - in.left - in.right;
    if (position & ScrollPositionTop) offset.y = f.minY() - in.top;
    if (position & ScrollPositionCenteredVertically) offset.y = f.midY() - in.top - visibleH / 2;
    if (position & ScrollPositionBottom) offset.y = f.maxY() - b.height() + in.bottom;
    if (position & ScrollPositionLeft) offset.x = f.minX() - in.left;
    if (position & ScrollPositionCenteredHorizontally) offset.x = f.midX() - in.left - visibleW / 2;
    if (position & ScrollPositionRight) offset.x = f.maxX() - b.width() + in.right;
    if (position == ScrollPositionNone) {
        scrollRectToVisible(f, animated);
        return;
    }
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    // Keeps the target in the scrollable range: the last item asked for at the top stops where the
    // content ends.
    offset = {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
    setContentOffset(offset, animated);
}

// --- selection

void CollectionView::selectItemAtIndexPath(const std::optional<IndexPath>& ip, bool animated, unsigned position) {
    if (!ip) {
        for (const auto& s : std::set<IndexPath>(selected_)) deselectItemAtIndexPath(s, animated);
        return;
    }
    if (!allowsMultipleSelection) {
        for (const auto& s : std::set<IndexPath>(selected_)) {
            if (s != *ip) deselectItemAtIndexPath(s, animated);
        }
    }
    selected_.insert(*ip);
    // An item without a cell needs nothing more, as tile() sets the look when its cell appears.
    if (auto cell = cellForItemAtIndexPath(*ip)) cell->setSelected(true);
    if (position != ScrollPositionNone) scrollToItemAtIndexPath(*ip, position, animated);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& ip, bool) {
    if (!selected_.erase(ip)) return;
    // Looks in visible_ directly, so deselecting does not force a layout pass.
    auto it = visible_.find({std::string(), ip});
    if (it != visible_.end()) std::static_pointer_cast<CollectionViewCell>(it->second)->setSelected(false);
}

// Starts a possible tap. touched_ is set only when an item was hit and the delegate allows the
// highlight, and the other touch methods do nothing without it.
void CollectionView::touchesBegan(const TouchSet& touches, const Event&) {
    touched_.reset();
    if (touches.empty() || !allowsSelection) return;
    touchStart_ = touches.front()->locationInView(this);
    auto ip = indexPathForItemAtPoint(touchStart_);
    if (!ip) return;
    auto d = collectionDelegate_.lock();
    if (d && !d->shouldHighlightItemAtIndexPath(*this, *ip)) return;
    touched_ = ip;
    if (auto cell = cellForItemAtIndexPath(*ip)) cell->setHighlighted(true);
}

void CollectionView::touchesMoved(const TouchSet& touches, const Event&) {
    if (!touched_ || touches.empty()) return;
    Point p = touches.front()->locationInView(this);
    // More than 10 units from the start is no longer a tap: a move of 6 and 8 is exactly 10 and
    // still counts, 8 and 7 is about 10.6 and does not. Lifting the finger then selects nothing.
    if (std::hypot(p.x - touchStart_.x, p.y - touchStart_.y) > 10) {
        if (auto cell = cellForItemAtIndexPath(*touched_)) cell->setHighlighted(false);
        touched_.reset();
    }
}

void CollectionView::touchesEnded(const TouchSet&, const Event&) {
    if (!touched_) return;
    // Holds the view until the end of the method, since a delegate callback may release the last
    // other reference to it.
    auto keep = sharedView();
    IndexPath ip = *touched_;
    // Reset before the delegate is called, so that code run from a callback sees no press in
    // progress.
    touched_.reset();
    if (auto cell = cellForItemAtIndexPath(ip)) cell->setHighlighted(false);
    auto d = collectionDelegate_.lock();
    // With multiple selection a tap on a selected item toggles it off. In single mode such a tap
    // goes on below and is reported as a selection again.
    if (allowsMultipleSelection && selected_.count(ip)) {
        if (d && !d->shouldDeselectItemAtIndexPath(*this, ip)) return;
        deselectItemAtIndexPath(ip, true);
        if (d) d->didDeselectItemAtIndexPath(*this, ip);
        return;
    }
    if (d && !d->shouldSelectItemAtIndexPath(*this, ip)) return;
    // selectItemAtIndexPath() drops the earlier selection silently, so the set is compared before
    // and after. With A selected and B tapped, the delegate hears that A was deselected, then that
    // B was selected.
    std::set<IndexPath> before = selected_;
    selectItemAtIndexPath(ip, true, ScrollPositionNone);
    if (d) {
        for (const auto& old : before) {
            if (!selected_.count(old)) d->didDeselectItemAtIndexPath(*this, old);
        }
        d->didSelectItemAtIndexPath(*this, ip);
    }
}

void CollectionView::touchesCancelled(const TouchSet&, const Event&) {
    if (!touched_) return;
    if (auto cell = cellForItemAtIndexPath(*touched_)) cell->setHighlighted(false);
    touched_.reset();
}

// --- changes

void CollectionView::performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion) {
    bool outer = !batch_;
    if (outer) batch_ = std::make_unique<ListChanges>();
    if (updates) updates();
    if (!outer) return;
    // Moved out first, so that changes requested while these are applied start a batch of their
    // own.
    auto changes = std::move(batch_);
    applyChanges(*changes, std::move(completion));
}

// Like the insert and delete methods below, records into the open batch, or runs as a batch of one
// when none is open.
void CollectionView::reloadSections(const std::set<long>& sections) {
    performBatchUpdates([&] { batch_->reloadedSections.insert(sections.begin(), sections.end()); });
}

void CollectionView::reloadItemsAtIndexPaths(const std::vector<IndexPath>& ips) {
    performBatchUpdates([&] { batch_->reloadedRows.insert(batch_->reloadedRows.end(), ips.begin(), ips.end()); });
}

void CollectionView::insertItemsAtIndexPaths(const std::vector<IndexPath>& ips) {
    performBatchUpdates([&] { batch_->insertedRows.insert(batch_->insertedRows.end(), ips.begin(), ips.end()); });
}

void CollectionView::deleteItemsAtIndexPaths(const std::vector<IndexPath>& ips) {
    performBatchUpdates([&] { batch_->deletedRows.insert(batch_->deletedRows.end(), ips.begin(), ips.end()); });
}

void CollectionView::insertSections(const std::set<long>& sections) {
    performBatchUpdates([&] { batch_->insertedSections.insert(sections.begin(), sections.end()); });
}

void CollectionView::deleteSections(const std::set<long>& sections) {
    performBatchUpdates([&] { batch_->deletedSections.insert(sections.begin(), sections.end()); });
}

// Animates from the old content to the new. counts_ must still hold the old numbers on entry while
// the data source answers with the new ones; the difference is checked against the recorded
// changes.
void CollectionView::applyChanges(const ListChanges& changes, std::function<void(bool)> completion) {
    auto source = dataSource_.lock();
    // A reload that is due anyway covers these changes, and without a source there is nothing to
    // compare with. The completion still runs.
    if (needsReload_ || !source) {
        reloadData();
        if (completion) completion(true);
        return;
    }
    long newSections = std::max(0L, source->numberOfSectionsInCollectionView(*this));
    // Maps old index paths to new ones for the items that carry over. An empty result means the
    // counts do not add up, and a full reload takes the place of the animation.
    auto moved =
        mapListChanges(changes, counts_, newSections, [&](long s) { return source->numberOfItemsInSection(*this, s); });
    if (!moved) {
        console::log("ui: collection changes do not match the data source; reloading the collection");
        reloadData();
        if (completion) completion(true);
        return;
    }
    // Cells follow their items; supplementary views are asked for again.
    std::map<Key, std::shared_ptr<CollectionReusableView>> kept;
    std::map<std::shared_ptr<CollectionReusableView>, Rect> before;
    std::vector<std::pair<Key, std::shared_ptr<CollectionReusableView>>> leaving;
    for (auto& [key, view] : visible_) {
        auto it = key.first.empty() ? moved->find(key.second) : moved->end();
        if (it != moved->end()) {
            kept[{std::string(), it->second}] = view;
            // The old frame has to be noted now, because tile() below moves the views to their new
            // places.
            before[view] = view->frame();
        } else {
            leaving.emplace_back(key, view);
        }
    }
    std::set<IndexPath> selection;
    for (const auto& ip : selected_) {
        if (auto it = moved->find(ip); it != moved->end()) selection.insert(it->second);
    }
    // If the map takes item 3 to 4, a selected 3 becomes a selected 4; items missing from the map
    // drop out of the selection.
    selected_ = selection;
    // Must be set before tile(), which then finds the carried-over cells under their new paths
    // instead of asking for new ones. The leaving views are no longer listed, so tile() does not
    // recycle them before their fade.
    visible_ = kept;
    readCounts();
    prepare();
    tile();

    // The counter and the completion are shared because the animations outlive this call. The last
    // animation to finish runs the completion.
    auto pending = std::make_shared<int>(0);
    auto done = std::make_shared<std::function<void(bool)>>(std::move(completion));
    auto finishOne = [pending, done](bool) {
        if (--*pending == 0 && *done) (*done)(true);
    };
    // Weak, so that a running fade does not keep the collection view alive.
    std::weak_ptr<View> weak = sharedView();
    for (auto& [key, view] : leaving) {
        // Supplementary views go at once; only cells fade out.
        if (!key.first.empty()) {
            recycle(key, view);
            continue;
        }
        ++*pending;
        auto v = view;
        Key k = key;
        View::animate(
            kUpdateDuration, [v] { v->setAlpha(0); },
            [weak, v, k, finishOne](bool ok) {
                // Opacity is restored before the cell is pooled, or its next user could get it
                // invisible.
                View::performWithoutAnimation([&] { v->setAlpha(1); });
                if (auto self = std::static_pointer_cast<CollectionView>(weak.lock())) {
                    self->recycle(k, v);
                } else {
                    // Without a collection view there is no pool to return to, so the cell is only
                    // detached.
                    v->removeFromSuperview();
                }
                finishOne(ok);
            });
    }
    for (auto& [key, view] : visible_) {
        auto old = before.find(view);
        auto v = view;
        if (old != before.end()) {
            Rect target = view->frame();
            if (target == old->second) continue;
            // tile() has already put the cell at its target, so it is set back to the old frame
            // and animated from there, say from y 100 to 144. Cells that did not move are skipped
            // above.
            View::performWithoutAnimation([&] { v->setFrame(old->second); });
            ++*pending;
            View::animate(
                kUpdateDuration, [v, target] { v->setFrame(target); }, finishOne);
        } else if (key.first.empty()) {
            // A cell with no old frame is new on screen and fades in, while supplementary views
            // appear at once.
            View::performWithoutAnimation([&] { v->setAlpha(0); });
            ++*pending;
            View::animate(
                kUpdateDuration, [v] { v->setAlpha(1); }, finishOne);
        }
    }
    // When nothing was animated no callback will come, so the completion is run here.
    if (*pending == 0 && *done) (*done)(true);
}

}  // namespace platform::ui
