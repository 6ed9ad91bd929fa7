/*
 * Shows one score in one of two layouts, picked by the model's type: a single subject with its
 * card, or a total with a table of its subjects. The choice is made in createFields, and the views
 * of the other layout stay null. createEvents then asks for the matching list; its reply is
 * stored, turned into point texts for the curve and shown by the update method of that layout. A
 * tap on the curve comes in through circleBtnClicked and uses the same update method on the stored
 * data. The header, the curve part and the scroll content are stacked by hand, so a change of
 * height has to be passed on from top to bottom.
 */
#include "attendance/QueryScoreResultViewController.h"

#include <cstdio>
#include <cstdlib>

#include "attendance/ScoreCurveView.h"
#include "attendance/ScoreModels.h"
#include "attendance/ScoreModuleData.h"
#include "attendance/ScoreView.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSDateCategory.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(QueryScoreResultViewController)

namespace {

const Color kResultGrey = Color::withWhite(0.533);

std::shared_ptr<Label> resultLabel(const Rect& frame, const Font& font, const Color& colour) {
    auto label = View::make<Label>(frame);
    label->setFont(font);
    label->setTextColor(colour);
    label->setBackgroundColor(Color::clear());
    return label;
}

// "MM月  <class name of the current role>".
std::string monthAndClassOf(const std::optional<platform::Date>& date) {
    // A missing date or role leaves its part empty, while the two spaces between them remain. A
    // March date and the class "3班" give "03月  3班".
    const std::string month = date ? NSDateCategory::toString(*date, "MM月") : "";
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return month + "  " + (role ? role->className : "");
}

std::string resultNumber(const char* format, double value) {
    // snprintf cuts a longer text to fit the buffer and still ends it properly. The format must
    // take exactly one double, as "%.1f" does, which turns 92.5 into "92.5".
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Changes the height alone. Views below do not move by themselves, so the caller has to place them
// again.
void resultSetHeight(View& view, double height) {
    Rect frame = view.frame();
    frame.size.height = height;
    view.setFrame(frame);
}

void resultSetY(View& view, double y) {
    Rect frame = view.frame();
    frame.origin.y = y;
    view.setFrame(frame);
}

// Splits an exam name into its leading year (digits with an optional "年") and the rest.
std::optional<std::pair<std::string, std::string>> leadingYearOf(const std::string& name) {
    // "2015年期中" splits into "2015年" and "期中", and "2015期中" into "2015" and "期中". A name that
    // starts with no digit, such as "期中", has no year and gives nullopt.
    size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
    if (digits == 0) return std::nullopt;
    static const std::string kYear = "年";
    // The size of "年" is counted in bytes, which is also what substr needs. For a name made of
    // digits alone, digits equals its length; compare accepts that position, finds no match, and
    // the rest comes out empty.
    const size_t end = name.compare(digits, kYear.size(), kYear) == 0 ? digits + kYear.size() : digits;
    return std::make_pair(name.substr(0, end), name.substr(end));
}

}  // namespace

// A null model counts as a total. After createFields the model is set, so the type alone decides.
bool QueryScoreResultViewController::isSingleSubject() const {
    return model && model->type == ScoreModel::kSingleSubject;
}

// ---- The screen contract ----

void QueryScoreResultViewController::createFields() {
    // An empty model stands in when the screen is opened without one, because the later setup
    // steps read its fields without a null check.
    if (!model) model = std::make_shared<ScoreModel>();
    scrollview = View::make<platform::ui::ScrollView>(platform::ui::Screen::main().bounds);
    const double w = platform::ui::Screen::main().bounds.width();
    // Both containers start with no height; the build methods set it once their contents are in
    // place.
    topView = View::make<View>(Rect(0, 0, w, 0));
    bottomView = View::make<View>(Rect(0, 0, w, 0));
    curveView = View::make<ScoreCurveView>(Rect(0, 35, w, 150));
    bottomTitleLabel = resultLabel(Rect(10, 0, w - 25, 30), Font::system(15), kResultGrey);
    // Just one layout's views are created here, and the later steps test the same condition again.
    // The model's type must therefore not change after this point, or they would use views that
    // are null.
    if (isSingleSubject()) {
        monthAndClassLabel = resultLabel(Rect(0, 20, w, 30), Font::system(15), kResultGrey);
        scoreView = View::make<ScoreView>(Rect(15, 55, w - 30, 110));
    } else {
        titleLabel = resultLabel(Rect(15, 20, w - 25, 30), Font::system(15), kResultGrey);
        // The label ends 20 points before the right edge: on a 375-point screen it runs from 175
        // to 355.
        totalScoreLabel = resultLabel(Rect(w - 200, 20, 180, 30), Font::boldSystem(17), Color::black());
        subTableView = View::make<platform::ui::TableView>(Rect(0, 70, w, 0), platform::ui::TableViewStyle::Plain);
        aveLabel = resultLabel(Rect(15, 80, w - 30, 30), Font::system(15), kResultGrey);
    }
}

void QueryScoreResultViewController::createViews() {
    const auto screen = platform::ui::Screen::main().bounds;
    view()->setBackgroundColor(Color::withRGBA(0.945, 0.949, 0.945));
    // This size is provisional; setContentHeight replaces it at the end of this method.
    scrollview->setContentSize({0, screen.height()});
    view()->addSubview(scrollview);
    if (isSingleSubject()) {
        buildSingleHeader();
    } else {
        buildTotalHeader();
    }
    // The header has to be built first, since the curve part is placed at its lower edge. The
    // content height comes after both because it adds up their heights.
    buildCurvePart();
    setContentHeight(104);
    setTitle(kTitle);
}

void QueryScoreResultViewController::createEvents() {
    // The tap block is set before the request, so it is in place when the reply draws the points.
    curveView->setTapActionBlock(whileShown([this](int64_t index) { circleBtnClicked(index); }));
    if (isSingleSubject()) {
        requestScoreDetailsWithScoreId(model->scoreId, model->subjectId);
    } else {
        requestMultScoreListWithCategoryId(model->categoryId, model->scoreId);
    }
}

void QueryScoreResultViewController::buildSingleHeader() {
    topView->setBackgroundColor(Color::clear());
    monthAndClassLabel->setTextAlignment(platform::ui::TextAlignment::Center);
    monthAndClassLabel->setText(monthAndClassOf(model->dt));
    topView->addSubview(monthAndClassLabel);
    // The card is filled from the score that was handed in, so it has content before the reply
    // arrives and keeps it if the load fails.
    scoreView->fillFromScore(*model);
    topView->addSubview(scoreView);
    // With the frames from createFields the card ends at 55 + 110 = 165, which makes the header
    // 170 high.
    resultSetHeight(*topView, scoreView->frame().maxY() + 5);
    scrollview->addSubview(topView);
}

void QueryScoreResultViewController::buildTotalHeader() {
    topView->setBackgroundColor(Color::clear());
    topView->addSubview(titleLabel);
    totalScoreLabel->setTextAlignment(platform::ui::TextAlignment::Right);
    // The label shows a total of 0.0 until the exam list has arrived.
    showTotal(0);
    topView->addSubview(totalScoreLabel);
    // The table is made as high as its rows and sits inside the scroll view, which does the
    // scrolling for the whole screen.
    subTableView->setScrollEnabled(false);
    subTableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    subTableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    topView->addSubview(subTableView);
    aveLabel->setHidden(true);
    topView->addSubview(aveLabel);
    // The average label is hidden, but its frame still marks the bottom of the header: 80 + 30 + 5
    // = 115 before any subjects are loaded.
    resultSetHeight(*topView, aveLabel->frame().maxY() + 5);
    scrollview->addSubview(topView);
}

void QueryScoreResultViewController::buildCurvePart() {
    const auto screen = platform::ui::Screen::main().bounds;
    const double headerHeight = topView->frame().height();
    // The position is what counts here; the height is replaced a few lines below by
    // setCurvePartHeight.
    bottomView->setFrame(Rect(0, topView->frame().maxY(), screen.width(), screen.height() - headerHeight));
    bottomView->setBackgroundColor(Color::clear());
    bottomTitleLabel->setText(isSingleSubject() ? "本学期" + model->subject.value_or("") + "考试成绩曲线图"
                                                : "历次" + model->category.value_or(""));
    bottomView->addSubview(bottomTitleLabel);
    curveView->setLinetype(isSingleSubject() ? 1 : 0);
    bottomView->addSubview(curveView);
    // The title strip takes 35 and the space under the curve 40, so a curve of 150 gives a part
    // 225 high.
    setCurvePartHeight(curveView->frame().height() + 35 + 40);
    scrollview->addSubview(bottomView);
}

void QueryScoreResultViewController::setCurvePartHeight(double height) {
    resultSetHeight(*bottomView, height);
}

void QueryScoreResultViewController::setContentHeight(double extra) {
    // The width of 0 leaves nothing to scroll sideways. For a single subject at first the height
    // is 170 + 104 + 225 = 499. Callers must set the heights of both parts before this, as it
    // reads them from their frames.
    scrollview->setContentSize({0, topView->frame().height() + extra + bottomView->frame().height()});
}

void QueryScoreResultViewController::showTotal(double total) {
    const std::string text = resultNumber("总分:  %.1f分", total);
    platform::ui::AttributedString parts(
        text, {.font = totalScoreLabel->font(), .color = Color::withRGBA(0.816, 0.169, 0.165)});
    // The red style covers the whole text first, and the smaller black one is then laid over its
    // start. The range is tied to the wording of the format above, so the two have to change
    // together.
    parts.addAttributes({.font = Font::system(15), .color = Color::black()}, platform::text::Range{0, 3});
    totalScoreLabel->setAttributedText(parts);
}

// ---- Data ----

void QueryScoreResultViewController::requestScoreDetailsWithScoreId(int64_t scoreId, int64_t subjectId) {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    ScoreModuleData::sharedScoreModuleData()->requestScoreDetailsByScoreId(
        scoreId, subjectId, [] {}, whileShown([this, scoreId](const ScoreModuleData::ScoreList& list) {
            // An empty list leaves the header and the curve as they were.
            if (!list.empty()) {
                singleArray = list;
                // The point texts must be ready before the update call below, which works out the
                // curve part's height from them.
                NewDataArray = getCurveViewDataWithArray(singleArray);
                // Finds the place of the score the user opened, so that the curve and the header
                // start on the same entry.
                const int64_t index = getIndexFromSingleArrayWithId(scoreId);
                curveView->reloadUIWithNewDataScorce(NewDataArray, index);
                updateUI4subjectViewWithIndex(index);
            }
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

void QueryScoreResultViewController::requestMultScoreListWithCategoryId(int64_t categoryId, int64_t scoreId) {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    ScoreModuleData::sharedScoreModuleData()->requestMultScoreListByCategory(
        categoryId, scoreId, [] {}, whileShown([this](const ScoreModuleData::MultiScoreList& list) {
            if (!list.empty()) {
                mutableArray = list;
                mutableNewDataArray = getDataWithArray(mutableArray);
                // The lookup goes by the model's own id, the same one createEvents passes in as
                // scoreId.
                const int64_t index = getIndexFromMultArrayWithId(model->scoreId);
                curveView->reloadUIWithNewDataScorce(mutableNewDataArray, index);
                updateUI4subjectTableViewWithIndex(index);
            }
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

std::vector<std::string> QueryScoreResultViewController::getCurveViewDataWithArray(
    const std::vector<std::shared_ptr<ScoreModel>>& list) {
    std::vector<std::string> texts;
    for (const auto& score : list) {
        if (!score) continue;
        // Value and date are joined by "#": a score of 92.5 gives "92.5#" followed by its short
        // date.
        texts.push_back(resultNumber("%.1f", score->score) + "#" + scoretext::shortDate(score->dt));
    }
    return texts;
}

std::vector<std::string> QueryScoreResultViewController::getDataWithArray(
    const std::vector<std::shared_ptr<MultiScoreModel>>& list) {
    std::vector<std::string> texts;
    for (const auto& exam : list) {
        if (!exam) continue;
        // An exam without a name reads like a name without a leading year.
        const std::string name = exam->name.value_or("");
        const auto year = leadingYearOf(name);
        const std::string total = resultNumber("%.1f", exam->total);
        // Both forms have three parts. A total of 280 for "2015年期中" gives "280.0#2015年#期中"; for
        // "期中" the name moves to the middle and a single space fills the last part, "280.0#期中# ".
        texts.push_back(year ? total + "#" + year->first + "#" + year->second : total + "#" + name + "# ");
    }
    return texts;
}

// Falling back to 0 shows the first entry when the id is not in the list. On an empty list 0 is no
// valid position either, but the update methods check the range themselves.
int64_t QueryScoreResultViewController::getIndexFromSingleArrayWithId(int64_t scoreId) const {
    for (size_t i = 0; i < singleArray.size(); ++i) {
        if (singleArray[i] && singleArray[i]->scoreId == scoreId) return static_cast<int64_t>(i);
    }
    return 0;
}

int64_t QueryScoreResultViewController::getIndexFromMultArrayWithId(int64_t scoreId) const {
    for (size_t i = 0; i < mutableArray.size(); ++i) {
        if (mutableArray[i] && mutableArray[i]->scoreId == scoreId) return static_cast<int64_t>(i);
    }
    return 0;
}

void QueryScoreResultViewController::updateUI4subjectViewWithIndex(int64_t index) {
    // The index can come from a tap as well as from a lookup, so it is checked before use. The
    // second test covers the other layout, where the card was not created.
    if (index < 0 || index >= static_cast<int64_t>(singleArray.size()) || !scoreView) return;
    const auto& score = *singleArray[static_cast<size_t>(index)];
    monthAndClassLabel->setText(monthAndClassOf(score.dt));
    scoreView->categoryNameLabel->setText(score.category.value_or(""));
    scoreView->dateLabel->setText(scoretext::shortDate(score.dt));
    scoreView->changeLayout();
    scoreView->totalScoreLabel->setText(scoretext::points(score.score));
    const auto sorted = ScoreCurveView::sortedArray(NewDataArray);
    // strtod reads the number at the start of a point text and stops at the "#", so the date does
    // not matter here.
    const double low = sorted.empty() ? 0 : std::strtod(sorted.front().c_str(), nullptr);
    const double high = sorted.empty() ? 0 : std::strtod(sorted.back().c_str(), nullptr);
    // The part grows by two points for each point of spread between the lowest and highest score.
    // From 60 to 92.5 that is 32.5 * 2 + 175 = 240; with equal scores it stays at 175.
    setCurvePartHeight((high - low) * 2 + 175);
    setContentHeight(104);
}

void QueryScoreResultViewController::updateUI4subjectTableViewWithIndex(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(mutableArray.size()) || !subTableView) return;
    const auto& exam = *mutableArray[static_cast<size_t>(index)];
    // The rows are swapped before reloadData, because the row count and the cells are read from
    // this list.
    tableDataArray = exam.items;
    // From here each frame depends on the one before, so the order matters. Three subjects make
    // the table 150 high, ending at 70 + 150 = 220; the average label then runs from 225 to 255,
    // the header becomes 260 high and the curve part moves down to 260.
    resultSetHeight(*subTableView, 50.0 * static_cast<double>(tableDataArray.size()));
    subTableView->reloadData();
    titleLabel->setText(exam.name.value_or(""));
    showTotal(exam.total);
    resultSetY(*aveLabel, subTableView->frame().maxY() + 5);
    resultSetHeight(*topView, aveLabel->frame().maxY() + 5);
    resultSetY(*bottomView, topView->frame().maxY());
    // The height follows the curve view's current lower edge. After a load the curve has already
    // been given its new points when this is read.
    setCurvePartHeight(curveView->frame().maxY() + 10);
    setContentHeight(64);
}

// A tap sends no request; the header is redrawn from the list the last load stored.
void QueryScoreResultViewController::circleBtnClicked(int64_t index) {
    if (isSingleSubject()) {
        updateUI4subjectViewWithIndex(index);
    } else {
        updateUI4subjectTableViewWithIndex(index);
    }
}

// ---- Subject table ----

long QueryScoreResultViewController::numberOfRowsInSection(platform::ui::TableView&, long) {
    // The list is empty until the first reply, so the table starts without rows.
    return static_cast<long>(tableDataArray.size());
}

std::shared_ptr<platform::ui::TableViewCell> QueryScoreResultViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& path) {
    static constexpr const char* kSubjectCell = "subjectCell";
    auto cell = table.dequeueReusableCellWithIdentifier(kSubjectCell);
    if (!cell) {
        cell = std::make_shared<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Default, kSubjectCell);
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        // Font and colour are the same for each row, so they are set once when the cell is made;
        // the text is set on each pass because cells are reused.
        cell->textLabel()->setFont(Font::system(15));
        cell->textLabel()->setTextColor(Color::withRGBA(0.442, 0.446, 0.446));
    }
    if (path.row < static_cast<long>(tableDataArray.size()) && tableDataArray[static_cast<size_t>(path.row)]) {
        const auto& item = *tableDataArray[static_cast<size_t>(path.row)];
        cell->textLabel()->setText(item.subject.value_or("") + ":  " + scoretext::points(item.score));
    }
    return cell;
}

}  // namespace quv
