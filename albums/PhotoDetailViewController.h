#pragma once
// The photo viewer of the class album: the photos of one list in a
// horizontal pager of zoomable pages (only the visible pages exist, with a
// pool of at most two for reuse), the counter "3/12" in the navigation bar,
// a strip of thumbnails that a single tap on a photo shows and hides, and
// the tool bar (description, publisher, like and comment counts; like,
// comment, share, edit, delete). Modes: 0 the class's photos of a day, 1 a
// person's photos (80 a page), 2 the user's own photos of a day or one photo
// from the interactions list.
//
// At every stop the current photo's details are asked for (the previous
// request cancelled): the cached row shows at once, the fresh one after it.
// Edit and delete are enabled only on the role's own photos. After a
// deletion the viewer moves to the neighbour, or back to the class album
// (which reloads its counts and list) when none is left; the back button
// then also returns to the class album. Sharing goes through the sharing
// helper; the growth-tree button (parents, in the editions that collect)
// files the photo in the chosen category. Main thread only.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "albums/AlbumLook.h"
#include "albums/PhotoDatailView.h"
#include "albums/PhotoToolBars.h"
#include "albums/ShareMessagePopView.h"
#include "logic-bases/BaseLogicViewController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ScrollView.h"
#include "views/alerts/TzAlertView.h"
#include "views/popups/FavoriteGrowingTreeView.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

class AlbumPhotoModel;
class HttpOperation;
class PhotoListByDateModel;
class PhotoListByDateParams;
class PhotoListByUserParams;

class PhotoDetailViewController : public BaseLogicViewController,
                                  public BottomToolBarViewDelegate,
                                  public PhotoDatailViewDelegate,
                                  public FavoriteGrowingTreeViewDelegate,
                                  public ShareMessagePopViewDelegate,
                                  public platform::ui::CollectionViewDataSource,
                                  public platform::ui::CollectionViewDelegate {
public:
    static constexpr const char* kClassName = "PhotoDetailViewController";
    static constexpr int64_t kPagerTag = 101;
    static constexpr int64_t kPageTagBase = 1000;
    static constexpr int64_t kDeleteAlertTag = 10001;
    static constexpr size_t kPoolSize = 2;
    static constexpr int64_t kPersonPageSize = 80;
    static constexpr const char* kDeleteQuestion = "你确定要删除照片吗？";
    static constexpr const char* kCollectedText = "已经添加成功，你可以去成长树查看了";
    static constexpr const char* kSharedText = "分享成功";
    static constexpr const char* kLevelFunction = "LevelFor_LimiteDoperate";

    PhotoDetailViewController();

    int64_t albumButtonType = 0;
    int64_t pageCount = 0;
    int64_t requestClassId = 0;
    int64_t requestViewUserId = 0;
    int32_t currUserType = 0;
    bool isEditing = false;
    // Hidden by the interactions list.
    bool hidesIndexLabel = false;

    // The position of the current photo; scrolls the pager there once loaded.
    int64_t currentPhotoIndex() const { return currentPhotoIndex_; }
    void setCurrentPhotoIndex(int64_t index);
    // A day's photos: their count, a copy of the list and the day for reloads.
    void updateCurrentAlbumData(const std::shared_ptr<PhotoListByDateModel>& day);

    std::vector<std::shared_ptr<AlbumPhotoModel>>& photoDataSource() { return photos_; }
    std::shared_ptr<PhotoListByDateParams> requestPhotoListByDateParams();
    std::shared_ptr<PhotoListByUserParams> userParams();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // ---- What the screen shows ------------------------------------------------------------
    std::shared_ptr<platform::ui::Label> indexLabel();
    std::shared_ptr<platform::ui::Button> rightCollectBtn();
    std::shared_ptr<BottomToolBarView> bottomToolView();
    std::shared_ptr<platform::ui::CollectionView> smallPhotoCollectionView() const { return strip_; }
    std::shared_ptr<platform::ui::ScrollView> pager() const { return pager_; }
    bool isStripShown() const { return stripShown_; }
    // The pages on the pager, by position, and the pool's size.
    std::vector<int64_t> shownPositions() const;
    size_t poolSize() const { return pool_.size(); }

    // ---- Steps -----------------------------------------------------------------------------
    void createScrollView();
    void showPhotos();
    void updateRightPageState();
    void moveScrolViewWithIndex(int64_t index);
    void requestSelectedPhotoDetails(int64_t index);
    void updateBottomBarEditable(int64_t index);
    void sendLikePhotoRequest(bool like);
    void deleteSelectedAlbum();
    void popToClassAlbumDetailViewController();
    void share(const std::shared_ptr<AlbumPhotoModel>& photo);
    void rightCollectButtonAction();
    void loadMorePhotoListByPage();
    void loadMyPhotoListMoreData();
    void loadStudentPhotoListByrelationId();

    // ---- Delegates -------------------------------------------------------------------------
    void didTouchButtonWithIndex(int64_t index) override;
    void photoViewShowSimImage() override;
    void favoriteGrowingTreeMutipleBoxData(int64_t tagId) override;
    void didSelectedButtonWithIndex(int64_t index) override;
    void alertView(TzAlertView& alert, int64_t index) override;

    long numberOfItemsInSection(platform::ui::CollectionView&, long) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(platform::ui::CollectionView&,
                                                                             const platform::ui::IndexPath&) override;
    void didSelectItemAtIndexPath(platform::ui::CollectionView&, const platform::ui::IndexPath&) override;
    std::optional<platform::ui::Size> sizeForItemAtIndexPath(platform::ui::CollectionView&,
                                                             const platform::ui::IndexPath&) override;
    void scrollViewDidScroll(platform::ui::ScrollView&) override;
    void scrollViewDidEndDecelerating(platform::ui::ScrollView&) override;

private:
    void showPhotoViewAtIndex(int64_t index);
    bool isShowingPhotoViewAtIndex(int64_t index) const;
    std::shared_ptr<PhotoDatailView> dequeueReusablePhotoView();
    void loadImageNearIndex(int64_t index);
    void applyDetails(int64_t index, const std::shared_ptr<AlbumPhotoModel>& photo);
    void shareServiceTypeSinaWeibo(const std::string& text, const std::string& url);
    void updateContentSize(int64_t count);
    double pageWidth() const;
    bool openedFromInteractions() const;

    AlbumLook look_;
    int64_t currentPhotoIndex_ = 0;
    std::vector<std::shared_ptr<AlbumPhotoModel>> photos_;
    std::shared_ptr<PhotoListByDateParams> dayParams_;
    std::shared_ptr<PhotoListByUserParams> userParams_;
    std::shared_ptr<platform::ui::Label> indexLabel_;
    std::shared_ptr<platform::ui::Button> collectButton_;
    std::shared_ptr<BottomToolBarView> toolBar_;
    std::shared_ptr<platform::ui::CollectionView> strip_;
    std::shared_ptr<platform::ui::ScrollView> pager_;
    std::vector<std::shared_ptr<PhotoDatailView>> shown_;
    std::vector<std::shared_ptr<PhotoDatailView>> pool_;
    bool stripShown_ = false;
    std::shared_ptr<HttpOperation> detailsRequest_;
    // Counts the details requests; the blocks of an older one are stale.
    uint64_t detailsGeneration_ = 0;
    // The screen below this one, taken at each appearance in mode 2.
    std::weak_ptr<platform::ui::ViewController> below_;
};

}  // namespace quv
