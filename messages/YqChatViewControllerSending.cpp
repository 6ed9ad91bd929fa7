// The input side of the chat screen: the bar, the recorder and its overlay,
// texts, pictures from the album and the camera, voice clips, resends,
// playing clips and viewing pictures.
#include <mutex>

#include "albums/AlbumModels.h"
#include "albums/AlbumModuleData.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "data/AttachmentModels.h"
#include "data/Edition.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/TzImageHelper.h"
#include "images/PhotoPagerOpener.h"
#include "images/UIImageAsset.h"
#include "input/QuvAudioPlayer.h"
#include "input/RecordView.h"
#include "messages/ChatSendMessageHelper.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/YqChatViewController.h"
#include "platform/devices/MediaSources.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "session/QuvGlobal.h"
#include "views/alerts/TzAlertView.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

namespace {

enum RecordStatus { kRecordStart = 0, kRecordFinish = 1, kRecordCancel = 2, kRecordDragOut = 3, kRecordDragIn = 4 };

std::optional<PhotoItem> firstPictureOf(const MessageInfo& message) {
    if (!message.imagesCaching.empty() && message.imagesCaching.front())
        return PhotoItem(message.imagesCaching.front());
    if (!message.images.empty() && message.images.front()) return PhotoItem(message.images.front());
    return std::nullopt;
}

bool samePhoto(const PhotoItem& a, const PhotoItem& b) {
    if (auto image = photoImage(a)) return image == photoImage(b);
    if (auto model = photoModel(a)) return model == photoModel(b);
    return false;
}

// The pictures an album pick turns into, each in its own place.
struct ChatAlbumPictures {
    std::mutex mutex;
    std::vector<std::shared_ptr<ui::Image>> pictures;
    size_t left = 0;
};

}  // namespace

// ---- Building ------------------------------------------------------------------------------

int YqChatViewController::chatToolTypeForConversation() const {
    auto global = QuvGlobal::sharedQuvGlobal();
    if (chatType == chatType::kClassGroup && edition::is(edition::kKesmar)) {
        if (global->isTeacher()) return 1;
        if (global->isParent()) return 2;
    }
    return 3;
}

void YqChatViewController::configChatToolView() {
    const int type = chatToolTypeForConversation();
    chatToolView_ = ui::View::make<ChatToolView>(
        Rect{0, tableView->frame().maxY(), view()->frame().width(), ChatToolView::kRowHeight}, type);
    chatToolView_->setToolType(type);
    chatToolView_->setDelegate(asDelegate<ChatToolsViewDelegate>());
    view()->addSubview(chatToolView_);
    firstInitChatToolViewY_ = chatToolView_->frame().y();
}

void YqChatViewController::configAudioRecord() {
    audioRecorder_ = std::make_shared<AudioRecorder>();
    audioRecorder_->setDelegate(asDelegate<AudioRecorderDelegate>());
}

void YqChatViewController::configRecoreView() {
    const Rect bounds = view()->bounds();
    recordView_ =
        ui::View::make<RecordView>(Rect{(bounds.width() - 80) / 2, (bounds.height() - 100 - 64) / 2, 100, 100});
    recordView_->setHidden(true);
    recordView_->setBackgroundColor(ui::Color::lightGray());
    view()->addSubview(recordView_);
}

MessageParam YqChatViewController::paramWithMedia() const {
    return {.chatType = chatType,
            .chatId = chatId,
            .person = personModel,
            .groupInfo = groupInfo,
            .chatName = chatName,
            .chatThumb = chatThumb};
}

// ---- Sending ---------------------------------------------------------------------------------

void YqChatViewController::sendText(const std::string& text) {
    if (haveSensitivePrompt(text)) return;
    sendTextMessage(text);
}

void YqChatViewController::sendTextMessage(const std::string& text) {
    hiddenUnReadNewView();
    removeTeachUnReadBtn();
    removeNodataTipLabel();
    MessageParam param = paramWithMedia();
    param.media = text;
    auto message = ChatSendMessageHelper::sharedChatSendMessageHelper()->chatWithParma(
        param, whileShown([this](const std::shared_ptr<MessageInfo>& sent) {
            if (!sent) return;
            if (sent->dt && (!newestDate_ || *sent->dt > *newestDate_)) newestDate_ = sent->dt;
            reloadRowOfMessage(sent);
        }),
        whileShown([this](const std::shared_ptr<MessageInfo>& failed) {
            if (failed) reloadRowOfMessage(failed);
        }));
    if (!message) return;
    messagesArray_.push_back(message);
    formatMessages({message}, false, true, false, true);
}

void YqChatViewController::sendImageMessage(const std::shared_ptr<ui::Image>& image) {
    if (!image) return;
    removeNodataTipLabel();
    removeTeachUnReadBtn();
    MessageParam param = paramWithMedia();
    param.media = image;
    auto reload = whileShown([this](const std::shared_ptr<MessageInfo>& shown) {
        if (shown) reloadRowOfMessage(shown);
    });
    auto message = ChatSendMessageHelper::sharedChatSendMessageHelper()->chatWithParma(param, reload, reload);
    if (!message) return;
    hiddenUnReadNewView();
    messagesArray_.push_back(message);
    formatMessages({message}, false, true, false, true);
}

void YqChatViewController::sendAudioMessage(const std::string& data, double time) {
    removeTeachUnReadBtn();
    removeNodataTipLabel();
    auto clip = std::make_shared<AudioParams>();
    clip->data = data;
    clip->duration = time;
    clip->isMp3 = false;
    MessageParam param = paramWithMedia();
    param.media = clip;
    auto reload = whileShown([this](const std::shared_ptr<MessageInfo>& shown) {
        if (shown) reloadRowOfMessage(shown);
    });
    auto message = ChatSendMessageHelper::sharedChatSendMessageHelper()->chatWithParma(param, reload, reload);
    if (!message) return;
    messagesArray_.push_back(message);
    hiddenUnReadNewView();
    formatMessages({message}, false, true, false, true);
}

void YqChatViewController::resendMessageInfo(const std::shared_ptr<MessageInfo>& message) {
    removeTeachUnReadBtn();
    MessageParam param = paramWithMedia();
    param.media = message;
    std::weak_ptr<ui::ViewController> weak = sharedController();
    ChatSendMessageHelper::sharedChatSendMessageHelper()->chatWithParma(
        param,
        [weak](const std::shared_ptr<MessageInfo>& sent) {
            // Once more onto the main queue before the table changes.
            platform::dispatch::main().async([weak, sent] {
                auto screen = std::dynamic_pointer_cast<YqChatViewController>(weak.lock());
                if (screen && sent) screen->moveResentMessageToTheEnd(sent);
            });
        },
        whileShown([this](const std::shared_ptr<MessageInfo>& failed) {
            if (failed) reloadRowOfMessage(failed);
        }));
}

void YqChatViewController::moveResentMessageToTheEnd(const std::shared_ptr<MessageInfo>& message) {
    if (message->dt && (!newestDate_ || *message->dt > *newestDate_)) newestDate_ = message->dt;
    message->sendState = sendState::kSent;
    auto row = rowOfMessage(message);
    if (row && tableView) {
        size_t at = *row;
        const bool timeBefore = at > 0 && std::holds_alternative<std::string>(dataSource_[at - 1]);
        const bool timeAfter = at + 1 < dataSource_.size() && std::holds_alternative<std::string>(dataSource_[at + 1]);
        if (timeBefore && timeAfter) {
            tableView->beginUpdates();
            dataSource_.erase(dataSource_.begin() + static_cast<long>(at - 1));
            tableView->deleteRowsAtIndexPaths({{0, static_cast<long>(at - 1)}}, ui::TableViewRowAnimation::Middle);
            tableView->endUpdates();
            --at;
        }
        tableView->beginUpdates();
        dataSource_.erase(dataSource_.begin() + static_cast<long>(at));
        tableView->deleteRowsAtIndexPaths({{0, static_cast<long>(at)}}, ui::TableViewRowAnimation::Right);
        tableView->endUpdates();
    }
    std::erase(messagesArray_, message);
    messagesArray_.push_back(message);
    formatMessages({message}, false, true, false, true);
    std::weak_ptr<ui::ViewController> weak = sharedController();
    // After the formatting has put the row at the end.
    messageQueue_->async([weak] {
        platform::dispatch::main().async([weak] {
            if (auto screen = std::dynamic_pointer_cast<YqChatViewController>(weak.lock())) {
                screen->scrollViewToBottomAnimated(true);
            }
        });
    });
}

// ---- Pictures -----------------------------------------------------------------------------------

void YqChatViewController::toolView(ChatToolView&, int expandFunctionType) {
    switch (expandFunctionType) {
        case ChatToolView::Album:
            pictureFromAlbum();
            break;
        case ChatToolView::Camera:
            captureFromCamera();
            break;
        case ChatToolView::Vote:
            navigationToVote();
            break;
        default:
            break;
    }
}

void YqChatViewController::pictureFromAlbum() {
    NbImagePickerViewController::showFor(1, asDelegate<NbImagePickerViewControllerDelegate>());
}

void YqChatViewController::SelectImagesFromSysAblum(NbImagePickerViewController&,
                                                    std::vector<AssetModelPtr> arrayOfAsset, bool, bool isOriginal) {
    if (arrayOfAsset.empty()) return;
    const bool prompt = arrayOfAsset.size() > 3;
    if (prompt) BaseHelperPrompts::showProgressLoadingInView(*view());
    auto prepared = std::make_shared<ChatAlbumPictures>();
    prepared->pictures.resize(arrayOfAsset.size());
    prepared->left = arrayOfAsset.size();
    auto finish = whileShown([this, prepared, prompt] {
        if (prompt) BaseHelperPrompts::hideProgressHudInView(*view());
        std::vector<std::shared_ptr<ui::Image>> pictures;
        {
            std::lock_guard<std::mutex> lock(prepared->mutex);
            pictures = prepared->pictures;
        }
        for (const auto& picture : pictures) sendImageMessage(picture);
    });
    for (size_t i = 0; i < arrayOfAsset.size(); ++i) {
        auto asset = arrayOfAsset[i] ? arrayOfAsset[i]->asset : nullptr;
        platform::dispatch::global().async([prepared, asset, i, isOriginal, finish] {
            std::shared_ptr<ui::Image> picture;
            if (asset) {
                if (isOriginal) {
                    if (auto representation = asset->defaultRepresentation())
                        picture = representation->fullScreenImage();
                } else {
                    picture = UIImageAsset::thumbnailForAsset(asset, 1024);
                }
            }
            bool last = false;
            {
                std::lock_guard<std::mutex> lock(prepared->mutex);
                prepared->pictures[i] = picture;
                last = --prepared->left == 0;
            }
            if (last) platform::dispatch::main().async(finish);
        });
    }
}

void YqChatViewController::captureFromCamera() {
    if (!TzImageHelper::isOpenCameraPermissions()) {
        ui::AlertView::show(std::string("提示"), std::string("请在设备的\"设置-隐私-相机\"中允许访问相机"),
                            std::string("取消"), {"前往设置"}, [](ui::AlertView&, long buttonIndex) {
                                if (buttonIndex == 1) ui::Application::shared()->openURL("prefs:root=CAMERA");
                            });
        return;
    }
    if (!platform::MediaSources::isCameraDeviceAvailable(platform::CameraDevice::Front)) {
        ui::AlertView::show(std::string("警告"), std::string("摄像头不可用"), std::nullopt, {"确定"}, nullptr);
        return;
    }
    auto picker = ui::ViewController::make<platform::ImagePickerController>();
    picker->sourceType = platform::MediaSourceType::Camera;
    picker->delegate = asDelegate<platform::ImagePickerControllerDelegate>();
    presentViewController(picker, true);
}

void YqChatViewController::didFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                                         const platform::MediaInfo& info) {
    std::shared_ptr<ui::Image> taken;
    auto it = info.find(platform::ImagePickerController::kOriginalImage);
    if (it != info.end()) {
        if (const auto* image = std::any_cast<std::shared_ptr<ui::Image>>(&it->second)) taken = *image;
    }
    std::shared_ptr<ui::Image> picture;
    if (taken) {
        // Upright, encoded as JPEG at 0.8 and read back, as it will be sent.
        if (auto upright = BaseHelperImages::fixOrientation(taken)) {
            picture = ui::Image::fromData(upright->jpegData(0.8));
        }
    }
    sendImageMessage(picture);
    picker.dismissViewController(true);
}

void YqChatViewController::imagePickerControllerDidCancel(platform::ImagePickerController& picker) {
    picker.dismissViewController(true);
}

void YqChatViewController::showImageViewerWithMessageInfo(const std::shared_ptr<MessageInfo>& message) {
    keyBoardHidden();
    auto picture = firstPictureOf(*message);
    if (!picture || imagesArray_.empty()) return;
    int64_t page = 0;
    for (size_t i = 0; i < imagesArray_.size(); ++i) {
        if (samePhoto(imagesArray_[i], *picture)) {
            page = static_cast<int64_t>(i);
            break;
        }
    }
    PhotoPagerOpener::shared()->showPhotos(imagesArray_, page);
}

void YqChatViewController::sysncToPhotoAlbum(const std::vector<std::shared_ptr<ui::Image>>& pictures) {
    const std::string groupId = groupInfo ? groupInfo->groupId : chatId;
    groupInfo = ContactModuleData::getGroupInfoByGroupId(groupId, chatType::kClassGroup, false);
    auto params = std::make_shared<UploadAlbumPhotoParams>();
    params->photos = pictures;
    params->classId = groupInfo ? groupInfo->classId : 0;
    AlbumModuleData::requestUploadPhotos(
        params, [] {}, [](const std::string&) {},
        [](const std::string&, int64_t code) {
            BaseHelperPrompts::showProgressHudWithFailText("同步到班级相册失败", code);
        });
}

// ---- Voice ------------------------------------------------------------------------------------

void YqChatViewController::recordWithStatus(int status) {
    switch (status) {
        case kRecordStart:
            if (!audioRecorder_->canRecord()) {
                auto alert = ui::View::make<TzAlertView>(
                    std::nullopt, std::string(kMicrophoneText), asDelegate<TzAlertViewDelegate>(),
                    std::vector<ButtonDescription>{{kMicrophoneButton, BaseHelperTheme::currentThemeColor()}});
                alert->show();
                audioRecorder_->cancel();
                return;
            }
            recordView_->setHidden(false);
            view()->bringSubviewToFront(recordView_.get());
            stopPlayAudio();
            audioRecorder_->begin();
            break;
        case kRecordFinish:
            recordView_->setHidden(true);
            recordView_->reset();
            if (audioRecorder_->canRecord()) audioRecorder_->finish();
            break;
        case kRecordCancel:
            recordView_->setHidden(true);
            recordView_->reset();
            audioRecorder_->cancel();
            break;
        case kRecordDragOut:
            recordView_->recordDragExit();
            break;
        case kRecordDragIn:
            recordView_->recordDragEnter();
            break;
        default:
            break;
    }
}

void YqChatViewController::AudioRecorderRealTimeLowPass(AudioRecorder&, double lowPassResults) {
    recordView_->updateDisplayWithValue(lowPassResults);
}

void YqChatViewController::recordTimeout(AudioRecorder&) {
    recordView_->reset();
    recordView_->setHidden(true);
    if (!chatToolView_) return;
    auto voice = chatToolView_->voiceBtn();
    voice->setSelected(false);
    voice->setHighlighted(false);
    voice->setUserInteractionEnabled(false);
}

void YqChatViewController::AudioRecorderRecordFinished(AudioRecorder&, double audioTime, const std::string& audioData) {
    if (chatToolView_) chatToolView_->voiceBtn()->setUserInteractionEnabled(true);
    if (audioTime >= 1.0) {
        sendAudioMessage(audioData, audioTime);
    } else {
        BaseHelperPrompts::showProgressHudWithText(kTooShortText);
    }
}

void YqChatViewController::playAudioWithMessageInfo(const std::shared_ptr<MessageInfo>& message) {
    auto player = YqAudioPlayer::sharedYqAudioPlayer();
    auto last = lastPlayAudioMessageInfo_;
    if (last && last->audioIsPlaying.get()) {
        last->audioIsPlaying.set(false);
        player->stop();
        lastPlayAudioMessageInfo_.reset();
        if (last == message) return;
    }
    if (message->audioIsPlaying.get()) {
        player->stop();
        lastPlayAudioMessageInfo_.reset();
        message->audioIsPlaying.set(false);
        return;
    }
    lastPlayAudioMessageInfo_ = message;
    std::weak_ptr<MessageInfo> weakMessage = message;
    auto ended = whileShown([this, weakMessage] {
        auto played = weakMessage.lock();
        if (played) played->audioIsPlaying.set(false);
        if (lastPlayAudioMessageInfo_ == played) lastPlayAudioMessageInfo_.reset();
    });
    auto failed = [ended](const std::string&) { ended(); };
    if (!message->audiosCaching.empty() && message->audiosCaching.front()) {
        message->audioIsPlaying.set(true);
        player->playWithAudioData(message->audiosCaching.front()->data, ended, failed);
    } else if (!message->audios.empty() && message->audios.front()) {
        message->audioIsPlaying.set(true);
        player->playWithAudioModel(message->audios.front(), ended, failed);
    }
}

void YqChatViewController::stopPlayAudio() {
    auto last = lastPlayAudioMessageInfo_;
    if (!last || !last->audioIsPlaying.get()) return;
    last->audioIsPlaying.set(false);
    YqAudioPlayer::sharedYqAudioPlayer()->stop();
    lastPlayAudioMessageInfo_.reset();
}

}  // namespace quv
