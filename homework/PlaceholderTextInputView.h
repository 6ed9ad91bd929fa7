#pragma once
// A multi-line text box with a grey placeholder while it is empty and a
// counter of the typed characters against the limit ("12/250") under its
// bottom-right corner. A change that would pass the limit is refused; a
// paste that would pass it puts in as much of its start as fits. Lengths
// are UTF-16 units, but a cut never splits a character: it stops before a
// surrogate pair or a composed sequence (an emoji with its modifiers, a
// letter with its accents) that would not fit whole. `inputContent` mirrors
// the text after every change and when editing ends. Style 0 is plain, 1
// adds a border and rounded corners. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Text.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

namespace quv {

class PlaceholderTextView;

class PlaceholderTextInputViewDelegate {
public:
    virtual ~PlaceholderTextInputViewDelegate() = default;
    // Editing begins (a pop-up beside the box can close).
    virtual void hideVisualPopUpBox() {}
};

class PlaceholderTextInputView : public platform::ui::View {
public:
    static constexpr const char* kDefaultPlaceholder = "请输入内容";
    static constexpr double kCounterHeight = 20;

    explicit PlaceholderTextInputView(const platform::ui::Rect& frame, int64_t textInputViewStyle = 0);
    ~PlaceholderTextInputView() override;

    // The text cut to at most `units` UTF-16 units at a character boundary.
    static std::string prefixWithinUnits(const std::string& text, size_t units);

    std::shared_ptr<PlaceholderTextView> placeholderTextView();
    std::shared_ptr<platform::ui::Label> textCountLabel();

    int64_t maxMinimumCount() const { return maxMinimumCount_; }
    // Also sets the counter to "0/<limit>".
    void setMaxMinimumCount(int64_t count);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder);
    const std::optional<std::string>& inputContent() const { return inputContent_; }
    // Puts the text in (the placeholder shows or hides by itself) and
    // brings the counter up to date; nothing empties the box.
    void setInputContent(const std::optional<std::string>& content);
    int64_t textInputViewStyle() const { return style_; }
    // Takes effect only when the views are made.
    void setTextInputViewStyle(int64_t style) { style_ = style; }
    std::weak_ptr<PlaceholderTextInputViewDelegate> delegate;
    void setDelegate(std::weak_ptr<PlaceholderTextInputViewDelegate> d) { delegate = std::move(d); }

    void tapHideKeyboard();

private:
    class Relay;
    friend class Relay;

    bool shouldChange(platform::text::Range range, const std::string& replacement);
    void didChange();
    void refreshCounter(size_t length);

    int64_t style_ = 0;
    int64_t maxMinimumCount_ = 0;
    std::string placeholder_;
    std::optional<std::string> inputContent_;
    std::shared_ptr<PlaceholderTextView> textView_;
    std::shared_ptr<platform::ui::Label> countLabel_;
    std::shared_ptr<Relay> relay_;
};

}  // namespace quv
