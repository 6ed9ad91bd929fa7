#pragma once
// A small picker: a grid of round bordered buttons, one per named item (90
// x 40, 10 points apart), the ones whose name is the current choice shown
// selected; a tap makes the item the choice and tells the delegate (the
// grid is drawn again only when it next draws its cells). A plain screen.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/ViewController.h"

namespace quv {

class PopuDetailViewControllerDelegate;
class SubjectModel;
class UIRoundButton;

class PopuButtonCollectionViewFlowLayout : public platform::ui::CollectionViewFlowLayout {
public:
    PopuButtonCollectionViewFlowLayout();
};

class PopuItemCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    explicit PopuItemCollectionViewCell(const platform::ui::Rect& frame = {0, 0, 90, 40});
    void setNameModel(const std::shared_ptr<SubjectModel>& item);
    std::shared_ptr<SubjectModel> nameModel() const { return nameModel_; }
    std::shared_ptr<UIRoundButton> roundBtn() const { return roundBtn_; }

private:
    std::shared_ptr<SubjectModel> nameModel_;
    std::shared_ptr<UIRoundButton> roundBtn_;
};

class PopuDetailViewController : public platform::ui::ViewController,
                                 public platform::ui::CollectionViewDataSource,
                                 public platform::ui::CollectionViewDelegate {
public:
    static constexpr const char* kClassName = "PopuDetailViewController";
    static constexpr const char* kCellIdentifier = "collectionCellID";

    PopuDetailViewController();

    std::vector<std::shared_ptr<SubjectModel>> dataSource;
    std::string selectTitle;
    std::weak_ptr<PopuDetailViewControllerDelegate> popDelegate;
    double viewHeight() const { return viewHeight_; }
    void setViewHeight(double height);
    std::shared_ptr<platform::ui::CollectionView> collectView() const { return collectView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void roundBtnClicked(platform::ui::Control& button);

    long numberOfItemsInSection(platform::ui::CollectionView&, long) override {
        return static_cast<long>(dataSource.size());
    }
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(
        platform::ui::CollectionView& view, const platform::ui::IndexPath& path) override;

private:
    void applyHeight();
    double viewHeight_;
    std::shared_ptr<platform::ui::CollectionView> collectView_;
};

}  // namespace quv
