#pragma once
// "帮助反馈", the user's conversation with the help desk: his questions
// (the first 20, in the server's order) as FeedbackCell rows, an input bar
// at the bottom that rides on the keyboard, sending a question (the field
// empties before the request, so a failed send loses the text), asking for
// a person for an automatically answered question and opening its
// suggested questions. With no questions the header says
// "您还没有咨询过问题". Failures show nothing of their own.
#include <functional>
#include <memory>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Button;
class TextView;
}  // namespace platform::ui

namespace quv {

class ProblemModel;

// The input bar: a rounded text view and a round orange send button.
class FeedbackView : public platform::ui::View {
public:
    static constexpr double kHeight = 52.5;
    static constexpr const char* kSendImage = "feedback_send";

    explicit FeedbackView(const platform::ui::Rect& frame);

    std::shared_ptr<platform::ui::TextView> feedbackFild() const { return feedbackFild_; }
    std::shared_ptr<platform::ui::Button> sendButton() const { return sendButton_; }
    // Run when the send button is touched.
    std::function<void()> feedbackFildTapped;

    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;

private:
    std::shared_ptr<platform::ui::TextView> feedbackFild_;
    std::shared_ptr<platform::ui::Button> sendButton_;
};

class FeedbackViewController : public BaseTableViewLogicViewController,
                               public platform::ui::TableViewDataSource,
                               public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kTitle = "帮助反馈";
    static constexpr const char* kEmpty = "您还没有咨询过问题";
    static constexpr const char* kSent = "发送成功";
    // A question with a one-line answer.
    static constexpr double kEstimatedRowHeight = 120;

    const std::vector<std::shared_ptr<ProblemModel>>& models() const { return models_; }
    std::shared_ptr<FeedbackView> feedbackView() const { return feedbackView_; }

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void requestNewHomeworkListData();
    void feedbackBtnTapped();
    void needArtificalServiceWithProblem(const std::shared_ptr<ProblemModel>& problem);

    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    void verfilyModels();
    void openSuggestion(unsigned long row, unsigned long question);
    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    void moveBarBottomTo(double bottom);

    std::vector<std::shared_ptr<ProblemModel>> models_;
    std::shared_ptr<FeedbackView> feedbackView_;
};

}  // namespace quv
