// The composer's "发送": the checks in their order, the sensitive words, then
// one multi-send of the composer's state; the bar item is inert while the
// request is out, and the composer closes when it ends.
#include "contacts/ContactModels.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "messages/GroupMessageLook.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MessageRequestModels.h"
#include "messages/MsgModuleData.h"
#include "messages/SendNewMessageViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"

namespace quv {

// The answer rests on the arguments alone, and the first failing check decides: receivers first,
// then content. No value means the send may go on.
std::optional<std::string> SendNewMessageViewController::refusalOf(bool sendToAll, const PersonList& persons,
                                                                   const GroupList& groups, const std::string& content,
                                                                   size_t images, size_t audios) {
    // A send to all needs no receivers, so both lists may be empty then.
    if (!sendToAll) {
        if (persons.empty() && groups.empty()) return std::string(kNoReceiverText);
        if (!groups.empty()) {
            int64_t members = 0;
            for (const auto& group : groups) {
                if (group) members += static_cast<int64_t>(group->persons.size());
                // One member found is enough, so the sum stops early: groups of 0, 0 and 5 persons
                // end at the third with 5. A null group counts as having no members.
                if (members > 0) break;
            }
            if (members == 0) return std::string(kEmptyGroupsText);
        }
    }
    // One picture or one clip is enough without text. Text of spaces alone also passes, since
    // nothing is trimmed here.
    if (content.empty() && images == 0 && audios == 0) return std::string(kNoContentText);
    return std::nullopt;
}

// Collects the composer's state at the moment of the call. The signature and the copy to oneself
// are set only where the current look has them; otherwise those fields keep their defaults.
MultiSendMsgParams SendNewMessageViewController::multiSendParams() const {
    const auto& look = GroupMessageLook::current();
    MultiSendMsgParams params;
    params.sendType = sendType::kSmsAndNotice;
    params.isSendToAll = sendToAll_;
    params.messageType = messageType::kGroupMessage;
    params.receivers = realPersonModelArray_;
    params.groups = groupArray_;
    params.content = content_;
    params.images = images_;
    params.audios = audios_;
    params.localGroupId = localGroupId_;
    if (look.signature) params.sign = signText_;
    if (look.sendMyself) params.sendMyself = sendSelfSelected_ ? 1 : 0;
    return params;
}

void SendNewMessageViewController::sendBtnAction() {
    if (sending_) return;
    if (textView_ && textView_->isFirstResponder()) textView_->resignFirstResponder();
    if (auto refusal =
            refusalOf(sendToAll_, personModelArray_, groupArray_, content_, images_.size(), audios_.size())) {
        BaseHelperPrompts::showAlertViewWithTitle(std::string(kCheckTitle), *refusal)->show();
        return;
    }
    // A true answer ends this tap before sending_ is set, so the button stays usable and the text
    // can be changed. The alert is kept in sensitiveAlertView_.
    if (haveSensitivePrompt(content_, whileShown([this](TzAlertView& alert) {
                                sensitiveAlertView_ = std::dynamic_pointer_cast<TzAlertView>(alert.sharedView());
                            }))) {
        return;
    }
    // One tap sends once: the item stays inert until the request ends.
    sending_ = true;
    if (sendButton_) sendButton_->setEnabled(false);
    // Read before the request goes out, so the answer is handled by the look that was current at
    // the tap.
    const bool toast = GroupMessageLook::current().sentToast;
    // Both outcomes run this first, so the progress display is gone before a result text appears
    // and the screen is popped.
    auto ended = [this] {
        sending_ = false;
        if (sendButton_) sendButton_->setEnabled(true);
        BaseHelperPrompts::hideProgressHudInView(*view());
    };
    MsgModuleData::requestMultiSendMsg(
        multiSendParams(), whileShown([this] { BaseHelperPrompts::showProgressHudInView(*view(), true, false); }),
        nullptr, whileShown([this, ended, toast](const std::shared_ptr<MessageInfo>&) {
            ended();
            if (toast) showProgressHudWithText(kSentText);
            if (auto* nav = navigationController()) nav->popViewController(true);
        }),
        whileShown([this, ended](const std::string& text, int64_t code) {
            // A failure closes the composer just as success does, but its text is always shown,
            // whatever toast says.
            ended();
            showProgressHudWithFailText(text, code);
            if (auto* nav = navigationController()) nav->popViewController(true);
        }));
}

}  // namespace quv
