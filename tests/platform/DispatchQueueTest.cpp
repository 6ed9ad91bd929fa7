/*
 * Checks the order, thread and limits of work handed to serial, main, global and operation queues,
 * and to apply() and Once. Blocks report through atomics, or through plain variables that one
 * queue alone touches. Gates and latches hold workers at a known point, so the tests can look at a
 * steady state instead of relying on timing. Blocks mostly capture locals by reference, so a test
 * has to drain or wait for its queue before those locals go out of scope.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <thread>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/DispatchApply.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Waiting.h"

using namespace platform;

namespace {

// A gate that blocks worker threads until the test opens it.
class Gate {
public:
    void wait() { opened_.wait(); }
    void open() { promise_.set_value(); }

private:
    // Declared before opened_, whose initialiser takes the future from it; members are built in
    // order of declaration. The shared future lets many threads wait for one opening, and a wait
    // after it returns at once. open() may be called once: a second set_value() throws.
    std::promise<void> promise_;
    std::shared_future<void> opened_ = promise_.get_future().share();
};

// Lifts peak to value unless it is already as high, without a lock. A failed exchange reloads
// seen: with peak 2 and value 3, another thread storing 5 ends the loop and the 5 stays.
void raise(std::atomic<int>& peak, int value) {
    int seen = peak.load();
    while (value > seen && !peak.compare_exchange_weak(seen, value)) {
    }
}

}  // namespace

TEST(DispatchQueue, SerialQueueRunsInOrderOneAtATimeOffTheMainThread) {
    auto queue = dispatch::serial("ordered");
    EXPECT_EQ(queue->label(), "ordered");
    std::vector<int> order;  // touched only from the queue: no lock needed
    std::atomic<int> inside{0}, peak{0};
    std::atomic<bool> onMain{false};
    const int n = 300;
    for (int i = 0; i < n; ++i) {
        queue->async([&, i] {
            raise(peak, ++inside);
            onMain = onMain || RunLoop::isMainThread();
            order.push_back(i);
            --inside;
        });
    }
    std::vector<int> expected;
    for (int i = 0; i < n; ++i) expected.push_back(i);
    std::vector<int> result;
    // sync() takes its place behind the 300 blocks, so it returns when they have run, and it
    // copies order on the queue that owns it.
    queue->sync([&] { result = order; });
    EXPECT_EQ(result, expected);
    EXPECT_EQ(peak, 1);
    EXPECT_FALSE(onMain);
}

TEST(DispatchQueue, SyncFromInsideTheSameQueueRunsInline) {
    auto a = dispatch::serial("a");
    auto b = dispatch::serial("b");
    std::vector<std::string> steps;
    EXPECT_FALSE(a->isCurrent());
    a->sync([&] {
        EXPECT_TRUE(a->isCurrent());
        EXPECT_FALSE(b->isCurrent());
        a->sync([&] { steps.push_back("a in a"); });
        b->sync([&] {
            EXPECT_TRUE(b->isCurrent());
            // "a" is held two levels up, by a block that is waiting for "b". Queuing here would
            // wait for that block for ever, so the queue has to know that the current chain of
            // calls already holds it.
            a->sync([&] { steps.push_back("a in b in a"); });
        });
    });
    // The same from an asynchronous block, while other blocks queue behind it.
    std::atomic<bool> done{false};
    a->async([&] {
        a->sync([&] { steps.push_back("a in async a"); });
        done = true;
    });
    a->async([&] { steps.push_back("after"); });
    // An empty block at the end of the line: once it has run, so have the two before it, and steps
    // and done can be read here.
    a->sync([] {});
    EXPECT_TRUE(done);
    EXPECT_EQ(steps, (std::vector<std::string>{"a in a", "a in b in a", "a in async a", "after"}));
    EXPECT_FALSE(a->isCurrent());
}

TEST(DispatchQueue, MainQueueRunsOnTheMainLoop) {
    std::vector<int> order;
    std::atomic<bool> allOnMain{true};
    dispatch::global().async([&] {
        for (int i = 0; i < 3; ++i) {
            dispatch::main().async([&, i] {
                allOnMain = allOnMain && RunLoop::isMainThread() && dispatch::main().isCurrent();
                order.push_back(i);
            });
        }
        // A synchronous call from a worker waits for the main loop to run it.
        dispatch::main().sync([&] { order.push_back(3); });
        EXPECT_FALSE(dispatch::main().isCurrent());
    });
    // WAIT_FOR has to let the main loop run, since the blocks execute there. order is touched on
    // the main thread alone and needs no lock; the synchronous 3 queues behind 0, 1 and 2 and
    // comes out last.
    EXPECT_TRUE(WAIT_FOR(order.size() == 4));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(allOnMain);
    bool inline_ = false;
    dispatch::onMain([&] { inline_ = true; });
    EXPECT_TRUE(inline_);
}

TEST(DispatchQueue, GlobalQueueBlocksThatWaitForEachOtherAllRun) {
    // Each block waits until all of them are running: a fixed, small pool would hang.
    for (auto priority : {dispatch::Priority::High, dispatch::Priority::Default, dispatch::Priority::Low}) {
        const int n = 16;
        std::latch allRunning(n);
        std::atomic<int> finished{0};
        std::atomic<bool> current{true};
        auto& queue = dispatch::global(priority);
        for (int i = 0; i < n; ++i) {
            queue.async([&] {
                current = current && queue.isCurrent() && !RunLoop::isMainThread();
                allRunning.arrive_and_wait();
                ++finished;
            });
        }
        // Must come before the end of this turn: the blocks refer to the latch and the counters
        // declared in it.
        EXPECT_TRUE(dispatch::drainGlobalQueues());
        EXPECT_EQ(finished, n);
        EXPECT_TRUE(current);
        EXPECT_FALSE(queue.isCurrent());
    }
}

TEST(DispatchQueue, ApplyRunsEachPieceOnceAtOnceAndNeverWaitsForABusyPool) {
    dispatch::apply(0, 3, [](size_t) { ADD_FAILURE() << "no piece to run"; });
    // The pieces wait for each other: they run at once, the caller's among them.
    const size_t n = 4;
    std::latch allRunning(n);
    std::vector<std::atomic<int>> runs(n);
    std::atomic<bool> callerTookOne{false};
    const auto caller = std::this_thread::get_id();
    // Four pieces with a second argument of 3: three helpers and the caller make the four threads
    // the latch needs. Pieces taken one after the other would hang here.
    dispatch::apply(n, n - 1, [&](size_t piece) {
        ++runs[piece];
        if (std::this_thread::get_id() == caller) callerTookOne = true;
        allRunning.arrive_and_wait();
    });
    for (size_t piece = 0; piece < n; ++piece) EXPECT_EQ(runs[piece], 1) << piece;
    EXPECT_TRUE(callerTookOne);

    // Every worker the pool may start is held: the caller runs every piece.
    Gate gate;
    for (int i = 0; i < 80; ++i) dispatch::global().async([&] { gate.wait(); });
    std::atomic<int> onCaller{0};
    // apply() has to return while the pool is still stuck behind the gate, which opens only
    // afterwards; waiting for a helper to start would hang.
    dispatch::apply(n, n - 1, [&](size_t) {
        if (std::this_thread::get_id() == caller) ++onCaller;
    });
    EXPECT_EQ(onCaller, static_cast<int>(n));
    gate.open();
    EXPECT_TRUE(dispatch::drainGlobalQueues());
}

TEST(DispatchQueue, OnceRunsOneBlockAndLaterCallersSeeItsEffect) {
    dispatch::Once once;
    std::atomic<int> calls{0};
    int value = 0;  // written once under the guard, read by everyone after it
    std::vector<int> seen(12);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < seen.size(); ++t) {
        threads.emplace_back([&, t] {
            // Callers that lose the race must be held until the winner's block has ended.
            // Otherwise they could read value as 0, or while it is being written, since it is a
            // plain int.
            once.call([&] {
                ++calls;
                value = 42;
            });
            seen[t] = value;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, std::vector<int>(seen.size(), 42));
}

TEST(OperationQueue, NeverRunsMoreThanItsLimit) {
    for (int limit : {1, 2, 3, 5}) {
        SCOPED_TRACE(limit);
        dispatch::OperationQueue queue(limit, "limited");
        Gate gate;
        std::atomic<int> running{0}, peak{0}, started{0}, completed{0};
        const int n = 12;
        for (int i = 0; i < n; ++i) {
            auto op = std::make_shared<dispatch::Operation>(
                [&] {
                    raise(peak, ++running);
                    ++started;
                    gate.wait();
                    --running;
                },
                "op" + std::to_string(i));
            op->completionBlock = [&] { ++completed; };
            queue.add(op);
        }
        // As many as the limit allows start; the rest wait in order.
        ASSERT_TRUE(WAIT_FOR(started == limit));
        auto ops = queue.operations();
        ASSERT_EQ(ops.size(), static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(ops[i]->name(), "op" + std::to_string(i));
            EXPECT_EQ(ops[i]->isExecuting(), i < limit) << i;
        }
        gate.open();
        queue.waitUntilAllFinished();
        // The first operations stay at the gate together, so peak surely reaches the limit;
        // equality shows that it did not go past it. With limit 3, three are held and the other
        // nine follow after the opening.
        EXPECT_EQ(peak, limit);
        EXPECT_EQ(started, n);
        EXPECT_EQ(completed, n);
        EXPECT_EQ(queue.operationCount(), 0u);
    }
}

TEST(OperationQueue, CancelledOperationsNeverRunButComplete) {
    struct Case {
        const char* name;
        std::vector<int> cancel;  // indexes cancelled one by one; empty: cancelAll
        bool suspended;
    } cases[] = {
        {"some, one by one", {2, 4}, false},
        {"all of them", {}, false},
        {"all while suspended", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dispatch::OperationQueue queue(1);
        Gate gate;
        std::atomic<bool> firstStarted{false};
        const int n = 6;
        std::vector<std::atomic<int>> ran(n), completions(n);
        std::vector<std::shared_ptr<dispatch::Operation>> ops;
        if (c.suspended) queue.setSuspended(true);
        for (int i = 0; i < n; ++i) {
            auto op = std::make_shared<dispatch::Operation>([&, i] {
                ++ran[i];
                if (i == 0) {
                    firstStarted = true;
                    gate.wait();
                }
            });
            op->completionBlock = [&, i] { ++completions[i]; };
            ops.push_back(op);
            queue.add(op);
        }
        if (!c.suspended) {
            ASSERT_TRUE(WAIT_FOR(firstStarted.load()));
        }
        std::vector<bool> cancelled(n, c.cancel.empty());
        if (c.cancel.empty()) {
            queue.cancelAll();
        } else {
            for (int i : c.cancel) {
                ops[i]->cancel();
                cancelled[i] = true;
            }
        }
        // Cancelled operations that had not started leave at once, even behind a running one.
        size_t left = c.suspended ? 0 : 1;
        // For {2, 4} this gives 6 - 2 = 4. With cancelAll the running first operation is the one
        // left, and under suspension none had started, so 0.
        if (!c.cancel.empty()) left = n - c.cancel.size();
        ASSERT_TRUE(WAIT_FOR(queue.operationCount() == left));
        gate.open();
        queue.setSuspended(false);
        queue.waitUntilAllFinished();
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            // In the second case operation 0 is cancelled too, but it was already running:
            // cancelling marks it and does not stop it. It counts as run once and still reports
            // isCancelled().
            bool started = !cancelled[i] || (i == 0 && !c.suspended);
            EXPECT_EQ(ran[i], started ? 1 : 0);
            EXPECT_EQ(completions[i], 1);
            EXPECT_EQ(ops[i]->isCancelled(), cancelled[i]);
            EXPECT_TRUE(ops[i]->isFinished());
        }
    }
}

TEST(OperationQueue, DestructorCancelsWhatWaitsAndWaitsForWhatRuns) {
    Gate gate;
    std::atomic<bool> firstStarted{false}, firstFinished{false};
    std::atomic<int> othersRan{0}, completions{0};
    {
        dispatch::OperationQueue queue(1);
        queue.add([&] {
            firstStarted = true;
            gate.wait();
            firstFinished = true;
        });
        for (int i = 0; i < 3; ++i) {
            auto op = std::make_shared<dispatch::Operation>([&] { ++othersRan; });
            // The waiting ones can only complete by being cancelled: then the first may finish.
            op->completionBlock = [&] {
                // The third cancellation opens the gate from inside the queue's destructor. A
                // destructor that waited for the running operation before cancelling the others
                // would not get this far.
                if (++completions == 3) gate.open();
            };
            queue.add(op);
        }
        ASSERT_TRUE(WAIT_FOR(firstStarted.load()));
        EXPECT_EQ(completions, 0);
    }
    EXPECT_TRUE(firstFinished);
    EXPECT_EQ(othersRan, 0);
    EXPECT_EQ(completions, 3);
}

TEST(OperationQueue, SuspendedQueueStartsNothingUntilResumed) {
    dispatch::OperationQueue queue(2);
    queue.setSuspended(true);
    EXPECT_TRUE(queue.isSuspended());
    std::atomic<int> ran{0};
    for (int i = 0; i < 4; ++i) queue.add([&] { ++ran; });
    // The pool is idle: had anything started, it would have finished by now.
    EXPECT_TRUE(dispatch::drainGlobalQueues());
    EXPECT_EQ(ran, 0);
    // Operations that wait are counted as well as those that run.
    EXPECT_EQ(queue.operationCount(), 4u);
    queue.setSuspended(false);
    queue.waitUntilAllFinished();
    EXPECT_EQ(ran, 4);
}
