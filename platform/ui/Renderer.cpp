#include "platform/ui/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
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

void drawBody(cairo_t* cr, const Layer& model, const Layer& p) {
    Rect b = p.bounds();
    if (auto bg = p.backgroundColor(); bg && !bg->isClear()) outline(p).fill(cr, *bg);
    bool clip = p.masksToBounds();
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
