/*
 * Measures text, builds styled strings and creates small preconfigured views. The styling
 * functions work out ranges in UTF-16 units, then apply fonts and colours to a fresh attributed
 * string, passing possibly empty stretches through one helper that skips them. Measuring picks its
 * line-break mode by the system's major version, both in the size functions with limits and in the
 * label builder. No state is kept between calls, and the view builders hand a new view to the
 * caller, who places it in a hierarchy.
 */
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "utilities/NSDictionaryCategory.h"
#include "views/input/TzTextField.h"

using platform::ui::AttributedString;
using platform::ui::Color;
using platform::ui::Font;
using platform::ui::LineBreakMode;
using platform::ui::Range;
using platform::ui::Rect;
using platform::ui::Size;

namespace quv {
namespace {

// The integer value of the system version text ("7.1" is 7).
int systemMajorVersion() {
    // Comparing numbers rather than texts matters here: "10.3" becomes 10 and ranks above 7,
    // whereas as text it would sort before "7".
    return JsonValue::intValue(nlohmann::json(TzDeviceHelper::sysVersion()));
}

// Callers pass 0 for a side without a limit, and this turns it into the value the measuring call
// expects. Any other extent, even a negative one, passes through unchanged.
double limitOrUnlimited(double extent) {
    return extent == 0 ? platform::ui::kUnlimited : extent;
}

// A range cut to the text's length.
Range clamped(Range range, size_t length) {
    // Cutting the location first keeps the subtraction below from wrapping around, and comparing
    // lengths avoids adding location and length, which could overflow. With a text of 10, the
    // range {8, 5} becomes {8, 2} and {12, 3} becomes {10, 0}.
    size_t location = std::min(range.location, length);
    return {location, std::min(range.length, length - location)};
}

// The UTF-16 range of the first (or last) occurrence of the needle.
std::optional<Range> occurrence(const std::string& text, const std::string& needle, bool last) {
    // A search for an empty needle would succeed at once and report an empty match, so it counts
    // as not found.
    if (needle.empty()) return std::nullopt;
    size_t at = last ? text.rfind(needle) : text.find(needle);
    if (at == std::string::npos) return std::nullopt;
    // The search yields a byte offset, but attributed ranges count UTF-16 units. In "名字ab" the
    // needle "ab" starts at byte 6, which is offset 2 here.
    size_t start = platform::text::utf16OffsetForByte(text, at);
    return Range{start, platform::text::utf16Length(needle)};
}

// Takes a half-open stretch from `from` up to `to`. The test skips empty stretches and also
// protects the unsigned subtraction, which would wrap if `to` were smaller, so callers need not
// check their bounds.
void colour(AttributedString& text, const Color& color, size_t from, size_t to) {
    if (to > from) text.addColor(color, {from, to - from});
}

}  // namespace

Size BaseHelperText::getSizeWithString(const std::string& text, const Font& font, double contentWidth,
                                       double contentHight) {
    return getSizeWithString(text, font, contentWidth, contentHight, LineBreakMode::WordWrap);
}

Size BaseHelperText::getSizeWithString(const std::string& text, const Font& font, double contentWidth,
                                       double contentHight, LineBreakMode breakMode) {
    // Text of only spaces or newlines takes no room at all, not even the height of a line.
    if (platform::text::trimWhitespaceAndNewlines(text).empty()) return {};
    Size limit{limitOrUnlimited(contentWidth), limitOrUnlimited(contentHight)};
    if (systemMajorVersion() < 7) return platform::ui::measureText(text, font, limit, LineBreakMode::CharWrap);
    Size size = platform::ui::measureText(text, font, limit, breakMode);
    // Rounding up gives whole points that are never smaller than the measured text: 20.3 wide
    // becomes 21. The branch for older systems returns its size unrounded.
    return {std::ceil(size.width), std::ceil(size.height)};
}

Size BaseHelperText::sizeOfString(const std::string& text, const Font& font) {
    return platform::ui::singleLineSize(text, font);
}

AttributedString BaseHelperText::getAttributeStringWithSource(const std::string& source, const Font& font,
                                                              const Color& color, Range range,
                                                              const Color& otherColor) {
    AttributedString result(source);
    size_t length = result.length();
    Range r = clamped(range, length);
    result.addFont(font, {0, length});
    // The three stretches meet without gaps or overlap. With a text of 10 and the range {3, 4},
    // the other colour covers 0 to 3 and 7 to 10, and the main colour 3 to 7. A range starting at
    // or past the end leaves the whole text in the other colour.
    colour(result, otherColor, 0, r.location);
    colour(result, color, r.location, r.end());
    colour(result, otherColor, r.end(), length);
    return result;
}

AttributedString BaseHelperText::setSourceString(const std::string& source, const std::string& target, const Font& font,
                                                 const Color& color, const Font& customFont, const Color& customColor) {
    AttributedString result(source);
    auto found = occurrence(source, target, false);
    // Without a match the result carries no attributes, not even the custom font, so its look is
    // left to whatever displays it.
    if (!found) return result;
    size_t length = result.length();
    result.addFont(customFont, {0, length});
    colour(result, customColor, 0, found->location);
    // Must follow the custom font set on the whole text, since the target's own font replaces it
    // on this range.
    result.addAttributes({.font = font, .color = color}, *found);
    colour(result, customColor, found->end(), length);
    return result;
}

AttributedString BaseHelperText::setSourceString(const std::string& source, const std::string& firstTarget,
                                                 const std::string& secondTarget, const Font& font, const Color& color,
                                                 const Font& customFont, const Color& customColor) {
    AttributedString result(source);
    auto first = occurrence(source, firstTarget, false);
    // Searching from the end lets equal targets mark two places: with "a" for both in "a-b-a", the
    // ranges start at 0 and 4. If the target occurs only once, both ranges are the same.
    auto second = occurrence(source, secondTarget, true);
    if (!first || !second) return result;
    size_t length = result.length();
    result.addFont(customFont, {0, length});
    // The custom colour goes on the whole text first and the targets are laid over it, so they may
    // come in either order or overlap without any gap being computed.
    colour(result, customColor, 0, length);
    result.addAttributes({.font = font, .color = color}, *first);
    result.addAttributes({.font = font, .color = color}, *second);
    return result;
}

AttributedString BaseHelperText::setRangeString(const std::string& text, int64_t location, const Color& part1Color,
                                                const Color& part2Color) {
    AttributedString result(text);
    size_t length = result.length();
    // Zero and negative locations are handled before the cast, because a negative value would turn
    // into a huge unsigned one and select the whole text. For a text of 5, -1 gives 0, 2 stays 2
    // and 9 gives 5.
    size_t at = location <= 0 ? 0 : std::min(static_cast<size_t>(location), length);
    if (at > 0) result.addAttributes({.font = Font::system(15), .color = part1Color}, {0, at});
    // Sets only a colour; the font of size 15 belongs to the part before the location.
    colour(result, part2Color, at, length);
    return result;
}

AttributedString BaseHelperText::setRangeString(const std::string& text, int64_t location) {
    return setRangeString(text, location, Color::withRGBA(0.929, 0.498, 0.31), Color::withRGB255(124, 124, 124));
}

std::shared_ptr<platform::ui::Label> BaseHelperText::plainLabel(const Rect& frame, const std::string& text,
                                                                double fontSize, const Color& textColor) {
    auto label = platform::ui::View::make<platform::ui::Label>(frame);
    label->setText(text);
    label->setFont(Font::system(fontSize));
    label->setTextColor(textColor);
    label->setBackgroundColor(Color::clear());
    return label;
}

std::shared_ptr<platform::ui::Label> BaseHelperText::labelWithFrame(const Rect& frame, const std::string& text,
                                                                    double fontSize, const Color& textColor,
                                                                    bool isMultiLine, int64_t* width) {
    auto label = platform::ui::View::make<platform::ui::Label>(frame);
    label->setLineBreakMode(LineBreakMode::TruncateTail);
    label->setBackgroundColor(Color::clear());
    Font font = Font::system(fontSize);
    LineBreakMode measuring = systemMajorVersion() < 7 ? LineBreakMode::CharWrap : LineBreakMode::WordWrap;
    // Measured for single-line labels too, because `width` is reported in both cases. The frame's
    // width is the wrapping limit, while the height is left open and the frame's own height plays
    // no part.
    Size measured = platform::ui::measureText(text, font, {frame.width(), platform::ui::kUnlimited}, measuring);
    if (isMultiLine) {
        // Zero lifts the limit on the number of lines. The tail truncation set above is replaced
        // by character wrapping, and the frame keeps its origin but takes the measured size.
        label->setNumberOfLines(0);
        label->setLineBreakMode(LineBreakMode::CharWrap);
        label->setFrame({frame.origin, measured});
    }
    // The cast drops the fraction, so a measured width of 47.8 is reported as 47.
    if (width) *width = static_cast<int64_t>(measured.width);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(textColor);
    label->setBackgroundColor(Color::clear());
    return label;
}

std::shared_ptr<TzTextField> BaseHelperText::textFieldWithFrame(const Rect& frame, const std::string& holder,
                                                                const Color& textColor, double fontSize) {
    auto field = platform::ui::View::make<TzTextField>(frame);
    field->setPlaceholder(holder);
    field->setTextColor(textColor);
    field->setFont(Font::system(fontSize));
    field->setTextAlignment(platform::ui::TextAlignment::Left);
    return field;
}

std::shared_ptr<platform::ui::ImageView> BaseHelperText::creatCellLine(const Rect& frame) {
    auto line = platform::ui::View::make<platform::ui::ImageView>(frame);
    line->setBackgroundColor(Color::gray());
    return line;
}

void BaseHelperText::setExtraCellLineHidden(platform::ui::TableView& tableView) {
    auto footer = platform::ui::View::make<platform::ui::View>(Rect{});
    footer->setBackgroundColor(Color::white());
    tableView.setTableFooterView(footer);
}

std::shared_ptr<platform::ui::Button> BaseHelperText::cellForAccessViewWithSelected(bool selected) {
    auto button = platform::ui::View::make<platform::ui::Button>(Rect{0, 0, 25, 25});
    button->setBackgroundImage(BaseHelperTheme::themeImageWithImageName(selected ? "choose_icon" : "choose_no_icon"),
                               platform::ui::StateNormal);
    return button;
}

std::shared_ptr<platform::ui::Label> BaseHelperText::createUnreadLabelCount(int64_t count) {
    std::string text;
    if (count >= 100) {
        text = "99+";
    } else if (count != 0) {
        text = std::to_string(static_cast<int32_t>(count));
    }
    Font font = Font::system(11);
    Size size = sizeOfString(text, font);
    // The minimum width of 15 keeps a badge with a single digit, or with no text, from becoming a
    // sliver. Longer texts widen it to their own measured size.
    auto label = platform::ui::View::make<platform::ui::Label>(Rect{0, 0, std::max(size.width, 15.0), size.height});
    label->setText(text);
    label->setFont(font);
    label->setBackgroundColor(Color::red());
    label->setTextColor(Color::white());
    label->setAdjustsFontSizeToFitWidth(true);
    label->setTextAlignment(platform::ui::TextAlignment::Center);
    label->setContentMode(platform::ui::ContentMode::Top);
    // Half the height as radius makes the ends round. Clipping to the bounds goes with it, so that
    // what the label draws stays inside the rounded shape.
    label->layer().setCornerRadius(size.height / 2);
    label->setClipsToBounds(true);
    return label;
}

void BaseHelperText::animationWithView(platform::ui::View& view, double scale) {
    // The completion runs after this function has returned, so it holds the view weakly: the
    // animation does not keep the view alive, and the way back is skipped if the view is gone by
    // then.
    std::weak_ptr<platform::ui::View> weak = view.sharedView();
    platform::ui::View::animate(
        platform::Duration(300), [&] { view.setTransform(platform::ui::AffineTransform::makeScale(scale, scale)); },
        [weak](bool) {
            auto strong = weak.lock();
            if (!strong) return;
            platform::ui::View::animate(platform::Duration(300),
                                        [&] { strong->setTransform(platform::ui::AffineTransform::identity()); });
        });
}

}  // namespace quv
