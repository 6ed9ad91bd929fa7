// The pictures and the voice clip of the homework publishing form: the
// tool bar's picture button with the camera and the library picker, the
// picture grid, the clip the hold-to-talk button records and the attached
// clip's view.

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "homework/HomeworkModels.h"
#include "homework/PublishHomeworkViewController.h"
#include "images/CameraCapture.h"
#include "images/PicturePreparation.h"
#include "platform/ui/Image.h"

using platform::ui::View;

namespace quv {

// ---- Pictures ----

void PublishHomeworkViewController::choosePicture() {
    hideKeyboard();
    if (imagesArray_.size() >= kMostPictures) {
        BaseHelperPrompts::showProgressHudWithText(kThreePicturesText);
        return;
    }
    CameraCapture::showSourceSheet(*view(), {.tag = kPictureSheetTag},
                                   weakly(&PublishHomeworkViewController::capturePhotoFromCamera),
                                   weakly(&PublishHomeworkViewController::capturePhotoFromAlbum));
}

void PublishHomeworkViewController::clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) {
    if (buttonIndex == sheet.cancelButtonIndex() || buttonIndex < 0) return;
    const auto title = sheet.buttonTitleAtIndex(buttonIndex);
    if (!title) return;
    if (sheet.tag() == kSignatureSheetTag && inscriberView_) {
        signText_ = *title;
        inscriberView_->updateViewSigner(*title);
    } else if (sheet.tag() == kSendMethodSheetTag && sendMethodView_) {
        sendMethodView_->updateViewSigner(*title);
    }
}

void PublishHomeworkViewController::capturePhotoFromCamera() {
    if (!CameraCapture::mayOpenCamera({.device = CameraCapture::Gate::Device::Rear, .unavailableOkIsCancel = true}))
        return;
    presentViewController(CameraCapture::cameraPicker(asDelegate<platform::ImagePickerControllerDelegate>()), true);
}

void PublishHomeworkViewController::didFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                                                  const platform::MediaInfo& info) {
    auto taken = CameraCapture::takenPicture(info, CameraCapture::Finish::Upright);
    if (taken && imagesArray_.size() < kMostPictures) attachPictures({taken});
    picker.dismissViewController(true);
}

void PublishHomeworkViewController::imagePickerControllerDidCancel(platform::ImagePickerController& picker) {
    picker.dismissViewController(true);
}

void PublishHomeworkViewController::capturePhotoFromAlbum() {
    NbImagePicker::showFor(static_cast<int64_t>(kMostPictures - std::min(kMostPictures, imagesArray_.size())),
                           asDelegate<NbImagePickerViewControllerDelegate>());
}

void PublishHomeworkViewController::SelectImagesFromSysAblum(NbImagePickerViewController&,
                                                             std::vector<AssetModelPtr> arrayOfAsset, bool,
                                                             bool isOriginal) {
    if (arrayOfAsset.empty()) return;
    // Attached in the order picked, whichever converts first.
    PicturePreparation::prepareLibraryItems(
        arrayOfAsset, isOriginal,
        whileShown([this](const PicturePreparation::Pictures& pictures) { attachPictures(pictures); }));
}

void PublishHomeworkViewController::attachPictures(const std::vector<std::shared_ptr<platform::ui::Image>>& pictures) {
    std::vector<PhotoItem> added;
    for (const auto& picture : pictures) {
        if (!picture || imagesArray_.size() >= kMostPictures) continue;
        imagesArray_.push_back(picture);
        added.push_back(PhotoItem(picture));
    }
    if (added.empty()) return;
    photoGrid_->insertPhotosWithArray(added);
    updateContentSize();
}

void PublishHomeworkViewController::gridViewDidDeleteImageIndex(PhotosGridView&, uint64_t index) {
    if (index >= imagesArray_.size()) return;
    imagesArray_.erase(imagesArray_.begin() + static_cast<std::ptrdiff_t>(index));
    if (imagesArray_.empty()) updateContentSize();
}

// ---- Voice clip ----

void PublishHomeworkViewController::clipRecorded(const std::shared_ptr<AudioParams>& clip) {
    createCustomRecordView(clip);
    audios_.push_back(clip);
    updateContentSize();
}

void PublishHomeworkViewController::createCustomRecordView(const std::shared_ptr<AudioParams>& clip) {
    if (!clip) return;
    if (clipView_) clipView_->removeFromSuperview();
    const double top = imagesArray_.empty() ? lastSeparator().frame().maxY() + 10 : photoGrid_->frame().maxY() + 10;
    clipView_ = View::make<RecordCustomView>(clip, platform::ui::Rect(10, top, 120, 30));
    clipView_->setCanEdit(true);
    clipView_->setDelegate(asDelegate<RecordCustomViewDelegate>());
    scrollView_->addSubview(clipView_);
}

void PublishHomeworkViewController::recordView(RecordCustomView&, const std::shared_ptr<Model>& clip) {
    if (isDrafts && homeworkDraftRow) homeworkDraftRow->audios.clear();
    std::erase_if(audios_, [&](const auto& each) { return each == clip; });
    if (!clip) audios_.clear();
    clipView_.reset();
    updateContentSize();
}

}  // namespace quv
