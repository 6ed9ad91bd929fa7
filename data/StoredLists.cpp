#include "data/StoredLists.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>

#include "core-session/RoleFence.h"
#include "core-session/RoleModel.h"
#include "data/DBHelper.h"
#include "data/KeyValueTable.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FrameGate.h"

namespace quv {

namespace {

constexpr const char* kQueryKey = "query";

// A write's check of the epoch and the write, and a sign-out's removal,
// one at a time: an answer that passed the check before a sign-out began
// is written before the removal, which then takes it.
std::mutex& storing() {
    static std::mutex mutex;
    return mutex;
}

// The epoch of the role fence at the last sign-out: an answer to a request
// of that epoch that comes while the sign-out runs is not kept.
std::atomic<int64_t> forgottenEpoch{-1};

// How long a kept copy waits for the frame that shows its list at the most,
// when no frame comes (a window that draws nothing more).
constexpr std::chrono::milliseconds kLongestWaitForTheFrame{1000};

// An answer's copy given to the lists' queue and not yet written, by key:
// a newer answer of the list takes the older one's place.
struct WaitingWrite {
    std::shared_ptr<const nlohmann::json> copy;
    RoleFence fence;
};

std::mutex& waitingMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, WaitingWrite>& waitingWrites() {
    static std::map<std::string, WaitingWrite> writes;
    return writes;
}

void removeRows(DBHelperImp& database, const std::vector<std::string>& keys) {
    const std::string& table = KeyValueTable::sharedKeyValueTable()->tableName();
    for (const auto& key : keys) database.delectDataFromTable(table, ColumnValues{{"key", key}});
}

// How long the removal from a file waits for a lock another connection holds.
constexpr int kFileBusyMillis = 2000;

// The same in a role's file that is not the open database, through a
// connection of its own: only a file that exists, which is never made,
// migrated or replaced here.
void removeRowsFromFile(const RoleModel& role, const std::vector<std::string>& keys) {
    sql::Database file(RoleDatabaseFiles::encryptedPath(role));
    std::error_code ec;
    if (!std::filesystem::exists(file.path(), ec) || !file.openExisting()) return;
    file.setBusyTimeout(kFileBusyMillis);
    if (!file.setKey(RoleDatabaseFiles::databaseKey(role))) return;
    const std::string remove =
        "DELETE FROM " + quoteIdentifier(KeyValueTable::sharedKeyValueTable()->tableName()) + " WHERE key = ?";
    for (const auto& key : keys) file.executeUpdate(SqlStatement(remove, {key}));
}

bool among(const std::vector<std::shared_ptr<const RoleModel>>& roles, const RoleModel& role) {
    return std::any_of(roles.begin(), roles.end(), [&](const auto& each) { return each && each->hasSameIdsAs(role); });
}

}  // namespace

std::shared_ptr<const nlohmann::json> StoredLists::copyOf(const nlohmann::json& query) {
    return std::make_shared<const nlohmann::json>(query);
}

std::shared_ptr<const nlohmann::json> StoredLists::copyToKeep(const List& list, const nlohmann::json& query,
                                                              const nlohmann::json& reply) {
    if (!reply.is_object()) return nullptr;
    auto copy = std::make_shared<nlohmann::json>(nlohmann::json::object({{kQueryKey, query}}));
    for (const auto& member : list.members) {
        auto found = reply.find(member);
        if (found != reply.end()) (*copy)[member] = *found;
    }
    return copy;
}

void StoredLists::keepAfterShown(const std::string& key, std::shared_ptr<const nlohmann::json> copy,
                                 const RoleFence& fence) {
    if (!copy) return;
    {
        std::lock_guard<std::mutex> lock(waitingMutex());
        auto& waiting = waitingWrites();
        auto found = waiting.find(key);
        if (found != waiting.end()) {
            // The write given to the queue for the older answer writes this
            // one; an answer of a role that has gone since is never written.
            if (fence.epoch() >= found->second.fence.epoch()) found->second = WaitingWrite{std::move(copy), fence};
            return;
        }
        waiting.emplace(key, WaitingWrite{std::move(copy), fence});
    }
    // The frame that shows the answer is drawn first: written during it, the
    // copy would take the processor from it. Nobody waits for the copy, so a
    // frame slower than a frame's time keeps the processor too.
    platform::frames::afterFrame([key] { queue()->async([key] { writeWaiting(key); }); }, kLongestWaitForTheFrame);
}

void StoredLists::writeWaiting(const std::string& key) {
    std::optional<WaitingWrite> next;
    {
        std::lock_guard<std::mutex> lock(waitingMutex());
        auto& waiting = waitingWrites();
        auto found = waiting.find(key);
        if (found == waiting.end()) return;
        next = std::move(found->second);
        waiting.erase(found);
    }
    write(key, *next->copy, next->fence);
}

void StoredLists::writeWaitingNow() {
    queue()->sync([] {
        std::map<std::string, WaitingWrite> due;
        {
            std::lock_guard<std::mutex> lock(waitingMutex());
            due.swap(waitingWrites());
        }
        for (const auto& [key, next] : due) write(key, *next.copy, next.fence);
    });
}

void StoredLists::write(const std::string& key, const nlohmann::json& copy, const RoleFence& fence) {
    if (!fence.isCurrent()) return;
    const std::string text = copy.dump();
    fence.run([&] {
        std::lock_guard<std::mutex> lock(storing());
        if (static_cast<int64_t>(fence.epoch()) <= forgottenEpoch.load()) return;
        KeyValueService::saveWithKey(key, text);
    });
}

std::optional<nlohmann::json> StoredLists::storedReply(const std::string& key, const nlohmann::json& query) {
    const std::string text = KeyValueService::getNSStringWithKey(key);
    if (text.empty()) return std::nullopt;
    nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (!stored.is_object() || stored.value(kQueryKey, nlohmann::json()) != query) return std::nullopt;
    stored.erase(kQueryKey);
    return stored;
}

void StoredLists::forget(const std::vector<std::string>& keys,
                         const std::vector<std::shared_ptr<const RoleModel>>& roles, const RoleFence& fence) {
    std::shared_ptr<const RoleModel> removed;
    fence.run([&] {
        std::lock_guard<std::mutex> lock(storing());
        const auto epoch = static_cast<int64_t>(fence.epoch());
        if (forgottenEpoch.load() < epoch) forgottenEpoch = epoch;
        auto database = DBHelper::sharedDBHelper()->imp();
        auto role = database->role();
        if (!role || !among(roles, *role)) return;
        // A sign-out opens no database that has not opened yet: such a
        // role's file, when there is one, is emptied as the other roles' are.
        if (!database->isOpen() || database->dbQueue()->isOpening()) return;
        removeRows(*database, keys);
        removed = std::move(role);
    });
    for (const auto& role : roles) {
        if (!role || (removed && role->hasSameIdsAs(*removed))) continue;
        // On the opening queue: before any later opening of the role.
        DBHelper::openingQueue()->async([role, keys] { removeRowsFromFile(*role, keys); });
    }
}

void StoredLists::removeFromOpenDatabase(const std::vector<std::string>& keys) {
    removeRows(*DBHelper::sharedDBHelper()->imp(), keys);
}

std::shared_ptr<platform::dispatch::Queue> StoredLists::queue() {
    static const std::shared_ptr<platform::dispatch::Queue> lists = platform::dispatch::serial("quv.stored-lists");
    return lists;
}

void StoredLists::readThen(const std::string& key, const nlohmann::json& query,
                           std::function<std::function<void()>(const nlohmann::json& reply)> use) {
    queue()->async([fence = RoleFence::current(), key, query, use = std::move(use)] {
        // An answer shown before this read and still waiting for its frame
        // is what the read finds.
        writeWaiting(key);
        std::function<void()> shown;
        fence.run([&] {
            if (auto reply = storedReply(key, query)) shown = use(*reply);
        });
        if (shown) platform::dispatch::main().async(std::move(shown));
    });
}

}  // namespace quv
