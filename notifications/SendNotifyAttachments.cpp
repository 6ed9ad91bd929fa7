// The pictures, the voice clip and the tool bars of the notification form
// in the editions that have them: the bottom bar with the album and
// hold-to-talk buttons, the text row's picture, voice and time buttons, the
// speech-to-text bar, the camera and the library picker, the picture grid,
// the recorder with its overlay and the attached clip's view.
#include <mutex>

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/NSStringCategory.h"
#include "helpers/TzImageHelper.h"
#include "images/UIImageAsset.h"
#include "input/HoldToTalkButton.h"
#include "input/RecordView.h"
#include "notifications/SendNotifyLook.h"
#include "notifications/SendNotifyViewController.h"
#include "platform/devices/MediaSources.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "views/alerts/TzAlertView.h"
#include "views/input/PlaceholderTextView.h"

namespace quv {

using platform::ui::Rect;
using platform::ui::View;

namespace {

constexpr double kFormThumbnailPixels = 1024;

void showFormAlert(const std::string& message) {
    auto alert = View::make<TzAlertView>(
        std::nullopt, message, std::weak_ptr<TzAlertViewDelegate>(),
        std::vector<ButtonDescription>{{"知道了", BaseHelperTheme::currentThemeColor()}});
    alert->show();
}

}  // namespace

void SendNotifyViewController::buildAttachments() {
    const auto screen = platform::ui::Screen::main().bounds.size;
    const auto kind = look().attachments;
    if (kind != SendNotifyLook::Attachments::None) {
        recorder_ = std::make_shared<AudioRecorder>();
        recorder_->setDelegate(asDelegate<AudioRecorderDelegate>());
        const double gridTop = smsNotice_ ? smsNotice_->frame().maxY() + 10 : 10;
        photoGrid_ = View::make<PhotosGridView>(
            Rect{10, gridTop, screen.width - 20, kind == SendNotifyLook::Attachments::BottomBar ? 80.0 : 60.0},
            std::vector<PhotoItem>{}, 3, true, true);
        photoGrid_->setBackgroundColor(platform::ui::Color::clear());
        photoGrid_->delegate = asDelegate<PhotosGridViewDelegate>();
        photoGrid_->setHidden(true);
        footer_->addSubview(photoGrid_);
    }
    if (kind == SendNotifyLook::Attachments::BottomBar) {
        toolView_ = View::make<BaseToolView>(Rect{0, screenSize.height - BaseToolView::kHeight, screen.width,
                                                  BaseToolView::kHeight});
        toolView_->setDelegate(asDelegate<ToolViewDelegate>());
        toolView_->rightBtn()->setHidden(true);
        toolView_->layer().setBorderWidth(1);
        toolView_->layer().setBorderColor(platform::ui::Color::withWhite(0.85));
        view()->addSubview(toolView_);
        recordView_ = View::make<RecordView>(Rect{0, 0, 100, 100});
        recordView_->setCenter({screen.width / 2, screenSize.height / 2});
        recordView_->setBackgroundColor(platform::ui::Color::withWhite(0.9));
        recordView_->setHidden(true);
        view()->addSubview(recordView_);
    } else if (kind == SendNotifyLook::Attachments::TextRow) {
        // The three buttons of the text row; the voice button records as the
        // bottom bar's hold-to-talk button does (press, release, drag).
        const double y = screen.height > 480 ? 110 : 45;
        pictureBtn_ = View::make<platform::ui::Button>(Rect{0, y, 40, 40});
        pictureBtn_->setImage(BaseHelperTheme::themeImageWithImageName("notifyPic@2x"));
        pictureBtn_->addAction(platform::ui::TouchUpInside, weakly(&SendNotifyViewController::choosePicture));
        voiceBtn_ = makeHoldToTalkButton(whileShown([this](int status) { recordWithStatus(status); }));
        voiceBtn_->setFrame(Rect{40, y, 40, 40});
        voiceBtn_->setTitle(std::nullopt);
        voiceBtn_->setImage(BaseHelperTheme::themeImageWithImageName("notifyVoice@2x"));
        timeBtn_ = View::make<platform::ui::Button>(Rect{80, y, 40, 40});
        timeBtn_->setImage(BaseHelperTheme::themeImageWithImageName("notifyRemind@2x"));
        timeBtn_->addAction(platform::ui::TouchUpInside, whileShown([this](platform::ui::Control&) {
                                selectTime();
                                reSelectTime();
                            }));
        recordView_ = View::make<RecordView>(Rect{0, 0, 100, 100});
        recordView_->setCenter({screen.width / 2, screenSize.height / 2});
        recordView_->setBackgroundColor(platform::ui::Color::withWhite(0.9));
        recordView_->setHidden(true);
        view()->addSubview(recordView_);
    }
    if (look().speechBar) {
        chatToolView_ = View::make<NbChatToolView>(2);
        chatToolView_->setFrame(Rect{0, screenSize.height - NbChatToolView::kHeight, screen.width, NbChatToolView::kHeight});
        chatToolView_->setDelegate(asDelegate<NbChatToolViewDelegate>());
        view()->addSubview(chatToolView_);
    }
}

// ---- Pictures ----

void SendNotifyViewController::choosePicture() {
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

void SendNotifyViewController::capturePhotoFromCamera() {
    if (!TzImageHelper::isOpenCameraPermissions()) {
        auto alert = View::make<platform::ui::AlertView>(
            std::string("提示"), std::string("请在设备的\"设置-隐私-相机\"中允许访问相机"),
            asDelegate<platform::ui::AlertViewDelegate>(), std::string("取消"), std::vector<std::string>{"前往设置"});
        alert->show();
        return;
    }
    if (!platform::MediaSources::isCameraDeviceAvailable(platform::CameraDevice::Front)) {
        platform::ui::AlertView::show(std::string("警告"), std::string("摄像头不可用"), std::string("确定"), {},
                                      nullptr);
        return;
    }
    auto picker = platform::ui::ViewController::make<platform::ImagePickerController>();
    picker->sourceType = platform::MediaSourceType::Camera;
    picker->delegate = asDelegate<platform::ImagePickerControllerDelegate>();
    presentViewController(picker, true);
}

void SendNotifyViewController::clickedButtonAtIndex(platform::ui::AlertView&, long buttonIndex) {
    if (buttonIndex == 1) platform::ui::Application::shared()->openURL("prefs:root=CAMERA");
}

void SendNotifyViewController::didFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                                             const platform::MediaInfo& info) {
    auto found = info.find(platform::ImagePickerController::kOriginalImage);
    if (found != info.end()) {
        if (const auto* image = std::any_cast<std::shared_ptr<platform::ui::Image>>(&found->second)) {
            if (*image) attachPictures({*image});
        }
    }
    picker.dismissViewController(true);
}

void SendNotifyViewController::imagePickerControllerDidCancel(platform::ImagePickerController& picker) {
    picker.dismissViewController(true);
}

void SendNotifyViewController::capturePhotoFromAlbum() {
    NbImagePickerViewController::showFor(
        static_cast<int64_t>(kMostPictures - std::min(kMostPictures, imagesArray_.size())),
        asDelegate<NbImagePickerViewControllerDelegate>());
}

void SendNotifyViewController::SelectImagesFromSysAblum(NbImagePickerViewController&,
                                                        std::vector<AssetModelPtr> arrayOfAsset, bool,
                                                        bool isOriginal) {
    if (arrayOfAsset.empty()) return;
    // One conversion per picked photo, all at once, each into its own slot;
    // the pictures are attached in the order picked, unless the form has gone.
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

void SendNotifyViewController::attachPictures(const std::vector<std::shared_ptr<platform::ui::Image>>& pictures) {
    if (!photoGrid_) return;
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

void SendNotifyViewController::gridViewDidDeleteImageIndex(PhotosGridView&, uint64_t index) {
    if (index >= imagesArray_.size()) return;
    imagesArray_.erase(imagesArray_.begin() + static_cast<std::ptrdiff_t>(index));
    updateContentSize();
}

void SendNotifyViewController::updateContentSize() {
    if (photoGrid_) photoGrid_->setHidden(imagesArray_.empty());
    if (clipView_ && photoGrid_) {
        Rect frame = clipView_->frame();
        frame.origin.y = imagesArray_.empty() ? photoGrid_->frame().y() : photoGrid_->frame().maxY() + 10;
        clipView_->setFrame(frame);
    }
}

// ---- Voice clip ----

void SendNotifyViewController::recordWithStatus(int status) {
    hideKeyboard();
    if (!recorder_) return;
    const bool allowed = recorder_->canRecord();
    if (status == RecordBegin && !allowed) {
        showFormAlert(kMicrophoneText);
        recorder_->cancel();
        return;
    }
    if (!audios_.empty()) {
        if (status == RecordBegin) {
            showFormAlert(kOneClipText);
            recorder_->cancel();
        }
        return;
    }
    switch (status) {
        case RecordBegin:
            if (recordView_) recordView_->setHidden(false);
            if (allowed) recorder_->begin();
            break;
        case RecordFinish:
            if (recordView_) {
                recordView_->setHidden(true);
                recordView_->reset();
            }
            if (allowed) recorder_->finish();
            break;
        case RecordCancel:
            if (recordView_) {
                recordView_->setHidden(true);
                recordView_->reset();
            }
            recorder_->cancel();
            break;
        case RecordDragExit:
            if (recordView_) recordView_->recordDragExit();
            break;
        case RecordDragEnter:
            if (recordView_) recordView_->recordDragEnter();
            break;
        default:
            break;
    }
}

void SendNotifyViewController::AudioRecorderRealTimeLowPass(AudioRecorder&, double lowPassResults) {
    if (recordView_) recordView_->updateDisplayWithValue(lowPassResults);
}

void SendNotifyViewController::recordTimeout(AudioRecorder&) {
    if (!recordView_) return;
    recordView_->setHidden(true);
    recordView_->reset();
}

void SendNotifyViewController::AudioRecorderRecordFinished(AudioRecorder&, double audioTime,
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

void SendNotifyViewController::createCustomRecordView(const std::shared_ptr<AudioParams>& clip) {
    if (!clip || !footer_) return;
    if (clipView_) clipView_->removeFromSuperview();
    const double top = photoGrid_ ? (imagesArray_.empty() ? photoGrid_->frame().y() : photoGrid_->frame().maxY() + 10)
                                  : footer_->bounds().height() - 40;
    clipView_ = View::make<RecordCustomView>(clip, Rect(10, top, 120, 30));
    clipView_->setCanEdit(true);
    clipView_->setDelegate(asDelegate<RecordCustomViewDelegate>());
    footer_->addSubview(clipView_);
}

void SendNotifyViewController::recordView(RecordCustomView&, const std::shared_ptr<Model>& clip) {
    if (!std::dynamic_pointer_cast<AudioParams>(clip)) return;
    std::erase_if(audios_, [&](const auto& each) { return each == clip; });
    clipView_.reset();
    updateContentSize();
}

// ---- The speech-to-text bar ----

void SendNotifyViewController::finishVoiceToText(const std::string& text) {
    if (!textView_) return;
    textView_->setText(textView_->text() + text);
    updateCounter();
    textView_->scrollRangeToVisible({platform::text::utf16Length(textView_->text()), 0});
}

void SendNotifyViewController::selectedAlbum() {
    hideKeyboard();
}

void SendNotifyViewController::toolForShowWithframe(const Rect&) {
    table_->setContentOffset({0, 0});
    const double height = platform::ui::Screen::main().bounds.height() - 323;
    View::animate(platform::Duration(300), whileShown([this, height] {
                      Rect frame = table_->frame();
                      frame.origin.y = -88;
                      table_->setFrame(frame);
                      Rect text = textView_->frame();
                      text.size.height = height;
                      textView_->setFrame(text);
                  }));
}

void SendNotifyViewController::toolForHiddenWithframe(const Rect&) {
    View::animate(platform::Duration(300), whileShown([this] {
                      Rect frame = table_->frame();
                      frame.origin.y = 0;
                      table_->setFrame(frame);
                      Rect text = textView_->frame();
                      text.size.height = 128;
                      textView_->setFrame(text);
                  }));
}

}  // namespace quv
