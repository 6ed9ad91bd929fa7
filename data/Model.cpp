/*
 * Moves model data between objects and JSON dictionaries, table rows and keyed archives, driven by
 * one field list per class. The FieldRef calls set flags and keys on a field while a class is
 * described, and finishFields then prepares what can be worked out in advance. Later, the Model
 * methods walk the list from modelInfo(), skip fields by the flag that concerns their format, and
 * leave the conversion to the field's ops. Dictionaries use the JSON key, rows the field name and
 * archives the archive key.
 */
#include "data/Model.h"

#include <map>
#include <nlohmann/json.hpp>

#include "data/ModelFields.h"
#include "data/ModelInfo.h"
#include "platform/foundation/ProcessEnding.h"

using nlohmann::json;

namespace quv {

ModelInfo::ModelInfo(std::string className, const ModelInfo* base) : className_(std::move(className)), base_(base) {
    // The base's fields are copied, not looked up later, so the base must be fully described
    // before a derived class is built from it.
    if (base_) fields_ = base_->fields_;
}

const FieldInfo* ModelInfo::field(const std::string& name) const {
    for (const auto& f : fields_) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

// Mappers are asked from this class up to its bases, and the first that answers wins, so a derived
// class can override its base. Unlike the fields, mappers are not copied down, hence the walk.
std::string ModelInfo::jsonKeyFor(const FieldInfo& field) const {
    for (const ModelInfo* info = this; info; info = info->base_) {
        for (const auto& mapper : info->keyMappers_) {
            if (auto key = mapper(field.name)) return *key;
        }
    }
    return field.jsonKey;
}

// Must run after the last change to the fields, since the result holds indexes into fields_. With
// a mapper anywhere in the chain, or with ownDictionary, no fixed key list is kept.
void ModelInfo::finishFields(bool ownDictionary) {
    fixedDictionaryKeys_.reset();
    fixedKeys_ = true;
    for (const ModelInfo* info = this; info; info = info->base_) {
        if (!info->keyMappers_.empty()) fixedKeys_ = false;
    }
    if (ownDictionary || !fixedKeys_) return;
    // Sorted as the keys of a JSON object are.
    std::map<std::string, std::vector<size_t>> keys;
    for (size_t i = 0; i < fields_.size(); ++i) {
        // Fields sharing a JSON key are grouped in field order: keys "x", "a", "x" give "a" with
        // index 1 and "x" with indexes 0 and 2.
        if (!fields_[i].ignored) keys[fields_[i].jsonKey].push_back(i);
    }
    std::vector<DictionaryKey> out;
    out.reserve(keys.size());
    for (auto& [key, fields] : keys) out.push_back({key, std::move(fields)});
    fixedDictionaryKeys_ = std::move(out);
}

bool ModelInfo::isKindOf(const ModelInfo& other) const {
    for (const ModelInfo* info = this; info; info = info->base_) {
        // Compares addresses, which works because a class has a single static ModelInfo. A class
        // counts as its own kind.
        if (info == &other) return true;
    }
    return false;
}

FieldRef& FieldRef::json(std::string key) {
    field().jsonKey = std::move(key);
    return *this;
}
FieldRef& FieldRef::optional() {
    field().optional = true;
    return *this;
}
FieldRef& FieldRef::required() {
    field().optional = false;
    return *this;
}
FieldRef& FieldRef::requiredValue() {
    field().optional = false;
    // Neither optional() nor required() clears this flag. After a later optional() the key may be
    // missing, but a value that is present must still give one.
    field().needsValue = true;
    return *this;
}
FieldRef& FieldRef::ignored() {
    // Concerns dictionaries only; columns and archives have flags of their own, notColumn() and
    // notArchived().
    field().ignored = true;
    return *this;
}
FieldRef& FieldRef::archive(std::string key) {
    field().archiveKey = std::move(key);
    return *this;
}
FieldRef& FieldRef::notArchived() {
    field().archived = false;
    return *this;
}
FieldRef& FieldRef::archiveOnlyWhenNotEmpty() {
    field().archiveOnlyWhenNotEmpty = true;
    return *this;
}
FieldRef& FieldRef::archiveWhenNil(std::string text) {
    field().archiveTextWhenNil = std::move(text);
    return *this;
}
FieldRef& FieldRef::notColumn() {
    field().column = false;
    return *this;
}

const ModelInfo& Model::classInfo() {
    static const ModelInfo info("Model", nullptr);
    return info;
}

bool Model::fillFromDictionary(const json& dict, std::string* error) {
    auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    const ModelInfo& info = modelInfo();
    // A reply of many items read while the process ends gives up at its
    // next item, so the reading ends before the statics it uses.
    if (platform::ending::isUnderway()) return fail(info.className() + ": the process is ending");
    if (!dict.is_object()) return fail(info.className() + ": the value is not a dictionary");
    std::string scratch;
    for (const FieldInfo& f : info.fields()) {
        if (f.ignored) continue;
        const std::string& key = info.jsonKeyFor(f, scratch);
        auto it = dict.find(key);
        if (it == dict.end() || it->is_null()) {
            if (!f.optional) return fail(info.className() + ": required key \"" + key + "\" is missing");
            // An optional field keeps what it held before, even for an explicit null, so refilling
            // a used model doesn't clear it.
            continue;
        }
        std::string reason;
        if (!f.ops->fromJson(*this, *it, reason)) {
            return fail(info.className() + "." + f.name + ": " + reason);
        }
        // Checked after the conversion, because a conversion can succeed and still leave the field
        // without a value.
        if (f.needsValue && !f.ops->isSet(*this)) {
            return fail(info.className() + ": required key \"" + key + "\" gives no value");
        }
    }
    return didFillFromDictionary(dict, error);
}

bool Model::didFillFromDictionary(const json&, std::string*) {
    return true;
}

json Model::toDictionary() const {
    const ModelInfo& info = modelInfo();
    json out = json::object();
    for (const FieldInfo& f : info.fields()) {
        if (f.ignored) continue;
        if (!f.ops->isSet(*this)) {
            if (!f.optional) out[info.jsonKeyFor(f)] = nullptr;
            continue;
        }
        out[info.jsonKeyFor(f)] = f.ops->toJson(*this);
    }
    return out;
}

std::vector<ColumnInfo> Model::columns() const {
    std::vector<ColumnInfo> out;
    for (const FieldInfo& f : modelInfo().fields()) {
        // rowValues and fillFromRow use the same flag and names; the three must stay in step.
        if (f.column) out.push_back({f.name, f.ops->sqlType()});
    }
    return out;
}

json Model::rowValues() const {
    json out = json::object();
    for (const FieldInfo& f : modelInfo().fields()) {
        if (f.column) out[f.name] = f.ops->toColumn(*this);
    }
    return out;
}

bool Model::fillFromRow(const json& row) {
    if (!row.is_object()) return false;
    for (const FieldInfo& f : modelInfo().fields()) {
        if (!f.column) continue;
        auto it = row.find(f.name);
        // A row may hold only some of the columns; the others leave their fields alone. A null
        // that is present does go to fromColumn, unlike in fillFromDictionary.
        if (it == row.end()) continue;
        if (!f.ops->fromColumn(*this, *it)) return false;
    }
    return true;
}

void Model::encodeWithCoder(platform::Encoder& coder) const {
    for (const FieldInfo& f : modelInfo().fields()) {
        if (!f.archived) continue;
        // Comes before the emptiness test, so an unset field with a replacement text is written
        // even when archiveOnlyWhenNotEmpty is set.
        if (!f.ops->isSet(*this) && f.archiveTextWhenNil) {
            coder.encodeString(*f.archiveTextWhenNil, f.archiveKey);
            continue;
        }
        if (f.archiveOnlyWhenNotEmpty) {
            json value = f.ops->toJson(*this);
            // The JSON library's empty() is false for any string, even "", so strings are tested
            // by their own text. Null and empty lists count as empty; the number 0 does not and is
            // archived.
            bool empty = value.is_string() ? value.get_ref<const std::string&>().empty() : value.empty();
            if (empty) continue;
        }
        f.ops->encode(*this, coder, f.archiveKey);
    }
}

void Model::initWithCoder(const platform::Decoder& coder) {
    for (const FieldInfo& f : modelInfo().fields()) {
        // A replacement text written for an unset field is decoded like any other value; nothing
        // here turns it back into unset.
        if (f.archived) f.ops->decode(*this, coder, f.archiveKey);
    }
}

bool Model::isEqualToModel(const Model& other) const {
    // A base object and a derived one are unequal even if their shared fields match. The check
    // also ensures that ops->equal gets two objects of one class.
    if (&modelInfo() != &other.modelInfo()) return false;
    for (const FieldInfo& f : modelInfo().fields()) {
        if (!f.ops->equal(*this, other)) return false;
    }
    return true;
}

namespace detail {

bool forEachElement(const json& array, const std::function<bool(const json&)>& each, std::string* error) {
    if (!array.is_array()) {
        if (error) *error = "the value is not an array";
        return false;
    }
    for (const json& element : array) {
        // Stops at the first failure, after earlier elements were already handled; modelsFromArray
        // therefore clears its list. The reason for a failed element is left to the callback, and
        // an empty array succeeds.
        if (!each(element)) return false;
    }
    return true;
}

}  // namespace detail

}  // namespace quv
