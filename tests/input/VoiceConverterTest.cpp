/*
 * Checks the conversion between 8 kHz mono 16-bit WAV and AMR, in both directions and on malformed
 * input. Small builders put files together byte by byte, so a case can break one field and leave
 * the rest in order. The sizes follow from the frame: 160 samples, or 320 bytes of WAV data,
 * become 32 bytes of AMR at the rate the encoder uses. The AMR magic takes 6 bytes and the WAV
 * header 44.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "input/VoiceConverter.h"
#include "platform/devices/Wav.h"
#include "tests/input/VoiceSignals.h"

using quv::VoiceConverter;
using quv::test::dominantFrequency;
using quv::test::rms;
using quv::test::sineSamples;

namespace {

// A WAV file with a format chunk of our choosing.
std::string wavWithFormat(int format, int channels, int rate, int bits, size_t dataBytes) {
    // Writes the lowest byte first, as WAV wants: 640 in four bytes is 80 02 00 00.
    auto put = [](std::string& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8 bytes, so of the 44-byte header 36 are counted.
    put(out, static_cast<uint32_t>(36 + dataBytes), 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, format, 2);
    put(out, channels, 2);
    put(out, rate, 4);
    // Bytes per second, then bytes per sample across channels: 8000 Hz mono at 16 bits gives 16000
    // and 2.
    put(out, rate * channels * bits / 8, 4);
    put(out, channels * bits / 8, 2);
    put(out, bits, 2);
    out += "data";
    put(out, static_cast<uint32_t>(dataBytes), 4);
    out += std::string(dataBytes, '\x10');
    return out;
}

std::string amrOf(std::initializer_list<std::string> frames) {
    std::string out(VoiceConverter::kAmrMagic);
    for (const auto& frame : frames) out += frame;
    return out;
}

// The first byte holds the mode from bit 3 up, with bit 2 set: mode 7 gives 7 * 8 + 4 = 0x3C. size
// counts this byte, so it must be at least 1. It is not matched to the mode, which lets a case
// build a cut frame.
std::string amrFrame(int mode, size_t size) {
    std::string frame(size, '\x5A');
    frame[0] = static_cast<char>((mode << 3) | 4);
    return frame;
}

}  // namespace

TEST(VoiceConverter, ASineRoundTripsThroughAmrAtTwelvePointTwoKilobits) {
    const auto input = sineSamples(440, 3.0);
    const auto amr = VoiceConverter::wavToAmr(platform::wav::write(input, 8000));
    ASSERT_TRUE(amr);
    // Three seconds are 24000 samples, or 150 frames of 160.
    ASSERT_EQ(amr->size(), 6 + 150 * 32u);
    EXPECT_EQ(amr->substr(0, 6), "#!AMR\n");
    // Each frame starts with the byte for mode 7, the 12.2 kbit/s mode.
    for (size_t f = 0; f < 150; ++f) ASSERT_EQ(static_cast<uint8_t>((*amr)[6 + f * 32]), 0x3C) << "frame " << f;

    const auto wav = VoiceConverter::amrToWav(*amr);
    ASSERT_TRUE(wav);
    ASSERT_EQ(wav->size(), 44 + 24000 * 2u);
    const auto decoded = platform::wav::read(*wav);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->format, (platform::wav::Format{1, 1, 8000, 16}));
    const auto samples = decoded->samples16();
    ASSERT_EQ(samples.size(), 24000u);
    EXPECT_EQ(dominantFrequency(samples), 440);
    // AMR is lossy, so only pitch and loudness are compared; 3 dB is a factor of about 1.4 either
    // way.
    const double gainDb = 20 * std::log10(rms(samples) / rms(input));
    EXPECT_LE(std::fabs(gainDb), 3.0) << gainDb << " dB";
}

TEST(VoiceConverter, ALastPartialFrameIsPaddedAndAnEmptyRecordingGivesTheHeaderOnly) {
    struct Case {
        size_t samples;
        size_t frames;
    } cases[] = {{.samples = 0, .frames = 0},
                 {.samples = 1, .frames = 1},
                 {.samples = 160, .frames = 1},
                 {.samples = 161, .frames = 2},
                 {.samples = 8000, .frames = 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.samples);
        // The counts are turned into seconds at 8000 Hz: 161 samples are one more than a frame
        // holds, so they need a second, padded one.
        const auto amr = VoiceConverter::wavToAmr(platform::wav::write(sineSamples(300, c.samples / 8000.0), 8000));
        ASSERT_TRUE(amr);
        EXPECT_EQ(amr->size(), 6 + c.frames * 32);
        EXPECT_EQ(VoiceConverter::amrFrameCount(*amr), c.frames);
    }
}

TEST(VoiceConverter, RefusesWavFilesOfAnotherFormatOrWithSizesPastTheEnd) {
    const std::string good = platform::wav::write(sineSamples(440, 0.1), 8000);
    std::string riffPastEnd = good, dataPastEnd = good, cut = good.substr(0, 30);
    // Byte 4 is the lowest of the RIFF size. The file has 1600 data bytes, so the size goes from
    // 1636 (0x664) to 1663 (0x67F), only 27 past the end.
    riffPastEnd[4] = '\x7F';
    // Byte 41 is the second of the data size, which goes from 1600 (0x640) to 32576 (0x7F40).
    dataPastEnd[41] = '\x7F';
    // The sizes in this file are right, 4 + 8 + 8 = 20 in all, so only the missing format chunk
    // can be the reason to refuse it.
    std::string dataFirst = "RIFF";
    dataFirst +=
        std::string("\x14\x00\x00\x00", 4) + "WAVEdata" + std::string("\x08\x00\x00\x00", 4) + std::string(8, '\0');
    struct Case {
        const char* name;
        std::string wav;
    } cases[] = {
        {.name = "stereo", .wav = wavWithFormat(1, 2, 8000, 16, 640)},
        {.name = "44.1 kHz", .wav = wavWithFormat(1, 1, 44100, 16, 640)},
        {.name = "8-bit", .wav = wavWithFormat(1, 1, 8000, 8, 640)},
        {.name = "float samples", .wav = wavWithFormat(3, 1, 8000, 32, 640)},
        {.name = "RIFF size past the end", .wav = riffPastEnd},
        {.name = "data size past the end", .wav = dataPastEnd},
        {.name = "cut inside the header", .wav = cut},
        {.name = "data before format", .wav = dataFirst},
        {.name = "an AMR file", .wav = amrOf({amrFrame(7, 32)})},
        {.name = "empty", .wav = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(VoiceConverter::wavToAmr(c.wav, &why));
        EXPECT_FALSE(why.empty());
    }
    // Chunks the converter does not know are stepped over.
    std::string withList = good;
    // The length is given because the text contains zero bytes, at the first of which the string
    // would otherwise end.
    const std::string list = std::string("LIST\x04\x00\x00\x00INFO", 12);
    // Offset 36 is where the data chunk begins, after 12 bytes of RIFF header and 24 of format
    // chunk.
    withList.insert(36, list);
    // The RIFF size has to grow with the inserted chunk, so that the file stays consistent and
    // only the unknown chunk is tested.
    const uint32_t riff = static_cast<uint32_t>(withList.size() - 8);
    for (int i = 0; i < 4; ++i) withList[4 + i] = static_cast<char>((riff >> (8 * i)) & 0xFF);
    EXPECT_EQ(VoiceConverter::wavToAmr(withList), VoiceConverter::wavToAmr(good));
}

TEST(VoiceConverter, RefusesHostileAmrBeforeTheDecoder) {
    std::string tooMany(VoiceConverter::kAmrMagic);
    // 0x7C is the first byte of a mode 15 frame, 15 * 8 + 4, and such a frame is that one byte
    // long. So 30001 bytes are 30001 frames, one over the limit.
    tooMany += std::string(30001, '\x7C');
    std::string mostAllowed(VoiceConverter::kAmrMagic);
    mostAllowed += std::string(30000, '\x7C');
    struct Case {
        const char* name;
        std::string amr;
        bool valid;
    } cases[] = {
        {.name = "modes 0 to 7, SID and no data",
         .amr = amrOf({amrFrame(0, 13), amrFrame(1, 14), amrFrame(2, 16), amrFrame(3, 18), amrFrame(4, 20),
                       amrFrame(5, 21), amrFrame(6, 27), amrFrame(7, 32), amrFrame(8, 6), amrFrame(15, 1)}),
         .valid = true},
        {.name = "mode 9", .amr = amrOf({amrFrame(7, 32), amrFrame(9, 6)}), .valid = false},
        {.name = "mode 10", .amr = amrOf({amrFrame(10, 6)}), .valid = false},
        {.name = "mode 11", .amr = amrOf({amrFrame(11, 6)}), .valid = false},
        {.name = "mode 12", .amr = amrOf({amrFrame(12, 1)}), .valid = false},
        {.name = "mode 13", .amr = amrOf({amrFrame(13, 1)}), .valid = false},
        {.name = "mode 14", .amr = amrOf({amrFrame(14, 1)}), .valid = false},
        {.name = "a cut last frame", .amr = amrOf({amrFrame(7, 32), amrFrame(7, 31)}), .valid = false},
        {.name = "a cut SID frame", .amr = amrOf({amrFrame(8, 5)}), .valid = false},
        {.name = "wrong header", .amr = "#!AMX\n" + amrFrame(7, 32), .valid = false},
        {.name = "wide-band header", .amr = "#!AMR-WB\n" + amrFrame(7, 32), .valid = false},
        {.name = "multi-channel header",
         .amr = "#!AMR_MC1.0\n" + std::string(4, '\0') + amrFrame(7, 32),
         .valid = false},
        {.name = "empty", .amr = "", .valid = false},
        {.name = "30,001 frames", .amr = tooMany, .valid = false},
        {.name = "30,000 frames", .amr = mostAllowed, .valid = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        // The frame count alone decides validity, and amrToWav must refuse the same files. Modes 0
        // to 8 and 15 pass if their frames are complete; 9 to 14 are refused.
        EXPECT_EQ(VoiceConverter::amrFrameCount(c.amr, &why).has_value(), c.valid) << why;
        if (!c.valid) {
            EXPECT_FALSE(why.empty());
            EXPECT_FALSE(VoiceConverter::amrToWav(c.amr));
        }
    }
    // The valid mixture decodes, 160 samples a frame.
    const auto mixed = VoiceConverter::amrToWav(cases[0].amr);
    // Relies on the valid mixture staying the first row of cases.
    ASSERT_TRUE(mixed);
    // Ten frames at 320 bytes each: the SID and no-data frames take up as much time as speech.
    EXPECT_EQ(mixed->size(), 44 + 10 * 320u);
}

TEST(VoiceConverter, RandomBytesNeverCrashTheReaders) {
    // A fixed seed, so every run tries the same bytes and a failure can be repeated.
    std::mt19937 random(26);
    for (int i = 0; i < 2000; ++i) {
        std::string bytes(random() % 300, '\0');
        for (char& b : bytes) b = static_cast<char>(random());
        EXPECT_FALSE(VoiceConverter::amrToWav(bytes)) << "no header";
        // The result is ignored; the call only has to return.
        VoiceConverter::wavToAmr(bytes);
        // Behind a real header, whatever decodes has all its frames.
        const std::string amr = std::string(VoiceConverter::kAmrMagic) + bytes;
        // Random bytes may happen to form whole frames. Then the decoder must agree with the
        // count, as two frames give 44 + 640 bytes.
        if (const auto frames = VoiceConverter::amrFrameCount(amr)) {
            const auto wav = VoiceConverter::amrToWav(amr);
            ASSERT_TRUE(wav);
            EXPECT_EQ(wav->size(), 44 + *frames * 320);
        }
        // With the RIFF mark in front, the reader gets past its first check and meets random
        // sizes.
        const std::string wav = "RIFF" + bytes;
        VoiceConverter::wavToAmr(wav);
    }
}
