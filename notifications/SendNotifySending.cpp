// The send action of the notification form: the checks in their order, the
// request of the edition's road, and the way back to the notification
// centre. "发送" is disabled from the moment a request goes out until its
// answer, on both roads, so a second tap never sends twice.
#include <cstdio>

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "messages/MessageRequestModels.h"
#include "messages/MsgModuleData.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/MsgNotifyListViewController.h"
#include "notifications/MsgNotifyViewControllerContainer.h"
#include "notifications/NotificationModels.h"
#include "notifications/SendNotifyLook.h"
#include "notifications/SendNotifyViewController.h"
#include "platform/foundation/Text.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"

namespace quv {

// Returns the text of the first check that fails, or nullopt when all pass. sendNotitfy compares
// that text with the constants to learn how far the checks came, so their order and texts matter
// there too.
std::optional<std::string> SendNotifyViewController::refusal() const {
    if (personModelArray.empty() && groupArray.empty() && classInfoArray.empty() && !sendToAll)
        return std::string(kReceiverPrompt);
    // Somebody in two groups, or in a group and in the list, is counted more than once; that does
    // no harm, because the sum is compared with zero alone.
    size_t count = realPersonModelArray.size();
    for (const auto& group : groupArray) {
        if (group) count += group->persons.size();
    }
    // Catches chosen groups that have no members when no single person is left to address. Sending
    // to all and sending to classes are exempt, since both leave realPersonModelArray empty.
    if (!sendToAll && !isSendClass && count == 0) return std::string(kReceiverPrompt);
    const std::string text = currentText();
    // One picture or one clip is enough without text. The text is not trimmed, so blanks count as
    // content.
    if (look().contentRequired && imagesArray_.empty() && audios_.empty() && text.empty())
        return std::string(kNoContentText);
    if (!selectNotifytype) return std::string(kTypePrompt);
    // The minimum is measured in UTF-16 units, the maximum below by getTextLength, the measure the
    // counter shows. A minimum of 10 refuses 9 units and accepts 10; zero turns the check off.
    if (look().minimumCharacters > 0 &&
        static_cast<int64_t>(platform::text::utf16Length(text)) < look().minimumCharacters)
        return std::string(kTooShortText);
    // A text exactly at the limit passes: with 250, a length of 250 is sent and 251 is refused.
    if (NSStringCategory::getTextLength(text) > textLimit()) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, kTooLongFormat, static_cast<int>(textLimit()));
        return std::string(buffer);
    }
    return std::nullopt;
}

void SendNotifyViewController::sendNotitfy() {
    // Guards the action itself, so a call that comes in while a request is open does nothing,
    // whatever state the button is in.
    if (sending_) return;
    hideKeyboard();
    if (look().closesDatePanel) datePanel()->dissMissDatePickerView();
    // The checks in order; the sensitive-word check (one edition) comes after
    // the type and shows its own prompt.
    const std::string text = currentText();
    if (auto refused = refusal()) {
        // The sensitive-word check belongs between the type check and the length checks, but
        // refusal() runs those in one go. A refusal up to the type is therefore shown at once. For
        // a length refusal the sensitive words are looked at first, so a text that is too long and
        // also holds such a word shows the word prompt alone.
        const bool typeOrEarlier = *refused == kReceiverPrompt || *refused == kNoContentText || *refused == kTypePrompt;
        if (typeOrEarlier || !look().sensitiveWords || !haveSensitivePrompt(text)) showProgressHudWithText(*refused);
        return;
    }
    // Reached when refusal() found nothing, so here the sensitive-word check is the last one
    // before sending.
    if (look().sensitiveWords && haveSensitivePrompt(text)) return;
    if (look().multiSend) {
        sendAsGroupMessage();
    } else {
        sendAsNotification();
    }
}

void SendNotifyViewController::sendAsNotification() {
    auto params = std::make_shared<SendNotifyParams>();
    params->receivers = realPersonModelArray;
    // Classes travel in the same field as groups. Each choice of classes empties groupArray, so
    // the classes are taken then.
    params->groups = !groupArray.empty() ? groupArray : classInfoArray;
    params->content = currentText();
    params->important = notifyType;
    // Without a signature the field keeps its default instead of carrying an old sign text.
    if (hasSign) params->sign = sign;
    params->sendType = notificationSendType;
    params->syncType = notificationSyncType;
    if (look().sendToSelfField) params->sendToSelf = isSendMySelf ? 1 : 0;
    if (look().sendWayRow) {
        // The view is built when the table first shows the send-way row. Until then the choice
        // counts as app and SMS, which gives 0; another title gives 1.
        const std::string shown = sendWayView_ ? sendWayView_->signTitle : std::string(kAppAndSms);
        params->msgSendType = shown == kAppAndSms ? 0 : 1;
    }
    if (areaIsMm()) params->withoutSchoolSign = cancelContentHead;
    params->dt = notitfyDataTime;
    if (look().sendsAttachments) {
        params->images = imagesArray_;
        params->audios = audios_;
    }
    // Set before the request starts, because the button is disabled in the start callback and a
    // tap could come earlier.
    sending_ = true;
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestSendNotification(
        params, whileShown([this] {
            if (sendButton_) sendButton_->setEnabled(false);
            BaseHelperPrompts::showProgressHudInView(*view(), true, false);
        }),
        whileShown([this](const std::shared_ptr<RootModel>&) {
            // Runs first in both answers, so the form can send again whatever the rest of the
            // callback does.
            finishSending();
            BaseHelperPrompts::hideProgressHudInView(*view());
            if (look().timedSendReturnsToWaiting && timerSend) {
                popToViewControllerName(notifyScreen::kList, [](platform::ui::ViewController& found) {
                    if (auto* list = dynamic_cast<MsgNotifyListViewController*>(&found)) list->setNotifyType(2);
                });
            }
            returnToCentre();
        }),
        whileShown([this](const std::string& message, int64_t code) {
            // A failure leaves the form on screen with its text, ready for another try.
            finishSending();
            if (code == 102) {
                showProgressHudWithFailText(message, code);
                BaseHelperPrompts::hideProgressHudInView(*view());
            } else {
                BaseHelperPrompts::hideProgressHudInView(*view());
                showProgressHudWithFailText(message, code);
            }
        }));
}

void SendNotifyViewController::sendAsGroupMessage() {
    MultiSendMsgParams params;
    params.sendType = 4;
    params.isSendToAll = sendToAll;
    params.messageType = 4;
    params.receivers = realPersonModelArray;
    params.groups = groupArray;
    params.content = currentText();
    if (hasSign) params.sign = sign;
    params.sendMyself = isSendMySelf ? 1 : 0;
    sending_ = true;
    // On this road the button is disabled before the call, while the start callback just shows the
    // progress view.
    if (sendButton_) sendButton_->setEnabled(false);
    MsgModuleData::requestMultiSendMsg(
        params, whileShown([this] { BaseHelperPrompts::showProgressHudInView(*view(), true, false); }), [] {},
        whileShown([this](const std::shared_ptr<MessageInfo>&) {
            // The lock is released and the progress view hidden before the form leaves the stack.
            finishSending();
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithText(kSentText);
            popViewController();
        }),
        whileShown([this](const std::string& message, int64_t code) {
            finishSending();
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(message, code);
            // A failed group message closes the form as well, unlike a failed notification.
            popViewController();
        }));
}

void SendNotifyViewController::finishSending() {
    // Undoes both halves of the lock; each success and failure callback has to call it, or "发送"
    // stays blocked.
    sending_ = false;
    if (sendButton_) sendButton_->setEnabled(true);
}

void SendNotifyViewController::returnToCentre() {
    popToViewControllerName(notifyScreen::kCentre, [](platform::ui::ViewController& found) {
        // The cast and the null check let the pop go ahead even if the screen found is of another
        // type or has no list yet; then no list is marked.
        auto* centre = dynamic_cast<MsgNotifyViewControllerContainer*>(&found);
        if (centre && centre->rightListViewController) centre->rightListViewController->setHasNewNotify(true);
    });
}

}  // namespace quv
