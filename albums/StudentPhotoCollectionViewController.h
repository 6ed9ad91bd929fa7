#pragma once
// The persons' albums of one class (command 10051, type 2) as a grid of two
// columns, inside the class album screen, which gives it the class and
// itself as delegate and asks it to load. A tap hands the album to the
// delegate. The first load shows "努力加载中～"; an empty reply "暂无照片～"
// (albums shown stay); a failure with nothing shown the no-network or
// load-failed prompt with "再试一次", with albums shown only the failure
// text. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "helpers/BaseHelperPrompts.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"

namespace quv {

class AlbumListItemModel;

class StudentPhotoCollectionViewDelegate {
public:
    virtual ~StudentPhotoCollectionViewDelegate() = default;
    virtual void didSelectCollecttionCellWithIndex(const std::shared_ptr<AlbumListItemModel>& album) = 0;
};

class StudentPhotoCollectionViewController : public platform::ui::ViewController,
                                             public ProgressHudOwner,
                                             public platform::ui::CollectionViewDataSource,
                                             public platform::ui::CollectionViewDelegate {
public:
    static constexpr const char* kClassName = "StudentPhotoCollectionViewController";

    StudentPhotoCollectionViewController();

    int64_t requestClassId = 0;
    std::weak_ptr<StudentPhotoCollectionViewDelegate> delegate;

    const std::vector<std::shared_ptr<AlbumListItemModel>>& albumDataSource() const { return albums_; }
    std::shared_ptr<platform::ui::CollectionView> collectionView() const { return grid_; }

    // Loads (or reloads) the albums.
    void requestAllStudentData();
    void tryAllStudentDataAgain();

    void viewDidLoad() override;

    long numberOfItemsInSection(platform::ui::CollectionView&, long section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(platform::ui::CollectionView&,
                                                                             const platform::ui::IndexPath&) override;
    std::optional<platform::ui::Size> sizeForItemAtIndexPath(platform::ui::CollectionView&,
                                                             const platform::ui::IndexPath&) override;
    std::optional<platform::ui::EdgeInsets> insetForSectionAtIndex(platform::ui::CollectionView&, long) override;
    void didSelectItemAtIndexPath(platform::ui::CollectionView&, const platform::ui::IndexPath&) override;

private:
    platform::ui::Rect promptFrame() const;

    std::vector<std::shared_ptr<AlbumListItemModel>> albums_;
    std::shared_ptr<platform::ui::CollectionView> grid_;
};

}  // namespace quv
