// Percent escapes and the texts around them: the parameters of a link, the
// control characters taken out of a reply, tags stripped from a text.
#include <nlohmann/json.hpp>

#include "data/NetworkHelper.h"
#include "platform/foundation/Text.h"
#include "tests/fuzz/entry/FuzzSetup.h"
#include "utilities/NSStringCategory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quv::fuzz::setUpOnce();
    const std::string text = quv::fuzz::text(data, size);
    // A link of UTF-8 text gives parameters of UTF-8 text.
    auto parameters = quv::NSStringTzUrl::UrlParametersToDictionary(text);
    if (parameters && platform::text::isValidUtf8(text)) {
        for (const auto& [key, value] : parameters->items()) {
            quv::fuzz::require(platform::text::isValidUtf8(key), "decoded names are UTF-8");
            if (value.is_string()) {
                quv::fuzz::require(platform::text::isValidUtf8(value.get<std::string>()), "decoded values are UTF-8");
            }
        }
    }
    quv::NetworkHelper::removeUnescapedCharacter(text);
    quv::NSStringCategory::stringByConvertingHTMLToPlain(text, data[0] & 1);
    return 0;
}
