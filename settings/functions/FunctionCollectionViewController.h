#pragma once
// "更多功能": the functions that are not on the role's home page (the
// messages tab's function rows), as a grid of icons, with today's
// recommended learning apps folded in. Outside edit mode a tap opens the
// function (a learning app, a screen by name, a back-end page); "设置"
// enters edit mode ("首页设置"), where the home entries stand in front of
// the grid and a tap or the select button puts an entry on the home page or
// takes it off, in the order chosen; "完成" with at least four home entries
// (every function there is, where fewer exist) stores both lists and opens
// the messages tab anew.
//
// Both lists are read from the user defaults each time the screen is about
// to appear (unsaved choices are dropped). Folding in the apps changes only
// the lists on screen: an app still recommended takes its current name and
// keeps its stored icon and data, one no longer recommended leaves both
// lists, a new one is added at the end of the grid, and a failed request
// takes every learning app off both lists. The lists reach the user
// defaults when a function is opened (the grid's list) or at "完成" (both).
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "settings/functions/FunctionChooserScreen.h"
#include "settings/functions/FunctionCollectionViewCell.h"

namespace quv {

class FunctionUrlModel;
class TzCollectionCellModel;

class FunctionCollectionViewController : public FunctionChooserScreen, public FunctionCollectionCellDelegate {
public:
    static constexpr const char* kClassName = "FunctionCollectionViewController";
    static constexpr const char* kEditTitle = "首页设置";
    static constexpr const char* kFinishItem = "完成";
    static constexpr const char* kPromptBarText = "选择您要添加到首页的功能：";
    static constexpr const char* kEmptyText = "暂无更多功能，您已将所有功能设置到了校园首页！";
    static constexpr const char* kComingSoonText = "敬请期待";
    static constexpr const char* kNoClassText = "您需要设置所属班级才能使用此功能！";
    static constexpr const char* kFunctionUrlPrefix = "FunctionUrlModel_";
    // The fewest home entries "完成" accepts where there are at least as many functions.
    static constexpr size_t kMinimumHomeEntries = 4;
    // "至少选择%ld个功能到首页" with the minimum.
    static std::string tooFewText(size_t minimum) { return "至少选择" + std::to_string(minimum) + "个功能到首页"; }
    // The fewest home entries "完成" accepts now: four, or every function
    // there is where fewer exist (a rule nobody could meet would keep the
    // chooser from ever saving).
    size_t minimumHomeEntries() const;
    static constexpr double kPromptBarHeight = 30;

    FunctionCollectionViewController() : FunctionChooserScreen(ListsRead::BeforeAppearing) {}
    void createViews() override;

    // The grid and the lists as they stand.
    std::shared_ptr<platform::ui::CollectionView> toolsColletionView() const { return grid_; }
    std::shared_ptr<platform::ui::View> promptView() const { return promptView_; }
    const FunctionList& dataSource() const { return dataSource_; }
    const FunctionList& selectedToolsArray() const { return selectedToolsArray_; }

    void initDatas() override;
    void reloadData();
    void getFunctionUrlList();
    void clearTzCollectionCellModelWithArray(const FunctionList& fresh, const std::string& prefix);
    void doSettingItemAction();
    void doFinishItemAction();
    void navToFunctionModel(const std::shared_ptr<TzCollectionCellModel>& entry);
    void navigationToSMSContainerVCWithShowRightVC(bool showRightVC);
    // A web function entry as an icon entry ("FunctionUrlModel_" and its id).
    static std::shared_ptr<TzCollectionCellModel> getTzCollectionCellModelWithFunctionUrlModel(
        const FunctionUrlModel& entry);

    // ---- The grid --------------------------------------------------------------------------------
    long numberOfItemsInSection(platform::ui::CollectionView&, long) override {
        return static_cast<long>(dataSource_.size());
    }
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(
        platform::ui::CollectionView& grid, const platform::ui::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(platform::ui::CollectionView& grid,
                                  const platform::ui::IndexPath& indexPath) override;
    void editFunctionCollectionCellWithState(const std::shared_ptr<Model>& entry) override;

private:
    void openTitled(const std::string& title, const std::shared_ptr<TzCollectionCellModel>& entry);
    void openByName(const std::string& name);

    std::shared_ptr<platform::ui::View> promptView_;
    FunctionList dataSource_;
    FunctionList selectedToolsArray_;
};

}  // namespace quv
