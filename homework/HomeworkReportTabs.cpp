/*
 * Builds the tabs of a homework report as table screens that share one load, one accordion and one
 * set of person grids. A request fills the tab's own data, then initContentView builds the grids
 * and reloads the table, whose callbacks ask the concrete tab for its titles, persons and header
 * kind. The section number ties everything together: the same index picks the group, its entry in
 * states_, its grid and, through the header's tag, the section a button press opens or closes. The
 * homework id has to be set before a request is made, because the request reads it when it is
 * sent.
 */
#include "homework/HomeworkReportTabs.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>

#include "contacts/ContactModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "homework/HomeworkCells.h"
#include "homework/HomeworkCheckViews.h"
#include "homework/HomeworkModels.h"
#include "homework/HomeworkModuleData.h"
#include "homework/HomeworkParams.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "views/charts/PieChartView.h"
#include "views/charts/ZDProgressView.h"
#include "views/grids/TzCollectionCellModel.h"
#include "views/grids/TzIconCollectionView.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {

const Color kReportGreen = Color::withRGBA(0.089, 0.683, 0.447);
const Color kReportBar = Color::withRGBA(0.992, 0.627, 0.401);
// The slices take these colours in group order; the third is for the completion tab, which has
// three groups.
const Color kSliceFirst = Color::withRGBA(0.249, 0.739, 0.03);
const Color kSliceSecond = Color::withRGBA(1, 0.6, 0.2);
const Color kSliceThird = Color::withRGBA(0.078, 0.608, 0.633);

// Headers, grids and separators are laid out against the screen's width, not the frame given to
// initWithFrame, so a tab is expected to span the whole screen.
double reportTabWidth() {
    return platform::ui::Screen::main().bounds.width();
}

std::shared_ptr<platform::ui::Label> reportTabLabel(const Rect& frame, const std::string& text, double size,
                                                    const Color& colour, platform::ui::TextAlignment alignment) {
    auto label = BaseHelperText::plainLabel(frame, text, size, colour);
    label->setTextAlignment(alignment);
    return label;
}

// Inset 10 points on both sides; y is measured in the header that receives the line.
std::shared_ptr<View> reportSeparator(double y, double thickness) {
    auto line = View::make<View>(Rect(10, y, reportTabWidth() - 20, thickness));
    line->setBackgroundColor(Color::withWhite(2.0 / 3, 0.8));
    return line;
}

// Takes a percentage on the 0 to 100 scale, not a fraction: 66.7 becomes "67%". The doubled sign
// in the format prints one percent sign.
std::string percentText(double percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f%%", percent);
    return text;
}

std::shared_ptr<PieComponent> reportSlice(const std::string& title, float value, int64_t total, const Color& colour) {
    auto slice = std::make_shared<PieComponent>(title, value, total);
    slice->colour = colour;
    return slice;
}

}  // namespace

// Adding 3 before the integer division rounds up to full rows of four: 4 persons give 7 / 4 = 1
// row and 77 points, 5 give 8 / 4 = 2 rows and 154. With no persons it gives 0 rows and height 0,
// so an empty group opens to a row without height.
double homeworkReportGridHeight(size_t persons) {
    const auto rows = static_cast<double>((persons + 3) / 4);
    return rows * HomeworkReportTabViewController::kGridRowHeight;
}

// ---- The shared tab ----

void HomeworkReportTabViewController::takeFrame(const Rect& frame) {
    auto own = view();
    own->setFrame(frame);
    own->setBackgroundColor(Color::white());
}

// The base has no groups of its own, so it starts without states. The pie tabs override this with
// one closed state per fixed group; the option tabs keep it and add states as the reply arrives.
void HomeworkReportTabViewController::loadData() {
    states_.clear();
}

// The table asks this object for its sections, rows and headers. Until a reply is stored
// numberOfSectionsInTableView answers 0, so the table can be created before any data exists.
void HomeworkReportTabViewController::createViews() {
    table_ = View::make<platform::ui::TableView>(Rect(0, 0, screenSize.width, screenSize.height - 66),
                                                 platform::ui::TableViewStyle::Plain);
    table_->setBackgroundColor(clearTable() ? Color::clear() : Color::white());
    table_->setTableFooterView(View::make<View>());
    table_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    view()->addSubview(table_);
}

// Counts the request and shows the prompt before send runs, so a reply that came back at once
// would still find the prompt there to hide. The count covers failed requests too.
template <class Send>
void HomeworkReportTabViewController::load(Send send) {
    ++requests_;
    showProgressHud(std::string(kLoadingText), true, false);
    send();
}

// Request is a pointer to a member function of the homework data, so both pie tabs share this code
// and differ only in the call and the result type. slot is captured by reference and written when
// the reply comes, long after this method may have returned; it must therefore be a member of the
// tab, never a local variable.
template <class Info, class Request>
void HomeworkReportTabViewController::loadReport(Request request, std::shared_ptr<Info>& slot) {
    load([this, request, &slot] {
        (HomeworkModuleData::sharedHomeworkModuleData().get()->*request)(
            homeworkId_, [] {}, whileShown([this, &slot](const std::shared_ptr<Info>& info) {
                hideProgressHud();
                loaded();
                // A reply without a report leaves slot empty: hasData stays false, the table keeps
                // showing no sections and no failure text appears.
                if (!info) return;
                // Stored before initContentView, because hasData, groupCount and groupPersons read
                // the tab's data while the grids and sections are built.
                slot = info;
                initContentView();
            }),
            whileShown([this](const std::string& text, int64_t code) {
                hideProgressHud();
                failed(text, code);
            }));
    });
}

void HomeworkReportTabViewController::loaded() {
    hideProgressHud();
}

void HomeworkReportTabViewController::failed(const std::string& text, int64_t code) {
    hideProgressHud();
    showProgressHudWithFailText(text, code);
}

// Null for a group past the grid slots and for every group before the first reply; the cell and
// row height code both rely on that answer.
std::shared_ptr<TzIconCollectionView> HomeworkReportTabViewController::gridOf(size_t group) const {
    return group < grids_.size() ? grids_[group] : nullptr;
}

// Makes the missing grids and then reloads the table. A grid that exists is kept as it is, with
// the persons it was built from, so running this again does not refresh its contents. The number
// of grids is the smaller of the tab's slots and its groups: an option tab with 6 options gets 4,
// one with 3 gets 3.
void HomeworkReportTabViewController::initContentView() {
    const double width = reportTabWidth();
    const size_t slots = std::min(gridSlots(), groupCount());
    // The vector never shrinks, and new places start out null, which is what the loop below looks
    // for.
    grids_.resize(std::max(grids_.size(), slots));
    for (size_t group = 0; group < slots; ++group) {
        if (grids_[group]) continue;
        const auto& persons = groupPersons(group);
        // The height set here is also the row height, since heightForRowAtIndexPath reads it back
        // from the grid's frame.
        auto grid = View::make<TzIconCollectionView>(Rect(0, 0, width, homeworkReportGridHeight(persons.size())));
        auto items = std::make_shared<TzIconCollectionView::ItemList>();
        for (const auto& person : persons) {
            if (!person) continue;
            auto item = std::make_shared<TzCollectionCellModel>();
            item->titleName = person->stuName;
            // A person without a thumbnail leaves iconName at the model's default.
            if (person->avatarThumb) item->iconName = *person->avatarThumb;
            items->push_back(item);
        }
        grid->setDataSource(items);
        // The grid is as tall as all its rows, so scrolling is left to the surrounding table.
        grid->iconCollectionView()->setScrollEnabled(false);
        grids_[group] = grid;
    }
    table_->reloadData();
}

long HomeworkReportTabViewController::numberOfSectionsInTableView(platform::ui::TableView&) {
    return hasData() ? static_cast<long>(groupCount()) : 0;
}

// An open group has exactly one row, which holds its whole grid; a closed group has none. A group
// without a state counts as closed.
long HomeworkReportTabViewController::numberOfRowsInSection(platform::ui::TableView&, long section) {
    const auto group = static_cast<size_t>(std::max<long>(section, 0));
    return group < states_.size() && states_[group] && states_[group]->isExpand ? 1 : 0;
}

std::shared_ptr<platform::ui::TableViewCell> HomeworkReportTabViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const IndexPath& path) {
    // The section is part of the identifier, as in "SituationCell-2", so a reused cell comes from
    // the same group. With one shared identifier a cell could return still holding another group's
    // grid.
    const std::string identifier = rowIdentifierPrefix() + std::to_string(path.section);
    auto cell = table.dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = std::make_shared<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    if (auto grid = gridOf(static_cast<size_t>(std::max<long>(path.section, 0)))) {
        // Each grid is a single view that lives as long as the tab. It is added only when it is
        // not already in this cell, which covers both a new cell and a reused one.
        if (grid->superview() != cell->contentView().get()) cell->contentView()->addSubview(grid);
    }
    return cell;
}

double HomeworkReportTabViewController::heightForRowAtIndexPath(platform::ui::TableView&, const IndexPath& path) {
    const auto group = static_cast<size_t>(std::max<long>(path.section, 0));
    if (auto grid = gridOf(group)) return grid->frame().height();
    // Height of an opened group that has no grid, such as the fifth option of an option tab; its
    // cell stays empty.
    return 80;
}

// Has to agree with the frames made in viewForHeaderInSection. The tall header is the pie (160)
// plus the note (40) plus an ordinary header (36), 236 in all.
double HomeworkReportTabViewController::heightForHeaderInSection(platform::ui::TableView&, long section) {
    return hasPie() && section == 0 ? kPieHeaderHeight : kHeaderHeight;
}

// Makes the arrow button that opens and closes a group. The caller must add it directly to the
// section's header, because expandButtonClick reads the section from the tag of the button's
// parent view. asBackground lets the arrow fill the button's frame; otherwise it is an image
// pushed towards the right edge of a button as wide as the screen.
std::shared_ptr<platform::ui::Button> HomeworkReportTabViewController::expandButton(const Rect& frame, size_t group,
                                                                                    bool withTitle, bool asBackground) {
    auto button = View::make<platform::ui::Button>(frame);
    if (withTitle) {
        button->setTitle(groupTitle(group));
        button->setTitleColor(Color::gray());
        button->titleLabel()->setFont(Font::system(14));
        button->setContentHorizontalAlignment(platform::ui::ContentHorizontalAlignment::Left);
    }
    auto down = BaseHelperTheme::imageFromBundle(std::string(kHomeworkBundle), "down_cicle_icon");
    auto up = BaseHelperTheme::imageFromBundle(std::string(kHomeworkBundle), "up_cicle_icon");
    if (asBackground) {
        button->setBackgroundImage(down);
        button->setBackgroundImage(up, platform::ui::StateSelected);
        button->setBackgroundImage(up, platform::ui::StateHighlighted);
    } else {
        button->setImage(down);
        button->setImage(up, platform::ui::StateSelected);
        button->setImage(up, platform::ui::StateHighlighted);
        button->setImageEdgeInsets({0, reportTabWidth() - 40, 0, 0});
    }
    // Headers are built anew whenever the table asks for them, so the arrow's direction is taken
    // from the stored state; otherwise an open group would show the closed arrow after a reload.
    button->setSelected(group < states_.size() && states_[group] && states_[group]->isExpand);
    button->addAction(platform::ui::TouchUpInside, whileShown([this](platform::ui::Control& sender) {
                          expandButtonClick(static_cast<platform::ui::Button&>(sender));
                      }));
    return button;
}

// Pie tabs get a titled header, with the chart and note above it in section 0; the other tabs
// supply their own through barHeader. Whichever kind it is, the header is tagged with tagBase() +
// section, the value expandButtonClick turns back into a section.
std::shared_ptr<View> HomeworkReportTabViewController::viewForHeaderInSection(platform::ui::TableView&, long section) {
    const auto group = static_cast<size_t>(std::max<long>(section, 0));
    if (group >= groupCount()) return nullptr;
    const double width = reportTabWidth();
    if (!hasPie()) {
        auto header = barHeader(group);
        // A bar header is null when its option is missing, so there may be nothing to tag.
        if (header) header->setTag(tagBase() + section);
        return header;
    }
    if (section != 0) {
        auto header = View::make<View>(Rect(0, 0, width, kHeaderHeight));
        header->setBackgroundColor(Color::white());
        header->setTag(tagBase() + section);
        header->addSubview(expandButton(Rect(0, 7, width, 22), group, true, false));
        header->addSubview(reportSeparator(35, 1));
        return header;
    }
    auto header = View::make<View>(Rect(0, 0, width, kPieHeaderHeight));
    header->setBackgroundColor(Color::white());
    header->setTag(tagBase() + section);
    // The chart is made once and moved into each new header of section 0. pie_ must be set before
    // loadPieChartViewData is called, since that method returns at once without it.
    if (!pie_) {
        pie_ = View::make<PieChartView>(Rect(0, 0, width, 160));
        // Two fifths of the width, rounded down to whole points: 375 gives 150.
        pie_->diameter = static_cast<long>(std::floor(width / 2.5));
        pie_->sameColorLabel = true;
        loadPieChartViewData();
    }
    header->addSubview(pie_);
    auto note = View::make<View>(Rect(0, 160, width, 40));
    note->setBackgroundColor(Color::withWhite(0.946));
    auto label =
        reportTabLabel(Rect(20, 0, width - 40, 40), pieNote(), 12, Color::gray(), platform::ui::TextAlignment::Left);
    label->setNumberOfLines(0);
    note->addSubview(label);
    header->addSubview(note);
    // The ordinary header repeated 200 points lower, below chart and note: the button moves from 7
    // to 207 and the separator from 35 to 235.
    header->addSubview(expandButton(Rect(0, 207, width, 22), group, true, false));
    header->addSubview(reportSeparator(235, 1));
    return header;
}

void HomeworkReportTabViewController::didSelectRowAtIndexPath(platform::ui::TableView& table, const IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
}

// Works out the section from the header's tag: on the completion tab tag 202 minus base 200 is
// section 2. A button without a parent, a section out of range or a missing state is ignored.
// Other groups are left alone, so several can be open together.
void HomeworkReportTabViewController::expandButtonClick(platform::ui::Button& button) {
    const View* header = button.superview();
    if (!header) return;
    const int64_t section = header->tag() - tagBase();
    if (section < 0 || static_cast<size_t>(section) >= states_.size() || !states_[static_cast<size_t>(section)]) return;
    auto& state = *states_[static_cast<size_t>(section)];
    const bool wasOpen = state.isExpand;
    // Flipped before the table update, because numberOfRowsInSection reads this state and its
    // answer must match the row inserted or deleted below.
    state.isExpand = !wasOpen;
    table_->beginUpdates();
    const std::vector<IndexPath> row = {IndexPath::forRow(0, static_cast<long>(section))};
    if (wasOpen) {
        table_->deleteRowsAtIndexPaths(row, platform::ui::TableViewRowAnimation::Top);
    } else {
        table_->insertRowsAtIndexPaths(row, platform::ui::TableViewRowAnimation::Top);
    }
    table_->endUpdates();
    // The header on screen is not rebuilt by the row update, so its arrow is turned here by hand.
    button.setSelected(state.isExpand);
}

// ---- Reading ----

void ConsultSituationViewController::loadData() {
    states_ = {SectionExpandModel::createWithIsExpand(false), SectionExpandModel::createWithIsExpand(false)};
}

std::string ConsultSituationViewController::groupTitle(size_t group) const {
    return group == 0 ? "已查阅" : "未查阅";
}

// Returns a reference, so the empty list has to be static to outlive the call. Any group other
// than 0 yields the unread persons.
const std::vector<std::shared_ptr<PersonModel>>& ConsultSituationViewController::groupPersons(size_t group) const {
    static const std::vector<std::shared_ptr<PersonModel>> kNobody;
    if (!checkInfo_) return kNobody;
    return group == 0 ? checkInfo_->readedItems : checkInfo_->notReadedItems;
}

std::string ConsultSituationViewController::pieNote() const {
    return "注：未查阅人数包含未安装APP的家长，这些家长可能已经通过短信查看了作业内容。";
}

void ConsultSituationViewController::requestConsultData() {
    loadReport(&HomeworkModuleData::requestHomeworkCheckInfo, checkInfo_);
}

// Shares are fractions of both lists together: 3 read and 1 unread give 0.75 and 0.25 with a total
// of 4. The casts to float keep the division from being cut to a whole number, and the total is
// checked first so that two empty lists do not divide by zero.
void ConsultSituationViewController::loadPieChartViewData() {
    if (!pie_ || !checkInfo_) return;
    const auto read = static_cast<int64_t>(checkInfo_->readedItems.size());
    const auto unread = static_cast<int64_t>(checkInfo_->notReadedItems.size());
    const int64_t total = read + unread;
    const float first = total == 0 ? 0 : static_cast<float>(read) / static_cast<float>(total);
    const float second = total == 0 ? 100 : static_cast<float>(unread) / static_cast<float>(total);
    pie_->components = {reportSlice("已查阅", first, total, kSliceFirst),
                        reportSlice("未查阅", second, total, kSliceSecond)};
    pie_->setNeedsDisplay();
}

// ---- Completion ----

void FinishSituationViewController::loadData() {
    states_ = {SectionExpandModel::createWithIsExpand(false), SectionExpandModel::createWithIsExpand(false),
               SectionExpandModel::createWithIsExpand(false)};
}

std::string FinishSituationViewController::groupTitle(size_t group) const {
    static const char* const kTitles[] = {"已完成", "做不完", "未反馈"};
    return group < 3 ? kTitles[group] : "";
}

const std::vector<std::shared_ptr<PersonModel>>& FinishSituationViewController::groupPersons(size_t group) const {
    static const std::vector<std::shared_ptr<PersonModel>> kNobody;
    if (!finishInfo_) return kNobody;
    if (group == 0) return finishInfo_->finishedItems;
    if (group == 1) return finishInfo_->notFinishedItems;
    if (group == 2) return finishInfo_->notFeedbackedItems;
    return kNobody;
}

std::string FinishSituationViewController::pieNote() const {
    return "注：未反馈人数包含未安装APP的家长，这些家长的孩子可能已经完成了作业但未通过APP反馈。";
}

void FinishSituationViewController::requestFinishData() {
    loadReport(&HomeworkModuleData::requestHomeworkProcessInfo, finishInfo_);
}

// The slices follow the group order of the sections. For 5 finished, 3 not finished and 2 without
// feedback the total is 10 and the shares are 0.5, 0.3 and 0.2.
void FinishSituationViewController::loadPieChartViewData() {
    if (!pie_ || !finishInfo_) return;
    const auto finished = static_cast<int64_t>(finishInfo_->finishedItems.size());
    const auto notFinished = static_cast<int64_t>(finishInfo_->notFinishedItems.size());
    const auto noFeedback = static_cast<int64_t>(finishInfo_->notFeedbackedItems.size());
    const int64_t total = finished + notFinished + noFeedback;
    auto share = [total](int64_t part) {
        return total == 0 ? 0.0F : static_cast<float>(part) / static_cast<float>(total);
    };
    pie_->components = {reportSlice("已完成", share(finished), total, kSliceFirst),
                        reportSlice("做不完", share(notFinished), total, kSliceSecond),
                        reportSlice("未反馈", total == 0 ? 100.0F : share(noFeedback), total, kSliceThird)};
    pie_->setNeedsDisplay();
}

// ---- Time spent and difficulty ----

std::string HomeworkOptionReportViewController::groupTitle(size_t group) const {
    return group < dataSource_.size() && dataSource_[group] ? dataSource_[group]->title : "";
}

// An option that is null or out of range reads as a group without persons, just as groupTitle
// gives it an empty title, so callers need no check of their own.
const std::vector<std::shared_ptr<PersonModel>>& HomeworkOptionReportViewController::groupPersons(size_t group) const {
    static const std::vector<std::shared_ptr<PersonModel>> kNobody;
    return group < dataSource_.size() && dataSource_[group] ? dataSource_[group]->users : kNobody;
}

// Asks for the options of one report type and appends them to dataSource_. It is meant to run once
// per tab: nothing is cleared first, so a second reply would add its groups after those of the
// first. An empty reply leaves the table without sections.
void HomeworkOptionReportViewController::requestOptions(uint64_t type) {
    load([this, type] {
        HomeworkReportOfTeacherParams params;
        params.homeworkId = homeworkId_;
        params.type = type;
        HomeworkModuleData::sharedHomeworkModuleData()->requestHomeworkReportOfTeacher(
            params, [] {}, whileShown([this](const std::vector<std::shared_ptr<HomeworkReportOfTeacher>>& items) {
                hideProgressHud();
                loaded();
                if (items.empty()) return;
                for (const auto& item : items) {
                    // Both vectors are indexed by section and must grow together; a null item is
                    // kept as well, so that the positions still match.
                    dataSource_.push_back(item);
                    states_.push_back(SectionExpandModel::createWithIsExpand(false));
                }
                initContentView();
            }),
            whileShown([this](const std::string& text, int64_t code) {
                hideProgressHud();
                failed(text, code);
            }));
    });
}

// Lays the header out from left to right, each label starting where the one before it ends. The
// bar takes the width left over, the screen less 190 points: at 375 it runs from 87 to 272. The
// columns after it thus keep their distance from the right edge on any screen.
std::shared_ptr<View> FinishTimeViewController::barHeader(size_t group) {
    if (group >= dataSource_.size() || !dataSource_[group]) return nullptr;
    const auto& item = *dataSource_[group];
    const double width = reportTabWidth();
    auto header = View::make<View>(Rect(0, 0, width, kHeaderHeight));
    header->setBackgroundColor(Color::white());
    auto title = reportTabLabel(Rect(2, 8, 80, 20), item.title, 13, Color::gray(), platform::ui::TextAlignment::Right);
    header->addSubview(title);
    auto bar = View::make<ZDProgressView>(Rect(title->frame().maxX() + 5, 13, width - 80 - 110, 10), false);
    bar->setBackGroundColor(Color::white());
    bar->setBorderColor(Color::clear());
    bar->setProgressColor(kReportBar);
    // The percentage is rounded to a whole number and then scaled to a fraction: 66.7 becomes 67
    // and fills 0.67 of the bar, in step with the label.
    bar->setProgress(std::round(item.percent) / 100.0);
    header->addSubview(bar);
    auto count = reportTabLabel(Rect(bar->frame().maxX() + 2, 8, 18, 20), std::to_string(item.users.size()), 12,
                                kReportGreen, platform::ui::TextAlignment::Right);
    header->addSubview(count);
    auto share = reportTabLabel(Rect(count->frame().maxX(), 8, 25, 20), "人占", 12, Color::black(),
                                platform::ui::TextAlignment::Left);
    header->addSubview(share);
    header->addSubview(reportTabLabel(Rect(share->frame().maxX(), 8, 27, 20), percentText(item.percent), 12,
                                      kReportGreen, platform::ui::TextAlignment::Left));
    // Added after the labels and as wide as the screen, so a press on the title, bar or numbers
    // also opens the group.
    header->addSubview(expandButton(Rect(0, 7, width, 22), group, false, false));
    header->addSubview(reportSeparator(35, 0.5));
    return header;
}

// Unlike the time-spent header this one has fixed columns: the bar is 140 points wide on every
// screen, from 68 to 208, and the percentage ends at 283. The button is a 22 point square right
// after it, so only the arrow itself opens the group.
std::shared_ptr<View> DifficultEvaluateViewController::barHeader(size_t group) {
    if (group >= dataSource_.size() || !dataSource_[group]) return nullptr;
    const auto& item = *dataSource_[group];
    const double width = reportTabWidth();
    auto header = View::make<View>(Rect(0, 0, width, kHeaderHeight));
    header->setBackgroundColor(Color::white());
    auto title = reportTabLabel(Rect(3, 8, 60, 20), item.title, 13, Color::gray(), platform::ui::TextAlignment::Right);
    header->addSubview(title);
    auto bar = View::make<ZDProgressView>(Rect(title->frame().maxX() + 5, 13, 140, 10), false);
    bar->setBackGroundColor(Color::white());
    bar->setBorderColor(Color::clear());
    bar->setProgressColor(kReportBar);
    bar->setProgress(std::round(item.percent) / 100.0);
    header->addSubview(bar);
    auto count = reportTabLabel(Rect(bar->frame().maxX() + 2, 8, 18, 20), std::to_string(item.users.size()), 12,
                                kReportGreen, platform::ui::TextAlignment::Right);
    header->addSubview(count);
    auto share = reportTabLabel(Rect(count->frame().maxX(), 8, 25, 20), "人占", 12, Color::black(),
                                platform::ui::TextAlignment::Left);
    header->addSubview(share);
    auto percent = reportTabLabel(Rect(share->frame().maxX(), 8, 30, 20), percentText(item.percent), 12, kReportGreen,
                                  platform::ui::TextAlignment::Left);
    header->addSubview(percent);
    header->addSubview(expandButton(Rect(percent->frame().maxX(), 7, 22, 22), group, false, true));
    header->addSubview(reportSeparator(35, 1));
    return header;
}

// Both segments belong to one path and are stroked together, joined at the middle point. The
// rectangle passed in is ignored and the whole line is drawn each time.
void DrawLineView::drawRect(cairo_t* cr, const Rect&) {
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 31, 70);
    cairo_line_to(cr, 129, 148);
    cairo_line_to(cr, 159, 148);
    cairo_stroke(cr);
}

}  // namespace quv
