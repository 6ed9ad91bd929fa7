/*
 * Does the arithmetic for rectangles, affine transforms and content placement, all on plain values
 * without shared state. Rectangles may have negative sizes, so most operations work from the
 * minimum and maximum edges, which put the sides in order. Transforms treat points as row vectors,
 * which fixes the order in which concat multiplies.
 */
#include "platform/ui/Geometry.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

// A negative width reaches left of the origin: x = 10 with width -4 spans 6 to 10.
double Rect::minX() const {
    return std::min(origin.x, origin.x + size.width);
}
double Rect::minY() const {
    return std::min(origin.y, origin.y + size.height);
}
double Rect::maxX() const {
    return std::max(origin.x, origin.x + size.width);
}
double Rect::maxY() const {
    return std::max(origin.y, origin.y + size.height);
}

Rect Rect::standardized() const {
    return {minX(), minY(), maxX() - minX(), maxY() - minY()};
}

bool Rect::contains(Point p) const {
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

// Edges may coincide here, unlike in the point test, so a rectangle contains itself.
bool Rect::contains(const Rect& r) const {
    return r.minX() >= minX() && r.maxX() <= maxX() && r.minY() >= minY() && r.maxY() <= maxY();
}

// Rectangles that merely touch do not intersect, but one of zero size strictly inside another
// does.
bool Rect::intersects(const Rect& r) const {
    return minX() < r.maxX() && r.minX() < maxX() && minY() < r.maxY() && r.minY() < maxY();
}

Rect Rect::intersection(const Rect& r) const {
    if (!intersects(r)) return {};
    double x0 = std::max(minX(), r.minX()), y0 = std::max(minY(), r.minY());
    double x1 = std::min(maxX(), r.maxX()), y1 = std::min(maxY(), r.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::unionWith(const Rect& r) const {
    // An empty rectangle adds nothing; otherwise a default one would stretch the union to the
    // origin.
    if (isEmpty()) return r.standardized();
    if (r.isEmpty()) return standardized();
    double x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
    double x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

// Negative amounts enlarge. An inset too large for the size leaves zero, though the origin still
// moves by the full amount.
Rect Rect::insetBy(double dx, double dy) const {
    Rect s = standardized();
    return {s.origin.x + dx, s.origin.y + dy, std::max(0.0, s.size.width - 2 * dx),
            std::max(0.0, s.size.height - 2 * dy)};
}

Rect Rect::inset(const EdgeInsets& i) const {
    Rect s = standardized();
    return {s.origin.x + i.left, s.origin.y + i.top, std::max(0.0, s.size.width - i.left - i.right),
            std::max(0.0, s.size.height - i.top - i.bottom)};
}

Rect Rect::offsetBy(double dx, double dy) const {
    return {origin.x + dx, origin.y + dy, size.width, size.height};
}

// Rounds edges, not sizes: x = 0.4 with width 1.2 ends at 1.6 and becomes 0 to 2.
Rect Rect::integral() const {
    double x0 = std::floor(minX()), y0 = std::floor(minY());
    double x1 = std::ceil(maxX()), y1 = std::ceil(maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::makeRotation(double radians) {
    double c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

// The translation of this transform passes through t's matrix before t's own is added. Moving by
// 10 and then scaling by 2 gives tx = 20; the other order gives 10.
AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
            c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

bool AffineTransform::isInvertible() const {
    return std::fabs(a * d - b * c) > 1e-12;
}

AffineTransform AffineTransform::inverted() const {
    double det = a * d - b * c;
    // The result does not reveal this case, so callers who care ask isInvertible. A uniform scale
    // of 1e-7 already falls under the limit, its determinant being 1e-14.
    if (std::fabs(det) <= 1e-12) return *this;
    // Scale 2 with tx = 10 gives scale 0.5 with tx = -20 / 4 = -5, which takes 30 back to 10.
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Point AffineTransform::apply(Point p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Size AffineTransform::applyToSize(Size s) const {
    return {a * s.width + c * s.height, b * s.width + d * s.height};
}

Rect AffineTransform::apply(const Rect& r) const {
    Rect s = r.standardized();
    // All four corners are needed, as a rotation can make any of them the extreme. A quarter turn
    // of a 4 by 2 rectangle at the origin spans x from -2 to 0 and y from 0 to 4.
    Point p[4] = {apply(Point{s.minX(), s.minY()}), apply(Point{s.maxX(), s.minY()}), apply(Point{s.minX(), s.maxY()}),
                  apply(Point{s.maxX(), s.maxY()})};
    double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const auto& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform::Parts AffineTransform::decompose() const {
    Parts p;
    p.translateX = tx;
    p.translateY = ty;
    p.scaleX = std::sqrt(a * a + b * b);
    p.rotation = std::atan2(b, a);
    // The determinant carries the sign, so mirroring shows up in scaleY: a scale of (-1, 1) reads
    // back as a half turn with scaleY = -1. With scaleX zero only the length of the second row is
    // left to use.
    p.scaleY = p.scaleX > 0 ? (a * d - b * c) / p.scaleX : std::sqrt(c * c + d * d);
    return p;
}

AffineTransform AffineTransform::compose(const Parts& p) {
    // Scale comes before rotation, matching decompose. The translation is set last so that neither
    // alters it.
    AffineTransform t = makeScale(p.scaleX, p.scaleY).concat(makeRotation(p.rotation));
    t.tx = p.translateX;
    t.ty = p.translateY;
    return t;
}

Rect placeContent(ContentMode mode, Size content, const Rect& b) {
    double w = content.width, h = content.height;
    switch (mode) {
        case ContentMode::ScaleToFill:
        case ContentMode::Redraw:
            return b;
        case ContentMode::ScaleAspectFit:
        case ContentMode::ScaleAspectFill: {
            // Content without area has no aspect ratio, and the divisions below need non-zero
            // sides.
            if (w <= 0 || h <= 0) return b;
            double sx = b.width() / w, sy = b.height() / h;
            // Content of 200 by 100 in a 100 by 100 rectangle at the origin has factors 0.5 and 1.
            // Fit takes 0.5, giving 100 by 50 at y = 25; fill takes 1, giving 200 by 100 at x =
            // -50.
            double k = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
            return {b.midX() - w * k / 2, b.midY() - h * k / 2, w * k, h * k};
        }
        default:
            break;
    }
    // The remaining modes keep the content's size and start centred; each edge mode then replaces
    // one coordinate and each corner mode both. Larger content sticks out of the bounds.
    double x = b.midX() - w / 2, y = b.midY() - h / 2;
    switch (mode) {
        case ContentMode::Top:
            y = b.minY();
            break;
        case ContentMode::Bottom:
            y = b.maxY() - h;
            break;
        case ContentMode::Left:
            x = b.minX();
            break;
        case ContentMode::Right:
            x = b.maxX() - w;
            break;
        case ContentMode::TopLeft:
            x = b.minX(), y = b.minY();
            break;
        case ContentMode::TopRight:
            x = b.maxX() - w, y = b.minY();
            break;
        case ContentMode::BottomLeft:
            x = b.minX(), y = b.maxY() - h;
            break;
        case ContentMode::BottomRight:
            x = b.maxX() - w, y = b.maxY() - h;
            break;
        default:
            break;
    }
    return {x, y, w, h};
}

}  // namespace platform::ui
