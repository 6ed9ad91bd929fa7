#pragma once
// Helpers for custom drawing with Cairo in drawRect: colours (including
// pattern colours), rectangles, lines, ellipses and gradients. Paths are in
// Path.h, images in Image.h, text in Text.h.
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

struct _cairo;
typedef struct _cairo cairo_t;

namespace platform::ui::draw {

// Makes the colour the context's source (a pattern colour repeats its image).
void setSource(cairo_t* cr, const Color& color);

void fillRect(cairo_t* cr, const Rect& rect, const Color& color);
void strokeRect(cairo_t* cr, const Rect& rect, const Color& color, double width = 1);
void fillEllipse(cairo_t* cr, const Rect& rect, const Color& color);
void strokeLine(cairo_t* cr, Point from, Point to, const Color& color, double width = 1);

struct GradientStop {
    double location;  // 0..1
    Color color;
};
// Paints the current clip area with a gradient.
void linearGradient(cairo_t* cr, Point start, Point end, const std::vector<GradientStop>& stops);
void radialGradient(cairo_t* cr, Point startCenter, double startRadius, Point endCenter, double endRadius,
                    const std::vector<GradientStop>& stops);

// Cairo matrix from an affine transform and back.
void concat(cairo_t* cr, const AffineTransform& t);

}  // namespace platform::ui::draw
