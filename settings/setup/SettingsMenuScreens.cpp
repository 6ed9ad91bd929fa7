/*
 * Gives several settings lists one table setup and one kind of arrow row. SettingsListScreen
 * builds the table and names itself as data source and delegate, while the derived screens supply
 * cells and handle taps. The accessibility menu creates its next screen by registered name, and
 * the picture-quality screen keeps its marks in dataSource and redraws the rows it changes.
 */
#include "settings/setup/SettingsMenuScreens.h"

#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

QUV_REGISTER_SCREEN(AssessibilityViewController)
QUV_REGISTER_SCREEN(ImageQualityViewController)
QUV_REGISTER_SCREEN(ClearCacheViewController)

void SettingsListScreen::createViews() {
    table_ =
        ui::View::make<ui::TableView>(Rect(0, 0, screenSize.width, screenSize.height), ui::TableViewStyle::Grouped);
    table_->setDataSource(asDelegate<ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<ui::TableViewDelegate>());
    view()->addSubview(table_);
}

// The arrow is added only when a cell is created, since it is the same for every row under one
// identifier; title and font are set on each pass. A caller must therefore not use the same
// identifier for cells of another layout.
std::shared_ptr<ui::TableViewCell> SettingsListScreen::arrowRow(ui::TableView& table, const std::string& reuse,
                                                                const std::string& title) {
    auto cell = table.dequeueReusableCellWithIdentifier(reuse);
    if (!cell) {
        cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, reuse);
        auto arrow =
            ui::View::make<ui::ImageView>(BaseHelperTheme::imageFromBundle(std::string("Settings"), "arrow_right"));
        arrow->setFrame(Rect(0, 0, 12, 20));
        arrow->setBackgroundColor(ui::Color::clear());
        cell->setAccessoryView(arrow);
    }
    cell->textLabel()->setText(title);
    cell->textLabel()->setFont(ui::Font::system(15));
    return cell;
}

// ---- Accessibility menu --------------------------------------------------------------------

std::shared_ptr<ui::TableViewCell> AssessibilityViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                      const ui::IndexPath& indexPath) {
    return arrowRow(table, "HelperCell", dataSource.at(static_cast<size_t>(indexPath.row)));
}

void AssessibilityViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    // Row 0 is the lock and any other row goes to picture quality, so a new menu entry needs its
    // own case here.
    const bool lock = indexPath.row == 0;
    auto next = ScreenRegistry::create(lock ? "ScreenLockSetViewController" : "ImageQualityViewController");
    // An unknown screen name or a missing navigation stack ends the tap quietly, before either
    // pointer is used.
    if (!next || !navigationController()) return;
    // The next screen takes its title from the menu row, so rewording a row renames the screen it
    // opens.
    next->setTitle(dataSource.at(lock ? 0 : 1));
    navigationController()->pushViewController(next, true);
}

// ---- Picture quality -----------------------------------------------------------------------

void ImageQualityViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // "保存" keeps nothing: the choice lives as long as the screen.
    navItemType(3, false, [] {});
}

std::optional<std::string> ImageQualityViewController::titleForHeaderInSection(ui::TableView&, long section) {
    // Guards the two-entry title table: a section outside 0 and 1 gets no header and is never used
    // as an index.
    if (section < 0 || section > 1) return std::nullopt;
    return std::string(kSectionTitles[section]);
}

std::shared_ptr<ui::TableViewCell> ImageQualityViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                     const ui::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier("QualityCell");
    if (!cell) cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "QualityCell");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // Both indexes are used below as they stand, so the table must ask only for sections and rows
    // 0 and 1.
    const auto section = static_cast<size_t>(indexPath.section), row = static_cast<size_t>(indexPath.row);
    cell->textLabel()->setText(kRowTitles[row]);
    cell->textLabel()->setFont(ui::Font::system(15));
    auto check = BaseHelperText::cellForAccessViewWithSelected(dataSource[section][row] != 0);
    // The check only displays the mark. With its own touch handling off, didSelectRowAtIndexPath
    // is the one place where the choice changes.
    check->setUserInteractionEnabled(false);
    cell->setAccessoryView(check);
    return cell;
}

void ImageQualityViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    const auto section = static_cast<size_t>(indexPath.section), row = static_cast<size_t>(indexPath.row);
    // A negative index becomes a huge size_t and fails the same test as one that is too large, and
    // the range is tested before dataSource is read. Tapping the marked row changes nothing, so a
    // tap cannot leave a section without a choice.
    if (section > 1 || row > 1 || dataSource[section][row] != 0) return;
    dataSource[section][row] = 1;
    // 1 - row is the other row of the pair: tapping row 1 in a section holding {1, 0} leaves {0,
    // 1}.
    dataSource[section][1 - row] = 0;
    // Both rows of the section are redrawn because both marks changed; the other section is
    // independent and stays as it is.
    table.reloadRowsAtIndexPaths({{indexPath.section, 0}, {indexPath.section, 1}}, ui::TableViewRowAnimation::None);
}

// ---- Clear-cache list ----------------------------------------------------------------------

std::shared_ptr<ui::TableViewCell> ClearCacheViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                   const ui::IndexPath& indexPath) {
    // Has an identifier of its own, although the row layout is the one the accessibility menu
    // uses.
    return arrowRow(table, "ClearCacheCell", dataSource.at(static_cast<size_t>(indexPath.row)));
}

void ClearCacheViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
}

}  // namespace quv
