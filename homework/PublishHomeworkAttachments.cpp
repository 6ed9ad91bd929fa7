// The pictures and the voice clip of the homework publishing form: the
// tool bar's picture button with the camera and the library picker, the
// picture grid, the hold-to-talk button with the recorder and its overlay,
// and the attached clip's view.

#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/TzImageHelper.h"
#include "homework/HomeworkModels.h"
#include "homework/PublishHomeworkViewController.h"
#include "images/CameraCapture.h"
#include "images/PicturePreparation.h"
#include "input/HoldToTalkButton.h"
#include "input/RecordView.h"
#include "platform/devices/MediaSources.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "data/AttachmentModels.h"

using platform::ui::View;

namespace quv {

namespace {

void showPublishFormAlert(const std::string& message) {
    auto alert = View::make<TzAlertView>(
        std::nullopt, message, std::weak_ptr<TzAlertViewDelegate>(),
        std::vector<ButtonDescription>{{"知道了", BaseHelperTheme::currentThemeColor()}});
    alert->show();
}

}  // namespace

// ---- Pictures ----

void PublishHomeworkViewController::choosePicture() {
    hideKeyboard();
    if (imagesArray_.size() >= kMostPictures) {
        BaseHelperPrompts::showProgressHudWithText(kThreePicturesText);
        return;
    }
    auto sheet = View::make<platform::ui::ActionSheet>(std::string("选择资源图片"),
                                                       asDelegate<platform::ui::ActionSheetDelegate>(),
                                                       std::string("取消"), std::nullopt,
                                                       std::vector<std::string>{"相机", "相册"});
    sheet->setTag(kPictureSheetTag);
    sheet->showInView(*view());
}

void PublishHomeworkViewController::clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) {
    if (buttonIndex == sheet.cancelButtonIndex() || buttonIndex < 0) return;
    const auto title = sheet.buttonTitleAtIndex(buttonIndex);
    if (sheet.tag() == kPictureSheetTag) {
        if (buttonIndex == sheet.firstOtherButtonIndex()) capturePhotoFromCamera();
        if (buttonIndex == sheet.firstOtherButtonIndex() + 1) capturePhotoFromAlbum();
        return;
    }
    if (!title) return;
    if (sheet.tag() == kSignatureSheetTag && inscriberView_) {
        signText_ = *title;
        inscriberView_->updateViewSigner(*title);
    } else if (sheet.tag() == kSendMethodSheetTag && sendMethodView_) {
        sendMethodView_->updateViewSigner(*title);
    }
}

void PublishHomeworkViewController::capturePhotoFromCamera() {
    if (!TzImageHelper::isOpenCameraPermissions()) {
        auto alert = View::make<platform::ui::AlertView>(
            std::string("提示"), std::string("请在设备的\"设置-隐私-相机\"中允许访问相机"),
            asDelegate<platform::ui::AlertViewDelegate>(), std::string("取消"), std::vector<std::string>{"前往设置"});
        alert->show();
        return;
    }
    if (!platform::MediaSources::isCameraDeviceAvailable(platform::CameraDevice::Rear)) {
        platform::ui::AlertView::show(std::string("警告"), std::string("摄像头不可用"), std::string("确定"), {},
                                      nullptr);
        return;
    }
    presentViewController(CameraCapture::cameraPicker(asDelegate<platform::ImagePickerControllerDelegate>()), true);
}

void PublishHomeworkViewController::clickedButtonAtIndex(platform::ui::AlertView&, long buttonIndex) {
    if (buttonIndex == 1) platform::ui::Application::shared()->openURL(CameraCapture::kSettingsURL);
}

void PublishHomeworkViewController::didFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                                                  const platform::MediaInfo& info) {
    std::shared_ptr<platform::ui::Image> taken = CameraCapture::originalPicture(info);
    if (taken && imagesArray_.size() < kMostPictures) {
        auto upright = BaseHelperImages::fixOrientation(taken);
        attachPictures({upright ? upright : taken});
    }
    picker.dismissViewController(true);
}

void PublishHomeworkViewController::imagePickerControllerDidCancel(platform::ImagePickerController& picker) {
    picker.dismissViewController(true);
}

void PublishHomeworkViewController::capturePhotoFromAlbum() {
    NbImagePickerViewController::showFor(
        static_cast<int64_t>(kMostPictures - std::min(kMostPictures, imagesArray_.size())),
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

void PublishHomeworkViewController::recordWithStatus(int status) {
    hideKeyboard();
    const bool allowed = recorder_->canRecord();
    if (status == RecordBegin && !allowed) {
        showPublishFormAlert(kMicrophoneText);
        recorder_->cancel();
        return;
    }
    if (!audios_.empty()) {
        if (status == RecordBegin) {
            showPublishFormAlert(kOneClipText);
            recorder_->cancel();
        }
        return;
    }
    switch (status) {
        case RecordBegin:
            recordView_->setHidden(false);
            if (allowed) recorder_->begin();
            break;
        case RecordFinish:
            recordView_->setHidden(true);
            recordView_->reset();
            if (allowed) recorder_->finish();
            break;
        case RecordCancel:
            recordView_->setHidden(true);
            recordView_->reset();
            recorder_->cancel();
            break;
        case RecordDragExit:
            recordView_->recordDragExit();
            break;
        case RecordDragEnter:
            recordView_->recordDragEnter();
            break;
        default:
            break;
    }
}

void PublishHomeworkViewController::AudioRecorderRealTimeLowPass(AudioRecorder&, double lowPassResults) {
    recordView_->updateDisplayWithValue(lowPassResults);
}

void PublishHomeworkViewController::recordTimeout(AudioRecorder&) {
    recordView_->setHidden(true);
    recordView_->reset();
}

void PublishHomeworkViewController::AudioRecorderRecordFinished(AudioRecorder&, double audioTime,
                                                                const std::string& audioData) {
    if (!audios_.empty()) return;
    if (audioTime < kShortestClipSeconds) {
        platform::ui::AlertView::show(std::string("警告"), std::string("录音时间不能太短"), std::string("确定"), {},
                                      nullptr);
        return;
    }
    // Durations are seconds, as every clip of the client carries them.
    auto clip = std::make_shared<AudioParams>();
    clip->data = audioData;
    clip->duration = audioTime;
    clip->isMp3 = false;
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
