/*
 * Fills a table in two passes: viewDidLoad shows the row titles at once and sends the request,
 * then the reply stores the model and reloads, so the same cell and height callbacks run again
 * with values. Both callbacks take a row's names from listOfRow and measure them with
 * centreContentWith, which keeps the row height and the label inside it in step. Class, day and
 * section are drawn from the values the opener set, not from the reply, yet they too appear only
 * once a model is there.
 */
#include "attendance/AttendanceDetailsInfoViewController.h"

#include <any>

#include "attendance/AttandanceModuleData.h"
#include "attendance/AttendanceModels.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::TextAlignment;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(AttendanceDetailsInfoViewController)

namespace {

constexpr double kRowHeight = 44;
// The index is the row number. The cases in listOfRow and cellForRowAtIndexPath and the row < 3
// test for the height rely on this order, so a title moved or inserted here means changing all of
// them.
const char* const kRowTitles[] = {"班级名称", "考勤时间", "考情时段",   "迟到名单",
                                  "早退名单", "请假名单", "未打卡名单", "旷课名单"};

double screenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

std::shared_ptr<Label> detailsLabel(const Rect& frame, const std::string& text, TextAlignment alignment) {
    auto label = View::make<Label>(frame);
    // centreContentWith measures with this same size; changing one alone would cut names off or
    // leave a gap.
    label->setFont(Font::system(14));
    label->setTextColor(Color::withWhite(0.114));
    label->setTextAlignment(alignment);
    label->setText(text);
    return label;
}

}  // namespace

AttendanceDetailsInfoViewController::AttendanceDetailsInfoViewController() = default;

void AttendanceDetailsInfoViewController::viewDidLoad() {
    setTitle("考勤详情");
    BaseTableViewController::viewDidLoad();
    tableView->setBackgroundColor(Color::withWhite(0.929));
    BaseHelperText::setExtraCellLineHidden(*tableView);
    // The titles are appended, so running this twice on one screen would double the rows.
    for (const char* title : kRowTitles) dataSources.emplace_back(std::string(title));
    tableView->reloadData();
    requestAttanDetailsByClassId();
}

void AttendanceDetailsInfoViewController::requestAttanDetailsByClassId() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    AttandanceModuleData::sharedAttandanceModuleData()->requestAttanDetailsByClassId(
        classId, attDate, attandanceSection, nullptr,
        whileShown([this](const std::shared_ptr<AttandanceDetailsModel>& model) {
            // Stored before the reload, since the height and cell callbacks read model_. A null
            // model leaves just the titles.
            model_ = model;
            BaseHelperPrompts::hideProgressHudInView(*view());
            tableView->reloadData();
        }),
        whileShown([this](const std::string&, int64_t) { BaseHelperPrompts::hideProgressHudInView(*view()); }));
}

double AttendanceDetailsInfoViewController::centreContentWith(const std::string& text) {
    return BaseHelperText::getSizeWithString(text, Font::system(14), screenWidth() - 20, 20000).height;
}

std::string AttendanceDetailsInfoViewController::timeFormatWithAttandanceSection() const {
    if (attandanceSection == 2) return "下午";
    if (attandanceSection == 3) return "晚上";
    return "上午";
}

std::string AttendanceDetailsInfoViewController::numberCountWithAttDetailsInfo(const std::optional<std::string>& text) {
    // Tested first because an empty text has no comma and would come out as one person. Otherwise
    // "a,b,c" holds two commas and gives "3人". Only the ASCII comma counts, and its byte cannot
    // occur inside a multi-byte UTF-8 character.
    if (!text || text->empty()) return "0人";
    return std::to_string(std::count(text->begin(), text->end(), ',') + 1) + "人";
}

std::optional<std::string> AttendanceDetailsInfoViewController::listOfRow(long row) const {
    // Without a model, and for rows 0 to 2, there is no list; both callers turn that into an empty
    // text.
    if (!model_) return std::nullopt;
    switch (row) {
        case 3:
            return model_->late;
        case 4:
            return model_->leaveEarly;
        case 5:
            return model_->leave;
        case 6:
            return model_->notsign;
        case 7:
            return model_->away;
        default:
            return std::nullopt;
    }
}

double AttendanceDetailsInfoViewController::heightForRowAtIndexPath(platform::ui::TableView&,
                                                                    const platform::ui::IndexPath& path) {
    if (path.row < 3) return kRowHeight;
    // The names start 30 points down in the cell, so 44 plus their height leaves 14 points below
    // them: names 34 points high make a row of 78.
    return kRowHeight + centreContentWith(listOfRow(path.row).value_or(""));
}

std::shared_ptr<platform::ui::TableViewCell> AttendanceDetailsInfoViewController::cellForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& path) {
    // A new cell for each call, so the subviews added below cannot pile up on a reused one.
    auto cell = std::make_shared<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Subtitle, "");
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    const long row = path.row;
    const double w = screenWidth();
    auto title = View::make<Label>(Rect(10, 5, 70, 20));
    title->setFont(Font::system(14));
    title->setTextColor(Color::withWhite(0.62));
    title->setBackgroundColor(Color::clear());
    title->setText(row < static_cast<long>(std::size(kRowTitles)) ? kRowTitles[row] : "");
    cell->contentView()->addSubview(title);
    if (!model_) return cell;  // the values come with the reply
    switch (row) {
        case 0:
            // The two value layouts share a right edge 10 points inside the screen: 100 + (w -
            // 110) and (w - 100) + 90 both give w - 10.
            cell->contentView()->addSubview(detailsLabel(Rect(100, 5, w - 110, 30), className, TextAlignment::Right));
            break;
        case 1:
            cell->contentView()->addSubview(detailsLabel(
                Rect(100, 5, w - 110, 25), BaseHelperDates::stringFromDate(attDate, 6), TextAlignment::Right));
            break;
        case 2:
            cell->contentView()->addSubview(
                detailsLabel(Rect(w - 100, 5, 90, 25), timeFormatWithAttandanceSection(), TextAlignment::Right));
            break;
        default: {
            const std::string list = listOfRow(row).value_or("");
            cell->contentView()->addSubview(
                detailsLabel(Rect(w - 100, 5, 90, 25), numberCountWithAttDetailsInfo(list), TextAlignment::Right));
            auto names = detailsLabel(Rect(10, 30, w - 20, centreContentWith(list)), list, TextAlignment::Left);
            // Zero lifts the line limit, so the list can wrap over the whole height measured for
            // it.
            names->setNumberOfLines(0);
            names->setLineBreakMode(platform::ui::LineBreakMode::CharWrap);
            cell->contentView()->addSubview(names);
            break;
        }
    }
    return cell;
}

}  // namespace quv
