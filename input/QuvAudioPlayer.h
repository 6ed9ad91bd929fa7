#pragma once
// The two shared voice players. Each plays one clip at a time (see
// VoiceClipPlayer): AMR bytes, or a stored clip from the voice cache or the
// back end.
//
// QuvAudioPlayer serves the classic chat bubbles, the clip views and the
// notification screens. It tells its delegate finishPlayAudio when a clip has
// played to its end and playError when a clip cannot be had or decoded. When
// a clip is under way and another starts, the first ends silently, its
// bubble loses its playing mark (the subview tagged 555) and shows its play
// button (audioBtn) again. stop ends a clip silently as well.
//
// YqAudioPlayer serves the chat screen: each clip has its own finish and
// error blocks, and exactly one of them runs, unless stop or the next clip
// ends it first (then neither).
//
// Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "input/VoiceClipPlayer.h"
#include "platform/ui/View.h"

namespace quv {

class AudioModel;

class QuvAudioPlayerDelegate {
public:
    virtual ~QuvAudioPlayerDelegate() = default;
    virtual void finishPlayAudio() = 0;
    virtual void playError(const std::string& error) = 0;
};

// A chat bubble that plays a clip: a view that shows a playing mark (its
// subview tagged kPlayingMarkTag) in place of its play button while playing.
class QuvAudioBubble : public platform::ui::View {
public:
    using View::View;
    virtual std::shared_ptr<platform::ui::View> audioBtn() const = 0;
};

class QuvAudioPlayer {
public:
    static constexpr int64_t kPlayingMarkTag = 555;

    static std::shared_ptr<QuvAudioPlayer> sharedQuvAudioPlayer();

    void setDelegate(std::weak_ptr<QuvAudioPlayerDelegate> delegate) { delegate_ = std::move(delegate); }
    std::weak_ptr<QuvAudioPlayerDelegate> delegate() const { return delegate_; }

    bool isPlaying() const { return clips_.isPlaying(); }
    void stop();
    void pausePlaying() { clips_.pause(); }
    // Resumes the paused clip.
    void play() { clips_.resume(); }

    // Plays AMR bytes for a bubble (or none).
    void bubble(const std::shared_ptr<QuvAudioBubble>& bubble, const std::string& data);
    // Plays a stored clip for a bubble (or none).
    void bubble(const std::shared_ptr<QuvAudioBubble>& bubble, const std::shared_ptr<AudioModel>& audio);

private:
    void takeOver(const std::shared_ptr<QuvAudioBubble>& bubble);
    VoiceClipPlayer::Finished finishedCall();
    VoiceClipPlayer::Failed failedCall();

    VoiceClipPlayer clips_;
    std::weak_ptr<QuvAudioPlayerDelegate> delegate_;
    std::weak_ptr<QuvAudioBubble> bubble_;
};

class YqAudioPlayer {
public:
    using FinishBlock = std::function<void()>;
    using ErrorBlock = std::function<void(const std::string& error)>;

    static std::shared_ptr<YqAudioPlayer> sharedYqAudioPlayer();

    void playWithAudioData(const std::string& data, FinishBlock finishBlock, ErrorBlock errorBlock);
    void playWithAudioModel(const std::shared_ptr<AudioModel>& audio, FinishBlock finishBlock, ErrorBlock errorBlock);
    void stop() { clips_.stop(); }
    bool isPlaying() const { return clips_.isPlaying(); }

private:
    VoiceClipPlayer clips_;
};

}  // namespace quv
