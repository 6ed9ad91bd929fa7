#include "platform/foundation/RunLoop.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <limits>
#include <vector>

#include "platform/foundation/ClockStepGate.h"

namespace platform {

struct RunLoop::Impl {
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> blocks;
    std::vector<std::shared_ptr<Timer>> timers;
    uint64_t generation = 0;  // bumped on every change a waiting loop must see
    int pendingStops = 0;
    uint64_t clockObserver = 0;

    void bump() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++generation;
        }
        changed.notify_all();
    }
};

namespace {

constexpr Duration kMinimumRepeat{1};
// A loop whose condition may be changed by another thread re-checks it this often.
constexpr std::chrono::milliseconds kConditionPoll{5};
// The longest single wait for a timer on the system clock.
constexpr Duration kLongestWait = std::chrono::minutes(1);
// runUntilIdle gives up after this many busy passes (a block that keeps re-posting itself).
constexpr int kIdlePassLimit = 10000;

std::shared_ptr<RunLoop>& mainLoopStorage() {
    // Never destroyed: blocks and timers may still reach it while the process exits.
    static auto* loop = new std::shared_ptr<RunLoop>();
    return *loop;
}

thread_local std::shared_ptr<RunLoop> threadLoop;

// The monotonic moment of a paused timer: far beyond any timer's, and far
// enough from the end of the range that no sum with an interval overflows.
constexpr SteadyPoint kSteadyFuture{Duration(std::numeric_limits<int64_t>::max() / 4)};

int64_t clampedSum(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// A wall date as the monotonic moment as far from now, and back: the far
// future stays the far future either way.
SteadyPoint timerMomentOf(TimePoint date) {
    if (date >= Timer::distantFuture()) return kSteadyFuture;
    auto clock = Clock::current();
    const int64_t away = clampedSum(date.time_since_epoch().count(), -clock->now().time_since_epoch().count());
    const int64_t at = clampedSum(clock->steadyNow().time_since_epoch().count(), away);
    return std::min(SteadyPoint(Duration(at)), kSteadyFuture);
}

TimePoint timerDateOf(SteadyPoint moment) {
    if (moment >= kSteadyFuture) return Timer::distantFuture();
    auto clock = Clock::current();
    const int64_t away = clampedSum(moment.time_since_epoch().count(), -clock->steadyNow().time_since_epoch().count());
    const int64_t at = clampedSum(clock->now().time_since_epoch().count(), away);
    return std::min(TimePoint(Duration(at)), Timer::distantFuture());
}

}  // namespace

// ---------------------------------------------------------------------------
// Timer

Timer::Timer(Duration interval, bool repeats, Block block)
    : interval_(repeats ? std::max(interval, kMinimumRepeat) : std::max(interval, Duration(0))),
      repeats_(repeats),
      block_(std::make_shared<const Block>(std::move(block))),
      fireAt_(Clock::steadyTime() + interval_) {}

std::shared_ptr<Timer> Timer::make(Duration interval, bool repeats, Block block) {
    return std::shared_ptr<Timer>(new Timer(interval, repeats, std::move(block)));
}

std::shared_ptr<Timer> Timer::scheduled(Duration interval, bool repeats, Block block) {
    auto timer = make(interval, repeats, std::move(block));
    RunLoop::current().addTimer(timer);
    return timer;
}

TimePoint Timer::distantFuture() {
    return TimePoint(Duration(std::numeric_limits<int64_t>::max() / 4));
}

void Timer::invalidate() {
    std::shared_ptr<const Block> old;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!valid_) return;
        valid_ = false;
        old.swap(block_);  // releases what the block captured
    }
    wakeLoop();
}

bool Timer::isValid() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return valid_;
}

void Timer::fire() {
    std::shared_ptr<const Block> block;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!valid_) return;
        block = block_;
    }
    if (block && *block) (*block)(*this);
    if (!repeats_) invalidate();
}

TimePoint Timer::fireDate() const {
    return timerDateOf(fireMoment());
}

SteadyPoint Timer::fireMoment() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return fireAt_;
}

void Timer::setFireDate(TimePoint when) {
    const SteadyPoint at = timerMomentOf(when);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        fireAt_ = at;
    }
    wakeLoop();
}

void Timer::wakeLoop() {
    std::shared_ptr<RunLoop> loop;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        loop = loop_.lock();
    }
    if (loop) loop->wake();
}

bool Timer::tick(SteadyPoint now) {
    std::shared_ptr<const Block> block;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!valid_ || firing_ || fireAt_ > now) return false;
        block = block_;
        firing_ = true;
        if (repeats_) {
            // Skip the dates that were missed: fire once, then the next multiple after now.
            SteadyPoint next = fireAt_ + interval_;
            if (next <= now) next = fireAt_ + interval_ * ((now - fireAt_) / interval_ + 1);
            fireAt_ = next;
        }
    }
    struct Done {
        Timer* timer;
        ~Done() {
            std::lock_guard<std::mutex> lock(timer->mutex_);
            timer->firing_ = false;
        }
    } done{this};
    if (block && *block) (*block)(*this);
    if (!repeats_) invalidate();
    return true;
}

// ---------------------------------------------------------------------------
// RunLoop

RunLoop::RunLoop() : impl_(std::make_shared<Impl>()) {
    std::weak_ptr<Impl> weak = impl_;
    impl_->clockObserver = Clock::addObserver([weak] {
        if (auto impl = weak.lock()) impl->bump();
    });
}

RunLoop::~RunLoop() {
    Clock::removeObserver(impl_->clockObserver);
    std::vector<std::shared_ptr<Timer>> timers;
    std::deque<std::function<void()>> blocks;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        timers.swap(impl_->timers);
        blocks.swap(impl_->blocks);
    }
}

bool RunLoop::isMainThread() {
    // A thread's answer never changes (the client never forks): asked once.
    static thread_local const bool onMain = ::gettid() == ::getpid();
    return onMain;
}

RunLoop& RunLoop::main() {
    static std::once_flag once;
    std::call_once(once, [] { mainLoopStorage() = std::shared_ptr<RunLoop>(new RunLoop()); });
    return *mainLoopStorage();
}

RunLoop& RunLoop::current() {
    if (isMainThread()) return main();
    if (!threadLoop) threadLoop = std::shared_ptr<RunLoop>(new RunLoop());
    return *threadLoop;
}

void RunLoop::perform(std::function<void()> block) {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->blocks.push_back(std::move(block));
        ++impl_->generation;
    }
    impl_->changed.notify_all();
}

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer) {
    if (!timer) return;
    {
        std::lock_guard<std::mutex> lock(timer->mutex_);
        auto owner = timer->loop_.lock();
        if (owner && owner.get() != this) return;  // a timer belongs to one loop
        timer->loop_ = weak_from_this();
    }
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        if (std::find(impl_->timers.begin(), impl_->timers.end(), timer) == impl_->timers.end()) {
            impl_->timers.push_back(timer);
        }
        ++impl_->generation;
    }
    impl_->changed.notify_all();
}

void RunLoop::wake() {
    impl_->bump();
}

void RunLoop::stop() {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        ++impl_->pendingStops;
        ++impl_->generation;
    }
    impl_->changed.notify_all();
}

std::optional<SteadyPoint> RunLoop::nextTimerMoment() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::optional<SteadyPoint> next;
    for (const auto& t : impl_->timers) {
        std::lock_guard<std::mutex> timerLock(t->mutex_);
        if (!t->valid_) continue;
        if (!next || t->fireAt_ < *next) next = t->fireAt_;
    }
    return next;
}

std::optional<TimePoint> RunLoop::nextTimerDate() const {
    const auto next = nextTimerMoment();
    if (!next) return std::nullopt;
    return timerDateOf(*next);
}

bool RunLoop::runOnce() {
    bool ran = false;
    // Blocks present at the start of the pass, one at a time so that a nested
    // loop run by one of them keeps the order.
    size_t count;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        count = impl_->blocks.size();
    }
    for (size_t i = 0; i < count; ++i) {
        std::function<void()> block;
        {
            std::lock_guard<std::mutex> lock(impl_->mutex);
            if (impl_->blocks.empty()) break;
            block = std::move(impl_->blocks.front());
            impl_->blocks.pop_front();
        }
        if (block) block();
        ran = true;
    }

    // Timers due now, earliest first; each fires at most once per pass.
    SteadyPoint now = Clock::steadyTime();
    std::vector<std::pair<SteadyPoint, std::shared_ptr<Timer>>> due;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        auto& timers = impl_->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(),
                                    [](const std::shared_ptr<Timer>& t) {
                                        std::lock_guard<std::mutex> timerLock(t->mutex_);
                                        return !t->valid_;
                                    }),
                     timers.end());
        for (const auto& t : timers) {
            std::lock_guard<std::mutex> timerLock(t->mutex_);
            if (t->fireAt_ <= now && !t->firing_) due.emplace_back(t->fireAt_, t);
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [date, timer] : due) {
        if (timer->tick(now)) ran = true;
    }
    return ran;
}

namespace {

// Waits until something changes that the loop must look at, the next timer is
// due, or `realDeadline` passes. Returns at once when work is pending.
void waitForWork(RunLoop::Impl& impl, const RunLoop& loop,
                 std::optional<std::chrono::steady_clock::time_point> realDeadline) {
    std::unique_lock<std::mutex> lock(impl.mutex);
    uint64_t seen = impl.generation;
    if (!impl.blocks.empty() || impl.pendingStops > 0) return;
    lock.unlock();
    // Read outside the loop's mutex (nextTimerMoment takes it); a change made
    // meanwhile bumps the generation and ends the wait below.
    std::optional<SteadyPoint> next = loop.nextTimerMoment();
    auto clock = Clock::current();
    auto until = realDeadline;
    if (next) {
        SteadyPoint now = clock->steadyNow();
        if (*next <= now) return;
        if (!clock->isVirtual()) {
            // A paused timer sits in the far future: wait at most a while, then look again.
            auto at = std::chrono::steady_clock::now() + std::min<Duration>(*next - now, kLongestWait);
            if (!until || at < *until) until = at;
        }
    }
    lock.lock();
    auto changed = [&] { return impl.generation != seen; };
    if (until) {
        impl.changed.wait_until(lock, *until, changed);
    } else {
        impl.changed.wait(lock, changed);
    }
}

}  // namespace

void RunLoop::run() {
    for (;;) {
        runOnce();
        {
            std::lock_guard<std::mutex> lock(impl_->mutex);
            if (impl_->pendingStops > 0) {
                --impl_->pendingStops;
                return;
            }
        }
        waitForWork(*impl_, *this, std::nullopt);
    }
}

bool RunLoop::runUntil(const std::function<bool()>& condition, std::chrono::milliseconds realDeadline) {
    auto deadline = std::chrono::steady_clock::now() + realDeadline;
    for (;;) {
        if (condition()) return true;
        if (runOnce()) continue;
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return condition();
        waitForWork(*impl_, *this, std::min(deadline, now + kConditionPoll));
    }
}

void RunLoop::runUntilIdle() {
    for (int pass = 0; pass < kIdlePassLimit && runOnce(); ++pass) {
    }
}

void RunLoop::discardAll() {
    std::vector<std::shared_ptr<Timer>> timers;
    std::deque<std::function<void()>> blocks;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        timers.swap(impl_->timers);
        blocks.swap(impl_->blocks);
        impl_->pendingStops = 0;
        ++impl_->generation;
    }
    impl_->changed.notify_all();
    for (auto& t : timers) {
        {
            std::lock_guard<std::mutex> lock(t->mutex_);
            t->loop_.reset();
        }
        t->invalidate();
    }
}

// ---------------------------------------------------------------------------

void DelayedCall::cancel() {
    if (timer_) timer_->invalidate();
}

bool DelayedCall::pending() const {
    return timer_ && timer_->isValid();
}

DelayedCall performAfterDelay(Duration delay, std::function<void()> block) {
    auto timer = Timer::make(delay, false, [block = std::move(block)](Timer&) {
        if (block) block();
    });
    RunLoop::main().addTimer(timer);
    return DelayedCall(timer);
}

namespace {
std::function<void()>& clockStepGate() {
    static std::function<void()> gate;
    return gate;
}
void passClockStepGate() {
    if (auto& gate = clockStepGate()) gate();
}
}  // namespace

void setClockStepGate(std::function<void()> gate) {
    clockStepGate() = std::move(gate);
}

void advanceClock(Duration by) {
    auto& loop = RunLoop::main();
    auto clock = std::dynamic_pointer_cast<VirtualClock>(Clock::current());
    if (!clock) {
        loop.runUntilIdle();
        return;
    }
    SteadyPoint target = clock->steadyNow() + by;
    loop.runUntilIdle();
    for (;;) {
        auto next = loop.nextTimerMoment();
        if (!next || *next > target) break;
        if (*next > clock->steadyNow()) {
            passClockStepGate();
            clock->advance(*next - clock->steadyNow());
            loop.runUntilIdle();
        } else if (!loop.runOnce()) {
            break;  // due but not firing (advanceClock called from inside that timer)
        }
    }
    if (clock->steadyNow() < target) {
        passClockStepGate();
        clock->advance(target - clock->steadyNow());
    }
    loop.runUntilIdle();
}

}  // namespace platform
