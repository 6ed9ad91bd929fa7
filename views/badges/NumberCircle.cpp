/*
 * Draws a count as white text on a background of ellipses and a rectangle. setNumber stores the
 * count and asks for a redraw; drawRect then picks the shape from the stored count and the text
 * from textFor. The constructor and setFrame both put kSide in place of the size they are given,
 * and the fixed drawing offsets rely on that width.
 */
#include "views/badges/NumberCircle.h"

#include <string>

#include "platform/ui/Drawing.h"
#include "platform/ui/Text.h"

using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

NumberCircle::NumberCircle(const Rect& frame) : View(Rect{frame.origin, {kSide, kSide}}) {
    setBackgroundColor(Color::clear());
    setHidden(true);  // a count of 0
}

void NumberCircle::setFrame(const Rect& frame) {
    View::setFrame({frame.origin, {kSide, kSide}});
}

void NumberCircle::setNumber(int64_t number) {
    number_ = number;
    // It hides itself below 1 and never shows itself again: the owner does.
    if (number < 1) setHidden(true);
    setNeedsDisplay();
}

std::string NumberCircle::textFor(int64_t number) {
    if (number >= 100) return "99+";
    if (number >= 1) return std::to_string(number);
    return "0";
}

void NumberCircle::drawRect(cairo_t* cr, const Rect&) {
    namespace draw = platform::ui::draw;
    const double w = bounds().width();
    const double s = w - 6;
    if (number_ < 10) {
        draw::fillEllipse(cr, {3, 3, s, s}, numberBgColor);
    } else if (number_ < 100) {
        draw::fillEllipse(cr, {1, 3, s, s}, numberBgColor);
        draw::fillEllipse(cr, {5, 3, s, s}, numberBgColor);
        draw::fillRect(cr, {s / 2, 3, 4, s}, numberBgColor);
    } else {
        // With w = 24, s is 18: the ellipses span 0 to 18 and 6 to 24, and the rectangle fills 9
        // to 15, between their centres.
        draw::fillEllipse(cr, {0, 3, s, s}, numberBgColor);
        draw::fillEllipse(cr, {6, 3, s, s}, numberBgColor);
        draw::fillRect(cr, {s / 2, 3, 6, s}, numberBgColor);
    }

    // White, centred, bold 11, shrunk to fit the width.
    const std::string text = textFor(number_);
    platform::ui::Font font = platform::ui::Font::boldSystem(11);
    platform::ui::Size size = platform::ui::singleLineSize(text, font);
    if (size.width > w && size.width > 0) {
        // A text 30 wide brings the font from 11 to 8.8. It is measured again because the centring
        // below needs the new size.
        font = font.withSize(font.pointSize * w / size.width);
        size = platform::ui::singleLineSize(text, font);
    }
    platform::ui::drawText(cr, text, {(w - size.width) / 2, (bounds().height() - size.height) / 2}, font,
                           Color::white());
}

}  // namespace quv
