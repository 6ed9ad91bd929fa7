// Swipe to delete: a left swipe on a row the data source lets edit shows
// its delete button, a right swipe or a tap elsewhere hides it, and the
// button commits the delete through the data source.
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"

namespace platform::ui {

namespace {

constexpr const char* kDeleteTitle = "删除";

}  // namespace

// Decides whether a swipe may begin at all: not while the table is editing or swiping is turned
// off, and a left swipe only on a row that can be deleted.
class TableSwipeDelegate : public GestureRecognizerDelegate {
public:
    explicit TableSwipeDelegate(TableView* table) : table_(table) {}
    bool gestureRecognizerShouldBegin(GestureRecognizer& g) override {
        if (table_->editing_ || !table_->swipeToDelete_) return false;
        // A right swipe does nothing but hide the button, so it needs one to be showing.
        if (&g == table_->swipeRight_.get()) return table_->confirming_.has_value();
        auto ip = table_->indexPathForRowAtPoint(g.locationInView(table_));
        return ip && table_->canSwipeDelete(*ip);
    }

private:
    TableView* table_;
};

// Call it once per table: another call would add a second pair of recognizers.
void TableView::installSwipeToDelete() {
    swipeDelegate_ = std::make_shared<TableSwipeDelegate>(this);
    swipeLeft_ = std::make_shared<SwipeGestureRecognizer>();
    swipeLeft_->direction = SwipeLeft;
    swipeRight_ = std::make_shared<SwipeGestureRecognizer>();
    swipeRight_->direction = SwipeRight;
    for (auto& g : {swipeLeft_, swipeRight_}) {
        g->delegate = swipeDelegate_;
        g->addTarget([this](GestureRecognizer& r) {
            if (r.view() == this) handleSwipe(r);
        });
        addGestureRecognizer(g);
    }
}

void TableView::setSwipeToDeleteEnabled(bool enabled) {
    if (swipeToDelete_ == enabled) return;
    swipeToDelete_ = enabled;
    // The recognizers stay; they no longer begin (see TableSwipeDelegate).
    if (!enabled) hideDeleteConfirmation(false);
}

// Asked before a left swipe begins and again when it is recognized. Without a data source nothing
// can be deleted; without a delegate an editable row can.
bool TableView::canSwipeDelete(const IndexPath& ip) {
    if (!swipeToDelete_) return false;
    auto source = dataSource_.lock();
    if (!source || !source->canEditRowAtIndexPath(*this, ip)) return false;
    auto d = tableDelegate_.lock();
    return !d || d->editingStyleForRowAtIndexPath(*this, ip) == TableViewCellEditingStyle::Delete;
}

void TableView::handleSwipe(GestureRecognizer& g) {
    if (g.state() != GestureRecognized) return;
    if (&g == swipeRight_.get()) {
        hideDeleteConfirmation(true);
        return;
    }
    auto ip = indexPathForRowAtPoint(g.locationInView(this));
    if (!ip) return;
    // Another left swipe on the same row leaves its button as it is.
    if (confirming_ && *confirming_ == *ip) return;
    hideDeleteConfirmation(true);
    if (canSwipeDelete(*ip)) showDeleteConfirmation(*ip);
}

void TableView::showDeleteConfirmation(const IndexPath& ip) {
    // The delegate calls below could drop the last outside reference to the table; this one keeps
    // it alive until the method returns. The hide and commit methods do the same.
    auto keep = sharedView();
    if (confirming_ && *confirming_ != ip) hideDeleteConfirmation(true);
    auto d = tableDelegate_.lock();
    confirming_ = ip;
    if (d) d->willBeginEditingRowAtIndexPath(*this, ip);
    auto cell = cellForRowAtIndexPath(ip);
    if (!cell) return;
    std::string title = kDeleteTitle;
    if (d) {
        if (auto t = d->titleForDeleteConfirmationButtonForRowAtIndexPath(*this, ip)) title = *t;
    }
    cell->showDeleteConfirmation(true, title, true);
    // A weak reference, because the table holds the cell and the cell its button: a strong one
    // would make a cycle that keeps the table alive.
    std::weak_ptr<View> weak = sharedView();
    auto button = cell->deleteConfirmationButton();
    // Drops actions left from an earlier showing, so that one tap commits once.
    button->removeAllActions();
    button->addAction(TouchUpInside, [weak](Control&) {
        auto table = std::static_pointer_cast<TableView>(weak.lock());
        // Reads the row at the time of the tap instead of capturing ip: applyUpdates moves
        // confirming_ with its row, so a row that went from 5 to 4 is deleted as 4.
        if (table && table->confirming_) table->commitDelete(*table->confirming_);
    });
}

void TableView::hideDeleteConfirmation(bool animated) {
    if (!confirming_) return;
    auto keep = sharedView();
    IndexPath ip = *confirming_;
    // Cleared before the delegate is told, so that a nested call returns at once and the end of
    // editing is reported once.
    confirming_.reset();
    // A row scrolled out of view has no cell to change; the delegate is told all the same.
    if (auto it = visible_.find(ip); it != visible_.end()) it->second->showDeleteConfirmation(false, {}, animated);
    if (auto d = tableDelegate_.lock()) d->didEndEditingRowAtIndexPath(*this, ip);
}

void TableView::commitDelete(const IndexPath& ip) {
    auto keep = sharedView();
    // Looked up before the data source commits, since afterwards the path may belong to another
    // row.
    auto cell = cellForRowAtIndexPath(ip);
    confirming_.reset();
    if (auto source = dataSource_.lock()) source->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, ip);
    if (cell) cell->showDeleteConfirmation(false, {}, false);
    if (auto d = tableDelegate_.lock()) d->didEndEditingRowAtIndexPath(*this, ip);
}

}  // namespace platform::ui
