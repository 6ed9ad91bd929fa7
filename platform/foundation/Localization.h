#pragma once
// Localised texts of a bundle: "<language>.lproj/<table>.json" (a JSON object
// of key to text) for the device's preferred language, then "Base.lproj".
#include <string>

namespace platform {

class Bundle;

// The text for `key` in `table`; `value` when no table has it (the key itself
// when `value` is empty too, unless `emptyWhenMissing`).
std::string localizedString(const Bundle& bundle, const std::string& key, const std::string& value = {},
                            const std::string& table = "Localizable", bool emptyWhenMissing = false);

}  // namespace platform
