#pragma once
// The reflection description of one model class: its fields in declaration
// order (inherited ones first) and the class-level key mappers. Built once
// per class by QUV_MODEL_FIELDS (data/ModelFields.h).
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Encoder;
class Decoder;
}  // namespace platform

namespace quv {

class Model;
class SqlValue;

// How one field's value is read, written, archived, stored and compared.
class FieldOps {
public:
    virtual ~FieldOps() = default;
    // False for an optional value that is absent (nil).
    virtual bool isSet(const Model& model) const = 0;
    // Reads a JSON value that is not null; false (with `error`) when it does not convert.
    virtual bool fromJson(Model& model, const nlohmann::json& value, std::string& error) const = 0;
    // The JSON value; null when not set.
    virtual nlohmann::json toJson(const Model& model) const = 0;
    virtual void encode(const Model& model, platform::Encoder& coder, const std::string& key) const = 0;
    virtual void decode(Model& model, const platform::Decoder& coder, const std::string& key) const = 0;
    virtual bool equal(const Model& a, const Model& b) const = 0;
    virtual const char* sqlType() const = 0;
    virtual nlohmann::json toColumn(const Model& model) const = 0;
    virtual bool fromColumn(Model& model, const nlohmann::json& value) const = 0;
    // The value toJson gives as SQL binds it, SqlValue::fromJson(toJson(model)),
    // made without the JSON value in between.
    virtual SqlValue toSqlValue(const Model& model) const = 0;
    // Whether a column's value reads differently from a reply's (an unsigned
    // 64-bit field, stored as the signed integer of its bits); jsonOfColumn
    // then gives the value fromJson reads for it.
    virtual bool readsColumnDifferently() const { return false; }
    virtual nlohmann::json jsonOfColumn(const nlohmann::json& column) const;
};

struct FieldInfo {
    std::string name;         // the property name (and column name)
    std::string jsonKey;      // the key in dictionaries before class key mappers apply
    std::string archiveKey;   // the key in archives
    bool optional = false;    // may be missing or null in a dictionary
    bool needsValue = false;  // required, and its value must give one
    bool ignored = false;     // never read from or written to dictionaries
    bool archived = true;
    bool column = true;
    bool archiveOnlyWhenNotEmpty = false;           // an empty or absent value is not archived
    std::optional<std::string> archiveTextWhenNil;  // archived in place of an absent text
    std::shared_ptr<const FieldOps> ops;
};

// Maps a property name to its JSON key; nullopt when the mapper does not
// handle the name (it then passes unchanged).
using KeyMapper = std::function<std::optional<std::string>(const std::string& property)>;

// One key of a class's dictionary written from its fields: the fields
// written under it, in declaration order (the last one that writes wins, as
// in Model::toDictionary).
struct DictionaryKey {
    std::string key;
    std::vector<size_t> fields;  // indexes into ModelInfo::fields()
};

class ModelInfo {
public:
    ModelInfo(std::string className, const ModelInfo* base);

    const std::string& className() const { return className_; }
    const ModelInfo* base() const { return base_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* field(const std::string& name) const;

    // The JSON key of a field now: the class's key mappers (the most derived
    // class first), else the field's own JSON key.
    std::string jsonKeyFor(const FieldInfo& field) const;
    // The same without a copy where no key mapper can change it: the
    // field's own key, or `scratch` holding the mapped one.
    const std::string& jsonKeyFor(const FieldInfo& field, std::string& scratch) const {
        if (fixedKeys_) return field.jsonKey;
        scratch = jsonKeyFor(field);
        return scratch;
    }

    // Whether `model` is of this class or a subclass of it.
    bool isKindOf(const ModelInfo& other) const;

    // The keys of the dictionary in the order Model::toDictionary writes
    // them (sorted), for a class whose dictionary is Model::toDictionary's
    // and whose keys are fixed (no key mapper in the class or its bases);
    // nullptr otherwise, when only toDictionary itself says what it writes.
    const std::vector<DictionaryKey>* fixedDictionaryKeys() const {
        return fixedDictionaryKeys_ ? &*fixedDictionaryKeys_ : nullptr;
    }

    // Building (ModelBuilder only).
    std::vector<FieldInfo>& mutableFields() { return fields_; }
    void addKeyMapper(KeyMapper mapper) { keyMappers_.insert(keyMappers_.begin(), std::move(mapper)); }
    // Ends the description; `ownDictionary` when the class writes its
    // dictionary with a toDictionary of its own.
    void finishFields(bool ownDictionary);

private:
    std::string className_;
    const ModelInfo* base_;
    std::vector<FieldInfo> fields_;
    std::vector<KeyMapper> keyMappers_;  // most derived first
    std::optional<std::vector<DictionaryKey>> fixedDictionaryKeys_;
    bool fixedKeys_ = false;  // no key mapper in the class or its bases
};

}  // namespace quv
