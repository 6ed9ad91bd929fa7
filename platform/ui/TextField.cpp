/*
 * Runs a one-line text input: typed text and deletions become replacements of UTF-16 ranges, and
 * drawing lays the result out afresh. Insertions and backward deletions meet in change(), which
 * asks the delegate, applies the formatter and reports EditingChanged; setText() and the clear
 * button write the text directly. Text, selection and the editing flag are the state everything
 * else reads: the flag picks between a scrolled layout with a caret and a truncated one, and
 * decides which side views show. The geometry methods feed both layoutSubviews() and drawing, so
 * text and side views agree on the space each has.
 */
#include "platform/ui/TextField.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/DigitMaskFormatter.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Event.h"
#include "platform/ui/Path.h"

namespace platform::ui {

namespace editing {
// A selection is deleted as it is. A bare caret takes the whole composed character holding the
// UTF-16 unit before it, so that a surrogate pair isn't split: with the caret at 2 after one
// emoji, unit 1 is looked up. At the start of the text the range is empty.
Range deletionRange(const std::string& value, Range selection) {
    if (selection.length > 0) return selection;
    if (selection.location == 0) return {0, 0};
    return text::composedCharacterRange(value, selection.location - 1);
}
}  // namespace editing

namespace {
constexpr double kClearSize = 19;

std::shared_ptr<Image> clearIcon() {
    // Drawn once, on first use, and shared by all fields.
    static std::shared_ptr<Image> icon = Image::drawn({kClearSize, kClearSize}, 2, [](cairo_t* cr) {
        Path::ovalIn({0.5, 0.5, kClearSize - 1, kClearSize - 1}).fill(cr, Color::withWhite(0.7));
        Path x;
        x.moveTo({6, 6});
        x.lineTo({kClearSize - 6, kClearSize - 6});
        x.moveTo({kClearSize - 6, 6});
        x.lineTo({6, kClearSize - 6});
        x.lineWidth = 1.6;
        x.lineCap = LineCap::Round;
        x.stroke(cr, Color::white());
    });
    return icon;
}
}  // namespace

TextField::TextField() : TextField(Rect{}) {}

TextField::TextField(const Rect& frame) : Control(frame), clearButton_(std::make_shared<Button>()) {
    clearButton_->setImage(clearIcon());
    clearButton_->accessibilityLabel = "clear";
    // The action holds a bare pointer to the field, so the button must not be kept and tapped
    // after the field is gone.
    clearButton_->addAction(TouchUpInside, [this](Control&) { clearTapped(); });
    // Hidden until layoutSubviews() finds text and a mode that shows it.
    clearButton_->setHidden(true);
    addSubview(clearButton_);
}

TextField::~TextField() = default;

void TextField::setText(const std::string& text) {
    // With a formatter the text is reduced to its digits and masked again, so text that already
    // carries a mask can be passed in. Neither the delegate nor EditingChanged is involved here.
    text_ = formatter ? formatter->format(DigitMaskFormatter::digitsOf(text)) : text;
    selection_ = {text::utf16Length(text_), 0};
    setNeedsLayout();
    setNeedsDisplay();
}

void TextField::setPlaceholder(const std::string& placeholder) {
    placeholder_ = placeholder;
    // The last placeholder set wins: a plain one drops the attributed one, which drawing would
    // otherwise prefer.
    attributedPlaceholder_.reset();
    setNeedsDisplay();
}

void TextField::setAttributedPlaceholder(std::optional<AttributedString> placeholder) {
    attributedPlaceholder_ = std::move(placeholder);
    // The plain string is kept in step because drawRect() tests it to decide whether there is a
    // placeholder to draw.
    placeholder_ = attributedPlaceholder_ ? attributedPlaceholder_->string() : std::string();
    setNeedsDisplay();
}

void TextField::setFont(const Font& font) {
    font_ = font;
    setNeedsDisplay();
}
void TextField::setTextColor(const Color& color) {
    textColor_ = color;
    setNeedsDisplay();
}
void TextField::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}
void TextField::setBorderStyle(TextBorderStyle style) {
    borderStyle_ = style;
    setNeedsLayout();
    setNeedsDisplay();
}
void TextField::setClearButtonMode(ViewMode mode) {
    clearButtonMode_ = mode;
    setNeedsLayout();
}

void TextField::setLeftView(std::shared_ptr<View> view) {
    // The old view leaves the hierarchy before its pointer is replaced; afterwards the field could
    // no longer reach it.
    if (leftView_) leftView_->removeFromSuperview();
    leftView_ = std::move(view);
    if (leftView_) addSubview(leftView_);
    setNeedsLayout();
}

void TextField::setRightView(std::shared_ptr<View> view) {
    if (rightView_) rightView_->removeFromSuperview();
    rightView_ = std::move(view);
    if (rightView_) addSubview(rightView_);
    setNeedsLayout();
}

void TextField::setLeftViewMode(ViewMode mode) {
    leftViewMode_ = mode;
    setNeedsLayout();
}
void TextField::setRightViewMode(ViewMode mode) {
    rightViewMode_ = mode;
    setNeedsLayout();
}

void TextField::setSecureTextEntry(bool secure) {
    secure_ = secure;
    setNeedsDisplay();
}

void TextField::setSelectedRange(Range range) {
    // Clamps to the text, in UTF-16 units: with 5 units, {3, 10} becomes {3, 2} and {9, 1} becomes
    // {5, 0}. Comparing the length with n - location avoids a sum that could overflow.
    size_t n = text::utf16Length(text_);
    size_t location = std::min(range.location, n);
    selection_ = {location, std::min(range.length, n - location)};
    setNeedsDisplay();
}

void TextField::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    // Goes through the usual resignation, so the delegate is asked and told as when editing ends
    // any other way.
    if (!enabled && isFirstResponder()) resignFirstResponder();
}

bool TextField::modeShows(ViewMode mode) const {
    return mode == ViewMode::Always || (mode == ViewMode::WhileEditing && editing_) ||
           (mode == ViewMode::UnlessEditing && !editing_);
}

bool TextField::isClearButtonVisible() const {
    // Depends on the text as well as the mode, which is why edits ask for layout and not just for
    // a redraw.
    return !text_.empty() && modeShows(clearButtonMode_);
}

std::string TextField::displayedText() const {
    if (!secure_) return text_;
    std::string dots;
    // One dot for each code point, and each dot is a single UTF-16 unit. A caret index into the
    // dots is therefore the number of code points before the caret: after "a" and an emoji the
    // text index is 3, the dot index 2.
    for (size_t i = text::codePoints(text_).size(); i > 0; --i) dots += "\u25CF";
    return dots;
}

// --- editing

bool TextField::becomeFirstResponder() {
    // Already editing counts as success, without asking the delegate a second time.
    if (isFirstResponder()) return true;
    if (!isEnabled()) return false;
    if (auto d = delegate.lock(); d && !d->textFieldShouldBeginEditing(*this)) return false;
    return Control::becomeFirstResponder();
}

bool TextField::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (auto d = delegate.lock(); d && !d->textFieldShouldEndEditing(*this)) return false;
    return Control::resignFirstResponder();
}

void TextField::didBecomeFirstResponder() {
    // The flag, text and caret are settled before the delegate and the actions run, so these see
    // the field as already editing.
    editing_ = true;
    if (clearsOnBeginEditing) text_.clear();
    selection_ = {text::utf16Length(text_), 0};
    setNeedsLayout();
    setNeedsDisplay();
    if (auto d = delegate.lock()) d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(EditingDidBegin);
}

void TextField::didResignFirstResponder() {
    editing_ = false;
    setNeedsLayout();
    setNeedsDisplay();
    if (auto d = delegate.lock()) d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(EditingDidEnd);
}

// Replaces a UTF-16 range and leaves the caret after the new text: in "abcd", {1, 2} replaced by
// "X" gives "aXd" with the caret at 2. A refusal by the delegate returns false with nothing
// changed. A formatter decides both the text and the selection itself, since its mask can move the
// caret.
bool TextField::change(Range range, const std::string& replacement) {
    if (auto d = delegate.lock(); d && !d->shouldChangeCharactersInRange(*this, range, replacement)) return false;
    if (formatter) {
        auto edit = formatter->apply(text_, range, replacement);
        text_ = std::move(edit.text);
        selection_ = edit.selection;
    } else {
        text_ = text::replaceUtf16(text_, range, replacement);
        selection_ = {range.location + text::utf16Length(replacement), 0};
    }
    setNeedsLayout();
    setNeedsDisplay();
    sendActionsForControlEvents(EditingChanged);
    return true;
}

void TextField::insertText(const std::string& typed) {
    if (!editing_) return;
    // A line break on its own is the return key, not text. The delegate can stop the event; the
    // field doesn't resign here.
    if (typed == "\n" || typed == "\r") {
        auto d = delegate.lock();
        if (d && !d->textFieldShouldReturn(*this)) return;
        sendActionsForControlEvents(EditingDidEndOnExit);
        return;
    }
    // A single line: line breaks in pasted text become spaces.
    std::string line = typed;
    // Replacing single bytes is sound in UTF-8, where these two values occur only as the
    // characters themselves. A "\r\n" pair becomes two spaces.
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::replace(line.begin(), line.end(), '\r', ' ');
    change(selection_, line);
}

void TextField::deleteBackward() {
    if (!editing_) return;
    Range r = editing::deletionRange(text_, selection_);
    // An empty range means the caret is at the start: the delegate isn't asked and no event is
    // sent.
    if (r.length > 0) change(r, "");
}

void TextField::clearTapped() {
    if (text_.empty()) return;
    if (auto d = delegate.lock(); d && !d->textFieldShouldClear(*this)) return;
    // Comes before the clearing because starting to edit puts the caret at the end of the old
    // text; the selection is reset below. The text is cleared even if editing was refused.
    if (!editing_) becomeFirstResponder();
    text_.clear();
    selection_ = {0, 0};
    setNeedsLayout();
    setNeedsDisplay();
    sendActionsForControlEvents(EditingChanged);
}

void TextField::touchesEnded(const TouchSet& touches, const Event& event) {
    // Worked out before the base class handles the touch, so nothing it sets off can alter the
    // answer.
    bool inside = !touches.empty() && bounds().contains(touches.front()->locationInView(this));
    Control::touchesEnded(touches, event);
    if (inside && isEnabled() && !editing_) becomeFirstResponder();
}

// --- geometry and drawing

namespace {
double padding(TextBorderStyle style) {
    switch (style) {
        case TextBorderStyle::None:
            return 0;
        case TextBorderStyle::RoundedRect:
            return 7;
        default:
            return 2;
    }
}
}  // namespace

Rect TextField::leftViewRectForBounds(const Rect& b) const {
    if (!leftView_) return {};
    Size s = leftView_->frame().size;
    return {b.minX(), b.midY() - s.height / 2, s.width, s.height};
}

Rect TextField::rightViewRectForBounds(const Rect& b) const {
    if (!rightView_) return {};
    Size s = rightView_->frame().size;
    return {b.maxX() - s.width, b.midY() - s.height / 2, s.width, s.height};
}

Rect TextField::clearButtonRectForBounds(const Rect& b) const {
    double right = b.maxX() - 5;
    // The button moves left of a right view that is showing. In bounds 200 wide with a right view
    // of 30, it spans 146 to 165.
    if (rightView_ && modeShows(rightViewMode_)) right -= rightView_->frame().width();
    return {right - kClearSize, b.midY() - kClearSize / 2, kClearSize, kClearSize};
}

// Takes the tightest limit on each side instead of adding them up. For a rounded field 200 wide
// with just the clear button, the left is 7 and the right is the smaller of 193 and 176 - 2, so
// the text gets 167. Side views that leave no room give a width of 0, not a negative one.
Rect TextField::textRectForBounds(const Rect& b) const {
    double pad = padding(borderStyle_);
    double left = b.minX() + pad, right = b.maxX() - pad;
    if (leftView_ && modeShows(leftViewMode_)) left = std::max(left, leftViewRectForBounds(b).maxX());
    if (rightView_ && modeShows(rightViewMode_)) right = std::min(right, rightViewRectForBounds(b).minX());
    if (isClearButtonVisible()) right = std::min(right, clearButtonRectForBounds(b).minX() - 2);
    return {left, b.minY(), std::max(0.0, right - left), b.height()};
}

void TextField::layoutSubviews() {
    Rect b = bounds();
    if (leftView_) {
        leftView_->setFrame(leftViewRectForBounds(b));
        leftView_->setHidden(!modeShows(leftViewMode_));
    }
    if (rightView_) {
        rightView_->setFrame(rightViewRectForBounds(b));
        rightView_->setHidden(!modeShows(rightViewMode_));
    }
    clearButton_->setFrame(clearButtonRectForBounds(b));
    clearButton_->setHidden(!isClearButtonVisible());
}

Size TextField::sizeThatFits(Size) const {
    // At least 4 points above and below, even without a border: a line height of 20.3 gives 29, or
    // 35 with the rounded border's 7. The width stays the present one.
    double h = std::ceil(font_.lineHeight() + 2 * std::max(4.0, padding(borderStyle_)));
    return {bounds().width(), h};
}

TextStyle TextField::style() const {
    TextStyle s;
    s.font = font_;
    s.color = isEnabled() ? textColor_ : textColor_.withAlpha(textColor_.a * 0.44);
    s.alignment = alignment_;
    s.numberOfLines = 1;
    // A single clipped line is laid out unwrapped at its full width, which the caret and scrolling
    // measurements rely on.
    s.lineBreak = LineBreakMode::Clip;
    return s;
}

// While editing a text wider than its rectangle, the end around the caret stays in view.
double TextField::scrollOffset(const Rect& rect) const {
    if (!editing_) return 0;
    TextLayout layout(displayedText(), style());
    double caret =
        layout
            .caretRect(secure_ ? text::codePoints(text::substringUtf16(text_, {0, selection_.location})).size()
                               : selection_.location)
            .x();
    // The 2 is the caret's width. A caret at 130 in a rectangle 100 wide gives 32, so it is drawn
    // from 98 to 100, just inside the right edge. A caret that already fits gives 0.
    return std::max(0.0, caret + 2 - rect.width());
}

Rect TextField::caretRect() const {
    Rect rect = editingRectForBounds(bounds());
    TextLayout layout(displayedText(), style());
    size_t index =
        secure_ ? text::codePoints(text::substringUtf16(text_, {0, selection_.location})).size() : selection_.location;
    Rect c = layout.caretRect(index);
    double h = layout.size().height;
    double x = rect.x() + c.x() - scrollOffset(rect);
    // This layout has no width to align in, so alignment is added by hand: text 60 wide in 100
    // leaves 40, moving the caret by 20 when centred and 40 when right-aligned.
    if (layout.size().width < rect.width()) {
        double free = rect.width() - layout.size().width;
        if (alignment_ == TextAlignment::Center) x += free / 2;
        if (alignment_ == TextAlignment::Right) x += free;
    }
    return {x, rect.midY() - h / 2, 2, h};
}

void TextField::drawRect(cairo_t* cr, const Rect&) {
    Rect b = borderRectForBounds(bounds());
    switch (borderStyle_) {
        case TextBorderStyle::None:
            break;
        case TextBorderStyle::Line:
            draw::strokeRect(cr, b.insetBy(0.5, 0.5), Color::black(), 1);
            break;
        case TextBorderStyle::Bezel:
            draw::strokeRect(cr, b.insetBy(0.5, 0.5), Color::withWhite(0.5), 1);
            break;
        case TextBorderStyle::RoundedRect: {
            Path p = Path::roundedRect(b.insetBy(0.5, 0.5), 5);
            p.fill(cr, Color::white());
            p.stroke(cr, Color::withWhite(0.8));
            break;
        }
    }
    if (text_.empty()) {
        if (!placeholder_.empty()) drawPlaceholderInRect(cr, placeholderRectForBounds(bounds()));
    } else {
        // While editing, this must be the rectangle caretRect() uses, or caret and text drift
        // apart.
        drawTextInRect(cr, editing_ ? editingRectForBounds(bounds()) : textRectForBounds(bounds()));
    }
    if (editing_) draw::fillRect(cr, caretRect(), tintColor());
}

std::unique_ptr<TextLayout> TextField::shownTextLayout(const Rect& rect) const {
    // Editing needs the whole line, so that any part can be scrolled into view; otherwise the line
    // is cut to the rectangle with an ellipsis.
    if (editing_) return std::make_unique<TextLayout>(displayedText(), style());
    TextStyle s = style();
    s.lineBreak = LineBreakMode::TruncateTail;
    return std::make_unique<TextLayout>(displayedText(), s, rect.width());
}

void TextField::drawTextInRect(cairo_t* cr, const Rect& rect) {
    const auto layout = shownTextLayout(rect);
    double h = layout->size().height;
    double offset = scrollOffset(rect);
    cairo_save(cr);
    // Clipping keeps scrolled text from running over the side views and the border.
    cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_clip(cr);
    // Scrolled text gets a box of its own full width, so alignment can't shift it again; text that
    // isn't scrolled gets the rectangle to align in.
    layout->draw(cr, {rect.x() - offset, rect.midY() - h / 2, offset > 0 ? layout->size().width : rect.width(), h});
    cairo_restore(cr);
}

void TextField::drawPlaceholderInRect(cairo_t* cr, const Rect& rect) {
    TextStyle s = style();
    s.color = Color::withWhite(0.7);
    s.lineBreak = LineBreakMode::TruncateTail;
    AttributedString content = attributedPlaceholder_ ? *attributedPlaceholder_ : AttributedString(placeholder_);
    TextLayout layout(content, s, rect.width());
    double h = layout.size().height;
    layout.draw(cr, {rect.x(), rect.midY() - h / 2, rect.width(), h});
}

}  // namespace platform::ui
