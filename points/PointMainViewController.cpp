/*
 * Builds the points screen, requests the months and feeds the reply to the head card and the
 * table. createFields makes the two views that createViews and createEvents use, so it has to run
 * before them; createEvents ends by sending the first request. A good reply goes through
 * showCentModel, which keeps the model, restarts the count on the card and rebuilds centItemArray
 * before the table reloads. The table callbacks read rows from centItemArray and header texts from
 * centModel, and the three page actions take their addresses from centModel.
 */
#include "points/PointMainViewController.h"

#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "points/CentModels.h"
#include "points/CentModuleData.h"
#include "points/PointViews.h"
#include "points/PointsLook.h"
#include "points/PointsPages.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Font;
using ui::IndexPath;
using ui::Rect;
using ui::View;

QUV_REGISTER_SCREEN(PointMainViewController)

namespace {

// A month's three rows, in their order.
std::vector<PointMainViewController::Row> monthRowsOf(const CentItemModel& month) {
    // Three entries, matching the fixed 3 of numberOfRowsInSection; a row added here needs that
    // number raised too.
    return {{.title = "短信积分", .point = month.sms},
            {.title = "定制积分", .point = month.order},
            {.title = "客户端积分", .point = month.client}};
}

}  // namespace

void PointMainViewController::createFields() {
    const double w = ui::Screen::main().bounds.width();
    tableView =
        View::make<QuvSwipeDeleteTableView>(Rect(0, 0, w, view()->frame().height()), ui::TableViewStyle::Plain, false);
    headView = View::make<PointView>(Rect(0, 0, w, 168));
}

void PointMainViewController::createViews() {
    setTitle(kTitle);
    // showWarmTips changes the card's height, so it comes before the card is handed to the table
    // as its header.
    if (PointsLook::current().warmTips) headView->showWarmTips(kWarmTips);
    tableView->setTableHeaderView(headView);
    tableView->setSeparatorInset({0, 10, 0, 10});
    BaseHelperText::setExtraCellLineHidden(*tableView);
    view()->addSubview(tableView);
}

void PointMainViewController::createEvents() {
    navItemType(28, false, weakly(&PointMainViewController::pointExplanation));
    headView->convertBtn->addAction(ui::TouchUpInside, weakly(&PointMainViewController::convertBtnAction));
    headView->convertRecordBtn->addAction(ui::TouchUpInside, weakly(&PointMainViewController::convertRecordBtnAction));
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    tableView->refreshDelegate = asDelegate<QuvSwipeDeleteTableViewRefreshDelegate>();
    tableView->setHasHeader(true);
    // Last, because the reply reloads this table and ends its pull-down, which rely on the data
    // source and delegates set above.
    loadCentInfo();
}

// Serves both the first load and the pull-down, so success and failure both end the header action.
// On failure centModel and centItemArray are left alone, and the months of the last good reply
// stay in the table.
void PointMainViewController::loadCentInfo() {
    CentModuleData::sharedCentModuleData()->requestAttanCentInfo(
        whileShown([this] { showProgressHud(std::nullopt, true, true); }),
        whileShown([this](const std::shared_ptr<CentModel>& model) {
            hideProgressHud();
            showCentModel(model);
            tableView->endHeaderAction();
        }),
        whileShown([this](const std::string& text, int64_t) {
            hideProgressHud();
            showProgressHudWithText(text);
            tableView->endHeaderAction();
        }));
}

void PointMainViewController::showCentModel(const std::shared_ptr<CentModel>& model) {
    centModel = model;
    // total is signed and setPoint takes uint64_t: without the check, -1 would become
    // 18446744073709551615 and the card would start counting towards it.
    headView->setPoint(model && model->total > 0 ? static_cast<uint64_t>(model->total) : 0);
    centItemArray.clear();
    // A null model gives an empty list here, so the old rows are dropped and the table ends with
    // no sections. A null month adds no entry.
    for (const auto& month : model ? model->items : std::vector<std::shared_ptr<CentItemModel>>{}) {
        if (month) centItemArray.push_back(monthRowsOf(*month));
    }
    tableView->reloadData();
}

// ---- Pages and back ----------------------------------------------------------------------

void PointMainViewController::convertBtnAction() {
    // Until a reply has brought a model there is no address to open.
    if (!centModel) return;
    PointsPages::open(sharedController(), centModel->mallUrl, std::string(kExchangeTitle),
                      PointsPages::kExchangePageType, centModel->recordUrl.value_or(""));
}

void PointMainViewController::convertRecordBtnAction() {
    if (centModel) PointsPages::open(sharedController(), centModel->recordUrl, std::string(kRecordsTitle));
}

void PointMainViewController::pointExplanation() {
    if (centModel) PointsPages::open(sharedController(), centModel->ruleurl, std::string(kRulesTitle));
}

void PointMainViewController::popViewController() {
    popToViewControllerName(PointsLook::current().discoveryScreen, nullptr);
}

// ---- Table ----------------------------------------------------------------------------------

long PointMainViewController::numberOfSectionsInTableView(ui::TableView&) {
    return centModel ? static_cast<long>(centItemArray.size()) : 0;
}

long PointMainViewController::numberOfRowsInSection(ui::TableView&, long) {
    return 3;
}

std::shared_ptr<ui::TableViewCell> PointMainViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                  const IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<PointTableViewCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) cell = View::make<PointTableViewCell>(ui::TableViewCellStyle::Subtitle, kCellIdentifier);
    cell->rightLabel->setHidden(true);
    if (path.section < 0 || path.section >= static_cast<long>(centItemArray.size())) return cell;
    const auto& rows = centItemArray[static_cast<size_t>(path.section)];
    if (path.row < 0 || path.row >= static_cast<long>(rows.size())) return cell;
    const Row& row = rows[static_cast<size_t>(path.row)];
    const std::string number = std::to_string(row.point);
    const std::string text = row.title + ":  " + number + "分";
    // The number's start is counted from the end, since titles differ in length and only the
    // one-unit 分 follows the number. With 短信积分 and 40 the text is 10 units long, so the range is
    // {10 - 1 - 2, 2} = {7, 2}. Byte counts would not do, because pointsText takes UTF-16 units.
    const size_t length = platform::text::utf16Length(text);
    const size_t numberLength = platform::text::utf16Length(number);
    cell->leftLabel->setAttributedText(pointsText(text, {length - 1 - numberLength, numberLength}, Font::system(13),
                                                  BaseHelperTheme::currentThemeColor(), Font::system(13),
                                                  Color::black()));
    return cell;
}

double PointMainViewController::heightForHeaderInSection(ui::TableView&, long) {
    return PointSectionHeader::kHeight;
}

// Has to keep the same test as viewForFooterInSection: section 0 alone has the note, and the
// others take no space.
double PointMainViewController::heightForFooterInSection(ui::TableView&, long section) {
    return section == 0 ? kFooterHeight : 0;
}

std::shared_ptr<View> PointMainViewController::viewForHeaderInSection(ui::TableView&, long section) {
    auto header = View::make<PointSectionHeader>("三月", "40");
    if (!centModel || section < 0 || section >= static_cast<long>(centModel->items.size())) return header;
    const auto& month = centModel->items[static_cast<size_t>(section)];
    if (!month) return header;
    const std::string m = std::to_string(month->month);
    const std::string cent = std::to_string(month->cent);
    std::string name = kThisMonth;
    // The first section is called 本月 for its position alone; its month number is not compared with
    // the date.
    if (section == 0) {
        header->monthLabel->setText(kThisMonth);
    } else {
        const std::string year = m.substr(0, std::min<size_t>(4, m.size()));
        // The first four digits are the year and the next two the month: 202403 gives "2024" and
        // "03", so the pill reads 2024年03. A value of four digits or fewer leaves digits empty.
        const std::string digits = m.size() > 4 ? m.substr(4, 2) : "";
        header->monthLabel->setText(year + "年" + digits);
        // stoll throws on an empty string, hence the 0 when there are no month digits; "03"
        // becomes 3.
        name = BaseHelperDates::transNumberMothToHanz(digits.empty() ? 0 : std::stoll(digits));
    }
    header->pointLabel->setAttributedText(
        BaseHelperText::setSourceString("  " + name + "已拿到" + cent + "积分", cent, Font::system(13),
                                        BaseHelperTheme::currentThemeColor(), Font::system(13), Color::black()));
    return header;
}

std::shared_ptr<View> PointMainViewController::viewForFooterInSection(ui::TableView&, long section) {
    if (section != 0) return nullptr;
    const double w = ui::Screen::main().bounds.width();
    auto footer = View::make<View>(Rect(0, 0, w, kFooterHeight));
    footer->setBackgroundColor(Color::withRGB255(241, 241, 241));
    auto note = View::make<ui::Label>(Rect(10, 5, w, 20));
    note->setFont(Font::system(10));
    note->setTextColor(Color::darkGray());
    note->setText(kFooterText);
    footer->addSubview(note);
    return footer;
}

}  // namespace quv
