// The readers of the stand-alone statistics libraries: online-parameter
// replies, log files read back and the probe library's Base64, on a phone
// whose system reads JSON.
#include "platform/foundation/Device.h"
#include "tests/fuzz/Readers.h"
#include "tests/fuzz/entry/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quv::fuzz::setUpOnce();
    static const bool phone = [] {
        platform::Device::setProviderForTesting(std::make_shared<platform::FixedDevice>(
            platform::DeviceFacts{.systemVersion = "9.3.5", .model = "iPhone"}));
        return true;
    }();
    (void)phone;
    quv::fuzz::Quiet quiet;
    const std::string broken = quv::test::readStatisticsLibraryTexts(quv::fuzz::text(data, size));
    quv::fuzz::require(broken.empty(), broken.c_str());
    return 0;
}
