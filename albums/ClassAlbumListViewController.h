#pragma once
// The grid of the class albums the user sees (command 10051 with class 0 and
// type 1), two columns, loaded when the view loads, again on the retry
// button and after every upload ("cn.nerbo.quv.UploadPhotoToAlbumSsuccess",
// one reload per post). A tile opens that class's album. "努力加载中～" while
// the first reply is out; "暂无照片～" for no albums (albums shown stay); a
// failure with nothing shown gives the no-network or load-failed prompt,
// with albums shown only the failure text. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class AlbumListItemModel;

class ClassAlbumListViewControllerDelegate {
public:
    virtual ~ClassAlbumListViewControllerDelegate() = default;
    virtual void albumListViewMoveToPhotoDetailViewConroller(int64_t classId, const std::string& title) = 0;
};

class ClassAlbumListViewController : public BaseViewController,
                                     public platform::ui::CollectionViewDataSource,
                                     public platform::ui::CollectionViewDelegate {
public:
    static constexpr const char* kClassName = "ClassAlbumListViewController";
    static constexpr const char* kDefaultTitle = "我的班级";
    static constexpr const char* kTitleKey = "AlbumsTitle";
    static constexpr const char* kUploadedNotification = "cn.nerbo.quv.UploadPhotoToAlbumSsuccess";

    ClassAlbumListViewController();

    std::weak_ptr<ClassAlbumListViewControllerDelegate> delegate;
    const std::vector<std::shared_ptr<AlbumListItemModel>>& albumDataSource() const { return albums_; }
    std::shared_ptr<platform::ui::CollectionView> albumCollectionView() const { return grid_; }

    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;

    void requestAllClassDataList();
    void sendRequestWithCalssAlbumData();
    void tryAgain();

    long numberOfItemsInSection(platform::ui::CollectionView&, long section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(platform::ui::CollectionView&,
                                                                             const platform::ui::IndexPath&) override;
    std::optional<platform::ui::Size> sizeForItemAtIndexPath(platform::ui::CollectionView&,
                                                             const platform::ui::IndexPath&) override;
    std::optional<platform::ui::EdgeInsets> insetForSectionAtIndex(platform::ui::CollectionView&, long) override;
    void didSelectItemAtIndexPath(platform::ui::CollectionView&, const platform::ui::IndexPath&) override;

    // The title of the "Albums" texts of the running edition.
    static std::string albumsTitle();

private:
    std::vector<std::shared_ptr<AlbumListItemModel>> albums_;
    std::shared_ptr<platform::ui::CollectionView> grid_;
};

}  // namespace quv
