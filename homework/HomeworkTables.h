#pragma once
// The four homework tables of the role database:
//
// - "homework" (HomeworkTable): the role's homework list, keyed by "id",
//   with the pictures and voice of each homework in the attachment tables
//   (master id the homework id in decimal; pictures of master types 2, 6, 4
//   and 5, voice of type 2). Rows are read newest first; a homework whose due
//   time has passed reads as expired (4) unless it is done or cannot be
//   finished, without the stored state changing. A homework the server
//   deleted stays as a row marked deleted and is never read again.
// - "HomeworkDraft" (HomeworkDraftTable): the drafts; their pictures and
//   voice live in the resource cache under the draft's media key.
// - "homeworkSubject" and "HomeworkClass" (HomeworkSubjectTable,
//   HomeworkClassTable): the teacher's last received subjects and classes,
//   replaced as a whole in one transaction.
//
// Every operation runs synchronously on the calling thread against the
// database open at the time of the call; every value travels bound. Failures
// answer NO, nil or an empty list and never throw.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseTable.h"
#include "platform/foundation/Date.h"

namespace quv {

class HomeworkRow;
class HomeworkDraftRow;
class SubjectModel;
class ClassModel;

class HomeworkTable : public BaseTable {
public:
    static std::shared_ptr<HomeworkTable> sharedHomeworkTable();
    HomeworkTable();

    // Replaces the homework's pictures and voice, then writes the row by its
    // id (a new row, or the given columns of the stored one; a text the
    // homework lacks keeps its stored value, and a row marked deleted stays
    // deleted). Answers the row write's flag.
    bool insert(const HomeworkRow& row);
    // Marks the stored row of the homework deleted (its attachments stay).
    bool markDeleted(const HomeworkRow& row);
    // Up to `limit` live rows (every one for 0 or less), newest first,
    // strictly older than the anchor when one is given, with the expired
    // state worked out; their attachment lists are empty.
    std::vector<std::shared_ptr<HomeworkRow>> getListFromDate(const std::optional<platform::Date>& anchor,
                                                              int64_t limit);
    // The comment counter, one up or down (no lower bound).
    bool addComment(int64_t homeworkId);
    bool subComment(int64_t homeworkId);
    // Unread (1) becomes to do (2); any other state stays.
    bool markReaded(int64_t homeworkId);
    // The state becomes done (3) or cannot finish (5).
    bool markFinished(int64_t homeworkId);
    bool markUnfinishForReason(int64_t homeworkId);

    // Creates the table when missing, and its indexes: rows are found by
    // id and read newest first among the live ones.
    bool createTableIfNotExist() override;

protected:
    ColumnTypes columnTypes() const override;
    bool upgradeFromVersion(int64_t storedVersion) override;

private:
    bool setFinishStatus(int64_t homeworkId, uint64_t status, std::optional<uint64_t> onlyFrom);
    bool addToCommentCount(int64_t homeworkId, int64_t by);
};

class HomeworkDraftTable : public BaseTable {
public:
    static std::shared_ptr<HomeworkDraftTable> sharedHomeworkDraftTable();
    HomeworkDraftTable();

    // Saves a draft: a new one for draft id -1 (the table gives the id),
    // else the stored draft of its id (inserted under that id when not
    // stored). Its pictures and voice replace what the cache held under its
    // media key. The row's own draft id is not changed.
    bool inserDraft(const HomeworkDraftRow& draft);
    // Every draft in id order with its subject, classes, pictures and voice
    // restored (a subject or class no longer stored is left out).
    std::vector<std::shared_ptr<HomeworkDraftRow>> list();
    // Deletes the draft and, when that succeeded, its cached media.
    bool removeWithId(int64_t draftId);

    // The resource-cache key of a draft's pictures and voice in the open
    // database: "homework_" with the draft id and the database's role, so
    // two roles' drafts of one id never share their media.
    std::string mediaKeyForDraftId(int64_t draftId) const;

protected:
    ColumnTypes columnTypes() const override;
    bool upgradeFromVersion(int64_t storedVersion) override;
};

class HomeworkSubjectTable : public BaseTable {
public:
    static std::shared_ptr<HomeworkSubjectTable> sharedHomeworkSubjectTable();
    HomeworkSubjectTable();

    // Writes the subject by its id (replacing a stored one).
    bool insert(const SubjectModel& subject);
    // Empties the table and stores the subjects, in one transaction: on a
    // failure the table keeps what it held.
    bool replaceAll(const std::vector<std::shared_ptr<SubjectModel>>& subjects);
    std::shared_ptr<SubjectModel> subjectOfId(int64_t subjectId);
    std::vector<std::shared_ptr<SubjectModel>> list();

protected:
    ColumnTypes columnTypes() const override;
};

class HomeworkClassTable : public BaseTable {
public:
    static std::shared_ptr<HomeworkClassTable> sharedHomeworkClassTable();
    HomeworkClassTable();

    bool insert(const ClassModel& klass);
    bool replaceAll(const std::vector<std::shared_ptr<ClassModel>>& classes);
    // The stored classes whose id is one of the numbers of a "," text, in
    // table order; entries that are not whole numbers name no class.
    std::vector<std::shared_ptr<ClassModel>> listWithClassIds(const std::string& classIds);
    std::vector<std::shared_ptr<ClassModel>> list();

protected:
    ColumnTypes columnTypes() const override;
    bool upgradeFromVersion(int64_t storedVersion) override;
};

}  // namespace quv
