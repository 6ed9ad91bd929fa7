/*
 * Fixes the BundleTexts lookup to "Contacts", so callers give only key and fallback.
 */
#include "contacts/ContactTexts.h"

#include "helpers/BundleTexts.h"

namespace quv::ContactTexts {

std::string text(const std::string& key, const std::string& fallback) {
    return BundleTexts::text("Contacts", key, fallback);
}

}  // namespace quv::ContactTexts
