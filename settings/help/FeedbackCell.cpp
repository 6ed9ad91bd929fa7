/*
 * Shows one question in one of two forms, a reply or a list of suggestions with a button. setModel
 * fills the views and hides those of the other form, layoutSubviews stacks them from the top down,
 * and drawRect paints the card and its lines behind them. heightWithModel works out the row's
 * height without a row. The last three measure text with the same helper but repeat the offsets as
 * numbers, so a changed gap or font has to be carried through all of them.
 */
#include "settings/help/FeedbackCell.h"

#include "helpers/BaseHelperDates.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Label.h"
#include "settings/help/FeedbackModels.h"
#include "settings/help/ProblemRows.h"
#include "utilities/TzStaticHelper.h"
#include "views/labels/AttributedLabel.h"

namespace quv {

namespace ui = platform::ui;

namespace {

const ui::Color kFeedbackOrange = ui::Color::withRGB255(255, 177, 19);
constexpr double kFeedbackQuestionFont = 15;
constexpr double kFeedbackReplyFont = 14;

// The measured height is capped at 1000 points here, so layout, drawing and row height all stop
// growing at the same length.
double feedbackTextHeight(const std::string& text, double fontSize, double width) {
    return std::min(TzStaticHelper::heightOfText(text, ui::Font::system(fontSize), ui::LineBreakMode::CharWrap, width),
                    1000.0);
}

std::string feedbackQuestion(const ProblemModel* model) {
    return "我：" + (model ? model->content.value_or("") : "");
}

// Only the first reply counts. An empty list, a null first entry or a reply without demo gives an
// empty text.
std::string feedbackReply(const ProblemModel* model) {
    if (!model || model->replyList.empty() || !model->replyList.front()) return "";
    return model->replyList.front()->demo.value_or("");
}

// The one test that picks the form. It is false for a null model, so callers may dereference the
// model once it has returned true.
bool feedbackSuggests(const ProblemModel* model) {
    return model && model->answerState() == ProblemModel::kAnsweredAutomatically;
}

// The list view takes items of the base type, so the pointers are converted one by one; the models
// themselves stay shared.
ProblemListView::Items feedbackSuggestions(const ProblemModel& model) {
    std::vector<std::shared_ptr<JZBaseModle>> items(model.questionsList.begin(), model.questionsList.end());
    return items;
}

}  // namespace

FeedbackCell::FeedbackCell(std::string reuseIdentifier)
    : JZModelCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // Character wrapping and the font match what feedbackTextHeight measures with; a different
    // mode or size would no longer fit the computed frames.
    feedback_ = ui::View::make<AttributedLabel>();
    feedback_->setTextColor(ui::Color::black());
    feedback_->setFont(ui::Font::system(kFeedbackQuestionFont));
    feedback_->setLineBreakMode(ui::LineBreakMode::CharWrap);
    feedback_->setNumberOfLines(0);
    feedbackTime_ = ui::View::make<ui::Label>();
    feedbackTime_->setTextColor(ui::Color::gray());
    feedbackTime_->setFont(ui::Font::system(10));
    replayOwner_ = ui::View::make<ui::Label>();
    replayOwner_->setTextColor(kFeedbackOrange);
    replayOwner_->setFont(ui::Font::system(15));
    replay_ = ui::View::make<ui::Label>();
    replay_->setTextColor(ui::Color::black());
    replay_->setFont(ui::Font::system(kFeedbackReplyFont));
    replay_->setLineBreakMode(ui::LineBreakMode::CharWrap);
    replay_->setNumberOfLines(0);
    problemList_ = ui::View::make<ProblemListView>();
    artificalService_ = ui::View::make<ui::Button>();
    artificalService_->setTitle(kArtificalServiceTitle);
    artificalService_->setTitleColor(ui::Color::withRGB255(240, 177, 67));
    artificalService_->titleLabel()->setFont(ui::Font::system(13));
    artificalService_->setBackgroundColor(ui::Color::clear());
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{feedback_, feedbackTime_, replayOwner_,
                                                                             replay_, problemList_, artificalService_})
        contentView()->addSubview(view);
}

// The blocks of the button and the suggestions hold the row weakly; made
// once the row is shared (the first model it shows).
void FeedbackCell::wireBlocks() {
    // A reused row gets many models but must be wired once, or one touch could run the block
    // several times. The blocks read idx() when touched, so they report the row's current index.
    if (wired_) return;
    wired_ = true;
    artificalService_->addAction(ui::TouchUpInside, whileShown([this](ui::Control&) {
                                     if (artificalServiceTapped) artificalServiceTapped(idx());
                                 }));
    problemList_->problemTapped = whileShown([this](long question) {
        if (problemListTapped) problemListTapped(idx(), static_cast<unsigned long>(question));
    });
}

std::string FeedbackCell::timeText(const platform::Date& date) {
    // Today is the local calendar day, counted as every list date counts it.
    const bool today = BaseHelperDates::dayDistance(date) == 0;
    // A date from two minutes ago already gets the month and day if midnight lies between.
    return platform::DateFormatter(today ? "今天 HH:mm" : "MM-dd HH:mm").format(date);
}

void FeedbackCell::setModel(std::shared_ptr<JZBaseModle> model) {
    JZModelCell::setModel(model);
    wireBlocks();
    // A null model or one of another type gives null here; the row then shows the bare prefix, an
    // empty time and owner, and an empty reply.
    auto* problem = dynamic_cast<ProblemModel*>(model.get());
    feedback_->setText(feedbackQuestion(problem));
    // The two characters are the prefix that feedbackQuestion puts before the content.
    feedback_->setColor(kFeedbackOrange, 0, 2);
    std::string time;
    if (problem && problem->time) {
        try {
            // Milliseconds become seconds: "1500000000000" gives 1500000000. std::stod accepts a
            // leading number, so "12abc" reads as 12, and it throws when there is none or the
            // value is out of range.
            time = timeText(platform::Date::fromSeconds(std::stod(*problem->time) / 1000));
        } catch (const std::exception&) {
            // A time that is not a number leaves the label empty.
        }
    }
    feedbackTime_->setText(time);
    replayOwner_->setText(problem ? problem->replayOwner.value_or("") : "");
    const bool suggests = feedbackSuggests(problem);
    replay_->setHidden(suggests);
    problemList_->setHidden(!suggests);
    artificalService_->setHidden(!suggests);
    if (suggests) {
        problemList_->problemItems = feedbackSuggestions(*problem);
        // New suggestions may come in a row of unchanged width, which the width test in
        // layoutSubviews would not notice; this flag forces the reload.
        suggestionsChanged_ = true;
    } else {
        replay_->setText(feedbackReply(problem));
    }
    // Both are needed: the frames depend on the new texts, and the line painted by drawRect moves
    // with the question's height even when the row keeps its size.
    setNeedsLayout();
    setNeedsDisplay();
}

void FeedbackCell::layoutSubviews() {
    JZModelCell::layoutSubviews();
    const ui::Rect bounds = contentView()->bounds();
    const double width = bounds.size.width - 20;
    // With a question 18 points high the stack runs: question 11 to 31, time 36 to 48, owner 71 to
    // 88, reply or suggestions from 98.
    feedback_->setFrame({{10, 11}, {width, feedbackTextHeight(feedback_->text(), kFeedbackQuestionFont, width) + 2}});
    feedbackTime_->setFrame({{10, feedback_->frame().maxY() + 5}, {width, 12}});
    replayOwner_->setFrame({{10, feedbackTime_->frame().maxY() + 23}, {width, 17}});
    if (!problemList_->isHidden()) {
        const ui::Point origin{0, replayOwner_->frame().maxY() + 10};
        // The list is reloaded only for new suggestions or a new width, starting from a height of
        // 44. Otherwise it keeps its size and only its origin moves.
        if (suggestionsChanged_ || problemList_->frame().size.width != bounds.size.width) {
            problemList_->setFrame({origin, {bounds.size.width, 44}});
            problemList_->reloadData();
            suggestionsChanged_ = false;
        } else {
            problemList_->setFrame({origin, problemList_->frame().size});
        }
        // The button is placed from the bottom up: 30 points high, it ends on the card's lower
        // edge, 10 points above the row's.
        artificalService_->setFrame({{0, bounds.size.height - 10 - 30}, {problemList_->frame().size.width, 30}});
    } else {
        replay_->setFrame({{10, replayOwner_->frame().maxY() + 10},
                           {width, feedbackTextHeight(replay_->text(), kFeedbackReplyFont, width) + 2}});
    }
}

void FeedbackCell::drawRect(cairo_t* cr, const ui::Rect& rect) {
    // The last 10 points stay unpainted and form the gap to the next row.
    const double card = rect.size.height - 10;
    ui::draw::fillRect(cr, {rect.origin, {rect.size.width, card}}, ui::Color::white());
    const ui::Color line = ui::Color::withRGB255(233, 233, 233);
    auto* problem = dynamic_cast<ProblemModel*>(model().get());
    // Measured at the window's width, as in heightWithModel, while layoutSubviews uses the content
    // view's width; the line meets its gap when the two are equal.
    const double q =
        feedbackTextHeight(feedbackQuestion(problem), kFeedbackQuestionFont, TzStaticHelper::winSize().width - 20);
    // For a question 18 points high the line is at 57, between the time, which ends at 48, and the
    // owner, which starts at 71.
    ui::draw::strokeLine(cr, {0, q + 39}, {rect.size.width, q + 39}, line, 1);
    ui::draw::strokeLine(cr, {0, card}, {rect.size.width, card}, line, 1);
}

double FeedbackCell::heightWithModel(const std::shared_ptr<JZBaseModle>& model) {
    auto* problem = dynamic_cast<ProblemModel*>(model.get());
    const double width = TzStaticHelper::winSize().width;
    const double q = feedbackTextHeight(feedbackQuestion(problem), kFeedbackQuestionFont, width - 20);
    double a = 0;
    if (feedbackSuggests(problem)) {
        a = ProblemListView::heightWithProblemItems(feedbackSuggestions(*problem), width) + 15;
    } else {
        a = feedbackTextHeight(feedbackReply(problem), kFeedbackReplyFont, width - 20) + 2;
    }
    // For a question of 18 and a reply text of 17 points this gives 18 + 2 + 100 + 19 = 139. The
    // card ends at 129, 12 points below the reply's frame, which spans 98 to 117.
    return q + 2 + 100 + a;
}

}  // namespace quv
