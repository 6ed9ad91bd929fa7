/*
 * Draws a random digit code and replaces it on touch. change() fills changeString; drawRect then
 * asks characterOrigins for one point per character and paints each digit there in textColor. The
 * origins are picked while drawing and are not stored, so a redraw of the same code moves its
 * digits. Code and jitter draw on the same engine, one per thread.
 */
#include "login/SLCodePicView.h"

#include <cmath>
#include <random>

#include "platform/ui/Layer.h"
#include "platform/ui/Text.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Point;
using platform::ui::Rect;

namespace quv {

namespace {

constexpr double kCodeMeasureFontSize = 17;
constexpr double kCodeDrawFontSize = 15;

std::mt19937& codeRandomEngine() {
    thread_local std::mt19937 engine{std::random_device{}()};
    return engine;
}

// A whole number in [0, bound); bound must be positive.
int64_t codeRandomBelow(int64_t bound) {
    // The distribution includes both ends, hence bound - 1: a bound of 10 gives 0 to 9.
    std::uniform_int_distribution<int64_t> pick(0, bound - 1);
    return pick(codeRandomEngine());
}

}  // namespace

SLCodePicView::SLCodePicView(const Rect& frame) : View(frame), textColor(Color::white()) {
    layer().setCornerRadius(3);
    setClipsToBounds(true);
    setBackgroundColor(Color::withRGBA(0.922, 0.412, 0.145));
    // Picks a code at construction, so the first drawing already has four characters to place.
    change();
}

void SLCodePicView::change() {
    changeArray = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    std::string code;
    for (int i = 0; i < kCodeLength; ++i)
        code += changeArray[codeRandomBelow(static_cast<int64_t>(changeArray.size()))];
    changeString = code;
}

SLCodePicView::Jitter SLCodePicView::jitterRange(platform::ui::Size size, size_t characters) {
    const platform::ui::Size digit = platform::ui::measureText("0", Font::system(kCodeMeasureFontSize));
    // An empty code counts as one character, which keeps the division below from dividing by zero.
    const double n = characters == 0 ? 1 : static_cast<double>(characters);
    // Example: 77 across for 4 characters is a slot of 19.25; a digit measured 10 wide leaves
    // 9.25, cut to 9, so the jitter runs from 0 to 8. A room of -0.5 is cut to 0, which counts as
    // no room.
    return {.x = static_cast<int64_t>(std::trunc(size.width / n - digit.width)),
            .y = static_cast<int64_t>(std::trunc((size.height - digit.height) * 0.5))};
}

std::vector<Point> SLCodePicView::characterOrigins(const Rect& rect) const {
    const size_t n = changeString.size();
    const Jitter jitter = jitterRange(rect.size, n);
    std::vector<Point> origins;
    for (size_t i = 0; i < n; ++i) {
        // A range without room gives no jitter: never a pick from an empty range.
        const double dx = jitter.x > 0 ? static_cast<double>(codeRandomBelow(jitter.x)) : 0;
        const double dy = jitter.y > 0 ? static_cast<double>(codeRandomBelow(jitter.y)) : 0;
        // Slots start at i * width / n, so a width of 77 gives 0, 19.25, 38.5 and 57.75 before the
        // jitter is added.
        origins.push_back({dx + static_cast<double>(i) * rect.width() / static_cast<double>(n), dy});
    }
    return origins;
}

void SLCodePicView::touchesBegan(const platform::ui::TouchSet&, const platform::ui::Event&) {
    change();
    setNeedsDisplay();
}

void SLCodePicView::drawRect(cairo_t* cr, const Rect& rect) {
    View::drawRect(cr, rect);
    const auto origins = characterOrigins(rect);
    for (size_t i = 0; i < origins.size(); ++i)
        platform::ui::drawText(cr, changeString.substr(i, 1), origins[i], Font::system(kCodeDrawFontSize), textColor);
}

}  // namespace quv
