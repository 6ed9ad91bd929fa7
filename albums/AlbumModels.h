#pragma once
// The models of the class albums: the album lists, the photo counts of a
// class, one photo (as stored in "albumPhoto" and as the server sends it),
// the photos of a day, comments, the interactions on the user's own photos,
// and the parameters of the album commands.
//
// A photo reads every field as optional: a number missing from the reply
// stays 0 and is written as 0. The photo's picture and image view belong to
// the screens that show it and never travel in dictionaries.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/RootModel.h"
#include "platform/foundation/Date.h"

namespace platform::ui {
class Image;
class ImageView;
}  // namespace platform::ui

namespace quv {

// One album of a list: a class album (type-1 list) or a person's album in
// a class (type-2 list). All four fields are required.
class AlbumListItemModel : public BaseModel {
public:
    // The class id in a type-1 list; the person's user id in a type-2 list.
    int64_t relationId = 0;
    // The person's user type in a type-2 list.
    int32_t type = 0;
    std::string name;
    std::string cover;

    QUV_MODEL(AlbumListItemModel, BaseModel)
};

// The reply of the album list.
class AlbumListModel : public RootModel {
public:
    std::vector<std::shared_ptr<AlbumListItemModel>> items;

    QUV_MODEL(AlbumListModel, RootModel)
};

// The photo counts of one class ("studentCount" is the students' category).
class AlbumCategoryInfoModel : public RootModel {
public:
    int64_t classCount = 0;
    int64_t relationCount = 0;
    int64_t mineCount = 0;

    QUV_MODEL(AlbumCategoryInfoModel, RootModel)
};

// One photo as the table "albumPhoto" keeps it ("id" is the photo id).
class AlbumPhotoRow : public TableRow {
public:
    int64_t photoId = 0;
    std::optional<std::string> desc;
    std::optional<std::string> original;
    std::optional<std::string> thumb;
    std::optional<std::string> userThumb;
    std::optional<platform::Date> dt;
    int64_t userId = 0;
    std::optional<std::string> username;
    int32_t userType = 0;
    bool isLike = false;
    int64_t commentCount = 0;
    int64_t likeCount = 0;
    // A flag of the screens; travels in dictionaries but is no column.
    std::optional<int64_t> firstShow;

    // Held by a screen only; never mapped, never stored.
    std::shared_ptr<platform::ui::Image> photoImage;
    std::shared_ptr<platform::ui::ImageView> srcImageView;

    QUV_MODEL(AlbumPhotoRow, TableRow)
};

// A photo as the server sends it in lists and details.
class AlbumPhotoModel : public AlbumPhotoRow {
public:
    std::optional<int64_t> status;

    QUV_MODEL(AlbumPhotoModel, AlbumPhotoRow)
};

// The photos of one day of a class (or of the user) and who sent them.
class PhotoListByDateModel : public BaseModel {
public:
    std::optional<platform::Date> dt;
    int64_t userId = 0;
    int64_t userType = 0;
    std::string username;
    int64_t count = 0;
    std::vector<std::shared_ptr<AlbumPhotoModel>> photos;

    QUV_MODEL(PhotoListByDateModel, BaseModel)
};

// One comment on a photo.
class PhotoCommentModel : public Model {
public:
    int64_t commentId = 0;
    int64_t userId = 0;
    std::optional<std::string> username;
    std::optional<std::string> userThumb;
    std::optional<std::string> content;
    std::optional<platform::Date> dt;
    std::optional<std::string> responder;
    std::optional<int64_t> responderId;
    std::optional<int64_t> responderType;

    QUV_MODEL(PhotoCommentModel, Model)
};

// A comment on, or a like of, one of the user's photos.
class PhotoMyInteractionModel : public BaseModel {
public:
    std::optional<std::string> thumb;
    std::optional<std::string> original;
    std::optional<std::string> responder;
    int32_t responderType = 0;
    std::optional<std::string> comment;
    int64_t photoId = 0;
    std::optional<platform::Date> dt;
    // From the read-state table after mapping; never in dictionaries.
    bool isRead = false;

    // The full picture's address; an empty one becomes (and stays) the thumbnail's.
    std::optional<std::string> originalURL();

    QUV_MODEL(PhotoMyInteractionModel, BaseModel)
};

// ---- Parameters ----------------------------------------------------------------------------

// The photos of a class by day (type 1) or the user's own (type 2).
class PhotoListParams : public Model {
public:
    uint64_t type = 0;
    int64_t page = 0;
    int64_t size = 0;
    int64_t classId = 0;

    QUV_MODEL(PhotoListParams, Model)
};

// The photos of one day; read field by field.
class PhotoListByDateParams : public Model {
public:
    std::optional<platform::Date> dt;
    int64_t page = 0;
    int64_t size = 0;
    int64_t classId = 0;

    QUV_MODEL(PhotoListByDateParams, Model)
};

// The photos of one person in a class.
class PhotoListByUserParams : public Model {
public:
    int64_t viewUserId = 0;
    int32_t viewUserType = 0;
    int64_t type = 0;
    int64_t page = 0;
    int64_t size = 0;
    int64_t classId = 0;

    QUV_MODEL(PhotoListByUserParams, Model)
};

// A page of a photo's comments; the date is sent by the request itself.
class PhotoCommentParams : public Model {
public:
    int64_t photoId = 0;
    int64_t pullType = 0;
    int64_t size = 0;
    std::optional<platform::Date> dt;

    QUV_MODEL(PhotoCommentParams, Model)
};

// A new comment (commentId 0) or an answer to one.
class CommentPhotoParams : public Model {
public:
    int64_t photoId = 0;
    std::string content;
    int64_t commentId = 0;

    QUV_MODEL(CommentPhotoParams, Model)
};

class DeletePhotoCommentParams : public Model {
public:
    int64_t photoId = 0;
    int64_t commentId = 0;

    QUV_MODEL(DeletePhotoCommentParams, Model)
};

// A page of the interactions of one kind (1 comments, 2 likes) on the user's photos.
class MyInterationParams : public Model {
public:
    int64_t type = 0;
    int64_t pullType = 0;
    std::optional<platform::Date> dt;
    int64_t size = 0;
    int64_t classId = 0;

    QUV_MODEL(MyInterationParams, Model)
};

// Pictures to upload into a class album with one description each; read field by field.
class UploadAlbumPhotoParams : public Model {
public:
    std::vector<std::shared_ptr<platform::ui::Image>> photos;
    std::vector<std::string> descs;
    uint64_t shareType = 0;
    int64_t studentId = 0;
    int64_t classId = 0;

    QUV_MODEL(UploadAlbumPhotoParams, Model)
};

class UploadPhotosParams : public Model {
public:
    int64_t classId = 0;
    std::vector<std::shared_ptr<platform::ui::Image>> photos;

    QUV_MODEL(UploadPhotosParams, Model)
};

}  // namespace quv
