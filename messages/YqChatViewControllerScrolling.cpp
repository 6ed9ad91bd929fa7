// The chat screen's scrolling: where the list rests after rows come, whether
// its end is in sight, and how it follows the input bar and the keyboard.
#include <algorithm>

#include "messages/YqChatViewController.h"
#include "platform/ui/Animation.h"
#include "views/badges/NumberCircle.h"
#include "views/buttons/NbButton.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

namespace {

// All moves in this part share one duration, so the list and the views that follow the bar travel
// together.
constexpr platform::Duration kChatMove{400};

}  // namespace

void YqChatViewController::scrollViewDidEndDecelerating(ui::ScrollView&) {
    // Without a count of added rows, the very last row must be in sight for the unread mark to go.
    if (lastIndexPathVisibleWithTempArray(std::nullopt)) hiddenUnReadNewView();
}

void YqChatViewController::scrollViewDidEndDragging(ui::ScrollView&, bool willDecelerate) {
    // If the list will coast on, its resting place isn't known yet, and
    // scrollViewDidEndDecelerating makes the decision instead.
    if (!willDecelerate && lastIndexPathVisibleWithTempArray(std::nullopt)) hiddenUnReadNewView();
}

double YqChatViewController::tableViewRowHeightWithRow(size_t row) {
    if (!tableView) return 0;
    return heightForRowAtIndexPath(*tableView, {0, static_cast<long>(row)});
}

// The height is added up from the rows themselves, so headers and insets are not in it. Every call
// walks the whole list, and followChatToolFrame may do so twice.
double YqChatViewController::contentHeightWithLastCell(bool withLast) {
    size_t count = dataSource_.size();
    if (!withLast && count > 0) --count;
    double height = 0;
    for (size_t i = 0; i < count; ++i) height += tableViewRowHeightWithRow(i);
    return height;
}

// With `added` set, the question is whether the reader was at the end before those rows came. For
// 13 rows of which 3 are new, row 9 must be in sight; without a count it is row 12. No table, no
// rows or nothing visible counts as being at the end.
bool YqChatViewController::lastIndexPathVisibleWithTempArray(std::optional<size_t> added) {
    if (!tableView || dataSource_.empty()) return true;
    const long count = static_cast<long>(dataSource_.size());
    // The row that was last before the new rows came (the first new one when there was none).
    long expected = count - 1;
    if (added) expected = std::max(count - static_cast<long>(*added) - 1, 0L);
    auto visible = tableView->indexPathsForVisibleRows();
    if (visible.empty()) return true;
    long last = 0;
    for (const auto& ip : visible) last = std::max(last, ip.row);
    return last >= expected;
}

bool YqChatViewController::isDraggedOrDecaring() const {
    return tableView && (tableView->isDragging() || tableView->isDecelerating());
}

// Rows taller than the table are scrolled: 900 in a table of 500 gives an offset of 400. Shorter
// rows can't scroll, so if the raised bar would cover them the table itself moves up.
void YqChatViewController::scrollViewToBottomAnimated(bool animated) {
    hiddenUnReadNewView();
    if (!tableView) return;
    const double h = contentHeightWithLastCell(true);
    const double tableHeight = tableView->frame().height();
    // The animations capture this copy and not the controller, so they don't depend on it.
    auto table = tableView;
    if (h > tableHeight) {
        const ui::Point bottom{0, h - tableHeight};
        if (animated) {
            ui::View::animate(kChatMove, [table, bottom] { table->setContentOffset(bottom); });
        } else {
            table->setContentOffset(bottom);
        }
        return;
    }
    if (chatToolView_ && h > chatToolView_->frame().y() && chatToolView_->frame().y() != firstInitChatToolViewY_) {
        Rect frame = table->frame();
        // The last row comes to rest on the bar's top edge: rows of 300 above a bar at 250 put the
        // table at -50.
        frame.origin.y = chatToolView_->frame().y() - h;
        ui::View::animate(kChatMove, [table, frame] { table->setFrame(frame); });
    }
}

void YqChatViewController::setTableViewPositionWithCount(size_t count, bool isTop) {
    if (!tableView) return;
    ui::Point offset{0, 0};
    if (!isTop) {
        offset = tableView->contentOffset();
        // From where the list comes to rest: a pull-down's header may still be sliding away.
        offset.y = std::max(offset.y, -tableView->contentInset().top);
        // Three new rows of 60 in front move an offset of 0 to 180, where the row that was on top
        // now lies. The bound on i guards against a count larger than the list.
        for (size_t i = 0; i < count && i < dataSource_.size(); ++i) offset.y += tableViewRowHeightWithRow(i);
        if (offset.y > contentHeightWithLastCell(true)) offset.y = 0;
    }
    tableView->setContentOffset(offset);
}

void YqChatViewController::followChatToolFrame() {
    if (!chatToolView_ || !tableView) return;
    const double y = chatToolView_->frame().y();
    const double y0 = firstInitChatToolViewY_;
    auto table = tableView;
    // With the bar at its first position and showKeyBoard() true, the table stays where it is;
    // only the views above the bar are placed below.
    const bool leaveTable = y == y0 && chatToolView_->showKeyBoard();
    if (!leaveTable) {
        Rect frame = table->frame();
        const double tableHeight = frame.height();
        if (contentHeightWithLastCell(true) > tableHeight) {
            // A long list moves by as much as the bar has: from 600 to 350 gives -250, so its
            // lower edge stays on the bar.
            frame.origin.y = y - y0;
            ui::View::animate(kChatMove, [table, frame] { table->setFrame(frame); });
        } else {
            const double h = contentHeightWithLastCell(true);
            // A short list moves only if the bar would cover it: rows of 400 with the bar at 350
            // go to -50. Rows of 200 fit, and the table returns to 0 if it was elsewhere.
            if (h > y) {
                frame.origin.y = y - h;
                ui::View::animate(kChatMove, [table, frame] { table->setFrame(frame); });
            } else if (frame.y() == 0) {
                return;
            } else {
                frame.origin.y = 0;
                ui::View::animate(kChatMove, [table, frame] { table->setFrame(frame); });
            }
        }
    }
    // Either view may not exist, so null is passed over. Each has its top edge 47 above the bar: a
    // bar at 350 puts them at 303.
    for (const std::shared_ptr<ui::View>& follower :
         {std::static_pointer_cast<ui::View>(teacerUnReadBtn_), std::static_pointer_cast<ui::View>(numberCircle_)}) {
        if (!follower) continue;
        Rect frame = follower->frame();
        frame.origin.y = y - 47;
        ui::View::animate(kChatMove, [follower, frame] { follower->setFrame(frame); });
    }
}

void YqChatViewController::keyBoardHidden() {
    if (!chatToolView_) return;
    chatToolView_->endEditing(true);
    chatToolView_->hiddenChatToolView();
}

}  // namespace quv
