/*
 * Looks up a notice text in the kBundleName bundle, with the caller's default.
 */
#include "notifications/NoticeTexts.h"

#include "helpers/BundleTexts.h"

namespace quv::NoticeTexts {

std::string text(const std::string& key, const std::string& defaultText) {
    return BundleTexts::text(kBundleName, key, defaultText);
}

}  // namespace quv::NoticeTexts
