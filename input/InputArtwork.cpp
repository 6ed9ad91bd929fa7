/*
 * Draws the icons as vector paths at whatever size and colour is asked for. icon() wraps the
 * drawing in a closure for Image::drawn, which fits a 24 x 24 design box into the image, and
 * drawIcon sets the colour and pen. drawBarIcon is tried first, and its false result passes the
 * icon on to drawPanelIcon. Both depend on the pen set beforehand and on fill or stroke emptying
 * the cairo path before the next shape begins.
 */
#include "input/InputArtwork.h"

#include <cairo.h>

#include <algorithm>
#include <numbers>

#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"

using platform::ui::Color;
using platform::ui::Size;

namespace quv::InputArtwork {
namespace {

constexpr double kPi = std::numbers::pi;

// Adds a closed rounded rectangle to the path; the caller fills or strokes it. The new sub-path
// keeps cairo from joining it to an earlier point, and cairo_arc itself adds the straight sides
// between the corners. The radius must not exceed half the shorter side: the microphone body, 6
// wide with radius 3, has its arcs centred on (12, 6) and (12, 11), so both ends are half circles.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// The input bar's icons (and the picture sources'); whether `which` is one of them.
bool drawBarIcon(cairo_t* cr, Icon which) {
    switch (which) {
        case Icon::Microphone:
        case Icon::Speech:
            roundRect(cr, 9, 3, 6, 11, 3);
            // Speech shares the microphone's shape and differs in being hollow. Either call
            // empties the path, so the arc below starts without a line from the body.
            which == Icon::Speech ? cairo_stroke(cr) : cairo_fill(cr);
            cairo_arc(cr, 12, 10, 6, 0, kPi);
            cairo_stroke(cr);
            cairo_move_to(cr, 12, 16);
            cairo_line_to(cr, 12, 20);
            cairo_move_to(cr, 8, 20.5);
            cairo_line_to(cr, 16, 20.5);
            cairo_stroke(cr);
            return true;
        case Icon::Keyboard:
            roundRect(cr, 2.5, 6, 19, 12, 2);
            cairo_stroke(cr);
            // The keys start at x = 5, 8.2, 11.4, 14.6 and 17.8, so the last ends at 19.4, inside
            // the frame's right edge at 21.5. The rows start at y = 8.5 and 11.5, above the space
            // bar at 14.5.
            for (int row = 0; row < 2; ++row)
                for (int col = 0; col < 5; ++col) cairo_rectangle(cr, 5 + col * 3.2, 8.5 + row * 3, 1.6, 1.6);
            cairo_rectangle(cr, 7.5, 14.5, 9, 1.6);
            cairo_fill(cr);
            return true;
        case Icon::Face:
            cairo_arc(cr, 12, 12, 9.5, 0, 2 * kPi);
            cairo_stroke(cr);
            cairo_arc(cr, 8.8, 9.8, 1.3, 0, 2 * kPi);
            cairo_fill(cr);
            cairo_arc(cr, 15.2, 9.8, 1.3, 0, 2 * kPi);
            cairo_fill(cr);
            // Y grows downwards, so the angles from 0.2 pi to 0.8 pi trace the lower part of the
            // circle, which makes a smile.
            cairo_arc(cr, 12, 12.5, 5, 0.2 * kPi, 0.8 * kPi);
            cairo_stroke(cr);
            return true;
        case Icon::Plus:
            cairo_arc(cr, 12, 12, 9.5, 0, 2 * kPi);
            cairo_move_to(cr, 12, 7);
            cairo_line_to(cr, 12, 17);
            cairo_move_to(cr, 7, 12);
            cairo_line_to(cr, 17, 12);
            cairo_stroke(cr);
            return true;
        case Icon::Album:
            roundRect(cr, 3, 5, 18, 14, 2);
            cairo_stroke(cr);
            cairo_move_to(cr, 4, 17);
            cairo_line_to(cr, 10, 11);
            cairo_line_to(cr, 14, 15);
            cairo_line_to(cr, 16, 13);
            cairo_line_to(cr, 20, 17);
            cairo_stroke(cr);
            cairo_arc(cr, 16, 9, 1.5, 0, 2 * kPi);
            cairo_fill(cr);
            return true;
        case Icon::Camera:
            roundRect(cr, 3, 7, 18, 12, 2);
            // Starts a new sub-path on the body's top edge, y = 7, so the viewfinder bump is
            // stroked together with the body.
            cairo_move_to(cr, 8, 7);
            cairo_line_to(cr, 10, 4.5);
            cairo_line_to(cr, 14, 4.5);
            cairo_line_to(cr, 16, 7);
            cairo_stroke(cr);
            cairo_arc(cr, 12, 13, 3.5, 0, 2 * kPi);
            cairo_stroke(cr);
            return true;
        // Tells drawIcon that nothing was drawn, so a new bar icon needs its own case above or it
        // falls through to drawPanelIcon.
        default:
            return false;
    }
}

// The tool grid's, the player's and the editing keys' icons.
void drawPanelIcon(cairo_t* cr, Icon which) {
    switch (which) {
        case Icon::Vote:
            // Height and top add up to 19 for the three bars (13 + 6, 8 + 11, 4 + 15), so they
            // stand on one level above the base line.
            cairo_rectangle(cr, 5, 13, 3.5, 6);
            cairo_rectangle(cr, 10.25, 8, 3.5, 11);
            cairo_rectangle(cr, 15.5, 4, 3.5, 15);
            cairo_fill(cr);
            cairo_move_to(cr, 3, 20.5);
            cairo_line_to(cr, 21, 20.5);
            cairo_stroke(cr);
            break;
        case Icon::Dynamic:
            cairo_arc(cr, 12, 12, 9.5, 0, 2 * kPi);
            cairo_stroke(cr);
            cairo_move_to(cr, 12, 12);
            cairo_line_to(cr, 12, 6);
            cairo_move_to(cr, 12, 12);
            cairo_line_to(cr, 16, 15);
            cairo_stroke(cr);
            break;
        case Icon::Waves:
            cairo_move_to(cr, 5, 12);
            cairo_arc(cr, 5, 12, 2, 0, 2 * kPi);
            cairo_fill(cr);
            // Both waves are centred on the dot at (5, 12), with radii 7 and 12, and open to the
            // right around angle 0.
            cairo_arc(cr, 5, 12, 7, -0.3 * kPi, 0.3 * kPi);
            cairo_stroke(cr);
            cairo_arc(cr, 5, 12, 12, -0.27 * kPi, 0.27 * kPi);
            cairo_stroke(cr);
            break;
        case Icon::Stop:
            cairo_arc(cr, 12, 12, 9.5, 0, 2 * kPi);
            cairo_stroke(cr);
            cairo_rectangle(cr, 8.5, 8.5, 7, 7);
            cairo_fill(cr);
            break;
        case Icon::DeleteKey:
            cairo_move_to(cr, 2.5, 12);
            cairo_line_to(cr, 8, 5.5);
            cairo_line_to(cr, 21.5, 5.5);
            cairo_line_to(cr, 21.5, 18.5);
            cairo_line_to(cr, 8, 18.5);
            cairo_close_path(cr);
            cairo_move_to(cr, 11, 9);
            cairo_line_to(cr, 17, 15);
            cairo_move_to(cr, 17, 9);
            cairo_line_to(cr, 11, 15);
            cairo_stroke(cr);
            break;
        case Icon::Cancel:
            cairo_move_to(cr, 17, 19);
            cairo_line_to(cr, 17, 10);
            // The negative direction takes the bend over the top; cairo_arc would go from 0 to pi
            // through the bottom. It starts at (17, 10), where the line above ended, and leaves
            // the pen at (7, 10) for the arrow's shaft.
            cairo_arc_negative(cr, 12, 10, 5, 0, kPi);
            cairo_line_to(cr, 7, 14);
            cairo_move_to(cr, 3.5, 10.5);
            cairo_line_to(cr, 7, 14.5);
            cairo_line_to(cr, 10.5, 10.5);
            cairo_stroke(cr);
            break;
        case Icon::Remove:
            cairo_arc(cr, 12, 12, 11, 0, 2 * kPi);
            cairo_fill(cr);
            // The disc has already been filled in the caller's colour, so the source can change to
            // white for the cross. Neither the source nor the wider pen is restored, as nothing
            // else is drawn after this icon.
            platform::ui::draw::setSource(cr, Color::white());
            cairo_set_line_width(cr, 2.4);
            cairo_move_to(cr, 8, 8);
            cairo_line_to(cr, 16, 16);
            cairo_move_to(cr, 16, 8);
            cairo_line_to(cr, 8, 16);
            cairo_stroke(cr);
            break;
        default:
            break;
    }
}

// Draws in a 24 x 24 box scaled to the image.
void drawIcon(cairo_t* cr, Icon which, const Color& color) {
    // The width is in design units and grows with the scale set by icon(): at 26 x 26 the 1.8 pen
    // is about 1.95 units wide.
    platform::ui::draw::setSource(cr, color);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (!drawBarIcon(cr, which)) drawPanelIcon(cr, which);
}

}  // namespace

std::shared_ptr<platform::ui::Image> icon(Icon which, Size size, const Color& color) {
    // Size and colour are captured by value, so the closure does not depend on the caller's
    // arguments staying alive.
    return platform::ui::Image::drawn(size, 2, [which, size, color](cairo_t* cr) {
        // The smaller side decides the scale and the rest is split evenly: 48 x 24 gives scale 1
        // and a shift of 12 to the right. The shift comes before the scaling because it is in
        // image units.
        const double scale = std::min(size.width, size.height) / 24;
        cairo_translate(cr, (size.width - 24 * scale) / 2, (size.height - 24 * scale) / 2);
        cairo_scale(cr, scale, scale);
        drawIcon(cr, which, color);
    });
}

}  // namespace quv::InputArtwork
