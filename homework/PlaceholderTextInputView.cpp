/*
 * Couples a text view and a counter label and holds the typed text to a limit in UTF-16 units. The
 * text view reports to a Relay, which asks the box before each change and tells it afterwards.
 * shouldChange accepts a change or puts in the part that fits, and didChange cuts what still got
 * past it, so both lead to the same counter and inputContent_. The limit starts at 0, which admits
 * no text, so it has to be set before typing.
 */
#include "homework/PlaceholderTextInputView.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "views/input/PlaceholderTextView.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

// The text view's delegate: the box, for as long as the box lives.
class PlaceholderTextInputView::Relay : public platform::ui::TextViewDelegate {
public:
    // A plain pointer: the box owns the relay through relay_, and its destructor detaches the text
    // view, so box_ is not used after the box has gone.
    explicit Relay(PlaceholderTextInputView* box) : box_(box) {}
    bool shouldChangeTextInRange(platform::ui::TextView&, platform::text::Range range,
                                 const std::string& replacement) override {
        return box_->shouldChange(range, replacement);
    }
    void textViewDidChange(platform::ui::TextView&) override { box_->didChange(); }
    void textViewDidBeginEditing(platform::ui::TextView&) override {
        if (auto d = box_->delegate.lock()) d->hideVisualPopUpBox();
    }
    void textViewDidEndEditing(platform::ui::TextView& view) override { box_->inputContent_ = view.text(); }

private:
    PlaceholderTextInputView* box_;
};

// Both views are made here and read style_ while being made, so the style has to come in through
// this constructor to show.
PlaceholderTextInputView::PlaceholderTextInputView(const Rect& frame, int64_t textInputViewStyle)
    : View(frame), style_(textInputViewStyle), relay_(std::make_shared<Relay>(this)) {
    addSubview(placeholderTextView());
    addSubview(textCountLabel());
}

PlaceholderTextInputView::~PlaceholderTextInputView() {
    // The text view is handed out as a shared pointer and may outlive the box, so it must stop
    // reporting to the relay.
    if (textView_) textView_->delegate.reset();
}

// Keeps whole characters only. For "ab" followed by an emoji of two units and a limit of 3, the
// emoji would end at 4, so the result is "ab".
std::string PlaceholderTextInputView::prefixWithinUnits(const std::string& text, size_t units) {
    if (platform::text::utf16Length(text) <= units) return text;
    size_t end = 0;
    for (const platform::text::Range& character : platform::text::composedCharacterRanges(text)) {
        if (character.end() > units) break;
        end = character.end();
    }
    // end counts UTF-16 units while the string is cut in bytes, hence the conversion.
    return text.substr(0, platform::text::byteOffsetForUtf16(text, end));
}

std::shared_ptr<PlaceholderTextView> PlaceholderTextInputView::placeholderTextView() {
    if (textView_) return textView_;
    const Rect box = bounds();
    textView_ = View::make<PlaceholderTextView>(Rect(0, 0, box.width(), box.height() - kCounterHeight));
    textView_->setFont(platform::ui::Font::system(14));
    textView_->setPlaceholder(kDefaultPlaceholder);
    textView_->setBackgroundColor(Color::white());
    textView_->setTextColor(Color::withWhite(0.239));
    if (style_ == 1) {
        textView_->layer().setCornerRadius(3);
        textView_->setClipsToBounds(true);
        textView_->layer().setBorderColor(Color::withWhite(0.733));
        textView_->layer().setBorderWidth(0.8);
    }
    textView_->delegate = relay_;
    return textView_;
}

std::shared_ptr<platform::ui::Label> PlaceholderTextInputView::textCountLabel() {
    if (countLabel_) return countLabel_;
    // Asking for the text view makes it if needed, and its lower edge places the counter. In a box
    // 300 wide and 120 high the text takes 100, and the label runs from 205 to 285, which leaves
    // 15 free on the right.
    const double top = placeholderTextView()->frame().maxY();
    countLabel_ = View::make<platform::ui::Label>(Rect(bounds().width() - 95, top, 80, kCounterHeight));
    countLabel_->setFont(platform::ui::Font::system(15));
    countLabel_->setTextColor(Color::lightGray());
    countLabel_->setTextAlignment(platform::ui::TextAlignment::Right);
    countLabel_->setBackgroundColor(Color::clear());
    return countLabel_;
}

void PlaceholderTextInputView::setMaxMinimumCount(int64_t count) {
    maxMinimumCount_ = count;
    // Starts again at 0 whatever the box holds, so set the limit before the content;
    // setInputContent then counts the text.
    textCountLabel()->setText("0/" + std::to_string(count));
}

void PlaceholderTextInputView::setPlaceholder(const std::string& placeholder) {
    placeholder_ = placeholder;
    placeholderTextView()->setPlaceholder(placeholder);
}

void PlaceholderTextInputView::setInputContent(const std::optional<std::string>& content) {
    inputContent_ = content;
    placeholderTextView()->setText(content.value_or(""));
    placeholderTextView()->setNeedsDisplay();
    refreshCounter(platform::text::utf16Length(content.value_or("")));
}

void PlaceholderTextInputView::tapHideKeyboard() {
    placeholderTextView()->resignFirstResponder();
}

void PlaceholderTextInputView::refreshCounter(size_t length) {
    // A negative limit is raised to 0 before the cast, as it would otherwise turn into a huge
    // unsigned number. A length of 12 against a limit of 10 shows as "10/10".
    const auto limit = static_cast<size_t>(std::max<int64_t>(maxMinimumCount_, 0));
    textCountLabel()->setText(std::to_string(std::min(length, limit)) + "/" + std::to_string(maxMinimumCount_));
}

bool PlaceholderTextInputView::shouldChange(platform::text::Range range, const std::string& replacement) {
    const std::string current = placeholderTextView()->text();
    inputContent_ = current;
    const auto limit = static_cast<size_t>(std::max<int64_t>(maxMinimumCount_, 0));
    const std::string after = platform::text::replaceUtf16(current, range, replacement);
    if (platform::text::utf16Length(after) <= limit) return true;
    const size_t currentLength = platform::text::utf16Length(current);
    // The units that remain once the selected range is replaced. min keeps the unsigned
    // subtraction from wrapping when the range is longer than the text.
    const size_t kept = currentLength - std::min(range.length, currentLength);
    // With a limit of 10, 8 units present and 2 of them selected, pasting "abcdef" would give 12.
    // 6 units are kept, so 4 fit: "abcd" goes in and the caret lands right behind it.
    if (limit > kept) {
        const std::string fits = prefixWithinUnits(replacement, limit - kept);
        if (!fits.empty()) {
            placeholderTextView()->setText(platform::text::replaceUtf16(current, range, fits));
            placeholderTextView()->setSelectedRange({range.location + platform::text::utf16Length(fits), 0});
            placeholderTextView()->setNeedsDisplay();
            // Called by hand so that the counter and inputContent_ follow the text just put in.
            didChange();
        }
    }
    // Refused even when a part was put in, since the text view would otherwise add the full
    // replacement on top.
    return false;
}

void PlaceholderTextInputView::didChange() {
    const std::string text = placeholderTextView()->text();
    const size_t length = platform::text::utf16Length(text);
    const auto limit = static_cast<size_t>(std::max<int64_t>(maxMinimumCount_, 0));
    if (length < limit) {
        placeholderTextView()->setTextColor(Color::black());
        refreshCounter(length);
        inputContent_ = text;
        return;
    }
    // A keyboard composing characters can put in more than the box asked for.
    const std::string cut = prefixWithinUnits(text, limit);
    // Text of exactly the limit also gets here and comes back uncut, so the view's text is set
    // again only when something was really removed.
    if (cut != text) placeholderTextView()->setText(cut);
    refreshCounter(platform::text::utf16Length(cut));
    inputContent_ = cut;
}

}  // namespace quv
