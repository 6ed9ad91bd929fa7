#pragma once
// How much of a long text a layout lays out. Where a TextLayout's lines are
// bounded (a line count or a height) at a finite width and the text's start
// is kept (wrapping, clipping, an ellipsis at the end), only a prefix that
// can never all fit is handed to Pango, so one line of a text of megabytes
// costs what one line costs. What is shown, its size and its truncation are
// the whole text's; totalLineCount() counts the lines of the laid-out part
// (always more than are shown), and carets past the cut sit at its end.
// Measuring with unbounded lines, one clipped line (its size is the whole
// line's) and ellipses at the head or middle lay out the whole text.
#include <cstddef>
#include <string_view>

namespace platform::ui {
class AttributedString;
struct TextStyle;
}  // namespace platform::ui

namespace platform::ui::textcut {

// While one is alive, the layouts the thread builds lay out the whole text
// (for comparing a cut layout with the whole one).
class WholeTexts {
public:
    WholeTexts();
    ~WholeTexts();
    WholeTexts(const WholeTexts&) = delete;
    WholeTexts& operator=(const WholeTexts&) = delete;

private:
    bool before_;
};

// UTF-16 units of the text that the last layout built on this thread laid out.
size_t lastLaidOutLength();
// The most bytes of text one layout has laid out since the last reset (any thread).
size_t largestLaidOutBytes();
void resetLargestLaidOutBytes();

// What a TextLayout lays out of `text` (valid UTF-8, the whole of `source`):
// its first `bytes` (text.size() when whole) and, when cut, the UTF-16 units
// from the cut to the end of the paragraph it cuts.
struct Prefix {
    size_t bytes = 0;
    size_t paragraphRest = 0;
};
Prefix shownPrefix(std::string_view text, const AttributedString& source, const TextStyle& style, double width,
                   double maxHeight);
// Notes a layout of `bytes` bytes and `utf16Length` units handed to Pango.
void recordLaidOut(size_t bytes, size_t utf16Length);

}  // namespace platform::ui::textcut
