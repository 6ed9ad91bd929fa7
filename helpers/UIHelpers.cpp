// The text helpers that measure and style text, and the window helpers.
#include <cmath>

#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"
#include "utilities/NSStringCategory.h"
#include "utilities/TzStaticHelper.h"

namespace quv {

namespace {
// Bound for the side being measured in heightOfText and widthOfText; the caller fixes the other
// side.
constexpr double kMeasureLimit = 9999;

// The first window with the tag wins. Without a match the key window is the answer, so a caller
// can get a window with another tag, or null when there is no key window.
std::shared_ptr<platform::ui::Window> windowTagged(int64_t tag) {
    for (const auto& window : platform::ui::Window::windows()) {
        if (window && window->tag() == tag) return window;
    }
    return platform::ui::Window::keyWindow();
}
}  // namespace

// The width comes back as given, not as measured; missing text still keeps it and has height 0.
platform::ui::Size NSStringCategory::getHeightWithText(const std::optional<std::string>& text, double width,
                                                       const platform::ui::Font& font) {
    if (!text) return {width, 0};
    platform::ui::Size measured = platform::ui::measureText(*text, font, {width, platform::ui::kUnlimited},
                                                            platform::ui::LineBreakMode::WordWrap);
    // Narrowing to float first drops tiny excesses: 20.0000001 becomes 20 and stays 20, while 20.2
    // rounds up to 21.
    return {width, static_cast<double>(std::ceil(static_cast<float>(measured.height)))};
}

platform::ui::AttributedString NSStringAttribute::attributedStringWithColor(const std::string& text,
                                                                            const platform::ui::Color& color,
                                                                            double fontSize, const std::string& hint,
                                                                            const platform::ui::Color& hintColor,
                                                                            double hintFontSize) {
    platform::ui::TextAttributes base;
    base.font = platform::ui::Font::system(fontSize);
    base.color = color;
    platform::ui::AttributedString styled(text, base);
    // Without a match the text keeps the base style. Offset and length both count UTF-16 units;
    // the byte length of the hint would reach too far for text outside ASCII, as "é" is two bytes
    // in UTF-8 but one unit.
    if (auto at = platform::text::findUtf16(text, hint)) {
        platform::ui::TextAttributes highlight;
        highlight.font = platform::ui::Font::system(hintFontSize);
        highlight.color = hintColor;
        styled.addAttributes(highlight, {*at, platform::text::utf16Length(hint)});
    }
    return styled;
}

// The height is not rounded here, unlike in getHeightWithText, so a caller that needs whole points
// must round up itself.
double TzStaticHelper::heightOfText(const std::string& text, const platform::ui::Font& font,
                                    platform::ui::LineBreakMode mode, double width) {
    return platform::ui::measureText(text, font, {width, kMeasureLimit}, mode).height;
}

double TzStaticHelper::widthOfText(const std::string& text, const platform::ui::Font& font,
                                   platform::ui::LineBreakMode mode, double height) {
    return platform::ui::measureText(text, font, {kMeasureLimit, height}, mode).width;
}

void TzStaticHelper::hideKeyboard() {
    // With no key window there is nothing to end editing in, and the call does nothing.
    if (auto window = platform::ui::Window::keyWindow()) window->endEditing(true);
}

// Because of the fallback in windowTagged, a result does not prove that a window with this tag
// exists.
std::shared_ptr<platform::ui::Window> UIApplicationAppInfo::mainWindow() {
    return windowTagged(kMainWindowTag);
}
std::shared_ptr<platform::ui::Window> UIApplicationAppInfo::loginWindow() {
    return windowTagged(kLoginWindowTag);
}

}  // namespace quv
