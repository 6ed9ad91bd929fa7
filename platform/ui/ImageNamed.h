#pragma once
// Inside the framework: where the file for a named image is.
#include <filesystem>
#include <optional>
#include <string>

namespace platform::ui {

// The file for a picture name in the resource bundles, if there is one.
std::optional<std::filesystem::path> resolveNamedImage(const std::string& name);

}  // namespace platform::ui
