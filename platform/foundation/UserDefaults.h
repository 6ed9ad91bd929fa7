#pragma once
// User defaults: small typed values under text keys, kept in memory and saved
// to one file under the sandbox's preferences folder. Values are JSON values
// (booleans, numbers, texts, arrays, dictionaries) and binary data; archived
// objects are stored as data. The file is CBOR, so data keeps every byte.
//
// Writes change memory at once; synchronize() saves (atomically: temporary
// file, fsync, rename), and an instance that goes away saves what is unsaved.
// A file that cannot be read is moved aside and the defaults start empty.
// Every operation may be called from any thread.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyedArchiver.h"

namespace platform {

class UserDefaults {
public:
    // The shared defaults of the application (file "UserDefaults.cbor" in the
    // preferences folder of the sandbox at the time of first use).
    static std::shared_ptr<UserDefaults> standard();
    static constexpr const char* kStandardFileName = "UserDefaults.cbor";

    // The standard file of the current sandbox.
    UserDefaults();
    // Defaults kept in the given file; loads it when it exists.
    explicit UserDefaults(std::filesystem::path file);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The stored value, or nullopt.
    std::optional<nlohmann::json> objectForKey(const std::string& key) const;
    // Stores any value; a null value removes the key.
    void setObject(const nlohmann::json& value, const std::string& key);
    void removeObjectForKey(const std::string& key);

    // Typed reads: a missing key (or a value that does not convert) gives the
    // fallback. Numbers convert into each other, booleans read as 0/1, texts
    // holding a number read as that number.
    bool boolForKey(const std::string& key, bool fallback = false) const;
    int64_t integerForKey(const std::string& key, int64_t fallback = 0) const;
    double doubleForKey(const std::string& key, double fallback = 0.0) const;
    // A text, or a number's text; nullopt otherwise.
    std::optional<std::string> stringForKey(const std::string& key) const;
    // Binary data only.
    std::optional<std::string> dataForKey(const std::string& key) const;
    std::optional<nlohmann::json> arrayForKey(const std::string& key) const;
    std::optional<nlohmann::json> dictionaryForKey(const std::string& key) const;

    void setBool(bool value, const std::string& key);
    void setInteger(int64_t value, const std::string& key);
    void setDouble(double value, const std::string& key);
    void setString(const std::string& value, const std::string& key);
    void setData(const std::string& bytes, const std::string& key);

    // Archived objects, stored as data.
    void setArchivedObject(const Archivable& object, const std::string& key);
    template <class T>
    std::shared_ptr<T> archivedObjectForKey(const std::string& key) const {
        auto bytes = dataForKey(key);
        if (!bytes) return nullptr;
        return KeyedArchiver::unarchive<T>(*bytes);
    }

    // Every key, sorted.
    std::vector<std::string> allKeys() const;
    // Every key and value (a JSON object).
    nlohmann::json dictionaryRepresentation() const;

    // Saves unsaved changes. False when the file could not be written (the
    // values stay in memory and the next synchronize tries again). While a
    // save batch is open it only notes the save, and answers true.
    bool synchronize();

    // A burst of writes that each synchronise (a schema's table versions)
    // saves once: while a batch lives, synchronize() defers, and the last
    // batch to end saves what is unsaved.
    class SaveBatch {
    public:
        explicit SaveBatch(std::shared_ptr<UserDefaults> defaults);
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        std::shared_ptr<UserDefaults> defaults_;
    };

    const std::filesystem::path& file() const { return file_; }

private:
    void load();
    void markChanged();

    std::filesystem::path file_;
    mutable std::mutex mutex_;  // guards values_ and changes_
    std::mutex saveMutex_;      // orders saves: a later save always writes a later state
    std::unique_ptr<nlohmann::json> values_;
    uint64_t changes_ = 0;       // bumped by every write
    uint64_t savedChanges_ = 0;  // the value of changes_ at the last successful save
    int openBatches_ = 0;        // guarded by mutex_
};

}  // namespace platform
