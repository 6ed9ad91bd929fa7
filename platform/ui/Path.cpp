/*
 * Builds paths as a list of move, line, curve and close elements and replays them into Cairo to
 * draw, clip or test a point. Arcs, ellipses, rounded corners and quadratic curves become cubic
 * curves as they are added, so replaying and transforming deal with plain points. The adders ask
 * currentPoint() whether to join on or start a subpath; after a close it answers with
 * subpathStart_, which therefore has to follow every move and transform.
 */
#include "platform/ui/Path.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/Drawing.h"

namespace platform::ui {

Path Path::rect(const Rect& r) {
    Path p;
    p.addRect(r);
    return p;
}

Path Path::roundedRect(const Rect& r, double radius) {
    return roundedRect(r, CornerAll, {radius, radius});
}

Path Path::roundedRect(const Rect& rr, unsigned corners, Size radii) {
    Rect r = rr.standardized();
    // Each radius is held to half its side, separately: a 100 by 40 rectangle with radii of 30
    // gets rx 30 and ry 20, so its corners turn elliptical.
    double rx = std::clamp(radii.width, 0.0, r.width() / 2), ry = std::clamp(radii.height, 0.0, r.height() / 2);
    Path p;
    if (rx <= 0 || ry <= 0 || corners == 0) {
        p.addRect(r);
        return p;
    }
    const double k = 0.5522847498307936;  // cubic approximation of a quarter circle
    auto corner = [&](unsigned bit) { return (corners & bit) != 0; };
    // Starts just past the top left corner and runs right, down, left and up, so that corner's
    // curve comes last. When it is square, close() draws the left edge.
    p.moveTo({r.minX() + (corner(CornerTopLeft) ? rx : 0), r.minY()});
    if (corner(CornerTopRight)) {
        p.lineTo({r.maxX() - rx, r.minY()});
        p.curveTo({r.maxX(), r.minY() + ry}, {r.maxX() - rx + rx * k, r.minY()}, {r.maxX(), r.minY() + ry - ry * k});
    } else {
        p.lineTo({r.maxX(), r.minY()});
    }
    if (corner(CornerBottomRight)) {
        p.lineTo({r.maxX(), r.maxY() - ry});
        p.curveTo({r.maxX() - rx, r.maxY()}, {r.maxX(), r.maxY() - ry + ry * k}, {r.maxX() - rx + rx * k, r.maxY()});
    } else {
        p.lineTo({r.maxX(), r.maxY()});
    }
    if (corner(CornerBottomLeft)) {
        p.lineTo({r.minX() + rx, r.maxY()});
        p.curveTo({r.minX(), r.maxY() - ry}, {r.minX() + rx - rx * k, r.maxY()}, {r.minX(), r.maxY() - ry + ry * k});
    } else {
        p.lineTo({r.minX(), r.maxY()});
    }
    if (corner(CornerTopLeft)) {
        p.lineTo({r.minX(), r.minY() + ry});
        p.curveTo({r.minX() + rx, r.minY()}, {r.minX(), r.minY() + ry - ry * k}, {r.minX() + rx - rx * k, r.minY()});
    }
    p.close();
    return p;
}

Path Path::ovalIn(const Rect& r) {
    Path p;
    p.addEllipse(r);
    return p;
}

Path Path::arc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
    Path p;
    p.addArc(center, radius, startAngle, endAngle, clockwise);
    return p;
}

void Path::moveTo(Point p) {
    elements_.push_back({Op::Move, {p, {}, {}}});
    subpathStart_ = p;
}

void Path::lineTo(Point p) {
    // With nothing to draw from, the first line only sets the starting point.
    if (!currentPoint()) {
        moveTo(p);
        return;
    }
    elements_.push_back({Op::Line, {p, {}, {}}});
}

void Path::curveTo(Point end, Point c1, Point c2) {
    // An empty path starts at the first control point, as Cairo's own curve call does.
    if (!currentPoint()) moveTo(c1);
    elements_.push_back({Op::Curve, {c1, c2, end}});
}

void Path::quadCurveTo(Point end, Point control) {
    Point start = currentPoint().value_or(control);
    // A quadratic curve equals the cubic whose controls lie two thirds of the way from each end to
    // its control point: for x values 0, 3 and 6 they are 2 and 4. On an empty path start is the
    // control itself, so curveTo begins there.
    Point c1 = start + (control - start) * (2.0 / 3);
    Point c2 = end + (control - end) * (2.0 / 3);
    curveTo(end, c1, c2);
}

void Path::addArc(Point c, double radius, double start, double end, bool clockwise) {
    const double twoPi = 2 * std::numbers::pi;
    // Moves the end angle by whole turns until it lies in the asked direction, then limits the
    // sweep to one turn. Clockwise from 0 to -pi/2 ends at 3pi/2, three quarters of a circle; from
    // 0 to 5pi it is cut to 2pi.
    if (clockwise) {
        while (end < start) end += twoPi;
        if (end - start > twoPi) end = start + twoPi;
    } else {
        while (end > start) end -= twoPi;
        if (start - end > twoPi) end = start - twoPi;
    }
    auto at = [&](double angle) { return Point{c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)}; };
    Point first = at(start);
    if (currentPoint()) {
        lineTo(first);
    } else {
        moveTo(first);
    }
    double sweep = end - start;
    // One cubic covers at most a quarter turn, which keeps the error tiny. The small subtraction
    // stops rounding from adding a segment, so 3pi/2 gives three; a zero sweep still gives one.
    int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (std::numbers::pi / 2) - 1e-9)));
    double step = sweep / segments;
    // Length of the control handles relative to the radius, about 0.5523 for a quarter turn. An
    // anticlockwise step makes it negative, which turns the handles round without a separate case.
    double k = 4.0 / 3 * std::tan(step / 4);
    for (int i = 0; i < segments; ++i) {
        double a0 = start + step * i, a1 = a0 + step;
        Point p0 = at(a0), p1 = at(a1);
        Point c1{p0.x - k * radius * std::sin(a0), p0.y + k * radius * std::cos(a0)};
        Point c2{p1.x + k * radius * std::sin(a1), p1.y - k * radius * std::cos(a1)};
        elements_.push_back({Op::Curve, {c1, c2, p1}});
    }
}

void Path::addArcToPoint(Point p1, Point p2, double radius) {
    std::optional<Point> cur = currentPoint();
    if (!cur) {
        moveTo(p1);
        return;
    }
    Point p0 = *cur;
    double ux = p0.x - p1.x, uy = p0.y - p1.y, vx = p2.x - p1.x, vy = p2.y - p1.y;
    double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    double cross = ux * vy - uy * vx;
    // With coinciding points, a straight line through the corner or no radius, there is no tangent
    // arc and the divisions below would break down, so the path just runs to the corner.
    if (lu < 1e-9 || lv < 1e-9 || std::fabs(cross) < 1e-9 || radius <= 0) {
        lineTo(p1);
        return;
    }
    ux /= lu, uy /= lu, vx /= lv, vy /= lv;
    double cosTheta = std::clamp(ux * vx + uy * vy, -1.0, 1.0);
    double theta = std::acos(cosTheta);  // angle at the corner
    // Distance from the corner to both tangent points. A right angle with radius 10 gives 10 /
    // tan(45 degrees) = 10, and puts the centre 10 / sin(45 degrees), about 14.14, from the
    // corner.
    double dist = radius / std::tan(theta / 2);
    Point t0{p1.x + ux * dist, p1.y + uy * dist};
    Point t1{p1.x + vx * dist, p1.y + vy * dist};
    // Centre lies along the bisector.
    double bx = ux + vx, by = uy + vy, bl = std::hypot(bx, by);
    double cd = radius / std::sin(theta / 2);
    Point center{p1.x + bx / bl * cd, p1.y + by / bl * cd};
    double a0 = std::atan2(t0.y - center.y, t0.x - center.x);
    double a1 = std::atan2(t1.y - center.y, t1.x - center.x);
    // Take the short way round, which is the one that touches both lines.
    double sweep = a1 - a0;
    while (sweep > std::numbers::pi) sweep -= 2 * std::numbers::pi;
    while (sweep < -std::numbers::pi) sweep += 2 * std::numbers::pi;
    // addArc draws the line from the current point to the first tangent point itself. The path
    // ends at t1, not at p2.
    addArc(center, radius, a0, a0 + sweep, sweep > 0);
}

void Path::addRect(const Rect& rr) {
    Rect r = rr.standardized();
    moveTo({r.minX(), r.minY()});
    lineTo({r.maxX(), r.minY()});
    lineTo({r.maxX(), r.maxY()});
    lineTo({r.minX(), r.maxY()});
    close();
}

void Path::addEllipse(const Rect& rr) {
    Rect r = rr.standardized();
    const double k = 0.5522847498307936;
    double cx = r.midX(), cy = r.midY(), rx = r.width() / 2, ry = r.height() / 2;
    // Starts at the rightmost point and goes through the bottom first (y downwards), the same
    // turning direction as addRect, which matters to the non-zero fill rule when shapes are
    // combined.
    moveTo({cx + rx, cy});
    curveTo({cx, cy + ry}, {cx + rx, cy + ry * k}, {cx + rx * k, cy + ry});
    curveTo({cx - rx, cy}, {cx - rx * k, cy + ry}, {cx - rx, cy + ry * k});
    curveTo({cx, cy - ry}, {cx - rx, cy - ry * k}, {cx - rx * k, cy - ry});
    curveTo({cx + rx, cy}, {cx + rx * k, cy - ry}, {cx + rx, cy - ry * k});
    close();
}

// Copies only the elements; line width, dashes and fill rule stay those of this path.
void Path::append(const Path& other) {
    for (const auto& e : other.elements_) {
        elements_.push_back(e);
        if (e.op == Op::Move) subpathStart_ = e.p[0];
    }
}

void Path::close() {
    // A second close in a row adds nothing, nor does closing an empty path.
    if (!elements_.empty() && elements_.back().op != Op::Close) elements_.push_back({Op::Close, {}});
}

std::optional<Point> Path::currentPoint() const {
    if (elements_.empty()) return std::nullopt;
    const Element& e = elements_.back();
    switch (e.op) {
        case Op::Move:
        case Op::Line:
            return e.p[0];
        case Op::Curve:
            return e.p[2];
        case Op::Close:
            return subpathStart_;
    }
    return std::nullopt;
}

// Control points can lie outside the curve, so the box may be larger than the drawn shape. The
// first point seeds it, so the origin is not drawn in; an empty path gives a zero rectangle.
Rect Path::bounds() const {
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& e : elements_) {
        int n = e.op == Op::Curve ? 3 : e.op == Op::Close ? 0 : 1;
        for (int i = 0; i < n; ++i) {
            const Point& p = e.p[i];
            if (!any) {
                x0 = x1 = p.x, y0 = y1 = p.y, any = true;
            } else {
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Path::contains(Point p) const {
    // Cairo needs a context to test a fill, but the test ignores surface size and clip, so one
    // pixel will do for points anywhere.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    addTo(cr);
    cairo_set_fill_rule(cr, fillRule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    bool inside = cairo_in_fill(cr, p.x, p.y);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return inside;
}

void Path::apply(const AffineTransform& t) {
    for (auto& e : elements_) {
        for (auto& p : e.p) p = t.apply(p);
    }
    // Transformed along with the elements, or a line added after a close would start from the old
    // place.
    subpathStart_ = t.apply(subpathStart_);
}

void Path::addTo(cairo_t* cr) const {
    cairo_new_path(cr);
    for (const auto& e : elements_) {
        switch (e.op) {
            case Op::Move:
                cairo_move_to(cr, e.p[0].x, e.p[0].y);
                break;
            case Op::Line:
                cairo_line_to(cr, e.p[0].x, e.p[0].y);
                break;
            case Op::Curve:
                cairo_curve_to(cr, e.p[0].x, e.p[0].y, e.p[1].x, e.p[1].y, e.p[2].x, e.p[2].y);
                break;
            case Op::Close:
                cairo_close_path(cr);
                break;
        }
    }
}

void Path::applyStroke(cairo_t* cr) const {
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_cap(cr, lineCap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                           : lineCap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                        : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, lineJoin == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                            : lineJoin == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                          : CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, miterLimit);
    // No dashes are passed as a count of zero, which switches dashing off, so a pattern set
    // earlier on the context does not linger.
    cairo_set_dash(cr, dashes.empty() ? nullptr : dashes.data(), static_cast<int>(dashes.size()), dashPhase);
}

void Path::fill(cairo_t* cr, const Color& color) const {
    // Save and restore keep the fill rule and colour from reaching later drawing.
    cairo_save(cr);
    addTo(cr);
    cairo_set_fill_rule(cr, fillRule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    draw::setSource(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Path::stroke(cairo_t* cr, const Color& color) const {
    cairo_save(cr);
    addTo(cr);
    applyStroke(cr);
    draw::setSource(cr, color);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Path::addClip(cairo_t* cr) const {
    // No save and restore here, since restoring would undo the clip; a caller who wants the clip
    // to end has to bracket it. The fill rule stays set too.
    addTo(cr);
    cairo_set_fill_rule(cr, fillRule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
}

}  // namespace platform::ui
