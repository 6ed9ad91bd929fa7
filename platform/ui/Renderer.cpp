#include "platform/ui/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/foundation/FrameGate.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform::ui::render {

namespace {

Path outline(const Layer& l) {
    Rect b = l.bounds();
    return l.cornerRadius() > 0 ? Path::roundedRect(b, l.cornerRadius()) : Path::rect(b);
}

void clipTo(cairo_t* cr, const Layer& l) {
    outline(l).addClip(cr);
}

// A soft shadow: the shape painted a few times around its offset.
void drawShadow(cairo_t* cr, const Layer& l, cairo_pattern_t* body) {
    const Color& c = l.shadowColor();
    double alpha = std::clamp(l.shadowOpacity(), 0.0, 1.0) * c.a;
    double r = std::max(0.0, l.shadowRadius());
    Size off = l.shadowOffset();
    const int steps = r > 0 ? 3 : 1;
    double each = 1 - std::pow(1 - alpha, 1.0 / (steps * steps));
    for (int i = 0; i < steps; ++i) {
        for (int j = 0; j < steps; ++j) {
            double dx = steps > 1 ? (i - 1) * r / 2 : 0, dy = steps > 1 ? (j - 1) * r / 2 : 0;
            cairo_save(cr);
            cairo_translate(cr, off.width + dx, off.height + dy);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, each);
            if (l.shadowPath()) {
                l.shadowPath()->addTo(cr);
                cairo_fill(cr);
            } else if (body) {
                cairo_mask(cr, body);
            }
            cairo_restore(cr);
        }
    }
}

// Whether one span overlaps another; an empty span counts where it lies
// (a view of no height may still draw its text).
bool spanMayShow(double from, double to, double clipFrom, double clipTo) {
    if (to > from) return to > clipFrom && from < clipTo;
    return to >= clipFrom && from <= clipTo;
}

// Whether any of a layer's own box lies inside what is drawn at all (the
// clip's extent). Like a backing store, a layer shows nothing of its own
// outside its box, so a box wholly outside is skipped.
bool boxMayShow(cairo_t* cr, const Rect& b) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    return spanMayShow(b.x(), b.maxX(), x1, x2) && spanMayShow(b.y(), b.maxY(), y1, y2);
}

// Whether a sublayer painted over the layer hides all of the layer's own
// drawing: an opaque square box, moved but not turned or scaled, that
// covers the layer's box (a table filling a white screen's view).
bool coveredBySublayer(const Layer& model, const Rect& b) {
    for (const auto& sub : model.sublayers()) {
        std::shared_ptr<const Layer> shown = sub->presentation();
        const Layer& s = *shown;
        if (s.isHidden() || s.opacity() < 1 || s.mask() || s.cornerRadius() > 0) continue;
        auto bg = s.backgroundColor();
        if (!bg || bg->a < 1) continue;
        AffineTransform t = s.transformToSuperlayer();
        if (t.a != 1 || t.b != 0 || t.c != 0 || t.d != 1) continue;
        Rect sb = s.bounds();
        Rect placed{sb.x() + t.tx, sb.y() + t.ty, sb.width(), sb.height()};
        if (placed.x() <= b.x() && placed.y() <= b.y() && placed.maxX() >= b.maxX() && placed.maxY() >= b.maxY())
            return true;
    }
    return false;
}

void drawBody(cairo_t* cr, const Layer& model, const Layer& p) {
    Rect b = p.bounds();
    bool clip = p.masksToBounds();
    if (!boxMayShow(cr, b)) {
        // Rows scrolled far away and views parked off screen: nothing of
        // their own shows, and with a clip nothing of their sublayers either.
        if (clip) return;
        for (const auto& sub : std::vector<std::shared_ptr<Layer>>(model.sublayers())) drawLayer(cr, *sub);
        return;
    }
    if (!coveredBySublayer(model, b)) {
        if (auto bg = p.backgroundColor(); bg && !bg->isClear()) outline(p).fill(cr, *bg);
        cairo_save(cr);
        if (clip) {
            clipTo(cr, p);
        } else if (p.clipsContentToBounds()) {
            cairo_rectangle(cr, b.x(), b.y(), b.width(), b.height());
            cairo_clip(cr);
        }
        if (auto img = p.contents()) img->draw(cr, placeContent(p.contentsGravity(), img->size(), b));
        p.drawInContext(cr);
        cairo_restore(cr);
    }

    cairo_save(cr);
    if (clip) clipTo(cr, p);
    for (const auto& sub : std::vector<std::shared_ptr<Layer>>(model.sublayers())) drawLayer(cr, *sub);
    cairo_restore(cr);

    if (p.borderWidth() > 0 && !p.borderColor().isClear()) {
        double w = p.borderWidth();
        Rect inner = b.insetBy(w / 2, w / 2);
        Path border = p.cornerRadius() > 0 ? Path::roundedRect(inner, std::max(0.0, p.cornerRadius() - w / 2))
                                           : Path::rect(inner);
        border.lineWidth = w;
        border.stroke(cr, p.borderColor());
    }
}

// Where a layer and its sublayers draw, when that is known to be less than
// its bounds: a progress overlay without its dimmed background draws its
// panel and what the panel holds, however large the view it covers.
std::optional<Rect> drawnExtentOf(const Layer& model) {
    const auto* overlay = dynamic_cast<const ProgressOverlay*>(model.view());
    if (!overlay || overlay->dimBackground) return std::nullopt;
    return overlay->panelFrame().insetBy(-1, -1);
}

}  // namespace

void drawLayer(cairo_t* cr, const Layer& model) {
    std::shared_ptr<const Layer> pres = model.presentation();
    const Layer& p = *pres;
    if (p.isHidden() || p.opacity() <= 0.001) return;
    AffineTransform t = p.transformToSuperlayer();
    if (!t.isInvertible()) return;
    cairo_save(cr);
    draw::concat(cr, t);
    bool shadow = p.shadowOpacity() > 0 && !p.shadowColor().isClear();
    bool group = p.opacity() < 1 || p.mask() || (shadow && !p.shadowPath());
    if (shadow && p.shadowPath()) drawShadow(cr, p, nullptr);
    if (!group) {
        drawBody(cr, model, p);
    } else {
        // The buffer of a translucent layer is as large as the clip: no larger than what the layer draws.
        if (const auto extent = drawnExtentOf(model); extent && !shadow && !p.mask()) {
            cairo_rectangle(cr, extent->x(), extent->y(), extent->width(), extent->height());
            cairo_clip(cr);
        }
        cairo_push_group(cr);
        drawBody(cr, model, p);
        cairo_pattern_t* body = cairo_pop_group(cr);
        if (shadow && !p.shadowPath()) drawShadow(cr, p, body);
        if (auto mask = p.mask()) {
            cairo_push_group(cr);
            drawLayer(cr, *mask);
            cairo_pattern_t* m = cairo_pop_group(cr);
            cairo_push_group(cr);
            cairo_set_source(cr, body);
            cairo_mask(cr, m);
            cairo_pattern_destroy(m);
            cairo_pattern_destroy(body);
            body = cairo_pop_group(cr);
        }
        cairo_set_source(cr, body);
        cairo_paint_with_alpha(cr, std::clamp(p.opacity(), 0.0, 1.0));
        cairo_pattern_destroy(body);
    }
    cairo_restore(cr);
}

void drawWindows(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    for (const auto& w : Window::windows()) {
        w->layoutIfNeeded();
        drawLayer(cr, w->layer());
    }
    cairo_restore(cr);
    frames::frameDrawn();
}

std::shared_ptr<Image> screenshot(double scale) {
    Size size = Screen::main().bounds.size;
    return Image::drawn(
        size, scale, [](cairo_t* cr) { drawWindows(cr); }, true);
}

bool writeScreenshot(const std::filesystem::path& path, double scale) {
    return screenshot(scale)->writePNG(path);
}

std::shared_ptr<Image> snapshot(View& view, double scale) {
    view.layoutIfNeeded();
    Rect b = view.bounds();
    return Image::drawn(b.size, scale, [&](cairo_t* cr) {
        cairo_translate(cr, -b.x(), -b.y());
        // Draw the view in its own coordinates: undo its place in the superlayer.
        draw::concat(cr, view.layer().transformToSuperlayer().inverted());
        drawLayer(cr, view.layer());
    });
}

}  // namespace platform::ui::render
