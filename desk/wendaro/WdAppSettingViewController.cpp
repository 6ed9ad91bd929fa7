/*
 * Fills toolsArray from the role's tools when the view loads, and from then on each entry's
 * isSelected is the record of what is chosen. The table reads its rows from that array; taps on a
 * row and on its check button both end in toggleRow, which flips the flag and then updates the
 * button. submitAction gathers the flagged entries, stores copies of them and returns to the home.
 * The row index is the link between table and array, so the array must not be reordered without a
 * table reload.
 */
#include "desk/wendaro/WdAppSettingViewController.h"

#include "desk/MainIndexModuleData.h"
#include "desk/wendaro/ToolIconCell.h"
#include "desk/wendaro/WdMainViewController.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "session/UserModuleModels.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"
#include "views/grids/TzCollectionCellModel.h"

namespace quv {

namespace ui = platform::ui;
using ui::IndexPath;
using ui::Rect;

QUV_REGISTER_SCREEN(WdAppSettingViewController)

namespace {

constexpr const char* kToolSettingBundle = "Settings";
constexpr double kToolCheckSide = 25;

}  // namespace

void WdAppSettingViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    navItemIsLeft(false, std::string(kConfirmTitle), whileShown([this] { submitAction(); }));
    setTitle(kTitle);
    navigationItem()->setTitle(kTitle);
    BaseHelperText::setExtraCellLineHidden(*tableView);
    tableView->setSeparatorInset({0, 0, 0, 0});
    toolsArray.clear();
    for (const auto& tool : CPModuleData::getAllTools()) {
        // Null entries are dropped here, so the later code can use the entries of toolsArray
        // without a null check.
        if (!tool) continue;
        auto cell = std::make_shared<TzCollectionCellModel>();
        cell->modleId = tool->modelId;
        cell->iconName = BaseHelperTheme::bundleFullPathName(tool->name).value_or("");
        cell->titleName = tool->val;
        // The match is by modleId alone: with tools 3, 5 and 8 in the list and 5 on the home, only
        // the second row starts checked.
        for (const auto& shown : selectedTools) {
            if (shown && shown->modleId == cell->modleId) cell->isSelected = true;
        }
        toolsArray.push_back(std::move(cell));
    }
    tableView->reloadData();
}

long WdAppSettingViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(toolsArray.size());
}

std::shared_ptr<ui::TableViewCell> WdAppSettingViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                     const IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<ToolIconCell>(
        table.dequeueReusableCellWithIdentifier(ToolIconCell::kReuseIdentifier));
    if (!cell) cell = ui::View::make<ToolIconCell>();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->sysImgViewFrame = Rect{12, 12, 40, 40};
    cell->sysTextLabelFrame = Rect{64, 22, 200, 20};
    // A reused cell brings its check button along, so the button and its action are made once per
    // cell. The action holds no row number, since the cell may serve another row later.
    auto check = std::dynamic_pointer_cast<ui::Button>(cell->accessoryView());
    if (!check) {
        check = ui::View::make<ui::Button>(ui::ButtonType::Custom);
        check->setFrame(Rect{0, 0, kToolCheckSide, kToolCheckSide});
        check->setBackgroundImage(BaseHelperTheme::imageFromBundle(std::string(kToolSettingBundle), "choose_no_icon"),
                                  ui::StateNormal);
        check->setBackgroundImage(BaseHelperTheme::imageFromBundle(std::string(kToolSettingBundle), "choose_icon"),
                                  ui::StateSelected);
        check->addAction(ui::TouchUpInside, whileShown([this](ui::Control& sender) {
                             if (auto* button = dynamic_cast<ui::Button*>(&sender)) selectCellButton(*button);
                         }));
        cell->setAccessoryView(check);
    }
    if (path.row < 0 || path.row >= static_cast<long>(toolsArray.size())) return cell;
    const auto& tool = toolsArray[static_cast<size_t>(path.row)];
    const std::string* icon = tool->iconText();
    UIImageViewCategory::setCornerLocalImageWithFullFile(cell->imageView(), icon ? *icon : std::string(), {80, 80});
    cell->textLabel()->setFont(ui::Font::system(14));
    cell->textLabel()->setText(tool->titleName.value_or(""));
    // Set on each call, as a reused button still carries the state of the row it served before.
    check->setSelected(tool->isSelected);
    return cell;
}

void WdAppSettingViewController::didSelectRowAtIndexPath(ui::TableView&, const IndexPath& path) {
    toggleRow(path.row);
}

void WdAppSettingViewController::toggleRow(long row) {
    if (row < 0 || row >= static_cast<long>(toolsArray.size())) return;
    auto& tool = toolsArray[static_cast<size_t>(row)];
    tool->isSelected = !tool->isSelected;
    // If the table has no cell for the row, the flag alone changes and cellForRowAtIndexPath
    // applies it when the row is next built.
    if (auto cell = tableView->cellForRowAtIndexPath(IndexPath::forRow(row, 0))) {
        if (auto check = std::dynamic_pointer_cast<ui::Button>(cell->accessoryView()))
            check->setSelected(tool->isSelected);
    }
}

void WdAppSettingViewController::selectCellButton(ui::Button& button) {
    // The row under the button.
    const ui::Point centre{button.bounds().midX(), button.bounds().midY()};
    // The row is found from the button's position in the table: with 64-point rows and nothing
    // above them, a centre at y 160 lies in row 2 (128 to 192).
    if (auto path = tableView->indexPathForRowAtPoint(button.convertPoint(centre, tableView.get())))
        toggleRow(path->row);
}

void WdAppSettingViewController::submitAction() {
    MainIndexModuleData::FunctionList chosen;
    for (const auto& tool : toolsArray) {
        if (!tool->isSelected) continue;
        // A copy is changed, not the row's own entry, whose icon text is still what
        // cellForRowAtIndexPath loads the picture from.
        auto stored = std::make_shared<TzCollectionCellModel>(*tool);
        const std::string* path = tool->iconText();
        stored->iconName = MainIndexModuleData::toolIconKey(path ? *path : std::string());
        chosen.push_back(std::move(stored));
    }
    if (chosen.empty()) return showProgressHudWithText(kNothingChosenText);
    // Stored before the pop, so the new choice is already saved when the home is told to reload.
    MainIndexModuleData::saveMytoolsToDisk(chosen);
    popToViewControllerName(WdMainViewController::kClassName, [](ui::ViewController& found) {
        if (auto* home = dynamic_cast<WdMainViewController*>(&found)) home->reloadMyTools();
    });
}

}  // namespace quv
