#pragma once
// One class's album: under the navigation bar a bar of coloured category
// buttons with their photo counts (this edition: "全部" and "我的"; the
// "QuvKesmar" edition adds the students' category), below it one list at a
// time: all photos of the class by day, the persons' albums of the class,
// or the user's own photos by day. A list loads the first time it is shown.
// The camera button offers a picture from the camera or up to 9 from the
// photo library for the upload screen; the menu button slides the side menu
// (comments on and likes of the user's photos) in over 0.4 of the width.
// A photo of a day opens the photo viewer at that photo; a person's album
// opens the viewer on that person's photos.
//
// Other screens come back here after a deletion or an upload and call
// requestTopCount and requestUpdateAlbumList before it reappears; a photo
// deleted elsewhere ("com.nerbo.quv.deletePhoto") makes the next
// requestUpdateAlbumList reload both photo lists. Main thread only; the
// route "ClassAlbumDetailViewController" sets "title",
// "pusMarkViewControllerType" and "requestClassId".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "albums/AlbumLook.h"
#include "albums/AlbumPhotoLists.h"
#include "albums/SideMenu.h"
#include "albums/StudentPhotoCollectionViewController.h"
#include "platform/ui/AlertView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class Image;
}  // namespace platform::ui

namespace quv {

class PictureSource;

class AlbumCategoryInfoModel;
class RightSideMoreTableViewController;

// One category button of the bar.
struct AlbumCountInfo {
    std::string title;
    int64_t count = 0;
    int64_t type = 0;  // 0 all photos, 1 the persons' albums, 2 own photos
};

class ColorfulButtonDelegate {
public:
    virtual ~ColorfulButtonDelegate() = default;
    virtual void didSelectButtonWithType(int64_t type) = 0;
};

// The bar of category buttons: two lines "title\ncount", the type's colour
// for the title and white when selected (on the type's colour).
class ColourfulButtonView : public platform::ui::View {
public:
    static constexpr int64_t kTagBase = 100;

    ColourfulButtonView(const platform::ui::Rect& frame, std::vector<AlbumCountInfo> list);
    // Builds the buttons (once owned).
    void build();

    std::weak_ptr<ColorfulButtonDelegate> delegate;
    const std::vector<AlbumCountInfo>& dataList() const { return dataList_; }
    const std::vector<std::shared_ptr<platform::ui::Button>>& buttonList() const { return buttons_; }
    int64_t currentIndex() const { return currentIndex_; }

    // Selects the button at the position without telling the delegate.
    void setupDefaultButtonAtIndex(int64_t index);
    // The count shown on the button of the type (nothing without such a button).
    void updateColorfulButtonType(int64_t type, int64_t count);

private:
    void tapped(size_t index);
    void dimAllButtonsExcept(size_t index);

    std::vector<AlbumCountInfo> dataList_;
    std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
    int64_t currentIndex_ = 0;
};

class ClassAlbumDetailViewController : public BaseViewController,
                                       public ColorfulButtonDelegate,
                                       public AlbumPhotoListDelegate,
                                       public StudentPhotoCollectionViewDelegate,
                                       public SideViewControllerDelegate {
public:
    static constexpr const char* kClassName = "ClassAlbumDetailViewController";
    static constexpr const char* kSheetTitle = "选择资源图片";
    static constexpr int64_t kMostPickedPhotos = 9;
    static constexpr const char* kLevelFunction = "LevelFor_LimiteDoperate";

    ClassAlbumDetailViewController();

    int64_t requestClassId = 0;
    // Which kind of screen opened this one (recorded only).
    int64_t pusMarkViewControllerType = 0;

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;

    // The category counts (10052); the bar keeps its counts on a failure.
    void requestTopCount();
    // Reloads what the last change touched (both photo lists after a deletion elsewhere).
    void requestUpdateAlbumList();
    void loadClassAlbumPhotoDefaultRequest();
    void loadMyselfAlbumPhotoDefaultRequest();
    // Pushes the upload screen with the pictures (type 1: as its thumbnails).
    void uploadPhotosViewController(const std::vector<std::shared_ptr<platform::ui::Image>>& pictures, int64_t type);
    void cameraAction();
    void rightButtonAction();

    // ---- What the screen shows ---------------------------------------------------------------
    const std::vector<AlbumCountInfo>& topButtonList() const { return topButtonList_; }
    std::shared_ptr<ColourfulButtonView> topButtonView();
    std::shared_ptr<AllClassPhotoTableView> classTableView() const { return classTableView_; }
    std::shared_ptr<MyselfAlbumTableView> myselfAlbumTableView() const { return myselfAlbumTableView_; }
    std::shared_ptr<StudentPhotoCollectionViewController> studentCollectionView() const { return studentGrid_; }
    std::shared_ptr<RightSideMoreTableViewController> rightSideMoreController();
    std::shared_ptr<SideMenuPanel> sidePanel() const { return sidePanel_; }
    int64_t currentViewFlag() const { return currentViewFlag_; }
    bool shouldUpdate() const { return shouldUpdate_; }
    std::shared_ptr<platform::ui::Button> cameraButton();
    std::shared_ptr<platform::ui::Button> rightMenuBtn();

    // ---- Delegates ---------------------------------------------------------------------------
    void didSelectButtonWithType(int64_t type) override;
    void didSelectPhoto(const std::shared_ptr<PhotoListByDateModel>& day, int64_t albumType,
                        int64_t photoIndex) override;
    void tryAgain() override { requestTopCount(); }
    void didSelectCollecttionCellWithIndex(const std::shared_ptr<AlbumListItemModel>& album) override;
    void sidePushViewController(const std::shared_ptr<platform::ui::ViewController>& screen, bool animated) override;

private:
    PictureSource& pictureSource();
    void takePicture();
    void pickFromLibrary();
    void jumpaAlbumDetailsToPhotoDetailViewConreoller(const std::shared_ptr<PhotoListByDateModel>& day,
                                                      int64_t albumType, int64_t photoIndex);
    void applyCounts(const AlbumCategoryInfoModel& counts);
    void showList(int64_t type);

    AlbumLook look_;
    std::vector<AlbumCountInfo> topButtonList_;
    std::shared_ptr<ColourfulButtonView> topButtonView_;
    std::shared_ptr<AllClassPhotoTableView> classTableView_;
    std::shared_ptr<MyselfAlbumTableView> myselfAlbumTableView_;
    std::shared_ptr<StudentPhotoCollectionViewController> studentGrid_;
    std::shared_ptr<RightSideMoreTableViewController> sideMenu_;
    std::shared_ptr<SideMenuPanel> sidePanel_;
    std::shared_ptr<platform::ui::Button> cameraButton_;
    std::shared_ptr<platform::ui::Button> rightMenuBtn_;
    std::vector<std::shared_ptr<platform::ui::Image>> photoImages_;
    std::shared_ptr<PictureSource> pictureSource_;
    int64_t currentViewFlag_ = 0;
    bool shouldUpdate_ = false;
};

}  // namespace quv
