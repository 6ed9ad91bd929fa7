/*
 * Binds the bundle name so that callers give just a key and a default.
 */
#include "points/PointsTexts.h"

#include "helpers/BundleTexts.h"

namespace quv::PointsTexts {

std::string text(const std::string& key, const std::string& defaultText) {
    return BundleTexts::text(kBundleName, key, defaultText);
}

}  // namespace quv::PointsTexts
