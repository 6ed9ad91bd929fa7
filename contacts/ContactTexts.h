#pragma once
// The texts of the contacts screens, from the resource bundle "Contacts":
// its folder "<CFBundleName>.lproj" when it has one, else "Common.lproj"
// ("Localizable.json", a JSON object of key to text). A key the bundle
// lacks, or a missing bundle, gives the screen's own text.
#include <string>

namespace quv::ContactTexts {

std::string text(const std::string& key, const std::string& fallback);

}  // namespace quv::ContactTexts
