#pragma once
// Text fields: one line of editable text with a placeholder, an optional
// border, left and right views, a clear button and secure entry. Typed text
// comes in through insertText while the field is first responder; the
// delegate may refuse any change (ranges in UTF-16 units) and decides what
// the return key does.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Text.h"

namespace platform::ui {

class Button;
class DigitMaskFormatter;
class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    virtual bool shouldChangeCharactersInRange(TextField&, Range /*range*/, const std::string& /*replacement*/) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class ViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class KeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    DecimalPad
};
enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };

class TextField : public Control {
public:
    TextField();
    explicit TextField(const Rect& frame);
    ~TextField() override;

    const std::string& text() const { return text_; }
    // Sets the text without asking the delegate; the caret goes to the end.
    void setText(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder);
    const std::optional<AttributedString>& attributedPlaceholder() const { return attributedPlaceholder_; }
    void setAttributedPlaceholder(std::optional<AttributedString> placeholder);

    Font font() const { return font_; }
    void setFont(const Font& font);
    Color textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style);

    ViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(ViewMode mode);
    std::shared_ptr<View> leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> view);
    ViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(ViewMode mode);
    std::shared_ptr<View> rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<View> view);
    ViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(ViewMode mode);

    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);
    // Kept for the keyboard; typed text is not filtered by it.
    KeyboardType keyboardType = KeyboardType::Default;
    ReturnKeyType returnKeyType = ReturnKeyType::Default;
    bool clearsOnBeginEditing = false;

    std::weak_ptr<TextFieldDelegate> delegate;
    // Shows the text as digits through a mask (DigitMaskFormatter.h): every
    // change the delegate allows, and setText, go through it.
    std::shared_ptr<DigitMaskFormatter> formatter;

    bool isEditing() const { return editing_; }
    Range selectedRange() const { return selection_; }
    void setSelectedRange(Range range);

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    bool hasText() const override { return !text_.empty(); }
    // Shown by the keyboard while this takes typed text (see Responder).
    std::shared_ptr<View> inputView() const override { return inputView_; }
    void setInputView(std::shared_ptr<View> view) { inputView_ = std::move(view); }
    std::shared_ptr<View> inputAccessoryView() const override { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> view) { inputAccessoryView_ = std::move(view); }

    // What is drawn: the text, or a bullet per character for secure entry.
    std::string displayedText() const;
    // The displayed text laid out as it is drawn in `rect`: while editing,
    // one whole line that scrolls with the caret; otherwise cut to the
    // rectangle's width at a whole character, an ellipsis ending what is cut.
    std::unique_ptr<TextLayout> shownTextLayout(const Rect& rect) const;
    bool isClearButtonVisible() const;
    std::shared_ptr<Button> clearButton() const { return clearButton_; }

    virtual Rect borderRectForBounds(const Rect& bounds) const { return bounds; }
    virtual Rect textRectForBounds(const Rect& bounds) const;
    virtual Rect editingRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }
    virtual Rect placeholderRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }
    virtual Rect clearButtonRectForBounds(const Rect& bounds) const;
    virtual Rect leftViewRectForBounds(const Rect& bounds) const;
    virtual Rect rightViewRectForBounds(const Rect& bounds) const;
    // The caret in the field's coordinates.
    Rect caretRect() const;

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void drawRect(cairo_t* cr, const Rect& rect) override;
    virtual void drawTextInRect(cairo_t* cr, const Rect& rect);
    virtual void drawPlaceholderInRect(cairo_t* cr, const Rect& rect);
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void setEnabled(bool enabled) override;

protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

private:
    bool change(Range range, const std::string& replacement);
    bool modeShows(ViewMode mode) const;
    void clearTapped();
    TextStyle style() const;
    double scrollOffset(const Rect& rect) const;

    std::string text_;
    std::string placeholder_;
    std::optional<AttributedString> attributedPlaceholder_;
    Font font_ = Font::system(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    ViewMode clearButtonMode_ = ViewMode::Never;
    std::shared_ptr<View> leftView_, rightView_;
    ViewMode leftViewMode_ = ViewMode::Never, rightViewMode_ = ViewMode::Never;
    bool secure_ = false;
    bool editing_ = false;
    Range selection_;
    std::shared_ptr<Button> clearButton_;
    std::shared_ptr<View> inputView_, inputAccessoryView_;
};

namespace editing {
// What backspace removes: the selection, else the character before the caret.
Range deletionRange(const std::string& text, Range selection);
}  // namespace editing

}  // namespace platform::ui
