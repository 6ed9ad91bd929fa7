#include "contacts/ContactTexts.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"

namespace quv::ContactTexts {

std::string text(const std::string& key, const std::string& fallback) {
    auto bundle = platform::Bundle::named("Contacts");
    if (!bundle) return fallback;
    const std::string edition = platform::Bundle::main().bundleName();
    std::vector<std::filesystem::path> folders;
    // Only a plain folder name can be the edition's own folder.
    if (!edition.empty() && edition.find('/') == std::string::npos && edition != "." && edition != "..")
        folders.push_back(bundle->resourcePath() / (edition + ".lproj"));
    folders.push_back(bundle->resourcePath() / "Common.lproj");
    for (const auto& folder : folders) {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) continue;
        auto bytes = platform::sandbox::readFile(folder / "Localizable.json");
        const nlohmann::json texts = bytes ? nlohmann::json::parse(*bytes, nullptr, false) : nlohmann::json();
        auto it = texts.is_object() ? texts.find(key) : texts.end();
        return it != texts.end() && it->is_string() ? it->get<std::string>() : fallback;
    }
    return fallback;
}

}  // namespace quv::ContactTexts
