// Scanned QR texts through the classifier on a screen of every type and
// through the class-code reader, with the properties of readQrText.
#include "tests/fuzz/Readers.h"
#include "tests/fuzz/entry/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quv::fuzz::setUpOnce();
    quv::fuzz::Quiet quiet;
    const std::string broken = quv::test::readQrText(quv::fuzz::text(data, size));
    quv::fuzz::require(broken.empty(), broken.c_str());
    return 0;
}
