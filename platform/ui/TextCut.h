#pragma once
// How much of a long text a layout lays out. Where a TextLayout's lines are
// bounded (a line count or a height) at a finite width and the text's start
// is kept (wrapping, clipping, an ellipsis at the end), only a prefix that
// can never all fit is handed to Pango, so one line of a text of megabytes
// costs what one line costs. What is shown, its size and its truncation are
// the whole text's; totalLineCount() counts the lines of the laid-out part
// (always more than are shown), and carets past the cut sit at its end.
// Measuring with unbounded lines, one clipped line (its size is the whole
// line's) and ellipses at the head or middle lay out the whole text. One
// line with an ellipsis at its end lays out a little more than it can show
// (oneLinePrefix below), checked against where its ellipsis starts.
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
// The UTF-16 units from byte `kept` of `text` to the end of its paragraph.
size_t paragraphRest(std::string_view text, size_t kept);

// One line ended by an ellipsis (a tail cut of one line at a finite width)
// shows a text's start up to a little less than the width: a row's text is
// often only twice as long as what shows. Such a line is laid out from a
// guessed prefix that reaches a few characters past the width; its ellipsis
// then tells whether the prefix was enough, and when it was not, the whole
// text is laid out. `bytes` is where the prefix ends; up to `settled` its
// shaping and direction are the whole text's.
struct OneLineGuess {
    size_t bytes = 0;
    size_t settled = 0;
};
// A prefix to try, or one of no bytes when the line is laid out whole (a
// short text, other fonts or letter spacing in it, a paragraph's end or an
// embedding before the prefix ends).
OneLineGuess oneLinePrefix(std::string_view text, const AttributedString& source, const TextStyle& style, double width);
// Whether a guessed prefix laid out as its one line shows what the whole
// text would: its ellipsis starts at byte `gapStart` and is `ellipsisWidth`
// points wide. Then the line shows the characters before the gap, the gap
// is among the settled characters, and what follows it (read on through the
// whole text) is wider than the ellipsis, so the whole text would neither
// fit nor keep any more of it.
bool oneLineCutHolds(std::string_view text, const OneLineGuess& guess, const TextStyle& style, size_t gapStart,
                     double ellipsisWidth);

}  // namespace platform::ui::textcut
