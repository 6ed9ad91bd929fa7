/*
 * Draws a placeholder over an empty text view in the view's own drawing pass, with no extra label.
 * The setters and the text-change notification do no drawing themselves; they ask for a redraw,
 * and drawRect then decides from the current text whether the placeholder shows. The observer
 * added on construction captures this and is removed on destruction.
 */
#include "views/input/PlaceholderTextView.h"

#include "platform/foundation/NotificationCenter.h"

using platform::ui::AttributedString;
using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

PlaceholderTextView::PlaceholderTextView(const Rect& frame) : BaseTextView(frame) {
    // Observation is limited to this view by address. The cast comes first because a base
    // subobject's address can differ from that of the whole object.
    const void* self = static_cast<const platform::ui::TextView*>(this);
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, kTextDidChangeNotification, [this](const platform::Notification&) { setNeedsDisplay(); }, self);
}

PlaceholderTextView::~PlaceholderTextView() {
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

std::string PlaceholderTextView::placeholder() const {
    return attributed_ ? attributed_->string() : std::string();
}

void PlaceholderTextView::setPlaceholder(const std::string& text) {
    // Because of this early return, setting the same text after a font change does not pick up the
    // new font; clear the placeholder first.
    if (attributed_ && text == attributed_->string()) return;
    if (text.empty()) {
        setAttributedPlaceholder(std::nullopt);
        return;
    }
    // Reset first, so that a centred alignment from an earlier text does not survive once the view
    // is left-aligned.
    alignment_.reset();
    if (textAlignment() != platform::ui::TextAlignment::Left) alignment_ = textAlignment();
    setAttributedPlaceholder(AttributedString(text, {.font = font(), .color = Color::withWhite(kPlaceholderWhite, 1)}));
}

void PlaceholderTextView::setAttributedPlaceholder(std::optional<AttributedString> placeholder) {
    attributed_ = std::move(placeholder);
    setNeedsDisplay();
}

// With bounds of 200 by 100 at the origin, insets of 8 at top and bottom and a line padding of 5,
// the result is x 5, y 8, width 190, height 84.
Rect PlaceholderTextView::placeholderRectForBounds(const Rect& bounds) const {
    const platform::ui::EdgeInsets inset = textContainerInset();
    Rect r{bounds.x() + inset.left, bounds.y() + inset.top, bounds.width() - inset.left - inset.right,
           bounds.height() - inset.top - inset.bottom};
    const double padding = kLineFragmentPadding;
    return {r.x() + padding, r.y(), r.width() - 2 * padding, r.height()};
}

void PlaceholderTextView::drawRect(cairo_t* cr, const Rect& rect) {
    BaseTextView::drawRect(cr, rect);
    if (!text().empty() || !attributed_ || attributed_->string().empty()) return;
    platform::ui::TextStyle style;
    style.font = font();
    style.color = Color::withWhite(kPlaceholderWhite, 1);
    style.alignment = alignment_.value_or(platform::ui::TextAlignment::Left);
    // Laid out from bounds() and not from rect, so the position does not depend on which area is
    // being redrawn.
    platform::ui::drawText(cr, *attributed_, style, placeholderRectForBounds(bounds()));
}

}  // namespace quv
