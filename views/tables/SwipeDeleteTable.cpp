/*
 * Lets one row at a time slide aside to uncover a single delete button that all rows share. Swipes
 * and taps are resolved to an index path and end in setEditing, which moves the cell and the
 * button together and records the open row in editingIndexPath_. The button carries the index path
 * of its row, which deleteItem reads back for the data source. The tap recognizer is attached only
 * from the first opening on, and tapAttached_ must always match that. layoutSubviews restores the
 * open position after the platform table has laid out its rows.
 */
#include "views/tables/SwipeDeleteTable.h"

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "views/buttons/ButtonIndexPath.h"

using platform::ui::GestureRecognizer;
using platform::ui::IndexPath;
using platform::ui::Rect;

namespace quv {

// Forwards touch questions to the table's virtual hook, so subclasses can filter touches without
// being recognizer delegates themselves. The table owns this object and is held by plain pointer,
// since an owning one would form a cycle.
class SwipeDeleteTable::RecognizerDelegate : public platform::ui::GestureRecognizerDelegate {
public:
    explicit RecognizerDelegate(SwipeDeleteTable* table) : table_(table) {}
    bool shouldRecognizeSimultaneouslyWith(GestureRecognizer&, GestureRecognizer&) override { return false; }
    bool shouldReceiveTouch(GestureRecognizer& g, const platform::ui::Touch& touch) override {
        return table_->recognizersReceiveTouch(g, touch);
    }

private:
    SwipeDeleteTable* table_;
};

// With screen bounds of 320 by 568 this gives 320 in portrait and 568 in landscape.
double SwipeDeleteTable::screenWidthForOrientation() {
    Rect screen = platform::ui::Screen::main().bounds;
    bool portrait = platform::ui::isPortrait(platform::ui::Application::shared()->statusBarOrientation());
    return portrait ? screen.width() : screen.height();
}

SwipeDeleteTable::SwipeDeleteTable(const Rect& frame, platform::ui::TableViewStyle style, bool editable)
    : TableView(frame, style), editable_(editable) {
    setSwipeToDeleteEnabled(false);
    recognizerDelegate_ = std::make_shared<RecognizerDelegate>(this);
    // The recognizers belong to this table and act only while attached to it.
    auto onSwipe = [this](GestureRecognizer& g) {
        if (g.view() == this) swiped(g);
    };
    left_ = std::make_shared<platform::ui::SwipeGestureRecognizer>(onSwipe);
    left_->direction = platform::ui::SwipeLeft;
    right_ = std::make_shared<platform::ui::SwipeGestureRecognizer>(onSwipe);
    right_->direction = platform::ui::SwipeRight;
    tap_ = std::make_shared<platform::ui::TapGestureRecognizer>([this](GestureRecognizer& g) {
        if (g.view() == this) tapped(g);
    });
    for (const std::shared_ptr<GestureRecognizer>& g :
         {std::shared_ptr<GestureRecognizer>(left_), std::shared_ptr<GestureRecognizer>(right_),
          std::shared_ptr<GestureRecognizer>(tap_)}) {
        g->delegate = recognizerDelegate_;
    }
    // A table that is not editable gets no swipe recognizers, so no gesture opens a row. The tap
    // recognizer is left out here on purpose of selection: setEditing attaches it when a row
    // opens.
    if (editable_) {
        addGestureRecognizer(left_);
        addGestureRecognizer(right_);
    }
    // The button waits just past the right edge: on a screen 320 wide it covers x 320 to 400.
    deleteButton_ = View::make<platform::ui::Button>(
        Rect{screenWidthForOrientation(), 0, kDeleteButtonWidth, platform::ui::TableView::kDefaultRowHeight});
    deleteButton_->setBackgroundColor(platform::ui::Color::red());
    deleteButton_->setAutoresizingMask(platform::ui::FlexibleLeftMargin);
    deleteButton_->setImageEdgeInsets({10, 10, 10, 10});
    deleteButton_->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control& c) { deleteItem(c); });
    addSubview(deleteButton_);
    setAutoresizingMask(platform::ui::FlexibleWidth | platform::ui::FlexibleHeight);
}

std::optional<IndexPath> SwipeDeleteTable::cellIndexPathForGestureRecognizer(const GestureRecognizer& g) {
    auto* table = dynamic_cast<platform::ui::TableView*>(g.view());
    if (!table) return std::nullopt;
    return indexPathForRowAtPoint(g.locationInView(table));
}

void SwipeDeleteTable::swiped(GestureRecognizer& g) {
    if (g.state() != platform::ui::GestureRecognized) return;
    // canOpenRow and prepareDeleteButton may run delegate code that drops the last outside
    // reference, so the table holds itself until the method ends.
    auto keep = sharedView();
    auto ip = cellIndexPathForGestureRecognizer(g);
    if (!ip || !canOpenRow(*ip)) return;
    auto* swipe = dynamic_cast<platform::ui::SwipeGestureRecognizer*>(&g);
    bool left = swipe && swipe->direction == platform::ui::SwipeLeft;
    // With row 2 open, a left swipe on row 5 opens row 5, a left swipe on row 2 changes nothing,
    // and a right swipe counts only on row 2. With no row open the comparison is unequal, so any
    // permitted row can open.
    if (left && editingIndexPath_ != ip) {
        prepareDeleteButton(*ip);
        setEditing(true, *ip, cellForRowAtIndexPath(*ip).get());
    } else if (!left && editingIndexPath_ == ip) {
        setEditing(false, *ip, cellForRowAtIndexPath(*ip).get());
    }
}

void SwipeDeleteTable::tapped(GestureRecognizer& g) {
    if (g.state() != platform::ui::GestureRecognized) return;
    auto keep = sharedView();
    if (editingIndexPath_) {
        close(*editingIndexPath_);
        return;
    }
    // After a deletion: the tap is an ordinary selection.
    auto ip = cellIndexPathForGestureRecognizer(g);
    if (!ip) return;
    if (auto d = tableDelegate().lock()) d->didSelectRowAtIndexPath(*this, *ip);
}

void SwipeDeleteTable::close(const IndexPath& ip) {
    setEditing(false, ip, cellForRowAtIndexPath(ip).get());
}

double SwipeDeleteTable::rowHeight(const IndexPath& ip) {
    double h = platform::ui::TableViewDelegate::kAutomatic;
    if (auto d = tableDelegate().lock()) h = d->heightForRowAtIndexPath(*this, ip);
    // Without a delegate's answer, the height the table gave the row.
    return h >= 0 ? h : rectForRowAtIndexPath(ip).height();
}

void SwipeDeleteTable::setEditing(bool editing, const IndexPath& ip, platform::ui::TableViewCell* cell) {
    auto keep = sharedView();
    if (editing) {
        // The other row must close before the tap recognizer is attached, because closing detaches
        // it. In the opposite order the newly opened row would be left without one.
        if (editingIndexPath_ && *editingIndexPath_ != ip) close(*editingIndexPath_);
        if (!tapAttached_) {
            addGestureRecognizer(tap_);
            tapAttached_ = true;
        }
    } else if (tapAttached_) {
        removeGestureRecognizer(tap_.get());
        tapAttached_ = false;
    }
    // On a screen 320 wide, opening takes the cell from x 0 to -80 and the button from 320 to 240;
    // closing takes the button from 240 back to 320 and the cell to 0.
    const double S = screenWidthForOrientation();
    double targetX = 0, startX = S - kDeleteButtonWidth, endX = S;
    if (editing) {
        editingIndexPath_ = ip;
        targetX = -kDeleteButtonWidth;
        startX = S;
        endX = S - kDeleteButtonWidth;
    } else {
        editingIndexPath_.reset();
    }
    const double h = rowHeight(ip);
    const Rect cellFrame = cell ? cell->frame() : rectForRowAtIndexPath(ip);
    const double width = deleteButton_->frame().width();
    // The button may still stand at another row, so it jumps to its starting place and the row's
    // height first; animated, it would fly across the table.
    View::performWithoutAnimation([&] { deleteButton_->setFrame({startX, cellFrame.y(), width, h}); });
    UIButtonNSIndexPath::setIndexPath(*deleteButton_, ip);
    bringSubviewToFront(deleteButton_.get());
    std::shared_ptr<View> cellRef = cell ? cell->sharedView() : nullptr;
    // The block captures locals by reference and so has to run before this method returns. A null
    // cell, for a row with none on hand, leaves just the button to slide.
    View::animate(kSlideDuration, [&] {
        if (cellRef) cellRef->setFrame({targetX, cellFrame.y(), cellFrame.width(), cellFrame.height()});
        deleteButton_->setFrame({endX, cellFrame.y(), width, h});
    });
}

void SwipeDeleteTable::deleteItem(platform::ui::Control&) {
    auto keep = sharedView();
    // The row comes from the button itself, where setEditing stored it; without one there is
    // nothing to delete.
    auto ip = UIButtonNSIndexPath::indexPath(*deleteButton_);
    if (!ip) return;
    if (auto source = dataSource().lock())
        source->commitEditingStyle(*this, platform::ui::TableViewCellEditingStyle::Delete, *ip);
    // The row's state is cleared without setEditing, so the tap recognizer stays attached and
    // tapped() takes its selection branch.
    editingIndexPath_.reset();
    Rect f = deleteButton_->frame();
    // The completion runs after the slide, when the table may be gone, so it holds the button
    // weakly. It parks the collapsed button off screen again at the default height.
    std::weak_ptr<platform::ui::Button> weak = deleteButton_;
    View::animate(
        kSlideDuration,
        [&] {
            deleteButton_->setFrame({f.x(), f.y(), f.width(), 0});
        },
        [weak](bool) {
            auto button = weak.lock();
            if (!button) return;
            Rect now = button->frame();
            button->setFrame(
                {screenWidthForOrientation(), now.y(), now.width(), platform::ui::TableView::kDefaultRowHeight});
        });
}

void SwipeDeleteTable::prepareDeleteButton(const IndexPath&) {
    deleteButton_->setImage(BaseHelperTheme::themeImageWithImageName("chat_icons_delete_btn"));
}

void SwipeDeleteTable::layoutSubviews() {
    TableView::layoutSubviews();
    // Laying out the rows puts every cell back at x 0; the open row stays open.
    if (!editingIndexPath_) return;
    auto cell = cellForRowAtIndexPath(*editingIndexPath_);
    // A row scrolled out of view has no cell to move. While the cell is still sliding, setting its
    // frame here would cut the animation short.
    if (!cell || cell->layer().hasAnimations()) return;
    Rect f = cell->frame();
    if (f.x() != -kDeleteButtonWidth) {
        View::performWithoutAnimation([&] { cell->setFrame({-kDeleteButtonWidth, f.y(), f.width(), f.height()}); });
    }
    // The row layout may have placed cells above the button, which would hide it and take its
    // touches.
    bringSubviewToFront(deleteButton_.get());
}

}  // namespace quv
