#include "login/LoginTexts.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"

namespace quv::LoginTexts {

namespace {

// The key's text in the folder's table; nullopt when the table or the key is missing.
std::optional<std::string> loginTextInFolder(const std::filesystem::path& folder, const std::string& key) {
    auto bytes = platform::sandbox::readFile(folder / (std::string(kTableName) + ".json"));
    if (!bytes) return std::nullopt;
    const nlohmann::json texts = nlohmann::json::parse(*bytes, nullptr, false);
    if (!texts.is_object()) return std::nullopt;
    auto it = texts.find(key);
    if (it == texts.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

std::optional<std::filesystem::path> textFolder() {
    auto bundle = platform::Bundle::named(kBundleName);
    if (!bundle) return std::nullopt;
    const std::string edition = platform::Bundle::main().bundleName();
    std::error_code error;
    // The edition's own folder; a name that is not a plain folder name never is one.
    if (!edition.empty() && edition.find('/') == std::string::npos && edition != "." && edition != "..") {
        auto own = bundle->resourcePath() / (edition + ".lproj");
        if (std::filesystem::is_directory(own, error)) return own;
    }
    auto common = bundle->resourcePath() / (std::string(kCommonFolder) + ".lproj");
    if (std::filesystem::is_directory(common, error)) return common;
    return std::nullopt;
}

std::string text(const std::string& key, const std::string& defaultText) {
    auto folder = textFolder();
    if (!folder) return defaultText;
    return loginTextInFolder(*folder, key).value_or(defaultText);
}

std::string textOrKey(const std::string& key) {
    auto folder = textFolder();
    if (!folder) return {};
    return loginTextInFolder(*folder, key).value_or(key);
}

}  // namespace quv::LoginTexts
