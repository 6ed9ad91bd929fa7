/*
 * Wraps Cairo calls for filling, stroking and gradients, with colours that may be repeating
 * images. The shape helpers set their source through setSource inside a save and restore, so the
 * caller's source and line width survive. Both gradients end in paintWith, which covers the
 * current clip.
 */
#include "platform/ui/Drawing.h"

#include <cairo.h>

#include "platform/ui/Image.h"

namespace platform::ui::draw {

void setSource(cairo_t* cr, const Color& c) {
    if (c.pattern && c.pattern->surface()) {
        cairo_pattern_t* p = cairo_pattern_create_for_surface(c.pattern->surface());
        cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
        cairo_matrix_t m;
        // The matrix maps drawing units to image pixels: at scale 2, a 40-pixel image covers 20
        // units before it repeats.
        cairo_matrix_init_scale(&m, c.pattern->scale(), c.pattern->scale());
        cairo_pattern_set_matrix(p, &m);
        if (c.a < 1) {
            // Fade the pattern by painting it through a group.
            cairo_push_group(cr);
            cairo_set_source(cr, p);
            cairo_paint_with_alpha(cr, c.a);
            cairo_pattern_destroy(p);
            cairo_pop_group_to_source(cr);
            return;
        }
        cairo_set_source(cr, p);
        // The context keeps its own reference to the source, so this drops only ours.
        cairo_pattern_destroy(p);
        return;
    }
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void fillRect(cairo_t* cr, const Rect& r, const Color& color) {
    cairo_save(cr);
    cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
    setSource(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The line is centred on the rectangle's edge: a width of 2 reaches 1 outside and 1 inside.
void strokeRect(cairo_t* cr, const Rect& r, const Color& color, double width) {
    cairo_save(cr);
    cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
    cairo_set_line_width(cr, width);
    setSource(cr, color);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void fillEllipse(cairo_t* cr, const Rect& r, const Color& color) {
    // Scaling by 0 would give a matrix that cannot be inverted and put the context into an error
    // state.
    if (r.width() <= 0 || r.height() <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, r.midX(), r.midY());
    cairo_scale(cr, r.width() / 2, r.height() / 2);
    cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
    // The path outlives the restore. Undoing the scale before the fill keeps a pattern colour from
    // being stretched with the circle.
    cairo_restore(cr);
    cairo_save(cr);
    setSource(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
}

void strokeLine(cairo_t* cr, Point from, Point to, const Color& color, double width) {
    cairo_save(cr);
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    cairo_set_line_width(cr, width);
    setSource(cr, color);
    cairo_stroke(cr);
    cairo_restore(cr);
}

namespace {
// Takes over the pattern and destroys it. Beyond the first and last stops, PAD carries on the end
// colours.
void paintWith(cairo_t* cr, cairo_pattern_t* p, const std::vector<GradientStop>& stops) {
    for (const auto& s : stops) {
        cairo_pattern_add_color_stop_rgba(p, s.location, s.color.r, s.color.g, s.color.b, s.color.a);
    }
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_save(cr);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(p);
}
}  // namespace

void linearGradient(cairo_t* cr, Point s, Point e, const std::vector<GradientStop>& stops) {
    paintWith(cr, cairo_pattern_create_linear(s.x, s.y, e.x, e.y), stops);
}

void radialGradient(cairo_t* cr, Point c0, double r0, Point c1, double r1, const std::vector<GradientStop>& stops) {
    paintWith(cr, cairo_pattern_create_radial(c0.x, c0.y, r0, c1.x, c1.y, r1), stops);
}

// Applies t before the transform already set, so later drawing is in t's coordinates.
void concat(cairo_t* cr, const AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr, &m);
}

}  // namespace platform::ui::draw
