#pragma once
// Vector paths: lines, curves, arcs, rectangles, rounded rectangles and
// ellipses, with the stroke settings a drawing uses. Arcs are kept as cubic
// curves, so a path can be transformed exactly.
#include <optional>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

struct _cairo;
typedef struct _cairo cairo_t;

namespace platform::ui {

enum class FillRule { NonZero, EvenOdd };
enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

// Corners for partially rounded rectangles (may be combined).
enum RectCorner : unsigned {
    CornerTopLeft = 1,
    CornerTopRight = 2,
    CornerBottomLeft = 4,
    CornerBottomRight = 8,
    CornerAll = 15,
};

class Path {
public:
    enum class Op { Move, Line, Curve, Close };
    struct Element {
        Op op;
        Point p[3];  // Move/Line: p[0]; Curve: control 1, control 2, end
    };

    Path() = default;
    static Path rect(const Rect& r);
    static Path roundedRect(const Rect& r, double radius);
    static Path roundedRect(const Rect& r, unsigned corners, Size radii);
    static Path ovalIn(const Rect& r);
    // clockwise: angles increase (on screen, with y downwards, that turns clockwise).
    static Path arc(Point center, double radius, double startAngle, double endAngle, bool clockwise);

    void moveTo(Point p);
    void lineTo(Point p);
    void curveTo(Point end, Point control1, Point control2);
    void quadCurveTo(Point end, Point control);
    // Adds a line from the current point (if any) to the arc's start, then the arc.
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
    // A tangent arc of `radius` in the corner current point -> p1 -> p2, ending
    // on the line towards p2 (the drawing platform's "arc to point").
    void addArcToPoint(Point p1, Point p2, double radius);
    void addRect(const Rect& r);
    void addEllipse(const Rect& r);
    void append(const Path& other);
    void close();
    void removeAll() { elements_.clear(); }

    bool isEmpty() const { return elements_.empty(); }
    const std::vector<Element>& elements() const { return elements_; }
    std::optional<Point> currentPoint() const;
    // Box of every point including control points.
    Rect bounds() const;
    bool contains(Point p) const;  // with `fillRule`
    void apply(const AffineTransform& t);

    // Stroke and fill settings, used by stroke()/fill() and shape layers.
    double lineWidth = 1;
    LineCap lineCap = LineCap::Butt;
    LineJoin lineJoin = LineJoin::Miter;
    double miterLimit = 10;
    std::vector<double> dashes;
    double dashPhase = 0;
    FillRule fillRule = FillRule::NonZero;

    // Drawing into a Cairo context (in its current coordinates).
    void addTo(cairo_t* cr) const;        // emits the path only (new path first)
    void applyStroke(cairo_t* cr) const;  // line width, cap, join, dashes
    void fill(cairo_t* cr, const Color& color) const;
    void stroke(cairo_t* cr, const Color& color) const;
    // Intersects the context's clip with the path (using `fillRule`).
    void addClip(cairo_t* cr) const;

private:
    std::vector<Element> elements_;
    Point subpathStart_;
};

}  // namespace platform::ui
