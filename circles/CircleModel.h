#pragma once
// Circles themselves, as distinct from their posts: a circle as the circle
// lists and the pages describe it (CircleModel, "id" is its id), its stored
// row of the table "circle" (CircleRow), a circle cover (the summary card of
// one of the user's own or an outside circle, CircleCoverModel, stored in
// "circleCover"), and a partner-site or outside circle as the
// partner-circle screens show it (QojCircle).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "platform/foundation/Date.h"

namespace platform::ui {
class Image;
}

namespace quv {

class QuvCircleUser;

// One circle; every key is optional.
class CircleModel : public BaseModel {
public:
    int64_t circleId = 0;  // "id"
    std::string name;
    std::string thumb;
    int64_t following = 0;  // 1 when the user follows the circle
    int64_t status = 0;
    std::string desc;  // "" when the server sent none
    std::optional<int64_t> likeCount;
    std::optional<int64_t> users;  // members
    std::optional<int64_t> commentCount;
    int64_t topicId = 0;
    std::optional<std::string> content;
    std::optional<platform::Date> dt;
    int64_t contents = 0;
    QUV_MODEL(CircleModel, BaseModel)
};

// A stored circle: the kind of circle list it was fetched for ("type").
// A circle is stored once per list kind, told apart by (id, type).
class CircleRow : public CircleModel {
public:
    uint64_t type = 0;
    QUV_MODEL(CircleRow, CircleModel)
};

// Circle types of covers and partner circles.
namespace circleType {
constexpr uint64_t kOwn = 1;      // a circle of the user's own school system
constexpr uint64_t kSample = 3;   // the built-in sample circle
constexpr uint64_t kOutside = 4;  // an outside circle
constexpr uint64_t kPartner = 5;  // a circle of the partner learning site
}  // namespace circleType

// A circle cover. Without one of circleId, title, content, userCount and
// commentCount no cover is made.
class CircleCoverModel : public BaseModel {
public:
    int64_t circleId = 0;
    std::string title;
    std::string content;
    int64_t userCount = 0;
    int64_t commentCount = 0;
    std::optional<std::string> url;
    std::optional<std::string> cpId;
    std::optional<std::string> circleImageUrl;
    std::optional<platform::Date> dt;
    uint64_t circleType = 0;         // set by the code that stores the cover
    std::vector<std::string> users;  // picture addresses of some members
    QUV_MODEL(CircleCoverModel, BaseModel)
};

// A partner-site or outside circle. Every key is optional; "imageUrl",
// "replayCount", "newReplayTitle" and "desc" are circleImageUrl,
// replyCount, replyTitle and circleDesc.
class QojCircle : public BaseModel {
public:
    std::optional<std::string> circleId;
    std::optional<std::string> circleName;
    std::optional<std::string> circleDesc;
    std::optional<std::string> circleImageUrl;
    // A picture set in code (not read from dictionaries).
    std::shared_ptr<platform::ui::Image> circleImage;
    int32_t userCount = 0;
    int32_t replyCount = 0;
    int32_t postCount = 0;
    int32_t todayPostCount = 0;
    int32_t todayReplayCount = 0;
    std::optional<std::string> minisite;
    std::optional<std::string> replyTitle;
    std::vector<std::shared_ptr<QuvCircleUser>> users;
    uint64_t circleType = 0;
    std::optional<std::string> url;
    std::optional<std::string> cpId;

    // The circle of a cover: its id in decimal, the title as name, the
    // latest content as reply title, the counts, address, learning app,
    // picture and type; one member with only a picture per member picture.
    static std::shared_ptr<QojCircle> initWithCircleCoverModel(const CircleCoverModel& cover);

    QUV_MODEL(QojCircle, BaseModel)
};

}  // namespace quv
