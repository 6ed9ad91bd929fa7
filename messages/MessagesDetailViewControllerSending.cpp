// The sending side of the classic chat screen: texts, voice clips and
// pictures through the message data (the rows follow its notices), resends
// of failed messages (a group message again through 10012), and the
// instant-messaging road of the editions that use it.
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "data/AttachmentModels.h"
#include "data/Edition.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/TzImageHelper.h"
#include "input/RecordView.h"
#include "messages/MessageConstants.h"
#include "messages/MessageManager.h"
#include "messages/MessageModels.h"
#include "messages/MessageRequestModels.h"
#include "messages/MessagesDetailViewController.h"
#include "messages/MsgModuleData.h"
#include "platform/devices/MediaSources.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "session/QuvGlobal.h"
#include "views/alerts/TzAlertView.h"

namespace quv {

namespace ui = platform::ui;

namespace {

enum ClassicRecordStatus { kPress = 0, kRelease = 1, kCancelled = 2, kDraggedOut = 3, kDraggedIn = 4 };

std::shared_ptr<MessagesDetailViewController> classicScreenOf(const std::weak_ptr<ui::ViewController>& weak) {
    return std::dynamic_pointer_cast<MessagesDetailViewController>(weak.lock());
}

}  // namespace

std::shared_ptr<SendMsgParams> MessagesDetailViewController::createSendMsgParasWithContent(const std::string& content,
                                                                                           uint64_t messageType) const {
    auto params = std::make_shared<SendMsgParams>();
    if (!chatId.empty()) {
        params->receiverId = chatId;
        params->receiverType = chatType;
    } else if (personModel) {
        params->receiverId = std::to_string(personModel->personId);
        params->receiverType = personModel->type;
    } else if (groupInfo) {
        params->receiverId = groupInfo->groupId;
        params->receiverType = groupInfo->type;
    } else {
        params->receiverType = chatType;
    }
    params->content = content;
    params->messageType = messageType;
    params->sendType = conversationSendType();
    return params;
}

std::string MessagesDetailViewController::getReceiverJid() const {
    std::optional<std::string> jid;
    if (!chatId.empty()) {
        if (isGroupChat()) {
            if (auto group = ContactModuleData::getGroupInfoByGroupId(chatId)) jid = group->jid;
        } else if (auto person = ContactModuleData::getContactInfoByContactId(chatId, chatType)) {
            jid = person->jid;
        }
    } else if (personModel) {
        jid = personModel->jid;
    } else if (groupInfo) {
        jid = groupInfo->jid;
    }
    return jid.value_or("");
}

// The HTTP road: the notices put and update the rows; the blocks tidy up.
void MessagesDetailViewController::sendParams(const std::shared_ptr<SendMsgParams>& params) {
    MsgModuleData::requestSendMsg(
        *params, [] {}, whileShown([this](const std::shared_ptr<MessageInfo>&) {
            followChatToolFrame();
            removeNodataTipLabel();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::showProgressHudWithFailText(text, code);
            removeNodataTipLabel();
        }));
}

void MessagesDetailViewController::mqttSendMessageByMqttSendMsgParams(
    const std::shared_ptr<MqttSendMsgParams>& params) {
    auto client = MessageManager::sharedMessageManager()->mqttMessageManage();
    if (!client || !params) return;
    client->sendMessageOfMqttSendMsgParams(
        *params, getReceiverJid(), whileShown([this](const std::shared_ptr<MessageInfo>&) {
            followChatToolFrame();
            removeNodataTipLabel();
        }),
        whileShown([this](const std::string&, const std::shared_ptr<MessageInfo>&) { removeNodataTipLabel(); }));
}

namespace {

std::shared_ptr<MqttSendMsgParams> clientParams(const MessagesDetailViewController& screen, uint64_t type) {
    auto client = MessageManager::sharedMessageManager()->mqttMessageManage();
    if (!client) return nullptr;
    return client->structureMqttSendMsgParamsOfSenderType(screen.chatType, screen.chatId, screen.personModel,
                                                          screen.groupInfo, type);
}

}  // namespace

void MessagesDetailViewController::sendText(const std::string& text) {
    if (haveSensitivePrompt(text)) return;
    if (QuvGlobal::sharedQuvGlobal()->isNeedToUseMQTTIM()) {
        if (auto params = clientParams(*this, messageType::kText)) {
            params->content = text;
            mqttSendMessageByMqttSendMsgParams(params);
        }
        return;
    }
    sendParams(createSendMsgParasWithContent(text, messageType::kText));
}

// ---- Voice --------------------------------------------------------------------------------

void MessagesDetailViewController::recordWithStatus(int status) {
    switch (status) {
        case kPress:
            if (!audioRecorder_->canRecord()) {
                auto alert = ui::View::make<TzAlertView>(
                    std::nullopt, std::string(kMicrophoneText), asDelegate<TzAlertViewDelegate>(),
                    std::vector<ButtonDescription>{{"知道了", BaseHelperTheme::currentThemeColor()}});
                alert->show();
                audioRecorder_->cancel();
                return;
            }
            recordView_->setHidden(false);
            view()->bringSubviewToFront(recordView_.get());
            audioRecorder_->begin();
            break;
        case kRelease:
            recordView_->setHidden(true);
            recordView_->reset();
            if (audioRecorder_->canRecord()) audioRecorder_->finish();
            break;
        case kCancelled:
            recordView_->setHidden(true);
            recordView_->reset();
            audioRecorder_->cancel();
            break;
        case kDraggedOut:
            recordView_->recordDragExit();
            break;
        case kDraggedIn:
            recordView_->recordDragEnter();
            break;
        default:
            break;
    }
}

void MessagesDetailViewController::AudioRecorderRealTimeLowPass(AudioRecorder&, double lowPassResults) {
    recordView_->updateDisplayWithValue(lowPassResults);
}

void MessagesDetailViewController::recordTimeout(AudioRecorder&) {
    recordView_->reset();
    recordView_->setHidden(true);
    if (!chatToolView_) return;
    auto voice = chatToolView_->voiceBtn();
    voice->setUserInteractionEnabled(false);
    voice->setSelected(false);
    voice->setHighlighted(false);
}

void MessagesDetailViewController::AudioRecorderRecordFinished(AudioRecorder&, double audioTime,
                                                               const std::string& audioData) {
    if (chatToolView_) chatToolView_->voiceBtn()->setUserInteractionEnabled(true);
    if (audioTime < 1.0) {
        BaseHelperPrompts::showProgressHudWithText(kTooShortText);
        return;
    }
    auto clip = std::make_shared<AudioParams>();
    clip->data = audioData;
    // In seconds, as every player and bubble reads a clip.
    clip->duration = audioTime;
    clip->isMp3 = false;
    if (QuvGlobal::sharedQuvGlobal()->isNeedToUseMQTTIM()) {
        if (auto params = clientParams(*this, messageType::kVoice)) {
            params->audios = {clip};
            mqttSendMessageByMqttSendMsgParams(params);
        }
        return;
    }
    auto params = createSendMsgParasWithContent("", messageType::kVoice);
    params->audios = {clip};
    sendParams(params);
}

// ---- Pictures -----------------------------------------------------------------------------

void MessagesDetailViewController::choosePictureFromAlbum() {
    imagePickerController_ = ui::ViewController::make<platform::ImagePickerController>();
    imagePickerController_->sourceType = platform::MediaSourceType::SavedPhotosAlbum;
    imagePickerController_->allowsEditing = true;
    imagePickerController_->delegate = asDelegate<platform::ImagePickerControllerDelegate>();
    presentViewController(imagePickerController_, true);
}

void MessagesDetailViewController::capturePhotoFromCamera() {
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

void MessagesDetailViewController::didFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                                                 const platform::MediaInfo& info) {
    std::shared_ptr<ui::Image> picked;
    auto it = info.find(platform::ImagePickerController::kOriginalImage);
    if (it != info.end()) {
        if (const auto* image = std::any_cast<std::shared_ptr<ui::Image>>(&it->second)) picked = *image;
    }
    std::shared_ptr<ui::Image> picture;
    if (picked) picture = ui::Image::fromData(picked->jpegData(0.8));
    if (picture) {
        if (QuvGlobal::sharedQuvGlobal()->isNeedToUseMQTTIM()) {
            if (auto params = clientParams(*this, messageType::kPicture)) {
                params->images = {picture};
                mqttSendMessageByMqttSendMsgParams(params);
            }
        } else {
            auto params = createSendMsgParasWithContent("", messageType::kPicture);
            params->images = {picture};
            sendParams(params);
        }
    }
    picker.dismissViewController(true);
}

void MessagesDetailViewController::imagePickerControllerDidCancel(platform::ImagePickerController& picker) {
    picker.dismissViewController(true);
}

// ---- Resending ----------------------------------------------------------------------------

void MessagesDetailViewController::resendSingleChatMessageByMessageInfo(const std::shared_ptr<MessageInfo>& message) {
    if (edition::is(edition::kKesmar)) {
        if (auto client = MessageManager::sharedMessageManager()->mqttMessageManage()) {
            client->resendSendMessageOfMessageInfo(
                message, getReceiverJid(), [](const std::shared_ptr<MessageInfo>&) {},
                [](const std::string&, const std::shared_ptr<MessageInfo>&) {});
        }
        return;
    }
    MsgModuleData::requestResendMsg(
        message, [] {}, [](const std::shared_ptr<MessageInfo>&) {},
        [](const std::string& text, int64_t code) { BaseHelperPrompts::showProgressHudWithFailText(text, code); });
}

void MessagesDetailViewController::resendGroupMessageByMessageInfo(const std::shared_ptr<MessageInfo>& message) {
    std::weak_ptr<ui::ViewController> weak = sharedController();
    auto rebuild = [weak] {
        if (auto screen = classicScreenOf(weak)) screen->reloadCurUIaLLMessageWithScrollBottom(true);
    };
    if (edition::is(edition::kKesmar)) {
        reloadMessageCellWithMessage(message);
        if (auto client = MessageManager::sharedMessageManager()->mqttMessageManage()) {
            client->resendSendMessageOfMessageInfo(
                message, getReceiverJid(), [rebuild](const std::shared_ptr<MessageInfo>&) { rebuild(); },
                [rebuild](const std::string&, const std::shared_ptr<MessageInfo>&) { rebuild(); });
        }
        return;
    }
    // A group message goes again the way it went: to its receivers, as one group message.
    MsgModuleData::requestMultiResendMsg(
        message,
        [weak, message] {
            if (auto screen = classicScreenOf(weak)) screen->reloadMessageCellWithMessage(message);
        },
        nullptr, [rebuild](const std::shared_ptr<MessageInfo>&) { rebuild(); },
        [rebuild](const std::string& text, int64_t code) {
            BaseHelperPrompts::showProgressHudWithFailText(text, code);
            rebuild();
        });
}

}  // namespace quv
