// The group-message composer's attachments: up to nine pictures from the
// camera or the library through the camera and picture kits, and one voice
// clip through the clip kit, with the clip's view.
#include "data/AttachmentModels.h"
#include "images/CameraCapture.h"
#include "images/NbImagePickerViewControllerDelegate.h"
#include "images/PicturePreparation.h"
#include "messages/SendNewMessageViewController.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

namespace quv {

using platform::ui::Rect;
using platform::ui::View;

// ---- Pictures ----

void SendNewMessageViewController::choosePicture() {
    dismissKeyboard();
    if (images_.size() >= kMostPictures) {
        showAlertWithOneButton(kTooManyPicturesText);
        return;
    }
    CameraCapture::showSourceSheet(*view(), {.tag = kPictureSheetTag, .cameraFirstAsDestructive = true},
                                   weakly(&SendNewMessageViewController::capturePhotoFromCamera),
                                   weakly(&SendNewMessageViewController::capturePhotoFromAlbum));
}

void SendNewMessageViewController::capturePhotoFromCamera() {
    if (!CameraCapture::mayOpenCamera()) return;
    presentViewController(CameraCapture::cameraPicker(asDelegate<platform::ImagePickerControllerDelegate>()), true);
}

void SendNewMessageViewController::didFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                                                 const platform::MediaInfo& info) {
    if (auto taken = CameraCapture::takenPicture(info, CameraCapture::Finish::Upright)) attachPictures({taken});
    picker.dismissViewController(true);
}

void SendNewMessageViewController::imagePickerControllerDidCancel(platform::ImagePickerController& picker) {
    picker.dismissViewController(true);
}

void SendNewMessageViewController::capturePhotoFromAlbum() {
    NbImagePicker::showFor(static_cast<int64_t>(kMostPictures) - static_cast<int64_t>(images_.size()),
                           asDelegate<NbImagePickerViewControllerDelegate>());
}

void SendNewMessageViewController::SelectImagesFromSysAblum(NbImagePickerViewController&,
                                                            std::vector<AssetModelPtr> arrayOfAsset, bool,
                                                            bool isOriginal) {
    if (arrayOfAsset.empty()) return;
    PicturePreparation::prepareLibraryItems(
        arrayOfAsset, isOriginal,
        whileShown([this](const PicturePreparation::Pictures& pictures) { attachPictures(pictures); }));
}

void SendNewMessageViewController::attachPictures(const ImageList& pictures) {
    std::vector<PhotoItem> added;
    for (const auto& picture : pictures) {
        if (!picture || images_.size() >= kMostPictures) continue;
        images_.push_back(picture);
        added.emplace_back(picture);
    }
    if (added.empty()) return;
    photosGrid_->insertPhotosWithArray(added);
    layoutForm(false);
}

void SendNewMessageViewController::gridViewDidDeleteImageIndex(PhotosGridView&, uint64_t index) {
    if (index < images_.size()) images_.erase(images_.begin() + static_cast<std::ptrdiff_t>(index));
}

void SendNewMessageViewController::gridViewFrameDidChange(PhotosGridView&) {
    placeClipView(true);
}

// ---- Voice ----

void SendNewMessageViewController::clipRecorded(const std::shared_ptr<AudioParams>& clip) {
    audios_.push_back(clip);
    clipView_ = View::make<RecordCustomView>(clip, Rect(10, 0, 120, 30));
    clipView_->setCanEdit(true);
    clipView_->setDelegate(asDelegate<RecordCustomViewDelegate>());
    form_->addSubview(clipView_);
    placeClipView(false);
}

void SendNewMessageViewController::placeClipView(bool animated) {
    if (!clipView_) return;
    layoutForm(animated);
}

void SendNewMessageViewController::recordView(RecordCustomView& view, const std::shared_ptr<Model>& clip) {
    audios_.erase(std::remove_if(audios_.begin(), audios_.end(),
                                 [&clip](const std::shared_ptr<AudioParams>& each) {
                                     return std::static_pointer_cast<Model>(each) == clip;
                                 }),
                  audios_.end());
    if (clipView_.get() == &view) clipView_.reset();
    layoutForm(false);
}

}  // namespace quv
