#pragma once
// Reads XML property lists ("<plist><array>...</array></plist>") into JSON
// values: dict -> object, array -> array, string/key -> text, integer,
// real, true/false, date -> text, data -> Base64 text as it stands.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::propertylist {

// nullopt for anything that is not a well-formed XML property list (never
// crashes or reads past the text; nesting is limited to 256 levels).
std::optional<nlohmann::json> parse(std::string_view xml);
std::optional<nlohmann::json> parseFile(const std::filesystem::path& path);

}  // namespace platform::propertylist
