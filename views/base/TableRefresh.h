#pragma once
// The refresh operations that table views and table screens share: the
// pull-down header (the animated MJAnimationHeader) and the pull-up footer
// that rests below the last row, and one vocabulary to start, end, hide and
// show them and to mark the end of the list. Every operation sent before
// the owner has a table, or before the control exists, does nothing.
//
// Footer states: idle (1), loading, no more data (5); the footer leaves the
// no-more-data state only through resetNoMoreData or headerEndRefreshing.
// Main thread only.
#include <functional>
#include <memory>

#include "platform/ui/TableView.h"

namespace platform::ui {
class RefreshHeader;
class RefreshFooter;
}  // namespace platform::ui

namespace quv {

class TableRefresh {
public:
    using Block = std::function<void()>;

    virtual ~TableRefresh() = default;

    // The table's header becomes a new animated refresh header that runs the block when pulled down.
    void initDownPullRefreshWithBlock(Block block);
    // The table's footer becomes a new load-more footer that runs the block when pulled up past the end.
    void initUpPullRefreshWithBlock(Block block);
    // The same, calling the target's action while the target lives.
    template <class Target>
    void initDownPullRefreshWithTarget(const std::shared_ptr<Target>& target, void (Target::*action)()) {
        initDownPullRefreshWithBlock(weakAction(target, action));
    }
    template <class Target>
    void initUpPullRefreshWithTarget(const std::shared_ptr<Target>& target, void (Target::*action)()) {
        initUpPullRefreshWithBlock(weakAction(target, action));
    }

    void headerBeginRefreshing();
    void footerBeginRefreshing();
    // Ends the header's refresh and puts the footer back to idle (in the
    // owner's order, see headerEndResetsFooterFirst).
    void headerEndRefreshing();
    void footerEndRefreshing();
    void hiddenTableViewHeader();
    void hiddenTableViewFooter();
    void showTableViewFooter();
    void noticeNoMoreData();
    void resetNoMoreData();

    std::shared_ptr<platform::ui::RefreshHeader> refreshHeader() const;
    std::shared_ptr<platform::ui::RefreshFooter> refreshFooter() const;

protected:
    // The owner's table; nullptr while it has none.
    virtual platform::ui::TableView* refreshTable() const = 0;
    // Whether headerEndRefreshing resets the footer before it ends the header's refresh.
    virtual bool headerEndResetsFooterFirst() const = 0;
    // The header's state no more data (5).
    void headerNoticeNoMoreData();

private:
    template <class Target>
    static Block weakAction(const std::shared_ptr<Target>& target, void (Target::*action)()) {
        std::weak_ptr<Target> weak = target;
        return [weak, action] {
            if (auto t = weak.lock()) ((*t).*action)();
        };
    }
};

}  // namespace quv
