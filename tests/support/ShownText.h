#pragma once
// Whether a label draws its whole text in its bounds: laid out as the label
// lays it out (its font after shrinking, its line limit and break mode),
// nothing cut by an ellipsis and no line left out.
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

namespace quv::test {

inline bool labelShowsWholeText(const platform::ui::Label& label) {
    if (label.text().empty()) return true;
    platform::ui::TextStyle style{label.effectiveFont()};
    style.alignment = label.textAlignment();
    style.lineBreak = label.lineBreakMode();
    style.numberOfLines = label.numberOfLines();
    style.lineSpacing = label.lineSpacing();
    const platform::ui::AttributedString text =
        label.attributedText() ? *label.attributedText() : platform::ui::AttributedString(label.text());
    const platform::ui::Rect bounds = label.bounds();
    return !platform::ui::TextLayout(text, style, bounds.width(), bounds.height()).isTruncated();
}

}  // namespace quv::test
