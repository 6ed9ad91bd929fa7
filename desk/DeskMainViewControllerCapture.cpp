// The desk's photo row: the camera button and the photos lead a teacher to
// the class albums and let anyone else take or pick pictures for the class
// album's upload screen, or open the class album.
#include "desk/DeskMainViewController.h"
#include "helpers/BaseHelperPrompts.h"
#include "images/CameraCapture.h"
#include "images/PicturePreparation.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "session/QuvGlobal.h"
#include "session/RoleModel.h"
#include "shell/RouteHelper.h"

namespace quv {

namespace {

int64_t currentClassId() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return role ? role->classId : 0;
}

}  // namespace

void DeskMainViewController::cameraButtonClicked(platform::ui::Button&) {
    behindGates([this] {
        if (QuvGlobal::sharedQuvGlobal()->isTeacher()) return navigationToClassAlbumListVC();
        auto sheet = platform::ui::View::make<platform::ui::ActionSheet>(
            std::string(kPhotoSheetTitle), std::weak_ptr<platform::ui::ActionSheetDelegate>(), std::string("取消"),
            std::nullopt, std::vector<std::string>{"拍照", "相册"});
        sheet->handler = whileShown([this](platform::ui::ActionSheet& shown, long index) {
            actionSheetClickedButtonAtIndex(index - shown.firstOtherButtonIndex());
        });
        sheet->showInView(*view());
    });
}

void DeskMainViewController::actionSheetClickedButtonAtIndex(long index) {
    if (index == 0) capturePhotoFromCamera();
    if (index == 1) capturePhotoFromAlbum();
}

void DeskMainViewController::imageViewClicked() {
    behindGates([this] {
        if (QuvGlobal::sharedQuvGlobal()->isTeacher()) return navigationToClassAlbumListVC();
        RouteHelper::navigationToVCWithSelf(sharedController(), "ClassAlbumDetailViewController",
                                            [](RouteParameters& p) {
                                                p["title"] = std::string(kClassAlbumTitle);
                                                p["requestClassId"] = currentClassId();
                                                p["pusMarkViewControllerType"] = int64_t{1};
                                            });
    });
}

// ---- The camera ----

void DeskMainViewController::capturePhotoFromCamera() {
    if (!CameraCapture::mayOpenCamera()) return;
    auto picker = CameraCapture::cameraPicker(asDelegate<platform::ImagePickerControllerDelegate>());
    std::shared_ptr<platform::ui::ViewController> presenter = sharedController();
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!role || role->roleType != 1) {
        if (auto root = getTopViewControllerInKeyWindow()) presenter = root;
    }
    presenter->presentViewController(picker, true);
}

void DeskMainViewController::didFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                                           const platform::MediaInfo& info) {
    std::shared_ptr<platform::ui::Image> taken = CameraCapture::originalPicture(info);
    auto weakPicker = std::weak_ptr<platform::ui::ViewController>(picker.sharedController());
    PicturePreparation::prepareCameraPicture(
        taken, whileShown([this, weakPicker](std::shared_ptr<platform::ui::Image> picture) {
            photoImages_.clear();
            if (picture) photoImages_.push_back(picture);
            auto handOver = whileShown([this] { uploadPhotosViewController(photoImages_, kHandOverOriginals); });
            if (auto shown = weakPicker.lock()) {
                shown->dismissViewController(true, handOver);
            } else {
                handOver();
            }
        }));
}

void DeskMainViewController::imagePickerControllerDidCancel(platform::ImagePickerController& picker) {
    picker.dismissViewController(true);
}

// ---- The photo library ----

void DeskMainViewController::capturePhotoFromAlbum() {
    photoImages_.clear();
    NbImagePicker::showFor(kMostPickedPhotos - static_cast<int64_t>(photoImages_.size()),
                           asDelegate<NbImagePickerViewControllerDelegate>());
}

void DeskMainViewController::SelectImagesFromSysAblum(NbImagePickerViewController&,
                                                      std::vector<AssetModelPtr> arrayOfAsset, bool, bool isOriginal) {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    PicturePreparation::prepareLibraryItems(
        arrayOfAsset, isOriginal, whileShown([this](std::vector<std::shared_ptr<platform::ui::Image>> pictures) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            uploadPhotosViewController(pictures, kHandOverOriginals);
        }));
}

// ---- The hand-over ----

void DeskMainViewController::uploadPhotosViewController(
    const std::vector<std::shared_ptr<platform::ui::Image>>& pictures, int64_t type) {
    const std::vector<std::shared_ptr<platform::ui::Image>> copy = pictures;
    RouteHelper::navigationToVCWithSelf(
        sharedController(), "UploadPhotosViewController", [&copy, type](RouteParameters& p) {
            p[type == kHandOverThumbnails ? "arrayOfThumbnail" : "arrayOfOriginal"] = copy;
            p["requrestClassId"] = currentClassId();
        });
    photoImages_.clear();
}

}  // namespace quv
