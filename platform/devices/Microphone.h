#pragma once
// The microphone on this machine. It hears the samples of a 16-bit 8000 Hz
// mono WAV file (or samples a test hands it) from their start at every
// recording, then silence. A recording writes what it hears to a WAV file in
// 20 ms buffers as the process clock advances (a virtual clock in tests), on
// the main run loop, and meters the peak level like the phone's recorder.
//
// Permission: nobody has been asked at first; asking shows the prompt, whose
// answer (yes unless a test scripts no) is kept. Everything is forgotten
// between test cases.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/devices/MediaSources.h"
#include "platform/foundation/Clock.h"

namespace platform {

class Timer;
namespace wav {
class Writer;
}

class MicrophoneRecording;

class Microphone : public std::enable_shared_from_this<Microphone> {
public:
    static constexpr int kSampleRate = 8000;
    static constexpr int kBufferSamples = 160;  // 20 ms
    static constexpr Duration kBufferDuration{20};

    static std::shared_ptr<Microphone> shared();

    MediaAuthorization recordPermission() const;
    void setRecordPermission(MediaAuthorization status);
    // The person's answer to the permission prompt.
    void setPromptAnswer(bool grant);
    // How often the prompt was shown.
    int promptCount() const;
    // Shows the prompt when nobody has been asked (keeping the answer);
    // whether recording is allowed.
    bool requestRecordPermission();

    // What the microphone hears. A file that is not 16-bit 8000 Hz mono PCM
    // is refused (false) and the input stays as it was.
    bool setInputFile(const std::filesystem::path& wavFile);
    void setInputSamples(std::vector<int16_t> samples);

    // Starts recording into a new WAV file (16-bit, 8000 Hz, mono); nullptr
    // when recording is not allowed or the file cannot be created. Main thread.
    std::shared_ptr<MicrophoneRecording> record(const std::filesystem::path& file);

private:
    friend class MicrophoneRecording;
    mutable std::mutex mutex_;
    MediaAuthorization permission_ = MediaAuthorization::NotDetermined;
    bool promptAnswer_ = true;
    int prompts_ = 0;
    std::shared_ptr<const std::vector<int16_t>> input_ = std::make_shared<const std::vector<int16_t>>();
};

// One recording under way. Main thread.
class MicrophoneRecording : public std::enable_shared_from_this<MicrophoneRecording> {
public:
    ~MicrophoneRecording();
    MicrophoneRecording(const MicrophoneRecording&) = delete;
    MicrophoneRecording& operator=(const MicrophoneRecording&) = delete;

    bool isRecording() const { return recording_; }
    // Samples written so far, and as seconds.
    size_t sampleCount() const { return written_; }
    double currentTime() const { return static_cast<double>(written_) / Microphone::kSampleRate; }
    // The highest level (|sample| / 32768, 0 to 1) heard since the last call,
    // after taking the buffers that are due.
    double takePeak();
    // Takes the buffers that are due, then ends the file. Whether the file is complete.
    bool stop();

private:
    friend class Microphone;
    MicrophoneRecording(std::shared_ptr<const std::vector<int16_t>> input, const std::filesystem::path& file);
    void capture();

    std::shared_ptr<const std::vector<int16_t>> input_;
    std::unique_ptr<wav::Writer> writer_;
    std::shared_ptr<Timer> timer_;
    TimePoint started_;
    size_t written_ = 0;
    double peak_ = 0;
    bool recording_ = false;
};

}  // namespace platform
