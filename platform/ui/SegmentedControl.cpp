/*
 * Keeps a list of segments and derives their rectangles from it on demand, so drawing and touch
 * handling share one geometry. widths() shares out the bounds, rectForSegment adds those widths
 * up, and segmentAtPoint searches the rectangles. Tracking moves pressed_ while a touch is down,
 * and endTracking turns the last position into a selection and an event. Edits to the list keep
 * selected_ either at kNoSegment or at a valid index.
 */
#include "platform/ui/SegmentedControl.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/Drawing.h"
#include "platform/ui/Event.h"
#include "platform/ui/Image.h"
#include "platform/ui/Path.h"
#include "platform/ui/Text.h"

namespace platform::ui {

SegmentedControl::SegmentedControl() : SegmentedControl(Rect{0, 0, 0, kHeight}) {}

SegmentedControl::SegmentedControl(const Rect& frame) : Control(frame) {}

SegmentedControl::SegmentedControl(const std::vector<std::string>& titles) : Control(Rect{0, 0, 0, kHeight}) {
    for (const auto& t : titles) segments_.push_back({t, nullptr, 0, true});
    sizeToFit();
}

void SegmentedControl::insertSegmentWithTitle(const std::string& title, long index, bool) {
    // An index out of range is moved to the nearest end, so this never fails: with three segments,
    // 10 appends and -5 puts the segment first.
    index = std::clamp(index, 0L, numberOfSegments());
    segments_.insert(segments_.begin() + index, Segment{title, nullptr, 0, true});
    // The selection follows its segment: with 2 selected, an insert at 1 makes it 3. kNoSegment is
    // -1 and index is at least 0 here, so no selection stays no selection.
    if (selected_ >= index) ++selected_;
    setNeedsDisplay();
}

void SegmentedControl::insertSegmentWithImage(std::shared_ptr<Image> image, long index, bool) {
    index = std::clamp(index, 0L, numberOfSegments());
    segments_.insert(segments_.begin() + index, Segment{{}, std::move(image), 0, true});
    if (selected_ >= index) ++selected_;
    setNeedsDisplay();
}

void SegmentedControl::removeSegmentAtIndex(long index, bool) {
    if (index < 0 || index >= numberOfSegments()) return;
    segments_.erase(segments_.begin() + index);
    // Removing the selected segment clears the selection instead of passing it to a neighbour.
    // Removing an earlier one shifts it: with 2 selected, removing 0 leaves 1. No event is sent in
    // either case.
    if (selected_ == index) {
        selected_ = kNoSegment;
    } else if (selected_ > index) {
        --selected_;
    }
    setNeedsDisplay();
}

void SegmentedControl::removeAllSegments() {
    segments_.clear();
    selected_ = kNoSegment;
    setNeedsDisplay();
}

void SegmentedControl::setTitle(const std::string& title, long segment) {
    if (segment < 0 || segment >= numberOfSegments()) return;
    segments_[static_cast<size_t>(segment)].title = title;
    // An image takes precedence over a title in drawing and measuring, so it has to go for the new
    // title to show.
    segments_[static_cast<size_t>(segment)].image.reset();
    setNeedsDisplay();
}

std::optional<std::string> SegmentedControl::titleForSegmentAtIndex(long segment) const {
    if (segment < 0 || segment >= numberOfSegments() || segments_[static_cast<size_t>(segment)].image)
        return std::nullopt;
    return segments_[static_cast<size_t>(segment)].title;
}

// The title is kept underneath, so setting a null image brings it back.
void SegmentedControl::setImage(std::shared_ptr<Image> image, long segment) {
    if (segment < 0 || segment >= numberOfSegments()) return;
    segments_[static_cast<size_t>(segment)].image = std::move(image);
    setNeedsDisplay();
}

std::shared_ptr<Image> SegmentedControl::imageForSegmentAtIndex(long segment) const {
    if (segment < 0 || segment >= numberOfSegments()) return nullptr;
    return segments_[static_cast<size_t>(segment)].image;
}

void SegmentedControl::setWidth(double width, long segment) {
    if (segment < 0 || segment >= numberOfSegments()) return;
    // Negative widths become 0, which widths() reads as flexible.
    segments_[static_cast<size_t>(segment)].width = std::max(0.0, width);
    setNeedsDisplay();
}

double SegmentedControl::widthForSegmentAtIndex(long segment) const {
    if (segment < 0 || segment >= numberOfSegments()) return 0;
    return segments_[static_cast<size_t>(segment)].width;
}

void SegmentedControl::setEnabled(bool enabled, long segment) {
    if (segment < 0 || segment >= numberOfSegments()) return;
    segments_[static_cast<size_t>(segment)].enabled = enabled;
    setNeedsDisplay();
}

// Answers false for kNoSegment too, which lets the tracking methods pass on the result of
// segmentAtPoint unchecked.
bool SegmentedControl::isEnabledForSegmentAtIndex(long segment) const {
    return segment >= 0 && segment < numberOfSegments() && segments_[static_cast<size_t>(segment)].enabled;
}

void SegmentedControl::setSelectedSegmentIndex(long index) {
    // An index out of range clears the selection. Unlike a tap, this sends no ValueChanged.
    selected_ = index >= 0 && index < numberOfSegments() ? index : kNoSegment;
    setNeedsDisplay();
}

void SegmentedControl::setTitleTextAttributes(const TitleTextAttributes& attributes, unsigned state) {
    attributes_[state] = attributes;
    setNeedsDisplay();
}

// Looks up exactly the given state, without falling back to the normal one; drawRect does that for
// fonts.
std::optional<TitleTextAttributes> SegmentedControl::titleTextAttributes(unsigned state) const {
    auto it = attributes_.find(state);
    if (it == attributes_.end()) return std::nullopt;
    return it->second;
}

// Fixed widths are granted first and the flexible segments divide what is left. In 300 points with
// one segment fixed at 100, two flexible ones get 100 each. If the fixed widths use up the bounds,
// the flexible ones get 0.
std::vector<double> SegmentedControl::widths() const {
    std::vector<double> out(segments_.size(), 0);
    double total = bounds().width();
    double fixed = 0;
    size_t flexible = 0;
    Font font = Font::system(13);
    // Measured with the normal state's font whatever is selected, so a change of selection doesn't
    // move the segments.
    if (auto a = titleTextAttributes(StateNormal); a && a->font) font = *a->font;
    for (size_t i = 0; i < segments_.size(); ++i) {
        if (segments_[i].width > 0) {
            out[i] = segments_[i].width;
            fixed += out[i];
        } else {
            ++flexible;
        }
    }
    if (flexible == 0) return out;
    double room = std::max(0.0, total - fixed);
    if (apportionsSegmentWidthsByContent) {
        std::vector<double> content(segments_.size(), 0);
        double sum = 0;
        for (size_t i = 0; i < segments_.size(); ++i) {
            if (segments_[i].width > 0) continue;
            const auto& s = segments_[i];
            // Each flexible segment gets a share in proportion to its content plus 16 points of
            // padding. Contents of 34 and 84 count as 50 and 100, so a room of 300 is split into
            // 100 and 200.
            content[i] = (s.image ? s.image->size().width : singleLineSize(s.title, font).width) + 16;
            sum += content[i];
        }
        for (size_t i = 0; i < segments_.size(); ++i) {
            if (segments_[i].width <= 0) out[i] = sum > 0 ? room * content[i] / sum : 0;
        }
        return out;
    }
    for (size_t i = 0; i < segments_.size(); ++i) {
        if (segments_[i].width <= 0) out[i] = room / static_cast<double>(flexible);
    }
    return out;
}

Rect SegmentedControl::rectForSegment(long segment) const {
    if (segment < 0 || segment >= numberOfSegments()) return {};
    auto w = widths();
    double x = 0;
    for (long i = 0; i < segment; ++i) x += w[static_cast<size_t>(i)];
    return {x, 0, w[static_cast<size_t>(segment)], bounds().height()};
}

long SegmentedControl::segmentAtPoint(Point p) const {
    for (long i = 0; i < numberOfSegments(); ++i) {
        if (rectForSegment(i).contains(p)) return i;
    }
    return kNoSegment;
}

// Room for all segments at the width of the widest, ignoring the proposed size. Three segments
// whose widest content is 40 give (40 + 24) * 3 = 192. The padding of 24 isn't added to a fixed
// width.
Size SegmentedControl::sizeThatFits(Size) const {
    Font font = Font::system(13);
    double widest = 0;
    for (const auto& s : segments_) {
        double w = s.width > 0 ? s.width : (s.image ? s.image->size().width : singleLineSize(s.title, font).width) + 24;
        widest = std::max(widest, w);
    }
    return {std::ceil(widest * static_cast<double>(segments_.size())), kHeight};
}

void SegmentedControl::drawRect(cairo_t* cr, const Rect&) {
    // Half a point inwards, so that the 1-point outline, which is centred on its path, stays
    // inside the bounds.
    Rect b = bounds().insetBy(0.5, 0.5);
    Color tint = tintColor();
    if (!isEnabled()) tint = tint.withAlpha(0.4);
    Path outline = Path::roundedRect(b, 4);
    outline.lineWidth = 1;
    Font font = Font::system(13);
    for (long i = 0; i < numberOfSegments(); ++i) {
        const auto& s = segments_[static_cast<size_t>(i)];
        Rect r = rectForSegment(i);
        // A momentary control never shows a selection, only the lighter pressed fill.
        bool on = i == selected_ && !momentary;
        bool pressed = i == pressed_;
        unsigned state = on ? StateSelected : pressed ? StateHighlighted : StateNormal;
        // Disabled wins over selected and highlighted when the text attributes are chosen.
        if (!s.enabled) state = StateDisabled;
        if (on || pressed) {
            cairo_save(cr);
            // Clipping to the outline gives the fills of the first and last segments its rounded
            // corners; the restore lifts the clip again before the content is drawn.
            outline.addTo(cr);
            cairo_clip(cr);
            draw::fillRect(cr, r, on ? tint : tint.withAlpha(0.2));
            cairo_restore(cr);
        }
        Color ink = on ? Color::white() : tint;
        if (!s.enabled) ink = Color::withWhite(0.6);
        // Fonts fall back to the normal state's; colours belong to each state.
        TitleTextAttributes a = titleTextAttributes(state).value_or(TitleTextAttributes{});
        Font f = a.font.value_or(titleTextAttributes(StateNormal).value_or(TitleTextAttributes{}).font.value_or(font));
        if (a.color) ink = *a.color;
        if (s.image) {
            Size is = s.image->size();
            Rect ir{r.midX() - is.width / 2, r.midY() - is.height / 2, is.width, is.height};
            // Images are painted in the ink colour like a title, except those marked
            // AlwaysOriginal.
            bool templ = s.image->renderingMode() != RenderingMode::AlwaysOriginal;
            s.image->draw(cr, ir, 1, templ ? std::optional<Color>(ink) : std::nullopt);
        } else {
            Size ts = singleLineSize(s.title, f);
            // Leaves at least 4 points on each side: a title of 120 in a segment of 100 is cut to
            // 92 and ends in an ellipsis.
            double w = std::min(ts.width, r.width() - 8);
            AttributedString text(s.title);
            TextStyle style;
            style.font = f;
            style.color = ink;
            style.numberOfLines = 1;
            style.lineBreak = LineBreakMode::TruncateTail;
            drawText(cr, text, style, {r.midX() - w / 2, r.midY() - ts.height / 2, w, ts.height});
        }
        // Centred on the segment's left edge and drawn after the fills on both sides of it, so
        // neither covers the line.
        if (i > 0 && drawsOutline) draw::fillRect(cr, {r.x() - 0.5, 0, 1, bounds().height()}, tint);
    }
    if (drawsOutline) outline.stroke(cr, tint);
}

// Returns false when the touch lands on a disabled segment or on none.
bool SegmentedControl::beginTracking(const Touch& touch, const Event&) {
    long i = segmentAtPoint(touch.locationInView(this));
    pressed_ = isEnabledForSegmentAtIndex(i) ? i : kNoSegment;
    setNeedsDisplay();
    return pressed_ != kNoSegment;
}

bool SegmentedControl::continueTracking(const Touch& touch, const Event&) {
    long i = segmentAtPoint(touch.locationInView(this));
    long now = isEnabledForSegmentAtIndex(i) ? i : kNoSegment;
    if (now != pressed_) {
        pressed_ = now;
        setNeedsDisplay();
    }
    // Stays true off the segments as well, so a finger can slide away and come back, or move on to
    // another segment.
    return true;
}

void SegmentedControl::endTracking(const Touch& touch, const Event&) {
    // The segment under the finger at release counts, not the one first touched; a release outside
    // or on a disabled segment changes nothing.
    long i = segmentAtPoint(touch.locationInView(this));
    pressed_ = kNoSegment;
    setNeedsDisplay();
    if (!isEnabledForSegmentAtIndex(i)) return;
    if (momentary) {
        sendActionsForControlEvents(ValueChanged);
        return;
    }
    // Tapping the selected segment again sends no event.
    if (i == selected_) return;
    // Set before the event goes out, so handlers read the new index.
    selected_ = i;
    sendActionsForControlEvents(ValueChanged);
}

void SegmentedControl::cancelTracking(const Event&) {
    pressed_ = kNoSegment;
    setNeedsDisplay();
}

}  // namespace platform::ui
