/*
 * Looks every key up in one fixed bundle, with the caller's text as the fallback.
 */
#include "messages/MessagesTexts.h"

#include "helpers/BundleTexts.h"

namespace quv::MessagesTexts {

std::string text(const std::string& key, const std::string& defaultText) {
    return BundleTexts::text(kBundleName, key, defaultText);
}

}  // namespace quv::MessagesTexts
