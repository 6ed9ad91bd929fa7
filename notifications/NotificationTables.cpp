/*
 * Stores notifications, the user's replies to them, school notices and their files, and joins the
 * pieces again when a list is read. Saving a notification or notice runs in one transaction that
 * also replaces the dependent rows kept in other tables; reading fetches the parent rows first and
 * then attaches the dependents by id. Columns are derived from the model field lists, so a changed
 * model means a changed table. Each table is used through its shared instance, also when one table
 * calls another.
 */
#include "notifications/NotificationTables.h"

#include <nlohmann/json.hpp>

#include "data/AttachmentModels.h"
#include "data/AttachmentTables.h"
#include "data/DBHelper.h"
#include "notifications/NotificationModels.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

namespace {

// Replies are read for this many notifications per statement.
constexpr size_t kIdsPerRead = 400;

// Runs the block as one transaction on the database (nothing without one).
void inOneTransaction(DBHelperImp& imp, const std::function<void()>& block) {
    if (!imp.isOpen()) return;
    // The block takes no database argument: its statements go through the tables' and the helper's
    // own calls, made while this transaction is open. The handle is only tested for presence.
    imp.dbQueue()->inExclusiveTransaction([&](sql::Database* db, bool&) {
        if (db) block();
    });
}

// "dt" older than the date, or no condition.
SqlStatement olderThan(const std::optional<platform::Date>& date) {
    if (!date) return {};
    // Strictly older, so passing the date of the last row shown does not bring that row back on
    // the next page.
    return SqlStatement(quoteIdentifier("dt") + " < ?", {*date});
}

// Pictures are filed under a text owner id, so notice 12 owns those under "12". Saving, reading
// and deleting must all form the owner this way to reach the same pictures.
std::string ownerIdOf(int64_t announcementId) {
    return std::to_string(announcementId);
}

}  // namespace

// ---- NotificationTable ----

std::shared_ptr<NotificationTable> NotificationTable::sharedNotificationTable() {
    static platform::SharedSlot<NotificationTable> slot;
    return slot.get();
}

NotificationTable::NotificationTable() {
    setTableName("notification");
}

ColumnTypes NotificationTable::columnTypes() const {
    // The default model serves only as a carrier of the field list; fields marked notColumn give
    // no column.
    return columnsOfModel(NotificationModel());
}

// The stored version is not consulted: every column is checked by name, so one path serves a table
// of whatever age.
bool NotificationTable::upgradeFromVersion(int64_t) {
    // Version 19 lacks notifyTimeSpan, the versions before it notiType and
    // notifyTimeSpan; a column that is there already stays as it is.
    auto db = imp();
    bool complete = true;
    // The call stands before "&& complete" on purpose. With the operands swapped, the first
    // failure would short-circuit the rest, and the later columns would not be tried.
    for (const auto& [name, type] : columnTypes()) complete = addColumnIfMissing(*db, name, type) && complete;
    return complete;
}

void NotificationTable::insert(const std::vector<std::shared_ptr<NotificationModel>>& list) {
    auto db = imp();
    auto replies = NotificationMyReplyTable::sharedNotificationMyReplyTable();
    std::vector<ColumnValues> rows;
    for (const auto& model : list) {
        if (model) rows.push_back(columnValuesOf(*model));
    }
    inOneTransaction(*db, [&] {
        for (const auto& model : list) {
            // A notification without replies keeps the stored ones, so a page that does not carry
            // them erases nothing.
            if (!model || model->responsedItems.empty()) continue;
            // Deleting comes first because the reply insert only adds rows. With two replies
            // stored and three arriving, three remain instead of five.
            replies->deleteByNotificationId(model->msgId);
            replies->insert(model->responsedItems, model->msgId);
        }
        // Saved in the same transaction as the replies, so the two tables change together. The key
        // msgId decides between updating and inserting.
        db->batchSaveWithTableName(tableName(), {"msgId"}, rows, {});
    });
}

std::vector<std::shared_ptr<NotificationModel>> NotificationTable::getListFromDate(
    const std::optional<platform::Date>& date, int64_t limit) {
    auto list = imp()->fetchDataFromTableStr(tableName(), olderThan(date), "dt", kSortDescending, limit,
                                             modelsFromDictionaryRows<NotificationModel>);
    // The ids are collected first so that the replies of the whole page can be read together
    // rather than with a statement per notification.
    std::vector<std::string> ids;
    for (const auto& model : list) ids.push_back(model->msgId);
    auto replies = NotificationMyReplyTable::sharedNotificationMyReplyTable()->listByNotificationIds(ids);
    for (const auto& model : list) {
        auto found = replies.find(model->msgId);
        // A notification missing from the map has no stored replies and keeps its empty list.
        if (found != replies.end()) model->responsedItems = found->second;
    }
    return list;
}

void NotificationTable::markResponsedById(const std::string& msgId) {
    imp()->updateDataToTable(tableName(), {{"isResponsed", 1}}, {{"msgId", msgId}});
}

// ---- NotificationMyReplyTable ----

std::shared_ptr<NotificationMyReplyTable> NotificationMyReplyTable::sharedNotificationMyReplyTable() {
    static platform::SharedSlot<NotificationMyReplyTable> slot;
    return slot.get();
}

NotificationMyReplyTable::NotificationMyReplyTable() {
    setTableName("notificationMyReply");
}

ColumnTypes NotificationMyReplyTable::columnTypes() const {
    // The owner's id is the only link from a reply to its notification, and the model has no field
    // for it, so the column is added by hand.
    ColumnTypes columns{{"notificationId", "TEXT"}};
    for (auto& column : columnsOfModel(NotificationMyReplyModel())) columns.push_back(column);
    return columns;
}

void NotificationMyReplyTable::insert(const std::vector<std::shared_ptr<NotificationMyReplyModel>>& list,
                                      const std::string& notificationId) {
    std::vector<ColumnValues> rows;
    for (const auto& reply : list) {
        if (!reply) continue;
        // Each row starts with the owner's id and then takes the reply's own columns. The name
        // must match the one in columnTypes.
        ColumnValues row{{"notificationId", notificationId}};
        for (const auto& [name, value] : columnValuesOf(*reply)) row.set(name, value);
        rows.push_back(std::move(row));
    }
    // An empty list, or one of null entries only, runs no statement.
    if (!rows.empty()) imp()->batchInserDataToTable(tableName(), rows);
}

std::vector<std::shared_ptr<NotificationMyReplyModel>> NotificationMyReplyTable::listByNotificationId(
    const std::string& notificationId) {
    return imp()->fetchDataFromTable(tableName(), {{"notificationId", notificationId}}, "dt", kSortDescending, 0,
                                     modelsFromDictionaryRows<NotificationMyReplyModel>);
}

std::map<std::string, std::vector<std::shared_ptr<NotificationMyReplyModel>>>
NotificationMyReplyTable::listByNotificationIds(const std::vector<std::string>& notificationIds) {
    std::map<std::string, std::vector<std::shared_ptr<NotificationMyReplyModel>>> byId;
    auto db = imp();
    // Reading in groups bounds the number of values bound to one statement: 900 ids make three
    // statements, with 400, 400 and 100 placeholders. An empty list makes none.
    for (size_t first = 0; first < notificationIds.size(); first += kIdsPerRead) {
        SqlStatement select("select * from " + quoteIdentifier(tableName()) + " where " +
                            quoteIdentifier("notificationId") + " in (");
        for (size_t i = first; i < notificationIds.size() && i < first + kIdsPerRead; ++i) {
            // Three ids give "?,?,?". The text holds only placeholders, and the ids are added as
            // arguments in the same order, so the two counts must stay equal.
            select.sql += i == first ? "?" : ",?";
            select.arguments.emplace_back(notificationIds[i]);
        }
        select.sql += ") order by " + quoteIdentifier("dt") + " desc";
        db->fetchDataWithSql(select, DBHelperImp::Converter([&](sql::ResultSet* rs) {
                                 while (rs && rs->next()) {
                                     auto reply = std::make_shared<NotificationMyReplyModel>();
                                     if (!fillModelFromDictionaryRow(*reply, *rs)) continue;
                                     // Rows of different notifications arrive mixed but sorted by
                                     // date, so appending keeps each notification's list newest
                                     // first, given distinct ids.
                                     byId[rs->stringForColumn("notificationId").value_or("")].push_back(reply);
                                 }
                             }));
    }
    return byId;
}

void NotificationMyReplyTable::deleteByNotificationId(const std::string& notificationId) {
    imp()->delectDataFromTable(tableName(), ColumnValues{{"notificationId", notificationId}});
}

// ---- AnnouncementTable ----

std::shared_ptr<AnnouncementTable> AnnouncementTable::sharedAnnouncementTable() {
    static platform::SharedSlot<AnnouncementTable> slot;
    return slot.get();
}

AnnouncementTable::AnnouncementTable() {
    setTableName("announcement");
}

ColumnTypes AnnouncementTable::columnTypes() const {
    // Takes the dictionary's names rather than the member names, so the key column is "id" and not
    // "announcementId".
    return columnsOfDictionary(AnnouncementModel());
}

void AnnouncementTable::insert(const std::vector<std::shared_ptr<AnnouncementModel>>& list) {
    auto db = imp();
    auto images = ImageTable::sharedImageTable();
    auto files = AnnouncementFileTable::sharedAnnouncementFileTable();
    inOneTransaction(*db, [&] {
        std::vector<ColumnValues> rows;
        for (const auto& notice : list) {
            if (!notice) continue;
            const std::string owner = ownerIdOf(notice->announcementId);
            // Runs even when the notice brings no pictures, so pictures withdrawn from a notice
            // disappear from storage too. The file below is treated differently: it is touched
            // only when a new one arrives.
            images->removeImageWithMasterType(MasterType::kAnnouncement, owner);
            for (const auto& image : notice->images) {
                if (image) images->insertImage(*image, MasterType::kAnnouncement, owner, *db);
            }
            if (notice->file) {
                // A copy is changed, not the caller's file, so the id set for storage does not
                // show up in the model passed in.
                NotificationFileModel file = *notice->file;
                file.announcementId = notice->announcementId;
                // The old file goes first because reading a notice returns a single file; with two
                // stored, the outdated one could be returned.
                files->deleteFileByAnnouncementId(notice->announcementId);
                files->insertFile(file);
            }
            ColumnValues row = columnValuesOfDictionary(*notice);
            // Pictures and file have just been stored in their own tables, so their keys must not
            // reach the notice's row.
            row.remove("images");
            row.remove("file");
            rows.push_back(std::move(row));
        }
        db->batchSaveWithTableName(tableName(), {"id"}, rows, {});
    });
}

std::vector<std::shared_ptr<AnnouncementModel>> AnnouncementTable::getListFromDate(
    const std::optional<platform::Date>& date, int64_t limit) {
    auto list = imp()->fetchDataFromTableStr(tableName(), olderThan(date), "dt", kSortDescending, limit,
                                             modelsFromDictionaryRows<AnnouncementModel>);
    auto images = ImageTable::sharedImageTable();
    auto files = AnnouncementFileTable::sharedAnnouncementFileTable();
    for (const auto& notice : list) {
        // These lookups run once per notice, unlike the grouped reply read above: a page of 20
        // notices makes 20 picture and 20 file lookups.
        notice->images = images->getImagesWithMasterType(MasterType::kAnnouncement, ownerIdOf(notice->announcementId));
        notice->file = files->getFileByAnnouncementId(notice->announcementId);
    }
    return list;
}

void AnnouncementTable::delById(int64_t announcementId) {
    auto db = imp();
    // One transaction for the three deletions, so pictures or a file are not left behind under the
    // id of a notice that is gone.
    inOneTransaction(*db, [&] {
        ImageTable::sharedImageTable()->removeImageWithMasterType(MasterType::kAnnouncement, ownerIdOf(announcementId));
        AnnouncementFileTable::sharedAnnouncementFileTable()->deleteFileByAnnouncementId(announcementId);
        db->delectDataFromTable(tableName(), ColumnValues{{"id", announcementId}});
    });
}

// ---- AnnouncementFileTable ----

std::shared_ptr<AnnouncementFileTable> AnnouncementFileTable::sharedAnnouncementFileTable() {
    static platform::SharedSlot<AnnouncementFileTable> slot;
    return slot.get();
}

AnnouncementFileTable::AnnouncementFileTable() {
    setTableName("announcementFile");
}

ColumnTypes AnnouncementFileTable::columnTypes() const {
    return columnsOfModel(NotificationFileModel());
}

// Replacing is the caller's task: AnnouncementTable::insert deletes the notice's stored file
// before it calls this.
void AnnouncementFileTable::insertFile(const NotificationFileModel& file) {
    imp()->insertDataToTable(tableName(), columnValuesOf(file), {}, false);
}

std::shared_ptr<NotificationFileModel> AnnouncementFileTable::getFileByAnnouncementId(int64_t announcementId) {
    auto files = imp()->fetchDataFromTable(tableName(), {{"announcementId", announcementId}}, "", 0, 1,
                                           modelsFromDictionaryRows<NotificationFileModel>);
    // Null stands both for a notice without a file and for a read that failed, since each gives an
    // empty list.
    return files.empty() ? nullptr : files.front();
}

void AnnouncementFileTable::deleteFileByAnnouncementId(int64_t announcementId) {
    imp()->delectDataFromTable(tableName(), ColumnValues{{"announcementId", announcementId}});
}

// Each registration names the table's shared accessor, so a table added here needs both.
QUV_REGISTER_TABLE(NotificationTable, sharedNotificationTable)
QUV_REGISTER_TABLE(NotificationMyReplyTable, sharedNotificationMyReplyTable)
QUV_REGISTER_TABLE(AnnouncementTable, sharedAnnouncementTable)
QUV_REGISTER_TABLE(AnnouncementFileTable, sharedAnnouncementFileTable)

}  // namespace quv
