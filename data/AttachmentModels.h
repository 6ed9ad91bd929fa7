#pragma once
// Picture and voice attachments of messages, homework, announcements and
// notifications, and a voice that is still to be sent.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"

namespace quv {

class ImageModel : public BaseModel {
public:
    std::string thumb;     // address of the small picture; "" when unset
    std::string original;  // address of the full picture; "" when unset

    // One model per part of an address list, both addresses set to the part.
    // A missing or blank separator means ",".
    static std::vector<std::shared_ptr<ImageModel>> createImageModelsWithImgUrls(
        const std::string& imgUrls, const std::optional<std::string>& separatorChar = std::nullopt);

    QUV_MODEL(ImageModel, BaseModel)
};

class AudioModel : public BaseModel {
public:
    std::optional<std::string> url;
    double duration = 0;  // seconds
    std::optional<bool> isReaded;

    QUV_MODEL(AudioModel, BaseModel)
};

class AudioParams : public Model {
public:
    std::string data;  // the encoded voice bytes (Base64 in dictionaries)
    double duration = 0;
    bool isMp3 = false;  // MP3, otherwise AMR

    QUV_MODEL(AudioParams, Model)
};

// The owner columns that attachment rows carry besides the model's own.
class AttachmentOwnerRow : public TableRow {
public:
    std::string masterId;
    int64_t masterType = 0;

    QUV_MODEL(AttachmentOwnerRow, TableRow)
};

// Owner kinds (master types) of attachments.
namespace MasterType {
constexpr unsigned kMessage = 0;
constexpr unsigned kHomework = 2;
constexpr unsigned kAnnouncement = 3;
constexpr unsigned kHomeworkParentResult = 4;
constexpr unsigned kHomeworkTeacherResult = 5;
constexpr unsigned kHomeworkResult = 6;
constexpr unsigned kNotification = 7;
}  // namespace MasterType

}  // namespace quv
