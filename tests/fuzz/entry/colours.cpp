// Colours from hexadecimal texts. An opaque colour read from a text reads
// back from its own hexadecimal text.
#include "helpers/UIViewCategory.h"
#include "platform/ui/Color.h"
#include "tests/fuzz/entry/FuzzSetup.h"
#include "utilities/TzStaticHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quv::fuzz::setUpOnce();
    const std::string text = quv::fuzz::text(data, size);
    if (auto colour = platform::ui::Color::fromHexString(text); colour && colour->a == 1) {
        quv::fuzz::require(platform::ui::Color::fromHexString(colour->hexString()) == colour,
                           "a colour reads back from its text");
    }
    quv::UIColorCategory::colorWithHexadecimal(text);
    quv::TzStaticHelper::stringToHex(text);
    return 0;
}
