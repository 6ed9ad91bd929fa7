#pragma once
// One message as the pull delivers it; so far the fields that decide whether
// it is a command for the client.
#include <cstdint>

#include "data/BaseModel.h"

namespace quv {

class MessageItemModel : public BaseModel {
public:
    int64_t sendType = 0;
    int64_t subSendType = 0;

    // Whether both the send type and the sub type match.
    bool messageWithMessageSendType(int64_t type, int64_t subType) const {
        return sendType == type && subSendType == subType;
    }
    QUV_MODEL(MessageItemModel, BaseModel)
};

}  // namespace quv
