// The pictures and the voice clip of the homework publishing form: the
// tool bar's picture button with the camera and the library picker, the
// picture grid, the hold-to-talk button with the recorder and its overlay,
// and the attached clip's view.
#include <atomic>
#include <mutex>

#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/TzImageHelper.h"
#include "homework/HomeworkModels.h"
#include "homework/PublishHomeworkViewController.h"
#include "images/UIImageAsset.h"
#include "input/HoldToTalkButton.h"
#include "input/RecordView.h"
#include "platform/devices/MediaSources.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "data/AttachmentModels.h"

using platform::ui::View;

namespace quv {

namespace {

constexpr double kFormThumbnailPixels = 1024;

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
    auto picker = platform::ui::ViewController::make<platform::ImagePickerController>();
    picker->sourceType = platform::MediaSourceType::Camera;
    picker->cameraDevice = platform::CameraDevice::Rear;
    picker->delegate = asDelegate<platform::ImagePickerControllerDelegate>();
    presentViewController(picker, true);
}

void PublishHomeworkViewController::clickedButtonAtIndex(platform::ui::AlertView&, long buttonIndex) {
    if (buttonIndex == 1) platform::ui::Application::shared()->openURL("prefs:root=CAMERA");
}

void PublishHomeworkViewController::didFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                                                  const platform::MediaInfo& info) {
    std::shared_ptr<platform::ui::Image> taken;
    auto found = info.find(platform::ImagePickerController::kOriginalImage);
    if (found != info.end()) {
        if (const auto* image = std::any_cast<std::shared_ptr<platform::ui::Image>>(&found->second)) taken = *image;
    }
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
    auto picker = platform::ui::ViewController::make<NbImagePickerViewController>();
    picker->setMaxCountOfSelected(static_cast<int64_t>(kMostPictures - std::min(kMostPictures, imagesArray_.size())));
    picker->setSelectImageDelegate(asDelegate<NbImagePickerViewControllerDelegate>());
    picker->show();
}

void PublishHomeworkViewController::SelectImagesFromSysAblum(NbImagePickerViewController&,
                                                             std::vector<AssetModelPtr> arrayOfAsset, bool,
                                                             bool isOriginal) {
    if (arrayOfAsset.empty()) return;
    // One conversion per picked photo, all at once; each fills its own slot,
    // and the pictures are attached in the order picked.
    struct Conversion {
        std::mutex mutex;
        std::vector<std::shared_ptr<platform::ui::Image>> slots;
        size_t left = 0;
    };
    auto conversion = std::make_shared<Conversion>();
    conversion->slots.resize(arrayOfAsset.size());
    conversion->left = arrayOfAsset.size();
    auto finish = whileShown([this, conversion] {
        std::vector<std::shared_ptr<platform::ui::Image>> pictures;
        {
            std::lock_guard<std::mutex> lock(conversion->mutex);
            for (const auto& picture : conversion->slots) {
                if (picture) pictures.push_back(picture);
            }
        }
        attachPictures(pictures);
    });
    for (size_t i = 0; i < arrayOfAsset.size(); ++i) {
        auto asset = arrayOfAsset[i] ? arrayOfAsset[i]->asset : nullptr;
        platform::dispatch::global().async([conversion, asset, i, isOriginal, finish] {
            std::shared_ptr<platform::ui::Image> picture;
            if (asset && isOriginal) {
                if (auto representation = asset->defaultRepresentation()) picture = representation->fullScreenImage();
            } else if (asset) {
                picture = UIImageAsset::thumbnailForAsset(asset, kFormThumbnailPixels);
            }
            bool last = false;
            {
                std::lock_guard<std::mutex> lock(conversion->mutex);
                conversion->slots[i] = std::move(picture);
                last = --conversion->left == 0;
            }
            if (last) platform::dispatch::main().async(finish);
        });
    }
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
