#pragma once
// The data class of the class albums: the commands of the module "/albums"
// (album lists, photo counts, photos by day and by person, photo details,
// comments, likes, edits, deletions, the interactions on the user's photos
// and the two-stage upload), the photo cache "albumPhoto" their replies fill,
// and the read state of interactions.
//
// Every request asks the class gate first (refused: "请先登录再操作此功能"
// with 100 on the calling thread, no start block, nothing sent), runs its
// start block, and fills one dictionary with its own keys and the common
// parameters in the order its comment gives (a later key replaces an
// earlier one). In "PennarollForKm" the command number carries a leading 1
// (10051 is sent as 110051) and the dictionary the host handed to
// setupUserInfo stands where the common parameters stand. Replies are parsed
// on the road's background queue, where the photo table is written, fenced
// to the role that sent the request; success and failure blocks run on the
// main thread with the road's codes.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModuleData.h"
#include "platform/foundation/Date.h"

namespace quv {

class AlbumCategoryInfoModel;
class AlbumListItemModel;
class AlbumPhotoModel;
class AlbumPhotoRow;
class CommentPhotoParams;
class DeletePhotoCommentParams;
class MyInterationParams;
class PhotoCommentModel;
class PhotoCommentParams;
class PhotoListByDateModel;
class PhotoListByDateParams;
class PhotoListByUserParams;
class PhotoListParams;
class PhotoMyInteractionModel;
class RootModel;
class UploadAlbumPhotoParams;

class AlbumModuleData : public BaseModuleData {
public:
    // This edition's numbers (decimal texts of a prefix and a running number).
    static constexpr int64_t kAlbumListCmd = 10051;
    static constexpr int64_t kCategoryInfoCmd = 10052;
    static constexpr int64_t kPhotoListByDateCmd = 10053;
    static constexpr int64_t kMorePhotoListCmd = 10054;
    static constexpr int64_t kPhotoDetailsCmd = 10055;
    static constexpr int64_t kDeletePhotosCmd = 10056;
    static constexpr int64_t kPhotoCommentsCmd = 10057;
    static constexpr int64_t kCommentPhotoCmd = 10058;
    static constexpr int64_t kDeleteCommentCmd = 10059;
    static constexpr int64_t kUploadPhotosCmd = 100510;
    static constexpr int64_t kMyInteractionCmd = 100511;
    static constexpr int64_t kPhotoFavourCmd = 100512;
    static constexpr int64_t kDeleteSinglePhotoCmd = 100513;
    static constexpr int64_t kEditPhotoCmd = 100514;

    // The upload kind of album pictures.
    static constexpr uint64_t kAlbumUploadType = 2;
    static constexpr const char* kUploadImageFailText = "上传图片失败";
    static constexpr const char* kCommentReplyFailText = "解释数据出错";

    // Posted on the main queue before the success block of requestDeletePhoto,
    // with the deleted ids (std::vector<int64_t>) as object.
    static constexpr const char* kDeletedAlbumPhotosNotification = "cn.nerbo.quv.deletedAlbumPhotos";
    // Posted with no object after requestDeleteSinglePhoto succeeded.
    static constexpr const char* kDeletePhotoNotification = "com.nerbo.quv.deletePhoto";

    // The number the running edition sends for a command of this edition.
    static int64_t commandNumber(int64_t cmd);

    // 10051: the albums of the user's classes (class id 0, type 1) or the
    // persons' albums of a class (type 2). "type" and "classId" come after
    // the common parameters. The whole reply must map, or it fails with 5.
    static void requestAlbumList(int64_t classId, int64_t type, StartBlock start, ListBlock<AlbumListItemModel> success,
                                 FailureBlock failure);
    // 10052: the photo counts of a class ("classId" after the common parameters).
    static void requestAlbumCategoryInfo(int64_t classId, StartBlock start, ModelBlock<AlbumCategoryInfoModel> success,
                                         FailureBlock failure);
    // 10053: a page of day groups (the parameters' dictionary after the
    // common parameters); every photo is cached.
    static void requestPhotoListByDate(const std::shared_ptr<const PhotoListParams>& params, StartBlock start,
                                       ListBlock<PhotoListByDateModel> success, FailureBlock failure);
    // 10054: the photos of one day of the class: "classId", "page", "size",
    // "type" 1 and "dt" (ms, 0 without a date) after the common parameters;
    // every photo is cached.
    static void requestMorePhotoListByDate(const std::shared_ptr<const PhotoListByDateParams>& params, StartBlock start,
                                           ListBlock<AlbumPhotoModel> success, FailureBlock failure);
    // 10054: the same for the user's own photos ("viewUserId" and
    // "viewUserType" of the current role besides).
    static void requestMoreMyPhotoListByDate(const std::shared_ptr<const PhotoListByDateParams>& params,
                                             StartBlock start, ListBlock<AlbumPhotoModel> success,
                                             FailureBlock failure);
    // 10054: the photos of one person (the parameters' dictionary after the
    // common parameters); every photo is cached.
    static void requestMorePhotoListByUser(const std::shared_ptr<const PhotoListByUserParams>& params, StartBlock start,
                                           ListBlock<AlbumPhotoModel> success, FailureBlock failure);
    // 10055: a photo's details. With a local block, the cached row is read
    // off the main thread and handed to the local block on the main queue
    // (nullptr when not cached). The reply updates the cached row (pictures
    // and owner kept) or is inserted; the success block gets a new model of
    // the reply. Returns the request, which the caller may cancel; nullptr
    // when refused.
    static std::shared_ptr<HttpOperation> requestPhotoDetails(int64_t photoId, StartBlock start,
                                                              ResultBlock<std::shared_ptr<AlbumPhotoRow>> local,
                                                              ModelBlock<AlbumPhotoModel> success,
                                                              FailureBlock failure);
    // 10056: deletes photos ("photoIds" joined with ","); their cached rows
    // go, and kDeletedAlbumPhotosNotification is posted ahead of the success block.
    static void requestDeletePhoto(const std::vector<int64_t>& photoIds, StartBlock start,
                                   ModelBlock<RootModel> success, FailureBlock failure);
    // 10057: a page of comments: "dt" (ms, 0 without a date) and the
    // parameters' dictionary before the common parameters.
    static void requestPhotoComment(const std::shared_ptr<const PhotoCommentParams>& params, StartBlock start,
                                    ListBlock<PhotoCommentModel> success, FailureBlock failure);
    // 10058: a comment; the success block gets the new comment's id and the
    // cached comment count rises by one. A reply without "id" fails with
    // "解释数据出错" and 5.
    static void requestCommentPhoto(const std::shared_ptr<const CommentPhotoParams>& params, StartBlock start,
                                    ResultBlock<int64_t> success, FailureBlock failure);
    // 10059: deletes a comment; the cached comment count falls by one
    // whatever the reply (it may go below 0).
    static void requestDeleteComment(const std::shared_ptr<const DeletePhotoCommentParams>& params, StartBlock start,
                                     ModelBlock<RootModel> success, FailureBlock failure);
    // 100510 after uploading every picture (kind 2) one by one off the main
    // thread: "photos" (each {"original", "thumb", "desc"}, the description
    // of its index or ""), the common parameters, then "classId",
    // "studentId" and "shareType". A picture that cannot be uploaded ends
    // everything with "上传图片失败" and 0 (no command). The success block
    // gets the reply's "ids" text.
    static void requestUploadPhotos(const std::shared_ptr<const UploadAlbumPhotoParams>& params, StartBlock start,
                                    ResultBlock<std::string> success, FailureBlock failure);
    // 100511: a page of interactions: "dt" (ms, 0 without a date), the
    // common parameters, then the parameters' dictionary without its date.
    // Each interaction's isRead comes from the read-state table.
    static void requestMyInteraction(const std::shared_ptr<const MyInterationParams>& params, StartBlock start,
                                     ListBlock<PhotoMyInteractionModel> success, FailureBlock failure);
    // 100512: like (1) or take back (0) before the common parameters, whose
    // "classId" wins.
    static void requestPhotoFavour(int64_t photoId, bool isLike, StartBlock start, ModelBlock<RootModel> success,
                                   FailureBlock failure);
    // 100513: deletes one photo (the cached row stays) and posts
    // kDeletePhotoNotification after the success block, also without one.
    static void requestDeleteSinglePhoto(int64_t photoId, StartBlock start, ModelBlock<RootModel> success,
                                         FailureBlock failure);
    // 100514: a new description.
    static void requestEditPhoto(int64_t photoId, const std::string& desc, StartBlock start,
                                 ModelBlock<RootModel> success, FailureBlock failure);

    // Marks an interaction read in the read-state table.
    static void setReadPhotoInteration(int64_t photoId, const platform::Date& date);
    // "PennarollForKm": keeps the host's dictionary (sent in place of the
    // common parameters) and signs in a new user whose current role has
    // its "areaAbb", "userId", "userType" and "classId".
    static void setupUserInfo(const nlohmann::json& userInfo);
    // Keeps the host's dictionary alone, leaving the session as it is (the
    // client's own sign-in installs it, see AlbumSessionHooks.cpp).
    static void setEditionUserInfo(const nlohmann::json& userInfo);
    // The dictionary kept by setupUserInfo (an empty object before).
    static nlohmann::json editionUserInfo();
};

}  // namespace quv
