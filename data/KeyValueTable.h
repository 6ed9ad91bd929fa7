#pragma once
// Two small tables of the role database: short texts under a text key
// ("KeyValue"), and the time of the last successful pull per kind of data
// ("updateTime"). Their rows belong to whichever database is open.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/BaseModel.h"
#include "data/BaseTable.h"
#include "platform/foundation/Date.h"

namespace quv {

class KeyValueModel : public BaseModel {
public:
    std::string key;
    std::string val;
    std::optional<std::string> remark;
    std::optional<platform::Date> createDate;  // when the row was last written

    // A row with the three texts, stamped now.
    static std::shared_ptr<KeyValueModel> createWithKey(const std::string& key, const std::string& val,
                                                        const std::optional<std::string>& remark);

    QUV_MODEL(KeyValueModel, BaseModel)
};

class KeyValueTable : public BaseTable {
public:
    static std::shared_ptr<KeyValueTable> sharedKeyValueTable();
    KeyValueTable();

    // Stamps the model now and writes it (replacing the row of its key); NO for none.
    bool insert(const std::shared_ptr<KeyValueModel>& model);
    // The row of a key, or nullptr.
    std::shared_ptr<KeyValueModel> getKeyValueModel(const std::string& key);

protected:
    ColumnTypes columnTypes() const override;
};

class KeyValueService {
public:
    static std::shared_ptr<KeyValueModel> getModelWithKey(const std::string& key);
    static int64_t getNSIntegerWithKey(const std::string& key);                     // 0 without a row
    static bool getBoolWithKey(const std::string& key);                             // NO without a row
    static std::string getNSStringWithKey(const std::string& key);                  // "" without a row
    static bool saveWithKey(const std::string& key, int64_t intVal);                // remark "int"
    static bool saveWithKey(const std::string& key, const std::string& stringVal);  // remark "string"
    static bool saveWithKey(const std::string& key, const char* stringVal) {
        return saveWithKey(key, std::string(stringVal));
    }
    static bool saveWithKey(const std::string& key, bool boolVal);  // "1" / "0", remark "bool"
};

// One row of "updateTime".
class UpdateTimeRow : public TableRow {
public:
    std::string eventName;
    std::optional<platform::Date> date;

    QUV_MODEL(UpdateTimeRow, TableRow)
};

class UpdateTimeTable : public BaseTable {
public:
    // Kinds of data with a pull time: 1 messages, 2 public-account
    // categories, 3 advertisements, 4 learning apps, 5 circles.
    enum : int64_t { kMessage = 1, kPublicAccountCategory = 2, kAD = 3, kCP = 4, kCircle = 5 };

    static std::shared_ptr<UpdateTimeTable> sharedUpdateTimeTable();
    UpdateTimeTable();

    // The event name of a kind; nullopt for any other number.
    static std::optional<std::string> typeToEventName(int64_t type);
    // The stored time of a kind, or nullopt.
    std::optional<platform::Date> getUpdateTimeByType(int64_t type);
    // Stores the time of a kind; NO for no date or a kind without a name.
    bool setUpdateTimeWithType(int64_t type, const std::optional<platform::Date>& date);

protected:
    ColumnTypes columnTypes() const override;
};

}  // namespace quv
