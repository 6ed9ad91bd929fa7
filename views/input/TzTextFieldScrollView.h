#pragma once
// The scroll view that holds a form of text fields: while it observes the
// keyboard, a keyboard coming up over the field being edited moves the view
// up by the overlap (plus the field's extra height), and the keyboard going
// away moves it back to where it was made. The overlap is measured where the
// field stands in its window when the keyboard comes.
#include <memory>
#include <vector>

#include "platform/ui/ScrollView.h"

namespace platform {
struct Notification;
}

namespace platform::ui {
class TextField;
}

namespace quv {

class TzTextFieldScrollView : public platform::ui::ScrollView {
public:
    using Fields = std::vector<std::shared_ptr<platform::ui::TextField>>;
    // Shared with the caller: registration appends a 0 for every field without one.
    using ExtraHeights = std::shared_ptr<std::vector<double>>;

    static constexpr platform::Duration kMoveDuration{250};

    explicit TzTextFieldScrollView(const platform::ui::Rect& frame);
    ~TzTextFieldScrollView() override;

    void RegisterKeyboardNotify();
    void RemoveKeyboardNotify();

    // Registers the fields and measures their offsets in the window once.
    void handleTextFieldWithKeyboardShow(const Fields& fields);
    void handleTextFieldWithKeyboardShow(const Fields& fields, ExtraHeights extraHeightList);

    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    void calculateTextFieldPositionOnKeyboardAppear();

    const platform::ui::Rect& restingFrame() const { return restingFrame_; }
    // Puts the view where it rests from now on (the keyboard going away brings it back there).
    void setRestingFrame(const platform::ui::Rect& frame);
    const std::vector<double>& fieldOffsets() const { return offsets_; }

private:
    platform::ui::Rect restingFrame_;
    platform::ui::Rect keyboardFrame_;
    Fields fields_;
    std::vector<double> offsets_;
    ExtraHeights extraHeights_;
};

}  // namespace quv
