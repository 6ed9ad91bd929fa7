#pragma once
// The desk "书桌", the root screen of the first tab: one table of three rows
// under a person-centre button that toggles the drawer (the desk hides its
// navigation bar; the screens pushed from it show theirs):
//   0  the banner advertisements of place 1 (when there are any) above the
//      week bar of the school term ("%ld/%ld周", filled over one second each
//      time the desk shows; a tap opens the term setting behind the login);
//   1  the grid of the role's function tiles (5 columns), ending in "更多";
//   2  the newest four photos of the class album ("成长瞬间").
// Sign-in, sign-out and a change of role (sign-out then sign-in) rebuild the
// tiles, banners, photos and week; a published album picture
// ("cn.nerbo.quv.publicPicture") reloads the photos; a changed choice of
// functions ("KNotifyMoreFunctionChange") only the tile row. The first frame
// waits for no reply: the tiles come from the stored lists and the week
// from the stored term record.
//
// A tile opens its function by its title (DeskMainViewControllerTiles.cpp):
// learning apps and "Scivora" at once, every other title behind the login
// gate; screens of other features by name. The camera button and the photos
// lead to the class album: a teacher to the album list, anyone else takes
// or picks pictures for the upload screen or opens the class album
// (DeskMainViewControllerCapture.cpp). Main thread, but for the preparation
// of taken and picked pictures.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "desk/DCollectionView.h"
#include "desk/DeskGrowphotosView.h"
#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Button;
class Image;
}  // namespace platform::ui

namespace quv {

class PictureSource;

class ADModel;
class ADScrollView;
class AlbumPhotoModel;
class CPRecommandType;
class WeekProgressView;

class DeskMainViewController : public BaseTableViewLogicViewController,
                               public platform::ui::TableViewDataSource,
                               public platform::ui::TableViewDelegate,
                               public DCollectionViewDelegate,
                               public DeskGrowphotosViewDelegate {
public:
    static constexpr const char* kClassName = "DeskMainViewController";
    static constexpr const char* kTitle = "书桌";
    static constexpr const char* kPersonCenterImage = "desk_personCenter";
    static constexpr const char* kLevelKey = "LevelFor_DeskMainViewController";
    // Posted by the album's upload screen after new pictures went up.
    static constexpr const char* kPublicPictureNotification = "cn.nerbo.quv.publicPicture";
    static constexpr int64_t kBannerPlace = 1;
    static constexpr double kBannerSeconds = 5;
    static constexpr double kWeekBarHeight = 34;
    static constexpr double kDefaultTotalWeeks = 25;
    static constexpr int64_t kPhotoCount = 4;
    static constexpr const char* kNoClassGroupText = "请到通讯录加载最新的通讯录信息";
    static constexpr const char* kPhotoSheetTitle = "选择资源图片";
    static constexpr const char* kClassAlbumTitle = "班级相册";
    static constexpr int64_t kMostPickedPhotos = 9;
    // The hand-over kind of uploadPhotosViewController: 1 thumbnails, any other originals.
    static constexpr int64_t kHandOverThumbnails = 1;
    static constexpr int64_t kHandOverOriginals = 2;

    DeskMainViewController();
    ~DeskMainViewController() override;

    // The grid's item size for the screen's current mode (the more-functions screen uses it too).
    static platform::ui::Size deskItemSize();
    // The banner's height for the screen width: W x 306 / 640.
    static double bannerHeight();

    // ---- Life cycle ---------------------------------------------------------------------
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void configTableView();
    void configNavigItem();
    void registerNotify();

    // ---- Data ---------------------------------------------------------------------------
    void initCollectDataSource();
    void getAdScrollViewDataSource();
    void getGridViewDataSource();
    void initWeekDate();
    void setProgressVal();
    void loginSuccess(const platform::Notification& notification) override;
    void logoutSuccess(const platform::Notification& notification);
    void functionListChange();

    const std::vector<std::shared_ptr<ADModel>>& advImgNameList() const { return advImgNameList_; }
    std::shared_ptr<ADModel> currentAdvModel() const { return currentAdvModel_; }
    const std::vector<std::shared_ptr<Model>>& functionArray() const { return functionArray_; }
    const std::vector<std::shared_ptr<AlbumPhotoModel>>& gridViewDataSource() const { return gridViewDataSource_; }
    const std::vector<std::shared_ptr<platform::ui::Image>>& photoImages() const { return photoImages_; }
    const std::vector<std::shared_ptr<CPRecommandType>>& cpBannerArray() const { return cpBannerArray_; }

    double startWeek() const { return startWeek_; }
    void setStartWeek(double week) { startWeek_ = week; }
    double totalWeek() const { return totalWeek_; }
    // The term screen hands back its number of weeks.
    virtual void setTotalWeek(double weeks) { totalWeek_ = weeks; }

    // The row views, made on first use and kept.
    std::shared_ptr<ADScrollView> adScrollView();
    std::shared_ptr<WeekProgressView> blackboradView();
    std::shared_ptr<DCollectionView> collectionView();
    std::shared_ptr<DeskGrowphotosView> bottomPhotoView();
    std::shared_ptr<platform::ui::Button> personCenterButton() const { return personCenter_; }

    // ---- Actions ------------------------------------------------------------------------
    void leftMenuBtnClicked();
    void navigationToWebVC(long index);
    void rightSetting();

    // ---- Tiles (DeskMainViewControllerTiles.cpp) -----------------------------------------
    void collectionViewDidClicked(platform::ui::CollectionView& collectionView, long clickedIndex) override;
    void navigationToHomeworkMainVC();
    void navigationToSMSContainerVC();
    void navigationToClassNotice(const std::string& title);
    void navigationToClassAlbumListVC();
    void navigationToAttendanceMianViewController();
    void navigationToGrowupTree();
    void navigationToWhereisChildern();
    // The address the child-location tile opens for the current role.
    static std::string whereIsChildAddress();
    // The pages of the tiles for the current role.
    static std::string teachingVideoAddress();
    static std::string timetableAddress();
    static std::string growTreeAddress(int64_t isShowGrowTree);
    // Actions that no button of this edition reaches.
    void rightBtnAction(int64_t tag);
    void navigationToMessageMainVC(const std::string& text);
    void studyBtnClicked(long tag);
    void kaoQingBtnClicked();
    void onlineVideoBtnClicked();
    void getCPBanners();

    // ---- Photos (DeskMainViewControllerCapture.cpp) --------------------------------------
    void cameraButtonClicked(platform::ui::Button& button) override;
    void imageViewClicked() override;
    void actionSheetClickedButtonAtIndex(long index);
    void capturePhotoFromCamera();
    void capturePhotoFromAlbum();
    void uploadPhotosViewController(const std::vector<std::shared_ptr<platform::ui::Image>>& pictures, int64_t type);

    // ---- Table ----------------------------------------------------------------------------
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;

private:
    PictureSource& pictureSource();
    // Runs the action after the login gate and the level check.
    void behindGates(std::function<void()> action);
    bool passesLevelCheck();
    void openByName(const std::string& className, const std::function<void(platform::ui::ViewController&)>& setUp = {});
    void route(const std::string& name);
    void openBrowser(const std::string& url, uint64_t webViewType, const std::optional<std::string>& forceTitle,
                     bool isSaveCookie);
    void openTileWithTitle(const std::string& title);
    // The role's tiles, without those whose screen this client does not have.
    static std::vector<std::shared_ptr<Model>> shownTiles();
    void reloadTileRow();

    std::vector<std::shared_ptr<ADModel>> advImgNameList_;
    std::shared_ptr<ADModel> currentAdvModel_;
    std::vector<std::shared_ptr<Model>> functionArray_;
    std::vector<std::shared_ptr<AlbumPhotoModel>> gridViewDataSource_;
    std::vector<std::shared_ptr<platform::ui::Image>> photoImages_;
    std::shared_ptr<PictureSource> pictureSource_;
    std::vector<std::shared_ptr<CPRecommandType>> cpBannerArray_;
    double startWeek_ = 0;
    double totalWeek_ = 0;

    std::shared_ptr<ADScrollView> adScrollView_;
    std::shared_ptr<WeekProgressView> blackboradView_;
    std::shared_ptr<DCollectionView> collectionView_;
    std::shared_ptr<DeskGrowphotosView> bottomPhotoView_;
    std::shared_ptr<platform::ui::Button> personCenter_;
};

}  // namespace quv
