#pragma once
// The home-function chooser of the tool-list editions ("更多功能"): the
// learning tools (recommended learning apps) and the teaching tools (the
// built-in functions) that are not on the role's home page, in two
// sections, learning tools first and each only when it has entries, the
// teaching tools headed "教学工具" ("学习工具" for a parent). Outside edit
// mode a tap opens the function; "设置" enters edit mode, where the home
// entries of each kind stand in front of their section and a tap or the
// select button puts an entry on the home list of its kind or takes it off;
// "保存" with at least the home target (MainIndexModuleData::wdHomeTarget)
// stores the four lists, has the messages tab build its tools again and
// goes back to it.
//
// Each appearance reads the lists from the user defaults. Recommended apps
// on neither list join the learning tools and are stored at once; apps no
// longer recommended leave the learning tools and their home list, which
// are stored cleaned at once too. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "settings/functions/FunctionChooserScreen.h"
#include "settings/functions/WdSettingCollectionViewCell.h"

namespace quv {

class TzCollectionCellModel;

class WdFunctionCollectionViewController : public FunctionChooserScreen, public WdSettingCollectionDelegate {
public:
    static constexpr const char* kClassName = "WdFunctionCollectionViewController";
    static constexpr const char* kSaveItem = "保存";
    static constexpr const char* kEmptyText = "暂无更多功能，您已将所有功能设置到了Selvane首页！";
    // "至少选择%ld个功能到首页" with the minimum.
    static std::string tooFewText(size_t minimum) { return "至少选择" + std::to_string(minimum) + "个功能到首页"; }
    static constexpr const char* kNotReadyText = "功能正在完善中，求关注";
    static constexpr double kHeaderHeight = 30;

    WdFunctionCollectionViewController() : FunctionChooserScreen(ListsRead::OnAppearing) {}
    void createViews() override;

    std::shared_ptr<platform::ui::CollectionView> mainCollectionView() const { return grid_; }
    const std::vector<FunctionList>& dataSource() const { return dataSource_; }
    const FunctionList& selectedCpList() const { return selectedCpList_; }
    const FunctionList& selectedTeachList() const { return selectedTeachList_; }

    void initDatas() override;
    void reloadData();
    void getFunctionUrlList();
    void clearTzCollectionCellModelWithArray(const FunctionList& fresh, const std::string& prefix);
    void doSettingItemAction();
    void doFinishItemAction();
    void navToFunctionModel(const std::shared_ptr<TzCollectionCellModel>& entry);
    // "学习工具" for a parent, "教学工具" for everyone else.
    static std::string getTitleForCollectionSection();
    // NO when the list holds a learning app, YES otherwise (an empty list too).
    static bool hasTeachingToolWithData(const FunctionList& list);
    // Whether the first section holds a learning app.
    bool hasCPDataWithDataSource() const;
    // Whether the section's header carries the title.
    bool sectionIsTitled(long section) const;

    // ---- The grid --------------------------------------------------------------------------------
    long numberOfSectionsInCollectionView(platform::ui::CollectionView&) override {
        return static_cast<long>(dataSource_.size());
    }
    long numberOfItemsInSection(platform::ui::CollectionView&, long section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(
        platform::ui::CollectionView& grid, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::CollectionReusableView> viewForSupplementaryElementOfKind(
        platform::ui::CollectionView& grid, const std::string& kind, const platform::ui::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(platform::ui::CollectionView& grid,
                                  const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::ui::Size> referenceSizeForHeaderInSection(platform::ui::CollectionView&,
                                                                      long section) override;
    void doEditFunctionCellWithModel(const std::shared_ptr<TzCollectionCellModel>& entry) override;

private:
    FunctionList& homeListOf(const TzCollectionCellModel& entry);
    void openTitled(const std::string& title, const std::shared_ptr<TzCollectionCellModel>& entry);
    void throughPinGate(std::function<void()> open);

    std::vector<FunctionList> dataSource_;
    FunctionList selectedCpList_;
    FunctionList selectedTeachList_;
};

}  // namespace quv
