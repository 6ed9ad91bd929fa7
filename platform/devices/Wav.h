#pragma once
// WAV files (RIFF/WAVE with PCM samples), as the microphone writes them and
// the speaker plays them. Reading walks the chunks and refuses, with a
// reason, a file that is no RIFF/WAVE, has no format chunk before its data
// chunk, or has a chunk whose size points past the end of the bytes: it
// never reads past them. Writing gives 16-bit samples behind the 44-byte
// header.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::wav {

struct Format {
    int audioFormat = 1;  // 1: PCM
    int channels = 1;
    int sampleRate = 8000;
    int bitsPerSample = 16;
    friend bool operator==(const Format&, const Format&) = default;
};

struct Audio {
    Format format;
    std::string data;  // the sample bytes of the data chunk, as stored
    // The 16-bit samples (interleaved when several channels); empty unless
    // the samples are 16-bit PCM.
    std::vector<int16_t> samples16() const;
    // Frames (one sample per channel) in the data.
    size_t frameCount() const;
    double durationSeconds() const;
};

// nullopt (and the reason in `why`, when given) for bytes that are not a WAV file.
std::optional<Audio> read(std::string_view bytes, std::string* why = nullptr);

constexpr size_t kHeaderSize = 44;
// 16-bit PCM samples with the 44-byte header.
std::string write(const std::vector<int16_t>& samples, int sampleRate, int channels = 1);

// Writes 16-bit samples to a file as they come; the sizes of the header are
// filled in by finish() (and by the destructor when finish was not called).
class Writer {
public:
    Writer(const std::filesystem::path& path, int sampleRate, int channels = 1);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool isOpen() const { return open_; }
    void append(const int16_t* samples, size_t count);
    size_t sampleCount() const { return samples_; }
    // Completes the header and closes the file; false when writing failed.
    bool finish();

private:
    std::ofstream out_;
    int sampleRate_;
    int channels_;
    size_t samples_ = 0;
    bool open_ = false;
    bool failed_ = false;
};

}  // namespace platform::wav
