/*
 * Wraps one heap-allocated JSON value that stays an object: clearing and replacing change its
 * content, not the pointer. Lookups and lists hand out copies, while dict() returns a reference
 * that shows later changes and must not outlive the wrapper.
 */
#include "data/NSSafeMutableDictionary.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace quv {

NSSafeMutableDictionary::NSSafeMutableDictionary() : dict_(std::make_unique<json>(json::object())) {}
NSSafeMutableDictionary::~NSSafeMutableDictionary() = default;
NSSafeMutableDictionary::NSSafeMutableDictionary(const NSSafeMutableDictionary& other)
    : dict_(std::make_unique<json>(*other.dict_)) {}
NSSafeMutableDictionary& NSSafeMutableDictionary::operator=(const NSSafeMutableDictionary& other) {
    *dict_ = *other.dict_;
    return *this;
}

std::shared_ptr<NSSafeMutableDictionary> NSSafeMutableDictionary::dictionary() {
    return std::make_shared<NSSafeMutableDictionary>();
}

void NSSafeMutableDictionary::setObject(const std::optional<json>& value, const std::string& key) {
    // A JSON null is a value, not nullopt, so it is stored and counted.
    if (value) (*dict_)[key] = *value;
}

std::optional<json> NSSafeMutableDictionary::objectForKey(const std::string& key) const {
    auto it = dict_->find(key);
    if (it == dict_->end()) return std::nullopt;
    return *it;
}

std::vector<std::string> NSSafeMutableDictionary::allKeys() const {
    std::vector<std::string> keys;
    for (auto it = dict_->begin(); it != dict_->end(); ++it) keys.push_back(it.key());
    return keys;
}

// Walks in the same order as allKeys(), so the two lists match index by index while the dictionary
// is unchanged.
std::vector<json> NSSafeMutableDictionary::allValues() const {
    std::vector<json> values;
    for (const auto& value : *dict_) values.push_back(value);
    return values;
}

void NSSafeMutableDictionary::removeAllObjects() {
    *dict_ = json::object();
}

void NSSafeMutableDictionary::removeObjectForKey(const std::string& key) {
    // Erasing an absent key does nothing.
    dict_->erase(key);
}

void NSSafeMutableDictionary::addEntriesFromDictionary(const json& dict) {
    if (!dict.is_object()) return;
    // Incoming values win: {"a":1} given {"a":2,"b":3} becomes {"a":2,"b":3}.
    for (auto it = dict.begin(); it != dict.end(); ++it) (*dict_)[it.key()] = it.value();
}

size_t NSSafeMutableDictionary::count() const {
    return dict_->size();
}

const json& NSSafeMutableDictionary::dict() const {
    return *dict_;
}

// Anything but an object empties the wrapper, whereas addEntriesFromDictionary leaves it as it
// was.
void NSSafeMutableDictionary::setDict(const json& dict) {
    *dict_ = dict.is_object() ? dict : json::object();
}

}  // namespace quv
