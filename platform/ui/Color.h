#pragma once
// Colours: straight (not premultiplied) RGBA in 0..1, or a pattern that
// repeats an image.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

class Image;

struct Color {
    double r = 0, g = 0, b = 0, a = 0;
    // When set, the colour paints this image repeated (alpha still applies).
    std::shared_ptr<Image> pattern;

    static Color withRGBA(double r, double g, double b, double a = 1) { return {r, g, b, a, nullptr}; }
    // Components in 0..255, as designers give them.
    static Color withRGB255(int r, int g, int b, double a = 1) { return {r / 255.0, g / 255.0, b / 255.0, a, nullptr}; }
    static Color withWhite(double white, double a = 1) { return {white, white, white, a, nullptr}; }
    // Hue, saturation and brightness in 0..1.
    static Color withHSB(double hue, double saturation, double brightness, double a = 1);
    // 0xRRGGBB.
    static Color withHex(uint32_t rgb, double a = 1);
    // "#RRGGBB", "RRGGBB", "0xRRGGBB", "#RGB" or "#AARRGGBB"; nullopt for anything else.
    static std::optional<Color> fromHexString(const std::string& text);
    static Color withPatternImage(std::shared_ptr<Image> image);

    static Color black() { return withWhite(0); }
    static Color white() { return withWhite(1); }
    static Color clear() { return withWhite(0, 0); }
    static Color gray() { return withWhite(0.5); }
    static Color lightGray() { return withWhite(2.0 / 3); }
    static Color darkGray() { return withWhite(1.0 / 3); }
    static Color red() { return withRGBA(1, 0, 0); }
    static Color green() { return withRGBA(0, 1, 0); }
    static Color blue() { return withRGBA(0, 0, 1); }
    static Color yellow() { return withRGBA(1, 1, 0); }
    static Color orange() { return withRGBA(1, 0.5, 0); }
    static Color systemBlue() { return withRGBA(0, 122 / 255.0, 1); }

    Color withAlpha(double a) const;
    bool isClear() const { return a <= 0 && !pattern; }
    void getHSB(double& hue, double& saturation, double& brightness) const;
    // "#RRGGBB" (alpha left out).
    std::string hexString() const;
    // Same components (within 1/1000) and the same pattern image.
    bool operator==(const Color& o) const;
    // Linear blend, t in 0..1 (patterns are not blended: the nearer one wins).
    static Color interpolate(const Color& from, const Color& to, double t);
};

}  // namespace platform::ui
