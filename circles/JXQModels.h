#pragma once
// The posts of the class and school circles ("动态"; a topic is a post too):
// a post as a list reply carries it (JXQItemModel inside JXQModel), the
// display form every feed and the cell work on (JXQItemInfo), the stored
// row of the table "jxq" (JXQItemRow), one post's detail reply, and the
// parameters of the post requests and actions.
//
// A post of a list reply becomes a displayable post by the list rule
// (postsOfReply): a post marked deleted (status 2) never reaches a list, and
// a post that does not read as a JXQItemInfo is dropped silently.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "circles/CircleModel.h"
#include "data/AttachmentModels.h"
#include "data/BaseModel.h"
#include "data/PagingParams.h"
#include "data/RootModel.h"
#include "platform/foundation/Date.h"

namespace platform::ui {
class Image;
}

namespace quv {

// Status of a post (or comment) the server deleted.
constexpr uint64_t kDeletedPostStatus = 2;
// Kind of a homework-report post, whose text is markup.
constexpr uint64_t kHomeworkReportPostType = 4;

// One class a post was published to ("id" is the class id).
class JXQTargetClassModel : public BaseModel {
public:
    int64_t classId = 0;
    std::optional<std::string> name;
    QUV_MODEL(JXQTargetClassModel, BaseModel)
};

// One post of a list reply ("id" is the post's id, the only required key).
class JXQItemModel : public BaseModel {
public:
    std::string jxqId;
    std::optional<platform::Date> dt;
    bool isLike = false;
    std::optional<std::string> likeDesc;
    std::optional<std::string> title;
    uint64_t type = 0;
    std::optional<std::string> link;
    int64_t userId = 0;
    int32_t userType = 0;
    std::string userName;
    std::string content;
    std::string userThumb;
    int64_t likeCount = 0;
    int64_t commentCount = 0;
    int64_t browseCount = 0;
    int64_t homeworkId = 0;
    bool isFavorite = false;
    uint64_t status = 0;
    std::vector<std::shared_ptr<ImageModel>> images;
    std::vector<std::shared_ptr<AudioModel>> audios;
    std::optional<std::string> topicImage;
    std::vector<std::shared_ptr<JXQTargetClassModel>> targetClasses;
    std::shared_ptr<CircleModel> topicCircle;
    std::optional<platform::Date> lastUpdateTime;
    bool isHot = false;
    QUV_MODEL(JXQItemModel, BaseModel)
};

// The post list reply: the envelope, the posts ("items", none when absent)
// and the number of the circle's users ("circleUsers", 0 when absent).
class JXQModel : public RootModel {
public:
    std::vector<std::shared_ptr<JXQItemModel>> items;
    int64_t circleUsers = 0;
    QUV_MODEL(JXQModel, RootModel)

protected:
    // Reads "items" post by post: a post that does not read is left out;
    // "items" that is no list fails the reply.
    bool didFillFromDictionary(const nlohmann::json& dict, std::string* error) override;
};

class JXQDetailsModel;

// The display form of one post, shared by every feed that shows it and by
// the detail: screens change its counts, flags and layout values in place
// and find it again by identity. Its dictionary keys are its field names.
class JXQItemInfo : public BaseModel {
public:
    std::string jxqId;
    std::optional<platform::Date> dt;
    bool isLike = false;
    uint64_t type = 0;
    std::optional<std::string> link;
    int64_t userId = 0;
    int32_t userType = 0;
    std::string userName;
    std::string content;
    std::string userThumb;
    int64_t likeCount = 0;
    int64_t commentCount = 0;
    int64_t homeworkId = 0;
    std::vector<std::shared_ptr<ImageModel>> images;
    std::vector<std::shared_ptr<AudioModel>> audios;
    bool isFavorite = false;
    std::vector<std::shared_ptr<JXQTargetClassModel>> targetClasses;
    std::shared_ptr<CircleModel> topicCircle;
    std::optional<platform::Date> lastUpdateTime;
    std::optional<std::string> likeDesc;
    std::optional<std::string> title;
    bool isHot = false;

    // Not read from dictionaries: the date text a feed derives from dt (a
    // list writes it when the post's row is first needed), the row height
    // the cell computed (0 until then) and whether that height is final;
    // heightPending while a list has taken the post and measures it when
    // its row is first needed.
    std::string dateString;
    double cellHeight = 0;
    bool confirmHeight = false;
    bool heightPending = false;
    // A card's last measure of its text: the text shown, the width and the
    // height found (the square card measures it for the row and again when
    // it is filled).
    struct TextMeasure {
        std::string text;
        double width = 0;
        double height = 0;
    };
    std::optional<TextMeasure> textMeasure;

    // Pictures already in memory (a post made on the device). When there
    // are any they are the post's pictures in place of `images`.
    std::vector<std::shared_ptr<platform::ui::Image>> loadedImages;

    // The number of pictures of the post.
    size_t pictureCount() const { return loadedImages.empty() ? images.size() : loadedImages.size(); }

    // A post from a detail reply: the id as decimal text, the author, text,
    // counts, like flag, link, homework, pictures and clips; everything else
    // at its default (not a favourite, type 0, no classes, circle or title).
    static std::shared_ptr<JXQItemInfo> initWithModel(const JXQDetailsModel& details);

    QUV_MODEL(JXQItemInfo, BaseModel)
};

// The list rule: the reply's posts in order, each post's dictionary with
// "jxqId" added read as a JXQItemInfo; deleted posts (status 2) and posts
// that do not read are left out.
std::vector<std::shared_ptr<JXQItemInfo>> postsOfReply(const JXQModel& reply);

// One row of the table "jxq"; its field names are the column names.
class JXQItemRow : public TableRow {
public:
    std::string jxqId;
    int64_t circleId = 0;
    std::optional<platform::Date> dt;
    bool isLike = false;
    uint64_t type = 0;
    std::optional<std::string> link;
    int64_t userId = 0;
    int32_t userType = 0;
    std::string userName;
    std::optional<std::string> content;
    std::optional<std::string> userThumb;
    int64_t likeCount = 0;
    int64_t commentCount = 0;
    bool isFavorite = false;
    std::optional<bool> isDelete;
    QUV_MODEL(JXQItemRow, TableRow)
};

// A member of a circle as a circle cover shows it ("uId", "name" and
// "imageUrl" on the wire).
class QuvCircleUser : public BaseModel {
public:
    std::optional<std::string> userId;
    std::optional<std::string> userName;
    std::optional<std::string> userImageName;

    static std::shared_ptr<QuvCircleUser> createWithUserId(const std::string& userId, const std::string& userName,
                                                           const std::string& userImgName);
    QUV_MODEL(QuvCircleUser, BaseModel)
};

// ---- One post's detail ----------------------------------------------------------

// A comment sent with a detail ("id" is its id).
class JXQCommentModel4Details : public BaseModel {
public:
    int64_t commentId = 0;
    int64_t userId = 0;
    std::optional<std::string> userName;
    int32_t userType = 0;
    std::optional<platform::Date> dt;
    std::optional<std::string> content;
    QUV_MODEL(JXQCommentModel4Details, BaseModel)
};

// A topic circle of a detail ("id" is the circle id).
class CircleModel4Details : public BaseModel {
public:
    int64_t circleId = 0;
    bool following = false;
    std::optional<std::string> name;
    std::optional<std::string> thumb;
    QUV_MODEL(CircleModel4Details, BaseModel)
};

// The detail reply of one post ("id" is the post's numeric id, the only
// required key; the envelope's "dt" is the post's time).
class JXQDetailsModel : public RootModel {
public:
    int64_t jxqId = 0;
    int64_t userId = 0;
    int32_t userType = 0;
    std::string userName;
    std::string userThumb;
    std::string content;
    std::optional<std::string> link;
    std::optional<std::string> title;
    uint64_t type = 0;
    uint64_t status = 0;
    int64_t homeworkId = 0;
    int64_t likeCount = 0;
    int64_t commentCount = 0;
    bool isLike = false;
    bool isFavorite = false;
    std::vector<std::shared_ptr<ImageModel>> images;
    std::vector<std::shared_ptr<AudioModel>> audios;
    std::vector<std::shared_ptr<JXQCommentModel4Details>> comments;
    std::vector<std::shared_ptr<CircleModel4Details>> topicCircle;
    QUV_MODEL(JXQDetailsModel, RootModel)
};

// ---- Parameters --------------------------------------------------------------------

// A page of posts. Every mapped field is sent, zero values included; dt and
// lastUpdateTime are sent by the requests themselves, in milliseconds.
class PullShareParams : public BaseModel {
public:
    int64_t size = 0;
    uint64_t type = 0;
    int64_t circleId = 0;
    int64_t topicCircleId = 0;
    int64_t classId = 0;
    int64_t topicId = 0;
    int64_t page = 0;
    std::optional<platform::Date> dt;
    std::optional<platform::Date> lastUpdateTime;
    QUV_MODEL(PullShareParams, BaseModel)
};

// One post or topic to publish; the publish request reads its fields.
class AddShareParams : public BaseModel {
public:
    std::string content;
    std::vector<std::shared_ptr<platform::ui::Image>> images;
    int64_t circleId = 0;
    int64_t topicCircleId = 0;
    std::optional<std::string> title;
    std::optional<std::string> classIds;
    std::optional<std::string> syncType;
    bool isPhotoWish = false;
    std::optional<std::string> classId;
    QUV_MODEL(AddShareParams, BaseModel)
};

// The post an action is about: sent as "id" (the post's jxqId) and
// "circleId" (the circle of the screen it is shown in).
class BaseShareParams : public BaseModel {
public:
    std::string shareId;
    int64_t circleId = 0;
    // The parameters of the post shown in a screen of the circle type.
    static BaseShareParams of(const JXQItemInfo& post, int64_t circleType);
    QUV_MODEL(BaseShareParams, BaseModel)
};

// Favouriting (YES) or removing the favourite (NO).
class FavoriteShareParams : public BaseShareParams {
public:
    bool isFavorite = false;
    QUV_MODEL(FavoriteShareParams, BaseShareParams)
};

// A page of circles of one kind ("pullType", "size", "type"; dt in milliseconds).
class PullCircleParams : public PullParams {
public:
    uint64_t type = 0;
    QUV_MODEL(PullCircleParams, PullParams)
};

}  // namespace quv
