#pragma once
// Text measurement, styled texts and small views. Measuring follows the
// system version: before 7 a text is measured with character wrapping, from
// 7 on with the given line-break mode and whole points. A width or height of
// 0 means no limit.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Text.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
class TableView;
class View;
}  // namespace platform::ui

namespace quv {

class TzTextField;

struct BaseHelperText {
    using Color = platform::ui::Color;

    // The size the text needs; zero for a text that is blank after trimming.
    static platform::ui::Size getSizeWithString(const std::string& text, const platform::ui::Font& font,
                                                double contentWidth, double contentHight);
    static platform::ui::Size getSizeWithString(const std::string& text, const platform::ui::Font& font,
                                                double contentWidth, double contentHight,
                                                platform::ui::LineBreakMode breakMode);
    // The single-line size, not rounded.
    static platform::ui::Size sizeOfString(const std::string& text, const platform::ui::Font& font);

    // The font on the whole text; `otherColor` before and after the range,
    // `color` on it. A range reaching past the text is cut at its end.
    static platform::ui::AttributedString getAttributeStringWithSource(const std::string& source,
                                                                       const platform::ui::Font& font,
                                                                       const Color& color, platform::ui::Range range,
                                                                       const Color& otherColor);
    // When the target occurs: the custom font on the whole text, the custom
    // colour around the first occurrence, the font and colour on it. When it
    // does not: the plain text.
    static platform::ui::AttributedString setSourceString(const std::string& source, const std::string& target,
                                                          const platform::ui::Font& font, const Color& color,
                                                          const platform::ui::Font& customFont,
                                                          const Color& customColor);
    // The same with two targets (the first searched from the start, the
    // second from the end); both must occur. When the second lies before the
    // end of the first, the custom colour runs only up to the later start.
    static platform::ui::AttributedString setSourceString(const std::string& source, const std::string& firstTarget,
                                                          const std::string& secondTarget,
                                                          const platform::ui::Font& font, const Color& color,
                                                          const platform::ui::Font& customFont,
                                                          const Color& customColor);
    // System font 15 and colour 1 before the location, colour 2 from it on.
    static platform::ui::AttributedString setRangeString(const std::string& text, int64_t location,
                                                         const Color& part1Color, const Color& part2Color);
    static platform::ui::AttributedString setRangeString(const std::string& text, int64_t location);

    // A one-line label in the frame, in the system font of the size, on a
    // clear background; nothing is measured.
    static std::shared_ptr<platform::ui::Label> plainLabel(const platform::ui::Rect& frame, const std::string& text,
                                                           double fontSize, const Color& textColor = Color::black());
    // A label with tail truncation and a clear background; a multi-line one
    // takes the measured size. `width` (may be null) receives the measured width.
    static std::shared_ptr<platform::ui::Label> labelWithFrame(const platform::ui::Rect& frame, const std::string& text,
                                                               double fontSize, const Color& textColor,
                                                               bool isMultiLine, int64_t* width);
    static std::shared_ptr<TzTextField> textFieldWithFrame(const platform::ui::Rect& frame, const std::string& holder,
                                                           const Color& textColor, double fontSize);
    // A separator line: an image view with a grey background.
    static std::shared_ptr<platform::ui::ImageView> creatCellLine(const platform::ui::Rect& frame);
    // A new empty white footer, so no separator lines show below the last row.
    static void setExtraCellLineHidden(platform::ui::TableView& tableView);
    // A 25 x 25 button showing "choose_icon" or "choose_no_icon".
    static std::shared_ptr<platform::ui::Button> cellForAccessViewWithSelected(bool selected);
    // A red badge with the count ("99+" from 100 on, nothing for 0).
    static std::shared_ptr<platform::ui::Label> createUnreadLabelCount(int64_t count);
    // Scales the view to `scale` in 0.3 s and back in 0.3 s.
    static void animationWithView(platform::ui::View& view, double scale);
};

}  // namespace quv
