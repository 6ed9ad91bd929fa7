#pragma once
// What the sort drop-down of the circle square tells its owner.
#include <cstdint>

namespace quv {

class DropListView;

class DropListViewDelegate {
public:
    virtual ~DropListViewDelegate() = default;
    // A row was chosen (counted from 0); the drop-down then closes.
    virtual void dropListView(DropListView& view, int64_t didSelectedRow) = 0;
    // Declared for owners; the drop-down never sends it.
    virtual void dropListViewDidDisMiss(DropListView& view) = 0;
};

}  // namespace quv
