/*
 * Keeps the hooks of the whole process in one list behind a mutex and runs those that match an
 * event. A run works on a sorted copy and calls the hooks with the mutex released, so a hook may
 * add or remove hooks itself; the change shows from the next run on. For a poll tick, the separate
 * answers of the hooks are folded into the single answer of the tick.
 */
#include "session/SessionEvents.h"

#include <algorithm>
#include <mutex>

#include "core-session/RoleModel.h"
#include "data/StoredLists.h"
#include "platform/foundation/UserDefaults.h"

namespace quv {

namespace {

struct Registered {
    uint64_t id;
    SessionHook hook;
};

// The lists live for the process (hooks register before main); the mutex
// lets a test add and remove hooks while a moment runs on another thread.
struct Registry {
    std::mutex mutex;
    uint64_t nextId = 1;
    std::vector<Registered> hooks;
    SessionEvents::Tracer tracer;
};

// Built on first use, because hooks are added by static initialisers of other .cpp files, whose
// order across files is not fixed.
Registry& registry() {
    static Registry* instance = new Registry;  // never destroyed: hooks may run while the process ends
    return *instance;
}

// The answers of one poll tick's hooks: the tick's own `answered` runs once
// every hook answered, with whether all succeeded.
class TickAnswers {
public:
    TickAnswers(size_t hooks, std::function<void(bool)> answered) : waiting_(hooks), answered_(std::move(answered)) {}
    // Must be called once per hook, as `waiting_` is unsigned and would wrap below zero; the
    // once_flag in run sees to that. With three hooks answering true, false, true, `waiting_` goes
    // 3, 2, 1, 0 and the third call reports false.
    void answer(bool succeeded) {
        bool last = false;
        bool all = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!succeeded) failed_ = true;
            last = --waiting_ == 0;
            all = !failed_;
        }
        // Called after the lock is released, so the tick's block may take its time or take other
        // locks.
        if (last && answered_) answered_(all);
    }

private:
    std::mutex mutex_;
    size_t waiting_;
    bool failed_ = false;
    std::function<void(bool)> answered_;
};

// The stage counts for RoleChanged alone; for other moments a hook matches whatever stage either
// side carries.
bool sameList(const SessionHook& hook, SessionMoment moment, RoleStage stage) {
    return hook.moment == moment && (moment != SessionMoment::RoleChanged || hook.stage == stage);
}

}  // namespace

uint64_t SessionEvents::add(SessionHook hook) {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const uint64_t id = r.nextId++;
    r.hooks.push_back({id, std::move(hook)});
    return id;
}

void SessionEvents::remove(uint64_t id) {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::erase_if(r.hooks, [id](const Registered& each) { return each.id == id; });
}

std::vector<SessionHook> SessionEvents::hooks(SessionMoment moment, RoleStage stage) {
    std::vector<SessionHook> list;
    {
        auto& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        for (const auto& each : r.hooks) {
            if (sameList(each.hook, moment, stage)) list.push_back(each.hook);
        }
    }
    // Sorting is stable, so hooks equal in both order and name keep the order in which they were
    // added.
    std::stable_sort(list.begin(), list.end(), [](const SessionHook& a, const SessionHook& b) {
        return a.order != b.order ? a.order < b.order : a.name < b.name;
    });
    return list;
}

bool SessionEvents::run(const SessionEvent& event) {
    const auto list = hooks(event.moment, event.stage);
    const bool settling = event.moment == SessionMoment::RoleChanged && event.stage == RoleStage::Settling;
    const bool tick = event.moment == SessionMoment::PollTick;
    std::shared_ptr<TickAnswers> answers;
    if (tick) {
        // With no hooks nobody would ever answer, so the tick is answered at once as succeeded.
        if (list.empty()) {
            if (event.answered) event.answered(true);
            return true;
        }
        answers = std::make_shared<TickAnswers>(list.size(), event.answered);
    }
    for (const auto& hook : list) {
        // Tested again before each hook, since an earlier one may have run long enough for the
        // role to change. A hook already running is not interrupted; the ones after it are
        // skipped.
        if (settling && !event.fence.isCurrent()) return false;
        SessionEvent each = event;
        if (tick) {
            // Each hook's first answer counts; the tick is answered with the last one.
            each.answered = [answers, once = std::make_shared<std::once_flag>()](bool succeeded) {
                std::call_once(*once, [&] { answers->answer(succeeded); });
            };
        }
        Tracer tracer;
        {
            auto& r = registry();
            std::lock_guard<std::mutex> lock(r.mutex);
            tracer = r.tracer;
        }
        // The tracer was copied under the lock and is called outside it, so it may call setTracer
        // without a deadlock.
        if (tracer) tracer(hook, each);
        if (hook.run) hook.run(each);
    }
    return true;
}

SessionEvents::Tracer SessionEvents::setTracer(Tracer tracer) {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // After the swap the parameter holds the previous tracer, which the caller can put back later.
    std::swap(r.tracer, tracer);
    return tracer;
}

std::function<void(const SessionEvent&)> SessionEvents::forgettingRoleDefaults(RoleKeys keysOf) {
    return [keysOf = std::move(keysOf)](const SessionEvent& event) {
        auto defaults = platform::UserDefaults::standard();
        for (const auto& role : event.roles) {
            // An empty role entry is passed over, as `keysOf` takes a reference.
            if (!role) continue;
            for (const auto& key : keysOf(*role)) defaults->removeObjectForKey(key);
        }
        defaults->synchronize();
    };
}

std::function<void(const SessionEvent&)> SessionEvents::forgettingStoredLists(std::vector<std::string> keys) {
    return [keys = std::move(keys)](const SessionEvent& event) { StoredLists::forget(keys, event.roles, event.fence); };
}

}  // namespace quv
