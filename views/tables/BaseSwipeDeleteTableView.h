#pragma once
// A table whose rows slide left to uncover a delete button; a row opens only
// when the data source lets it be edited.
#include "views/tables/SwipeDeleteTable.h"

namespace quv {

class BaseSwipeDeleteTableView : public SwipeDeleteTable {
public:
    explicit BaseSwipeDeleteTableView(const platform::ui::Rect& frame,
                                      platform::ui::TableViewStyle style = platform::ui::TableViewStyle::Plain)
        : SwipeDeleteTable(frame, style, true) {}

protected:
    bool canOpenRow(const platform::ui::IndexPath& indexPath) override {
        auto source = dataSource().lock();
        return source && source->canEditRowAtIndexPath(*this, indexPath);
    }
};

}  // namespace quv
