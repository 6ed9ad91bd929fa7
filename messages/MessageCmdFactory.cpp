/*
 * Turns a pulled message of the function send type into a command object whose Execute refreshes
 * the address book or shows an alert. The factory picks the command by subtype and does not run
 * it. Alerts about groups wait in a shared queue until the address book announces its update,
 * while school transfer alerts are shown at once.
 */
#include "messages/MessageCmdFactory.h"

#include <mutex>
#include <string>
#include <vector>

#include "contacts/ContactModuleData.h"
#include "helpers/BaseHelper.h"
#include "messages/MessageConstants.h"
#include "messages/MessageItemModel.h"
#include "messages/MsgContactsLookup.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/AlertView.h"

namespace quv {

namespace {

constexpr const char* kCmdAlertTitle = "温馨提示";
constexpr const char* kGroupsUpdatedText = "群组信息已更新";
constexpr const char* kTransferResultText = "您的转校申请有了新的结果";

// A missing model, missing content and empty content all give the fallback, so the alert has a
// text in each case.
std::string cmdContentOr(const std::shared_ptr<MessageItemModel>& model, const char* fallback) {
    if (model && model->content && !model->content->empty()) return *model->content;
    return fallback;
}

// Shows "温馨提示" with the text on the main thread.
void cmdShowAlert(const std::string& text) {
    // The text is captured by value, because the closure may run after the caller's string is
    // gone.
    auto show = [text] { BaseHelper::showAlertViewWithTitle(kCmdAlertTitle, text)->show(); };
    if (platform::RunLoop::isMainThread()) {
        show();
    } else {
        platform::dispatch::main().async(show);
    }
}

// The alerts waiting for the groups' download to be stored, shown when the
// address book announces it (whatever the notification's object).
// A shared instance: reset with the others between sessions of the tests.
struct PendingGroupAlerts {
    // Guards both texts and observed.
    std::mutex mutex;
    std::vector<std::string> texts;
    std::weak_ptr<platform::NotificationCenter> observed;  // the centre observed, once

    ~PendingGroupAlerts() {
        if (auto center = observed.lock()) center->removeObserver(this);
    }
};

std::shared_ptr<PendingGroupAlerts> cmdPendingAlertsInstance() {
    static platform::SharedSlot<PendingGroupAlerts> slot;
    return slot.get();
}

// Adds the text first, then makes sure one observer exists per notification centre. A second call
// with the same centre only queues; if the default centre has been replaced, the weak pointer no
// longer matches and a new observer is added.
void cmdQueueGroupAlert(const std::string& text) {
    auto instance = cmdPendingAlertsInstance();
    auto& pending = *instance;
    std::lock_guard<std::mutex> lock(pending.mutex);
    pending.texts.push_back(text);
    auto center = platform::NotificationCenter::defaultCenter();
    if (pending.observed.lock() == center) return;
    pending.observed = center;
    center->addObserver(
        &pending, notification::kUpdateContactSsuccessPopAlert,
        [](const platform::Notification&) {
            std::vector<std::string> texts;
            {
                // Fetches the instance anew instead of capturing the one above. The swap empties
                // the queue under the lock and the alerts are shown after it is released, so each
                // text is shown once and showing it cannot block on this mutex.
                auto current = cmdPendingAlertsInstance();
                auto& queued = *current;
                std::lock_guard<std::mutex> queuedLock(queued.mutex);
                texts.swap(queued.texts);
            }
            for (const auto& each : texts) cmdShowAlert(each);
        },
        nullptr, &platform::dispatch::main());
}

}  // namespace

void MessageCmdUpdateAdressBookService::Execute() {
    MsgContactsLookup::current()->forceDownloadAddressBook(1);
}

void MessageCmdBlockGroupMsgService::Execute() {
    // Queued before the download starts, so the announcement cannot arrive ahead of the text and
    // its observer.
    cmdQueueGroupAlert(cmdContentOr(msgItemModel(), kGroupsUpdatedText));
    MsgContactsLookup::current()->forceDownloadAddressBook(2);
}

void MessageCmdTransferSchoolService::Execute() {
    cmdShowAlert(cmdContentOr(msgItemModel(), kTransferResultText));
}

// Returns null for a missing model, one not marked as from our server, or a subtype without a
// command, so callers must check the result before Execute.
std::shared_ptr<MessageCmd> MessageCmdFactory::createMessageCmdWithMsgItemModel(
    const std::shared_ptr<MessageItemModel>& model) {
    // Only what our own server's pull delivered may act.
    if (!model || !model->isFromOurServer) return nullptr;
    const int64_t type = MessageCmd::kFunctionSendType;
    if (model->messageWithMessageSendType(type, subSendType::kUpdateAddressBook))
        return MessageCmdUpdateAdressBookService::initWithMsgItemModel(model);
    if (model->messageWithMessageSendType(type, subSendType::kBlockGroupMsg))
        return MessageCmdBlockGroupMsgService::initWithMsgItemModel(model);
    // The three transfer subtypes share one command, since its alert depends on the message's
    // content alone.
    for (int64_t subType :
         {subSendType::kTransferSchool, subSendType::kTransferSchoolOut, subSendType::kTransferSchoolIn}) {
        if (model->messageWithMessageSendType(type, subType)) {
            return MessageCmdTransferSchoolService::initWithMsgItemModel(model);
        }
    }
    return nullptr;
}

}  // namespace quv
