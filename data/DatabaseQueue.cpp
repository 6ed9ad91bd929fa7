#include "data/SqlDatabase.h"

#include <utility>

namespace quv {
namespace sql {

DatabaseQueue::DatabaseQueue(std::filesystem::path path) : path_(std::move(path)) {
    auto db = std::make_unique<Database>(path_);
    if (db->open()) db_ = std::move(db);
}

DatabaseQueue::DatabaseQueue(std::unique_ptr<Database> database) : db_(std::move(database)) {
    if (db_) path_ = db_->path();
}

DatabaseQueue::DatabaseQueue(std::filesystem::path path, Opening opening, OpeningGuard guard)
    : path_(std::move(path)),
      opening_(std::move(opening)),
      openingGuard_(std::move(guard)),
      openingState_(opening_ ? OpeningState::Pending : OpeningState::Done),
      opened_(!opening_) {}

DatabaseQueue::~DatabaseQueue() {
    close();
}

bool DatabaseQueue::isOpening() const {
    return !opened_.load(std::memory_order_acquire);
}

void DatabaseQueue::finishOpening() {
    if (opened_.load(std::memory_order_acquire)) return;
    {
        std::unique_lock<std::mutex> lock(openingMutex_);
        if (openingState_ == OpeningState::Done) return;
        if (openingState_ == OpeningState::Running) {
            if (openingThread_ == std::this_thread::get_id()) return;
            waitForOpening(lock);
            return;
        }
        if (!openingGuard_) {
            runOpening(lock);
            return;
        }
    }
    // The guard is entered before the opening is claimed: a thread that
    // claimed it and then waited at the guard could keep waiting for a
    // thread that waits for the opening.
    const bool ran = openingGuard_([&] {
        std::unique_lock<std::mutex> lock(openingMutex_);
        runOpening(lock);
    });
    if (ran) return;
    std::unique_lock<std::mutex> lock(openingMutex_);
    if (openingState_ == OpeningState::Pending) {
        // Refused for good: the queue stays without a connection.
        endOpening();
    }
    waitForOpening(lock);
}

void DatabaseQueue::runOpening(std::unique_lock<std::mutex>& lock) {
    if (openingState_ == OpeningState::Running) {
        if (openingThread_ != std::this_thread::get_id()) {
            waitForOpening(lock);
        }
        return;
    }
    if (openingState_ == OpeningState::Done) return;
    openingState_ = OpeningState::Running;
    openingThread_ = std::this_thread::get_id();
    Opening opening = std::move(opening_);
    opening_ = nullptr;
    lock.unlock();
    if (opening) opening(*this);
    lock.lock();
    endOpening();
}

void DatabaseQueue::endOpening() {
    openingState_ = OpeningState::Done;
    openingThread_ = {};
    opening_ = nullptr;
    opened_.store(true, std::memory_order_release);
    openingDone_.notify_all();
}

void DatabaseQueue::waitForOpening(std::unique_lock<std::mutex>& lock) {
    openingDone_.wait(lock, [&] { return openingState_ == OpeningState::Done; });
}

void DatabaseQueue::inDatabase(const std::function<void(Database*)>& block) {
    finishOpening();
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    block(db_ && db_->isOpen() ? db_.get() : nullptr);
}

bool DatabaseQueue::inExclusiveTransaction(const std::function<void(Database*, bool& rollback)>& block) {
    finishOpening();
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    Database* db = db_ && db_->isOpen() ? db_.get() : nullptr;
    bool rollback = false;
    // A batch is all or nothing: when it cannot begin (busy, unreadable
    // file) the block gets no connection and writes nothing. A transaction
    // cannot begin inside another one, so there the batch is a savepoint.
    const bool nested = db && db->inTransaction();
    if (!db || !(nested ? db->executeUpdate("SAVEPOINT quv_batch") : db->beginExclusiveTransaction())) {
        block(nullptr, rollback);
        return false;
    }
    block(db, rollback);
    if (nested) {
        if (!rollback && db->executeUpdate("RELEASE SAVEPOINT quv_batch")) return true;
        db->executeUpdate("ROLLBACK TO SAVEPOINT quv_batch");
        db->executeUpdate("RELEASE SAVEPOINT quv_batch");
        return false;
    }
    if (!rollback && db->commit()) return true;
    db->rollback();
    return false;
}

void DatabaseQueue::close() {
    if (!opened_.load(std::memory_order_acquire)) {
        std::unique_lock<std::mutex> lock(openingMutex_);
        if (openingState_ == OpeningState::Pending) {
            // Closed before it was opened: it never opens.
            endOpening();
        } else if (openingState_ == OpeningState::Running && openingThread_ != std::this_thread::get_id()) {
            waitForOpening(lock);
        }
    }
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (db_) db_->close();
}

void DatabaseQueue::reopen(std::unique_ptr<Database> database) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (db_) db_->close();
    db_ = std::move(database);
}

}  // namespace sql
}  // namespace quv
