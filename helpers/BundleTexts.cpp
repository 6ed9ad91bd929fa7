/*
 * Looks one text up in a bundle's JSON file, which is read and parsed anew at each call, so
 * nothing is kept between calls.
 */
#include "helpers/BundleTexts.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"

namespace quv::BundleTexts {

std::string text(const std::string& bundleName, const std::string& key, const std::string& defaultText) {
    auto bundle = platform::Bundle::named(bundleName);
    if (!bundle) return defaultText;
    const std::string edition = platform::Bundle::main().bundleName();
    // Only a plain folder name can be the edition's own folder.
    const bool plainName =
        !edition.empty() && edition.find('/') == std::string::npos && edition != "." && edition != "..";
    std::error_code error;
    std::filesystem::path folder = bundle->resourcePath() / (edition + ".lproj");
    // The folder is chosen once, before the key is looked up: a key that the edition's own file
    // lacks gives the default and is not sought in "Common.lproj".
    if (!plainName || !std::filesystem::is_directory(folder, error)) folder = bundle->resourcePath() / "Common.lproj";
    const std::optional<std::string> bytes = platform::sandbox::readFile(folder / "Localizable.json");
    if (!bytes) return defaultText;
    const nlohmann::json texts = nlohmann::json::parse(*bytes, nullptr, false);
    // With exceptions off, bytes that are not JSON parse to a discarded value, which is no object
    // either.
    if (!texts.is_object()) return defaultText;
    const auto found = texts.find(key);
    if (found == texts.end() || !found->is_string()) return defaultText;
    return found->get<std::string>();
}

}  // namespace quv::BundleTexts
