/*
 * Draws a doughnut chart and its labels with cairo. drawRect fixes the diameter, sums the values,
 * fills a wedge for each slice, covers the middle with a disc and then writes the centre text and
 * the two label columns. geometry supplies the centre, radii and margins that wedges, labels and
 * pointers share. The wedge pass also writes startDeg and endDeg into the slices and puts them in
 * label order, so it has to run before the labels and drawPointer, which read those angles.
 */
#include "views/charts/PieChartView.h"

#include <cairo.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ui/Drawing.h"
#include "platform/ui/Path.h"

using platform::ui::AttributedString;
using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;

namespace quv {
namespace {

constexpr double kPieHalfTurn = 3.14159265358979323846;

double pieRadians(double degrees) {
    return degrees * kPieHalfTurn / 180;
}

// Text wraps at the given width and is measured within 100 points of height; the result decides
// how far the next text moves down its column.
Size pieMeasured(const std::string& text, const Font& font, double width) {
    return platform::ui::measureText(text, font, {width, 100});
}

void pieDrawIn(cairo_t* cr, const std::string& text, const Font& font, const Color& color, const Rect& rect,
               platform::ui::TextAlignment alignment) {
    platform::ui::TextStyle style;
    style.font = font;
    style.color = color;
    style.alignment = alignment;
    style.lineBreak = platform::ui::LineBreakMode::WordWrap;
    platform::ui::drawText(cr, AttributedString(text), style, rect);
}

void piePointerHead(cairo_t* cr, Point a, Point b, Point c, const Color& color) {
    platform::ui::Path head;
    head.moveTo(a);
    head.lineTo(b);
    head.lineTo(c);
    head.close();
    head.fill(cr, color);
}

void piePolyline(cairo_t* cr, std::initializer_list<Point> points, const Color& color) {
    platform::ui::Path line;
    bool first = true;
    for (Point p : points) {
        if (first) {
            line.moveTo(p);
        } else {
            line.lineTo(p);
        }
        first = false;
    }
    line.lineWidth = 1;
    line.stroke(cr, color);
}

}  // namespace

std::string PieComponent::description() const {
    // The largest float prints 39 digits, and a sign, the point and six decimals make 47
    // characters, so 64 holds any value.
    char value_[64];
    std::snprintf(value_, sizeof value_, "%f", static_cast<double>(value));
    return "title: " + title + "\nvalue: " + value_ + "\n";
}

PieChartView::PieChartView(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::withWhite(0.946));
}

std::string PieChartView::decimalwithFormat(const std::string& format, float value) {
    UErrorCode status = U_ZERO_ERROR;
    // The formatter adopts the symbols, so they are not deleted here. The US locale keeps digits
    // and separators the same whatever the device's language.
    auto* symbols = new icu::DecimalFormatSymbols(icu::Locale::getUS(), status);
    icu::DecimalFormat formatter(icu::UnicodeString::fromUTF8(format), symbols, status);
    // ICU calls do nothing once the status holds a failure, so one check covers both constructors;
    // a bad pattern gives an empty string.
    if (U_FAILURE(status)) return {};
    icu::UnicodeString out;
    // ICU rounds halves to the even neighbour by default: with the pattern "0", 2.5 becomes "2"
    // and 3.5 becomes "4".
    formatter.format(static_cast<double>(value), out);
    std::string text;
    out.toUTF8String(text);
    return text;
}

PieChartView::Geometry PieChartView::geometry() const {
    Geometry g;
    const Size size = bounds().size;
    // The automatic diameter is cut to whole points: a view of 320 x 200.5 gives 170, with margins
    // of 75 and 15.25. A side below 30 can make it negative, which drawRect handles by drawing
    // neither wedges nor hole.
    g.diameter = diameter != 0 ? diameter : static_cast<long>(std::min(size.width, size.height) - 30);
    const float d = static_cast<float>(g.diameter);
    g.marginX = (static_cast<float>(size.width) - d) / 2;
    g.marginY = (static_cast<float>(size.height) - d) / 2;
    // The halves and the third are whole-number divisions: a diameter of 170 gives a radius of 80
    // and a hole of 56. The radius is above zero only from a diameter of 12.
    g.centre = {static_cast<double>(g.diameter / 2) + g.marginX, static_cast<double>(g.diameter / 2) + g.marginY};
    g.radius = static_cast<double>(g.diameter / 2 - 5);
    g.hole = static_cast<double>(g.diameter / 3);
    return g;
}

std::string PieChartView::percentageLine(const PieComponent& slice, float total) const {
    // The head count takes the value as a fraction of totalCount, while the share divides it by
    // the sum of all values. With 40 people, a value of 0.25 and a total of 0.5, the line reads 10
    // people and 50%. Shares are rounded one by one, so three equal slices show 33% each.
    const std::string people = decimalwithFormat("0", static_cast<float>(slice.totalCount) * slice.value);
    char share[64];
    std::snprintf(share, sizeof share, "%.0f", static_cast<double>(slice.value / total * 100));
    return people + "人占比" + share + "%";
}

void PieChartView::drawRect(cairo_t* cr, const Rect&) {
    // Done before the empty check, so even a drawing without slices fixes the diameter; later
    // changes of the bounds then move the chart but do not resize it.
    if (diameter == 0) diameter = geometry().diameter;
    if (components.empty()) return;
    const Geometry g = geometry();
    float total = 0;
    for (const auto& slice : components) total += slice ? slice->value : 0;
    // Shares exist only for a positive, finite sum, and wedges only with room.
    const bool shares = total > 0 && std::isfinite(total);
    // The divisions by the total in this method happen only behind this flag, so a zero, negative,
    // infinite or NaN sum never reaches them.
    const bool wedges = shares && g.radius > 0;

    std::vector<std::shared_ptr<PieComponent>> order;
    if (wedges) {
        float start = 0;
        size_t leftAt = 0;
        bool leftFound = false;
        for (const auto& slice : components) {
            if (!slice) continue;
            // Each wedge starts where the last one ended: values 1, 1 and 2 give 0 to 90, 90 to
            // 180 and 180 to 360 degrees.
            const float end = start + slice->value / total * 360;
            platform::ui::Path wedge;
            wedge.moveTo(g.centre);
            // The arc's angles count from three o'clock, so 90 degrees are taken off to start at
            // the top.
            wedge.addArc(g.centre, g.radius, pieRadians(start - 90), pieRadians(end - 90), true);
            wedge.close();
            wedge.fill(cr, slice->colour);
            wedge.lineWidth = 1;
            wedge.stroke(cr, Color::white());
            slice->startDeg = start;
            slice->endDeg = end;
            // Labels are written from the top down. Clockwise, the right half already runs
            // downwards, but the left half runs upwards, so its slices are each inserted before
            // the earlier ones. Starts of 0, 100, 200 and 300 degrees give the order 0, 100, 300,
            // 200.
            if (start < 180) {
                order.push_back(slice);
            } else if (!leftFound) {
                leftFound = true;
                leftAt = order.size();
                order.push_back(slice);
            } else {
                order.insert(order.begin() + static_cast<long>(leftAt), slice);
            }
            start = end;
        }
    }

    // The disc has the view's own background grey and must come after the wedges, which reach the
    // centre. It does not depend on the values, so it is also drawn when there are no wedges.
    if (g.hole > 0) {
        platform::ui::Path hole =
            platform::ui::Path::ovalIn({g.centre.x - g.hole, g.centre.y - g.hole, 2 * g.hole, 2 * g.hole});
        hole.fill(cr, Color::withWhite(0.946));
        hole.lineWidth = 2;
        hole.stroke(cr, Color::white());
    }

    // The class size in the hole, in a 60 x 60 box centred on the chart.
    if (components.front()) {
        const std::string centreText = "全班" + std::to_string(components.front()->totalCount) + "人\n参与统计";
        const Font font = Font::system(13);
        const Size text = platform::ui::measureText(centreText, font, {60, platform::ui::kUnlimited});
        pieDrawIn(cr, centreText, font, Color::gray(), {g.centre.x - 30, g.centre.y - text.height / 2, 60, text.height},
                  platform::ui::TextAlignment::Center);
    }

    // Labels live in the side margins. For a width of 320 and a diameter of 170 the column is 65
    // wide: 5 to 70 on the left, 255 to 320 on the right. Margins of 10 or less leave the wedges
    // without labels.
    const double column = g.marginX - 10;
    if (!wedges || !(column > 0)) return;
    double leftTop = 10, rightTop = 10;
    const double rightX = g.marginX + static_cast<double>(g.diameter) + 10;
    for (const auto& slice : order) {
        const bool left = slice->startDeg >= 180 || slice->endDeg > 270;
        const Color titleColour = sameColorLabel ? slice->colour : Color::withWhite(0.1);
        const Size title = pieMeasured(slice->title, titleFont, column);
        const std::string line = percentageLine(*slice, total);
        const Size percentage = pieMeasured(line, percentageFont, column);
        if (left) {
            pieDrawIn(cr, slice->title, titleFont, titleColour, {5, leftTop, column, title.height},
                      platform::ui::TextAlignment::Right);
            if (showArrow) drawPointer(cr, *slice, total, g, true, leftTop, title.height);
            const double y = leftTop + title.height + 3;
            pieDrawIn(cr, line, percentageFont, Color::withWhite(0.4), {5, y, column, percentage.height},
                      platform::ui::TextAlignment::Right);
            // Each side keeps its own top, so long text on one side does not push down the other.
            leftTop = y + percentage.height + 10;
        } else {
            pieDrawIn(cr, slice->title, titleFont, titleColour, {rightX, rightTop, title.width, title.height},
                      platform::ui::TextAlignment::Left);
            if (showArrow) drawPointer(cr, *slice, total, g, false, rightTop, title.height);
            const double y = rightTop + title.height + 2;
            pieDrawIn(cr, line, percentageFont, Color::withWhite(0.4), {rightX, y, percentage.width, percentage.height},
                      platform::ui::TextAlignment::Left);
            rightTop = y + percentage.height + 10;
        }
    }
}

void PieChartView::drawPointer(cairo_t* cr, const PieComponent& slice, float total, const Geometry& g, bool left,
                               double top, double titleHeight) const {
    const Color colour = slice.colour;
    // The pointer aims at the middle of the slice's angle, three quarters of the radius out. With
    // a diameter of 170 that is 60 from the centre, on the visible ring between 56 and 80.
    const double mid = pieRadians(slice.startDeg + (slice.value / total * 360) / 2 - 90);
    const double tx = std::trunc(g.centre.x + 0.75 * g.radius * std::cos(mid));
    const double ty = std::trunc(g.centre.y + 0.75 * g.radius * std::sin(mid));
    const double m = top + titleHeight / 2;
    const double d = static_cast<double>(g.diameter);
    // When title and target differ in height by less than 12 points, one straight line replaces
    // the bent one.
    const bool near = ty - m != 0 && std::fabs(ty - m) < 12;
    if (left) {
        const Point from{g.marginX - 5, m};
        // The title is above the chart: the line runs level to the target's x, then down, and the
        // head points 6 past the target.
        if (m < g.marginY) {
            piePolyline(cr, {from, {tx, m}, {tx, ty}}, colour);
            piePointerHead(cr, {tx - 2, ty}, {tx, ty + 6}, {tx + 2, ty}, colour);
        } else if (m > g.marginY + d) {
            piePolyline(cr, {from, {tx, m}, {tx, ty}}, colour);
            piePointerHead(cr, {tx - 2, ty}, {tx, ty - 6}, {tx + 2, ty}, colour);
        } else if (near) {
            const double y = std::trunc(m);
            piePolyline(cr, {from, {tx, y}}, colour);
            piePointerHead(cr, {tx, y - 2}, {tx + 6, y}, {tx, y + 2}, colour);
        } else {
            double end = 0;
            if (ty <= m) {
                piePolyline(cr, {from, {tx, m}}, colour);
                end = ty + 6;
                piePolyline(cr, {{tx, m}, {tx, end}}, colour);
            } else {
                // The target is lower than the title: the line slants to a bend 10 to the left of
                // it, then down to it. It stops 6 short, so that the head's tip lands on the
                // target.
                const Point bend{tx - 10, top + titleHeight - 8};
                piePolyline(cr, {from, bend}, colour);
                end = ty - 6;
                piePolyline(cr, {bend, {tx, end}}, colour);
            }
            piePointerHead(cr, {tx - 2, end}, {tx, ty}, {tx + 2, end}, colour);
        }
        return;
    }
    const double x = g.marginX + d + 10;
    if (m < g.marginY) {
        piePolyline(cr, {{x - 3, m}, {tx, m}, {tx, ty}}, colour);
        piePointerHead(cr, {tx - 2, ty}, {tx, ty + 6}, {tx + 2, ty}, colour);
    } else if (near) {
        const double y = std::trunc(m);
        piePolyline(cr, {{x, m}, {tx, y}}, colour);
        piePointerHead(cr, {tx, y - 2}, {tx - 6, y}, {tx, y + 2}, colour);
    } else {
        // On the right this also covers titles below the chart. The line stops 6 before the
        // target, on the title's side, and the head fills the gap.
        const double end = ty <= m ? ty + 6 : ty - 6;
        piePolyline(cr, {{x, m}, {tx, m}, {tx, end}}, colour);
        piePointerHead(cr, {tx + 2, end}, {tx, ty}, {tx - 2, end}, colour);
    }
}

}  // namespace quv
