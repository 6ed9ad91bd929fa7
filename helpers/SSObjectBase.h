#pragma once
// Model bases of the feature screens that keep server replies in small
// models filled from a reply dictionary and saved to files (feedback, points
// details and rules, pop-up notices, payments, service projects).
//
// `SSObjectBase` archives its fields (keyed archiving) and saves itself to a
// file. `JZBaseModle` fills its fields leniently from a dictionary: a key
// that is missing, or a value that does not fit, leaves the field as it is;
// the reply keys "id", "description" and "default" fill the fields
// "base_id", "base_description" and "base_default". Subclasses describe their
// fields once (data/ModelFields.h), all optional:
//
//   class ProblemModel : public JZBaseModle {
//   public:
//       std::optional<std::string> base_id;
//       std::optional<std::string> title;
//       QUV_JZ_MODEL(ProblemModel, JZBaseModle)
//   };
//   QUV_MODEL_FIELDS(ProblemModel) {
//       m.allOptional();
//       m.field("base_id", &ProblemModel::base_id);
//       m.field("title", &ProblemModel::title);
//   }
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "data/BaseModel.h"
#include "platform/foundation/KeyedArchiver.h"

namespace quv {

class SSObjectBase : public Model {
public:
    int64_t tag = 0;

    template <class T>
    static std::shared_ptr<T> create() {
        return std::make_shared<T>();
    }
    // Writes the object as a keyed archive; YES on success.
    bool saveToFile(const std::filesystem::path& path) const;
    // The object archived in the file; nullptr when it is missing or unreadable.
    template <class T>
    static std::shared_ptr<T> loadFromFile(const std::filesystem::path& path) {
        return platform::KeyedArchiver::unarchiveFromFile<T>(path);
    }

    QUV_MODEL(SSObjectBase, Model)
};

class JZBaseModle : public SSObjectBase {
public:
    // A model of class T filled from a dictionary.
    template <class T>
    static std::shared_ptr<T> init(const nlohmann::json& dictionary) {
        auto model = std::make_shared<T>();
        model->setAttributes(dictionary);
        return model;
    }
    void loadData(const nlohmann::json& dictionary) { setAttributes(dictionary); }
    // Fills the fields present in the dictionary; others keep their values.
    void setAttributes(const nlohmann::json& dictionary);

    // properties_aps of the model.
    nlohmann::json getObjDictionary() const;
    // The JSON text of getObjDictionary.
    std::string getObjJsonStr() const;
    // A new, empty model of the same class.
    virtual std::shared_ptr<JZBaseModle> copyWithZone() const = 0;

    QUV_MODEL(JZBaseModle, SSObjectBase)
};

namespace NSObjectHelper {
// A dictionary of a model's set fields under their field names: texts,
// numbers and booleans as they are, lists and dictionaries only when not
// empty, nested models as their dictionaries.
nlohmann::json properties_aps(const Model& model);
}  // namespace NSObjectHelper

}  // namespace quv

// QUV_MODEL for JZBaseModle subclasses, with their copyWithZone.
#define QUV_JZ_MODEL(Class, Base)                                       \
    QUV_MODEL(Class, Base)                                              \
    std::shared_ptr<::quv::JZBaseModle> copyWithZone() const override { \
        return std::make_shared<Class>();                               \
    }
