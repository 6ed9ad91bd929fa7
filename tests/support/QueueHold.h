#pragma once
// Holds a serial queue back until released, at the latest when the hold
// goes: whatever is given to the queue meanwhile waits, so a test can look
// at what happened before it (the kept lists' writes and reads on
// StoredLists::queue, the role databases' openings on DBHelper::openingQueue).
#include <future>
#include <memory>

#include "platform/foundation/Dispatch.h"

namespace quv::test {

class QueueHold {
public:
    explicit QueueHold(const std::shared_ptr<platform::dispatch::Queue>& queue) {
        auto released = released_.get_future().share();
        queue->async([released] { released.wait(); });
    }
    ~QueueHold() { release(); }
    QueueHold(const QueueHold&) = delete;
    QueueHold& operator=(const QueueHold&) = delete;

    void release() {
        if (!done_) released_.set_value();
        done_ = true;
    }

private:
    std::promise<void> released_;
    bool done_ = false;
};

}  // namespace quv::test
