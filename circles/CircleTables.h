#pragma once
// The circle tables of the role database, each kept per role:
//
// - "jxq" (JXQTable): posts by id ("jxqId", compared as text), never filled
//   by the feeds (the lists are not cached), kept for the data class with
//   its insert, its page query and the like, comment and favourite updates.
// - "circle" (CircleTable): circles of the circle lists, one row per circle
//   and list kind (id, type); a row holds the table's columns only.
// - "jxqComment" (JXQCommentTable): comments by post and comment id, with
//   no key; nothing fills it (comments come from the server only), and a
//   deleted comment's rows go.
// - "circleCover" (CircleCoverTable): covers of the user's own circles (type
//   1) and of outside circles (type 4), one row per circle id whatever the
//   type; the members' pictures are stored joined with ",".
//
// Each table is created with the role database and moved to version 25
// when its stored version is below 25, or 1000 and above. Every operation
// runs synchronously against the database open at the time of the call,
// with every value bound; failures answer NO or an empty list and never
// throw.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseTable.h"
#include "platform/foundation/Date.h"

namespace quv {

class JXQItemRow;
class JXQCommentRow;
class CircleRow;
class CircleCoverModel;

class JXQTable : public BaseTable {
public:
    static std::shared_ptr<JXQTable> sharedJXQTable();
    JXQTable();

    // Writes the row's fields by column: the row of the same jxqId is
    // updated, else one is inserted.
    bool insertJXQItem(const JXQItemRow& row);
    // The undeleted rows of the circle, newest first; with a date only those
    // later (isUp) or earlier than it; at most `limit` (all for 0 or less).
    std::vector<std::shared_ptr<JXQItemRow>> getJXQItemFromDate(const std::optional<platform::Date>& date, bool isUp,
                                                                int64_t limit, int64_t circleId);
    // Like count + 1 and liked; like count - 1 (no lower bound) and not liked.
    bool setLike(const std::string& jxqId);
    bool cancelLike(const std::string& jxqId);
    bool addComment(const std::string& jxqId);
    bool setCommentCount(const std::string& jxqId, int64_t count);
    // Marks the row deleted.
    bool deleteJXQItem(const std::string& jxqId);
    bool setFavorite(bool isFavorite, const std::string& jxqId);

protected:
    ColumnTypes columnTypes() const override;

private:
    bool updatePost(const std::string& assignments, const std::string& jxqId);
};

class JXQCommentTable : public BaseTable {
public:
    static std::shared_ptr<JXQCommentTable> sharedJXQCommentTable();
    JXQCommentTable();

    // Writes the row's columns: the row of the same jxqId and commentId is
    // updated, else one is inserted. The row's reply counts have no column.
    bool inserComment(const JXQCommentRow& row);
    // The undeleted comments of the post, newest first; with a date only
    // those later (isUp) or earlier than it; at most `limit` (all for 0 or
    // less). Rows that do not read as a comment are left out.
    std::vector<std::shared_ptr<JXQCommentRow>> getCommentByJxqId(const std::string& jxqId,
                                                                  const std::optional<platform::Date>& date, bool isUp,
                                                                  int64_t limit);
    // Deletes every row of the comment id (its decimal text).
    bool deleteCommentByCommentId(const std::string& commentId);

protected:
    ColumnTypes columnTypes() const override;
};

class CircleTable : public BaseTable {
public:
    static std::shared_ptr<CircleTable> sharedCircleTable();
    CircleTable();

    // Saves the rows in one batch by (id, type): the stored row is updated,
    // else one is inserted.
    bool insertRows(const std::vector<std::shared_ptr<CircleRow>>& rows);
    bool deleteRowsWithType(uint64_t type);
    // The undeleted rows of the type (unsorted) / of every type.
    std::vector<std::shared_ptr<CircleRow>> listByType(uint64_t type);
    std::vector<std::shared_ptr<CircleRow>> list();
    // Marks the circle deleted.
    bool deleteRowWithId(int64_t circleId);
    // Writes the follow flag of the circle.
    bool setFollow(bool isFollow, int64_t circleId);

protected:
    ColumnTypes columnTypes() const override;
    bool upgradeFromVersion(int64_t storedVersion) override;
};

class CircleCoverTable : public BaseTable {
public:
    static std::shared_ptr<CircleCoverTable> sharedCircleCoverTable();
    CircleCoverTable();

    // Stores the cover, replacing the row of the same circle id.
    bool insert(const CircleCoverModel& cover);
    bool deleteModelWithCircleType(uint64_t circleType);
    // Covers of the type, newest first; with a date only those later than
    // it; at most `limit` (all for 0 or less). Rows that do not make a cover
    // are skipped.
    std::vector<std::shared_ptr<CircleCoverModel>> getListFromDate(const std::optional<platform::Date>& date,
                                                                   uint64_t circleType, int64_t limit);

protected:
    ColumnTypes columnTypes() const override;
};

}  // namespace quv
