#pragma once
// The tool setting "桌面设置": a check list of every tool of the role (the
// full list, in order), 64 points a row, the tools the home shows checked.
// A tap on a row or on its check button toggles it; "确定" stores the
// checked tools in list order as the role's choice and goes back to the
// home, which rebuilds its tools; with nothing checked it says
// "请选择我的桌面快捷功能" and stays. Made by the Wendaro home. Main thread only.
#include <memory>
#include <vector>

#include "shell/base/BaseTableViewController.h"

namespace platform::ui {
class Button;
}

namespace quv {

class TzCollectionCellModel;

class WdAppSettingViewController : public BaseTableViewController {
public:
    static constexpr const char* kClassName = "WdAppSettingViewController";
    static constexpr const char* kTitle = "桌面设置";
    static constexpr const char* kConfirmTitle = "确定";
    static constexpr const char* kNothingChosenText = "请选择我的桌面快捷功能";
    static constexpr double kRowHeight = 64;

    // Every tool of the role, in list order, each checked or not.
    std::vector<std::shared_ptr<TzCollectionCellModel>> toolsArray;
    // The tools the home shows (set by the home before the view loads).
    std::vector<std::shared_ptr<TzCollectionCellModel>> selectedTools;

    void viewDidLoad() override;

    void selectCellButton(platform::ui::Button& button);
    void submitAction();
    // Checks or unchecks the tool of the row.
    void toggleRow(long row);

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
};

}  // namespace quv
