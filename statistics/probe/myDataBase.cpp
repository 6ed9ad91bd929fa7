#include "statistics/probe/myDataBase.h"

#include <functional>

#include "data/SqlDatabase.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"

namespace quv {
namespace {

// Opens the store (creating the file and the table when absent), runs the
// block on it and closes it; false when it cannot be opened.
bool withStore(const std::function<bool(sql::Database&)>& block) {
    sql::Database database(myDataBase::path());
    if (!database.open() || !database.executeUpdate("create table if not exists SDKTable(groupID integer,body text)")) {
        platform::console::log("数据库打开失败");
        return false;
    }
    bool done = block(database);
    database.close();
    return done;
}

// The last non-zero group id a query reads, or 0.
int64_t lastIdOf(const char* query) {
    int64_t id = 0;
    withStore([&](sql::Database& database) {
        auto rows = database.executeQuery(query);
        while (rows && rows->next()) {
            if (int64_t read = rows->longLongIntForColumn("groupID"); read != 0) id = read;
        }
        return true;
    });
    return id;
}

}  // namespace

std::shared_ptr<myDataBase> myDataBase::sharedMyDataBase() {
    static platform::SharedSlot<myDataBase> slot;
    return slot.get();
}

std::filesystem::path myDataBase::path() {
    return platform::sandbox::caches() / kFileName;
}

myDataBase::myDataBase() {
    if (withStore([](sql::Database&) { return true; })) {
        platform::UserDefaults::standard()->setString(path().string(), kPathKey);
    }
}

bool myDataBase::insertData(const std::string& body, int64_t groupID) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (dataArray().size() == kCapIds) removeDataWithId(getID());
    return withStore([&](sql::Database& database) {
        return database.executeUpdate({"insert into SDKTable values(?,?)", {groupID, body}});
    });
}

std::vector<std::pair<int64_t, std::string>> myDataBase::fillData() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::pair<int64_t, std::string>> records;
    withStore([&](sql::Database& database) {
        auto rows = database.executeQuery("select * from SDKTable");
        while (rows && rows->next()) {
            const int64_t id = rows->longLongIntForColumn("groupID");
            platform::console::log("fillGroupID = " + std::to_string(id));
            records.emplace_back(id, rows->stringForColumn("body").value_or(""));
        }
        return true;
    });
    std::vector<int64_t> ids;
    for (const auto& record : records) ids.push_back(record.first);
    std::lock_guard<std::mutex> idsLock(idsMutex_);
    dataArray_ = std::move(ids);
    return records;
}

int64_t myDataBase::getGroupID() {
    int64_t id = lastIdOf("select groupID from SDKTable order by groupID desc limit 1");
    platform::console::log("groupId = " + std::to_string(id));
    return id;
}

int64_t myDataBase::getID() {
    int64_t id = lastIdOf("select groupID from SDKTable order by groupID asc limit 1");
    platform::console::log("asc:" + std::to_string(id));
    return id;
}

bool myDataBase::removeDataWithId(int64_t groupID) {
    return withStore([&](sql::Database& database) {
        if (!database.executeQuery("select body from SDKTable")) return false;
        return database.executeUpdate({"delete from SDKTable where groupID=?", {groupID}});
    });
}

std::vector<int64_t> myDataBase::dataArray() const {
    std::lock_guard<std::mutex> lock(idsMutex_);
    return dataArray_;
}

}  // namespace quv
