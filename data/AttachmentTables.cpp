/*
 * Stores picture and voice attachments in two tables whose rows are tied to an owner by masterType
 * and masterId. Reads and writes for one owner go through the table's helper with an owner
 * condition; reads for many owners share one query and group its rows by owner. The replace
 * methods work on a database passed in by the caller, deleting the owners' old rows before
 * inserting the new ones. Both tables index the two owner columns that these conditions use.
 */
#include "data/AttachmentTables.h"

#include <algorithm>

#include "data/DBHelper.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

namespace {

// Both columns are needed to name an owner: a message and a homework may have the same masterId
// and differ only in masterType.
ColumnValues ownerOf(unsigned masterType, const std::string& masterId) {
    return {{"masterType", masterType}, {"masterId", masterId}};
}

// Joins the owner columns with the model's own, because the models themselves do not know their
// owner.
ColumnValues rowOf(const Model& model, unsigned masterType, const std::string& masterId) {
    ColumnValues row = ownerOf(masterType, masterId);
    for (const auto& [name, value] : columnValuesOf(model)) row.set(name, value);
    return row;
}

// "masterType" = ? AND "masterId" IN (?, ...) for some owners.
template <class Ids>
SqlStatement ownersCondition(unsigned masterType, const Ids& masterIds) {
    // The arguments must follow the order of the placeholders: the type first, then the ids. Two
    // ids give IN (?,?) with three bound values. Both callers pass at least one id.
    SqlStatement where("\"masterType\" = ? AND \"masterId\" IN (", {masterType});
    bool first = true;
    for (const auto& id : masterIds) {
        where.sql += first ? "?" : ",?";
        where.arguments.emplace_back(id);
        first = false;
    }
    where.sql += ")";
    return where;
}

bool removeOwners(DBHelperImp& imp, const std::string& table, unsigned masterType,
                  const std::vector<std::string>& masterIds) {
    // An empty id list runs no statement and answers false.
    if (masterIds.empty()) return false;
    return imp.delectDataFromTable(table, ownersCondition(masterType, masterIds));
}

// Ids bound in one deletion: well below the library's limit of bound values.
constexpr size_t kOwnersPerDeletion = 400;

// Deletes the owners' rows in sets of ids, then inserts the new rows
// (owner columns, then the model's) through prepared statements.
template <class M>
bool replaceOwners(sql::Database& db, const std::string& table, unsigned masterType,
                   const AttachmentsByOwner<M>& owners) {
    // With 900 owners this runs three deletions, of 400, 400 and 100 ids. All of them finish
    // before the first insert, so an owner listed twice keeps the models of both entries. An owner
    // with no models still has its old rows deleted, which is how its attachments are cleared.
    for (size_t start = 0; start < owners.size(); start += kOwnersPerDeletion) {
        std::vector<std::string> ids;
        for (size_t i = start; i < std::min(owners.size(), start + kOwnersPerDeletion); ++i) {
            ids.push_back(owners[i].first);
        }
        SqlStatement where = ownersCondition(masterType, ids);
        // No transaction is opened here: when this or a later insert fails, the statements already
        // run stay in effect unless the caller rolls them back.
        if (!db.executeUpdate(
                SqlStatement("DELETE FROM " + quoteIdentifier(table) + " WHERE " + where.sql, where.arguments))) {
            return false;
        }
    }
    // This order is a contract with the values built below: masterId, masterType, then the model's
    // columns as M().columns() lists them.
    std::vector<std::string> columns{"masterId", "masterType"};
    for (const auto& column : M().columns()) columns.push_back(column.name);
    BatchWriter writer(db, table, columns);
    for (const auto& [ownerId, models] : owners) {
        for (const auto& model : models) {
            // Null entries are skipped and do not make the replacement fail.
            if (!model) continue;
            // Values are bound by position, so ownerId must come before masterType here, the
            // reverse of the order in ownerOf.
            SqlArguments values{ownerId, masterType};
            for (auto& value : columnArgumentsOf(*model)) values.push_back(std::move(value));
            if (!writer.insert(values)) return false;
        }
    }
    return true;
}

// "SELECT * FROM t WHERE masterType IN (...) AND masterId IN (...) ORDER BY rowid", all bound.
SqlStatement attachmentOwnersQuery(const std::string& table, const std::vector<unsigned>& masterTypes,
                                   const std::vector<std::string>& masterIds) {
    // Types and ids are matched independently: types 0 and 2 with id "5" return the rows of both
    // owners, so a caller asking for several types must read masterType from each row. Each type
    // and id takes one bound value of a single statement, which limits how long the two lists may
    // be together.
    SqlStatement query("SELECT * FROM " + quoteIdentifier(table) + " WHERE \"masterType\" IN (");
    for (size_t i = 0; i < masterTypes.size(); ++i) {
        query.sql += i ? ",?" : "?";
        query.arguments.emplace_back(masterTypes[i]);
    }
    query.sql += ") AND \"masterId\" IN (";
    for (size_t i = 0; i < masterIds.size(); ++i) {
        query.sql += i ? ",?" : "?";
        query.arguments.emplace_back(masterIds[i]);
    }
    // The fixed order keeps an owner's pictures in a stable sequence and decides which voice
    // getFirstAudioOfOwners treats as the first.
    query.sql += ") ORDER BY rowid";
    return query;
}

}  // namespace

// ---- ImageTable ----

std::shared_ptr<ImageTable> ImageTable::sharedImageTable() {
    static platform::SharedSlot<ImageTable> slot;
    return slot.get();
}

ImageTable::ImageTable() {
    setTableName("image");
}

ColumnTypes ImageTable::columnTypes() const {
    // The owner columns are added here because ImageModel has no fields for them.
    ColumnTypes columns = columnsOfModel(AttachmentOwnerRow());
    for (auto& column : columnsOfModel(ImageModel())) columns.push_back(column);
    return columns;
}

std::vector<std::shared_ptr<ImageModel>> ImageTable::getImagesWithMasterType(unsigned masterType,
                                                                             const std::string& masterId) {
    return imp()->fetchDataFromTable(tableName(), ownerOf(masterType, masterId), "", 0, 0,
                                     modelsFromResultSet<ImageModel>);
}

// Loads the pictures of many owners with one query instead of one per owner. The key holds type
// and id, since the same id can occur under several types. Owners without pictures are absent from
// the map, so look them up with find rather than expecting an empty list.
std::map<std::pair<unsigned, std::string>, std::vector<std::shared_ptr<ImageModel>>> ImageTable::getImagesOfOwners(
    const std::vector<unsigned>& masterTypes, const std::vector<std::string>& masterIds) {
    using Owners = std::map<std::pair<unsigned, std::string>, std::vector<std::shared_ptr<ImageModel>>>;
    if (masterTypes.empty() || masterIds.empty()) return {};
    return imp()->fetchDataWithSql(attachmentOwnersQuery(tableName(), masterTypes, masterIds), [](sql::ResultSet* rs) {
        Owners owners;
        while (rs && rs->next()) {
            auto image = std::make_shared<ImageModel>();
            // A row that cannot be read into a model is left out and the rest are still returned.
            if (!fillModelFromRow(*image, *rs)) continue;
            auto owner = std::make_pair(static_cast<unsigned>(rs->longLongIntForColumn("masterType")),
                                        rs->stringForColumn("masterId").value_or(""));
            owners[owner].push_back(std::move(image));
        }
        return owners;
    });
}

bool ImageTable::insertImage(const ImageModel& image, unsigned masterType, const std::string& masterId) {
    return insertImage(image, masterType, masterId, *imp());
}

// Taking the helper as a parameter lets a caller insert through the one it is already working
// with; the shorter overload passes the table's own.
bool ImageTable::insertImage(const ImageModel& image, unsigned masterType, const std::string& masterId,
                             DBHelperImp& dbIm) {
    return dbIm.insertDataToTable(tableName(), rowOf(image, masterType, masterId), {}, false);
}

bool ImageTable::removeImageWithMasterType(unsigned masterType, const std::string& masterId) {
    return imp()->delectDataFromTable(tableName(), ownerOf(masterType, masterId));
}

bool ImageTable::removeImageWithMasterType(unsigned masterType, const std::vector<std::string>& masterIdIn) {
    return removeOwners(*imp(), tableName(), masterType, masterIdIn);
}

bool ImageTable::removeAllImageWithMasterType(unsigned masterType) {
    return imp()->delectDataFromTable(tableName(), ColumnValues{{"masterType", masterType}});
}

// Only rows of the listed owners under this masterType are replaced; the same ids under another
// type keep theirs.
bool ImageTable::replaceImages(sql::Database& db, unsigned masterType, const AttachmentsByOwner<ImageModel>& owners) {
    return replaceOwners(db, tableName(), masterType, owners);
}

// Ignores the stored version: the index is created whenever it is missing. Its columns match the
// owner conditions used for reading and deleting.
bool ImageTable::upgradeFromVersion(int64_t) {
    return createIndexIfMissing(*imp(), {"masterType", "masterId"});
}

// ---- AudioTable ----

std::shared_ptr<AudioTable> AudioTable::sharedAudioTable() {
    static platform::SharedSlot<AudioTable> slot;
    return slot.get();
}

AudioTable::AudioTable() {
    setTableName("audio");
}

ColumnTypes AudioTable::columnTypes() const {
    ColumnTypes columns = columnsOfModel(AttachmentOwnerRow());
    // Keep this default in step with the one in upgradeFromVersion, so that new and upgraded
    // databases treat an omitted isReaded alike.
    for (auto& column : columnsOfModel(AudioModel(), {{"isReaded", " DEFAULT(0)"}})) columns.push_back(column);
    return columns;
}

bool AudioTable::upgradeFromVersion(int64_t storedVersion) {
    auto db = imp();
    // For a database stored before version 25 the column must exist before the update can set it.
    // The update marks the voices already stored as read, while rows added later start from the
    // default 0. If either step fails, the upgrade stops before the index is made.
    if (storedBefore(storedVersion, 25) &&
        !(addColumnIfMissing(*db, "isReaded", "INTEGER DEFAULT(0)") &&
          db->excuteSql("update " + quoteIdentifier(tableName()) + " set \"isReaded\" = 1"))) {
        return false;
    }
    return createIndexIfMissing(*db, {"masterType", "masterId"});
}

std::vector<std::shared_ptr<AudioModel>> AudioTable::getAudiosWithMasterType(unsigned masterType,
                                                                             const std::string& masterId) {
    return imp()->fetchDataFromTable(tableName(), ownerOf(masterType, masterId), "", 0, 1,
                                     modelsFromResultSet<AudioModel>);
}

// The id alone is enough as key because a single masterType is queried. Owners without a readable
// voice are absent from the map.
std::map<std::string, std::shared_ptr<AudioModel>> AudioTable::getFirstAudioOfOwners(
    unsigned masterType, const std::vector<std::string>& masterIds) {
    using Owners = std::map<std::string, std::shared_ptr<AudioModel>>;
    if (masterIds.empty()) return {};
    return imp()->fetchDataWithSql(attachmentOwnersQuery(tableName(), {masterType}, masterIds), [](sql::ResultSet* rs) {
        Owners owners;
        while (rs && rs->next()) {
            auto audio = std::make_shared<AudioModel>();
            if (!fillModelFromRow(*audio, *rs)) continue;
            // emplace leaves an existing entry alone, so the row with the lowest rowid wins: rows
            // 3 and 8 of one owner give the voice of row 3.
            owners.emplace(rs->stringForColumn("masterId").value_or(""), std::move(audio));
        }
        return owners;
    });
}

bool AudioTable::insertAudio(const AudioModel& audio, unsigned masterType, const std::string& masterId) {
    return insertAudio(audio, masterType, masterId, *imp());
}

bool AudioTable::insertAudio(const AudioModel& audio, unsigned masterType, const std::string& masterId,
                             DBHelperImp& dbImp) {
    return dbImp.insertDataToTable(tableName(), rowOf(audio, masterType, masterId), {}, false);
}

bool AudioTable::removeAudioWithMasterType(unsigned masterType, const std::string& masterId) {
    return imp()->delectDataFromTable(tableName(), ownerOf(masterType, masterId));
}

bool AudioTable::removeAudioWithMasterType(unsigned masterType, const std::vector<std::string>& masterIdIn) {
    return removeOwners(*imp(), tableName(), masterType, masterIdIn);
}

bool AudioTable::removeAllAudioWithMasterType(unsigned masterType) {
    return imp()->delectDataFromTable(tableName(), ColumnValues{{"masterType", masterType}});
}

// Marks all voices of the owner at once; there is no way here to mark a single row.
bool AudioTable::markReadedByType(unsigned masterType, const std::string& masterId) {
    return imp()->updateDataToTable(tableName(), {{"isReaded", 1}}, ownerOf(masterType, masterId));
}

bool AudioTable::replaceAudios(sql::Database& db, unsigned masterType, const AttachmentsByOwner<AudioModel>& owners) {
    return replaceOwners(db, tableName(), masterType, owners);
}

QUV_REGISTER_TABLE(AudioTable, sharedAudioTable)
QUV_REGISTER_TABLE(ImageTable, sharedImageTable)

}  // namespace quv
