#pragma once
// The store of the probe statistics library: the plain SQLite file
// "HaldornSDK.db" in the caches folder (no key, so any SQLite reader opens
// it) with one table, SDKTable(groupID integer, body text), one stored
// record per session. Every operation opens the file, runs its statements
// with bound values and closes it again; failures come back as results.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace quv {

class myDataBase {
public:
    static constexpr const char* kFileName = "HaldornSDK.db";
    static constexpr const char* kPathKey = "baseFilePath";
    // A last full read of this many ids makes every new record first drop the oldest.
    static constexpr size_t kCapIds = 5;

    static std::shared_ptr<myDataBase> sharedMyDataBase();
    static std::filesystem::path path();

    myDataBase();

    // Stores one record (after dropping the oldest when the cap says so).
    bool insertData(const std::string& body, int64_t groupID);
    // Every record (group id and body) in the order read; refreshes dataArray.
    std::vector<std::pair<int64_t, std::string>> fillData();
    // The largest and the smallest group id; 0 when the table is empty.
    int64_t getGroupID();
    int64_t getID();
    bool removeDataWithId(int64_t groupID);

    std::vector<int64_t> dataArray() const;

private:
    std::mutex mutex_;
    mutable std::mutex idsMutex_;
    std::vector<int64_t> dataArray_;
};

}  // namespace quv
