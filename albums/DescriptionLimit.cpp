/*
 * Cuts a description to its limit, words the counter and reports the input language, keeping no
 * state between calls.
 */
#include "albums/DescriptionLimit.h"

#include <algorithm>

#include "platform/foundation/Device.h"
#include "platform/foundation/Text.h"

namespace quv::DescriptionLimit {

std::string limited(const std::string& text, bool composing, const std::string& language) {
    if (language == kSimplifiedChinese && composing) return text;
    if (platform::text::utf16Length(text) <= kMostUnits) return text;
    // The limit counts UTF-16 units but substr counts bytes: 15 Chinese characters take 45 bytes
    // in UTF-8.
    return text.substr(0, platform::text::byteOffsetForUtf16(text, kMostUnits));
}

std::string counter(size_t units) {
    return "限定字符 " + std::to_string(std::min(units, kMostUnits)) + "/" + std::to_string(kMostUnits);
}

std::string inputLanguage() {
    auto device = platform::Device::current();
    return device ? device->preferredLanguage() : std::string(kSimplifiedChinese);
}

}  // namespace quv::DescriptionLimit
