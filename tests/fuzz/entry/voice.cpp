// Voice files: a WAV the converter accepts becomes a valid AMR file, and an
// AMR file it accepts decodes to 160 samples a frame behind a 44-byte header.
#include "input/VoiceConverter.h"
#include "tests/fuzz/entry/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quv::fuzz::setUpOnce();
    const std::string bytes = quv::fuzz::text(data, size);
    if (auto amr = quv::VoiceConverter::wavToAmr(bytes)) {
        quv::fuzz::require(quv::VoiceConverter::amrFrameCount(*amr).has_value(), "an encoded WAV is valid AMR");
    }
    if (auto frames = quv::VoiceConverter::amrFrameCount(bytes)) {
        auto wav = quv::VoiceConverter::amrToWav(bytes);
        quv::fuzz::require(wav && wav->size() == 44 + *frames * 320, "valid AMR decodes to its frames");
    }
    return 0;
}
