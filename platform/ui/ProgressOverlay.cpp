/*
 * Lays a panel with an indicator and two texts over a host view and controls when it appears and
 * goes. Setters store a value and then ask for layout or a redraw, or rebuild the indicator;
 * layoutSubviews works out panel_, which drawRect fills. show reaches showNow directly or after
 * graceTime, and hide reaches hideNow directly or once minShowTime is over. Each completed hide
 * ends in done, which tells the completion block and the delegate. showing_ and finished_ keep
 * late or repeated calls from ending a showing twice.
 */
#include "platform/ui/ProgressOverlay.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Label.h"
#include "platform/ui/Path.h"

namespace platform::ui {

namespace {

// The pie, ring or bar of the determinate modes.
class ProgressShape : public View {
public:
    ProgressOverlayMode mode = ProgressOverlayMode::Determinate;
    double progress = 0;
    Color color = Color::white();

    void drawRect(cairo_t* cr, const Rect&) override {
        Rect b = bounds();
        double p = std::clamp(progress, 0.0, 1.0);
        if (mode == ProgressOverlayMode::DeterminateHorizontalBar) {
            Rect outer = b.insetBy(1, 1);
            Path frame = Path::roundedRect(outer, outer.height() / 2);
            frame.lineWidth = 2;
            frame.stroke(cr, color);
            Rect inner = outer.insetBy(3, 3);
            // An inner width of 112 becomes 56 at half progress. At 0 only the frame is left.
            inner.size.width *= p;
            if (inner.width() > 0) Path::roundedRect(inner, inner.height() / 2).fill(cr, color);
            return;
        }
        Point c = b.center();
        // In a 37 by 37 frame r is 17.5, and the 2 wide stroke of the pie's ring reaches 18.5,
        // just the edge of the frame.
        double r = std::min(b.width(), b.height()) / 2 - 1;
        cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
        if (mode == ProgressOverlayMode::AnnularDeterminate) {
            cairo_set_line_width(cr, 2);
            // A full circle at a fifth of the opacity serves as the track, and the progress arc is
            // drawn over it in the full colour.
            cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a * 0.2);
            cairo_arc(cr, c.x, c.y, r - 1, 0, 2 * M_PI);
            cairo_stroke(cr);
            cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
            // Cairo's angles start at three o'clock and grow clockwise with y pointing down, so
            // -M_PI / 2 is the top. A progress of 0.25 ends at angle 0, a quarter turn on.
            cairo_arc(cr, c.x, c.y, r - 1, -M_PI / 2, -M_PI / 2 + 2 * M_PI * p);
            cairo_stroke(cr);
            return;
        }
        cairo_set_line_width(cr, 2);
        cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
        cairo_stroke(cr);
        if (p > 0) {
            // Starting at the centre makes the arc a wedge. Its radius of r - 3 leaves a gap of 2
            // inside the ring, whose inner edge is at r - 1.
            cairo_move_to(cr, c.x, c.y);
            cairo_arc(cr, c.x, c.y, r - 3, -M_PI / 2, -M_PI / 2 + 2 * M_PI * p);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    }
};

}  // namespace

// Takes only the host's bounds and does not add itself to the host; showAddedTo does that. The
// overlay stays transparent until showNow.
ProgressOverlay::ProgressOverlay(const View& host) : View(host.bounds()) {
    setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    setAlpha(0);
    label_ = View::make<Label>();
    label_->setTextAlignment(TextAlignment::Center);
    detailsLabel_ = View::make<Label>();
    detailsLabel_->setTextAlignment(TextAlignment::Center);
    detailsLabel_->setNumberOfLines(0);
    addSubview(label_);
    addSubview(detailsLabel_);
    refreshIndicator();
}

ProgressOverlay::~ProgressOverlay() {
    pending_.cancel();
    graceCall_.cancel();
}

std::shared_ptr<ProgressOverlay> ProgressOverlay::showAddedTo(View& view, bool animated) {
    auto overlay = View::make<ProgressOverlay>(view);
    view.addSubview(overlay);
    overlay->show(animated);
    return overlay;
}

std::vector<std::shared_ptr<ProgressOverlay>> ProgressOverlay::allForView(View& view) {
    std::vector<std::shared_ptr<ProgressOverlay>> out;
    for (const auto& s : view.subviews()) {
        auto o = std::dynamic_pointer_cast<ProgressOverlay>(s);
        // An overlay that was hidden but left in the view is finished and does not count, until
        // show is called on it again.
        if (o && !o->finished_) out.push_back(o);
    }
    return out;
}

std::shared_ptr<ProgressOverlay> ProgressOverlay::forView(View& view) {
    auto all = allForView(view);
    // The last match in subview order, so with several overlays the one later in the list is
    // taken.
    return all.empty() ? nullptr : all.back();
}

bool ProgressOverlay::hideForView(View& view, bool animated) {
    auto o = forView(view);
    if (!o) return false;
    // Overrides the overlay's own setting, so one hidden this way leaves the view. True means that
    // an overlay was found; it may still be visible while minShowTime or the fade runs.
    o->removeFromSuperViewOnHide = true;
    o->hide(animated);
    return true;
}

size_t ProgressOverlay::hideAllForView(View& view, bool animated) {
    // Works on a copied list, because a hide without animation takes the overlay out of the view's
    // subviews during the loop.
    auto all = allForView(view);
    for (auto& o : all) {
        o->removeFromSuperViewOnHide = true;
        o->hide(animated);
    }
    return all.size();
}

// --- looks

void ProgressOverlay::refreshIndicator() {
    // Whatever indicator was there goes first, so at most one of spinner_ and progressView_ is set
    // afterwards. layoutSubviews relies on that when it picks the indicator.
    if (spinner_) spinner_->removeFromSuperview();
    if (progressView_) progressView_->removeFromSuperview();
    // The custom view belongs to the caller too and may have been moved to another parent, so it
    // is removed only while it is still in this overlay.
    if (customView_ && customView_->superview() == this) customView_->removeFromSuperview();
    spinner_.reset();
    progressView_.reset();
    switch (mode_) {
        case ProgressOverlayMode::Indeterminate:
            spinner_ = View::make<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
            spinner_->color = indicatorColor_;
            spinner_->sizeToFit();
            addSubview(spinner_);
            // A spinner made during a showing has to start here, since showNow has already run.
            // One made earlier is started by showNow.
            if (showing_) spinner_->startAnimating();
            break;
        case ProgressOverlayMode::Determinate:
        case ProgressOverlayMode::AnnularDeterminate:
        case ProgressOverlayMode::DeterminateHorizontalBar: {
            auto shape = View::make<ProgressShape>();
            shape->mode = mode_;
            // The progress is kept in the overlay, so it survives a change of mode or colour,
            // which makes a new shape.
            shape->progress = progress_;
            shape->color = indicatorColor_;
            shape->setFrame(mode_ == ProgressOverlayMode::DeterminateHorizontalBar ? Rect{0, 0, 120, 20}
                                                                                   : Rect{0, 0, 37, 37});
            progressView_ = shape;
            addSubview(shape);
            break;
        }
        case ProgressOverlayMode::CustomView:
            if (customView_) addSubview(customView_);
            break;
        case ProgressOverlayMode::Text:
            break;
    }
    setNeedsLayout();
    setNeedsDisplay();
}

void ProgressOverlay::setMode(ProgressOverlayMode mode) {
    mode_ = mode;
    refreshIndicator();
}

void ProgressOverlay::setLabelText(const std::string& text) {
    labelText_ = text;
    setNeedsLayout();
}

void ProgressOverlay::setDetailsLabelText(const std::string& text) {
    detailsText_ = text;
    setNeedsLayout();
}

void ProgressOverlay::setLabelFont(const Font& font) {
    labelFont_ = font;
    setNeedsLayout();
}

void ProgressOverlay::setDetailsLabelFont(const Font& font) {
    detailsFont_ = font;
    setNeedsLayout();
}

void ProgressOverlay::setLabelColor(const Color& color) {
    labelColor_ = color;
    setNeedsLayout();
}

void ProgressOverlay::setDetailsLabelColor(const Color& color) {
    detailsColor_ = color;
    setNeedsLayout();
}

void ProgressOverlay::setCustomView(std::shared_ptr<View> view) {
    // The old view must go before customView_ is replaced, since refreshIndicator sees only the
    // new one.
    if (customView_ && customView_->superview() == this) customView_->removeFromSuperview();
    customView_ = std::move(view);
    refreshIndicator();
}

void ProgressOverlay::setColor(const Color& color) {
    color_ = color;
    setNeedsDisplay();
}

void ProgressOverlay::setActivityIndicatorColor(const Color& color) {
    indicatorColor_ = color;
    refreshIndicator();
}

void ProgressOverlay::setMargin(double margin) {
    margin_ = margin;
    setNeedsLayout();
}

void ProgressOverlay::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    setNeedsDisplay();
}

void ProgressOverlay::setProgress(double progress) {
    progress_ = std::clamp(progress, 0.0, 1.0);
    // Only the shape is redrawn, as its size does not depend on the progress. In modes without a
    // shape the value waits in progress_ until one is built.
    if (auto shape = std::dynamic_pointer_cast<ProgressShape>(progressView_)) {
        shape->progress = progress_;
        shape->setNeedsDisplay();
    }
}

void ProgressOverlay::layoutSubviews() {
    Rect b = bounds();
    // Four margins: one on each side inside the panel and one on each side outside it. With a
    // width of 320 and a margin of 20 the texts get at most 240, which makes a panel of 280. The
    // max keeps a very narrow host from giving a negative width.
    double maxWidth = std::max(0.0, b.width() - 4 * margin_);
    std::shared_ptr<View> indicator = spinner_        ? std::static_pointer_cast<View>(spinner_)
                                      : progressView_ ? progressView_
                                      : mode_ == ProgressOverlayMode::CustomView ? customView_
                                                                                 : nullptr;
    // The indicator keeps the size it already has, so a custom view must have its size set before
    // layout.
    Size is = indicator ? indicator->frame().size : Size{};
    label_->setText(labelText_);
    label_->setFont(labelFont_);
    label_->setTextColor(labelColor_);
    label_->setHidden(labelText_.empty());
    detailsLabel_->setText(detailsText_);
    detailsLabel_->setFont(detailsFont_);
    detailsLabel_->setTextColor(detailsColor_);
    detailsLabel_->setHidden(detailsText_.empty());
    Size ls = labelText_.empty() ? Size{} : label_->sizeThatFits({0, 0});
    // Rounded up so that a fraction of a point does not cut off the text, then held to the allowed
    // width.
    ls = {std::min(std::ceil(ls.width), maxWidth), std::ceil(ls.height)};
    Size ds = detailsText_.empty() ? Size{} : detailsLabel_->sizeThatFits({maxWidth, 0});
    ds = {std::min(std::ceil(ds.width), maxWidth), std::ceil(ds.height)};

    const double padding = 4;
    // With a margin of 20, a 37 by 37 indicator and a 60 by 20 label, w is 60 + 40 = 100 and h is
    // 40 + 37 + 4 + 20 = 101. When square is set both become 101, and in a 320 by 480 view the
    // panel then starts at 110, 190 after rounding.
    double w = std::max({is.width, ls.width, ds.width}) + 2 * margin_;
    double h = 2 * margin_ + is.height;
    if (ls.height > 0) h += (is.height > 0 ? padding : 0) + ls.height;
    if (ds.height > 0) h += padding + ds.height;
    w = std::max(w, minSize.width);
    h = std::max(h, minSize.height);
    if (square) w = h = std::max(w, h);
    panel_ = {std::round((b.width() - w) / 2 + xOffset), std::round((b.height() - h) / 2 + yOffset), w, h};

    // The content is measured again without the margins, because minSize or square may have made
    // the panel taller than it needs. The spare height is split evenly above and below.
    double contentHeight = is.height + (ls.height > 0 ? (is.height > 0 ? padding : 0) + ls.height : 0) +
                           (ds.height > 0 ? padding + ds.height : 0);
    double y = panel_.y() + (h - contentHeight) / 2;
    double cx = panel_.midX();
    if (indicator) {
        indicator->setFrame({std::round(cx - is.width / 2), std::round(y), is.width, is.height});
        y += is.height;
    }
    if (ls.height > 0) {
        if (is.height > 0) y += padding;
        label_->setFrame({std::round(cx - ls.width / 2), std::round(y), ls.width, ls.height});
        y += ls.height;
    }
    if (ds.height > 0) {
        y += padding;
        detailsLabel_->setFrame({std::round(cx - ds.width / 2), std::round(y), ds.width, ds.height});
    }
    // The panel is painted by drawRect and is not a subview, so a new panel_ shows only after a
    // redraw.
    setNeedsDisplay();
}

void ProgressOverlay::drawRect(cairo_t* cr, const Rect&) {
    if (dimBackground) {
        // The dimming grows from nothing at the centre to 0.75 at a distance equal to the shorter
        // side. In a 320 by 480 view that radius is 320, twice the way to the left and right
        // edges. It is drawn first so that the panel lies on top of it.
        Rect b = bounds();
        draw::radialGradient(cr, b.center(), 0, b.center(), std::min(b.width(), b.height()),
                             {{0, Color::withWhite(0, 0)}, {1, Color::withWhite(0, 0.75)}});
    }
    Path::roundedRect(panel_, cornerRadius_).fill(cr, color_);
}

// --- showing and hiding

void ProgressOverlay::show(bool animated) {
    // A hide still waiting from before must not end the new showing. Clearing finished_ lets an
    // overlay that was already hidden be used again.
    pending_.cancel();
    finished_ = false;
    // With a graceTime of 500 ms, work that ends in a hide after 200 ms never brings the overlay
    // into sight, because hide cancels this call.
    if (graceTime.count() > 0) {
        std::weak_ptr<View> weak = sharedView();
        graceCall_ = performAfterDelay(graceTime, [weak, animated] {
            if (auto self = std::static_pointer_cast<ProgressOverlay>(weak.lock())) self->showNow(animated);
        });
        return;
    }
    showNow(animated);
}

void ProgressOverlay::showNow(bool animated) {
    showing_ = true;
    // hide measures minShowTime from here, so the grace time does not count towards it.
    shownAt_ = Clock::nowTime();
    if (spinner_) spinner_->startAnimating();
    // Settles the panel and subviews before the scale and outside the animation, so that only the
    // opacity and the scale are animated.
    layoutIfNeeded();
    // ZoomIn starts at 1.5, shrinks to its normal size and later leaves at 0.5. The other zoom
    // goes from 0.5 to 1 and leaves at 1.5, and Fade keeps its scale.
    double from = animationType == ProgressOverlayAnimation::ZoomIn ? 1.5 : 0.5;
    bool zoom = animationType != ProgressOverlayAnimation::Fade;
    if (!animated) {
        View::performWithoutAnimation([&] {
            setAlpha(1);
            setTransform(AffineTransform::identity());
        });
        return;
    }
    // The starting state is set without animation, so that the animation below has a fixed place
    // to begin from.
    View::performWithoutAnimation([&] {
        setAlpha(0);
        if (zoom) setTransform(AffineTransform::makeScale(from, from));
    });
    View::animate(kAnimationDuration, [this] {
        setAlpha(1);
        setTransform(AffineTransform::identity());
    });
}

void ProgressOverlay::hide(bool animated) {
    pending_.cancel();
    // The overlay has not appeared yet, so there is nothing to fade and minShowTime does not
    // apply. done still runs, so the completion block and the delegate hear of the end.
    if (graceCall_.pending()) {
        graceCall_.cancel();
        done();
        return;
    }
    // Either the overlay was never shown or its fade is running, as hideNow clears showing_ at its
    // start. A second hide during the fade therefore finishes at once, and one after the end does
    // nothing.
    if (!showing_) {
        if (!finished_) done();
        return;
    }
    Duration shownFor = Clock::nowTime() - shownAt_;
    if (minShowTime.count() > 0 && shownFor < minShowTime) {
        std::weak_ptr<View> weak = sharedView();
        // Shown for 300 ms with a minShowTime of 1000 ms, the overlay goes 700 ms from now.
        pending_ = performAfterDelay(minShowTime - shownFor, [weak, animated] {
            if (auto self = std::static_pointer_cast<ProgressOverlay>(weak.lock())) self->hideNow(animated);
        });
        return;
    }
    hideNow(animated);
}

// Shares pending_ with the minShowTime wait, so a newer show or hide replaces this one. When the
// delay ends the plain hide runs with all its checks, and the delay has by then counted towards
// minShowTime.
void ProgressOverlay::hide(bool animated, Duration delay) {
    pending_.cancel();
    std::weak_ptr<View> weak = sharedView();
    pending_ = performAfterDelay(delay, [weak, animated] {
        if (auto self = std::static_pointer_cast<ProgressOverlay>(weak.lock())) self->hide(animated);
    });
}

// Drops a waiting show as well as a waiting hide. An overlay in its grace time then stays unseen
// until show is called again.
void ProgressOverlay::cancelPendingCalls() {
    pending_.cancel();
    graceCall_.cancel();
}

void ProgressOverlay::hideNow(bool animated) {
    if (!showing_) return;
    // Cleared before the fade starts, so that the completion below can tell whether show was
    // called in the meantime.
    showing_ = false;
    if (!animated) {
        done();
        return;
    }
    double to = animationType == ProgressOverlayAnimation::ZoomIn ? 0.5 : 1.5;
    bool zoom = animationType != ProgressOverlayAnimation::Fade;
    std::weak_ptr<View> weak = sharedView();
    View::animate(
        kAnimationDuration,
        [this, zoom, to] {
            setAlpha(0);
            if (zoom) setTransform(AffineTransform::makeScale(to, to));
        },
        [weak](bool) {
            auto self = std::static_pointer_cast<ProgressOverlay>(weak.lock());
            // If show was called during the fade, showing_ is true again and the overlay must
            // stay.
            if (self && !self->showing_) self->done();
        });
}

void ProgressOverlay::done() {
    // The end of the fade and a second hide can both arrive here, but the callbacks run once for
    // each showing.
    if (finished_) return;
    // Removal from the host may drop the last reference, and the members are still needed for the
    // callbacks after it.
    auto keep = sharedView();
    finished_ = true;
    showing_ = false;
    if (spinner_) spinner_->stopAnimating();
    // An overlay that stays in its host is left transparent and at normal scale, ready for the
    // next show.
    View::performWithoutAnimation([&] {
        setAlpha(0);
        setTransform(AffineTransform::identity());
    });
    // Removal comes before the callbacks, so they find the overlay already out of its host when it
    // is meant to leave.
    if (removeFromSuperViewOnHide) removeFromSuperview();
    if (completionBlock) completionBlock();
    if (auto d = delegate.lock()) d->overlayWasHidden(*this);
}

}  // namespace platform::ui
