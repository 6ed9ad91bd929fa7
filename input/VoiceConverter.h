#pragma once
// Voice between the recorder's WAV and the AMR files that clips travel as.
//
// wavToAmr takes only a RIFF/WAVE file of 16-bit PCM, mono, 8000 Hz and
// encodes it in 160-sample frames at 12.2 kbit/s without discontinuous
// transmission: "#!AMR\n" and one 32-byte frame per 20 ms, a last partial
// frame padded with silence. amrToWav decodes an AMR file into a WAV file
// with the 44-byte header, after checking every byte the decoder would read:
// the single-channel narrow-band magic, each frame's mode (0 to 7, 8 or 15)
// with its whole size, at most kMaxFrames frames. Failures come back as
// nullopt with the reason, never as a crash or a read past the bytes.
// Thread-safe: every call has a codec state of its own.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quv {

class VoiceConverter {
public:
    static constexpr std::string_view kAmrMagic{"#!AMR\n", 6};
    static constexpr int kSampleRate = 8000;
    static constexpr size_t kFrameSamples = 160;
    // 10 minutes of clip.
    static constexpr size_t kMaxFrames = 30000;

    static std::optional<std::string> wavToAmr(std::string_view wav, std::string* why = nullptr);
    static std::optional<std::string> amrToWav(std::string_view amr, std::string* why = nullptr);

    // 16-bit samples at 8000 Hz to AMR (12.2 kbit/s, no DTX).
    static std::string encodeSamples(const std::vector<int16_t>& samples);
    // The number of frames of a valid AMR file; nullopt (and why) otherwise.
    static std::optional<size_t> amrFrameCount(std::string_view amr, std::string* why = nullptr);
    // Bytes of a frame with this header byte, header included; 0 for a mode
    // the files never carry (9 to 14).
    static size_t amrFrameSize(uint8_t header);
};

}  // namespace quv
