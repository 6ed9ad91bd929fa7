/*
 * Turns the statuses of a hold-to-talk button into calls on an audio recorder, and the recorder's
 * result into a clip for the delegate. recordWithStatus starts, finishes or drops a recording; the
 * sound comes back later through AudioRecorderRecordFinished, which judges its length. The overlay
 * is optional and follows both paths. The delegate is held weakly, and a result that finds it gone
 * is dropped.
 */
#include "input/ClipRecorder.h"

#include <vector>

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "input/RecordView.h"
#include "platform/ui/AlertView.h"
#include "views/alerts/TzAlertView.h"

namespace quv {

// Made in two steps, because the recorder's weak link back needs a shared pointer that exists only
// once the constructor is done. The constructor is private so that this step cannot be skipped.
std::shared_ptr<ClipRecorder> ClipRecorder::make(std::weak_ptr<ClipRecorderDelegate> delegate, Rules rules) {
    std::shared_ptr<ClipRecorder> made(new ClipRecorder(std::move(delegate), std::move(rules)));
    made->recorder_->setDelegate(std::weak_ptr<AudioRecorderDelegate>(made));
    return made;
}

ClipRecorder::ClipRecorder(std::weak_ptr<ClipRecorderDelegate> delegate, Rules rules)
    : delegate_(std::move(delegate)), rules_(std::move(rules)), recorder_(std::make_shared<AudioRecorder>()) {}

void ClipRecorder::say(Prompt prompt, const std::string& text) const {
    if (prompt == Prompt::Passing) {
        prompts_.showProgressHudWithText(text);
        return;
    }
    auto alert = platform::ui::View::make<TzAlertView>(
        std::nullopt, text, std::weak_ptr<TzAlertViewDelegate>(),
        std::vector<ButtonDescription>{{kMicrophoneButton, BaseHelperTheme::currentThemeColor()}});
    alert->show();
}

void ClipRecorder::hideOverlay() {
    if (!overlay_) return;
    overlay_->setHidden(true);
    overlay_->reset();
}

void ClipRecorder::recordWithStatus(int status) {
    auto delegate = delegate_.lock();
    if (status == RecordBegin) {
        if (delegate) delegate->clipButtonPressed();
        if (!recorder_->canRecord()) {
            say(Prompt::Alert, kMicrophoneText);
            recorder_->cancel();
            return;
        }
        if (rules_.oneClip && delegate && delegate->holdsClip()) {
            say(rules_.oneClipPrompt, rules_.oneClipText);
            recorder_->cancel();
            return;
        }
    } else if (rules_.oneClip && delegate && delegate->holdsClip()) {
        // The press was refused while a clip is held, so the release and drags that follow it have
        // no recording to act on.
        return;
    }
    switch (status) {
        case RecordBegin:
            if (overlay_) {
                overlay_->setHidden(false);
                if (auto* host = overlay_->superview()) host->bringSubviewToFront(overlay_.get());
            }
            if (delegate) delegate->clipRecordingBegan();
            recorder_->begin();
            break;
        case RecordFinish:
            hideOverlay();
            // This only ends the recording. The clip is built when the recorder reports back.
            if (recorder_->canRecord()) recorder_->finish();
            break;
        case RecordCancel:
            hideOverlay();
            recorder_->cancel();
            break;
        case RecordDragExit:
            if (overlay_) overlay_->recordDragExit();
            break;
        case RecordDragEnter:
            if (overlay_) overlay_->recordDragEnter();
            break;
        default:
            break;
    }
}

void ClipRecorder::AudioRecorderRealTimeLowPass(AudioRecorder&, double lowPassResults) {
    if (overlay_) overlay_->updateDisplayWithValue(lowPassResults);
}

void ClipRecorder::recordTimeout(AudioRecorder&) {
    // Only the overlay and the delegate are dealt with here; the clip still comes through
    // AudioRecorderRecordFinished.
    hideOverlay();
    if (auto delegate = delegate_.lock()) delegate->clipRecordingTimedOut();
}

void ClipRecorder::AudioRecorderRecordFinished(AudioRecorder&, double audioTime, const std::string& audioData) {
    hideOverlay();
    auto delegate = delegate_.lock();
    if (!delegate) return;
    delegate->clipRecordingFinished();
    // Asked again, since the delegate may have come to hold a clip after the press. This comes
    // before the length check, so no too-short text appears either.
    if (rules_.oneClip && delegate->holdsClip()) return;
    // A recording of 0.9 seconds is refused, and one of exactly 1 passes.
    if (audioTime < kShortestSeconds) {
        switch (rules_.tooShort) {
            case TooShort::Passing:
                prompts_.showProgressHudWithText(kTooShortText);
                break;
            case TooShort::AlertOkAsCancel:
                platform::ui::AlertView::show(std::string(kTooShortTitle), std::string(kTooShortText),
                                              std::string(kTooShortButton), {}, nullptr);
                break;
            case TooShort::AlertOkAsOther:
                platform::ui::AlertView::show(std::string(kTooShortTitle), std::string(kTooShortText), std::nullopt,
                                              {kTooShortButton}, nullptr);
                break;
        }
        return;
    }
    // Durations are seconds, as every clip of the client carries them.
    auto clip = std::make_shared<AudioParams>();
    clip->data = audioData;
    clip->duration = audioTime;
    clip->isMp3 = false;
    delegate->clipRecorded(clip);
}

}  // namespace quv
