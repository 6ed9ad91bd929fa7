/*
 * Maps circle posts, their details, users and request parameters to JSON keys, and converts posts
 * between the server's form and the form used by the app. A list reply fills JXQModel, and
 * postsOfReply filters its items and rebuilds each as a JXQItemInfo through a dictionary. A
 * details reply takes another path: initWithModel copies its fields directly. BaseShareParams::of
 * then turns such a post into the parameters of a request. The server names a post's id "id" while
 * JXQItemInfo names it "jxqId", and both conversions bridge that difference.
 */
#include "circles/JXQModels.h"

#include <nlohmann/json.hpp>

#include "data/ModelFields.h"

namespace quv {

QUV_MODEL_FIELDS(JXQTargetClassModel) {
    m.field("classId", &JXQTargetClassModel::classId).json("id");
    // A class without a name still reads; one without "id" does not.
    m.field("name", &JXQTargetClassModel::name).optional();
}

QUV_MODEL_FIELDS(JXQItemModel) {
    m.allOptional();
    // The only key a post cannot do without: with "id" alone it still reads, and without it
    // JXQModel leaves it out of the page.
    m.field("jxqId", &JXQItemModel::jxqId).json("id").required();
    m.field("dt", &JXQItemModel::dt);
    m.field("isLike", &JXQItemModel::isLike);
    m.field("likeDesc", &JXQItemModel::likeDesc);
    m.field("title", &JXQItemModel::title);
    m.field("type", &JXQItemModel::type);
    m.field("link", &JXQItemModel::link);
    m.field("userId", &JXQItemModel::userId);
    m.field("userType", &JXQItemModel::userType);
    m.field("userName", &JXQItemModel::userName);
    m.field("content", &JXQItemModel::content);
    m.field("userThumb", &JXQItemModel::userThumb);
    m.field("likeCount", &JXQItemModel::likeCount);
    m.field("commentCount", &JXQItemModel::commentCount);
    m.field("browseCount", &JXQItemModel::browseCount);
    m.field("homeworkId", &JXQItemModel::homeworkId);
    m.field("isFavorite", &JXQItemModel::isFavorite);
    // Read only so that postsOfReply can filter on it; JXQItemInfo does not register a status.
    m.field("status", &JXQItemModel::status);
    m.field("images", &JXQItemModel::images);
    m.field("audios", &JXQItemModel::audios);
    m.field("topicImage", &JXQItemModel::topicImage);
    m.field("targetClasses", &JXQItemModel::targetClasses);
    m.field("topicCircle", &JXQItemModel::topicCircle);
    m.field("lastUpdateTime", &JXQItemModel::lastUpdateTime);
    m.field("isHot", &JXQItemModel::isHot);
}

QUV_MODEL_FIELDS(JXQModel) {
    // Only the users are registered; items are read by hand in didFillFromDictionary, so that one
    // bad post does not fail the page.
    m.field("circleUsers", &JXQModel::circleUsers).optional();
}

bool JXQModel::didFillFromDictionary(const nlohmann::json& dict, std::string* error) {
    // The base fill decides first. When it fails, the items of an earlier fill are still there;
    // when a later check fails, they are already cleared.
    if (!RootModel::didFillFromDictionary(dict, error)) return false;
    // A post that does not read leaves the page, not the whole reply.
    items.clear();
    auto found = dict.find("items");
    // Missing or null items mean a page without posts and count as success, so callers get an
    // empty list and no error text.
    if (found == dict.end() || found->is_null()) return true;
    if (!found->is_array()) {
        if (error) *error = "items is not a list";
        return false;
    }
    for (const auto& element : *found) {
        // Keeps the server's order. An element that does not read is skipped without an error, so
        // items can be shorter than the list in the reply.
        if (auto item = modelFromDictionary<JXQItemModel>(element)) items.push_back(std::move(item));
    }
    return true;
}

// Shares most of its keys with JXQItemModel, which is what lets postsOfReply pass a dictionary
// from one to the other. A new server field has to be registered in both to arrive here;
// browseCount, topicImage and status are registered only there and stop at the conversion.
QUV_MODEL_FIELDS(JXQItemInfo) {
    m.allOptional();
    // Uses its own name as the key, not "id", so postsOfReply has to add this key before the
    // conversion.
    m.field("jxqId", &JXQItemInfo::jxqId).required();
    m.field("dt", &JXQItemInfo::dt);
    m.field("isLike", &JXQItemInfo::isLike);
    m.field("type", &JXQItemInfo::type);
    m.field("link", &JXQItemInfo::link);
    m.field("userId", &JXQItemInfo::userId);
    m.field("userType", &JXQItemInfo::userType);
    m.field("userName", &JXQItemInfo::userName);
    m.field("content", &JXQItemInfo::content);
    m.field("userThumb", &JXQItemInfo::userThumb);
    m.field("likeCount", &JXQItemInfo::likeCount);
    m.field("commentCount", &JXQItemInfo::commentCount);
    m.field("homeworkId", &JXQItemInfo::homeworkId);
    m.field("images", &JXQItemInfo::images);
    m.field("audios", &JXQItemInfo::audios);
    m.field("isFavorite", &JXQItemInfo::isFavorite);
    m.field("targetClasses", &JXQItemInfo::targetClasses);
    m.field("topicCircle", &JXQItemInfo::topicCircle);
    m.field("lastUpdateTime", &JXQItemInfo::lastUpdateTime);
    m.field("likeDesc", &JXQItemInfo::likeDesc);
    m.field("title", &JXQItemInfo::title);
    m.field("isHot", &JXQItemInfo::isHot);
}

// Copies field by field, so a field added to both classes also needs a line here. Type, title,
// isFavorite and topicCircle are not copied and keep the defaults of a new JXQItemInfo; a caller
// that needs them takes them from the details.
std::shared_ptr<JXQItemInfo> JXQItemInfo::initWithModel(const JXQDetailsModel& details) {
    auto info = std::make_shared<JXQItemInfo>();
    // The details hold the id as a number and the post holds it as text: 42 becomes "42".
    info->jxqId = std::to_string(details.jxqId);
    info->dt = details.dt;
    info->isLike = details.isLike;
    info->link = details.link;
    info->userId = details.userId;
    info->userType = details.userType;
    info->userName = details.userName;
    info->content = details.content;
    info->userThumb = details.userThumb;
    info->likeCount = details.likeCount;
    info->commentCount = details.commentCount;
    info->homeworkId = details.homeworkId;
    info->images = details.images;
    info->audios = details.audios;
    return info;
}

// Gives the posts to display, in reply order. A null, deleted or unconvertible item is left out,
// so ten items with two deleted give at most eight posts, and the length of the result does not
// tell how many the server sent.
std::vector<std::shared_ptr<JXQItemInfo>> postsOfReply(const JXQModel& reply) {
    std::vector<std::shared_ptr<JXQItemInfo>> posts;
    for (const auto& item : reply.items) {
        if (!item || item->status == kDeletedPostStatus) continue;
        nlohmann::json dictionary = item->toDictionary();
        // toDictionary() wrote the id under the server's key "id". Without this line the required
        // "jxqId" would be absent and no post would convert.
        dictionary["jxqId"] = item->jxqId;
        if (auto post = modelFromDictionary<JXQItemInfo>(dictionary)) posts.push_back(std::move(post));
    }
    return posts;
}

// Stricter than JXQItemInfo: there is no allOptional(), so only link, content, userThumb and
// isDelete may be absent.
QUV_MODEL_FIELDS(JXQItemRow) {
    m.field("jxqId", &JXQItemRow::jxqId);
    // Not among the keys of JXQItemInfo, so a dictionary made from a post lacks it until it is
    // added.
    m.field("circleId", &JXQItemRow::circleId);
    m.field("dt", &JXQItemRow::dt);
    m.field("isLike", &JXQItemRow::isLike);
    m.field("type", &JXQItemRow::type);
    m.field("link", &JXQItemRow::link).optional();
    m.field("userId", &JXQItemRow::userId);
    m.field("userType", &JXQItemRow::userType);
    m.field("userName", &JXQItemRow::userName);
    m.field("content", &JXQItemRow::content).optional();
    m.field("userThumb", &JXQItemRow::userThumb).optional();
    m.field("likeCount", &JXQItemRow::likeCount);
    m.field("commentCount", &JXQItemRow::commentCount);
    m.field("isFavorite", &JXQItemRow::isFavorite);
    m.field("isDelete", &JXQItemRow::isDelete).optional();
}

QUV_MODEL_FIELDS(QuvCircleUser) {
    m.allOptional();
    // All three keys differ from the member names, so a dictionary for this model must use "uId",
    // "name" and "imageUrl".
    m.field("userId", &QuvCircleUser::userId).json("uId");
    m.field("userName", &QuvCircleUser::userName).json("name");
    m.field("userImageName", &QuvCircleUser::userImageName).json("imageUrl");
}

std::shared_ptr<QuvCircleUser> QuvCircleUser::createWithUserId(const std::string& userId, const std::string& userName,
                                                               const std::string& userImgName) {
    auto user = std::make_shared<QuvCircleUser>();
    user->userId = userId;
    user->userName = userName;
    user->userImageName = userImgName;
    return user;
}

// A shorter comment than JXQCommentModel, without responder, status or reply counts. It is also
// stricter, as userId and userType are needed along with "id".
QUV_MODEL_FIELDS(JXQCommentModel4Details) {
    m.field("commentId", &JXQCommentModel4Details::commentId).json("id");
    m.field("userId", &JXQCommentModel4Details::userId);
    m.field("userName", &JXQCommentModel4Details::userName).optional();
    m.field("userType", &JXQCommentModel4Details::userType);
    m.field("dt", &JXQCommentModel4Details::dt).optional();
    m.field("content", &JXQCommentModel4Details::content).optional();
}

QUV_MODEL_FIELDS(CircleModel4Details) {
    m.field("circleId", &CircleModel4Details::circleId).json("id");
    // Optional, like name and thumb, so a circle given by its "id" alone still reads.
    m.field("following", &CircleModel4Details::following).optional();
    m.field("name", &CircleModel4Details::name).optional();
    m.field("thumb", &CircleModel4Details::thumb).optional();
}

QUV_MODEL_FIELDS(JXQDetailsModel) {
    m.allOptional();
    m.field("jxqId", &JXQDetailsModel::jxqId).json("id").required();
    m.field("userId", &JXQDetailsModel::userId);
    m.field("userType", &JXQDetailsModel::userType);
    m.field("userName", &JXQDetailsModel::userName);
    m.field("userThumb", &JXQDetailsModel::userThumb);
    m.field("content", &JXQDetailsModel::content);
    m.field("link", &JXQDetailsModel::link);
    m.field("title", &JXQDetailsModel::title);
    m.field("type", &JXQDetailsModel::type);
    m.field("status", &JXQDetailsModel::status);
    m.field("homeworkId", &JXQDetailsModel::homeworkId);
    m.field("likeCount", &JXQDetailsModel::likeCount);
    m.field("commentCount", &JXQDetailsModel::commentCount);
    m.field("isLike", &JXQDetailsModel::isLike);
    m.field("isFavorite", &JXQDetailsModel::isFavorite);
    m.field("images", &JXQDetailsModel::images);
    m.field("audios", &JXQDetailsModel::audios);
    // The comments arrive inside the details reply itself, in the shorter JXQCommentModel4Details
    // form.
    m.field("comments", &JXQDetailsModel::comments);
    m.field("topicCircle", &JXQDetailsModel::topicCircle);
}

QUV_MODEL_FIELDS(PullShareParams) {
    m.field("size", &PullShareParams::size);
    m.field("type", &PullShareParams::type);
    m.field("circleId", &PullShareParams::circleId);
    m.field("topicCircleId", &PullShareParams::topicCircleId);
    m.field("classId", &PullShareParams::classId);
    m.field("topicId", &PullShareParams::topicId);
    m.field("page", &PullShareParams::page);
    // This and lastUpdateTime are marked ignored, so the mapping does not carry them and setting
    // them does not by itself put them in the request's dictionary.
    m.field("dt", &PullShareParams::dt).optional().ignored();
    m.field("lastUpdateTime", &PullShareParams::lastUpdateTime).optional().ignored();
}

QUV_MODEL_FIELDS(AddShareParams) {
    // Every field below is ignored as well, so the code that posts has to read the members itself
    // and cannot rely on the dictionary of this model.
    m.allOptional();
    m.field("content", &AddShareParams::content).ignored();
    m.field("circleId", &AddShareParams::circleId).ignored();
    m.field("topicCircleId", &AddShareParams::topicCircleId).ignored();
    m.field("title", &AddShareParams::title).ignored();
    m.field("classIds", &AddShareParams::classIds).ignored();
    m.field("syncType", &AddShareParams::syncType).ignored();
    m.field("isPhotoWish", &AddShareParams::isPhotoWish).ignored();
    m.field("classId", &AddShareParams::classId).ignored();
}

QUV_MODEL_FIELDS(BaseShareParams) {
    // Sent as "id", like the post id in the other post requests. CommentShareParams builds on this
    // mapping and adds only its content.
    m.field("shareId", &BaseShareParams::shareId).json("id");
    m.field("circleId", &BaseShareParams::circleId);
}

QUV_MODEL_FIELDS(FavoriteShareParams) {
    m.field("isFavorite", &FavoriteShareParams::isFavorite);
}

QUV_MODEL_FIELDS(PullCircleParams) {
    m.field("type", &PullCircleParams::type);
}

// Returns a new object that does not refer to the post afterwards. The second argument is sent as
// circleId despite its name: post "42" with 3 gives "id" 42 and "circleId" 3.
BaseShareParams BaseShareParams::of(const JXQItemInfo& post, int64_t circleType) {
    BaseShareParams params;
    params.shareId = post.jxqId;
    params.circleId = circleType;
    return params;
}

}  // namespace quv
