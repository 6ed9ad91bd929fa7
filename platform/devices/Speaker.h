#pragma once
// The speaker on this machine: an audio player plays a WAV file of 16-bit
// PCM for its duration on the process clock (a virtual clock in tests),
// pauses, resumes and stops, and tells its owner on the main thread when it
// has played to the end. The shared Speaker keeps a record of every clip
// played (its samples) and of every start, pause, resume, stop and end with
// the clock's time, so tests read what a person would have heard and when.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"

namespace platform {

class Timer;

class Speaker {
public:
    enum class EventKind { Play, Pause, Resume, Stop, Finish };
    struct Event {
        uint64_t clip = 0;  // 1 for the first clip played, and so on
        EventKind kind = EventKind::Play;
        TimePoint at;
        double position = 0;  // seconds into the clip
        friend bool operator==(const Event&, const Event&) = default;
    };
    struct Clip {
        uint64_t id = 0;
        int sampleRate = 0;
        int channels = 0;
        std::vector<int16_t> samples;
        double duration = 0;  // seconds
    };

    static std::shared_ptr<Speaker> shared();

    std::vector<Event> events() const;
    std::vector<Clip> clips() const;
    void clear();

private:
    friend class AudioPlayer;
    uint64_t addClip(Clip clip);
    void note(uint64_t clip, EventKind kind, double position);

    mutable std::mutex mutex_;
    std::vector<Event> events_;
    std::vector<Clip> clips_;
};

// One clip to play. Main thread.
class AudioPlayer : public std::enable_shared_from_this<AudioPlayer> {
public:
    // nullptr (and the reason in `why`) for bytes that are not a WAV file of
    // 16-bit PCM samples.
    static std::shared_ptr<AudioPlayer> withData(const std::string& wavBytes, std::string* why = nullptr);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Starts, or resumes after a pause; a clip that has ended starts again.
    bool play();
    void pause();
    // Ends playback without the finish call; play() then starts from the top.
    void stop();
    bool isPlaying() const { return playing_; }
    double duration() const { return duration_; }
    double currentTime() const;

    // Called on the main thread when the clip has played to its end.
    std::function<void(bool successfully)> onFinish;

private:
    AudioPlayer() = default;
    void finished();

    Speaker::Clip pending_;  // joins the speaker's record when first played
    uint64_t clip_ = 0;
    double duration_ = 0;
    double position_ = 0;  // seconds played before the current run
    TimePoint runStarted_;
    bool playing_ = false;
    bool started_ = false;  // played since the top
    std::shared_ptr<Timer> timer_;
};

}  // namespace platform
