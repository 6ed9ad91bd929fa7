#pragma once
// The drop-down filter set of the learning-app lists: a bar of titled
// sections (DropDownMenuView), a grid of choices that drops down under it
// over a dimmed backdrop (DropDownListView), and one choice of the grid
// (DropDownListCell). The host owns both views, is the bar's delegate and
// the grid's data source and delegate (study/DropDownFilterHost.h carries
// the host's part). Animations: 0.3 s for the arrows, 0.2 s for the
// backdrop and the grid. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Text.h"
#include "views/base/BaseView.h"

namespace platform::ui {
class Button;
class Control;
class ShapeLayer;
}  // namespace platform::ui

namespace quv {

class CPCategoryModel;
class DropDownChooseDataSource;
class DropDownChooseDelegate;
class DropDownMenuViewDelegate;

class DropDownMenuView : public BaseView, public platform::ui::GestureRecognizerDelegate {
public:
    static constexpr int64_t kButtonTagBase = 1000;
    static constexpr int64_t kArrowTagBase = 3000;
    static constexpr const char* kArrowDown = "ry_down";
    static constexpr const char* kArrowUp = "ry_up";
    static constexpr const char* kAll = "全部";

    // Only the frame's size counts: the bar stands at (0, 0) of its holder.
    static std::shared_ptr<DropDownMenuView> make(const platform::ui::Rect& frame, std::vector<std::string> titles);
    DropDownMenuView(const platform::ui::Rect& frame, std::vector<std::string> titles);

    std::weak_ptr<DropDownMenuViewDelegate> downMenuDelegate;
    long currentExtendSection() const { return currentExtendSection_; }
    long currentButtonTitleTag() const { return currentButtonTitleTag_; }
    platform::ui::Point listViewOrigin() const { return listViewOrigin_; }
    const std::vector<std::shared_ptr<platform::ui::Button>>& buttonArray() const { return buttonArray_; }

    void sectionBtnTouch(platform::ui::Control& button);
    // "全部" (or any title, where titles stand plain) in 14 points; any
    // other title with "(全)" after it.
    static platform::ui::AttributedString buttonAttibutedStringTitleWithString(const std::string& title);
    void changeShowButtonTitleWithTitleArray(const std::vector<std::string>& titles);
    void updateMenuButtonTitle(const std::string& title);
    void updateCurrentIVState();
    void hideExtendedChooseView() { currentExtendSection_ = -1; }
    bool isShow() const { return currentExtendSection_ != -1; }
    // A vertical line 30 points high centred on the point.
    static std::shared_ptr<platform::ui::ShapeLayer> creatSeparatorLineWithColor(const platform::ui::Color& colour,
                                                                                 platform::ui::Point position);
    bool shouldReceiveTouch(platform::ui::GestureRecognizer&, const platform::ui::Touch&) override;

    void createViews() override;
    void createEvents() override;

private:
    void turnArrow(long section, bool up);
    std::vector<std::string> titles_;
    std::vector<std::shared_ptr<platform::ui::Button>> buttonArray_;
    std::shared_ptr<platform::ui::TapGestureRecognizer> tap_;
    long currentExtendSection_ = -1;
    long currentButtonTitleTag_ = -1;
    platform::ui::Point listViewOrigin_;
};

class DropDownListView : public BaseView,
                         public platform::ui::CollectionViewDataSource,
                         public platform::ui::CollectionViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "DropDownListCell";

    // Frame (x, y, screen width, 0); `height` is the grid's nominal height.
    static std::shared_ptr<DropDownListView> make(platform::ui::Point origin, double height);
    DropDownListView(const platform::ui::Rect& frame, double height);

    std::weak_ptr<DropDownChooseDataSource> dropDownDataSource;
    std::weak_ptr<DropDownChooseDelegate> dropDownDelegate;

    // Opens the grid for the section at the point, or closes it for -1.
    void menuTappedShowDropDownListView(long contentType, long section, platform::ui::Point backGroundViewOrigin);
    void hideExtendedChooseView();
    bool isShow() const { return currentExtendSection_ != -1; }
    long currentExtendSection() const { return currentExtendSection_; }
    platform::ui::Point newOrigin() const { return newOrigin_; }
    double nominalHeight() const { return height_; }
    void backgroundTapped();
    double collectionViewHeight();
    std::shared_ptr<View> backGroundView() const { return backGroundView_; }
    // Made on first use.
    std::shared_ptr<platform::ui::CollectionView> mainCollectionView();
    // The grid once made (nullptr before).
    std::shared_ptr<platform::ui::CollectionView> grid() const { return grid_; }

    void createViews() override;
    void createEvents() override;

    long numberOfItemsInSection(platform::ui::CollectionView&, long) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(
        platform::ui::CollectionView& view, const platform::ui::IndexPath& path) override;
    std::optional<platform::ui::Size> sizeForItemAtIndexPath(platform::ui::CollectionView&,
                                                             const platform::ui::IndexPath&) override {
        return platform::ui::Size{80, 40};
    }
    std::optional<platform::ui::EdgeInsets> insetForSectionAtIndex(platform::ui::CollectionView&, long) override {
        return platform::ui::EdgeInsets{10, 10, 0, 10};
    }
    std::optional<double> minimumLineSpacingForSectionAtIndex(platform::ui::CollectionView&, long) override {
        return 5;
    }
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(platform::ui::CollectionView&, long) override {
        return 1;
    }
    void didSelectItemAtIndexPath(platform::ui::CollectionView& view, const platform::ui::IndexPath& path) override;

private:
    void backdropStep(bool show);
    void gridStep(bool show);
    double height_;
    platform::ui::Point origin_;
    platform::ui::Point newOrigin_;
    long currentExtendSection_ = -1;
    std::shared_ptr<View> backGroundView_;
    std::shared_ptr<platform::ui::CollectionView> grid_;
};

class DropDownListCell : public platform::ui::CollectionViewCell {
public:
    explicit DropDownListCell(const platform::ui::Rect& frame = {0, 0, 80, 40});
    void setCpCategoryModel(const std::shared_ptr<CPCategoryModel>& model);
    std::shared_ptr<CPCategoryModel> cpCategoryModel() const { return model_; }
    std::shared_ptr<platform::ui::Button> dropDownButton() const { return button_; }

private:
    std::shared_ptr<CPCategoryModel> model_;
    std::shared_ptr<platform::ui::Button> button_;
};

}  // namespace quv
