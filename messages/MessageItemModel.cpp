/*
 * Maps a reply's keys to the shared message fields plus images and audios, all optional.
 */
#include "messages/MessageItemModel.h"

#include "data/AttachmentModels.h"
#include "data/ModelFields.h"

namespace quv {

QUV_MODEL_FIELDS(MessageItemModel) {
    m.allOptional();
    describeMessageFields(m);
    m.field("images", &MessageItemModel::images);
    m.field("audios", &MessageItemModel::audios);
}

}  // namespace quv
