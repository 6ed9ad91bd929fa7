/*
 * Simulates playback of WAV data: a player works out its position from the clock and a timer marks
 * the end, while the shared Speaker logs clips and events under a mutex. withData decodes the
 * clip, the first play hands it to the Speaker, and pause, stop or the timer ends the run.
 */
#include "platform/devices/Speaker.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/devices/Wav.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"

namespace platform {

std::shared_ptr<Speaker> Speaker::shared() {
    static SharedSlot<Speaker> slot;
    return slot.get();
}

std::vector<Speaker::Event> Speaker::events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

std::vector<Speaker::Clip> Speaker::clips() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return clips_;
}

void Speaker::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
    clips_.clear();
}

uint64_t Speaker::addClip(Clip clip) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Ids count from 1, which leaves 0 in a player's clip_ to mean not yet handed over.
    clip.id = clips_.size() + 1;
    clips_.push_back(std::move(clip));
    return clips_.back().id;
}

void Speaker::note(uint64_t clip, EventKind kind, double position) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back({clip, kind, Clock::nowTime(), position});
}

std::shared_ptr<AudioPlayer> AudioPlayer::withData(const std::string& wavBytes, std::string* why) {
    const auto audio = wav::read(wavBytes, why);
    if (!audio) return nullptr;
    if (audio->format.audioFormat != 1 || audio->format.bitsPerSample != 16) {
        if (why) *why = "the samples are not 16-bit PCM";
        return nullptr;
    }
    std::shared_ptr<AudioPlayer> player(new AudioPlayer());
    player->pending_.sampleRate = audio->format.sampleRate;
    player->pending_.channels = audio->format.channels;
    player->pending_.samples = audio->samples16();
    player->pending_.duration = audio->durationSeconds();
    player->duration_ = audio->durationSeconds();
    return player;
}

AudioPlayer::~AudioPlayer() {
    if (timer_) timer_->invalidate();
}

double AudioPlayer::currentTime() const {
    // While playing, position_ holds where this run began: a run begun at 0.5 s and going for 1 s
    // gives 1.5 s, capped at the duration.
    if (!playing_) return position_;
    const double ran = std::chrono::duration<double>(Clock::nowTime() - runStarted_).count();
    return std::min(duration_, position_ + ran);
}

bool AudioPlayer::play() {
    if (playing_) return true;
    auto speaker = Speaker::shared();
    if (clip_ == 0) clip_ = speaker->addClip(pending_);
    const bool resuming = started_ && position_ > 0;
    if (!resuming) position_ = 0;
    speaker->note(clip_, resuming ? Speaker::EventKind::Resume : Speaker::EventKind::Play, position_);
    started_ = true;
    playing_ = true;
    runStarted_ = Clock::nowTime();
    // Rounding up keeps the delay from falling short of the clip's end: 0.0625 s left gives 63 ms,
    // not 62. The weak capture below lets the player be destroyed while the timer is pending.
    const auto remaining = Duration(static_cast<int64_t>(std::ceil((duration_ - position_) * 1000)));
    std::weak_ptr<AudioPlayer> weak = weak_from_this();
    timer_ = Timer::make(remaining, false, [weak](Timer&) {
        if (auto self = weak.lock()) self->finished();
    });
    RunLoop::main().addTimer(timer_);
    return true;
}

void AudioPlayer::pause() {
    if (!playing_) return;
    // Read while playing_ is still true; after that, currentTime would return the start of the
    // run.
    position_ = currentTime();
    playing_ = false;
    if (timer_) timer_->invalidate();
    Speaker::shared()->note(clip_, Speaker::EventKind::Pause, position_);
}

void AudioPlayer::stop() {
    if (!started_) return;
    // Taken before the reset below, so the event carries the place reached. A paused player gets
    // here too, since pause leaves started_ set.
    const double at = currentTime();
    playing_ = false;
    started_ = false;
    position_ = 0;
    if (timer_) timer_->invalidate();
    Speaker::shared()->note(clip_, Speaker::EventKind::Stop, at);
}

void AudioPlayer::finished() {
    if (!playing_) return;
    playing_ = false;
    started_ = false;
    position_ = 0;
    Speaker::shared()->note(clip_, Speaker::EventKind::Finish, duration_);
    // The state is already reset, so the callback can call play and start again from 0; calling a
    // copy lets it replace onFinish meanwhile.
    if (auto done = onFinish) done(true);
}

}  // namespace platform
