/*
 * Edits text that can be longer than the view and draws it shifted by a scroll offset. Typing,
 * composing and deleting all go through one path, which asks the delegate, replaces the range,
 * moves the caret, scrolls to it and then tells the delegate and the notification centre. Drawing,
 * caret placement, touch handling and scroll limits share one cached layout, rebuilt when next
 * needed after the text, a style or the width changes. The delegate is held weakly, so it is
 * locked again at each call and may be gone.
 */
#include "platform/ui/TextView.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Event.h"

namespace platform::ui {

TextView::TextView() : TextView(Rect{}) {}

TextView::TextView(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::white());
    // drawRect draws the whole text moved by the offset, so clipping is what hides the lines
    // scrolled out of view.
    setClipsToBounds(true);
}

TextView::~TextView() = default;

void TextView::invalidate() {
    layout_.reset();
    setNeedsDisplay();
}

void TextView::setText(const std::string& text) {
    text_ = text;
    marked_.reset();
    selection_ = {text::utf16Length(text_), 0};
    invalidate();
    // Handing the old offset back clamps it again, as shorter text may leave it beyond the new
    // end.
    setContentOffset(offset_);
}

void TextView::setFont(const Font& font) {
    font_ = font;
    invalidate();
}
void TextView::setTextColor(const Color& color) {
    textColor_ = color;
    invalidate();
}
void TextView::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    invalidate();
}
void TextView::setTextContainerInset(const EdgeInsets& inset) {
    inset_ = inset;
    invalidate();
}

void TextView::setEditable(bool editable) {
    editable_ = editable;
    if (!editable && isFirstResponder()) resignFirstResponder();
}

// Clamps to the text: with 5 units, {3, 10} becomes {3, 2} and {9, 1} becomes {5, 0}. The delegate
// is told even if nothing changed.
void TextView::setSelectedRange(Range range) {
    size_t n = text::utf16Length(text_);
    size_t location = std::min(range.location, n);
    selection_ = {location, std::min(range.length, n - location)};
    setNeedsDisplay();
    if (auto d = delegate.lock()) d->textViewDidChangeSelection(*this);
}

TextStyle TextView::style() const {
    TextStyle s;
    s.font = font_;
    s.color = textColor_;
    s.alignment = alignment_;
    s.lineBreak = LineBreakMode::WordWrap;
    s.numberOfLines = 0;
    return s;
}

double TextView::textWidth(double boundsWidth) const {
    // With no side insets, a width of 100 leaves 90 for text. The floor of 1 keeps the wrap width
    // positive in a very narrow view.
    return std::max(1.0, boundsWidth - inset_.left - inset_.right - 2 * kLineFragmentPadding);
}

// Only a new width is noticed here. A setter that changes the text or anything style() reads must
// call invalidate(), or the old layout stays in use.
const TextLayout& TextView::layout() const {
    double w = textWidth(bounds().width());
    if (!layout_ || layoutWidth_ != w) {
        layout_ = std::make_unique<TextLayout>(text_, style(), w);
        layoutWidth_ = w;
    }
    return *layout_;
}

Size TextView::contentSize() const {
    return {bounds().width(), layout().size().height + inset_.top + inset_.bottom};
}

void TextView::setContentOffset(Point offset) {
    // Content 300 high in a view 200 high scrolls from 0 to 100; content that fits stays at 0.
    double maxY = std::max(0.0, contentSize().height - bounds().height());
    offset_ = {0, std::clamp(offset.y, 0.0, maxY)};
    setNeedsDisplay();
}

Rect TextView::caretRectForPosition(size_t index) const {
    Rect c = layout().caretRect(index);
    return {inset_.left + kLineFragmentPadding + c.x() - offset_.x, inset_.top + c.y() - offset_.y, 2, c.height()};
}

// Only the end of the range is brought into view. In a view 100 high with a bottom inset of 8, a
// caret ending at 110 adds 18 to the offset.
void TextView::scrollRangeToVisible(Range range) {
    Rect c = caretRectForPosition(range.end());
    double y = offset_.y;
    if (c.minY() < 0) y += c.minY();
    if (c.maxY() > bounds().height()) y += c.maxY() - bounds().height() + inset_.bottom;
    setContentOffset({0, y});
}

bool TextView::scrollWheel(Point delta) {
    double before = offset_.y;
    setContentOffset({0, offset_.y + delta.y});
    // Text taller than the view gives true even when it is already at its end and did not move.
    return offset_.y != before || contentSize().height > bounds().height();
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!editable_) return false;
    if (auto d = delegate.lock(); d && !d->textViewShouldBeginEditing(*this)) return false;
    return View::becomeFirstResponder();
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (auto d = delegate.lock(); d && !d->textViewShouldEndEditing(*this)) return false;
    return View::resignFirstResponder();
}

void TextView::didBecomeFirstResponder() {
    editing_ = true;
    setNeedsDisplay();
    if (auto d = delegate.lock()) d->textViewDidBeginEditing(*this);
}

void TextView::didResignFirstResponder() {
    // Leaving commits a composition in progress.
    unmarkText();
    editing_ = false;
    setNeedsDisplay();
    if (auto d = delegate.lock()) d->textViewDidEndEditing(*this);
}

// On refusal it returns false with text, selection and mark untouched. Otherwise the caret lands
// after the replacement: in "hello", replacing {1, 3} with "a" gives "hao" and a caret at 2.
bool TextView::change(Range range, const std::string& replacement, bool marks) {
    if (auto d = delegate.lock(); d && !d->shouldChangeTextInRange(*this, range, replacement)) return false;
    text_ = text::replaceUtf16(text_, range, replacement);
    selection_ = {range.location + text::utf16Length(replacement), 0};
    if (marks && !replacement.empty()) {
        marked_ = Range{range.location, text::utf16Length(replacement)};
    } else {
        marked_.reset();
    }
    // The old layout must go before scrolling, which measures the caret in the new text.
    invalidate();
    scrollRangeToVisible(selection_);
    if (auto d = delegate.lock()) d->textViewDidChange(*this);
    NotificationCenter::defaultCenter()->post(kTextDidChangeNotification, {}, this);
    return true;
}

void TextView::insertText(const std::string& typed) {
    if (!editing_) return;
    change(selection_, typed == "\r" ? std::string("\n") : typed);
}

void TextView::setMarkedText(const std::string& typed) {
    if (!editing_) return;
    // Each update replaces the previous composition. Marking "k" at 3 marks {3, 1}; a following
    // "ka" replaces that range and marks {3, 2}.
    const Range range = marked_.value_or(selection_);
    // A refused composition leaves the earlier mark as it was.
    change(range, typed, true);
}

void TextView::unmarkText() {
    if (!marked_) return;
    marked_.reset();
    if (auto d = delegate.lock()) d->textViewDidChange(*this);
    NotificationCenter::defaultCenter()->post(kTextDidChangeNotification, {}, this);
}

void TextView::deleteBackward() {
    if (!editing_) return;
    marked_.reset();
    Range r = editing::deletionRange(text_, selection_);
    if (r.length > 0) change(r, "");
}

void TextView::touchesEnded(const TouchSet& touches, const Event& event) {
    if (touches.empty() || !editable_) {
        View::touchesEnded(touches, event);
        return;
    }
    Point p = touches.front()->locationInView(this);
    // Read before becomeFirstResponder, which can set editing_. The touch that starts editing thus
    // leaves the caret alone, and only later ones move it.
    bool wasEditing = editing_;
    if (!becomeFirstResponder()) return;
    if (wasEditing) {
        // The reverse of caretRectForPosition: y 50 with a top inset of 8 and an offset of 20 is
        // 62 in the layout.
        Point inText{p.x - inset_.left - kLineFragmentPadding + offset_.x, p.y - inset_.top + offset_.y};
        setSelectedRange({layout().indexAtPoint(inText), 0});
    }
}

Size TextView::sizeThatFits(Size size) const {
    double w = size.width > 0 ? size.width : bounds().width();
    // A layout of its own, so that measuring for another width leaves the cached one in place.
    TextLayout l(text_, style(), textWidth(w));
    return {w, std::ceil(l.size().height + inset_.top + inset_.bottom)};
}

void TextView::drawRect(cairo_t* cr, const Rect&) {
    const TextLayout& l = layout();
    double x = inset_.left + kLineFragmentPadding - offset_.x, y = inset_.top - offset_.y;
    l.draw(cr, {x, y, textWidth(bounds().width()), l.size().height});
    if (editing_) draw::fillRect(cr, caretRectForPosition(selection_.location), tintColor());
}

}  // namespace platform::ui
