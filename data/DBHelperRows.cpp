// How a model's fields become column values and a row's columns fill a model.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DBHelper.h"
#include "data/Model.h"
#include "data/ModelInfo.h"

namespace quv {

ColumnValues columnValuesOf(const Model& model) {
    ColumnValues values;
    auto row = model.rowValues();
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (!it.value().is_null()) values.set(it.key(), SqlValue::fromJson(it.value()));
    }
    return values;
}

SqlArguments columnArgumentsOf(const Model& model) {
    SqlArguments arguments;
    for (const FieldInfo& field : model.modelInfo().fields()) {
        if (field.column) arguments.push_back(SqlValue::fromJson(field.ops->toColumn(model)));
    }
    return arguments;
}

bool fillModelFromRow(Model& model, const sql::ResultSet& row) {
    // What Model::fillFromRow makes of the row's dictionary (names exact, of
    // two columns with one name the later), read column by column without
    // building that dictionary.
    const int count = row.columnCount();
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) names.push_back(row.columnName(i));
    for (const FieldInfo& field : model.modelInfo().fields()) {
        if (!field.column) continue;
        int at = count - 1;
        while (at >= 0 && names[static_cast<size_t>(at)] != field.name) --at;
        if (at < 0) continue;
        if (!field.ops->fromColumn(model, row.valueForColumnIndex(at))) return false;
    }
    return true;
}

ColumnValues columnValuesOfDictionary(const Model& model) {
    ColumnValues values;
    columnValuesOfDictionary(model, values);
    return values;
}

void columnValuesOfDictionary(const Model& model, ColumnValues& values) {
    values.clear();
    const ModelInfo& info = model.modelInfo();
    if (const auto* keys = info.fixedDictionaryKeys()) {
        // What toDictionary would write, field by field: under each key the
        // last field that writes (a set value, or null for a required field
        // without one), and a null left out.
        const auto& fields = info.fields();
        for (const DictionaryKey& key : *keys) {
            for (auto index = key.fields.rbegin(); index != key.fields.rend(); ++index) {
                const FieldInfo& field = fields[*index];
                if (!field.ops->isSet(model)) {
                    if (field.optional) continue;
                    break;
                }
                SqlValue value = field.ops->toSqlValue(model);
                if (!value.isNull()) values.appendNew(key.key, std::move(value));
                break;
            }
        }
        return;
    }
    auto dict = model.toDictionary();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        if (!it.value().is_null()) values.set(it.key(), SqlValue::fromJson(it.value()));
    }
}

bool fillModelFromDictionaryRow(Model& model, const sql::ResultSet& row) {
    return fillModelFromDictionaryRow(model, row.resultDictionary());
}

bool fillModelFromDictionaryRow(Model& model, const nlohmann::json& row) {
    const ModelInfo& info = model.modelInfo();
    std::optional<nlohmann::json> read;
    if (row.is_object()) {
        std::string scratch;
        for (const FieldInfo& field : info.fields()) {
            if (field.ignored || !field.ops->readsColumnDifferently()) continue;
            const std::string& key = info.jsonKeyFor(field, scratch);
            auto it = row.find(key);
            if (it == row.end()) continue;
            if (!read) read = row;
            (*read)[key] = field.ops->jsonOfColumn(*it);
        }
    }
    return model.fillFromDictionary(read ? *read : row);
}

}  // namespace quv
