/*
 * Measures and lays out numbered question rows, either as reusable table cells or stacked by hand
 * in a plain view. Row heights come from one function, which the cell, the stacking loop, the
 * advance height and the separator drawing share, so rows and lines meet at the same offsets. In
 * the stacked view the caller fills problemItems and then calls reloadData, which builds the cells
 * and resizes the view. A tap travels from a cell's recognizer through its idx to problemTapped.
 */
#include "settings/help/ProblemRows.h"

#include "platform/ui/Drawing.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "settings/help/FeedbackModels.h"
#include "utilities/TzStaticHelper.h"

namespace quv {

namespace ui = platform::ui;

namespace {

constexpr double kProblemRowFont = 14;
const ui::Color kProblemRowLine = ui::Color::withRGB255(233, 233, 233);

}  // namespace

double problem_rows::heightOfContent(const std::optional<std::string>& content) {
    const double width = TzStaticHelper::winSize().width - 20;
    // Missing content still measures the prefix alone, so an empty question keeps a one-line row.
    const double text = TzStaticHelper::heightOfText("问、" + content.value_or(""), ui::Font::system(kProblemRowFont),
                                                     ui::LineBreakMode::CharWrap, width);
    // The text's share stops at 1000, so a row is at most 1032 high. A text measuring 17 gives 17
    // + 32 = 49.
    return std::min(text, 1000.0) + 32;
}

std::optional<std::string> problem_rows::contentOf(const std::shared_ptr<JZBaseModle>& model) {
    if (auto problem = std::dynamic_pointer_cast<ProblemModel>(model)) return problem->content;
    if (auto suggested = std::dynamic_pointer_cast<AutoReplyModel>(model)) return suggested->content;
    return std::nullopt;
}

// ---- ProblemListCell ----------------------------------------------------------------------

ProblemListCell::ProblemListCell(std::string reuseIdentifier)
    : JZModelCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    problem_ = ui::View::make<ui::Label>();
    problem_->setTextColor(ui::Color::black());
    problem_->setFont(ui::Font::system(kProblemRowFont));
    problem_->setLineBreakMode(ui::LineBreakMode::CharWrap);
    problem_->setNumberOfLines(0);
    contentView()->addSubview(problem_);
}

void ProblemListCell::setModel(std::shared_ptr<JZBaseModle> model) {
    JZModelCell::setModel(model);
    // idx() counts from zero and is read here once, so setIdx has to run before setModel. Index 0
    // shows "1、".
    problem_->setText(std::to_string(idx() + 1) + "、" + problem_rows::contentOf(model).value_or(""));
    setNeedsLayout();
}

void ProblemListCell::layoutSubviews() {
    JZModelCell::layoutSubviews();
    const ui::Rect bounds = contentView()->bounds();
    const double width = bounds.size.width - 20;
    const double height =
        std::min(TzStaticHelper::heightOfText(problem_->text(), problem_->font(), ui::LineBreakMode::CharWrap, width),
                 1000.0) +
        2;
    // Centres the label vertically. In a row of 49 with a text of 17 the label is 19 high and
    // starts at (49 - 19) / 2 = 15.
    problem_->setFrame({{10, (bounds.size.height - height) / 2}, {width, height}});
}

double ProblemListCell::heightWithModel(const std::shared_ptr<JZBaseModle>& model) {
    return problem_rows::heightOfContent(problem_rows::contentOf(model));
}

// ---- ProblemListView ----------------------------------------------------------------------

ProblemListView::ProblemListView(const ui::Rect& frame) : ui::View(frame) {}

// Rows are rebuilt from nothing. Subviews are taken from the back until none is left, so the view
// can hold nothing but its rows across a reload.
void ProblemListView::reloadData() {
    while (!subviews().empty()) subviews().back()->removeFromSuperview();
    if (!problemItems) return;
    double y = 0;
    for (size_t i = 0; i < problemItems->size(); ++i) {
        const auto& item = (*problemItems)[i];
        auto cell = ui::View::make<ProblemListCell>("problemListView");
        // Clear backgrounds let the white fill and the separators of drawRect, which lie beneath
        // the cells, show through.
        cell->setBackgroundColor(ui::Color::clear());
        cell->contentView()->setBackgroundColor(ui::Color::clear());
        const double height = ProblemListCell::heightWithModel(item);
        cell->setFrame({{0, y}, {bounds().size.width, height}});
        // The running sum places the next row and ends as the view's own height. Two rows of 49
        // sit at 0 and 49 and give 98.
        y += height;
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        cell->setIdx(i);
        cell->setModel(item);
        auto tap = std::make_shared<ui::TapGestureRecognizer>(weakly(&ProblemListView::tapTapped));
        cell->addGestureRecognizer(tap);
        addSubview(cell);
    }
    ui::Rect frame = this->frame();
    frame.size.height = y;
    setFrame(frame);
    setNeedsDisplay();
}

// Lets a caller reserve space before a view exists. Absent and empty items both give 0.
double ProblemListView::heightWithProblemItems(const Items& items, double /*width*/) {
    double height = 0;
    if (items) {
        for (const auto& item : *items) height += ProblemListCell::heightWithModel(item);
    }
    return height;
}

void ProblemListView::tapTapped(ui::GestureRecognizer& recognizer) {
    auto* cell = dynamic_cast<ProblemListCell*>(recognizer.view());
    if (cell && problemTapped) problemTapped(static_cast<long>(cell->idx()));
}

void ProblemListView::drawRect(cairo_t* cr, const ui::Rect& rect) {
    if (!problemItems) return;
    ui::draw::fillRect(cr, rect, ui::Color::white());
    double y = 0;
    // The offsets are summed again with the same row heights reloadData used. The last line is
    // lifted by 1 to stay inside the view and starts at the left edge. Two rows of 49 give lines
    // at 49 from x = 10 and at 97 from x = 0.
    for (size_t i = 0; i < problemItems->size(); ++i) {
        y += ProblemListCell::heightWithModel((*problemItems)[i]);
        const bool last = i + 1 == problemItems->size();
        const double lineY = last ? y - 1 : y;
        ui::draw::strokeLine(cr, {last ? 0.0 : 10.0, lineY}, {rect.size.width, lineY}, kProblemRowLine, 1);
    }
}

}  // namespace quv
