#pragma once
// One message as the pull delivers it. Every field is optional in the
// reply ("msgId" may be a number: it is kept as its decimal text); the pull
// skips an item without "msgId", "sendType" or "dt".
#include <memory>
#include <vector>

#include "data/BaseModel.h"
#include "messages/MessageFields.h"

namespace quv {

class AudioModel;
class ImageModel;

class MessageItemModel : public BaseModel, public MessageFields {
public:
    std::vector<std::shared_ptr<ImageModel>> images;  // [{"thumb", "original"}]
    std::vector<std::shared_ptr<AudioModel>> audios;  // [{"url", "duration"}], seconds

    // Whether the message came from our own server's pull (set by the
    // client, never by a reply: not a mapped field).
    bool isFromOurServer = false;

    QUV_MODEL(MessageItemModel, BaseModel)
};

}  // namespace quv
