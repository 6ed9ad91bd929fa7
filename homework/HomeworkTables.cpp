/*
 * Stores homeworks, their drafts and the teacher's subject and class lists in SQL tables. Writing
 * a homework replaces its rows in the attachment tables before its own row is written by id;
 * reading returns the live rows and works out expiry on the returned models alone. A draft row
 * holds text columns and the ids of its subject and classes, while its pictures and voice sit in
 * DataResCache; listing drafts puts the parts together again through the subject and class tables.
 * Those two lists are swapped whole inside one transaction, so a draft may name a subject or class
 * that has since gone.
 */
#include "homework/HomeworkTables.h"

#include <nlohmann/json.hpp>

#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "data/AttachmentTables.h"
#include "data/DBHelper.h"
#include "data/DataResCache.h"
#include "data/ModelFields.h"
#include "homework/HomeworkModels.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Image.h"
#include "session/BasicModuleData.h"

namespace quv {

namespace {

std::string homeworkColumn(const char* name) {
    return quoteIdentifier(name);
}

// The picture owners of a homework, by master type, and the list of each.
struct HomeworkPictureKind {
    unsigned masterType;
    // Pointer to the member list, so that HomeworkTable::insert can run one loop over all the
    // picture lists of a row with row.*(kind.list).
    std::vector<std::shared_ptr<ImageModel>> HomeworkRow::*list;
};
// HomeworkTable::insert clears and refills exactly the kinds named here. A further picture list
// needs an entry here and its dictionary key among the ones insert erases before writing the row.
constexpr HomeworkPictureKind kHomeworkPictureKinds[] = {
    {MasterType::kHomework, &HomeworkRow::images},
    {MasterType::kHomeworkResult, &HomeworkRow::showResults},
    {MasterType::kHomeworkParentResult, &HomeworkRow::showParentResults},
    {MasterType::kHomeworkTeacherResult, &HomeworkRow::showTeacherResults},
};

// "INSERT INTO t ("a", "b") VALUES (?, ?)" with the row's values.
SqlStatement homeworkInsertStatement(const std::string& table, const ColumnValues& row) {
    SqlStatement statement("INSERT INTO " + quoteIdentifier(table) + " (");
    std::string marks;
    for (const auto& [name, value] : row) {
        // marks is empty only before the first column, so it also tells when no comma is due. Two
        // columns end as "?, ?".
        if (!marks.empty()) {
            statement.sql += ", ";
            marks += ", ";
        }
        statement.sql += quoteIdentifier(name);
        marks += "?";
        // Pushed in the same pass as the name and the mark, so the nth argument belongs to the nth
        // "?" and the nth column.
        statement.arguments.push_back(value);
    }
    statement.sql += ") VALUES (" + marks + ")";
    return statement;
}

// The values of a model's dictionary form that are columns of the table.
ColumnValues homeworkColumnsOf(const nlohmann::json& dictionary, const ColumnTypes& columns) {
    ColumnValues values;
    // Walks the table's columns and not the dictionary, so a key without a column is dropped, and
    // a column the dictionary lacks is left out instead of being written as null. The type half of
    // each pair is not used.
    for (const auto& [name, type] : columns) {
        auto found = dictionary.find(name);
        if (found != dictionary.end()) values.set(name, SqlValue::fromJson(*found));
    }
    return values;
}

// Empties the table and writes the rows by their "id" (a later row of one
// id replaces the earlier), all in one transaction.
bool replaceHomeworkListRows(BaseTable& table, const std::vector<ColumnValues>& rows) {
    // The DELETE below needs the table; were it missing, the statement would fail and the whole
    // replacement with it.
    if (!table.createTableIfNotExist()) return false;
    auto imp = DBHelper::sharedDBHelper()->imp();
    auto queue = imp->dbQueue();
    if (!queue) return false;
    bool written = true;
    bool kept = queue->inExclusiveTransaction([&](sql::Database* db, bool& rollback) {
        if (!db) {
            written = false;
            return;
        }
        // Runs inside the transaction, so the old rows come back if a later write fails. The
        // helpers below are handed this same db for that reason: their statements have to belong
        // to the transaction.
        written = db->executeUpdate("DELETE FROM " + quoteIdentifier(table.tableName()));
        for (const auto& row : rows) {
            // The first failed statement ends the loop with written still false, which then asks
            // for the rollback.
            if (!written) break;
            const SqlValue* id = row.find("id");
            ColumnValues key{{"id", id ? *id : SqlValue()}};
            // The table was just emptied, so a hit here can only be an earlier row of the same
            // list. With the ids 3, 5, 3 the third row updates the first one, and the table ends
            // with two rows.
            if (DBHelperImp::isExistsData(*db, table.tableName(), key)) {
                written = DBHelperImp::updateDataToTable(table.tableName(), *db, row, key);
            } else {
                written = db->executeUpdate(homeworkInsertStatement(table.tableName(), row));
            }
        }
        if (!written) rollback = true;
    });
    // written speaks for the statements and kept for the transaction around them; the new list
    // counts as stored only when both hold.
    return kept && written;
}

// Every row of a table read through the JSON mapper of T.
template <class T>
std::vector<std::shared_ptr<T>> homeworkRowsOf(const std::string& table, const SqlStatement& where = {},
                                               int64_t limit = 0) {
    // A limit of 0 asks for every matching row, and the empty sort column asks for no particular
    // order.
    return DBHelper::sharedDBHelper()->imp()->fetchDataFromTableStr(table, where, "", 0, limit,
                                                                    modelsFromDictionaryRows<T>);
}

}  // namespace

// ---- HomeworkTable ----

std::shared_ptr<HomeworkTable> HomeworkTable::sharedHomeworkTable() {
    static platform::SharedSlot<HomeworkTable> slot;
    return slot.get();
}

HomeworkTable::HomeworkTable() {
    setTableName("homework");
}

// The id carries no uniqueness constraint, so one row per homework rests on insert passing "id" as
// its key. isDeleted needs its default: getListFromDate tests for = 0, and a null there would not
// match, which would hide a row written without that column.
ColumnTypes HomeworkTable::columnTypes() const {
    return {{"id", "INTEGER"},
            {"dt", "TEXT"},
            {"endDt", "TEXT"},
            {"finishStatus", "INTEGER"},
            {"subjectId", "INTEGER"},
            {"subjectName", "TEXT"},
            {"classId", "INTEGER"},
            {"className", "TEXT"},
            {"content", "TEXT"},
            {"readCount", "INTEGER"},
            {"commentCount", "INTEGER"},
            {"summary", "TEXT"},
            {"isDeleted", "INTEGER DEFAULT(0)"}};
}

// The result of the index statements is not part of the answer, since the queries find the same
// rows without them, only more slowly.
bool HomeworkTable::createTableIfNotExist() {
    if (!BaseTable::createTableIfNotExist()) return false;
    auto imp = this->imp();
    const std::string table = quoteIdentifier(tableName());
    imp->excuteSql("CREATE INDEX IF NOT EXISTS " + quoteIdentifier("homework_id") + " ON " + table + " (" +
                   homeworkColumn("id") + ")");
    // isDeleted comes first because getListFromDate fixes it to 0, which leaves dt free to serve
    // both the "older than" test and the newest-first order.
    imp->excuteSql("CREATE INDEX IF NOT EXISTS " + quoteIdentifier("homework_isDeleted_dt") + " ON " + table + " (" +
                   homeworkColumn("isDeleted") + ", " + homeworkColumn("dt") + ")");
    return true;
}

// Adds the columns the stored version lacks. Version 13 gains only teacherSign, version 8 gains
// isShowed, require and teacherSign, and any other version is tried for all seven; a column that
// is already there is left to addColumnIfMissing.
bool HomeworkTable::upgradeFromVersion(int64_t storedVersion) {
    auto imp = this->imp();
    bool added = true;
    // The call stands to the left of &&, so the remaining columns are still tried after one has
    // failed, while added stays false.
    auto add = [&](const char* name, const char* type) { added = addColumnIfMissing(*imp, name, type) && added; };
    if (storedVersion != 8 && storedVersion != 13) {
        add("getStatus", "INTEGER");
        add("studentCount", "INTEGER");
        add("signCount", "INTEGER");
        add("sign", "TEXT");
    }
    if (storedVersion != 13) {
        add("isShowed", "INTEGER");
        add("require", "INTEGER");
    }
    add("teacherSign", "TEXT");
    return added;
}

bool HomeworkTable::insert(const HomeworkRow& row) {
    const std::string masterId = std::to_string(row.homeworkId);
    auto images = ImageTable::sharedImageTable();
    auto audios = AudioTable::sharedAudioTable();
    // The old attachments have to go before the new ones are written, as the removal works on
    // master type and id and would take the new ones too.
    for (const auto& kind : kHomeworkPictureKinds) images->removeImageWithMasterType(kind.masterType, masterId);
    audios->removeAudioWithMasterType(MasterType::kHomework, masterId);
    for (const auto& kind : kHomeworkPictureKinds) {
        for (const auto& image : row.*(kind.list)) {
            if (image) images->insertImage(*image, kind.masterType, masterId);
        }
    }
    for (const auto& audio : row.audios) {
        if (audio) audios->insertAudio(*audio, MasterType::kHomework, masterId);
    }
    nlohmann::json dictionary = row.toDictionary();
    // These lists were stored above in the attachment tables and have no column in this one, so
    // they must not reach the row write.
    for (const char* list : {"images", "showResults", "showParentResults", "showTeacherResults", "audios"}) {
        dictionary.erase(list);
    }
    return imp()->insertDataToTable(tableName(), ColumnValues::fromJson(dictionary), {"id"}, true);
}

bool HomeworkTable::markDeleted(const HomeworkRow& row) {
    return imp()->updateDataToTable(tableName(), {{"isDeleted", 1}}, {{"id", row.homeworkId}});
}

// The anchor test is strict, so a caller can pass the dt of its last row to get the next older
// ones.
std::vector<std::shared_ptr<HomeworkRow>> HomeworkTable::getListFromDate(const std::optional<platform::Date>& anchor,
                                                                         int64_t limit) {
    SqlStatement where(homeworkColumn("isDeleted") + " = 0");
    // The date test is put in front of the isDeleted test, and its value is the only bound
    // argument.
    if (anchor) where = SqlStatement(homeworkColumn("dt") + " < ? and " + where.sql, {*anchor});
    auto rows = imp()->fetchDataFromTableStr(tableName(), where, "dt", kSortDescending, limit > 0 ? limit : 0,
                                             modelsFromDictionaryRows<HomeworkRow>);
    const platform::Date now = platform::Date::now();
    for (const auto& row : rows) {
        uint64_t state = row->finishStatus.get();
        bool settled =
            state == homeworkState::kDone || state == homeworkState::kExpired || state == homeworkState::kCannotFinish;
        // Changes the model only. A homework stored as kNotRead whose endDt was yesterday is
        // returned as kExpired, yet markReaded still finds kNotRead in the table and can move it
        // on. A row without endDt never expires.
        if (row->endDt && *row->endDt < now && !settled) row->finishStatus.set(homeworkState::kExpired);
    }
    return rows;
}

// The database does the sum in a single statement, so no count is read out and written back. max
// keeps the result from going below zero: a stored 0 with by = -1 stays 0, and a stored 4 becomes
// 3.
bool HomeworkTable::addToCommentCount(int64_t homeworkId, int64_t by) {
    const std::string count = homeworkColumn("commentCount");
    return imp()->excuteSql("update " + quoteIdentifier(tableName()) + " set " + count + " = max(0, " + count +
                                " + ?) where " + homeworkColumn("id") + " = ?",
                            {by, homeworkId});
}

bool HomeworkTable::addComment(int64_t homeworkId) {
    return addToCommentCount(homeworkId, 1);
}

bool HomeworkTable::subComment(int64_t homeworkId) {
    return addToCommentCount(homeworkId, -1);
}

// Writes the state of one homework. With onlyFrom the present state is tested in the same
// statement that changes it, so nothing can slip in between test and write.
bool HomeworkTable::setFinishStatus(int64_t homeworkId, uint64_t status, std::optional<uint64_t> onlyFrom) {
    std::string sql = "update " + quoteIdentifier(tableName()) + " set " + homeworkColumn("finishStatus") +
                      " = ? where " + homeworkColumn("id") + " = ?";
    SqlArguments arguments{status, homeworkId};
    if (onlyFrom) {
        sql += " and " + homeworkColumn("finishStatus") + " = ?";
        // Has to come last, because the arguments bind in the order of the marks: new state, id,
        // required old state.
        arguments.emplace_back(*onlyFrom);
    }
    return imp()->excuteSql(sql, arguments);
}

bool HomeworkTable::markReaded(int64_t homeworkId) {
    return setFinishStatus(homeworkId, homeworkState::kToDo, homeworkState::kNotRead);
}

bool HomeworkTable::markFinished(int64_t homeworkId) {
    return setFinishStatus(homeworkId, homeworkState::kDone, std::nullopt);
}

bool HomeworkTable::markUnfinishForReason(int64_t homeworkId) {
    return setFinishStatus(homeworkId, homeworkState::kCannotFinish, std::nullopt);
}

QUV_REGISTER_TABLE(HomeworkTable, sharedHomeworkTable)

// ---- HomeworkDraftTable ----

std::shared_ptr<HomeworkDraftTable> HomeworkDraftTable::sharedHomeworkDraftTable() {
    static platform::SharedSlot<HomeworkDraftTable> slot;
    return slot.get();
}

HomeworkDraftTable::HomeworkDraftTable() {
    setTableName("HomeworkDraft");
}

// AUTOINCREMENT never hands out the id of a deleted draft again. inserDraft relies on this to find
// its new row, and a new draft does not meet the media key of an old one.
ColumnTypes HomeworkDraftTable::columnTypes() const {
    return {{"draftId", "INTEGER PRIMARY KEY AUTOINCREMENT"},
            {"type", "INTEGER"},
            {"subjectId", "INTEGER"},
            {"classIds", "TEXT"},
            {"lastDt", "TEXT"},
            {"content", "TEXT"},
            {"smsEnable", "INTEGER"},
            {"smsContent", "TEXT"}};
}

bool HomeworkDraftTable::upgradeFromVersion(int64_t storedVersion) {
    auto imp = this->imp();
    bool added = true;
    if (storedVersion != 10) added = addColumnIfMissing(*imp, "require", "INTEGER");
    // Called before added is looked at, so sign is tried even when adding require failed.
    return addColumnIfMissing(*imp, "sign", "TEXT") && added;
}

// Draft 7 gives "homework_7_" followed by the base name of the role, or just "homework_7" when no
// role is set. The role is read at each call, so saving, listing and removing a draft must happen
// under the same role to reach the same media.
std::string HomeworkDraftTable::mediaKeyForDraftId(int64_t draftId) const {
    std::string key = "homework_" + std::to_string(draftId);
    auto role = imp()->role();
    if (role) key += "_" + RoleDatabaseFiles::baseName(*role);
    return key;
}

bool HomeworkDraftTable::inserDraft(const HomeworkDraftRow& draft) {
    nlohmann::json dictionary = draft.toDictionary();
    // Without a content the column is left out of the write altogether.
    if (!draft.content) dictionary.erase("content");
    const bool isNew = draft.draftId == -1;
    // -1 only marks a draft as new; it must not be stored, so the key is dropped and the table
    // assigns the id.
    if (isNew) dictionary.erase("draftId");
    std::string classIds;
    for (const auto& klass : draft.classes) {
        // Empty pointers are skipped without leaving a gap: the classes 3, null, 8 give "3,8", the
        // form that listWithClassIds takes apart again in list().
        if (!klass) continue;
        if (!classIds.empty()) classIds += ",";
        classIds += std::to_string(klass->classId);
    }
    dictionary["classIds"] = classIds;
    // 0 stands for no subject, and list() then looks up the id 0 like any other.
    dictionary["subjectId"] = draft.subject ? draft.subject->subjectId : 0;

    auto imp = this->imp();
    ColumnValues values = ColumnValues::fromJson(dictionary);
    bool written = isNew ? imp->insertDataToTable(tableName(), values, {}, false)
                         : imp->insertDataToTable(tableName(), values, {"draftId"}, true);
    if (!written) return false;

    std::optional<int64_t> draftId;
    if (!isNew) {
        draftId = draft.draftId;
    } else {
        // The insert does not report the new id, so it is read back. Ids only grow, which makes
        // the highest one that of the row just written.
        draftId = imp->fetchDataFromTable(tableName(), ColumnValues{}, "draftId", kSortDescending, 1,
                                          [](sql::ResultSet* rs) -> std::optional<int64_t> {
                                              if (!rs || !rs->next()) return std::nullopt;
                                              return rs->longLongIntForColumn("draftId");
                                          });
    }
    if (!draftId) return false;

    const std::string key = mediaKeyForDraftId(*draftId);
    auto cache = DataResCache::sharedDataResCache();
    // Both caches are cleared first because empty lists are not set below; a draft whose last
    // picture was removed would otherwise keep the old ones.
    cache->clearAudiosForKey(key);
    cache->clearImagesForKey(key);
    if (!draft.images.empty()) cache->setImages(draft.images, key);
    if (!draft.audios.empty()) cache->setAudios(draft.audios, key);
    return true;
}

std::vector<std::shared_ptr<HomeworkDraftRow>> HomeworkDraftTable::list() {
    struct Stored {
        std::shared_ptr<HomeworkDraftRow> draft;
        std::string classIds;
        int64_t subjectId = 0;
    };
    // Only plain values are gathered while the result set is open. The subject, class and cache
    // lookups follow after it, so no query runs inside another.
    auto stored = imp()->fetchDataFromTable(tableName(), ColumnValues{}, "", 0, 0, [](sql::ResultSet* rs) {
        std::vector<Stored> rows;
        while (rs && rs->next()) {
            auto draft = std::make_shared<HomeworkDraftRow>();
            // A row that does not map to a draft is passed over, and the others are still listed.
            if (!fillModelFromDictionaryRow(*draft, *rs)) continue;
            rows.push_back({.draft = std::move(draft),
                            .classIds = rs->stringForColumn("classIds").value_or(""),
                            .subjectId = rs->longLongIntForColumn("subjectId")});
        }
        return rows;
    });
    auto cache = DataResCache::sharedDataResCache();
    auto classTable = HomeworkClassTable::sharedHomeworkClassTable();
    auto subjectTable = HomeworkSubjectTable::sharedHomeworkSubjectTable();
    std::vector<std::shared_ptr<HomeworkDraftRow>> drafts;
    for (auto& row : stored) {
        const std::string key = mediaKeyForDraftId(row.draft->draftId);
        row.draft->images = cache->imagesForKey(key);
        row.draft->audios = cache->audiosForKey(key);
        // An empty text means no classes, and the draft keeps its empty list without a query.
        if (!row.classIds.empty()) row.draft->classes = classTable->listWithClassIds(row.classIds);
        row.draft->subject = subjectTable->subjectOfId(row.subjectId);
        drafts.push_back(std::move(row.draft));
    }
    return drafts;
}

bool HomeworkDraftTable::removeWithId(int64_t draftId) {
    // The media are touched only after the row is gone, so a failed delete leaves the draft
    // complete.
    if (!imp()->delectDataFromTable(tableName(), ColumnValues{{"draftId", draftId}})) return false;
    const std::string key = mediaKeyForDraftId(draftId);
    auto cache = DataResCache::sharedDataResCache();
    cache->clearAudiosForKey(key);
    cache->clearImagesForKey(key);
    return true;
}

QUV_REGISTER_TABLE(HomeworkDraftTable, sharedHomeworkDraftTable)

// ---- HomeworkSubjectTable ----

std::shared_ptr<HomeworkSubjectTable> HomeworkSubjectTable::sharedHomeworkSubjectTable() {
    static platform::SharedSlot<HomeworkSubjectTable> slot;
    return slot.get();
}

HomeworkSubjectTable::HomeworkSubjectTable() {
    setTableName("homeworkSubject");
}

ColumnTypes HomeworkSubjectTable::columnTypes() const {
    return {{"id", "INTEGER"}, {"name", "TEXT"}};
}

bool HomeworkSubjectTable::insert(const SubjectModel& subject) {
    return imp()->insertDataToTable(tableName(), homeworkColumnsOf(subject.toDictionary(), columnTypes()), {"id"},
                                    true);
}

bool HomeworkSubjectTable::replaceAll(const std::vector<std::shared_ptr<SubjectModel>>& subjects) {
    std::vector<ColumnValues> rows;
    for (const auto& subject : subjects) {
        // Empty pointers are left out, so an empty list, or one of nulls only, simply empties the
        // table.
        if (subject) rows.push_back(homeworkColumnsOf(subject->toDictionary(), columnTypes()));
    }
    return replaceHomeworkListRows(*this, rows);
}

// Answers null when no subject has the id, which list() of the drafts passes on as a draft without
// subject.
std::shared_ptr<SubjectModel> HomeworkSubjectTable::subjectOfId(int64_t subjectId) {
    auto found = homeworkRowsOf<SubjectModel>(tableName(), SqlStatement(homeworkColumn("id") + " = ?", {subjectId}), 1);
    return found.empty() ? nullptr : found.front();
}

std::vector<std::shared_ptr<SubjectModel>> HomeworkSubjectTable::list() {
    return homeworkRowsOf<SubjectModel>(tableName());
}

QUV_REGISTER_TABLE(HomeworkSubjectTable, sharedHomeworkSubjectTable)

// ---- HomeworkClassTable ----

std::shared_ptr<HomeworkClassTable> HomeworkClassTable::sharedHomeworkClassTable() {
    static platform::SharedSlot<HomeworkClassTable> slot;
    return slot.get();
}

HomeworkClassTable::HomeworkClassTable() {
    setTableName("HomeworkClass");
}

ColumnTypes HomeworkClassTable::columnTypes() const {
    return {{"id", "INTEGER"}, {"name", "TEXT"}};
}

bool HomeworkClassTable::upgradeFromVersion(int64_t storedVersion) {
    // Tables of the versions that predate the class size gain it; later
    // ones have it already.
    if ((storedVersion >= 0 && storedVersion <= 3) || storedVersion == 5) addColumnIfMissing(*imp(), "count", "TEXT");
    return true;
}

namespace {
// Used for class writes in place of columnTypes(), which does not name the count column that
// upgradeFromVersion adds. The types are blank because homeworkColumnsOf reads only the names.
const ColumnTypes kHomeworkClassRowColumns = {{"id", ""}, {"name", ""}, {"count", ""}};
}  // namespace

bool HomeworkClassTable::insert(const ClassModel& klass) {
    return imp()->insertDataToTable(tableName(), homeworkColumnsOf(klass.toDictionary(), kHomeworkClassRowColumns),
                                    {"id"}, true);
}

bool HomeworkClassTable::replaceAll(const std::vector<std::shared_ptr<ClassModel>>& classes) {
    std::vector<ColumnValues> rows;
    for (const auto& klass : classes) {
        if (klass) rows.push_back(homeworkColumnsOf(klass->toDictionary(), kHomeworkClassRowColumns));
    }
    return replaceHomeworkListRows(*this, rows);
}

// Binds one mark per id: "3,x,8" leaves the ids 3 and 8 and becomes "id" in (?, ?).
std::vector<std::shared_ptr<ClassModel>> HomeworkClassTable::listWithClassIds(const std::string& classIds) {
    std::vector<int64_t> ids = HomeworkPersons::numericIds(classIds);
    // Without a single usable id there is nothing to match, so no query is made.
    if (ids.empty()) return {};
    SqlStatement where(homeworkColumn("id") + " in (");
    for (size_t i = 0; i < ids.size(); ++i) {
        where.sql += i ? ", ?" : "?";
        where.arguments.emplace_back(ids[i]);
    }
    where.sql += ")";
    return homeworkRowsOf<ClassModel>(tableName(), where);
}

std::vector<std::shared_ptr<ClassModel>> HomeworkClassTable::list() {
    return homeworkRowsOf<ClassModel>(tableName());
}

QUV_REGISTER_TABLE(HomeworkClassTable, sharedHomeworkClassTable)

}  // namespace quv
