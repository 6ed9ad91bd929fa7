#pragma once
// Questions as rows: `ProblemListCell` is the numbered row of one question
// ("1、…"), `ProblemListView` stacks such rows without a table for the
// suggested questions of an automatic answer and tells which was tapped.
// Both measure a row by one rule: "问、" and the question's text in the
// system font at 14 points, wrapped by character within the screen width
// less 20, plus 32.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "helpers/JZModelCell.h"
#include "platform/ui/View.h"

namespace quv {

class JZBaseModle;

namespace problem_rows {
// The row height of a question text by the shared rule.
double heightOfContent(const std::optional<std::string>& content);
// The `content` of a ProblemModel or AutoReplyModel; nothing for any other model.
std::optional<std::string> contentOf(const std::shared_ptr<JZBaseModle>& model);
}  // namespace problem_rows

class ProblemListCell : public JZModelCell {
public:
    explicit ProblemListCell(std::string reuseIdentifier = "identifer");

    void setModel(std::shared_ptr<JZBaseModle> model) override;
    void layoutSubviews() override;
    static double heightWithModel(const std::shared_ptr<JZBaseModle>& model);

    std::shared_ptr<platform::ui::Label> problem() const { return problem_; }

private:
    std::shared_ptr<platform::ui::Label> problem_;
};

class ProblemListView : public platform::ui::View {
public:
    using Items = std::optional<std::vector<std::shared_ptr<JZBaseModle>>>;

    explicit ProblemListView(const platform::ui::Rect& frame = {});

    // Nothing changes on screen until reloadData.
    Items problemItems;
    std::function<void(long index)> problemTapped;

    // Rebuilds the rows and sets the view's height; without items it only
    // removes the rows.
    void reloadData();
    // The height reloadData gives these items (the width does not enter it).
    static double heightWithProblemItems(const Items& items, double width);

    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;

private:
    void tapTapped(platform::ui::GestureRecognizer& recognizer);
};

}  // namespace quv
