// The small controls: switch, page control, activity indicator, progress view.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Event.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Path.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Switch.h"

namespace platform::ui {

// --- Switch

namespace {
const Color kSwitchGreen = Color::withRGBA(0.3, 0.85, 0.39);
const Color kSwitchBorder = Color::withWhite(0.9);
}  // namespace

Switch::Switch() : Switch(Rect{}) {}

// Only the origin of the given frame is used, because a switch has the fixed size kSize.
Switch::Switch(const Rect& frame) : Control({frame.origin, kSize}), thumb_(std::make_shared<View>()) {
    thumb_->setUserInteractionEnabled(false);
    // Half the thumb diameter that apply() computes, which makes the thumb a circle. Change the 4
    // in both places together.
    thumb_->layer().setCornerRadius((kSize.height - 4) / 2);
    thumb_->layer().setShadowOpacity(0.25);
    thumb_->layer().setShadowOffset({0, 2});
    thumb_->layer().setShadowRadius(2);
    layer().setCornerRadius(kSize.height / 2);
    addSubview(thumb_);
    View::performWithoutAnimation([this] { apply(); });
}

void Switch::setFrame(const Rect& frame) {
    Control::setFrame({frame.origin, kSize});
}

// Derives the whole look from on_ and the tint colors, so it can run again at any time: from
// layout, inside an animation or from the constructor.
void Switch::apply() {
    Color tint = onTintColor.value_or(kSwitchGreen);
    setBackgroundColor(on_ ? tint : Color::white());
    layer().setBorderWidth(on_ ? 0 : 1.5);
    layer().setBorderColor(kSwitchBorder);
    thumb_->setBackgroundColor(thumbTintColor.value_or(Color::white()));
    double d = kSize.height - 4;
    // The thumb keeps a gap of 2 on every side. For a size of 50 by 30, d is 26 and x is 2 when
    // off and 22 when on.
    thumb_->setFrame({on_ ? kSize.width - d - 2 : 2, 2, d, d});
}

void Switch::layoutSubviews() {
    apply();
}

// Sends no event. ValueChanged comes from endTracking, so setting the switch from code does not
// run the actions.
void Switch::setOn(bool on, bool animated) {
    if (on == on_) return;
    on_ = on;
    if (animated) {
        View::animate(Duration(250), [this] { apply(); });
    } else {
        View::performWithoutAnimation([this] { apply(); });
    }
}

void Switch::endTracking(const Touch& touch, const Event&) {
    // A release inside the widened bounds flips the switch, whichever way the finger moved. The
    // test is repeated here because insideForTracking is private to Control.
    if (!bounds().insetBy(-kTrackingMargin, -kTrackingMargin).contains(touch.locationInView(this))) return;
    setOn(!on_, true);
    sendActionsForControlEvents(ValueChanged);
}

// --- PageControl

PageControl::PageControl() : PageControl(Rect{}) {}
PageControl::PageControl(const Rect& frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages) {
    pages_ = std::max(0, pages);
    // The inner max keeps the upper bound at 0 when there are no pages; std::clamp is undefined if
    // the bounds cross. Going from page 4 to a count of 3 gives page 2.
    current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
    setNeedsDisplay();
}

void PageControl::setCurrentPage(int page) {
    current_ = std::clamp(page, 0, std::max(0, pages_ - 1));
    setNeedsDisplay();
}

// A row of n dots has n - 1 gaps. The early return keeps the width from going negative for zero
// pages.
Size PageControl::sizeForNumberOfPages(int pages) const {
    if (pages <= 0) return {0, 37};
    return {pages * kDotSize + (pages - 1) * kDotSpacing, 37};
}

Rect PageControl::dotRect(int page) const {
    Size row = sizeForNumberOfPages(pages_);
    Rect b = bounds();
    // The row is centered in the bounds, and dot positions are counted from its left edge.
    double x0 = b.midX() - row.width / 2;
    return {x0 + page * (kDotSize + kDotSpacing), b.midY() - kDotSize / 2, kDotSize, kDotSize};
}

void PageControl::drawRect(cairo_t* cr, const Rect&) {
    if (pages_ == 0 || (hidesForSinglePage && pages_ == 1)) return;
    for (int i = 0; i < pages_; ++i) {
        Color c = i == current_ ? currentPageIndicatorTintColor.value_or(Color::white())
                                : pageIndicatorTintColor.value_or(Color::withWhite(1, 0.3));
        draw::fillEllipse(cr, dotRect(i), c);
    }
}

void PageControl::endTracking(const Touch& touch, const Event&) {
    Point p = touch.locationInView(this);
    // Uses the plain bounds without the tracking margin, so a release beside the control does not
    // turn the page.
    if (!bounds().contains(p) || pages_ == 0) return;
    // The left half steps back, the right half and the exact middle step forward. There is no
    // wrap: at either end the method returns without sending ValueChanged.
    int next = p.x < bounds().midX() ? current_ - 1 : current_ + 1;
    if (next < 0 || next >= pages_) return;
    setCurrentPage(next);
    sendActionsForControlEvents(ValueChanged);
}

// --- ActivityIndicatorView

namespace {
// Shared by start and stop; removal finds the animation by this key.
constexpr const char* kSpinKey = "spin";
Size indicatorSize(ActivityIndicatorStyle s) {
    return s == ActivityIndicatorStyle::WhiteLarge ? Size{37, 37} : Size{20, 20};
}
}  // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style)
    : View(Rect{{0, 0}, indicatorSize(style)}), style_(style) {
    setUserInteractionEnabled(false);
    setHidden(true);
}

ActivityIndicatorView::ActivityIndicatorView(const Rect& frame) : View(frame), style_(ActivityIndicatorStyle::White) {
    setUserInteractionEnabled(false);
    setHidden(true);
}

// Changes the drawing and what sizeThatFits reports, but leaves the frame as it is.
void ActivityIndicatorView::setStyle(ActivityIndicatorStyle style) {
    style_ = style;
    setNeedsDisplay();
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
    return indicatorSize(style_);
}

void ActivityIndicatorView::startAnimating() {
    if (animating_) return;
    animating_ = true;
    setHidden(false);
    // Twelve steps a second, forever.
    auto spin = std::make_shared<KeyframeAnimation>("transform.rotation");
    // Steps of 30 degrees, matching the twelve spokes. The last value is a full turn, which looks
    // the same as the first, so the loop has no visible jump.
    for (int i = 0; i <= 12; ++i) spin->values.push_back(i * std::numbers::pi / 6);
    spin->discrete = true;
    spin->duration = Duration(1000);
    spin->repeatCount = Animation::kForever;
    layer().addAnimation(spin, kSpinKey);
}

void ActivityIndicatorView::stopAnimating() {
    if (!animating_) return;
    animating_ = false;
    layer().removeAnimation(kSpinKey);
    if (hidesWhenStopped) setHidden(true);
}

void ActivityIndicatorView::drawRect(cairo_t* cr, const Rect&) {
    Rect b = bounds();
    Color base = color.value_or(style_ == ActivityIndicatorStyle::Gray ? Color::withWhite(0.4) : Color::white());
    double r = std::min(b.width(), b.height()) / 2;
    double inner = r * 0.45, width = std::max(1.5, r * 0.17);
    for (int i = 0; i < 12; ++i) {
        double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 6;
        // Opacity rises from 0.25 at spoke 0, which points up, to 1 at spoke 11. The picture
        // itself is still; the layer's rotation makes it spin.
        double fade = 0.25 + 0.75 * (static_cast<double>((i + 12) % 12) / 11.0);
        Path spoke;
        spoke.moveTo({b.midX() + std::cos(angle) * inner, b.midY() + std::sin(angle) * inner});
        // The round cap reaches half a line width past the end point, so the end is pulled in by
        // that much to stay within r.
        spoke.lineTo({b.midX() + std::cos(angle) * (r - width / 2), b.midY() + std::sin(angle) * (r - width / 2)});
        spoke.lineWidth = width;
        spoke.lineCap = LineCap::Round;
        spoke.stroke(cr, base.withAlpha(base.a * fade));
    }
}

// --- ProgressView

ProgressView::ProgressView() : ProgressView(Rect{}) {}

// A height of zero or less becomes 2, so a bar made without a size is still visible once it has a
// width.
ProgressView::ProgressView(const Rect& frame)
    : View({frame.origin, {frame.width(), frame.height() > 0 ? frame.height() : 2}}), bar_(std::make_shared<View>()) {
    bar_->setUserInteractionEnabled(false);
    addSubview(bar_);
    View::performWithoutAnimation([this] { layoutSubviews(); });
}

void ProgressView::setProgress(double progress, bool animated) {
    progress_ = std::clamp(progress, 0.0, 1.0);
    if (animated) {
        // Layout is the one place that sizes the bar, so a change of progress and a change of
        // bounds give the same result.
        View::animate(Duration(250), [this] { layoutSubviews(); });
    } else {
        View::performWithoutAnimation([this] { layoutSubviews(); });
    }
}

void ProgressView::layoutSubviews() {
    Rect b = bounds();
    bar_->setBackgroundColor(progressTintColor.value_or(tintColor()));
    bar_->setFrame({0, 0, b.width() * progress_, b.height()});
}

void ProgressView::drawRect(cairo_t* cr, const Rect&) {
    // Paints the full track; the bar is a subview and covers the finished part of it.
    draw::fillRect(cr, bounds(), trackTintColor.value_or(Color::withWhite(0.72)));
}

}  // namespace platform::ui
