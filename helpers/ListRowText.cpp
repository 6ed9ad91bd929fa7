/*
 * Measures row text under a height cap and sets labels to wrap and truncate in the same mode, so
 * measuring and drawing agree.
 */
#include "helpers/ListRowText.h"

#include <cmath>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace quv {

double ListRowText::maxHeight() {
    return 2 * platform::ui::Screen::main().bounds.height();
}

double ListRowText::heightOf(const std::optional<std::string>& text, double width, const platform::ui::Font& font) {
    if (!text) return 0;
    platform::ui::TextStyle style;
    style.font = font;
    style.lineBreak = platform::ui::LineBreakMode::TruncateTail;
    // The height is narrowed to float before it is rounded up, so 20.00000001 gives 20, while 20.1
    // gives 21.
    const platform::ui::TextLayout layout(*text, style, width, maxHeight());
    // Rounded as the screens' text measuring rounds.
    return static_cast<double>(std::ceil(static_cast<float>(layout.size().height)));
}

void ListRowText::bound(platform::ui::Label& label) {
    label.setNumberOfLines(0);
    label.setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
}

}  // namespace quv
