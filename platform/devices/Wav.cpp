/*
 * Reads and writes WAV bytes, going through little-endian helpers so the result does not depend on
 * the machine's byte order. read walks the chunks, remembers the format and returns at the first
 * data chunk; Audio then derives samples, frames and duration from those two. write has its
 * samples in memory and knows the sizes at once, while Writer puts down a header with zero sizes
 * first and overwrites it in finish.
 */
#include "platform/devices/Wav.h"

namespace platform::wav {
namespace {

// Each byte goes through uint8_t because a signed char of 0x80 or more would spread its sign into
// the upper bits. The bytes 44 AC 00 00 give 0x44 + (0xAC << 8) = 44100. The caller makes sure
// that four bytes exist at the offset, as indexing a string_view is unchecked.
uint32_t le32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t le16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

std::string header(size_t dataBytes, int sampleRate, int channels) {
    std::string out;
    out.reserve(kHeaderSize);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data. 8000 mono
    // samples are 16000 data bytes and give 16036.
    put32(out, static_cast<uint32_t>(36 + dataBytes));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<uint16_t>(channels));
    put32(out, static_cast<uint32_t>(sampleRate));
    // Bytes per second, then bytes per frame, at two bytes a sample: 8000 Hz mono gives 16000 and
    // 2.
    put32(out, static_cast<uint32_t>(sampleRate * channels * 2));
    put16(out, static_cast<uint16_t>(channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, static_cast<uint32_t>(dataBytes));
    return out;
}

std::optional<Audio> refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
}

}  // namespace

std::vector<int16_t> Audio::samples16() const {
    std::vector<int16_t> out;
    if (format.audioFormat != 1 || format.bitsPerSample != 16) return out;
    // The division drops an odd last byte, so le16 stays within the data: 5 bytes give 2 samples.
    out.resize(data.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int16_t>(le16(data, 2 * i));
    return out;
}

// Stereo 16-bit frames take 2 * 2 = 4 bytes, so 10 bytes hold 2 frames. The zero check covers a
// Format filled in by hand with no channels or fewer than 8 bits.
size_t Audio::frameCount() const {
    const size_t frameBytes = static_cast<size_t>(format.channels) * static_cast<size_t>(format.bitsPerSample / 8);
    return frameBytes == 0 ? 0 : data.size() / frameBytes;
}

double Audio::durationSeconds() const {
    return format.sampleRate > 0 ? static_cast<double>(frameCount()) / format.sampleRate : 0;
}

std::optional<Audio> read(std::string_view bytes, std::string* why) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return refuse(why, "not a RIFF/WAVE file");
    // Sizes are added in 64 bits so that a chunk size near 4 GiB cannot wrap round and pass the
    // checks. Bytes after riffEnd are ignored.
    const uint64_t riffEnd = 8 + static_cast<uint64_t>(le32(bytes, 4));
    if (riffEnd > bytes.size()) return refuse(why, "the RIFF size points past the end of the file");
    std::optional<Format> format;
    size_t at = 12;
    // A chunk header needs 8 bytes; a shorter remainder ends the walk. Chunks with other ids are
    // skipped.
    while (at + 8 <= riffEnd) {
        const std::string_view id = bytes.substr(at, 4);
        const uint64_t size = le32(bytes, at + 4);
        const size_t body = at + 8;
        if (body + size > riffEnd) return refuse(why, "a chunk size points past the end of the file");
        if (id == "fmt ") {
            if (size < 16) return refuse(why, "the format chunk is too short");
            Format f;
            f.audioFormat = le16(bytes, body);
            f.channels = le16(bytes, body + 2);
            // Clearing the top bit keeps the rate from turning negative as an int; 0x80000000
            // becomes 0 and is refused below.
            f.sampleRate = static_cast<int>(le32(bytes, body + 4) & 0x7FFFFFFF);
            f.bitsPerSample = le16(bytes, body + 14);
            // After this check a frame has at least one byte, which the remainder taken in the
            // data branch relies on.
            if (f.channels == 0 || f.sampleRate == 0 || f.bitsPerSample == 0 || f.bitsPerSample % 8 != 0)
                return refuse(why, "the format chunk describes no samples");
            format = f;
        } else if (id == "data") {
            if (!format) return refuse(why, "the data chunk comes before the format chunk");
            Audio audio;
            audio.format = *format;
            audio.data.assign(bytes.substr(body, static_cast<size_t>(size)));
            // Only whole frames.
            const size_t frameBytes = static_cast<size_t>(format->channels) * (format->bitsPerSample / 8);
            // With 4-byte frames, 10 bytes are cut to 8.
            audio.data.resize(audio.data.size() - audio.data.size() % frameBytes);
            return audio;
        }
        // Chunks start at even offsets, so an odd size is followed by one pad byte: a body at 20
        // with size 5 puts the next chunk at 26.
        at = static_cast<size_t>(body + size + (size & 1));
    }
    return refuse(why, format ? "no data chunk" : "no format chunk");
}

std::string write(const std::vector<int16_t>& samples, int sampleRate, int channels) {
    std::string out = header(samples.size() * 2, sampleRate, channels);
    out.reserve(kHeaderSize + samples.size() * 2);
    for (int16_t s : samples) put16(out, static_cast<uint16_t>(s));
    return out;
}

Writer::Writer(const std::filesystem::path& path, int sampleRate, int channels)
    : out_(path, std::ios::binary | std::ios::trunc), sampleRate_(sampleRate), channels_(channels) {
    open_ = out_.is_open();
    if (open_) {
        // Holds the place of the header, so that samples can be appended directly behind it.
        const std::string h = header(0, sampleRate_, channels_);
        out_.write(h.data(), static_cast<std::streamsize>(h.size()));
    }
}

Writer::~Writer() {
    if (open_) finish();
}

void Writer::append(const int16_t* samples, size_t count) {
    if (!open_ || count == 0) return;
    std::string bytes;
    bytes.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) put16(bytes, static_cast<uint16_t>(samples[i]));
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out_) failed_ = true;
    // Counts single samples over all channels, not frames; finish doubles it to get the data
    // bytes.
    samples_ += count;
}

bool Writer::finish() {
    if (!open_) return false;
    // From here append does nothing, and a second finish returns false even after a first that
    // succeeded.
    open_ = false;
    const std::string h = header(samples_ * 2, sampleRate_, channels_);
    // The new header has the same length as the placeholder, so the samples behind it stay
    // untouched.
    out_.seekp(0);
    out_.write(h.data(), static_cast<std::streamsize>(h.size()));
    // Closing flushes what is still buffered, so the stream's state is read only afterwards to
    // catch a late write error.
    out_.close();
    return !failed_ && !out_.fail();
}

}  // namespace platform::wav
