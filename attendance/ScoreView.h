#pragma once
// The card of one score: the subject tag, the exam category, the date and
// the score line, on white with a faint border. The class average has a
// label that stays hidden. changeLayout places the tag, category and date
// by their texts after these are set. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

namespace quv {

class ScoreModel;

class ScoreView : public platform::ui::View {
public:
    explicit ScoreView(const platform::ui::Rect& frame);

    // Re-places the labels after their texts are set.
    void changeLayout();
    // The list's filling: the subject tag (hidden for a total of type 2),
    // the category, the short date and "%.1f分" for one subject or
    // "总分: %.1f分" otherwise; then changeLayout.
    void fillFromScore(const ScoreModel& score);

    std::shared_ptr<platform::ui::Label> subNameLabel;
    std::shared_ptr<platform::ui::Label> categoryNameLabel;
    std::shared_ptr<platform::ui::Label> dateLabel;
    std::shared_ptr<platform::ui::Label> totalScoreLabel;
    std::shared_ptr<platform::ui::Label> aveScoreLabel;
};

// Texts of a score shared by the list and the result screen.
namespace scoretext {
// "%.1f分".
std::string points(double value);
// "MM月dd日" in the current year, "yyyy-MM-dd" otherwise, "" for no date.
std::string shortDate(const std::optional<platform::Date>& date);
}  // namespace scoretext

}  // namespace quv
