#pragma once
// Queues that mirror the system's: the main queue (the main run loop), global
// concurrent queues, serial queues, operation queues with a concurrency limit,
// and once-only guards.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"

namespace platform::dispatch {

using Block = std::function<void()>;

class Queue {
public:
    virtual ~Queue() = default;
    virtual void async(Block block) = 0;
    // Runs the block and waits for it. On a serial queue, calling sync from a
    // block of the same queue runs the block inline (never deadlocks).
    virtual void sync(Block block) = 0;
    // Runs after `delay` on the process clock. The main run loop keeps the
    // delay (so advanceClock steps to it in tests), then the block goes to
    // this queue. The default keeps `this`: a queue using it must outlive it.
    virtual void after(Duration delay, Block block);
    virtual std::string label() const = 0;
    // True when the calling thread is currently running a block of this queue.
    virtual bool isCurrent() const = 0;
};

enum class Priority { High, Default, Low, Background };

// The main queue: blocks run on RunLoop::main().
Queue& main();
// A shared concurrent queue of worker threads.
Queue& global(Priority priority = Priority::Default);
// A new serial queue; blocks run one after another, in order, off the main thread.
std::shared_ptr<Queue> serial(std::string label);

// Convenience: runs on the main queue, inline when already on the main thread.
void onMain(Block block);

// Runs the block on the calling thread as a block of the default global
// queue: global().isCurrent() holds in it, and the queues are not idle
// (drainGlobalQueues) until it has returned. For a thread that has a block
// of its own to run and would otherwise wake a worker for it.
void runAsGlobalBlock(Block block);

// Waits (on the real clock, at most `realDeadline`) until the worker threads
// behind the global, serial and operation queues are idle. On the main thread
// it keeps running the main loop meanwhile, so that work waiting for the main
// queue can finish. Returns whether they became idle. For tests and shutdown.
bool drainGlobalQueues(std::chrono::milliseconds realDeadline = std::chrono::seconds(60));

// A once-only guard: the first call runs the block, every later call waits
// for it to finish and returns.
class Once {
public:
    void call(const Block& block) { std::call_once(flag_, block); }

private:
    std::once_flag flag_;
};

class OperationQueue;
struct OperationQueueState;

class Operation : public std::enable_shared_from_this<Operation> {
public:
    explicit Operation(Block block = {}, std::string name = {});
    virtual ~Operation() = default;
    virtual void main();
    // An operation that has not started never runs its block once cancelled;
    // a running one sees isCancelled() and may stop early.
    void cancel();
    bool isCancelled() const { return cancelled_; }
    bool isExecuting() const { return executing_; }
    bool isFinished() const { return finished_; }
    const std::string& name() const { return name_; }
    // Called on the worker thread after the operation finished (also when cancelled).
    std::function<void()> completionBlock;

private:
    friend class OperationQueue;
    friend struct OperationQueueState;
    Block block_;
    std::string name_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> executing_{false};
    std::atomic<bool> finished_{false};
    std::mutex queueMutex_;
    std::weak_ptr<OperationQueueState> queue_;
};

// Runs operations on worker threads, at most maxConcurrent at once, in the
// order they were added. Operations can be enumerated and cancelled; a
// cancelled operation that had not started leaves the queue at once (its
// completion block still runs), even while the queue is suspended. A limit
// below zero means the default (64); zero runs nothing until it is raised.
class OperationQueue {
public:
    explicit OperationQueue(int maxConcurrent = 4, std::string name = {});
    ~OperationQueue();  // cancels what has not started and waits for the rest
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    void add(std::shared_ptr<Operation> operation);
    std::shared_ptr<Operation> add(Block block);
    // Operations added and not yet finished, in order.
    std::vector<std::shared_ptr<Operation>> operations() const;
    size_t operationCount() const;
    void cancelAll();
    void setMaxConcurrent(int max);
    int maxConcurrent() const;
    void setSuspended(bool suspended);
    bool isSuspended() const;
    // Waits for every operation added so far, completion blocks included.
    void waitUntilAllFinished();

private:
    std::shared_ptr<OperationQueueState> impl_;
};

}  // namespace platform::dispatch
