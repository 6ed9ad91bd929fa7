/*
 * Shows one leave request as a fixed table of titles and values. The row number links everything:
 * it picks the title from `kTitles`, the value through valueOfRow, and the layout, where
 * `kReasonRow` alone has a variable height. The table is loaded once from `attandanceLeaveModel`,
 * and the cells hold copies of its texts, so a model set or changed after that needs another
 * reloadData to show.
 */
#include "attendance/StudentLeaveDetailsViewController.h"

#include "attendance/AttendanceModels.h"
#include "helpers/BaseHelperText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSDateCategory.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(StudentLeaveDetailsViewController)

namespace {

// The order has to match the cases of valueOfRow. The reason, "请假事由", stands at index 6, the one
// number that switch leaves to `kReasonRow`. A title added at the end gets a row by itself but
// stays without a value until a case is added.
const char* const kTitles[] = {"申请人",   "所在班级", "填单日期", "请假开始时间", "请假结束时间",
                               "请假状态", "请假事由", "手机号码", "家长签名"};
constexpr long kRows = static_cast<long>(std::size(kTitles));

double leaveScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

// The first format is for dates of the current year, the second, with the year in front, for other
// years.
std::string leaveDate(const std::optional<platform::Date>& date) {
    return NSDateCategory::transformDate(date, "MM月dd日 HH:mm", "yyyy-MM-dd HH:mm");
}

}  // namespace

void StudentLeaveDetailsViewController::viewDidLoad() {
    setTitle("请假详情");
    // The base class's step comes before the first use of `tableView` in this method; keep that
    // order.
    BaseTableViewController::viewDidLoad();
    tableView->setBackgroundColor(Color::withWhite(0.929));
    BaseHelperText::setExtraCellLineHidden(*tableView);
    tableView->reloadData();
}

std::string StudentLeaveDetailsViewController::leaveCheckStatusWithAttandanceLeaveType(uint64_t status) {
    static const char* const kStates[] = {"未查看", "已查看", "代请假", "已取消"};
    // The status is the index into the list: 0 gives "未查看", 3 gives "已取消", and 4 or more gives the
    // empty text. As the type is unsigned, the single comparison covers both ends.
    return status < std::size(kStates) ? kStates[status] : "";
}

std::string StudentLeaveDetailsViewController::valueOfRow(long row) const {
    const auto* leave = attandanceLeaveModel.get();
    // Without a model each value is empty, yet the table keeps its nine titled rows.
    if (!leave) return "";
    switch (row) {
        case 0:
            return leave->name.value_or("");
        case 1:
            return leave->className.value_or("");
        case 2:
            return leaveDate(leave->dt);
        case 3:
            return leaveDate(leave->startdt);
        case 4:
            return leaveDate(leave->enddt);
        case 5:
            return leaveCheckStatusWithAttandanceLeaveType(leave->status);
        case kReasonRow:
            return leave->content.value_or("");
        case 7:
            return leave->phone.value_or("");
        case 8:
            return leave->parentName.value_or("");
        default:
            return "";
    }
}

long StudentLeaveDetailsViewController::numberOfRowsInSection(platform::ui::TableView&, long) {
    return kRows;
}

// Measures with the same font and width as the reason label in cellForRowAtIndexPath, 300 points
// on a screen 320 wide. Change them together, or the row's height no longer fits the wrapped text.
double StudentLeaveDetailsViewController::reasonHeight() const {
    return BaseHelperText::getSizeWithString(valueOfRow(kReasonRow), Font::system(14), leaveScreenWidth() - 20, 20000)
        .height;
}

double StudentLeaveDetailsViewController::heightForRowAtIndexPath(platform::ui::TableView&,
                                                                  const platform::ui::IndexPath& path) {
    // The reason label starts at 30 and is 10 taller than its text, so 55 leaves 15 points below
    // it: a text of 34 gives a label from 30 to 74 in a row of 89.
    return path.row == kReasonRow ? reasonHeight() + 55 : 40;
}

std::shared_ptr<platform::ui::TableViewCell> StudentLeaveDetailsViewController::cellForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& path) {
    // A new cell is made for each call and none is reused, so the labels added below cannot pile
    // up on those of an earlier row.
    auto cell = std::make_shared<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Subtitle, "");
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    const long row = path.row;
    const double w = leaveScreenWidth();
    auto title = View::make<Label>(Rect(10, 5, 85, 25));
    title->setBackgroundColor(Color::clear());
    title->setFont(Font::system(14));
    title->setTextColor(Color::withWhite(0.62));
    // Keeps a row past the last title from reading beyond the array.
    title->setText(row < kRows ? kTitles[row] : "");
    cell->contentView()->addSubview(title);
    std::shared_ptr<Label> value;
    if (row == kReasonRow) {
        value = View::make<Label>(Rect(10, 30, w - 20, reasonHeight() + 10));
        // Zero lifts the limit on lines, so the reason can wrap over the whole height measured for
        // it.
        value->setNumberOfLines(0);
        value->setLineBreakMode(platform::ui::LineBreakMode::CharWrap);
        value->setFont(Font::system(14));
    } else {
        // Starts 230 points before the right edge and is 220 wide, so right-aligned values end 10
        // points inside the screen.
        value = View::make<Label>(Rect(w - 230, 5, 220, 25));
        value->setTextAlignment(platform::ui::TextAlignment::Right);
        value->setFont(Font::system(row == 1 || row == 4 ? 15 : 14));
    }
    value->setTextColor(Color::withWhite(0.114));
    value->setText(valueOfRow(row));
    cell->contentView()->addSubview(value);
    return cell;
}

}  // namespace quv
