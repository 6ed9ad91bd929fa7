#pragma once
// One message as the pull delivers it. Every field is optional in the
// reply ("msgId" may be a number: it is kept as its decimal text); the pull
// skips an item without "msgId", "sendType" or "dt".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "platform/foundation/Date.h"

namespace quv {

class AudioModel;
class ImageModel;

class MessageItemModel : public BaseModel {
public:
    std::string msgId;
    int64_t senderId = 0;
    int32_t senderType = 0;
    std::string senderName;
    std::string senderThumb;
    std::string receiverId;
    int32_t receiverType = 0;
    uint64_t messageType = 0;
    int64_t sendType = 0;
    int64_t subSendType = 0;
    std::string groupId;
    std::string groupName;
    int32_t groupType = 0;
    std::string groupThumb;
    std::optional<std::string> title;
    std::optional<std::string> url;
    std::optional<std::string> content;
    int64_t tid = 0;
    std::optional<platform::Date> dt;
    std::optional<std::string> ext;
    std::vector<std::shared_ptr<ImageModel>> images;  // [{"thumb", "original"}]
    std::vector<std::shared_ptr<AudioModel>> audios;  // [{"url", "duration"}], seconds

    // Whether the message came from our own server's pull (set by the
    // client, never by a reply: not a mapped field).
    bool isFromOurServer = false;

    // Whether both the send type and the sub type match.
    bool messageWithMessageSendType(int64_t type, int64_t subType) const {
        return sendType == type && subSendType == subType;
    }
    QUV_MODEL(MessageItemModel, BaseModel)
};

}  // namespace quv
