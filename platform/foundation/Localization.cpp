/*
 * Finds a text by trying the preferred language's table and then the Base table, and falls back to
 * the caller's default or the key. Tables are read and parsed again on each lookup.
 */
#include "platform/foundation/Localization.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Sandbox.h"

namespace platform {
namespace {

// Each failure, from a missing file to an entry that is not a text, gives nullopt, so the caller
// simply moves on to the next language.
std::optional<std::string> lookUp(const Bundle& bundle, const std::string& language, const std::string& table,
                                  const std::string& key) {
    auto path = bundle.pathForResource(language + ".lproj/" + table, "json");
    if (!path) return std::nullopt;
    auto bytes = sandbox::readFile(*path);
    if (!bytes) return std::nullopt;
    nlohmann::json texts = nlohmann::json::parse(*bytes, nullptr, false);
    if (!texts.is_object()) return std::nullopt;
    auto it = texts.find(key);
    if (it == texts.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

std::string localizedString(const Bundle& bundle, const std::string& key, const std::string& value,
                            const std::string& table, bool emptyWhenMissing) {
    for (const std::string& language : {Device::current()->preferredLanguage(), std::string("Base")}) {
        // An empty text that is present counts as found and ends the search.
        if (auto text = lookUp(bundle, language, table, key)) return *text;
    }
    if (!value.empty() || emptyWhenMissing) return value;
    return key;
}

}  // namespace platform
