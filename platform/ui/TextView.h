#pragma once
// Text views: several lines of editable text inside insets, scrolled to keep
// the caret in view. The delegate may refuse changes (UTF-16 ranges) and is
// told of every change.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace platform::ui {

class TextView;

class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
    virtual bool shouldChangeTextInRange(TextView&, Range /*range*/, const std::string& /*replacement*/) {
        return true;
    }
    virtual void textViewDidChange(TextView&) {}
    virtual void textViewDidChangeSelection(TextView&) {}
};

class TextView : public View {
public:
    // Posted on the default centre, with the text view as sender, after each
    // change the user makes (typing, deleting); not for setText.
    static constexpr const char* kTextDidChangeNotification = "TextViewTextDidChange";

    TextView();
    explicit TextView(const Rect& frame);
    ~TextView() override;

    const std::string& text() const { return text_; }
    // Sets the text without asking the delegate; the caret goes to the end.
    void setText(const std::string& text);
    Font font() const { return font_; }
    void setFont(const Font& font);
    Color textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    EdgeInsets textContainerInset() const { return inset_; }
    void setTextContainerInset(const EdgeInsets& inset);
    // Space kept at both ends of every line, inside the insets.
    static constexpr double kLineFragmentPadding = 5;

    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    KeyboardType keyboardType = KeyboardType::Default;
    ReturnKeyType returnKeyType = ReturnKeyType::Default;
    std::weak_ptr<TextViewDelegate> delegate;

    bool isEditing() const { return editing_; }
    Range selectedRange() const { return selection_; }
    void setSelectedRange(Range range);

    // The caret before a UTF-16 index, in the view's coordinates.
    Rect caretRectForPosition(size_t index) const;
    Size contentSize() const;
    Point contentOffset() const { return offset_; }
    void setContentOffset(Point offset);
    void scrollRangeToVisible(Range range);

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    bool hasText() const override { return !text_.empty(); }
    // A composition goes into the text like typing (the delegate is asked and
    // told) and stays marked until committed; setText drops the mark.
    void setMarkedText(const std::string& text) override;
    void unmarkText() override;
    bool hasMarkedText() const override { return marked_.has_value(); }
    // The marked part in UTF-16 units, while a composition is in progress.
    std::optional<Range> markedTextRange() const { return marked_; }
    // Shown by the keyboard while this takes typed text (see Responder).
    std::shared_ptr<View> inputView() const override { return inputView_; }
    void setInputView(std::shared_ptr<View> view) { inputView_ = std::move(view); }
    std::shared_ptr<View> inputAccessoryView() const override { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> view) { inputAccessoryView_ = std::move(view); }
    bool scrollWheel(Point delta) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;

    Size sizeThatFits(Size size) const override;
    void drawRect(cairo_t* cr, const Rect& rect) override;

protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

private:
    bool change(Range range, const std::string& replacement, bool marks = false);
    TextStyle style() const;
    double textWidth(double boundsWidth) const;
    const TextLayout& layout() const;
    void invalidate();

    std::string text_;
    Font font_ = Font::system(12);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    EdgeInsets inset_{8, 0, 8, 0};
    bool editable_ = true;
    bool editing_ = false;
    Range selection_;
    std::optional<Range> marked_;
    Point offset_;
    mutable std::unique_ptr<TextLayout> layout_;
    mutable double layoutWidth_ = -1;
    std::shared_ptr<View> inputView_, inputAccessoryView_;
};

}  // namespace platform::ui
