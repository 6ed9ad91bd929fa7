#pragma once
// The texts of the login screens, from the resource bundle "Login": its
// folder "<CFBundleName>.lproj" when the bundle has one, else its folder
// "Common.lproj" ("Localizable.json" in either, a JSON object of key to
// text). The edition is read at every call.
#include <filesystem>
#include <optional>
#include <string>

namespace quv::LoginTexts {

constexpr const char* kBundleName = "Login";
constexpr const char* kTableName = "Localizable";
constexpr const char* kCommonFolder = "Common";

// The folder the texts come from; nullopt when the bundle has neither.
std::optional<std::filesystem::path> textFolder();
// The key's text; the default when the folder lacks the key or there is no folder.
std::string text(const std::string& key, const std::string& defaultText);
// For the lookups that have no default: the key itself when the folder lacks
// it, and "" when there is no folder at all.
std::string textOrKey(const std::string& key);

}  // namespace quv::LoginTexts
