/*
 * Connects the shared swipe table to two weakly held delegates. A pull on the header or footer
 * runs one of three small actions, which pass the event to the refresh delegate; nothing here ends
 * the refresh, so that side has to call endHeaderAction or endFooterAction. The overrides put the
 * base table's questions about rows, button and touches to the title delegate. Without delegates,
 * pulls do nothing and rows open with the default picture.
 */
#include "views/tables/QuvSwipeDeleteTableView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "views/progress/MJAnimationHeader.h"

using platform::ui::RefreshState;

namespace quv {

// The callback goes to a header or footer attached to this same table, so it must not be what
// keeps the table alive.
std::function<void()> QuvSwipeDeleteTableView::weakAction(void (QuvSwipeDeleteTableView::*action)()) {
    return weakly(action);
}

void QuvSwipeDeleteTableView::setHasHeader(bool hasHeader) {
    hasHeader_ = hasHeader;
    if (hasHeader) {
        platform::ui::refresh::setHeader(
            *this, MJAnimationHeader::headerWithRefreshingBlock(weakAction(&QuvSwipeDeleteTableView::getNew)));
    } else {
        platform::ui::refresh::setHeader(*this, nullptr);
    }
}

void QuvSwipeDeleteTableView::setHasFooter(bool hasFooter) {
    hasFooter_ = hasFooter;
    if (hasFooter) {
        platform::ui::refresh::setFooter(*this,
                                         platform::ui::RefreshComponent::make<platform::ui::RefreshBackNormalFooter>(
                                             weakAction(&QuvSwipeDeleteTableView::getOlder)));
    } else {
        platform::ui::refresh::setFooter(*this, nullptr);
    }
}

// Shares the header slot with setHasHeader but leaves hasHeader_ alone, so hasHeader() tells only
// what setHasHeader was last given.
void QuvSwipeDeleteTableView::initCustomRefreshStateHeaderUI() {
    auto header = platform::ui::RefreshComponent::make<platform::ui::RefreshStateHeader>(
        weakAction(&QuvSwipeDeleteTableView::nextPageVC));
    header->setTitle(kNextPageIdleTitle, RefreshState::Idle);
    header->setTitle(kNextPagePullingTitle, RefreshState::Pulling);
    header->lastUpdatedTimeLabel()->setHidden(true);
    platform::ui::refresh::setHeader(*this, header);
}

void QuvSwipeDeleteTableView::hiddenHeader() {
    // There may be no header installed, hence the test. Hiding keeps the header attached, so
    // showHeader can bring the same one back.
    if (auto header = platform::ui::refresh::header(*this)) header->setHidden(true);
}

void QuvSwipeDeleteTableView::showHeader() {
    if (auto header = platform::ui::refresh::header(*this)) header->setHidden(false);
}

void QuvSwipeDeleteTableView::hiddenFooter() {
    if (auto footer = platform::ui::refresh::footer(*this)) footer->setHidden(true);
}

void QuvSwipeDeleteTableView::showFooter() {
    if (auto footer = platform::ui::refresh::footer(*this)) footer->setHidden(false);
}

void QuvSwipeDeleteTableView::endHeaderAction() {
    if (auto header = platform::ui::refresh::header(*this)) header->endRefreshing();
}

void QuvSwipeDeleteTableView::endFooterAction() {
    if (auto footer = platform::ui::refresh::footer(*this)) footer->endRefreshing();
}

void QuvSwipeDeleteTableView::getNew() {
    if (auto d = refreshDelegate.lock()) d->beginHeaderAction();
}

void QuvSwipeDeleteTableView::getOlder() {
    if (auto d = refreshDelegate.lock()) d->beginFooterRefesh();
}

void QuvSwipeDeleteTableView::nextPageVC() {
    if (auto d = refreshDelegate.lock()) d->nextPageVcAction();
}

void QuvSwipeDeleteTableView::setupDeleteBtnWithIndexPath(const platform::ui::IndexPath& indexPath) {
    auto button = deleteButton();
    if (auto d = titleDelegate.lock()) {
        // Any text counts as an answer, even an empty one; only nullopt falls through to the
        // picture.
        if (auto title = d->swipeTableView(*this, indexPath, *button)) {
            button->setTitle(*title);
            return;
        }
    }
    // The qualified call is needed: an unqualified prepareDeleteButton would reach this class's
    // override, which calls this method again without end.
    SwipeDeleteTable::prepareDeleteButton(indexPath);
}

bool QuvSwipeDeleteTableView::canOpenRow(const platform::ui::IndexPath& indexPath) {
    auto d = titleDelegate.lock();
    // Only an explicit false refuses the row: no delegate gives true, and nullopt becomes true
    // through value_or.
    return !d || d->canEditWithIndexPath(indexPath).value_or(true);
}

bool QuvSwipeDeleteTableView::recognizersReceiveTouch(platform::ui::GestureRecognizer& g,
                                                      const platform::ui::Touch& touch) {
    auto d = titleDelegate.lock();
    return !d || d->gestureRecognizer(g, touch).value_or(true);
}

}  // namespace quv
