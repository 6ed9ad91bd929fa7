#pragma once
// Holds the kept lists' queue (StoredLists::queue) back until released, at
// the latest when the hold goes: the writes of answers already shown and
// the reads of kept answers given to it meanwhile wait, so a test can look
// at what happened before them.
#include <future>

#include "data/StoredLists.h"
#include "platform/foundation/Dispatch.h"

namespace quv::test {

class StoredListsHold {
public:
    StoredListsHold() {
        auto released = released_.get_future().share();
        StoredLists::queue()->async([released] { released.wait(); });
    }
    ~StoredListsHold() { release(); }
    StoredListsHold(const StoredListsHold&) = delete;
    StoredListsHold& operator=(const StoredListsHold&) = delete;

    void release() {
        if (!done_) released_.set_value();
        done_ = true;
    }

private:
    std::promise<void> released_;
    bool done_ = false;
};

}  // namespace quv::test
