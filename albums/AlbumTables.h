#pragma once
// The two album tables of the role database. "albumPhoto" caches every
// photo the album replies carry, keyed by its "id" (every write updates the
// row of that id or inserts one), and follows comment counts and likes;
// "photoInterationReadState" remembers which interactions on the user's
// photos were seen (a row per seen interaction, keyed by photo id and time;
// an interaction without a row is unread). Both follow the version rule of
// every table: a stored version below 25, or 1000 and above, becomes 25 and
// nothing else changes.
//
// Every operation works on the database of the role that is current, with
// its values bound, and reports a failed statement by its result (NO, or
// nothing) without throwing.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/BaseTable.h"
#include "platform/foundation/Date.h"

namespace quv {

class AlbumPhotoRow;

class AlbumPhotoTable : public BaseTable {
public:
    static std::shared_ptr<AlbumPhotoTable> sharedAlbumPhotoTable();
    AlbumPhotoTable();

    // Writes the row under its photo id: the stored row of that id is
    // updated (values the row lacks stay as stored), or a new one is inserted.
    bool insertPhoto(const AlbumPhotoRow& row);
    // Deletes the rows of those ids.
    bool deletePhoto(const std::vector<int64_t>& photoIds);
    // The stored row of the id; nullptr when the photo is not cached.
    std::shared_ptr<AlbumPhotoRow> getPhotoById(int64_t photoId);
    // Takes the time, publisher, description, like state and counts of the
    // fresh row into the cached one (which keeps its pictures and owner)
    // and writes the cached row.
    bool updatePhoto(AlbumPhotoRow& cached, const AlbumPhotoRow& fresh);
    // Likes (+1 and isLike 1) or takes the like back (-1 and isLike 0).
    bool setPhotoLike(int64_t photoId, bool isLike);
    // One comment more or less; the count has no lower bound.
    bool addCommentCount(int64_t photoId);
    bool subCommentCount(int64_t photoId);

protected:
    ColumnTypes columnTypes() const override;
};

class PhotoCmtStateTable : public BaseTable {
public:
    static std::shared_ptr<PhotoCmtStateTable> sharedPhotoCmtStateTable();
    PhotoCmtStateTable();

    // Marks the interaction of the photo at that time as seen (once).
    bool setReaded(int64_t photoId, const platform::Date& date);
    // Whether any interaction on the photo was marked seen: the time is not
    // compared, so one seen interaction makes every one of the photo read.
    bool isReaded(int64_t photoId, const platform::Date& date);

protected:
    ColumnTypes columnTypes() const override;
};

}  // namespace quv
