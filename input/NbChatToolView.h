#pragma once
// The notification form's bar (view type 2): the album button, and the
// speech button that starts speech-to-text or, while it runs, stops it so
// the text follows; the recognised text reaches the delegate's
// finishVoiceToText: in one piece. Between registerKeyboardNotify and
// removeKeyboardNotify the bar rides on the keyboard: its frame as it opens
// goes to toolForShowWithframe:, as it closes to toolForHiddenWithframe:.
// The back swipe of the screen stays enabled over the bar. The speech
// service's application id is the deployment setting "SpeechAppId". Main
// thread.
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Button;
}

namespace quv {

class NbChatToolViewDelegate {
public:
    virtual ~NbChatToolViewDelegate() = default;
    virtual void finishVoiceToText(const std::string& /*text*/) {}
    virtual void selectedAlbum() {}
    virtual void toolForShowWithframe(const platform::ui::Rect& /*frame*/) {}
    virtual void toolForHiddenWithframe(const platform::ui::Rect& /*frame*/) {}
};

namespace settings {
// The speech-recognition service's application id.
constexpr const char* kSpeechAppId = "SpeechAppId";
}  // namespace settings

class NbChatToolView : public platform::ui::View {
public:
    static constexpr double kHeight = 44;

    explicit NbChatToolView(int viewType);
    ~NbChatToolView() override;

    int viewType() const { return viewType_; }
    void setDelegate(std::weak_ptr<NbChatToolViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<platform::ui::Button>& albumBtn() const { return albumBtn_; }
    const std::shared_ptr<platform::ui::Button>& speechBtn() const { return speechBtn_; }

    void registerKeyboardNotify();
    void removeKeyboardNotify();
    // Whether speech recognition is running.
    bool isVoiceRecognizing() const;
    // Ends recognition without a text.
    void stopVoiceRecognizing();
    // Stops recognition and closes the keyboard.
    void closeToolView();

private:
    class Listener;
    void speechTapped();
    void keyboardWillChange(const platform::Notification& notification, bool showing);
    void showRecognizing(bool recognizing);

    int viewType_;
    std::shared_ptr<platform::ui::Button> albumBtn_;
    std::shared_ptr<platform::ui::Button> speechBtn_;
    std::shared_ptr<Listener> listener_;
    std::weak_ptr<NbChatToolViewDelegate> delegate_;
    bool recognizing_ = false;
};

}  // namespace quv
