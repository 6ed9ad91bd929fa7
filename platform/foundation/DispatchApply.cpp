#include "platform/foundation/DispatchApply.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/foundation/Dispatch.h"

namespace platform::dispatch {

void apply(size_t count, size_t helpers, const std::function<void(size_t index)>& body) {
    struct Shared {
        std::atomic<size_t> next{0};
        std::mutex mutex;
        std::condition_variable allDone;
        size_t done = 0;
    };
    auto shared = std::make_shared<Shared>();
    // Takes indices until none is left. A helper that starts once every index
    // is taken returns without touching `body` (which may be gone by then).
    auto take = [shared, count, &body] {
        for (size_t index = shared->next++; index < count; index = shared->next++) {
            body(index);
            std::lock_guard<std::mutex> lock(shared->mutex);
            if (++shared->done == count) shared->allDone.notify_all();
        }
    };
    for (size_t h = 0; h < std::min(helpers, count > 0 ? count - 1 : 0); ++h) global().async(take);
    take();
    std::unique_lock<std::mutex> lock(shared->mutex);
    shared->allDone.wait(lock, [&] { return shared->done == count; });
}

}  // namespace platform::dispatch
