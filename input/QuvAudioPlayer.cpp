/*
 * Puts two shared front ends over VoiceClipPlayer, each with its own clip state. QuvAudioPlayer
 * first takes over from the previous bubble, then starts the clip with callbacks that lead to its
 * delegate. YqAudioPlayer passes the caller's own blocks straight through.
 */
#include "input/QuvAudioPlayer.h"

#include "platform/foundation/SharedInstances.h"

namespace quv {

std::shared_ptr<QuvAudioPlayer> QuvAudioPlayer::sharedQuvAudioPlayer() {
    static platform::SharedSlot<QuvAudioPlayer> slot;
    return slot.get();
}

// Must run before the new clip starts, since it stops whatever clips_ holds. The old bubble is
// held weakly and may be gone. A bubble that itself carries the mark's tag is left in its
// superview.
void QuvAudioPlayer::takeOver(const std::shared_ptr<QuvAudioBubble>& bubble) {
    if (clips_.hasClip()) {
        clips_.stop();
        if (auto previous = bubble_.lock()) {
            if (auto mark = previous->viewWithTag(kPlayingMarkTag); mark && mark.get() != previous.get())
                mark->removeFromSuperview();
            if (auto button = previous->audioBtn()) button->setHidden(false);
        }
    }
    bubble_ = bubble;
}

void QuvAudioPlayer::stop() {
    clips_.stop();
}

// The delegate is looked up when the clip ends, so one set during playback gets the call, and one
// that has gone is skipped.
VoiceClipPlayer::Finished QuvAudioPlayer::finishedCall() {
    return [this] {
        if (auto d = delegate_.lock()) d->finishPlayAudio();
    };
}

VoiceClipPlayer::Failed QuvAudioPlayer::failedCall() {
    return [this](const std::string& error) {
        if (auto d = delegate_.lock()) d->playError(error);
    };
}

void QuvAudioPlayer::bubble(const std::shared_ptr<QuvAudioBubble>& bubble, const std::string& data) {
    takeOver(bubble);
    clips_.playData(data, finishedCall(), failedCall());
}

void QuvAudioPlayer::bubble(const std::shared_ptr<QuvAudioBubble>& bubble, const std::shared_ptr<AudioModel>& audio) {
    takeOver(bubble);
    clips_.playModel(audio, finishedCall(), failedCall());
}

std::shared_ptr<YqAudioPlayer> YqAudioPlayer::sharedYqAudioPlayer() {
    static platform::SharedSlot<YqAudioPlayer> slot;
    return slot.get();
}

void YqAudioPlayer::playWithAudioData(const std::string& data, FinishBlock finishBlock, ErrorBlock errorBlock) {
    clips_.playData(data, std::move(finishBlock), std::move(errorBlock));
}

void YqAudioPlayer::playWithAudioModel(const std::shared_ptr<AudioModel>& audio, FinishBlock finishBlock,
                                       ErrorBlock errorBlock) {
    clips_.playModel(audio, std::move(finishBlock), std::move(errorBlock));
}

}  // namespace quv
