/*
 * Passes each refresh request on to the header or footer that the owner's table carries at that
 * moment. Nothing is kept here: refreshTable is asked anew on each call, so the owner may create
 * its table late. The two init methods install the controls and must run once the table exists,
 * since a block handed over earlier is dropped.
 */
#include "views/base/TableRefresh.h"

#include "platform/ui/RefreshControl.h"
#include "views/progress/MJAnimationHeader.h"

namespace quv {

namespace ui = platform::ui;

std::shared_ptr<ui::RefreshHeader> TableRefresh::refreshHeader() const {
    auto* table = refreshTable();
    return table ? ui::refresh::header(*table) : nullptr;
}

std::shared_ptr<ui::RefreshFooter> TableRefresh::refreshFooter() const {
    auto* table = refreshTable();
    return table ? ui::refresh::footer(*table) : nullptr;
}

void TableRefresh::initDownPullRefreshWithBlock(Block block) {
    if (auto* table = refreshTable())
        ui::refresh::setHeader(*table, MJAnimationHeader::headerWithRefreshingBlock(std::move(block)));
}

void TableRefresh::initUpPullRefreshWithBlock(Block block) {
    if (auto* table = refreshTable())
        ui::refresh::setFooter(*table, ui::RefreshComponent::make<ui::RefreshBackNormalFooter>(std::move(block)));
}

void TableRefresh::headerBeginRefreshing() {
    if (auto header = refreshHeader()) header->beginRefreshing();
}

void TableRefresh::footerBeginRefreshing() {
    if (auto footer = refreshFooter()) footer->beginRefreshing();
}

void TableRefresh::headerEndRefreshing() {
    // The owner picks the order through headerEndResetsFooterFirst; BaseTableView, for one,
    // answers true and so has the footer idle before the header starts to end.
    if (headerEndResetsFooterFirst()) {
        resetNoMoreData();
        if (auto header = refreshHeader()) header->endRefreshing();
    } else {
        if (auto header = refreshHeader()) header->endRefreshing();
        resetNoMoreData();
    }
}

void TableRefresh::footerEndRefreshing() {
    if (auto footer = refreshFooter()) footer->endRefreshing();
}

void TableRefresh::hiddenTableViewHeader() {
    // Ending through headerEndRefreshing means that hiding the header also takes the footer out of
    // its no-more-data state.
    headerEndRefreshing();
    if (auto header = refreshHeader()) header->setHidden(true);
}

void TableRefresh::hiddenTableViewFooter() {
    // Only the loading ends here; a no-more-data mark is not reset by this call.
    footerEndRefreshing();
    if (auto footer = refreshFooter()) footer->setHidden(true);
}

void TableRefresh::showTableViewFooter() {
    if (auto footer = refreshFooter()) footer->setHidden(false);
}

void TableRefresh::noticeNoMoreData() {
    if (auto footer = refreshFooter()) footer->noticeNoMoreData();
}

void TableRefresh::resetNoMoreData() {
    if (auto footer = refreshFooter()) footer->resetNoMoreData();
}

void TableRefresh::headerNoticeNoMoreData() {
    if (auto header = refreshHeader()) header->setState(ui::RefreshState::NoMoreData);
}

}  // namespace quv
