#pragma once
// A dictionary wrapper that ignores nil values: the table code builds its
// column maps, conditions and row values in it.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quv {

class NSSafeMutableDictionary {
public:
    NSSafeMutableDictionary();
    ~NSSafeMutableDictionary();
    NSSafeMutableDictionary(const NSSafeMutableDictionary& other);
    NSSafeMutableDictionary& operator=(const NSSafeMutableDictionary& other);

    static std::shared_ptr<NSSafeMutableDictionary> dictionary();

    // Stores the pair; nil (nullopt) leaves the wrapper unchanged.
    void setObject(const std::optional<nlohmann::json>& value, const std::string& key);
    // The value, or nullopt.
    std::optional<nlohmann::json> objectForKey(const std::string& key) const;
    std::vector<std::string> allKeys() const;
    std::vector<nlohmann::json> allValues() const;
    void removeAllObjects();
    void removeObjectForKey(const std::string& key);
    // Adds every pair of a dictionary (a JSON object; anything else is ignored).
    void addEntriesFromDictionary(const nlohmann::json& dict);
    size_t count() const;

    // The wrapped dictionary (a JSON object), readable and replaceable.
    const nlohmann::json& dict() const;
    void setDict(const nlohmann::json& dict);

private:
    std::unique_ptr<nlohmann::json> dict_;
};

}  // namespace quv
