/*
 * Converts colours between RGBA components, hue-saturation-brightness and hex text, and compares
 * and blends them. The text parser strips its input down to digits, builds one integer and passes
 * it on to the integer constructors. Components are not clamped on storage; the conversions that
 * need a range clamp for themselves.
 */
#include "platform/ui/Color.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/foundation/Text.h"

namespace platform::ui {

Color Color::withHSB(double h, double s, double v, double a) {
    // Hue wraps around instead of clamping: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    h = h - std::floor(h);
    s = std::clamp(s, 0.0, 1.0);
    v = std::clamp(v, 0.0, 1.0);
    double sector = h * 6;
    // A tiny negative hue can round to exactly 1 above, giving sector 6; the remainder brings it
    // back to 0, which is red.
    int i = static_cast<int>(sector) % 6;
    double f = sector - std::floor(sector);
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return withRGBA(v, t, p, a);
        case 1:
            return withRGBA(q, v, p, a);
        case 2:
            return withRGBA(p, v, t, a);
        case 3:
            return withRGBA(p, q, v, a);
        case 4:
            return withRGBA(t, p, v, a);
        default:
            return withRGBA(v, p, q, a);
    }
}

void Color::getHSB(double& h, double& s, double& v) const {
    double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    v = mx;
    double delta = mx - mn;
    s = mx > 0 ? delta / mx : 0;
    // Greys have no hue, so 0 is reported; returning here also avoids dividing by zero below.
    if (delta <= 0) {
        h = 0;
        return;
    }
    if (mx == r) {
        h = (g - b) / delta;
    } else if (mx == g) {
        h = 2 + (b - r) / delta;
    } else {
        h = 4 + (r - g) / delta;
    }
    h /= 6;
    // Happens when red is largest and blue exceeds green: (1, 0, 0.5) gives -0.083, which becomes
    // 0.917.
    if (h < 0) h += 1;
}

Color Color::withHex(uint32_t rgb, double a) {
    return withRGB255(static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff),
                      static_cast<int>(rgb & 0xff), a);
}

std::optional<Color> Color::fromHexString(const std::string& text) {
    std::string s;
    // Whitespace is dropped anywhere, not just at the ends, so "12 34 56" reads as 123456.
    for (char ch : text) {
        if (!std::isspace(static_cast<unsigned char>(ch))) s += ch;
    }
    if (!s.empty() && s[0] == '#') {
        s.erase(0, 1);
    } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.erase(0, 2);
    }
    // Only 3, 6 or 8 digits make a colour; the length is checked before the
    // digits are read, so no count of digits can overflow the value.
    if (s.size() != 3 && s.size() != 6 && s.size() != 8) return std::nullopt;
    uint32_t v = 0;
    for (char ch : s) {
        int digit = text::hexDigitValue(ch);
        if (digit < 0) return std::nullopt;
        v = (v << 4) | static_cast<uint32_t>(digit);
    }
    switch (s.size()) {
        case 3:
            // Multiplying by 17 repeats the digit, so F becomes FF: "#F80" gives 255, 136, 0.
            return withRGB255(static_cast<int>(((v >> 8) & 0xf) * 17), static_cast<int>(((v >> 4) & 0xf) * 17),
                              static_cast<int>((v & 0xf) * 17));
        case 6:
            return withHex(v);
        case 8:
            // Alpha comes first in the text: "#80FF0000" is red at 128/255, about 0.5.
            return withHex(v & 0xffffff, ((v >> 24) & 0xff) / 255.0);
        default:
            return std::nullopt;
    }
}

Color Color::withPatternImage(std::shared_ptr<Image> image) {
    return {1, 1, 1, 1, std::move(image)};
}

Color Color::withAlpha(double a) const {
    Color c = *this;
    c.a = a;
    return c;
}

std::string Color::hexString() const {
    auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    // Exactly fits the hash, six digits and the terminator; the clamp above keeps each component
    // to two digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(r), byte(g), byte(b));
    return buf;
}

bool Color::operator==(const Color& o) const {
    // The tolerance is smaller than one 8-bit step (about 0.0039), so neighbouring byte values
    // still differ. Patterns are compared by pointer, not by pixels.
    auto near = [](double x, double y) { return std::fabs(x - y) < 1e-3; };
    return near(r, o.r) && near(g, o.g) && near(b, o.b) && near(a, o.a) && pattern == o.pattern;
}

// t is not clamped, so values outside 0..1 extrapolate. At exactly 0.5 the pattern of `to` is
// used.
Color Color::interpolate(const Color& from, const Color& to, double t) {
    auto mix = [t](double x, double y) { return x + (y - x) * t; };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a),
            t < 0.5 ? from.pattern : to.pattern};
}

}  // namespace platform::ui
