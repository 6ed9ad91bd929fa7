#pragma once
// What the two home-function choosers ("更多功能") share: the grid of four
// icons to a row with its spacing, the lists read from the user defaults
// each time the screen appears (at the moment each chooser names), the
// right bar item that switches between its two actions, the empty prompt
// and opening a back-end page. Each chooser keeps its own lists, cells and
// rules. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "logic-bases/BaseLogicViewController.h"
#include "platform/ui/CollectionView.h"

namespace quv {

class Model;

class FunctionChooserScreen : public BaseLogicViewController,
                              public platform::ui::CollectionViewDataSource,
                              public platform::ui::CollectionViewDelegate {
public:
    using FunctionList = std::vector<std::shared_ptr<Model>>;

    static constexpr const char* kTitle = "更多功能";
    static constexpr const char* kSettingItem = "设置";
    static constexpr const char* kEmptyPicture = "fuction_setting_empty_data";
    static constexpr const char* kAppPrefix = "CPModel_";

    // Reads the lists afresh (unsaved choices are dropped) and asks for
    // today's recommended apps.
    virtual void initDatas() = 0;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    bool isEditTools() const { return isEditTools_; }
    void gotoWebViewWithURLString(const std::string& url);

    // ---- The grid: four to a row, one point apart -------------------------------------------------
    std::optional<platform::ui::Size> sizeForItemAtIndexPath(platform::ui::CollectionView&,
                                                             const platform::ui::IndexPath&) override;
    std::optional<platform::ui::EdgeInsets> insetForSectionAtIndex(platform::ui::CollectionView&, long) override {
        return platform::ui::EdgeInsets{};
    }
    std::optional<double> minimumLineSpacingForSectionAtIndex(platform::ui::CollectionView&, long) override {
        return 1.0;
    }
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(platform::ui::CollectionView&, long) override {
        return 1.0;
    }

protected:
    // When the lists are read: just before the screen appears, or once it has.
    enum class ListsRead { BeforeAppearing, OnAppearing };
    explicit FunctionChooserScreen(ListsRead when) : listsRead_(when) {}

    // The right bar item with its text and the chooser's action.
    template <class Chooser>
    void setRightItem(const char* text, void (Chooser::*action)()) {
        navItemIsLeft(false, std::string(text), weakly(action));
    }
    // The empty prompt with its picture over the screen when there is
    // nothing to show, and gone otherwise.
    void showEmptyPromptUnless(bool anyEntry, const char* text);

    std::shared_ptr<platform::ui::CollectionView> grid_;
    bool isEditTools_ = false;

private:
    ListsRead listsRead_;
};

}  // namespace quv
