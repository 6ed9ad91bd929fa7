/*
 * Builds the card of one score and fits its labels to their texts. The constructor gives the
 * labels provisional frames; fillFromScore then writes the texts and the tag's hidden state, and
 * changeLayout reads both back to compute the final frames. Code that sets a label directly has to
 * call changeLayout afterwards, or the old widths remain.
 */
#include "attendance/ScoreView.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "attendance/ScoreModels.h"
#include "helpers/BaseHelperText.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "utilities/NSDateCategory.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::Rect;

namespace quv {

namespace scoretext {

std::string points(double value) {
    // snprintf writes at most 63 bytes and the terminator, so a huge value is cut short instead of
    // overrunning the buffer. A value of 88 gives "88.0分".
    char text[64];
    std::snprintf(text, sizeof text, "%.1f分", value);
    return text;
}

std::string shortDate(const std::optional<platform::Date>& date) {
    return NSDateCategory::transformDate(date);
}

}  // namespace scoretext

namespace {

std::shared_ptr<Label> scoreCardLabel(platform::ui::View& card, const Rect& frame, const Font& font,
                                      const Color& colour) {
    auto label = platform::ui::View::make<Label>(frame);
    label->setFont(font);
    label->setTextColor(colour);
    label->setBackgroundColor(Color::clear());
    card.addSubview(label);
    return label;
}

// Lays out the whole text, so it suits short texts such as the date; the subject tag goes through
// scoreTextWidthUpTo.
double scoreTextWidth(const std::shared_ptr<Label>& label, double size) {
    return BaseHelperText::sizeOfString(label->text(), Font::system(size)).width;
}

// The width of the text's first line as scoreTextWidth gives it, or more
// than `limit` where it is wider: measured from what a line of that width
// holds, so a name of megabytes is not laid out whole.
double scoreTextWidthUpTo(const std::string& text, double size, double limit) {
    platform::ui::TextStyle style;
    style.font = Font::system(size);
    style.numberOfLines = 1;
    const platform::ui::TextLayout line(text, style, limit);
    // Run ranges count UTF-16 units, so the largest end tells how much of the text found room on
    // the line.
    size_t shown = 0;
    for (const auto& run : line.runs()) shown = std::max(shown, run.range.end());
    // Only the first paragraph can stand on the first line, so the comparison stops at its end. A
    // separator that is not found yields npos, which loses to text.size() in the minimum.
    const size_t paragraphEnd = std::min({text.find('\n'), text.find('\r'), text.find("\u2029"), text.size()});
    // The byte range is converted to UTF-16 units to match `shown`. Fewer units shown than the
    // paragraph has means the text was cut, and limit + 1 reports "too wide" without the true
    // width.
    if (shown < platform::text::utf16Length(std::string_view(text).substr(0, paragraphEnd))) return limit + 1;
    return line.size().width;
}

}  // namespace

ScoreView::ScoreView(const Rect& frame) : View(frame) {
    const double w = frame.width();
    setBackgroundColor(Color::white());
    layer().setBorderWidth(1);
    layer().setBorderColor(Color::withWhite(0.5, 0.3));
    const Color tagColour = Color::withRGBA(0.573, 0.498, 0.376);
    subNameLabel = scoreCardLabel(*this, Rect(10, 10, 60, 30), Font::system(17), tagColour);
    subNameLabel->setTextAlignment(platform::ui::TextAlignment::Center);
    subNameLabel->layer().setBorderWidth(1);
    subNameLabel->layer().setBorderColor(tagColour);
    subNameLabel->layer().setCornerRadius(5);
    subNameLabel->setClipsToBounds(true);
    // Placed from the tag's frame, so the tag has to exist first: it spans 10 to 70, and the
    // category starts at 75.
    categoryNameLabel = scoreCardLabel(*this, Rect(subNameLabel->frame().maxX() + 5, 10, 100, 30), Font::system(15),
                                       Color::withRGBA(0.325, 0.333, 0.325));
    dateLabel = scoreCardLabel(*this, Rect(w - 130, 10, 120, 30), Font::system(15), Color::withWhite(0.533));
    dateLabel->setTextAlignment(platform::ui::TextAlignment::Right);
    totalScoreLabel =
        scoreCardLabel(*this, Rect(0, 0, w, 40), Font::boldSystem(20), Color::withRGBA(0.816, 0.169, 0.165));
    totalScoreLabel->setTextAlignment(platform::ui::TextAlignment::Center);
    // Moves the label, made at the top, to the middle: on a card 100 points high it covers 30 to
    // 70.
    totalScoreLabel->setCenter({w / 2, frame.height() / 2});
    aveScoreLabel =
        scoreCardLabel(*this, Rect(0, frame.height() - 30, w, 30), Font::system(13), Color::withWhite(0.533));
    aveScoreLabel->setHidden(true);
}

void ScoreView::changeLayout() {
    const double w = frame().width();
    Rect tag = subNameLabel->frame();
    // On a card 300 wide the limit is 120. A text of 60 gives a tag of 90, and one of exactly 120
    // gives 150, which is kept. A wider text comes back as 121, makes 151, and falls to 100 in the
    // next line.
    double tagWidth = scoreTextWidthUpTo(subNameLabel->text(), 17, w / 2 - 30) + 30;
    if (tagWidth > w / 2) tagWidth = w / 2 - 50;
    tag.size.width = tagWidth;
    subNameLabel->setFrame(tag);
    const double d = scoreTextWidth(dateLabel, 15);
    Rect date = dateLabel->frame();
    date.size.width = d + 10;
    // Keeps the right edge 5 points inside the card: with w = 300 and d = 50 the label is 60 wide,
    // starts at 235 and ends at 295.
    date.origin.x = w - 5 - d - 10;
    dateLabel->setFrame(date);
    Rect category = categoryNameLabel->frame();
    const bool tagHidden = subNameLabel->isHidden();
    category.origin.x = tagHidden ? 10 : tag.maxX() + 10;
    // With the tag hidden the category runs from 10 to w - 15 - d, exactly where the date begins.
    category.size.width = tagHidden ? w - 10 - d - 15 : platform::ui::Screen::main().bounds.width() - 2 * d - 80;
    categoryNameLabel->setFrame(category);
}

void ScoreView::fillFromScore(const ScoreModel& score) {
    subNameLabel->setText(score.subject.value_or(""));
    // Set both ways on each filling, so a card used for a total shows its tag again for the next
    // subject.
    subNameLabel->setHidden(score.type == ScoreModel::kTotal);
    categoryNameLabel->setText(score.category.value_or(""));
    dateLabel->setText(scoretext::shortDate(score.dt));
    const std::string line = scoretext::points(score.score);
    // This test is separate from the one that hides the tag: a type of 0, as when the key is
    // missing, keeps the tag and still gets the "总分: " prefix.
    totalScoreLabel->setText(score.type == ScoreModel::kSingleSubject ? line : "总分: " + line);
    changeLayout();
}

}  // namespace quv
