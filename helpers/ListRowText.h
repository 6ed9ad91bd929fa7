#pragma once
// The text of a list's row. A row shows the whole of any text a person
// writes, but never more than two screens of it: a longer one (a reply may
// carry a text of megabytes) ends in an ellipsis there. Its measuring and its
// drawing then lay out only what the row shows, so a row of such a text
// costs the main thread what a row of two screens of text costs.
#include <optional>
#include <string>

namespace platform::ui {
class Label;
struct Font;
}  // namespace platform::ui

namespace quv::ListRowText {

// The tallest a row's text is shown: two screen heights.
double maxHeight();

// The height (rounded up to a whole point) of the text in the font, wrapped
// at the width, at most maxHeight(); a nil text gives 0.
double heightOf(const std::optional<std::string>& text, double width, const platform::ui::Font& font);

// Makes a label show its text's lines down to its height, the last one
// ending in an ellipsis when more follows.
void bound(platform::ui::Label& label);

}  // namespace quv::ListRowText
