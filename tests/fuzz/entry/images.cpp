// Picture decoding: PNG, JPEG with its EXIF orientation, GIF.
#include "platform/ui/Image.h"
#include "tests/fuzz/entry/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quv::fuzz::setUpOnce();
    quv::fuzz::Quiet quiet;
    if (auto image = platform::ui::Image::fromData(quv::fuzz::text(data, size))) {
        auto points = image->size();
        quv::fuzz::require(points.width >= 0 && points.height >= 0, "a decoded picture has a size");
    }
    return 0;
}
