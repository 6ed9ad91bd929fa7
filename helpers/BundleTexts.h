#pragma once
// The texts of a resource bundle: its folder "<CFBundleName>.lproj" when it
// has one (a plain folder name only), else "Common.lproj", each holding
// "Localizable.json", a JSON object of key to text. A missing bundle,
// folder, file or key, or a value that is not a string, gives the default.
// The edition is read at every call.
#include <string>

namespace quv::BundleTexts {

std::string text(const std::string& bundleName, const std::string& key, const std::string& defaultText);

}  // namespace quv::BundleTexts
