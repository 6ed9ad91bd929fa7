/*
 * Ties the members of the album models to their dictionary keys, with json() where the key differs
 * from the member's name and optional() where a value may be missing. The same mappings read
 * replies and write command parameters, and for a photo they also give the table's columns, so
 * changing a key changes each of these uses. The one ordinary method falls back from the full
 * picture to the thumbnail.
 */
#include "albums/AlbumModels.h"

#include "data/ModelFields.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace quv {

QUV_MODEL_FIELDS(AlbumListItemModel) {
    m.field("relationId", &AlbumListItemModel::relationId).json("id");
    m.field("type", &AlbumListItemModel::type);
    m.field("name", &AlbumListItemModel::name);
    m.field("cover", &AlbumListItemModel::cover);
}

QUV_MODEL_FIELDS(AlbumListModel) {
    m.field("items", &AlbumListModel::items);
}

QUV_MODEL_FIELDS(AlbumCategoryInfoModel) {
    m.field("classCount", &AlbumCategoryInfoModel::classCount);
    m.field("relationCount", &AlbumCategoryInfoModel::relationCount).json("studentCount");
    m.field("mineCount", &AlbumCategoryInfoModel::mineCount);
}

// In the order of the columns of "albumPhoto".
QUV_MODEL_FIELDS(AlbumPhotoRow) {
    // Covers the whole row, so a photo carrying just some of these keys still maps.
    m.allOptional();
    m.field("photoId", &AlbumPhotoRow::photoId).json("id");
    m.field("desc", &AlbumPhotoRow::desc);
    m.field("original", &AlbumPhotoRow::original);
    m.field("thumb", &AlbumPhotoRow::thumb);
    m.field("userThumb", &AlbumPhotoRow::userThumb);
    m.field("dt", &AlbumPhotoRow::dt);
    m.field("userId", &AlbumPhotoRow::userId);
    m.field("username", &AlbumPhotoRow::username);
    m.field("userType", &AlbumPhotoRow::userType);
    m.field("isLike", &AlbumPhotoRow::isLike);
    m.field("commentCount", &AlbumPhotoRow::commentCount);
    m.field("likeCount", &AlbumPhotoRow::likeCount);
    // Without notColumn() the mapping would expect a column that "albumPhoto" does not have.
    m.field("firstShow", &AlbumPhotoRow::firstShow).notColumn();
}

QUV_MODEL_FIELDS(AlbumPhotoModel) {
    // Adds just the model's own field; the photo fields come from the mapping of its parent,
    // AlbumPhotoRow. That is why a photo model's dictionary can be mapped back into a row.
    m.field("status", &AlbumPhotoModel::status).optional().notColumn();
}

QUV_MODEL_FIELDS(PhotoListByDateModel) {
    m.field("dt", &PhotoListByDateModel::dt).optional();
    m.field("userId", &PhotoListByDateModel::userId);
    m.field("userType", &PhotoListByDateModel::userType);
    m.field("username", &PhotoListByDateModel::username);
    m.field("count", &PhotoListByDateModel::count);
    // A day without photos maps to an empty list instead of failing as a whole.
    m.field("photos", &PhotoListByDateModel::photos).optional();
}

QUV_MODEL_FIELDS(PhotoCommentModel) {
    m.field("commentId", &PhotoCommentModel::commentId).json("id");
    m.field("userId", &PhotoCommentModel::userId);
    m.field("username", &PhotoCommentModel::username).optional();
    m.field("userThumb", &PhotoCommentModel::userThumb).optional();
    m.field("content", &PhotoCommentModel::content).optional();
    // Not marked optional(), although the member is a std::optional: the mapping asks for the date
    // of a comment.
    m.field("dt", &PhotoCommentModel::dt);
    m.field("responder", &PhotoCommentModel::responder).optional();
    m.field("responderId", &PhotoCommentModel::responderId).optional();
    m.field("responderType", &PhotoCommentModel::responderType).optional();
}

QUV_MODEL_FIELDS(PhotoMyInteractionModel) {
    m.field("thumb", &PhotoMyInteractionModel::thumb).optional();
    m.field("original", &PhotoMyInteractionModel::original).optional();
    m.field("responder", &PhotoMyInteractionModel::responder).optional();
    m.field("responderType", &PhotoMyInteractionModel::responderType);
    m.field("comment", &PhotoMyInteractionModel::comment).optional();
    m.field("photoId", &PhotoMyInteractionModel::photoId);
    m.field("dt", &PhotoMyInteractionModel::dt);
}

std::optional<std::string> PhotoMyInteractionModel::originalURL() {
    // Stores the fallback in the member, so a dictionary written later carries the thumbnail as
    // "original" too. With original "" and thumb "t.jpg" the result is "t.jpg"; with neither set
    // it is nullopt.
    if (!original || original->empty()) original = thumb;
    return original;
}

QUV_MODEL_FIELDS(PhotoListParams) {
    m.field("type", &PhotoListParams::type);
    m.field("page", &PhotoListParams::page);
    m.field("size", &PhotoListParams::size);
    m.field("classId", &PhotoListParams::classId);
}

QUV_MODEL_FIELDS(PhotoListByDateParams) {
    m.field("dt", &PhotoListByDateParams::dt).optional();
    m.field("page", &PhotoListByDateParams::page);
    m.field("size", &PhotoListByDateParams::size);
    m.field("classId", &PhotoListByDateParams::classId);
}

QUV_MODEL_FIELDS(PhotoListByUserParams) {
    m.field("viewUserId", &PhotoListByUserParams::viewUserId);
    m.field("viewUserType", &PhotoListByUserParams::viewUserType);
    m.field("type", &PhotoListByUserParams::type);
    m.field("page", &PhotoListByUserParams::page);
    m.field("size", &PhotoListByUserParams::size);
    m.field("classId", &PhotoListByUserParams::classId);
}

// The date is not a dictionary field: the request sends it itself.
QUV_MODEL_FIELDS(PhotoCommentParams) {
    m.field("photoId", &PhotoCommentParams::photoId);
    // A date added to this mapping would replace the milliseconds that requestPhotoComment() puts
    // into the dictionary first.
    m.field("pullType", &PhotoCommentParams::pullType);
    m.field("size", &PhotoCommentParams::size);
}

QUV_MODEL_FIELDS(CommentPhotoParams) {
    m.field("photoId", &CommentPhotoParams::photoId);
    m.field("content", &CommentPhotoParams::content);
    m.field("commentId", &CommentPhotoParams::commentId);
}

QUV_MODEL_FIELDS(DeletePhotoCommentParams) {
    m.field("photoId", &DeletePhotoCommentParams::photoId);
    m.field("commentId", &DeletePhotoCommentParams::commentId);
}

QUV_MODEL_FIELDS(MyInterationParams) {
    m.field("type", &MyInterationParams::type);
    m.field("pullType", &MyInterationParams::pullType);
    // requestMyInteraction() erases this key from the mapped fields and sends the date as
    // milliseconds instead.
    m.field("dt", &MyInterationParams::dt).optional();
    m.field("size", &MyInterationParams::size);
    m.field("classId", &MyInterationParams::classId);
}

// The pictures are no dictionary field.
QUV_MODEL_FIELDS(UploadAlbumPhotoParams) {
    // Matched to the pictures by position: descs[0] describes photos[0]. requestUploadPhotos()
    // reads the members directly.
    m.field("descs", &UploadAlbumPhotoParams::descs);
    m.field("shareType", &UploadAlbumPhotoParams::shareType);
    m.field("studentId", &UploadAlbumPhotoParams::studentId);
    m.field("classId", &UploadAlbumPhotoParams::classId);
}

QUV_MODEL_FIELDS(UploadPhotosParams) {
    m.field("classId", &UploadPhotosParams::classId);
}

}  // namespace quv
