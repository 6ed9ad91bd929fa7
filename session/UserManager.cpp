#include "session/UserManager.h"

#include <chrono>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleFence.h"
#include "core-session/UserModel.h"
#include "data/DBHelper.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"
#include "session/SessionEvents.h"
#include "session/UserModuleData.h"

namespace quv {

// One polling thread with its loop and timer. The loop and timer are set by
// the thread once it runs; `cancelled` tells a thread that has not got that
// far to end at once.
struct UserManager::Polling {
    std::thread thread;
    std::mutex mutex;  // guards the fields below
    bool cancelled = false;
    std::shared_ptr<platform::RunLoop> loop;
    std::shared_ptr<platform::Timer> timer;
};

namespace {

void storePullState(std::optional<bool> returned, std::optional<int64_t> failTimes) {
    auto defaults = platform::UserDefaults::standard();
    if (returned) defaults->setBool(*returned, UserManager::kPullReturnedKey);
    if (failTimes) defaults->setInteger(*failTimes, UserManager::kPullFailTimesKey);
    defaults->synchronize();
}

}  // namespace

std::shared_ptr<UserManager> UserManager::sharedUserManager() {
    static platform::SharedSlot<UserManager> slot;
    return slot.get();
}

UserManager::UserManager() = default;

UserManager::~UserManager() {
    stopMessagePolling();
}

void UserManager::loadGlobalUserFromDisk() {
    RoleFence::change([this] {
        UserModuleData::getLoginUserFromDisk();
        changeUserRole();
    });
}

void UserManager::changeUserRole() {
    RoleFence::change([this] {
        stopMessagePolling();
        createDB();
        // A role's database makes its tables as it opens, in the background;
        // the public one's are made here.
        if (!QuvGlobal::sharedQuvGlobal()->currentRole()) DBHelper::createAllTable();
        createMessageThread();
        SessionEvents::run({.moment = SessionMoment::RoleChanged,
                            .stage = RoleStage::Switched,
                            .role = QuvGlobal::sharedQuvGlobal()->currentRole(),
                            .fence = RoleFence::current()});
    });
}

bool UserManager::createDB() {
    auto db = DBHelper::sharedDBHelper();
    if (auto role = QuvGlobal::sharedQuvGlobal()->currentRole()) {
        // Opened only while this change is the last one: a change or a
        // sign-out that comes before the opening leaves it unopened.
        const RoleFence fence = RoleFence::current();
        db->openWithRole(role, [fence](const std::function<void()>& open) { return fence.run(open); });
    } else {
        db->initWithoutRole();
    }
    return db->imp()->isOpen();
}

void UserManager::createMessageThread() {
    auto global = QuvGlobal::sharedQuvGlobal();
    if (!global->getIsLogin() || global->isNeedToUseMQTTIM()) return;
    // Letting go of the session's user stops its polling.
    std::weak_ptr<UserManager> weakSelf = weak_from_this();
    global->setUserReleasedHandler([weakSelf] {
        if (auto self = weakSelf.lock()) self->stopMessagePolling();
    });
    std::lock_guard<std::mutex> lock(mutex_);
    if (polling_) return;
    auto polling = std::make_shared<Polling>();
    polling_ = polling;
    polling->thread = std::thread([self = shared_from_this(), polling] { self->setTimerForPullMessage(polling); });
}

void UserManager::setTimerForPullMessage(const std::shared_ptr<Polling>& polling) {
    storePullState(true, 0);
    platform::RunLoop& loop = platform::RunLoop::current();
    std::weak_ptr<UserManager> weakSelf = weak_from_this();
    // The first tick comes one interval after the start, never at once.
    auto timer = platform::Timer::make(std::chrono::seconds(kPollingSeconds), true, [weakSelf](platform::Timer&) {
        if (auto self = weakSelf.lock()) self->pullMessage();
    });
    {
        std::lock_guard<std::mutex> lock(polling->mutex);
        if (polling->cancelled) return;
        polling->loop = loop.shared_from_this();
        polling->timer = timer;
    }
    loop.addTimer(timer);
    loop.run();
    loop.discardAll();
}

void UserManager::stopMessagePolling() {
    std::shared_ptr<Polling> polling;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        polling.swap(polling_);
    }
    if (!polling) return;
    std::shared_ptr<platform::RunLoop> loop;
    std::shared_ptr<platform::Timer> timer;
    {
        std::lock_guard<std::mutex> lock(polling->mutex);
        polling->cancelled = true;
        loop = polling->loop;
        timer = polling->timer;
    }
    if (timer) timer->invalidate();
    if (loop) loop->stop();
    if (!polling->thread.joinable()) return;
    if (polling->thread.get_id() == std::this_thread::get_id()) {
        // Stopped from one of its own ticks: the loop ends after this tick.
        polling->thread.detach();
    } else {
        polling->thread.join();
    }
}

void UserManager::pullMessage() {
    auto defaults = platform::UserDefaults::standard();
    if (!defaults->boolForKey(kPullReturnedKey, false)) {
        int64_t failTimes = defaults->integerForKey(kPullFailTimesKey, 0);
        if (failTimes < kMaxFailTimes) {
            storePullState(std::nullopt, failTimes + 1);
        } else {
            storePullState(true, 0);  // the pull is given up
        }
        return;
    }
    // Marked out before the tick's hooks send, so a pull refused at once
    // (reported on this thread before its hook returns) still frees the next tick.
    storePullState(false, std::nullopt);
    std::shared_ptr<Polling> sentBy;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sentBy = polling_;
    }
    std::weak_ptr<UserManager> weakSelf = weak_from_this();
    std::weak_ptr<Polling> weakPolling = sentBy;
    // Only the polling that sent a tick hears its answers.
    auto stillPolling = [weakSelf, weakPolling] {
        auto self = weakSelf.lock();
        auto polling = weakPolling.lock();
        if (!self || !polling) return false;
        std::lock_guard<std::mutex> lock(self->mutex_);
        return self->polling_ == polling;
    };
    SessionEvents::run({.moment = SessionMoment::PollTick, .answered = [stillPolling](bool succeeded) {
                            if (!stillPolling()) return;
                            storePullState(true, succeeded ? std::optional<int64_t>(0) : std::nullopt);
                        }});
}

bool UserManager::isPolling() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return polling_ != nullptr;
}

std::shared_ptr<platform::Timer> UserManager::pollingTimer() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!polling_) return nullptr;
    std::lock_guard<std::mutex> pollingLock(polling_->mutex);
    return polling_->timer;
}

std::shared_ptr<platform::RunLoop> UserManager::pollingRunLoop() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!polling_) return nullptr;
    std::lock_guard<std::mutex> pollingLock(polling_->mutex);
    return polling_->loop;
}

}  // namespace quv
