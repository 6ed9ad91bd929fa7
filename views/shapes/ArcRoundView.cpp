#include "views/shapes/ArcRoundView.h"

#include <cairo.h>

#include <cmath>

#include "platform/ui/Image.h"

using platform::ui::AffineTransform;
using platform::ui::Path;
using platform::ui::Point;
using platform::ui::Size;

namespace quv {
namespace {

// The angles and their functions, as single-precision radians.
constexpr double kDeg35 = 0.6108652353286743;
constexpr double kDeg55 = 0.9599310755729675;
constexpr double kDeg125 = 2.181661605834961;
constexpr double kDeg145 = 2.5307273864746094;
constexpr double kCos35 = 0.8191520368187817;
constexpr double kSin35 = 0.5735764340006195;
constexpr double kTan35 = 0.7002075339335578;

}  // namespace

ArcRoundView::ArcRoundView(const platform::ui::Rect& frame) : View(frame) {
    setBackgroundColor(platform::ui::Color::clear());
}

void ArcRoundView::setDirection(int64_t direction) {
    direction_ = direction;
    applyTurn();
    setNeedsDisplay();
}

void ArcRoundView::setImage(std::shared_ptr<platform::ui::Image> image) {
    image_ = std::move(image);
    applyTurn();
    setNeedsDisplay();
}

// Each drawing starts from no turn and turns the odd directions; the turn is
// set with the values that redraw the view, so it shows in the same frame.
void ArcRoundView::applyTurn() {
    const bool turned = direction_ > 0 && direction_ % 2 == 1;
    setTransform(turned ? AffineTransform::makeRotation(kTurn) : AffineTransform::identity());
}

Path ArcRoundView::clipPath(int64_t direction, Size size) {
    const double w = size.width, h = size.height;
    const Point c{w / 2, h / 2};
    const double r = w / 2;
    if (direction == -1) return Path::ovalIn({0, 0, w, h});
    const double k = r * (kCos35 - kSin35 * kTan35);
    double start = 0, end = 0;
    Point p1, p2;
    switch (direction) {
        case 0:
        case 1:
            start = -kDeg35, end = kDeg35;
            p1 = {c.x + k, c.y}, p2 = {c.x + r * kCos35, c.y - r * kSin35};
            break;
        case 2:
        case 3:
            start = kDeg55, end = kDeg125;
            p1 = {c.x, c.y + k}, p2 = {c.x + r * kSin35, c.y + r * kCos35};
            break;
        case 4:
        case 5:
            start = kDeg145, end = -kDeg145;
            p1 = {c.x - k, c.y}, p2 = {c.x - r * kCos35, c.y + r * kSin35};
            break;
        case 6:
        case 7:
            start = -kDeg125, end = -kDeg55;
            p1 = {c.x, c.y - k}, p2 = {c.x - r * kSin35, c.y - r * kCos35};
            break;
        default:
            return {};
    }
    // The long way round (290 degrees) leaves the 70 degrees between the
    // two angles open; the arc to the starting point closes them with a bite.
    Path path;
    path.addArc(c, r, start, end, false);
    path.addArcToPoint(p1, p2, r);
    path.close();
    return path;
}

void ArcRoundView::drawRect(cairo_t* cr, const platform::ui::Rect&) {
    // The frame of a turned view is the box around it: draw in the bounds,
    // the frame the view has without its turn.
    const Size own = bounds().size;
    const Path clip = clipPath(direction_, own);
    if (clip.isEmpty() || !image_) return;
    cairo_save(cr);
    clip.addClip(cr);
    image_->draw(cr, {0, 0, own.width, own.height});
    cairo_restore(cr);
}

}  // namespace quv
