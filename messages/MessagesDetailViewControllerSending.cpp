// The sending side of the classic chat screen: texts, voice clips and
// pictures through the message data (the rows follow its notices), resends
// of failed messages (a group message again through 10012), and the
// instant-messaging road of the editions that use it.
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "images/PictureSource.h"
#include "messages/ChatLook.h"
#include "messages/MessageConstants.h"
#include "messages/MessageManager.h"
#include "messages/MessageModels.h"
#include "messages/MessageRequestModels.h"
#include "messages/MessagesDetailViewController.h"
#include "messages/MsgModuleData.h"
#include "platform/devices/MediaSources.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "views/alerts/TzAlertView.h"

namespace quv {

namespace ui = platform::ui;

// Chooses the receiver in the same order as receiverId, and takes the type from the same source as
// the id, so the two belong together. With no source at all, just the type is filled in. Voice
// clips and pictures are added by the callers afterwards.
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

// Gives the address the messaging client sends to. A person or group model brings its own; a bare
// chat id has to be looked up in the contact data first. If that lookup finds nothing the result
// is empty, even when a person or group model is also set.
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
    // The parameters are passed as an object, so the pointer must not be null. Both outcomes take
    // away the tip for an empty chat; a failure also shows the reason with its code.
    MsgModuleData::requestSendMsg(
        *params, [] {}, whileShown([this](const std::shared_ptr<MessageInfo>&) {
            followChatToolFrame();
            removeNodataTipLabel();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            showProgressHudWithFailText(text, code);
            removeNodataTipLabel();
        }));
}

void MessagesDetailViewController::mqttSendMessageByMqttSendMsgParams(
    const std::shared_ptr<MqttSendMsgParams>& params) {
    auto client = MessageManager::sharedMessageManager()->mqttMessageManage();
    // Without a client or parameters nothing is sent, and neither of the two blocks below runs.
    if (!client || !params) return;
    client->sendMessageOfMqttSendMsgParams(
        *params, getReceiverJid(), whileShown([this](const std::shared_ptr<MessageInfo>&) {
            followChatToolFrame();
            removeNodataTipLabel();
        }),
        whileShown([this](const std::string&, const std::shared_ptr<MessageInfo>&) { removeNodataTipLabel(); }));
}

namespace {

// The client fills in the receiver from whatever the screen was opened with; the caller adds the
// text, clip or pictures. Null means there is no client, which is why the callers test the result
// before using it.
std::shared_ptr<MqttSendMsgParams> clientParams(const MessagesDetailViewController& screen, uint64_t type) {
    auto client = MessageManager::sharedMessageManager()->mqttMessageManage();
    if (!client) return nullptr;
    return client->structureMqttSendMsgParamsOfSenderType(screen.chatType, screen.chatId, screen.personModel,
                                                          screen.groupInfo, type);
}

}  // namespace

void MessagesDetailViewController::sendText(const std::string& text) {
    // Asked before the road is chosen, so a text that is held back here goes out by neither of
    // them.
    if (haveSensitivePrompt(text)) return;
    // The edition alone decides the road. Where the client is used, a message that could not be
    // prepared is not sent over HTTP instead: the return below stands outside the inner test.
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

void MessagesDetailViewController::clipRecordingTimedOut() {
    if (!chatToolView_) return;
    auto voice = chatToolView_->voiceBtn();
    // With touches off, the finger still on the button can do nothing more once the time is up.
    // clipRecordingFinished has to follow, as it turns them on again.
    voice->setUserInteractionEnabled(false);
    voice->setSelected(false);
    voice->setHighlighted(false);
}

void MessagesDetailViewController::clipRecordingFinished() {
    if (chatToolView_) chatToolView_->voiceBtn()->setUserInteractionEnabled(true);
}

// Follows the same two roads as sendText, but the message is carried by audios: the list gets this
// one clip, and on the HTTP road the content stays empty.
void MessagesDetailViewController::clipRecorded(const std::shared_ptr<AudioParams>& clip) {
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
    // The picker that openAlbum returns is kept in a member of the screen; openCamera below gives
    // nothing that is kept here.
    imagePickerController_ = pictureSource().openAlbum(*this, platform::MediaSourceType::SavedPhotosAlbum, true);
}

void MessagesDetailViewController::capturePhotoFromCamera() {
    pictureSource().openCamera(*this);
}

// The picture of the camera or the album goes out as a picture message, through the client where
// the edition chats through it.
PictureSource& MessagesDetailViewController::pictureSource() {
    // Made at the first use and then kept, so the album and the camera share one source and end in
    // the same block.
    if (!pictureSource_) {
        pictureSource_ =
            PictureSource::make({.finish = CameraCapture::Finish::Jpeg},
                                {.attached = [this](const PictureSource::Pictures& pictures, PictureSource::From) {
                                    // Asked each time pictures arrive, not when the source is
                                    // made, so the road is the one in force at that moment.
                                    if (QuvGlobal::sharedQuvGlobal()->isNeedToUseMQTTIM()) {
                                        if (auto params = clientParams(*this, messageType::kPicture)) {
                                            // The pictures of one choice go out together in a
                                            // single message.
                                            params->images = pictures;
                                            mqttSendMessageByMqttSendMsgParams(params);
                                        }
                                        return;
                                    }
                                    auto params = createSendMsgParasWithContent("", messageType::kPicture);
                                    params->images = pictures;
                                    sendParams(params);
                                }});
    }
    return *pictureSource_;
}

// ---- Resending ----------------------------------------------------------------------------

void MessagesDetailViewController::resendSingleChatMessageByMessageInfo(const std::shared_ptr<MessageInfo>& message) {
    // The road of a resend is set by the edition's look, not by the isNeedToUseMQTTIM test that
    // first sendings go by. Change one without the other and a message may be sent again by
    // another road than its first.
    if (look().resendsThroughClient) {
        if (auto client = MessageManager::sharedMessageManager()->mqttMessageManage()) {
            client->resendSendMessageOfMessageInfo(
                message, getReceiverJid(), [](const std::shared_ptr<MessageInfo>&) {},
                [](const std::string&, const std::shared_ptr<MessageInfo>&) {});
        }
        return;
    }
    // Success needs no block here, because msgSendSuccess updates the rows when the notice comes.
    // A failure has its reason shown.
    MsgModuleData::requestResendMsg(
        message, [] {}, [](const std::shared_ptr<MessageInfo>&) {},
        whileShown([this](const std::string& text, int64_t code) { showProgressHudWithFailText(text, code); }));
}

void MessagesDetailViewController::resendGroupMessageByMessageInfo(const std::shared_ptr<MessageInfo>& message) {
    // Reads the shown rows again and scrolls to the bottom. Success and failure both end in it, on
    // either road, so the list shows what the message data holds after the attempt.
    auto rebuild = whileShown([this] { reloadCurUIaLLMessageWithScrollBottom(true); });
    if (look().resendsThroughClient) {
        // The row is redrawn with the message's present state before the client is asked, so the
        // user sees a change without waiting for the answer.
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
        message, whileShown([this, message] { reloadMessageCellWithMessage(message); }), nullptr,
        [rebuild](const std::shared_ptr<MessageInfo>&) { rebuild(); },
        whileShown([this](const std::string& text, int64_t code) {
            // The reason is shown first; the rebuild then replaces the rows, including the one
            // redrawn when the resend began.
            showProgressHudWithFailText(text, code);
            reloadCurUIaLLMessageWithScrollBottom(true);
        }));
}

}  // namespace quv
