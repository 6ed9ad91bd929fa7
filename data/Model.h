#pragma once
// The one model mechanism. A model class declares its fields once, in its
// .cpp file (see data/ModelFields.h); from that one description the class
// fills itself from a JSON dictionary, writes its dictionary, describes its
// table columns and archives itself with keyed archiving.
//
//   // Header
//   class BannerModel : public BaseModel {
//   public:
//       int64_t bannerId = 0;
//       std::optional<std::string> title;
//       std::optional<platform::Date> dt;
//       QUV_MODEL(BannerModel, BaseModel)
//   };
//   // .cpp
//   QUV_MODEL_FIELDS(BannerModel) {
//       m.field("bannerId", &BannerModel::bannerId).json("id");
//       m.field("title", &BannerModel::title).optional();
//       m.field("dt", &BannerModel::dt);
//   }
//
// Reading a dictionary: every field that is not ignored is looked up under
// its JSON key; a required field that is missing or null (or, declared
// requiredValue, whose value gives none) makes the whole model fail, an
// optional one stays as it is. Dates read as "yyyy-MM-dd HH:mm:ss.SSS" text
// (device zone) or as milliseconds since 1970 (a negative number or one past
// the year 4000 is no date) and are written as that text. Byte data reads as Base64 (characters
// outside the alphabet skipped) and is written as Base64 in lines of 64
// characters.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/KeyedArchiver.h"

namespace quv {

class ModelInfo;

// A table column that a model's field maps to.
struct ColumnInfo {
    std::string name;
    std::string sqlType;  // "INTEGER", "REAL", "TEXT" or "BLOB"
    friend bool operator==(const ColumnInfo&, const ColumnInfo&) = default;
};

// The mapper's model base: what every model, row, parameter and archived
// object derives from.
class Model : public platform::Archivable {
public:
    Model() = default;
    Model(const Model&) = default;
    Model& operator=(const Model&) = default;
    ~Model() override = default;

    static const ModelInfo& classInfo();
    virtual const ModelInfo& modelInfo() const { return classInfo(); }

    // Fills the fields from a dictionary. On failure (a required field is
    // missing or null, or gives no value, a value does not convert, the value
    // is not an object) returns false with the reason in `error`; the model
    // may then be partly filled and should be dropped.
    bool fillFromDictionary(const nlohmann::json& dict, std::string* error = nullptr);
    // Every field that is not ignored under its JSON key; an optional field
    // without value is left out, a required one is written as null.
    virtual nlohmann::json toDictionary() const;

    // Table columns (every field that is a column, by field name) and the
    // values of one row under those names, and back. Dates are stored as
    // text, byte data as binary, nested models and lists as JSON text.
    std::vector<ColumnInfo> columns() const;
    nlohmann::json rowValues() const;
    bool fillFromRow(const nlohmann::json& row);

    // Keyed archiving of every archived field under its archive key.
    void encodeWithCoder(platform::Encoder& coder) const override;
    void initWithCoder(const platform::Decoder& coder) override;

    // Same class and every field equal (nested models compared by value).
    bool isEqualToModel(const Model& other) const;
    friend bool operator==(const Model& a, const Model& b) { return a.isEqualToModel(b); }

protected:
    // Called after the fields were read from a dictionary; a model that
    // reads something itself does it here. Returning false fails the read.
    virtual bool didFillFromDictionary(const nlohmann::json& dict, std::string* error);
};

namespace detail {
// Calls `each` for every element of a JSON array; false when the value is
// not an array or `each` fails for an element.
bool forEachElement(const nlohmann::json& array, const std::function<bool(const nlohmann::json&)>& each,
                    std::string* error);
}  // namespace detail

// A model of class T from a dictionary; nullptr (with the reason in
// `error`) when it does not parse.
template <class T>
std::shared_ptr<T> modelFromDictionary(const nlohmann::json& dict, std::string* error = nullptr) {
    auto model = std::make_shared<T>();
    if (!model->fillFromDictionary(dict, error)) return nullptr;
    return model;
}

// Models of class T from an array of dictionaries; empty with `ok` false
// when the value is not an array or any element does not parse.
template <class T>
std::vector<std::shared_ptr<T>> modelsFromArray(const nlohmann::json& array, bool* ok = nullptr,
                                                std::string* error = nullptr) {
    std::vector<std::shared_ptr<T>> out;
    bool parsed = detail::forEachElement(
        array,
        [&out, error](const nlohmann::json& element) {
            auto model = modelFromDictionary<T>(element, error);
            if (!model) return false;
            out.push_back(std::move(model));
            return true;
        },
        error);
    if (!parsed) out.clear();
    if (ok) *ok = parsed;
    return out;
}

}  // namespace quv

// Declares the reflection members of a model class; the fields themselves
// are described once in the class's .cpp file with QUV_MODEL_FIELDS.
#define QUV_MODEL(Class, Base)                           \
public:                                                  \
    using Super = Base;                                  \
    static const ::quv::ModelInfo& classInfo();          \
    const ::quv::ModelInfo& modelInfo() const override { \
        return classInfo();                              \
    }
