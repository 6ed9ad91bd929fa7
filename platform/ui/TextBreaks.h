#pragma once
// The line-break rules of the text layout (platform/ui/Text.h): where a
// laid-out text may not break, added to its Pango attributes as ranges that
// allow no break. For the layout's own file.
#include <string>

typedef struct _PangoAttrList PangoAttrList;

namespace platform::ui::textbreaks {

// Character wrapping may break between any two characters, except where the
// line-breaking rules (Pango's analysis of the text, after the Unicode line
// breaking algorithm) give no break opportunity beside a punctuation mark or
// a symbol: a closing mark ("，", "。", "”", "）", "！") stays at the end of
// the line before it, an opening one at the start of the line after it.
// Inside a word, between letters and digits, it still breaks anywhere.
void keepMarksWithTheirNeighbours(const std::string& text, PangoAttrList* list);

// An amount of money, or any number with its unit, is read as one: the
// line breaks before it, never inside. An amount is a number (digits, with
// a point or a comma between digits) with a currency sign before it ("￥",
// a blank between them allowed: "￥ 9.90"), or a unit after it: one
// ideograph, or two with a slash between them for a rate ("9.90元",
// "5.50元/月"). A number alone keeps the breaks it has (character wrapping
// still breaks a long one where the line is full).
void keepAmountsWithTheirUnits(const std::string& text, PangoAttrList* list);

}  // namespace platform::ui::textbreaks
