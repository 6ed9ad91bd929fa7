#pragma once
// The chat input bar. Its frame holds a row and, under it, a 216-point
// panel (faces, or the tool grid), so the bar moves up to show a panel and
// down to hide it; the row's bottom rests where the frame made with it
// ends (the row 44 high at first).
//
// The row: the voice/keyboard toggle (44 x 44 at x 0), the growing text view
// (x 44, y 7, W - 132 wide, up to four lines: the row and the bar grow
// upward), the face button at W - 88 and the "+" button at W - 44; in voice
// mode the hold-to-talk button takes the text view's place. Return sends the
// text as typed (nothing when it is blank) and clears it; backspace after a
// face name removes the whole name; faces from the panel go in at the caret
// and the panel's delete key deletes before it.
//
// The tool grid by tool type: "照片" 0 and "拍摄" 1, and for tool type 1
// also "投票" 2 and "班级动态" 3 (tool type 2 is treated as 3). A tap tells
// the delegate toolView:expandFunctionType: and then, for the album and the
// camera, choosePictureFromAlbum or capturePhotoFromCamera. Opening either
// panel tells showChatToolsView.
//
// Between addKeyBoardNoti and removeKeyBoardNoti the bar follows the
// keyboard. Every move of the bar changes the observable `chatToolFrame`
// (observers hear the new and the old frame). Main thread.
#include <memory>
#include <string>
#include <vector>

#include "input/HoldToTalkButton.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/View.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Button;
class TextView;
}  // namespace platform::ui

namespace quv {

class ChatFaceView;
class ChatToolView;
class PlaceholderTextView;

class ChatToolsViewDelegate {
public:
    virtual ~ChatToolsViewDelegate() = default;
    virtual void sendText(const std::string& text) = 0;
    virtual void choosePictureFromAlbum() {}
    virtual void capturePhotoFromCamera() {}
    virtual void showChatToolsView() {}
    // toolView:expandFunctionType: 0 album, 1 camera, 2 vote, 3 class dynamic.
    virtual void toolView(ChatToolView& /*toolView*/, int /*expandFunctionType*/) {}
};

class ChatToolView : public platform::ui::View {
public:
    static constexpr double kRowHeight = 44;
    static constexpr double kPanelHeight = 216;
    static constexpr int kMaxLines = 4;
    enum class Panel { None, Faces, Tools };
    enum FunctionType { Album = 0, Camera = 1, Vote = 2, ClassDynamic = 3 };

    ChatToolView(const platform::ui::Rect& frame, int chatType);
    ~ChatToolView() override;

    void setDelegate(std::weak_ptr<ChatToolsViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // Who hears the hold-to-talk button (a ClipRecorder; not owned).
    void setRecordListener(std::weak_ptr<RecordStatusListener> listener) { recordListener_ = std::move(listener); }
    int toolType() const { return toolType_; }
    void setToolType(int toolType);
    // The function types of the tool grid, in order.
    std::vector<int> toolFunctions() const;

    // The bar's current frame.
    platform::Observable<platform::ui::Rect> chatToolFrame;

    void addKeyBoardNoti();
    void removeKeyBoardNoti();
    // YES while its keyboard is up.
    bool showKeyBoard() const { return keyboardShown_; }
    bool isVoiceMode() const { return voiceMode_; }
    Panel shownPanel() const { return panel_; }
    double rowHeight() const { return rowHeight_; }

    const std::shared_ptr<PlaceholderTextView>& growingTextView() const { return textView_; }
    const std::shared_ptr<platform::ui::Button>& voiceBtn() const { return voiceBtn_; }
    const std::shared_ptr<platform::ui::Button>& toggleBtn() const { return toggleBtn_; }
    const std::shared_ptr<platform::ui::Button>& faceBtn() const { return faceBtn_; }
    const std::shared_ptr<platform::ui::Button>& moreBtn() const { return moreBtn_; }
    const std::shared_ptr<ChatFaceView>& faceView() const { return faceView_; }
    const std::shared_ptr<platform::ui::View>& toolsView() const { return toolsView_; }

    // Closes the face and tool panels (animated).
    void hiddenChatToolView();
    // Clears the text, closes the keyboard and the panels and stops following the keyboard.
    void reset();

    void layoutSubviews() override;

private:
    class Relay;
    void toggleVoice();
    void togglePanel(Panel panel);
    // Back to the keyboard from a panel or voice mode.
    void typeAgain();
    void buildTools();
    void keyboardWillChange(const platform::Notification& notification, bool showing);
    void textChanged();
    void addFace(const std::string& face);
    // Backspace before the UTF-16 index `caret`, a face name as a whole.
    void deleteFace(size_t caret);
    void sendTyped();
    // Moves the bar for its row, panel and keyboard, and tells chatToolFrame.
    void place(bool animated);

    int toolType_ = 3;
    std::shared_ptr<PlaceholderTextView> textView_;
    std::shared_ptr<platform::ui::Button> voiceBtn_;
    std::shared_ptr<platform::ui::Button> toggleBtn_;
    std::shared_ptr<platform::ui::Button> faceBtn_;
    std::shared_ptr<platform::ui::Button> moreBtn_;
    std::shared_ptr<ChatFaceView> faceView_;
    std::shared_ptr<platform::ui::View> toolsView_;
    std::shared_ptr<Relay> relay_;
    std::weak_ptr<ChatToolsViewDelegate> delegate_;
    std::weak_ptr<RecordStatusListener> recordListener_;
    double restBottom_ = 0;    // where the row's bottom rests, in the superview
    double keyboardTop_ = -1;  // the keyboard's top in the superview while it is up
    double rowHeight_ = kRowHeight;
    bool following_ = false;
    bool keyboardShown_ = false;
    bool voiceMode_ = false;
    Panel panel_ = Panel::None;
};

}  // namespace quv
