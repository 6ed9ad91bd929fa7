/*
 * Declares two controllers that act as data source and delegate of their own list view and reach
 * each other through the navigation stack. The album list keeps no data of its own, while the grid
 * holds one album, its photos or days, and a flag that governs the opening scroll. Selection and
 * grouping mode live outside both, in DataManager.
 */
#pragma once
// The multi-photo picker's screens before the preview: the album list and
// the photo grid of one album (four to a row, plain or by day with "全选"),
// on their common base that offers "取消".
#include <memory>
#include <optional>
#include <vector>

#include "images/ImagePickerModels.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {
class CollectionViewFlowLayout;
class Control;
}  // namespace platform::ui

namespace quv {

class BaseImagePickerViewController : public platform::ui::ViewController {
public:
    BaseImagePickerViewController();
    // "取消": closes the picker without a result.
    void rightItemAction();

protected:
    void addRightItem();
};

// Rows follow the albums in DataManager by index, so a change there needs a table reload before
// the indices match again.
class RootImageViewController : public BaseImagePickerViewController,
                                public platform::ui::TableViewDataSource,
                                public platform::ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 75;
    std::shared_ptr<platform::ui::TableView> tableView() const { return tableView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    // Null until viewDidLoad has run.
    std::shared_ptr<platform::ui::TableView> tableView_;
};

class SelectImagesViewController : public BaseImagePickerViewController,
                                   public platform::ui::CollectionViewDataSource,
                                   public platform::ui::CollectionViewDelegate {
public:
    // Factor that joins section and item in a tile's tag; an item number must stay below it.
    static constexpr int kTagSection = 100000;
    // Used for both the layout's headers and the height estimate, so the two change together.
    static constexpr double kHeaderHeight = 50;
    ~SelectImagesViewController() override;

    std::shared_ptr<ImagePickerGroupModel> groupModel() const { return groupModel_; }
    // May be called before or after the view loads. Setting it again asks for a scroll to the end,
    // even for the same album.
    void setGroupModel(std::shared_ptr<ImagePickerGroupModel> group);
    void setDataSource(std::vector<AssetModelPtr> photos);
    // Answers from the kept days when they fit the current album, otherwise asks for them and
    // reloads later.
    void setDataSourceOfGroup(const std::vector<AssetModelPtr>& photos);
    // An empty optional keeps the current mode; a value replaces it for the whole picker.
    void reloadCollectionView(const std::optional<bool>& grouped);
    // The height only decides the opening scroll; it does not size the grid.
    void reloadCollectionViewWithHeight(double height);
    // The content height the grid will have: rows of (W - 25) / 4 + 10.
    static double getContentOffsetY(const std::vector<AssetModelPtr>& photos);
    static double getContentOffsetY(const std::vector<std::shared_ptr<ImagePickerSubGroupModel>>& days);
    void OneSelectButton(platform::ui::Control& sender);
    void AllSelectButton(platform::ui::Control& sender);
    void AddAssetToArray(const AssetModelPtr& model);

    std::shared_ptr<platform::ui::CollectionView> collectionView() const { return collectionView_; }
    bool isNeedSetContentOffsetY() const { return isNeedSetContentOffsetY_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    long numberOfSectionsInCollectionView(platform::ui::CollectionView&) override;
    long numberOfItemsInSection(platform::ui::CollectionView&, long section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(platform::ui::CollectionView&,
                                                                             const platform::ui::IndexPath&) override;
    std::shared_ptr<platform::ui::CollectionReusableView> viewForSupplementaryElementOfKind(
        platform::ui::CollectionView&, const std::string& kind, const platform::ui::IndexPath&) override;
    void didSelectItemAtIndexPath(platform::ui::CollectionView&, const platform::ui::IndexPath&) override;
    void scrollViewWillBeginDragging(platform::ui::ScrollView&) override;

private:
    // The reference points into the lists below, so it must not be kept across a call that
    // replaces them.
    const std::vector<AssetModelPtr>& photosOfSection(long section) const;
    bool grouped() const;

    std::shared_ptr<ImagePickerGroupModel> groupModel_;
    std::vector<AssetModelPtr> dataSource_;
    // Empty means not yet delivered; an empty vector means delivered without days.
    std::optional<std::vector<std::shared_ptr<ImagePickerSubGroupModel>>> dataSourceOfGroup_;
    // The album the days belong to. It is set and cleared together with them, and they count as
    // valid only while it equals groupModel_.
    std::shared_ptr<ImagePickerGroupModel> groupsMadeFor_;
    // True from setting an album until the grid appears, is dragged or has a select button tapped.
    bool isNeedSetContentOffsetY_ = false;
    std::shared_ptr<platform::ui::CollectionViewFlowLayout> layout_;
    std::shared_ptr<platform::ui::CollectionView> collectionView_;
};

}  // namespace quv
