/*
 * Converts between 16-bit mono samples and narrow-band AMR, one frame of kFrameSamples at a time,
 * with the opencore-amrnb codec. Encoding checks the WAV format and does no resampling or mixing.
 * Decoding walks the data twice: amrFrameCount checks the header and the frame sizes, then
 * amrToWav relies on that count to size its output and step through the frames. Failures return
 * nullopt with a reason in `why`, when the caller gave one.
 */
#include "input/VoiceConverter.h"

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

#include <array>
#include <memory>

#include "platform/devices/Wav.h"

namespace quv {
namespace {

// Header byte included, by the frame's mode (bits 6 to 3 of the header).
constexpr std::array<size_t, 16> kAmrFrameSizes = {13, 14, 16, 18, 20, 21, 27, 32, 6, 0, 0, 0, 0, 0, 0, 1};
// One header byte and 31 bytes of speech, the size of an MR122 frame; used just to reserve space.
constexpr size_t kEncodedFrameBytes = 32;

// T has to be named at the call, since it appears in the return type alone.
template <class T>
std::optional<T> voiceRefused(std::string* why, const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
}

// Holds the codec state for the whole clip, as each frame is coded from what came before it, and
// frees it on every way out.
struct EncoderState {
    void* state = Encoder_Interface_init(0);
    ~EncoderState() {
        if (state) Encoder_Interface_exit(state);
    }
};

struct DecoderState {
    void* state = Decoder_Interface_init();
    ~DecoderState() {
        if (state) Decoder_Interface_exit(state);
    }
};

}  // namespace

// A header of 0x3C gives mode 7 and so 32 bytes; 0x7C gives mode 15, a lone header byte. 0 marks a
// mode that has no size here.
size_t VoiceConverter::amrFrameSize(uint8_t header) {
    return kAmrFrameSizes[(header >> 3) & 0x0F];
}

std::string VoiceConverter::encodeSamples(const std::vector<int16_t>& samples) {
    // Rounded up, so a partial last frame is still encoded, padded with silence by the fill below.
    // No samples give no frames, and the result is the file header alone.
    const size_t frames = (samples.size() + kFrameSamples - 1) / kFrameSamples;
    std::string out(kAmrMagic);
    out.reserve(kAmrMagic.size() + frames * kEncodedFrameBytes);
    EncoderState encoder;
    std::array<int16_t, kFrameSamples> frame{};
    std::array<unsigned char, 64> encoded{};
    for (size_t f = 0; f < frames; ++f) {
        frame.fill(0);
        const size_t begin = f * kFrameSamples;
        for (size_t i = 0; i < kFrameSamples && begin + i < samples.size(); ++i) frame[i] = samples[begin + i];
        const int written = Encoder_Interface_Encode(encoder.state, MR122, frame.data(), encoded.data(), 0);
        if (written > 0) out.append(reinterpret_cast<const char*>(encoded.data()), static_cast<size_t>(written));
    }
    return out;
}

std::optional<std::string> VoiceConverter::wavToAmr(std::string_view wav, std::string* why) {
    const auto audio = platform::wav::read(wav, why);
    if (!audio) return std::nullopt;
    const auto& f = audio->format;
    if (f.audioFormat != 1) return voiceRefused<std::string>(why, "the WAV samples are not PCM");
    if (f.channels != 1) return voiceRefused<std::string>(why, "the WAV is not mono");
    if (f.sampleRate != kSampleRate) return voiceRefused<std::string>(why, "the WAV is not sampled at 8000 Hz");
    if (f.bitsPerSample != 16) return voiceRefused<std::string>(why, "the WAV samples are not 16-bit");
    return encodeSamples(audio->samples16());
}

std::optional<size_t> VoiceConverter::amrFrameCount(std::string_view amr, std::string* why) {
    // Tested ahead of the plain header, so that these two kinds get a reason of their own.
    if (amr.starts_with("#!AMR-WB")) return voiceRefused<size_t>(why, "a wide-band AMR file");
    if (amr.starts_with("#!AMR_MC")) return voiceRefused<size_t>(why, "a multi-channel AMR file");
    if (!amr.starts_with(kAmrMagic)) return voiceRefused<size_t>(why, "no AMR header");
    size_t at = kAmrMagic.size();
    size_t frames = 0;
    while (at < amr.size()) {
        const size_t size = amrFrameSize(static_cast<uint8_t>(amr[at]));
        // A size of 0 would also leave `at` where it is and the loop without an end.
        if (size == 0) return voiceRefused<size_t>(why, "a frame of a mode AMR files never carry");
        // `at` is below the length here, so the subtraction cannot wrap around.
        if (size > amr.size() - at) return voiceRefused<size_t>(why, "the last frame is cut short");
        // This limit also bounds the sample buffer that amrToWav allocates from the count.
        if (++frames > kMaxFrames) return voiceRefused<size_t>(why, "too many frames");
        at += size;
    }
    return frames;
}

std::optional<std::string> VoiceConverter::amrToWav(std::string_view amr, std::string* why) {
    const auto frames = amrFrameCount(amr, why);
    if (!frames) return std::nullopt;
    // Every frame fills kFrameSamples samples, even one without speech data, so the clip keeps its
    // timing. A file with a header and no frames gives a WAV with no samples.
    std::vector<int16_t> samples(*frames * kFrameSamples);
    DecoderState decoder;
    size_t at = kAmrMagic.size();
    // Each frame, whole as the count above vouched, goes to the decoder in a
    // buffer of the largest frame's size, so it can never read past it.
    std::array<unsigned char, 64> frame{};
    for (size_t f = 0; f < *frames; ++f) {
        const size_t size = amrFrameSize(static_cast<uint8_t>(amr[at]));
        // Clears what a longer frame before this one left behind its end.
        frame.fill(0);
        amr.copy(reinterpret_cast<char*>(frame.data()), size, at);
        Decoder_Interface_Decode(decoder.state, frame.data(), samples.data() + f * kFrameSamples, 0);
        at += size;
    }
    return platform::wav::write(samples, kSampleRate);
}

}  // namespace quv
