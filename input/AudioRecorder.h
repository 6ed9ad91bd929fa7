#pragma once
// The voice recorder: records the microphone (16-bit mono PCM at 8000 Hz) to
// a temporary WAV file, which is removed in every outcome. While recording it
// reports a level from 0 to 1 every 0.05 s of the clock: the peak heard
// since the last report (linear), smoothed as L = 0.3 * peak + 0.7 * L. At
// 60 seconds it stops by itself, tells recordTimeout and finishes. finish
// converts the recording to AMR off the main thread, then tells the delegate
// on the main thread the length in seconds (samples / 8000) and the AMR
// bytes; cancel drops the recording and tells nothing. begin while a
// recording runs is ignored. Main thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

namespace platform {
class MicrophoneRecording;
class Timer;
}  // namespace platform

namespace quv {

class AudioRecorder;

class AudioRecorderDelegate {
public:
    virtual ~AudioRecorderDelegate() = default;
    virtual void AudioRecorderRecordFinished(AudioRecorder& /*recorder*/, double /*audioTime*/,
                                             const std::string& /*audioData*/) {}
    virtual void AudioRecorderRealTimeLowPass(AudioRecorder& /*recorder*/, double /*lowPassResults*/) {}
    virtual void recordTimeout(AudioRecorder& /*recorder*/) {}
};

class AudioRecorder : public std::enable_shared_from_this<AudioRecorder> {
public:
    static constexpr platform::Duration kLevelInterval{50};
    static constexpr platform::Duration kTimeLimit{60000};
    static constexpr double kLevelSmoothing = 0.3;

    AudioRecorder();
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    void setDelegate(std::weak_ptr<AudioRecorderDelegate> delegate) { delegate_ = std::move(delegate); }
    std::weak_ptr<AudioRecorderDelegate> delegate() const { return delegate_; }

    // Asks for the microphone (the prompt, the first time); NO when refused.
    bool canRecord();
    void begin();
    void finish();
    void cancel();
    bool isRecording() const { return recording_ != nullptr; }
    // The temporary file of the recording under way (empty when none).
    const std::filesystem::path& recordingFile() const { return file_; }

private:
    void reportLevel();
    void timedOut();
    // Stops the microphone and the timers; the file stays.
    void stopCapture();

    std::weak_ptr<AudioRecorderDelegate> delegate_;
    std::shared_ptr<platform::MicrophoneRecording> recording_;
    std::shared_ptr<platform::Timer> levelTimer_;
    platform::DelayedCall timeLimit_;
    std::filesystem::path file_;
    double level_ = 0;
};

}  // namespace quv
