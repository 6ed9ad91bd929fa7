#pragma once
// What a label shows of its text, laid out as the label lays it out (its
// font after shrinking, its line limit and break mode): whether it draws the
// whole text in its bounds (nothing cut by an ellipsis and no line left
// out), and the lines it shows.
#include <string>
#include <vector>

#include "platform/foundation/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

namespace quv::test {

inline platform::ui::TextStyle labelTextStyle(const platform::ui::Label& label) {
    platform::ui::TextStyle style{label.effectiveFont()};
    style.alignment = label.textAlignment();
    style.lineBreak = label.lineBreakMode();
    style.numberOfLines = label.numberOfLines();
    style.lineSpacing = label.lineSpacing();
    return style;
}

inline platform::ui::AttributedString labelContent(const platform::ui::Label& label) {
    return label.attributedText() ? *label.attributedText() : platform::ui::AttributedString(label.text());
}

inline bool labelShowsWholeText(const platform::ui::Label& label) {
    if (label.text().empty()) return true;
    const platform::ui::Rect bounds = label.bounds();
    return !platform::ui::TextLayout(labelContent(label), labelTextStyle(label), bounds.width(), bounds.height())
                .isTruncated();
}

// The lines a label shows, top to bottom, as it lays them out in its bounds.
inline std::vector<std::string> labelLines(const platform::ui::Label& label) {
    std::vector<std::string> lines;
    if (label.text().empty()) return lines;
    const platform::ui::AttributedString content = labelContent(label);
    const platform::ui::Rect bounds = label.bounds();
    const platform::ui::TextLayout layout(content, labelTextStyle(label), bounds.width(), bounds.height());
    for (const platform::ui::TextRun& run : layout.runs()) {
        if (lines.size() <= static_cast<size_t>(run.line)) lines.resize(static_cast<size_t>(run.line) + 1);
        lines[static_cast<size_t>(run.line)] += platform::text::substringUtf16(content.string(), run.range);
    }
    return lines;
}

}  // namespace quv::test
