#include "messages/ApplicationDelegateHelper.h"

#include "core-session/QuvGlobal.h"
#include "messages/MessageCmdFactory.h"
#include "messages/MessageItemModel.h"
#include "platform/foundation/NotificationCenter.h"

namespace quv {

void ApplicationDelegateHelper::registerNotify() {
    static const char owner = 0;
    platform::NotificationCenter::defaultCenter()->addObserver(
        &owner, kFunctionCmdNotification,
        [](const platform::Notification& notification) { functionCmd(notification); });
}

std::shared_ptr<MessageCmd> ApplicationDelegateHelper::functionCmd(const platform::Notification& notification) {
    if (!QuvGlobal::sharedQuvGlobal()->getIsLogin()) return nullptr;
    const auto* model = std::any_cast<std::shared_ptr<MessageItemModel>>(&notification.object);
    if (!model || !*model) return nullptr;
    auto command = MessageCmdFactory::createMessageCmdWithMsgItemModel(*model);
    if (command) command->Execute();
    return command;
}

}  // namespace quv
