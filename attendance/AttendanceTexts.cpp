/*
 * Passes each text lookup to the shared bundle reader under the attendance bundle's name.
 */
#include "attendance/AttendanceTexts.h"

#include "helpers/BundleTexts.h"

namespace quv::AttendanceTexts {

std::string text(const std::string& key, const std::string& defaultText) {
    return BundleTexts::text(kBundleName, key, defaultText);
}

}  // namespace quv::AttendanceTexts
