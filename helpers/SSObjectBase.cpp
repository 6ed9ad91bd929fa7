#include "helpers/SSObjectBase.h"

#include <nlohmann/json.hpp>

#include "data/ModelFields.h"
#include "platform/foundation/JsonScalars.h"

namespace quv {

namespace {

// Reply keys that fill prefixed fields, which their plain names cannot be.
const std::pair<const char*, const char*> kPrefixedKeys[] = {
    {"base_id", "id"},
    {"base_description", "description"},
    {"base_default", "default"},
};

}  // namespace

QUV_MODEL_FIELDS(SSObjectBase) {
    m.allOptional();
    m.field("tag", &SSObjectBase::tag);
}

QUV_MODEL_FIELDS(JZBaseModle) {
    m.allOptional();
    // Nested models read from a dictionary follow the same key rule.
    m.keyMapper([](const std::string& property) -> std::optional<std::string> {
        for (const auto& [field, key] : kPrefixedKeys) {
            if (property == field) return std::string(key);
        }
        return std::nullopt;
    });
}

bool SSObjectBase::saveToFile(const std::filesystem::path& path) const {
    return platform::KeyedArchiver::archiveToFile(*this, path);
}

void JZBaseModle::setAttributes(const nlohmann::json& dictionary) {
    if (!dictionary.is_object()) return;
    const ModelInfo& info = modelInfo();
    for (const FieldInfo& field : info.fields()) {
        auto it = dictionary.find(info.jsonKeyFor(field));
        if (it == dictionary.end() || it->is_null()) continue;
        bool prefixed = false;
        for (const auto& entry : kPrefixedKeys) prefixed = prefixed || field.name == entry.first;
        if (prefixed && !it->is_string() && !it->is_number()) continue;
        nlohmann::json value = *it;
        // A number becomes the text of its integer value, all 64 bits of it;
        // a number beyond them is an unreadable value.
        if (prefixed && it->is_number()) {
            if (it->is_number_unsigned()) {
                value = std::to_string(it->get<uint64_t>());
            } else if (auto whole = platform::json_scalars::int64Of(*it)) {
                value = std::to_string(*whole);
            } else {
                continue;
            }
        }
        // A value that does not convert leaves the field as it was.
        std::string error;
        field.ops->fromJson(*this, value, error);
    }
}

nlohmann::json JZBaseModle::getObjDictionary() const {
    return NSObjectHelper::properties_aps(*this);
}

std::string JZBaseModle::getObjJsonStr() const {
    return getObjDictionary().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json NSObjectHelper::properties_aps(const Model& model) {
    nlohmann::json out = nlohmann::json::object();
    for (const FieldInfo& field : model.modelInfo().fields()) {
        if (!field.ops->isSet(model)) continue;
        nlohmann::json value = field.ops->toJson(model);
        if (value.is_null()) continue;
        if ((value.is_array() || value.is_object()) && value.empty()) continue;
        out[field.name] = std::move(value);
    }
    return out;
}

}  // namespace quv
