// A voice clip of one minute (8000 Hz, 16-bit mono, a voice-like signal):
// the recorder's WAV encoded to AMR and an AMR file decoded back to WAV,
// against the clip's own length (the baseline: real time), in one run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchRounds.h"
#include "bench/BenchTiming.h"
#include "input/VoiceConverter.h"
#include "platform/devices/Wav.h"

namespace voice_clip_bench {

namespace {

using quv::bench::millisFor;

const int kVoiceSeconds = quv::bench::sized(60, 2);
const int kVoiceRounds = quv::bench::sized(5, 1);

// Vowel-like tones whose pitch and loudness wander, with a little noise and
// pauses, so the encoder works as it does on speech rather than on silence.
std::vector<int16_t> voiceLikeSamples(int seconds) {
    constexpr double kPi = 3.14159265358979323846;
    const int count = seconds * quv::VoiceConverter::kSampleRate;
    std::vector<int16_t> samples(static_cast<size_t>(count));
    uint32_t noise = 12345;
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / quv::VoiceConverter::kSampleRate;
        const double pitch = 140 + 40 * std::sin(2 * kPi * 0.7 * t);
        phase += 2 * kPi * pitch / quv::VoiceConverter::kSampleRate;
        const double syllable = std::max(0.0, std::sin(2 * kPi * 3.1 * t));
        const double pause = std::fmod(t, 4.0) < 3.4 ? 1.0 : 0.05;
        noise = noise * 1664525u + 1013904223u;
        const double hiss = (static_cast<double>(noise >> 16) / 65536.0 - 0.5) * 0.04;
        const double value =
            (0.5 * std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase)) * syllable * pause + hiss;
        samples[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(value * 12000));
    }
    return samples;
}

using quv::bench::medianOf;

}  // namespace

QUV_BENCHMARK(voice_clip) {
    const std::string wav = platform::wav::write(voiceLikeSamples(kVoiceSeconds), quv::VoiceConverter::kSampleRate);
    const auto amr = quv::VoiceConverter::wavToAmr(wav);
    if (!amr) return 1;
    std::vector<double> encode, decode;
    size_t checksum = 0;
    for (int round = 0; round < kVoiceRounds; ++round) {
        encode.push_back(millisFor([&] { checksum += quv::VoiceConverter::wavToAmr(wav).value_or("").size(); }));
        decode.push_back(millisFor([&] { checksum += quv::VoiceConverter::amrToWav(*amr).value_or("").size(); }));
    }
    const double clip = kVoiceSeconds * 1000.0;
    const double e = medianOf(encode), d = medianOf(decode);
    std::printf("a voice clip of %d s: WAV %zu bytes, AMR %zu bytes; %d rounds (medians; checksum %zu)\n",
                kVoiceSeconds, wav.size(), amr->size(), kVoiceRounds, checksum);
    std::printf("clip length (baseline):   %.0f ms, 1.0000\n", clip);
    std::printf("encode WAV to AMR:        %.1f ms, ratio %.4f (%.0f times real time)\n", e, e / clip, clip / e);
    std::printf("decode AMR to WAV:        %.1f ms, ratio %.4f (%.0f times real time)\n", d, d / clip, clip / d);
    return 0;
}

}  // namespace voice_clip_bench
