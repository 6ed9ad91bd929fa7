#pragma once
// One question of the user's conversation with the help desk: "我：" and the
// question, its time ("今天 HH:mm" or "MM-dd HH:mm"), who answers, and then
// either the first reply or, for an automatic answer, the suggested
// questions with "没有帮助，转人工服务". Rows without blocks only show.
#include <functional>
#include <memory>
#include <string>

#include "helpers/JZModelCell.h"

namespace platform {
class Date;
}
namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

class AttributedLabel;
class ProblemListView;

class FeedbackCell : public JZModelCell {
public:
    static constexpr const char* kArtificalServiceTitle = "没有帮助，转人工服务";

    explicit FeedbackCell(std::string reuseIdentifier = "identifer");

    // Run with the row's index when the button is touched.
    std::function<void(unsigned long row)> artificalServiceTapped;
    // Run with the row's index and the suggested question's when one is touched.
    std::function<void(unsigned long row, unsigned long question)> problemListTapped;

    void setModel(std::shared_ptr<JZBaseModle> model) override;
    void layoutSubviews() override;
    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;
    static double heightWithModel(const std::shared_ptr<JZBaseModle>& model);

    // "今天 HH:mm" for a date of today's local calendar day (as
    // BaseHelperDates counts days), otherwise "MM-dd HH:mm".
    static std::string timeText(const platform::Date& date);

    std::shared_ptr<AttributedLabel> feedback() const { return feedback_; }
    std::shared_ptr<platform::ui::Label> feedbackTime() const { return feedbackTime_; }
    std::shared_ptr<platform::ui::Label> replayOwner() const { return replayOwner_; }
    std::shared_ptr<platform::ui::Label> replay() const { return replay_; }
    std::shared_ptr<ProblemListView> problemList() const { return problemList_; }
    std::shared_ptr<platform::ui::Button> artificalService() const { return artificalService_; }

private:
    void wireBlocks();
    std::shared_ptr<AttributedLabel> feedback_;
    std::shared_ptr<platform::ui::Label> feedbackTime_;
    std::shared_ptr<platform::ui::Label> replayOwner_;
    std::shared_ptr<platform::ui::Label> replay_;
    std::shared_ptr<ProblemListView> problemList_;
    std::shared_ptr<platform::ui::Button> artificalService_;
    bool wired_ = false;
    // The suggestions changed since they were last laid out.
    bool suggestionsChanged_ = false;
};

}  // namespace quv
