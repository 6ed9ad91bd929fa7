#include "messages/MessageCmdFactory.h"

#include "messages/MessageItemModel.h"

namespace quv {

std::shared_ptr<MessageCmd> MessageCmdFactory::createMessageCmdWithMsgItemModel(
    const std::shared_ptr<MessageItemModel>& model) {
    if (!model) return nullptr;
    const int64_t type = MessageCmd::kFunctionSendType;
    if (model->messageWithMessageSendType(type, 212))
        return MessageCmdUpdateAdressBookService::initWithMsgItemModel(model);
    if (model->messageWithMessageSendType(type, 214))
        return MessageCmdBlockGroupMsgService::initWithMsgItemModel(model);
    for (int64_t subType : {215, 217, 218}) {
        if (model->messageWithMessageSendType(type, subType)) {
            return MessageCmdTransferSchoolService::initWithMsgItemModel(model);
        }
    }
    return nullptr;
}

}  // namespace quv
