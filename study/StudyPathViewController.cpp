/*
 * Shows learning records as a timeline, grouped under titles, with a continuous grey line at the
 * left. Records arrive from the store on appearance, from a header refresh or from a footer
 * request, and collect in scoreArray_. handleData turns that flat list into the groups of
 * dataSource_, from which the table methods answer. The order is therefore fixed: change
 * scoreArray_, call handleData, then reload the table. The cell sizes itself from its content,
 * moving the date and the line to fit.
 */
#include "study/StudyPathViewController.h"

#include "data/PagingParams.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"
#include "utilities/TzStaticHelper.h"
#include "views/alerts/Prompts.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Font;
using ui::Rect;
using ui::View;

QUV_REGISTER_SCREEN(StudyPathViewController)

namespace {

// The height a record's content takes in the font within 240 points.
double studyPathTextHeight(const std::string& text, const Font& font) {
    return TzStaticHelper::heightOfText(text, font, ui::LineBreakMode::WordWrap, 240);
}

}  // namespace

// ---- StudyRecordCell ---------------------------------------------------------------------------

StudyRecordCell::StudyRecordCell() : BaseTableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    setBackgroundColor(Color::white());
    initUI();
}

void StudyRecordCell::initUI() {
    // The list is copied first, so removing the subviews does not disturb the loop that walks
    // them.
    const auto old = contentView()->subviews();
    for (const auto& subview : old) subview->removeFromSuperview();
    const double width = ui::Screen::main().bounds.width();
    lineLabel_ = View::make<View>(Rect{20, 0, 1, frame().height() + 6});
    lineLabel_->setBackgroundColor(Color::withWhite(0.712));
    contentView()->addSubview(lineLabel_);
    contentLabel_ = View::make<ui::Label>(Rect{31, 10, width - 90, 25});
    contentLabel_->setFont(Font::system(14));
    contentLabel_->setTextColor(Color::black());
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setLineBreakMode(ui::LineBreakMode::WordWrap);
    contentView()->addSubview(contentLabel_);
    // The dot spans x 18 to 24, across the line at 20, and is added after the line so that it is
    // drawn on top.
    circleView_ = View::make<CustomCircleView>(Rect{18, 15, 6, 6});
    circleView_->circleColor = Color::withWhite(0.766);
    circleView_->setBackgroundColor(Color::clear());
    contentView()->addSubview(circleView_);
    dateLabel_ = View::make<ui::Label>(Rect{31, contentLabel_->frame().maxY() + 5, 240, 15});
    dateLabel_->setTextColor(Color::lightGray());
    dateLabel_->setFont(Font::system(12));
    contentView()->addSubview(dateLabel_);
    // The picture starts 49 points before the right screen edge and ends 17 before it: 271 to 303
    // on a screen 320 wide. Clipping makes the rounded corners cut the image too.
    headImageView_ = View::make<ui::ImageView>(Rect{contentLabel_->frame().maxX() + 10, 10, 32, 32});
    headImageView_->layer().setCornerRadius(3);
    headImageView_->setClipsToBounds(true);
    contentView()->addSubview(headImageView_);
}

// Fills in only what the row has: an empty address or content, or a missing date, leaves the view
// as it was. It therefore expects a fresh cell; one used before would keep the former row's
// values.
void StudyRecordCell::updateStudyRecordItem(const StudyRecordRow& row) {
    if (!row.thumURL.empty()) UIImageViewCategory::setImageWithURLStr(headImageView_, row.thumURL);
    if (!row.content.empty()) {
        Rect content = contentLabel_->frame();
        content.size.height = std::max(25.0, studyPathTextHeight(row.content, Font::system(14)));
        contentLabel_->setFrame(content);
        contentLabel_->setText(row.content);
        Rect date = dateLabel_->frame();
        // The date follows the content's bottom edge, so this must come after the content's height
        // is known. Content 40 high ends at 50 and puts the date at 55.
        date.origin.y = content.maxY() + 5;
        dateLabel_->setFrame(date);
    }
    if (row.date) {
        // The second argument is false just for a date that studyFormDate words as yesterday, and
        // true for other dates.
        const bool yesterday = BaseHelperDates::studyFormDate(row.date) == "昨天";
        dateLabel_->setText(BaseHelperDates::studyStringWithDate(*row.date, !yesterday));
    }
    // The 20 covers 10 above the content, 5 between it and the date, and 5 below. Content 40 high
    // gives 40 + 15 + 20 = 75, and a line of 81, whose extra 6 points reach past the cell to join
    // the next one.
    const double height = contentLabel_->frame().height() + dateLabel_->frame().height() + 20;
    lineLabel_->setFrame(Rect{20, 0, 1, height + 6});
    circleView_->setFrame(Rect{18, 15, 6, 6});
    setFrame(Rect{0, 0, frame().width(), height});
}

// ---- StudyPathViewController -------------------------------------------------------------------

void StudyPathViewController::loadData() {
    // Drops the groups only; the records in scoreArray_ stay.
    dataSource_.clear();
}

void StudyPathViewController::createFields() {
    // The table has to exist before createViews and createEvents, which both use it without a
    // check.
    mainTable = View::make<QuvSwipeDeleteTableView>(Rect{0, 0, screenSize.width, screenSize.height},
                                                    ui::TableViewStyle::Plain, false);
}

void StudyPathViewController::createViews() {
    setTitle(kTitle);
    view()->setBackgroundColor(Color::white());
    mainTable->setBackgroundColor(Color::clear());
    mainTable->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(mainTable);
}

void StudyPathViewController::createEvents() {
    mainTable->refreshDelegate = asDelegate<QuvSwipeDeleteTableViewRefreshDelegate>();
    mainTable->setHasHeader(true);
    mainTable->setHasFooter(true);
    mainTable->setDelegate(asDelegate<ui::TableViewDelegate>());
    mainTable->setDataSource(asDelegate<ui::TableViewDataSource>());
}

void StudyPathViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    loadDefaultData();
}

// Replaces the records with the stored first page and sends no request itself; newer ones come
// through the header refresh.
void StudyPathViewController::loadDefaultData() {
    CPScoreResult stored = CPModuleData::localCPScoreFirstPage(kPageSize);
    scoreArray_ = std::move(stored.list);
    totalScore_ = stored.total;
    handleData();
    mainTable->reloadData();
}

void StudyPathViewController::handleData() {
    if (scoreArray_.empty()) return;
    std::vector<StudyRecordRow> rows;
    rows.reserve(scoreArray_.size());
    for (const auto& record : scoreArray_) {
        // Null records are skipped here, so the rows can be fewer than scoreArray_ holds.
        if (record) rows.push_back(StudyRecordRow::of(*record));
    }
    // The groups are built anew from all records, not extended, so a new page is grouped together
    // with the earlier ones. No result from the grouping counts as no groups.
    dataSource_ = CPModuleData::studyListGroupBy(rows).value_or(std::vector<StudyRecordGroup>{});
}

// Success replaces the whole list, including pages added by the footer. Failure keeps the records
// and shows the text. Both paths end the header action.
void StudyPathViewController::beginHeaderAction() {
    CPModuleData::requestCPScoreFirstPage(
        kPageSize, [] {}, whileShown([this](const CPScoreResult& result) {
            totalScore_ = result.total;
            scoreArray_ = result.list;
            handleData();
            mainTable->endHeaderAction();
            mainTable->reloadData();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            mainTable->endHeaderAction();
            showProgressHudWithFailText(text, code);
        }));
}

void StudyPathViewController::beginFooterRefesh() {
    // The next page is asked for relative to the last record, so without one there is nothing to
    // request and the footer action ends at once.
    if (scoreArray_.empty() || !scoreArray_.back()) {
        mainTable->endFooterAction();
        return;
    }
    NextPageParams params;
    // The last record's time marks where the next page starts, so scoreArray_ must keep the order
    // in which the pages arrived.
    params.dt = scoreArray_.back()->datetime;
    params.size = kPageSize;
    CPModuleData::requestCPScoreNextPage(
        params, [] {}, whileShown([this](const CPScoreResult& result) {
            totalScore_ = result.total;
            // The page is appended as it came, without a check for duplicates, while the total is
            // overwritten rather than summed.
            scoreArray_.insert(scoreArray_.end(), result.list.begin(), result.list.end());
            handleData();
            mainTable->endFooterAction();
            mainTable->reloadData();
        }),
        whileShown(
            [this](const std::string&, int64_t, const std::optional<std::vector<std::shared_ptr<CPScoreModel>>>&) {
                mainTable->endFooterAction();
            }));
}

// Returns null for a path outside the groups. The pointer leads into dataSource_ and is valid only
// until the groups are next rebuilt or cleared, so it should not be stored.
const StudyRecordRow* StudyPathViewController::rowAt(const ui::IndexPath& path) const {
    if (path.section < 0 || static_cast<size_t>(path.section) >= dataSource_.size()) return nullptr;
    const auto& rows = dataSource_[static_cast<size_t>(path.section)].groupList;
    if (path.row < 0 || static_cast<size_t>(path.row) >= rows.size()) return nullptr;
    return &rows[static_cast<size_t>(path.row)];
}

long StudyPathViewController::numberOfRowsInSection(ui::TableView&, long section) {
    if (section < 0 || static_cast<size_t>(section) >= dataSource_.size()) return 0;
    return static_cast<long>(dataSource_[static_cast<size_t>(section)].groupList.size());
}

std::shared_ptr<ui::TableViewCell> StudyPathViewController::cellForRowAtIndexPath(ui::TableView&,
                                                                                  const ui::IndexPath& path) {
    // A new cell is made for each call instead of reusing one, which updateStudyRecordItem relies
    // on. Without a row the cell stays blank.
    auto cell = View::make<StudyRecordCell>();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    if (const auto* row = rowAt(path)) cell->updateStudyRecordItem(*row);
    return cell;
}

double StudyPathViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    const auto* row = rowAt(path);
    // The 35 is the date's 15 plus the 20 of spacing in the cell; a path without a row gets just
    // that.
    return (row ? studyPathTextHeight(row->content, Font::system(16)) : 0) + 35;
}

std::shared_ptr<View> StudyPathViewController::viewForHeaderInSection(ui::TableView&, long section) {
    if (section < 0 || static_cast<size_t>(section) >= dataSource_.size()) return nullptr;
    auto header = View::make<View>(Rect{0, 0, screenSize.width, 25});
    header->setBackgroundColor(Color::white());
    // Line and title use the same x as in the cells, 20 and 31, so the timeline runs on through
    // the header.
    auto line = View::make<View>(Rect{20, 0, 1, 25});
    line->setBackgroundColor(Color::lightGray());
    header->addSubview(line);
    auto title = View::make<ui::Label>(Rect{31, 0, 200, 25});
    title->setText(dataSource_[static_cast<size_t>(section)].groupTitle);
    title->setTextAlignment(ui::TextAlignment::Left);
    title->setTextColor(BaseHelperTheme::currentThemeColor());
    title->setFont(Font::boldSystem(14));
    header->addSubview(title);
    return header;
}

}  // namespace quv
