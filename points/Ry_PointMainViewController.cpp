/*
 * Shows a gold-bean reply as a table with months as sections and awards as rows. The set-up steps
 * depend on each other: loadData and createFields must run before createViews, which uses the
 * unit's word and the head card, and createEvents comes last because it starts the request. The
 * reply is kept in centModel and centItemArray; the table callbacks look months up through
 * monthAt, and a header tap flips the month's isSelected and reloads. The page buttons do nothing
 * while there is no model.
 */
#include "points/Ry_PointMainViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperSharing.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Regex.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "points/CentModels.h"
#include "points/CentModuleData.h"
#include "points/PointViews.h"
#include "points/PointsLook.h"
#include "points/PointsPages.h"
#include "points/PointsTexts.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "web/ShareHelper.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Font;
using ui::IndexPath;
using ui::Rect;
using ui::View;

QUV_REGISTER_SCREEN(Ry_PointMainViewController)

namespace {

const Color kBeanTitleGrey = Color::withRGBA(0.329, 0.341, 0.349);
const Color kBeanAwardGrey = Color::withWhite(0.369);
const Color kBeanAwardOrange = Color::withRGBA(0.925, 0.435, 0.149);

// Gives the first capture group's place in UTF-16 units, as location and length, ready for
// attributed text. No match yields the empty range {0, 0}, so callers can pass the result on
// without a check.
platform::text::Range digitGroupRange(const char* pattern, const std::string& text) {
    auto match = platform::Regex::compile(pattern).firstMatch(text);
    if (!match || match->groups.size() < 2 || !match->groups[1].matched) return {0, 0};
    return match->groups[1].utf16;
}

std::shared_ptr<NbButton> goldBeanBarIcon(std::shared_ptr<ui::Image> image, NbButton::Block action) {
    auto button = NbButton::buttonWithFrame(Rect(0, 0, 25, 25), 0, std::move(action));
    button->setImage(std::move(image));
    return button;
}

}  // namespace

platform::text::Range Ry_PointMainViewController::getDigitRangeFromStr(const std::string& text) {
    // The non-digit before the group stops the greedy ".*" from swallowing leading digits: "签到12次"
    // gives {2, 2}, not just the "2". A text that starts with its number has no such character and
    // gives the empty range; of several matches the last one counts.
    return digitGroupRange("^.*[^0-9](\\d+)次.*", text);
}

platform::text::Range Ry_PointMainViewController::getDigitRangeFromSctionStr(const std::string& text) {
    // The same rule applies here, which is why the section header puts two spaces before its
    // description: "  30颗" gives {2, 2}, whereas "30颗" alone would give nothing.
    return digitGroupRange("^.*[^0-9](\\d+)颗.*", text);
}

// kShareText must keep both placeholders, since the result of find goes straight into replace,
// which throws for npos. The address goes in last, so any "%" it contains is never taken for a
// placeholder.
std::string Ry_PointMainViewController::shareText(int64_t total, const std::string& address) {
    std::string text = kShareText;
    text.replace(text.find("%ld"), 3, std::to_string(total));
    text.replace(text.find("%@"), 2, address);
    return text;
}

void Ry_PointMainViewController::loadData() {
    pointText = PointsTexts::pointText();
}

void Ry_PointMainViewController::createFields() {
    const double w = ui::Screen::main().bounds.width();
    tableView =
        View::make<QuvSwipeDeleteTableView>(Rect(0, 0, w, view()->frame().height()), ui::TableViewStyle::Plain, false);
    headView = View::make<PointView>(Rect(0, 0, w, 168));
}

void Ry_PointMainViewController::createViews() {
    setTitle("我的" + pointText);
    for (const auto& button : {headView->convertBtn, headView->convertRecordBtn}) {
        button->setTitleColor(Color::black());
    }
    tableView->setTableHeaderView(headView);
    const double inset = PointsLook::current().goldBeanYearBands ? 0 : 10;
    tableView->setSeparatorInset({0, inset, 0, inset});
    BaseHelperText::setExtraCellLineHidden(*tableView);
    view()->addSubview(tableView);
}

void Ry_PointMainViewController::createEvents() {
    navigationItem()->setRightBarButtonItems(
        {ui::BarButtonItem::withCustomView(goldBeanBarIcon(BaseHelperTheme::themeImageWithImageName("pointExplanation"),
                                                           weakly(&Ry_PointMainViewController::pointExplanation))),
         ui::BarButtonItem::withCustomView(goldBeanBarIcon(BaseHelperTheme::themeImageWithImageName("share"),
                                                           weakly(&Ry_PointMainViewController::shareTopic)))});
    headView->convertBtn->addAction(ui::TouchUpInside, weakly(&Ry_PointMainViewController::convertBtnAction));
    headView->convertRecordBtn->addAction(ui::TouchUpInside,
                                          weakly(&Ry_PointMainViewController::convertRecordBtnAction));
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    tableView->refreshDelegate = asDelegate<QuvSwipeDeleteTableViewRefreshDelegate>();
    tableView->setHasHeader(true);
    // The request goes out after the data source and delegates are set, so a reply finds the table
    // fully wired.
    loadGoldBeans();
}

// Both endings hide the progress and end the header action, because a pull-down uses this same
// path and would otherwise stay open. A failure leaves centModel and the months alone, so the last
// good reply stays on screen under the error text.
void Ry_PointMainViewController::loadGoldBeans() {
    CentModuleData::sharedCentModuleData()->requestGoldBeanCent(
        whileShown([this] { showProgressHud(std::nullopt, true, true); }),
        whileShown([this](const std::shared_ptr<CentGoldBeanModel>& model) {
            hideProgressHud();
            showGoldBeans(model);
            tableView->endHeaderAction();
        }),
        whileShown([this](const std::string& text, int64_t) {
            hideProgressHud();
            showProgressHudWithText(text);
            tableView->endHeaderAction();
        }));
}

// A null model is treated as an empty account: no months and a total of 0.
void Ry_PointMainViewController::showGoldBeans(const std::shared_ptr<CentGoldBeanModel>& model) {
    centModel = model;
    centItemArray = model ? model->items : std::vector<std::shared_ptr<CentGoldBeanItemModel>>{};
    // The total is signed but the card takes an unsigned number; without the test a total of -5
    // would turn into a huge count.
    headView->setPoint(model && model->total > 0 ? static_cast<uint64_t>(model->total) : 0);
    // Trimming just decides whether there is anything to show; the label gets the text as it came.
    // A non-empty result also proves that the model and its text exist, which the dereference
    // below relies on.
    const std::string award = model ? NSStringCategory::trimWithSpace(model->recommendAward.value_or("")) : "";
    if (!award.empty()) headView->warningLabel->setText("(" + *model->recommendAward + ")");
    // The open state lives in the month object, so it has to be set before reloadData asks for the
    // row counts.
    if (!centItemArray.empty() && centItemArray.front()) centItemArray.front()->isSelected = true;
    tableView->reloadData();
}

// Null stands both for a section out of range and for an empty entry in the list, so callers need
// one check for the two.
std::shared_ptr<CentGoldBeanItemModel> Ry_PointMainViewController::monthAt(long section) const {
    if (section < 0 || section >= static_cast<long>(centItemArray.size())) return nullptr;
    return centItemArray[static_cast<size_t>(section)];
}

void Ry_PointMainViewController::headerTaped(int64_t tag) {
    // Tags from 500 up are decoded, so 503 means section 3; a smaller value is taken as the
    // section itself.
    const long section = static_cast<long>(tag >= kHeaderTagBase ? tag - kHeaderTagBase : tag);
    auto month = monthAt(section);
    if (!month) return;
    // The month is shared with centItemArray, so flipping it here is what numberOfRowsInSection
    // sees during the reload.
    month->isSelected = !month->isSelected;
    tableView->reloadData();
}

// ---- Pages and sharing ----------------------------------------------------------------------

void Ry_PointMainViewController::convertBtnAction() {
    if (!centModel) return;
    // The records address is passed even when missing, as an empty string, so the exchange page
    // always receives a convertUrl parameter. A missing mall address still opens nothing.
    PointsPages::open(sharedController(), centModel->mallUrl, PointsTexts::pointExchangeButtonText(),
                      PointsPages::kExchangePageType, centModel->recordUrl.value_or(""));
}

void Ry_PointMainViewController::convertRecordBtnAction() {
    if (centModel) PointsPages::open(sharedController(), centModel->recordUrl, pointText + "兑换记录");
}

void Ry_PointMainViewController::pointExplanation() {
    if (centModel) PointsPages::open(sharedController(), centModel->ruleUrl, pointText + "规则");
}

void Ry_PointMainViewController::shareTopic() {
    ShareHelperModel model;
    model.url = BaseHelperSharing::appURL().value_or("");
    // Sharing works before a reply too, with a total of 0. The address must be set first, as the
    // text contains it.
    model.title = shareText(centModel ? centModel->total : 0, model.url);
    model.content = model.title;
    model.image = ui::Image::named("Icon_120");
    ShareHelper::sharedShareHelper()->shareMode(model, true, {NbWechat, NbWechatTimeline, NbSms}, sharedController(),
                                                whileShown([this] { showProgressHudWithText(kSharedText); }), nullptr);
}

// ---- Table ----------------------------------------------------------------------------------

long Ry_PointMainViewController::numberOfSectionsInTableView(ui::TableView&) {
    return static_cast<long>(centItemArray.size());
}

long Ry_PointMainViewController::numberOfRowsInSection(ui::TableView&, long section) {
    auto month = monthAt(section);
    // A closed month reports no rows while its section and header remain; this is how a tap folds
    // the list.
    return month && month->isSelected ? static_cast<long>(month->items.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> Ry_PointMainViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                     const IndexPath& path) {
    // A reused cell of another type fails the cast and is replaced by a new one. The colours set
    // once below are the labels' defaults; the attributed texts bring their own.
    auto cell = std::dynamic_pointer_cast<PointTableViewCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = View::make<PointTableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
        cell->leftLabel->setTextColor(kBeanAwardGrey);
        cell->rightLabel->setTextColor(kBeanAwardGrey);
    }
    auto month = monthAt(path.section);
    if (!month || path.row < 0 || path.row >= static_cast<long>(month->items.size())) return cell;
    const auto& award = month->items[static_cast<size_t>(path.row)];
    if (!award) return cell;
    const std::string title = award->title.value_or("");
    cell->leftLabel->setAttributedText(pointsText(title, getDigitRangeFromStr(title), Font::system(14),
                                                  BaseHelperTheme::currentThemeColor(), Font::system(14),
                                                  kBeanTitleGrey));
    if (award->count >= 1) {
        const std::string number = std::to_string(award->count);
        // The highlight skips the two units of "奖励" and covers the number and "颗": for 12 the text
        // is "奖励12颗金豆" and the range {2, 3}.
        cell->rightLabel->setAttributedText(pointsText("奖励" + number + "颗金豆",
                                                       {2, platform::text::utf16Length(number) + 1}, Font::system(13),
                                                       kBeanAwardOrange, Font::system(13), kBeanAwardGrey));
    } else {
        // Both forms of text are cleared because a reused cell may still hold the award of another
        // row.
        cell->rightLabel->setAttributedText(std::nullopt);
        cell->rightLabel->setText("");
    }
    return cell;
}

double Ry_PointMainViewController::heightForHeaderInSection(ui::TableView&, long section) {
    if (!PointsLook::current().goldBeanYearBands) return PointSectionView::kHeight;
    auto month = monthAt(section);
    // The presence of the year string marks a section that carries the band; a section without a
    // month gets the lower height.
    return month && month->particularYearString ? 70 : 40;
}

// Component 0 serves as the year and 1 as the month. The year is compared as well, so the same
// month of last year is not taken for the current one. With today in March 2024, March 2024 gives
// "本月", February 2024 just its month, and March 2023 the year and month. No date gives an empty
// title.
std::string Ry_PointMainViewController::monthTitle(const CentGoldBeanItemModel& month) {
    if (!month.dt) return "";
    const auto today = platform::Date::now();
    const std::string year = NSDateCategory::getYMDWithTzComps(*month.dt, 0).value_or("");
    const std::string name = NSDateCategory::getYMDWithTzComps(*month.dt, 1).value_or("");
    const bool sameYear = year == NSDateCategory::getYMDWithTzComps(today, 0).value_or("");
    if (sameYear && name == NSDateCategory::getYMDWithTzComps(today, 1).value_or("")) return kThisMonth;
    return sameYear ? name : year + name;
}

std::shared_ptr<View> Ry_PointMainViewController::viewForHeaderInSection(ui::TableView&, long section) {
    auto header = View::make<PointSectionView>("三月", "40");
    auto month = monthAt(section);
    if (!month) return header;
    header->monthLabel->setText(monthTitle(*month));
    if (PointsLook::current().goldBeanYearBands) {
        // With year bands the label carries the year in place of the month title set above. The
        // text is set before the header's frames are reset for this month.
        header->monthLabel->setText(month->particularYearString.value_or("") + "年");
        header->resetFrameForSorvikVersionWithModel(month);
    }
    const std::string desc = month->centDesc.value_or("");
    // The range is measured on the text with its two spaces, exactly as shown; measured without
    // them it would sit two units too far left.
    header->pointLabel->setAttributedText(pointsText("  " + desc, getDigitRangeFromSctionStr("  " + desc),
                                                     Font::system(14), BaseHelperTheme::currentThemeColor(),
                                                     Font::system(14), kBeanTitleGrey));
    header->setTag(section + kHeaderTagBase);
    // The header is new on each call, so recognizers do not pile up on it. The closure keeps the
    // tag, not the header: holding the header would make a cycle of header, recognizer and
    // closure. Testing for Ended makes one tap toggle once.
    header->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        whileShown([this, tag = section + kHeaderTagBase](ui::GestureRecognizer& tap) {
            if (tap.state() == ui::GestureState::Ended) headerTaped(tag);
        })));
    header->setIsExpand(month->isSelected);
    return header;
}

}  // namespace quv
