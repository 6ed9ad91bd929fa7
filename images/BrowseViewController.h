#pragma once
// The picker's preview pager: black, full screen, one photo per page with a
// tick, and a back button. Only the page on which scrolling comes to rest
// (and the first page shown) loads a large image, made off the main thread
// and dropped when the user has moved on.
#include <memory>
#include <optional>
#include <vector>

#include "images/ImagePickerModels.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {
class Button;
class Control;
class CollectionViewFlowLayout;
}  // namespace platform::ui

namespace quv {

class BrowseViewCell;

class BrowseViewController : public platform::ui::ViewController,
                             public platform::ui::CollectionViewDataSource,
                             public platform::ui::CollectionViewDelegate {
public:
    const std::vector<AssetModelPtr>& dataSource() const { return dataSource_; }
    void setDataSource(std::vector<AssetModelPtr> photos) { dataSource_ = std::move(photos); }
    int64_t currentIndex() const { return currentIndex_; }
    void setCurrentIndex(int64_t index) { currentIndex_ = index; }
    bool isHiddenViews() const { return isHiddenViews_; }
    std::shared_ptr<platform::ui::View> topView() const { return topView_; }
    std::shared_ptr<platform::ui::CollectionView> collectionView() const { return collectionView_; }

    void selectButton(platform::ui::Control& sender);
    void backAction();
    // Loads the large image of the current page into the cell, or (without
    // one) into the last visible cell.
    void loadFullScreenImage(const std::shared_ptr<BrowseViewCell>& cell);
    std::optional<ImagePickerImageModel> compressImageWith(const AssetModelPtr& model, int64_t index) const;
    bool isShouldUpdateImage(int64_t index) const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool prefersStatusBarHidden() const override { return true; }

    long numberOfSectionsInCollectionView(platform::ui::CollectionView&) override;
    long numberOfItemsInSection(platform::ui::CollectionView&, long) override { return 1; }
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(platform::ui::CollectionView&,
                                                                             const platform::ui::IndexPath&) override;
    void didSelectItemAtIndexPath(platform::ui::CollectionView&, const platform::ui::IndexPath&) override;
    void scrollViewDidEndDecelerating(platform::ui::ScrollView&) override;
    void scrollViewDidEndDragging(platform::ui::ScrollView&, bool willDecelerate) override;

private:
    int64_t pageOnScreen() const;
    bool isDragging() const;

    std::vector<AssetModelPtr> dataSource_;
    int64_t currentIndex_ = 0;
    std::shared_ptr<platform::ui::View> topView_;
    std::shared_ptr<platform::ui::CollectionViewFlowLayout> layout_;
    std::shared_ptr<platform::ui::CollectionView> collectionView_;
    bool isFirstLoadView_ = false;
    bool isHiddenViews_ = false;
};

}  // namespace quv
