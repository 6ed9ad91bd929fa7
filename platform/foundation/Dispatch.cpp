/*
 * Runs blocks on the main run loop, on a shared pool of detached worker threads or on the calling
 * thread, and builds serial and operation queues on that pool. A serial queue has at most one
 * owner at a time, either a drain task on a worker or a thread inside sync. An operation queue
 * picks what may start under its own lock and submits it afterwards. A thread-local stack of marks
 * records whose blocks a thread is running, which lets a nested serial sync run inline.
 */
#include "platform/foundation/Dispatch.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <thread>

#include "platform/foundation/RunLoop.h"

namespace platform::dispatch {
namespace {

// The queues whose blocks the calling thread is running, innermost last.
thread_local std::vector<const void*> runningQueues;
// True on pool threads and, during a runHere call, on the thread that made it. idleLocked() reads
// it to leave the caller's own block out of the count.
thread_local bool onWorker = false;

// Ties the entry to a scope, so it also goes when the block throws. A copy would pop an entry it
// never pushed.
class QueueMark {
public:
    explicit QueueMark(const void* queue) { runningQueues.push_back(queue); }
    ~QueueMark() { runningQueues.pop_back(); }
    QueueMark(const QueueMark&) = delete;
    QueueMark& operator=(const QueueMark&) = delete;
};

// Searches the whole stack, not just the innermost entry: when a block of serial queue A syncs
// into B and that block syncs back into A, A is found below B and the call runs inline instead of
// waiting for itself.
bool isRunning(const void* queue) {
    return std::find(runningQueues.begin(), runningQueues.end(), queue) != runningQueues.end();
}

// Runs `block` under the queue's mark, keeping an exception for the caller.
std::exception_ptr runMarked(const void* queue, const Block& block) {
    QueueMark mark(queue);
    try {
        if (block) block();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// The worker threads behind every queue but the main one. The pool grows when
// all workers are busy (a block may wait for another one), up to a cap.
class WorkerPool {
public:
    static WorkerPool& shared() {
        // Never destroyed: workers may still be running while the process exits.
        static auto* pool = new WorkerPool();
        return *pool;
    }

    // Starts a thread when tasks outnumber waiting workers, otherwise wakes one. A notified worker
    // counts in waiting_ until it regains the lock, just as its task still counts in queued_. With
    // one waiting worker, a first task notifies it (1 < 1 is false), and a second one arriving
    // before it wakes starts a thread (1 < 2).
    void submit(Priority priority, Block task) {
        bool startsThread = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queues_[static_cast<size_t>(priority)].push_back(std::move(task));
            ++queued_;
            if (waiting_ < queued_ && threads_ < kMaxThreads) {
                ++threads_;
                startsThread = true;
            }
        }
        // Outside the lock: the worker woken takes it at once.
        if (startsThread) {
            std::thread([this] { work(); }).detach();
        } else {
            work_.notify_one();
        }
    }

    // Asked from the main loop's conditions: a "no" makes the pool wake the
    // main loop when it becomes idle, so that the condition is looked at again.
    bool idle() const {
        std::lock_guard<std::mutex> lock(mutex_);
        const bool now = idleLocked();
        if (!now) idleAsked_ = true;
        return now;
    }

    // Runs `task` on the calling thread, counted as a block the pool runs.
    void runHere(const Block& task) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++running_;
        }
        const bool wasWorker = onWorker;
        onWorker = true;
        // A destructor does the bookkeeping so that running_ goes down and onWorker is restored
        // also when the task throws.
        struct Done {
            WorkerPool& pool;
            bool wasWorker;
            ~Done() {
                onWorker = wasWorker;
                pool.finishedOne();
            }
        } done{*this, wasWorker};
        task();
    }

    bool waitIdle(std::chrono::milliseconds realDeadline) {
        if (RunLoop::isMainThread()) {
            return RunLoop::main().runUntil([this] { return idle(); }, realDeadline);
        }
        std::unique_lock<std::mutex> lock(mutex_);
        return idle_.wait_for(lock, realDeadline, [this] { return idleLocked(); });
    }

private:
    static constexpr size_t kMaxThreads = 64;

    // A caller inside a counted block discounts that one: with nothing queued and running_ at 1,
    // it sees an idle pool while an outside thread sees a busy one. Needs mutex_ held.
    bool idleLocked() const { return queued_ == 0 && running_ <= (onWorker ? 1 : 0); }

    // The lock is given up only while sleeping and around the task. Nothing here catches, so an
    // exception that leaves a task ends the process through std::terminate.
    void work() {
        onWorker = true;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            while (queued_ == 0) {
                ++waiting_;
                work_.wait(lock);
                --waiting_;
            }
            Block task;
            // The scan starts at index 0, so a High task goes before waiting tasks of the other
            // priorities, and order within one priority is first in, first out.
            for (auto& q : queues_) {
                if (q.empty()) continue;
                task = std::move(q.front());
                q.pop_front();
                break;
            }
            --queued_;
            ++running_;
            lock.unlock();
            task();
            task = nullptr;  // what the block captured goes before the pool counts it done
            lock.lock();
            finishedOneLocked(lock);
        }
    }

    void finishedOne() {
        std::unique_lock<std::mutex> lock(mutex_);
        finishedOneLocked(lock);
    }

    void finishedOneLocked(std::unique_lock<std::mutex>& lock) {
        --running_;
        if (queued_ == 0 && running_ == 0) {
            idle_.notify_all();
            // Only a loop that found the pool busy hears of it: no wake-up
            // of the main thread after every block.
            if (idleAsked_) {
                idleAsked_ = false;
                // The main loop is woken without mutex_ held, because idle(), which it evaluates
                // as a condition, takes the same mutex. The lock is taken again since work() goes
                // straight on to read the counters.
                lock.unlock();
                RunLoop::main().wake();
                lock.lock();
            }
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable idle_;
    std::deque<Block> queues_[4];
    size_t queued_ = 0;
    size_t threads_ = 0;
    size_t waiting_ = 0;
    size_t running_ = 0;
    mutable bool idleAsked_ = false;
};

// A caller waiting for a block it handed to another thread.
struct Handoff {
    std::mutex mutex;
    std::condition_variable cv;
    bool started = false;
    bool done = false;
    std::exception_ptr error;

    // The notification comes after the unlock, when the waiter may already have returned. Both
    // sides hold the Handoff by shared_ptr, so cv still exists then.
    void signal(bool Handoff::*flag) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            this->*flag = true;
        }
        cv.notify_all();
    }
    void wait(bool Handoff::*flag) {
        std::unique_lock<std::mutex> lock(mutex);
        cv.wait(lock, [&] { return this->*flag; });
    }
};

class MainQueue final : public Queue {
public:
    void async(Block block) override { RunLoop::main().perform(std::move(block)); }
    void sync(Block block) override {
        if (RunLoop::isMainThread()) {
            if (block) block();
            return;
        }
        auto handoff = std::make_shared<Handoff>();
        // Capturing the block by reference works because this call does not return before done is
        // set, and the lambda no longer touches the block after that.
        RunLoop::main().perform([handoff, &block] {
            handoff->error = runMarked(handoff.get(), block);
            handoff->signal(&Handoff::done);
        });
        handoff->wait(&Handoff::done);
        if (handoff->error) std::rethrow_exception(handoff->error);
    }
    void after(Duration delay, Block block) override { performAfterDelay(delay, std::move(block)); }
    std::string label() const override { return "main"; }
    bool isCurrent() const override { return RunLoop::isMainThread(); }
};

class GlobalQueue final : public Queue {
public:
    explicit GlobalQueue(Priority priority) : priority_(priority) {}
    void async(Block block) override {
        WorkerPool::shared().submit(priority_, [this, block = std::move(block)] {
            if (auto error = runMarked(this, block)) std::rethrow_exception(error);
        });
    }
    // A concurrent queue runs a synchronous block on the calling thread.
    void sync(Block block) override {
        if (auto error = runMarked(this, block)) std::rethrow_exception(error);
    }
    std::string label() const override {
        static const char* const names[] = {"global.high", "global.default", "global.low", "global.background"};
        return names[static_cast<size_t>(priority_)];
    }
    bool isCurrent() const override { return isRunning(this); }

private:
    Priority priority_;
};

// Lives apart from SerialQueue so that scheduled drains and delayed blocks keep it alive after the
// queue object is released.
struct SerialState : std::enable_shared_from_this<SerialState> {
    explicit SerialState(std::string name) : label(std::move(name)) {}

    // Only a push that finds the queue without an owner schedules a drain. Three pushes made
    // before that drain begins cost one pool task, whose loop takes all three in order.
    void enqueue(Block block) {
        std::lock_guard<std::mutex> lock(mutex);
        items.push_back(std::move(block));
        if (!draining) {
            draining = true;
            scheduleLocked();
        }
    }

    void scheduleLocked() {
        WorkerPool::shared().submit(Priority::Default, [self = shared_from_this()] { self->drain(); });
    }

    void drain() {
        for (;;) {
            Block block;
            {
                std::lock_guard<std::mutex> lock(mutex);
                // The empty test and the clearing of draining happen under the lock enqueue()
                // takes: a block pushed just before is seen by this loop, and one pushed just
                // after schedules a new drain.
                if (items.empty()) {
                    draining = false;
                    return;
                }
                block = std::move(items.front());
                items.pop_front();
            }
            if (auto error = runMarked(this, block)) std::rethrow_exception(error);
        }
    }

    // Claims the idle queue for the calling thread; false when it is busy.
    bool claim() {
        std::lock_guard<std::mutex> lock(mutex);
        if (draining || !items.empty()) return false;
        draining = true;
        return true;
    }

    // Blocks that arrived while a sync caller owned the queue scheduled nothing, so their drain
    // starts here. draining stays true and ownership passes directly to it.
    void release() {
        std::lock_guard<std::mutex> lock(mutex);
        if (items.empty()) {
            draining = false;
        } else {
            scheduleLocked();
        }
    }

    const std::string label;
    std::mutex mutex;
    std::deque<Block> items;
    bool draining = false;  // a worker (or a sync caller) owns the queue
};

class SerialQueue final : public Queue {
public:
    explicit SerialQueue(std::string label) : state_(std::make_shared<SerialState>(std::move(label))) {}

    void async(Block block) override { state_->enqueue(std::move(block)); }

    // Runs the block on the calling thread once every earlier block finished,
    // so that a nested sync back into this queue from it runs inline.
    void sync(Block block) override {
        std::exception_ptr error;
        // Checked first, since the queue is already owned here: claim() would fail, and the
        // placeholder below would wait behind the very block that is calling.
        if (isRunning(state_.get())) {
            error = runMarked(state_.get(), block);
        } else if (state_->claim()) {
            error = runMarked(state_.get(), block);
            state_->release();
        } else {
            // A placeholder takes this call's turn in the queue. When a worker reaches it, started
            // lets the caller run its block, and the worker stays blocked until done, so no later
            // item can overtake.
            auto handoff = std::make_shared<Handoff>();
            state_->enqueue([handoff] {
                handoff->signal(&Handoff::started);
                handoff->wait(&Handoff::done);
            });
            handoff->wait(&Handoff::started);
            error = runMarked(state_.get(), block);
            handoff->signal(&Handoff::done);
        }
        // Rethrown after release() or the done signal; thrown earlier, it would leave the queue
        // owned for good.
        if (error) std::rethrow_exception(error);
    }

    void after(Duration delay, Block block) override {
        performAfterDelay(delay, [state = state_, block = std::move(block)] { state->enqueue(block); });
    }
    std::string label() const override { return state_->label; }
    bool isCurrent() const override { return isRunning(state_.get()); }

private:
    std::shared_ptr<SerialState> state_;
};

}  // namespace

void Queue::after(Duration delay, Block block) {
    performAfterDelay(delay, [this, block = std::move(block)] { async(block); });
}

Queue& main() {
    static auto* queue = new MainQueue();
    return *queue;
}

Queue& global(Priority priority) {
    // The array order must follow the Priority enumerators, which serve as the index.
    static auto* queues = new GlobalQueue[4]{GlobalQueue(Priority::High), GlobalQueue(Priority::Default),
                                             GlobalQueue(Priority::Low), GlobalQueue(Priority::Background)};
    return queues[static_cast<size_t>(priority)];
}

std::shared_ptr<Queue> serial(std::string label) {
    return std::make_shared<SerialQueue>(std::move(label));
}

void onMain(Block block) {
    if (RunLoop::isMainThread()) {
        if (block) block();
    } else {
        main().async(std::move(block));
    }
}

void runAsGlobalBlock(Block block) {
    WorkerPool::shared().runHere([&block] {
        if (auto error = runMarked(&global(), block)) std::rethrow_exception(error);
    });
}

bool drainGlobalQueues(std::chrono::milliseconds realDeadline) {
    return WorkerPool::shared().waitIdle(realDeadline);
}

// ---------------------------------------------------------------------------
// Operations

struct OperationQueueState : std::enable_shared_from_this<OperationQueueState> {
    struct Entry {
        std::shared_ptr<Operation> operation;
        bool started = false;
    };

    OperationQueueState(int max, std::string queueName) : name(std::move(queueName)), limit(max) {}

    size_t effectiveLimitLocked() const { return limit < 0 ? 64 : static_cast<size_t>(limit); }

    // Starts what may start: cancelled operations at once, the others in order
    // while the limit allows.
    void schedule() {
        // Choices are made under the lock and submitted after it. With limit 2, one running, and
        // A, cancelled B and C waiting, A takes the second slot, B goes out uncounted and C stays.
        // The started mark keeps overlapping calls from submitting an entry twice.
        std::vector<std::pair<std::shared_ptr<Operation>, bool>> start;
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (auto& entry : entries) {
                if (entry.started) continue;
                if (entry.operation->isCancelled()) {
                    entry.started = true;
                    start.emplace_back(entry.operation, false);
                } else if (!suspended && running < effectiveLimitLocked()) {
                    entry.started = true;
                    ++running;
                    start.emplace_back(entry.operation, true);
                }
            }
        }
        for (auto& [operation, counted] : start) {
            WorkerPool::shared().submit(Priority::Default, [self = shared_from_this(), operation, counted] {
                self->execute(operation, counted);
            });
        }
    }

    // An operation cancelled after it was picked skips main() but still returns its slot, because
    // counted was fixed when the slot was taken.
    void execute(const std::shared_ptr<Operation>& operation, bool counted) {
        if (!operation->isCancelled()) {
            operation->executing_ = true;
            operation->main();
            operation->executing_ = false;
        }
        operation->finished_ = true;
        // The entry is still listed during the completion block, so waitUntilAllFinished() covers
        // it, although isFinished() is already true.
        if (operation->completionBlock) operation->completionBlock();
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto it =
                std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.operation == operation; });
            if (it != entries.end()) entries.erase(it);
            if (counted) --running;
        }
        changed.notify_all();
        schedule();
    }

    const std::string name;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Entry> entries;  // added and not yet finished, in order
    size_t running = 0;
    int limit;
    bool suspended = false;
};

Operation::Operation(Block block, std::string name) : block_(std::move(block)), name_(std::move(name)) {}

void Operation::main() {
    if (block_) block_();
}

// The flag is set before schedule() looks at it. An operation not yet added has no queue and just
// keeps the flag; once added, it passes through execute() without running main().
void Operation::cancel() {
    cancelled_ = true;
    std::shared_ptr<OperationQueueState> queue;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue = queue_.lock();
    }
    if (queue) queue->schedule();
}

OperationQueue::OperationQueue(int maxConcurrent, std::string name)
    : impl_(std::make_shared<OperationQueueState>(maxConcurrent, std::move(name))) {}

// Ends even on a suspended queue or with limit zero, because schedule() lets cancelled operations
// through regardless of both.
OperationQueue::~OperationQueue() {
    cancelAll();
    waitUntilAllFinished();
}

void OperationQueue::add(std::shared_ptr<Operation> operation) {
    if (!operation) return;
    {
        // queue_ stays set after the operation finished, so adding it again is ignored while that
        // queue lives. isFinished() covers the time after the queue is gone and the weak pointer
        // has expired.
        std::lock_guard<std::mutex> lock(operation->queueMutex_);
        // An operation runs once, on one queue.
        if (!operation->queue_.expired() || operation->isFinished()) return;
        operation->queue_ = impl_;
    }
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->entries.push_back({std::move(operation), false});
    }
    impl_->schedule();
}

std::shared_ptr<Operation> OperationQueue::add(Block block) {
    auto operation = std::make_shared<Operation>(std::move(block));
    add(operation);
    return operation;
}

std::vector<std::shared_ptr<Operation>> OperationQueue::operations() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::vector<std::shared_ptr<Operation>> result;
    for (const auto& entry : impl_->entries) result.push_back(entry.operation);
    return result;
}

size_t OperationQueue::operationCount() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->entries.size();
}

void OperationQueue::cancelAll() {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        // Set directly because Operation::cancel() ends in schedule(), which would lock this
        // already held mutex again.
        for (auto& entry : impl_->entries) entry.operation->cancelled_ = true;
    }
    impl_->schedule();
}

void OperationQueue::setMaxConcurrent(int max) {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        // Lowering the limit stops nothing that runs: with 4 running and a new limit of 2, the
        // next operation starts after three have finished, when 1 < 2 holds.
        impl_->limit = max;
    }
    impl_->schedule();
}

int OperationQueue::maxConcurrent() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->limit;
}

void OperationQueue::setSuspended(bool suspended) {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->suspended = suspended;
    }
    impl_->schedule();
}

bool OperationQueue::isSuspended() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->suspended;
}

// Must not be called from an operation or completion block of this queue, whose own entry would
// keep the list from emptying.
void OperationQueue::waitUntilAllFinished() {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->changed.wait(lock, [this] { return impl_->entries.empty(); });
}

}  // namespace platform::dispatch
