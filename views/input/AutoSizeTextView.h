#pragma once
// A reply box that grows with its text (never below the height it was made
// with) and tells its owner where the cursor is when the keyboard comes and
// goes, so that the owner can keep the cursor in sight. Its keyboard carries
// a bar with a button that puts the keyboard away.
#include <memory>

#include "views/input/PlaceholderTextView.h"

namespace platform {
struct Notification;
}

namespace quv {

// Every call is optional.
class AutoSizeTextViewDelegate {
public:
    virtual ~AutoSizeTextViewDelegate() = default;
    virtual void showKeyboard(const platform::ui::Rect& /*keyboardFrame*/, double /*textViewHeight*/,
                              double /*cursorEndY*/) {}
    virtual void keyboardDisappear(const platform::ui::Rect& /*keyboardFrame*/, double /*textViewHeight*/) {}
    virtual void textViewDidChangeWithHeight(double /*height*/, double /*cursorEndY*/) {}
};

class AutoSizeTextView : public PlaceholderTextView {
public:
    explicit AutoSizeTextView(const platform::ui::Rect& frame);
    ~AutoSizeTextView() override;

    std::weak_ptr<AutoSizeTextViewDelegate> delegateOfAutoSizeTextView;

    void setPlaceholderTest(const std::string& text) { setPlaceholder(text); }
    void hideKeyboard();
    // The resize after every change.
    void textViewDidChange();
    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    void calcuCursorPosition();

    double minimumHeight() const { return minimumHeight_; }
    const platform::ui::Rect& cursorFrame() const { return cursorFrame_; }
    double cursorEnd() const { return cursorEnd_; }

private:
    class OwnDelegate;
    void initUI(const platform::ui::Rect& frame);
    void initKeyboard();
    void invokeShowKeyboardDelegate();

    std::shared_ptr<OwnDelegate> ownDelegate_;
    double minimumHeight_ = 0;
    platform::ui::Rect cursorFrame_;
    double cursorEnd_ = 0;
    platform::ui::Rect keyboardFrame_;
};

}  // namespace quv
