/*
 * Keeps the reasons' ticks in ticks_, which outlives the table's cells. Cells are drawn from it,
 * and a tap on a row or on its button goes through toggle, which flips the stored tick and
 * repaints the button without reloading the table. The row number links the parts: it is the
 * button's tag and the index into ticks_ and buttons_.
 */
#include "circles/ReportViewController.h"

#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(ReportViewController)

void ReportViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("选择原因");
    navItemIsLeft(false, std::string("发送"), weakly(&ReportViewController::sendReport));
}

void ReportViewController::createViews() {
    table_ =
        ui::View::make<ui::TableView>(ui::Rect{0, 0, screenSize.width, screenSize.height}, ui::TableViewStyle::Plain);
    table_->setBackgroundColor(ui::Color::withRGB255(249, 248, 247));
    table_->setDelegate(asDelegate<ui::TableViewDelegate>());
    table_->setDataSource(asDelegate<ui::TableViewDataSource>());
    view()->addSubview(table_);
    BaseHelperText::setExtraCellLineHidden(*table_);
}

void ReportViewController::sendReport() {}

std::shared_ptr<ui::TableViewCell> ReportViewController::cellForRowAtIndexPath(ui::TableView&,
                                                                               const ui::IndexPath& path) {
    // A new cell is made on each call, so nothing of another row's look can carry over and the
    // tick comes from ticks_ alone.
    auto cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "cellIdentiy");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->separatorInset = ui::EdgeInsets{0, 10, 0, 0};
    const auto row = static_cast<size_t>(path.row);
    // The reasons, ticks and buttons all have kReasonCount entries, so this one check covers the
    // three lookups below.
    if (row >= kReasonCount) return cell;
    cell->detailTextLabel()->setText(kReasons[row]);
    cell->detailTextLabel()->setTextColor(ui::Color::lightGray());
    auto tick = BaseHelperText::cellForAccessViewWithSelected(ticks_[row]);
    tick->setTag(static_cast<int64_t>(row));
    tick->addAction(ui::TouchUpInside, weakly(&ReportViewController::btnAction));
    // The entry is weak and does not keep a discarded cell's button alive; a newer cell for the
    // row replaces it.
    buttons_[row] = tick;
    cell->setAccessoryView(tick);
    return cell;
}

std::shared_ptr<ui::View> ReportViewController::viewForHeaderInSection(ui::TableView& table, long) {
    auto header = ui::View::make<ui::View>(ui::Rect{0, 0, table.frame().width(), kHeaderHeight});
    auto label = ui::View::make<ui::Label>(ui::Rect{0, 0, 110, kHeaderHeight});
    label->setText("请选择举报原因");
    label->setTextColor(ui::Color::lightGray());
    label->setFont(ui::Font::system(13));
    label->setTextAlignment(ui::TextAlignment::Right);
    header->addSubview(label);
    return header;
}

std::shared_ptr<ui::View> ReportViewController::viewForFooterInSection(ui::TableView& table, long) {
    auto footer = ui::View::make<ui::View>(ui::Rect{0, 0, table.frame().width(), 20});
    footer->setBackgroundColor(ui::Color::red());
    return footer;
}

void ReportViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    toggle(static_cast<size_t>(path.row));
}

void ReportViewController::btnAction(ui::Control& button) {
    toggle(static_cast<size_t>(button.tag()));
}

void ReportViewController::toggle(size_t row) {
    // A negative row becomes a huge size_t in the callers' casts, so it is turned away here as
    // well.
    if (row >= kReasonCount) return;
    // Rows are independent, so several reasons can be ticked at once. The tick flips even when the
    // row's button is gone; the next cell built for the row then shows it.
    ticks_[row] = !ticks_[row];
    if (auto button = buttons_[row].lock()) {
        button->setBackgroundImage(
            BaseHelperTheme::imageFromBundle(std::string("Settings"), ticks_[row] ? "choose_icon" : "choose_no_icon"));
    }
}

}  // namespace quv
