/*
 * Simulates a microphone: it holds a permission state and a block of input samples, and hands out
 * recordings that copy those samples to a WAV file as the clock advances. A mutex guards the
 * microphone's own state. Each recording keeps the input it started with and is driven by a
 * repeating timer on the main run loop, while takePeak and stop also pull in whatever is due.
 */
#include "platform/devices/Microphone.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/devices/Wav.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"

namespace platform {

std::shared_ptr<Microphone> Microphone::shared() {
    static SharedSlot<Microphone> slot;
    return slot.get();
}

MediaAuthorization Microphone::recordPermission() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return permission_;
}

void Microphone::setRecordPermission(MediaAuthorization status) {
    std::lock_guard<std::mutex> lock(mutex_);
    permission_ = status;
}

void Microphone::setPromptAnswer(bool grant) {
    std::lock_guard<std::mutex> lock(mutex_);
    promptAnswer_ = grant;
}

int Microphone::promptCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return prompts_;
}

bool Microphone::requestRecordPermission() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only an undetermined permission prompts and counts; a stored answer, yes or no, is returned
    // as it is.
    if (permission_ == MediaAuthorization::NotDetermined) {
        ++prompts_;
        permission_ = promptAnswer_ ? MediaAuthorization::Authorized : MediaAuthorization::Denied;
    }
    return permission_ == MediaAuthorization::Authorized;
}

bool Microphone::setInputFile(const std::filesystem::path& wavFile) {
    const auto bytes = sandbox::readFile(wavFile);
    if (!bytes) return false;
    const auto audio = wav::read(*bytes);
    if (!audio || audio->format != wav::Format{1, 1, kSampleRate, 16}) return false;
    setInputSamples(audio->samples16());
    return true;
}

void Microphone::setInputSamples(std::vector<int16_t> samples) {
    // Puts a new block in place instead of changing the old one, so a recording under way goes on
    // reading its own input without the lock.
    auto input = std::make_shared<const std::vector<int16_t>>(std::move(samples));
    std::lock_guard<std::mutex> lock(mutex_);
    input_ = std::move(input);
}

std::shared_ptr<MicrophoneRecording> Microphone::record(const std::filesystem::path& file) {
    std::shared_ptr<const std::vector<int16_t>> input;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (permission_ != MediaAuthorization::Authorized) return nullptr;
        input = input_;
    }
    // The constructor is private, which rules out make_shared here. It also opens the file and
    // takes the start time.
    std::shared_ptr<MicrophoneRecording> recording(new MicrophoneRecording(std::move(input), file));
    if (!recording->writer_->isOpen()) return nullptr;
    recording->recording_ = true;
    // The timer holds the recording weakly, so dropping the last reference ends it and the
    // destructor stops the timer.
    std::weak_ptr<MicrophoneRecording> weak = recording;
    recording->timer_ = Timer::make(kBufferDuration, true, [weak](Timer&) {
        if (auto self = weak.lock()) self->capture();
    });
    RunLoop::main().addTimer(recording->timer_);
    return recording;
}

MicrophoneRecording::MicrophoneRecording(std::shared_ptr<const std::vector<int16_t>> input,
                                         const std::filesystem::path& file)
    : input_(std::move(input)),
      writer_(std::make_unique<wav::Writer>(file, Microphone::kSampleRate)),
      started_(Clock::nowTime()) {}

MicrophoneRecording::~MicrophoneRecording() {
    if (timer_) timer_->invalidate();
}

void MicrophoneRecording::capture() {
    if (!recording_) return;
    // Every buffer that the clock has reached, however far it jumped.
    const auto elapsed = Clock::nowTime() - started_;
    // Counts whole buffers since the start, not timer calls, so late ticks lose nothing: at 50 ms,
    // 50 / 20 gives 2 buffers and 320 samples due. A clock set back gives 0.
    const size_t due =
        static_cast<size_t>(std::max<int64_t>(0, elapsed / Microphone::kBufferDuration)) * Microphone::kBufferSamples;
    if (due <= written_) return;
    // Starts as zeros, so whatever lies past the end of the input is silence.
    std::vector<int16_t> buffer(due - written_, 0);
    const auto& input = *input_;
    for (size_t i = 0; i < buffer.size() && written_ + i < input.size(); ++i) buffer[i] = input[written_ + i];
    for (int16_t s : buffer) peak_ = std::max(peak_, std::abs(static_cast<int>(s)) / 32768.0);
    writer_->append(buffer.data(), buffer.size());
    written_ = due;
}

double MicrophoneRecording::takePeak() {
    capture();
    return std::exchange(peak_, 0.0);
}

bool MicrophoneRecording::stop() {
    if (!recording_) return false;
    // Must come before the flag is cleared, because capture does nothing once recording_ is false.
    capture();
    recording_ = false;
    if (timer_) timer_->invalidate();
    return writer_->finish();
}

}  // namespace platform
