#pragma once
// The one-line reply bar: a placeholder text view (x 5, y 6, screen width -
// 60 wide, 32 high, system font 15, white, rounded 5, grey border 1) and the
// send button "发送" (46 x 28 at x screen width - 50, y 8), enabled exactly
// while the text is not empty.
//
// Every change to the text is first offered to the delegate, which may
// refuse it; a refused Return does not send. The send button or an accepted
// Return passes the text trimmed of white space and line breaks to the
// delegate's sendText: (empty when only blanks were typed: the caller
// decides) and closes the keyboard; the Return itself is never typed. After
// each change the delegate hears chatToolsViewDidChange:. The delegate is
// not owned. Main thread.
#include <memory>
#include <string>

#include "platform/ui/Text.h"
#include "platform/ui/View.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Button;
class TextView;
}  // namespace platform::ui

namespace quv {

class PlaceholderTextView;

class ChatToolsViewHelperDelegate {
public:
    virtual ~ChatToolsViewHelperDelegate() = default;
    virtual void sendText(const std::string& text) = 0;
    virtual void chatToolsViewDidChange(platform::ui::TextView& /*textView*/) {}
    // NO keeps the bar from taking the change.
    virtual bool textView(platform::ui::TextView& /*textView*/, platform::ui::Range /*range*/,
                          const std::string& /*replacementText*/) {
        return true;
    }
};

class ChatToolHelperView : public platform::ui::View {
public:
    static constexpr double kHeight = 44;

    explicit ChatToolHelperView(const platform::ui::Rect& frame);
    ~ChatToolHelperView() override;

    const std::shared_ptr<PlaceholderTextView>& placeHolderTextView() const { return textView_; }
    void setPlaceholderText(const std::string& text);
    const std::shared_ptr<platform::ui::Button>& sendBtn() const { return sendBtn_; }
    void setChatToolsViewHelperDelegate(std::weak_ptr<ChatToolsViewHelperDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    // Empties the text and disables the send button.
    void resetText();
    // Closes the keyboard.
    void resignTextView();
    // Moves the bar with the keyboard the notification tells of, in front of
    // its superview: onto the keyboard's top while it shows (a keyboard 0 high
    // moves nothing), just below the superview's bottom when it hides.
    void followKeyboard(const platform::Notification& notification, bool showing);

private:
    class Relay;
    void send();
    void refreshSendButton();

    std::shared_ptr<PlaceholderTextView> textView_;
    std::shared_ptr<platform::ui::Button> sendBtn_;
    std::shared_ptr<Relay> relay_;
    std::weak_ptr<ChatToolsViewHelperDelegate> delegate_;
};

}  // namespace quv
