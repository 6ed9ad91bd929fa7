#pragma once
// The voice clip of a composer or a chat: what the finger on a hold-to-talk
// button does becomes a recording, and a recording of one second or more (the
// recorder stops by itself at sixty) becomes a clip for the delegate.
//
// A press first asks for the microphone; refused, the alert "应用需要访问您的
// 麦克风。…" with "知道了" says so and nothing records. A composer that keeps
// one clip at a time (Rules::oneClip) answers a press while it holds one
// with the one-clip text and records nothing. Otherwise the press shows the
// overlay in front and starts the recorder; a release inside finishes it, a
// release outside drops it, a drag out and back in turns the overlay's hint.
// The overlay follows the level while recording and hides when the
// recording ends, whichever way. A finished recording under a second is
// refused with "录音时间不能太短" (a passing text, or the system alert "警告"
// with "确定", as Rules::tooShort says); a longer one is handed over as an
// AMR clip whose duration is in seconds.
//
// Screens make one, hand it their overlay and point their hold-to-talk button
// (or tool bar) at it; it holds its delegate weakly. Main thread.
#include <memory>
#include <string>

#include "helpers/BaseHelperPrompts.h"
#include "input/AudioRecorder.h"
#include "input/HoldToTalkButton.h"

namespace quv {

class AudioParams;
class RecordView;

class ClipRecorderDelegate {
public:
    virtual ~ClipRecorderDelegate() = default;
    // The finger went down on the button, before anything is checked.
    virtual void clipButtonPressed() {}
    // The recorder started.
    virtual void clipRecordingBegan() {}
    // Sixty seconds ran out with the finger still down; the recording finishes by itself.
    virtual void clipRecordingTimedOut() {}
    // A finished recording came back, before its length is judged.
    virtual void clipRecordingFinished() {}
    // Whether the composer holds its one clip already (Rules::oneClip).
    virtual bool holdsClip() const { return false; }
    // A clip of a second or more.
    virtual void clipRecorded(const std::shared_ptr<AudioParams>& clip) = 0;
};

class ClipRecorder : public RecordStatusListener,
                     public AudioRecorderDelegate,
                     public std::enable_shared_from_this<ClipRecorder> {
public:
    static constexpr double kShortestSeconds = 1;
    static constexpr const char* kTooShortText = "录音时间不能太短";
    static constexpr const char* kTooShortTitle = "警告";
    static constexpr const char* kTooShortButton = "确定";
    static constexpr const char* kMicrophoneText = "应用需要访问您的麦克风。\n请启用麦克风-设置/隐私/麦克风";
    static constexpr const char* kMicrophoneButton = "知道了";
    static constexpr const char* kOneClipText = "暂时只支持发一段语音,长按删除后再重新录音";

    // How a text is said: the alert with one "知道了" in the theme colour, or a passing text.
    enum class Prompt { Alert, Passing };
    // How a clip under a second is refused: a passing text, or the system
    // alert "警告" whose "确定" is its cancel button or its one other button.
    enum class TooShort { Passing, AlertOkAsCancel, AlertOkAsOther };

    // Where the screens differ.
    struct Rules {
        // One clip at a time: while the delegate holds one, a press says so and records nothing.
        bool oneClip = false;
        std::string oneClipText = kOneClipText;
        Prompt oneClipPrompt = Prompt::Alert;
        TooShort tooShort = TooShort::Passing;
    };

    // A recorder of its own, reporting to this one.
    static std::shared_ptr<ClipRecorder> make(std::weak_ptr<ClipRecorderDelegate> delegate, Rules rules);

    // The overlay shown while recording (none: nothing shows).
    void setOverlay(std::shared_ptr<RecordView> overlay) { overlay_ = std::move(overlay); }
    const std::shared_ptr<RecordView>& overlay() const { return overlay_; }
    const std::shared_ptr<AudioRecorder>& recorder() const { return recorder_; }
    const Rules& rules() const { return rules_; }

    // A RecordStatus of the hold-to-talk button.
    void recordWithStatus(int status) override;

    void AudioRecorderRecordFinished(AudioRecorder& recorder, double audioTime, const std::string& audioData) override;
    void AudioRecorderRealTimeLowPass(AudioRecorder& recorder, double lowPassResults) override;
    void recordTimeout(AudioRecorder& recorder) override;

private:
    ClipRecorder(std::weak_ptr<ClipRecorderDelegate> delegate, Rules rules);
    void hideOverlay();
    void say(Prompt prompt, const std::string& text) const;

    std::weak_ptr<ClipRecorderDelegate> delegate_;
    Rules rules_;
    std::shared_ptr<AudioRecorder> recorder_;
    std::shared_ptr<RecordView> overlay_;
    // Its passing texts, a window prompt of the recorder's own.
    mutable ProgressHudSlot prompts_;
};

}  // namespace quv
