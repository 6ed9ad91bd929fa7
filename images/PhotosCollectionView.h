#pragma once
// The strip of attached photos under a composing screen's text: equal tiles
// in rows that wrap, with the strip's height following them. An add tile
// after the last photo (or, while the strip is empty, a camera button)
// offers the camera or the multi-photo picker; a long press on a photo, or
// the small delete button each photo carries in one mode, removes it; a tap
// opens the zooming viewer over copies of the tiles, whose top bar can
// delete as well. The holding screen presents the camera and the choice
// sheet and hears after every layout, so that it can move the views below
// and copy `resultPhotos`. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "images/BaseImageViewer.h"
#include "images/ImagePickerModels.h"
#include "images/PhotoItem.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class GestureRecognizer;
class ImageView;
class ViewController;
}  // namespace platform::ui

namespace quv {

class NbImagePickerViewController;
class PhotosCollectionView;
class PictureSource;

// Both methods are optional; the holder is a screen that derives from this.
class PhotosCollectionViewDelegate {
public:
    virtual ~PhotosCollectionViewDelegate() = default;
    virtual void completeUpdateUI(PhotosCollectionView&) {}
    virtual void dismissCurrentViewKeyboard() {}
};

class PhotosCollectionView : public platform::ui::View, public BaseImageViewerDelegate {
public:
    static constexpr int64_t kDeleteTagOffset = 900011;
    static constexpr int64_t kAddTileTag = -9214;
    static constexpr double kSharedDeleteSide = 44;
    static constexpr double kTileDeleteSide = 20;
    static constexpr double kCameraLongSide = 1000;
    static constexpr const char* kSheetTitle = "选择资源图片";
    static constexpr const char* kCameraSettings = "prefs:root=CAMERA";

    PhotosCollectionView(const platform::ui::Rect& frame, double padding, platform::ui::Size photoSize, bool isEdit,
                         bool isAddIcon);
    PhotosCollectionView(const platform::ui::Rect& frame, double padding, platform::ui::Size photoSize, bool isEdit,
                         bool showDelImmedi, bool isAddIcon);

    // The holder: a screen deriving from PhotosCollectionViewDelegate.
    std::weak_ptr<platform::ui::ViewController> viewControllerDelegate;
    void setViewControllerDelegate(std::weak_ptr<platform::ui::ViewController> holder) {
        viewControllerDelegate = std::move(holder);
    }
    int64_t maxShowPhoto = 0;
    void setMaxShowPhoto(int64_t max) { maxShowPhoto = max; }
    bool isShowNavigationBar = false;
    void setIsShowNavigationBar(bool show) { isShowNavigationBar = show; }

    double padding() const { return padding_; }
    platform::ui::Size photoSize() const { return photoSize_; }
    bool isEdit() const { return isEdit_; }
    bool isShowDel() const { return isShowDel_; }
    bool isAddIcon() const { return isAddIcon_; }

    const std::vector<PhotoItem>& dataSource() const { return dataSource_; }
    const std::vector<PhotoItem>& resultPhotos() const { return resultPhotos_; }
    void setResultPhotos(std::vector<PhotoItem> photos);
    void setDataSource(std::vector<PhotoItem> photos);

    std::shared_ptr<platform::ui::Button> cameraButton() const { return cameraButton_; }
    std::shared_ptr<platform::ui::Button> delButton() const { return delButton_; }

    void setUpView();
    void addImageTap();
    void capturePhotoFromCamera();
    void capturePhotoFromAlbum();
    void imgViewTap(platform::ui::GestureRecognizer& recognizer);
    void longTap(platform::ui::GestureRecognizer& recognizer);
    void showDelButton(const platform::ui::View& tile);
    void delBtnClicked(platform::ui::Control& button);

    // What the multi-photo picker picked: prepared under a spinner and added, in the order picked.
    void SelectImagesFromSysAblum(NbImagePickerViewController& picker, std::vector<AssetModelPtr> arrayOfAsset,
                                  bool isSyncClassAlbum, bool isOriginal);
    // As the viewer's delegate.
    void delBtnClicked(BaseImageViewer& viewer, int64_t index) override;

private:
    void initUI();
    PictureSource& pictureSource();
    std::shared_ptr<PhotosCollectionView> self();
    std::shared_ptr<PhotosCollectionViewDelegate> holder() const;
    void removeAt(size_t index);

    std::vector<PhotoItem> dataSource_;
    std::vector<PhotoItem> resultPhotos_;
    double padding_ = 0;
    platform::ui::Size photoSize_;
    bool isEdit_ = false;
    bool isShowDel_ = false;
    bool isAddIcon_ = false;
    std::shared_ptr<platform::ui::Button> cameraButton_;
    std::shared_ptr<platform::ui::Button> delButton_;
    std::shared_ptr<PictureSource> pictureSource_;
};

}  // namespace quv
