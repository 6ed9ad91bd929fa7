/*
 * Loads one question by its id and shows it with its first reply in a self-drawn cell. The
 * controller keeps the fetched result in models_, apart from the problemModel it was opened with,
 * and the table reads models_ alone. The cell places its labels in layoutSubviews, draws its lines
 * in drawRect and reports its height through a static method. These three rely on the same text
 * measurement, so their offsets have to be changed together.
 */
#include "settings/help/ProblemDetailViewController.h"

#include "platform/ui/Drawing.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "settings/help/FeedbackModels.h"
#include "settings/help/FeedbackModuleData.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "utilities/TzStaticHelper.h"
#include "views/labels/AttributedLabel.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(ProblemDetailViewController)

namespace {

// Used both for measuring and for the labels; if they differed, the row heights would no longer
// fit the text.
constexpr double kProblemDetailFont = 14;

// Later replies are ignored. An empty list, a null first entry and a reply without demo all give
// an empty text, so the row then shows the bare prefix.
std::string problemDetailAnswer(const ProblemModel& model) {
    if (model.replyList.empty() || !model.replyList.front()) return "";
    return model.replyList.front()->demo.value_or("");
}

// The wrap mode and font match those of the labels, or the measured height would be wrong. A text
// that measures 1200 is cut to 1000, and layout and row height share that limit.
double problemDetailTextHeight(const std::string& text, double width) {
    return std::min(
        TzStaticHelper::heightOfText(text, ui::Font::system(kProblemDetailFont), ui::LineBreakMode::CharWrap, width),
        1000.0);
}

// Q and A: the heights of the two texts within the screen width less 20.
std::pair<double, double> problemDetailHeights(const std::shared_ptr<JZBaseModle>& model) {
    // A null model or one of another type is treated as a question without texts. The prefixes are
    // measured too, since they take up room on the first line.
    auto problem = std::dynamic_pointer_cast<ProblemModel>(model);
    // The 20 stands for a margin of 10 on each side, as in layoutSubviews. That method measures
    // from the content view's width instead, so the two agree when the cell is as wide as the
    // screen.
    const double width = TzStaticHelper::winSize().width - 20;
    const std::string content = problem ? problem->content.value_or("") : "";
    const std::string answer = problem ? problemDetailAnswer(*problem) : "";
    return {problemDetailTextHeight("问：" + content, width), problemDetailTextHeight("答：" + answer, width)};
}

}  // namespace

// ---- ProblemDetailCell --------------------------------------------------------------------

ProblemDetailCell::ProblemDetailCell(std::string reuseIdentifier)
    : JZModelCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    feedback_ = ui::View::make<AttributedLabel>();
    feedback_->setTextColor(ui::Color::black());
    feedback_->setFont(ui::Font::system(kProblemDetailFont));
    feedback_->setLineBreakMode(ui::LineBreakMode::CharWrap);
    feedback_->setNumberOfLines(0);
    replay_ = ui::View::make<ui::Label>();
    replay_->setTextColor(ui::Color::gray());
    replay_->setFont(ui::Font::system(kProblemDetailFont));
    replay_->setLineBreakMode(ui::LineBreakMode::CharWrap);
    replay_->setNumberOfLines(0);
    contentView()->addSubview(feedback_);
    contentView()->addSubview(replay_);
}

void ProblemDetailCell::setModel(std::shared_ptr<JZBaseModle> model) {
    // The base gets a copy, not a moved pointer, because model is read again below. drawRect later
    // fetches it through model().
    JZModelCell::setModel(model);
    auto problem = std::dynamic_pointer_cast<ProblemModel>(model);
    feedback_->setText("问：" + (problem ? problem->content.value_or("") : ""));
    // The range covers the two characters of the prefix and refers to the text just set, so it
    // comes after setText; a longer prefix needs a longer range.
    feedback_->setColor(ui::Color::withRGB255(4, 100, 191), 0, 2);
    replay_->setText("答：" + (problem ? problemDetailAnswer(*problem) : ""));
    // New text changes the label frames and the position of the dividing line, so a reused cell
    // needs both a new layout and a new drawing.
    setNeedsLayout();
    setNeedsDisplay();
}

void ProblemDetailCell::layoutSubviews() {
    JZModelCell::layoutSubviews();
    const double width = contentView()->bounds().size.width - 20;
    // Each label is 2 taller than its measured text. With both texts 17 high, the question spans
    // 11 to 30 and the answer 53 to 72.
    const double question = problemDetailTextHeight(feedback_->text(), width) + 2;
    feedback_->setFrame({{10, 11}, {width, question}});
    const double answer = problemDetailTextHeight(replay_->text(), width) + 2;
    replay_->setFrame({{10, feedback_->frame().maxY() + 23}, {width, answer}});
}

void ProblemDetailCell::drawRect(cairo_t* cr, const ui::Rect& rect) {
    // The lowest 10 are left unpainted, which forms the gap below the card. A row 98 high is white
    // down to 88.
    const double white = rect.size.height - 10;
    ui::draw::fillRect(cr, {rect.origin, {rect.size.width, white}}, ui::Color::white());
    const ui::Color line = ui::Color::withRGB255(233, 233, 233);
    const double q = problemDetailHeights(model()).first;
    // The divider falls between the labels: a question 17 high puts it at 41, with 11 free above
    // it and 12 below.
    ui::draw::strokeLine(cr, {0, q + 24}, {rect.size.width, q + 24}, line, 1);
    ui::draw::strokeLine(cr, {0, white}, {rect.size.width, white}, line, 1);
}

double ProblemDetailCell::heightWithModel(const std::shared_ptr<JZBaseModle>& model) {
    const auto [q, a] = problemDetailHeights(model);
    // The 64 is made up of 38 for the offsets and extra label height, 16 of white below the answer
    // and the gap of 10. Two texts of 17 give 98.
    return q + a + 64;
}

// ---- ProblemDetailViewController ------------------------------------------------------------

void ProblemDetailViewController::createViews() {
    setTitle(kTitle);
    tableView = ui::View::make<ui::TableView>(view()->bounds());
    tableView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->setSeparatorColor(ui::Color::clear());
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    auto footer = ui::View::make<ui::View>();
    footer->setBackgroundColor(ui::Color::clear());
    tableView->setTableFooterView(footer);
    view()->addSubview(tableView);
}

void ProblemDetailViewController::createEvents() {
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    fetchData();
}

void ProblemDetailViewController::fetchData() {
    // The id is dereferenced in the request below, so this test has to come first.
    if (!problemModel || !problemModel->base_id) {
        if (auto* navigation = navigationController()) navigation->popViewController(true);
        return;
    }
    FeedbackModuleData::shareInstance()->requestProblemDetailWithParameters(
        FeedbackParams::question(*problemModel->base_id), [] {},
        whileShown([this](const std::vector<std::shared_ptr<ProblemModel>>& result) {
            // feedbackOneProblem returns a list of one, so a success gives one row even if the
            // reply held no question.
            models_ = result;
            tableView->reloadData();
        }),
        nullptr);
}

long ProblemDetailViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(models_.size());
}

std::shared_ptr<ui::TableViewCell> ProblemDetailViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                      const ui::IndexPath& ip) {
    // This text has to equal the default reuseIdentifier of ProblemDetailCell, because new cells
    // are made without an argument and would otherwise not be found for reuse.
    auto cell = std::dynamic_pointer_cast<ProblemDetailCell>(table.dequeueReusableCellWithIdentifier("identifer"));
    if (!cell) cell = ui::View::make<ProblemDetailCell>();
    cell->setModel(models_.at(static_cast<size_t>(ip.row)));
    return cell;
}

double ProblemDetailViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) {
    return ProblemDetailCell::heightWithModel(models_.at(static_cast<size_t>(ip.row)));
}

void ProblemDetailViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
}

}  // namespace quv
