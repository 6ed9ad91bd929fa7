/*
 * Stores short texts by key and pull times by kind of data, each in its own table reached through
 * a shared instance. KeyValueService turns a number, text or bool into text, and KeyValueTable
 * writes it as one row under its key. Reading takes the opposite path: the row is fetched as a
 * model and its text is parsed according to the getter called, not according to the remark saved
 * with it. UpdateTimeTable first maps a numeric kind to an event name and uses that name to find
 * or write the row.
 */
#include "data/KeyValueTable.h"

#include <cctype>

#include "data/DBHelper.h"
#include "data/ModelFields.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

QUV_MODEL_FIELDS(KeyValueModel) {
    m.field("key", &KeyValueModel::key);
    m.field("val", &KeyValueModel::val);
    m.field("remark", &KeyValueModel::remark).optional();
    m.field("createDate", &KeyValueModel::createDate);
}

QUV_MODEL_FIELDS(UpdateTimeRow) {
    m.field("eventName", &UpdateTimeRow::eventName);
    m.field("date", &UpdateTimeRow::date);
}

std::shared_ptr<KeyValueModel> KeyValueModel::createWithKey(const std::string& key, const std::string& val,
                                                            const std::optional<std::string>& remark) {
    auto model = std::make_shared<KeyValueModel>();
    model->key = key;
    model->val = val;
    model->remark = remark;
    model->createDate = platform::Date::now();
    return model;
}

// ---- KeyValueTable ----

std::shared_ptr<KeyValueTable> KeyValueTable::sharedKeyValueTable() {
    static platform::SharedSlot<KeyValueTable> slot;
    return slot.get();
}

KeyValueTable::KeyValueTable() {
    setTableName("KeyValue");
}

ColumnTypes KeyValueTable::columnTypes() const {
    // The primary key clause is added to the column list derived from the model's fields, so a new
    // field in QUV_MODEL_FIELDS also becomes a column here.
    return columnsOfModel(KeyValueModel(), {{"key", " PRIMARY KEY"}});
}

bool KeyValueTable::insert(const std::shared_ptr<KeyValueModel>& model) {
    if (!model) return false;
    // Overwrites the stamp that createWithKey set, and does so in the caller's own model.
    // getKeyValueModel sorts by this date.
    model->createDate = platform::Date::now();
    return imp()->insertDataToTable(tableName(), columnValuesOf(*model), {"key"}, true);
}

std::shared_ptr<KeyValueModel> KeyValueTable::getKeyValueModel(const std::string& key) {
    // The key is bound as a parameter, so quotes inside it need no escaping. The column name is
    // quoted because KEY is a word of SQL itself.
    auto rows = imp()->fetchDataFromTableStr(tableName(), SqlStatement("\"key\" = ?", {key}), "createDate",
                                             kSortDescending, 1, modelsFromResultSet<KeyValueModel>);
    return rows.empty() ? nullptr : rows.front();
}

// ---- KeyValueService ----

namespace {

// The integer a text starts with (after white space and a sign); 0 for none.
int64_t integerValue(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        int digit = text[i] - '0';
        // Tests before multiplying, because signed overflow is undefined. Too large a number stops
        // at the limit of its sign: for "-9223372036854775808" the last digit 8 gives the bound
        // 922337203685477579, the value so far ends in 580, and INT64_MIN is returned.
        if (value > (INT64_MAX - digit) / 10) return negative ? INT64_MIN : INT64_MAX;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

// YES for a text starting with Y, y, T, t or a digit 1 to 9 (after white
// space, a sign and leading zeros).
bool boolValue(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    // A text of zeros alone ends here as false. "007" goes on to the 7 and is true, while "0.5"
    // stops at the point and is false.
    if (i >= text.size()) return false;
    char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

}  // namespace

std::shared_ptr<KeyValueModel> KeyValueService::getModelWithKey(const std::string& key) {
    return KeyValueTable::sharedKeyValueTable()->getKeyValueModel(key);
}

// A result of 0 can mean no row, a text without leading digits or a stored 0; getModelWithKey
// tells a missing row apart.
int64_t KeyValueService::getNSIntegerWithKey(const std::string& key) {
    auto model = getModelWithKey(key);
    return model ? integerValue(model->val) : 0;
}

bool KeyValueService::getBoolWithKey(const std::string& key) {
    auto model = getModelWithKey(key);
    return model && boolValue(model->val);
}

std::string KeyValueService::getNSStringWithKey(const std::string& key) {
    auto model = getModelWithKey(key);
    return model ? model->val : std::string();
}

// A plain int converts equally well to int64_t and to bool, which makes the call ambiguous, so
// callers pass an int64_t.
bool KeyValueService::saveWithKey(const std::string& key, int64_t intVal) {
    return KeyValueTable::sharedKeyValueTable()->insert(
        KeyValueModel::createWithKey(key, std::to_string(intVal), "int"));
}

bool KeyValueService::saveWithKey(const std::string& key, const std::string& stringVal) {
    return KeyValueTable::sharedKeyValueTable()->insert(KeyValueModel::createWithKey(key, stringVal, "string"));
}

// A string literal would convert to bool before it converts to std::string; the const char*
// overload in the header keeps literals away from here. The digits written suit both boolValue and
// integerValue.
bool KeyValueService::saveWithKey(const std::string& key, bool boolVal) {
    return KeyValueTable::sharedKeyValueTable()->insert(KeyValueModel::createWithKey(key, boolVal ? "1" : "0", "bool"));
}

// ---- UpdateTimeTable ----

std::shared_ptr<UpdateTimeTable> UpdateTimeTable::sharedUpdateTimeTable() {
    static platform::SharedSlot<UpdateTimeTable> slot;
    return slot.get();
}

UpdateTimeTable::UpdateTimeTable() {
    setTableName("updateTime");
}

ColumnTypes UpdateTimeTable::columnTypes() const {
    return columnsOfModel(UpdateTimeRow());
}

// These names are the stored row keys. Changing one makes the time already saved for that kind
// impossible to find.
std::optional<std::string> UpdateTimeTable::typeToEventName(int64_t type) {
    switch (type) {
        case kMessage:
            return "message";
        case kPublicAccountCategory:
            return "publicAccountCategory";
        case kAD:
            return "ad";
        case kCP:
            return "cp";
        case kCircle:
            return "circle";
        default:
            return std::nullopt;
    }
}

std::optional<platform::Date> UpdateTimeTable::getUpdateTimeByType(int64_t type) {
    auto name = typeToEventName(type);
    if (!name) return std::nullopt;
    return imp()->fetchDataFromTable(tableName(), {{"eventName", *name}}, "", 0, 1,
                                     [](sql::ResultSet* rs) -> std::optional<platform::Date> {
                                         // The result set may be null or have no row; both give
                                         // nullopt, the same answer as for an unknown kind.
                                         if (rs && rs->next()) return rs->dateForColumn("date");
                                         return std::nullopt;
                                     });
}

bool UpdateTimeTable::setUpdateTimeWithType(int64_t type, const std::optional<platform::Date>& date) {
    auto name = typeToEventName(type);
    // Without a date nothing is written, so a time stored earlier stays; this call can't clear it.
    if (!date || !name) return false;
    return imp()->insertDataToTable(tableName(), {{"eventName", *name}, {"date", *date}}, {"eventName"}, true);
}

QUV_REGISTER_TABLE(KeyValueTable, sharedKeyValueTable)
QUV_REGISTER_TABLE(UpdateTimeTable, sharedUpdateTimeTable)

}  // namespace quv
