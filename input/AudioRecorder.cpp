/*
 * Runs one microphone recording at a time, with a repeating timer for the level and a delayed call
 * for the time limit. begin sets up all three; finish, cancel and the destructor each go through
 * stopCapture before the file is dealt with. finish hands the file to a background task, which
 * converts it, deletes it and returns to the main queue with the result.
 */
#include "input/AudioRecorder.h"

#include <atomic>
#include <utility>

#include "input/VoiceConverter.h"
#include "platform/devices/Microphone.h"
#include "platform/devices/Wav.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/WeakBlocks.h"

namespace quv {
namespace {

// A new file name under tmp for every recording; nothing of it comes from outside.
std::filesystem::path newRecordingFile() {
    // The counter keeps two names apart even when both are made in the same millisecond.
    static std::atomic<uint64_t> counter{0};
    return platform::sandbox::tmp() /
           ("AudioRecorder-" + std::to_string(platform::Clock::nowMillis()) + "-" + std::to_string(++counter) + ".wav");
}

// The error code overload is used so that a file that is already gone or cannot be removed does
// not throw, which matters in the destructor.
void removeRecordingFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!file.empty()) std::filesystem::remove(file, ec);
}

}  // namespace

AudioRecorder::AudioRecorder() = default;

AudioRecorder::~AudioRecorder() {
    if (recording_) {
        stopCapture();
        removeRecordingFile(file_);
    }
}

bool AudioRecorder::canRecord() {
    return platform::Microphone::shared()->requestRecordPermission();
}

void AudioRecorder::begin() {
    if (recording_) return;
    std::error_code ec;
    std::filesystem::create_directories(platform::sandbox::tmp(), ec);
    const auto file = newRecordingFile();
    // The members are set only after the microphone has started, so a failed start leaves
    // isRecording false and recordingFile empty.
    auto recording = platform::Microphone::shared()->record(file);
    if (!recording) {
        removeRecordingFile(file);
        platform::console::log("AudioRecorder: the microphone did not start");
        return;
    }
    recording_ = std::move(recording);
    file_ = file;
    level_ = 0;
    levelTimer_ = platform::Timer::make(kLevelInterval, true,
                                        platform::weak::method(weak_from_this(), &AudioRecorder::reportLevel));
    platform::RunLoop::main().addTimer(levelTimer_);
    timeLimit_ =
        platform::performAfterDelay(kTimeLimit, platform::weak::method(weak_from_this(), &AudioRecorder::timedOut));
}

void AudioRecorder::reportLevel() {
    if (!recording_) return;
    // From level 0, two peaks of 1 give 0.3 and then 0.3 + 0.7 * 0.3 = 0.51.
    level_ = kLevelSmoothing * recording_->takePeak() + (1 - kLevelSmoothing) * level_;
    if (auto d = delegate_.lock()) d->AudioRecorderRealTimeLowPass(*this, level_);
}

// Capture stops before the delegate hears of the timeout. If the delegate calls finish or cancel
// itself, the finish below finds no recording and returns.
void AudioRecorder::timedOut() {
    if (!recording_) return;
    stopCapture();
    if (auto d = delegate_.lock()) d->recordTimeout(*this);
    finish();
}

void AudioRecorder::stopCapture() {
    if (levelTimer_) levelTimer_->invalidate();
    levelTimer_.reset();
    timeLimit_.cancel();
    if (recording_ && recording_->isRecording()) recording_->stop();
}

void AudioRecorder::finish() {
    if (!recording_) return;
    stopCapture();
    recording_.reset();
    // Emptying file_ here lets a new recording begin while the background task still works on its
    // own copy of the path.
    const auto file = std::exchange(file_, {});
    auto finished = platform::weak::block(weak_from_this(), [this](double seconds, const std::string& amr) {
        if (auto d = delegate_.lock()) d->AudioRecorderRecordFinished(*this, seconds, amr);
    });
    platform::dispatch::global().async([finished, file] {
        const auto bytes = platform::sandbox::readFile(file);
        removeRecordingFile(file);
        std::string why = "the recording could not be read";
        const auto audio = bytes ? platform::wav::read(*bytes, &why) : std::nullopt;
        const auto amr = bytes ? VoiceConverter::wavToAmr(*bytes, &why) : std::nullopt;
        // A failed read or conversion ends in the log; AudioRecorderRecordFinished is not called.
        if (!audio || !amr) {
            platform::console::log("AudioRecorder: " + why);
            return;
        }
        const double seconds = static_cast<double>(audio->frameCount()) / VoiceConverter::kSampleRate;
        platform::dispatch::main().async([finished, seconds, amr = *amr] { finished(seconds, amr); });
    });
}

void AudioRecorder::cancel() {
    if (!recording_) return;
    stopCapture();
    recording_.reset();
    removeRecordingFile(std::exchange(file_, {}));
}

}  // namespace quv
