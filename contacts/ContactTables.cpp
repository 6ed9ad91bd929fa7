/*
 * Stores persons, groups, memberships and the status of group types in four tables and turns their
 * rows back into models. A person's "groupIds" text is split into one membership row per group;
 * reading a group's members joins those rows to the persons by id and type, so both tables need to
 * be filled from the same list. Whole lists go in through the replace methods, which swap a
 * table's content in one transaction on the helper passed in, while single changes use the table's
 * own helper. Lookups of one row answer null when nothing matches.
 */
#include "contacts/ContactTables.h"

#include <nlohmann/json.hpp>

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DBHelper.h"
#include "data/ModelFields.h"
#include "data/SqlDatabase.h"
#include "data/TableRewrite.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

QUV_MODEL_FIELDS(GroupPersonTableRow) {
    m.field("groupId", &GroupPersonTableRow::groupId);
    m.field("personId", &GroupPersonTableRow::personId);
}

namespace {

std::string varchar(int width) {
    return "VARCHAR(" + std::to_string(width) + ")";
}

// Turns a query's list into a single answer: null for no row, otherwise the first in the query's
// order.
template <class T>
std::shared_ptr<T> firstOf(const std::vector<std::shared_ptr<T>>& models) {
    return models.empty() ? nullptr : models.front();
}

// "?, ?, ?" for the pieces of a "," list, each piece bound as it is written
// (blanks around it trimmed).
std::string placeholdersFor(const std::string& list, SqlArguments& arguments) {
    std::string marks;
    // The text "7, 12" gives the marks "?, ?" and the arguments "7" and "12". Each piece adds one
    // mark and one argument, which keeps the two in step.
    for (std::string piece : splitGroupIds(list)) {
        size_t first = piece.find_first_not_of(" \t\r\n");
        size_t last = piece.find_last_not_of(" \t\r\n");
        // A piece made of blanks alone has no first character to find, and substr() would throw on
        // that position; it is bound as an empty string instead.
        piece = first == std::string::npos ? std::string() : piece.substr(first, last - first + 1);
        if (!marks.empty()) marks += ", ";
        marks += "?";
        arguments.emplace_back(piece);
    }
    return marks;
}

// Drops the table and creates it again (an unknown stored version).
bool recreate(BaseTable& table, const ColumnTypes& columns) {
    // The stored rows are lost and have to be saved again. The result is that of the creation; the
    // outcome of the drop is not looked at.
    auto imp = DBHelper::sharedDBHelper()->imp();
    imp->excuteSql("DROP TABLE IF EXISTS " + quoteIdentifier(table.tableName()));
    return imp->createTable(table.tableName(), columns);
}

// Quoting lets column names such as "desc", which is an SQL keyword, stand in a statement.
std::string q(const char* name) {
    return quoteIdentifier(name);
}

// Leaves the table as emptying it and running `write` would, in one
// transaction: rows 0..count-1 (`fill`) written in place where the table
// and the rows allow it, otherwise the table emptied and `write` run.
bool replaceContactRows(BaseTable& table, const ColumnTypes& columns, DBHelperImp& imp, size_t count,
                        const TableRowFill& fill, const std::vector<std::string>& distinctKeys,
                        const std::function<void()>& write) {
    auto queue = imp.dbQueue();
    // Without a queue nothing is written and the old rows stay.
    if (!queue) return false;
    return queue->inExclusiveTransaction([&](sql::Database* db, bool&) {
        if (!db) return;
        // The table has to exist before its rows can be rewritten or cleaned, so this comes first.
        imp.createTable(table.tableName(), columns);
        // When the rewrite succeeds the work is done. Otherwise the cleaning and the write follow
        // inside the same transaction, so other connections don't get to see the emptied table.
        if (rewriteRowsInPlace(*db, table.tableName(), count, fill, distinctKeys)) return;
        table.cleanTableImp(imp);
        // Must write through the same helper as the cleaning above, which is why the callers'
        // functions use the `imp` they were given and not the table's own.
        write();
    });
}

// The models of a list that are there (a reply's null entries store nothing).
template <class Model>
std::vector<const Model*> presentContactRows(const std::vector<std::shared_ptr<Model>>& models) {
    // The pointers are borrowed, so the list of models must outlive them. Dropping the nulls first
    // makes size and row index agree: {A, null, B} gives 2 rows, and row 1 is B.
    std::vector<const Model*> present;
    present.reserve(models.size());
    for (const auto& model : models) {
        if (model) present.push_back(model.get());
    }
    return present;
}

// One row of "groupPerson": a piece of a person's "groupIds".
struct ContactMembership {
    // The person is borrowed from the list the memberships were made of, and that list must stay
    // alive until the rows are written.
    std::string groupId;
    const PersonModel* person;
};

std::vector<ContactMembership> contactMembershipsOf(const std::vector<std::shared_ptr<PersonModel>>& persons) {
    std::vector<ContactMembership> memberships;
    // A first guess of one group per person; the vector grows when persons belong to more.
    memberships.reserve(persons.size());
    for (const auto& person : persons) {
        // A person without "groupIds" has no membership row, though the persons table still stores
        // the person.
        if (!person || !person->groupIds) continue;
        // A person with "12,15" gives two memberships, one for group 12 and one for group 15, both
        // pointing at the same person.
        for (auto& groupId : splitGroupIds(*person->groupIds))
            memberships.push_back({std::move(groupId), person.get()});
    }
    return memberships;
}

void fillContactMembership(const ContactMembership& membership, ColumnValues& row) {
    row.appendNew("groupId", membership.groupId);
    row.appendNew("personId", membership.person->personId);
    // The type goes in with the id because ids are unique only within a person type; the join in
    // getPersonsByGroupId() compares both.
    row.appendNew("personType", membership.person->type);
}

}  // namespace

// ---- PersonTable ----

std::shared_ptr<PersonTable> PersonTable::sharedPersonTable() {
    static platform::SharedSlot<PersonTable> slot;
    return slot.get();
}

PersonTable::PersonTable() {
    setTableName("persons");
}

ColumnTypes PersonTable::columnTypes() const {
    // The column names are the keys of the person's dictionary, since rows are written from it and
    // read back into it. A renamed key needs its column renamed as well.
    return {{"id", "INTEGER"},
            {"name", varchar(16)},
            {"groupIds", varchar(64)},
            {"type", "INTEGER"},
            {"avatar", varchar(256)},
            {"avatarThumb", varchar(256)},
            {"phone", varchar(16)},
            {"relation", varchar(32)},
            {"stuNumber", "TEXT"},
            {"stuName", varchar(16)},
            {"remarks", varchar(128)},
            {"quvEnable", "BYTE"},
            {"signature", varchar(128)},
            {"following", "BYTE"},
            {"follows", "BYTE"},
            {"ctd", varchar(256)},
            {"studentId", "INTEGER"},
            {"shortPhone", "TEXT"},
            {"jid", "TEXT"}};
}

bool PersonTable::upgradeFromVersion(int64_t) {
    // The old version number is ignored: there is no step-by-step upgrade, so the table starts
    // empty again whatever was stored.
    return recreate(*this, columnTypes());
}

bool PersonTable::inserPerson(const PersonModel& person) {
    return imp()->insertDataToTable(tableName(), columnValuesOfDictionary(person), {"id"}, true);
}

bool PersonTable::inserPersons(const std::vector<std::shared_ptr<PersonModel>>& persons) {
    return inserPersons(persons, *imp());
}

bool PersonTable::inserPersons(const std::vector<std::shared_ptr<PersonModel>>& persons, DBHelperImp& imp) {
    std::vector<const PersonModel*> present = presentContactRows(persons);
    // Rows are produced on demand by index, which saves building a list of all of them. No key
    // columns are passed, in contrast to GroupTable::insertGroups().
    return imp.batchInserDataToTable(tableName(), present.size(), [&present](size_t i, ColumnValues& row) {
        columnValuesOfDictionary(*present[i], row);
    });
}

bool PersonTable::replacePersons(const std::vector<std::shared_ptr<PersonModel>>& persons, DBHelperImp& imp) {
    std::vector<const PersonModel*> present = presentContactRows(persons);
    // One fill function serves both the rewrite in place and the plain insert, so the table ends
    // with the same rows whichever way is taken.
    const TableRowFill fill = [&present](size_t i, ColumnValues& row) { columnValuesOfDictionary(*present[i], row); };
    return replaceContactRows(*this, columnTypes(), imp, present.size(), fill, {},
                              [&] { imp.batchInserDataToTable(tableName(), present.size(), fill); });
}

bool PersonTable::setFollow(int64_t follow, int64_t personId, int32_t personType) {
    // Id and type together pick the person; the other columns keep their values.
    return imp()->updateDataToTable(tableName(), {{"following", follow}}, {{"id", personId}, {"type", personType}});
}

std::shared_ptr<PersonModel> PersonTable::getPersonModelById(int64_t personId, int32_t personType) {
    return firstOf(imp()->fetchDataFromTable(tableName(), {{"id", personId}, {"type", personType}}, "", 0, 1,
                                             modelsFromDictionaryRows<PersonModel>));
}

std::shared_ptr<PersonModel> PersonTable::getPersonModelById(const std::string& personId, int32_t personType) {
    return firstOf(imp()->fetchDataFromTable(tableName(), {{"id", personId}, {"type", personType}}, "", 0, 1,
                                             modelsFromDictionaryRows<PersonModel>));
}

std::vector<std::shared_ptr<PersonModel>> PersonTable::getPersonModelIn(const std::string& ids) {
    SqlArguments arguments;
    std::string marks = placeholdersFor(ids, arguments);
    // The type is not part of the filter, so persons of different types who share an id all come
    // back. Their order is the table's, not that of the list passed in.
    return imp()->fetchDataFromTableStr(tableName(), SqlStatement(q("id") + " in (" + marks + ")", arguments), "", 0, 0,
                                        modelsFromDictionaryRows<PersonModel>);
}

std::vector<std::shared_ptr<PersonModel>> PersonTable::getPersonWithStudentIdIn(const std::string& studentIds) {
    SqlArguments arguments;
    std::string marks = placeholdersFor(studentIds, arguments);
    // Grouping leaves one row per student: two parents of the same child give one person, and the
    // query does not settle which. The filter is applied to the groups through "having".
    std::string sql = "select * from " + quoteIdentifier(tableName()) + " group by " + q("studentId") + " having " +
                      q("studentId") + " in (" + marks + ")";
    return imp()->fetchDataWithSql(SqlStatement(sql, arguments), modelsFromDictionaryRows<PersonModel>);
}

std::vector<std::shared_ptr<PersonModel>> PersonTable::allPersons() {
    auto persons = imp()->fetchDataWithSql(SqlStatement("select * from " + quoteIdentifier(tableName())),
                                           modelsFromDictionaryRows<PersonModel>);
    // The statement asks for no order; the order callers see comes from this sort.
    sortPersonsByName(persons);
    return persons;
}

// ---- GroupTable ----

std::shared_ptr<GroupTable> GroupTable::sharedGroupTable() {
    static platform::SharedSlot<GroupTable> slot;
    return slot.get();
}

GroupTable::GroupTable() {
    setTableName("groups");
}

ColumnTypes GroupTable::columnTypes() const {
    return {{"id", varchar(32)},        {"name", varchar(32)},  {"desc", varchar(128)},  {"belong", varchar(32)},
            {"type", "INTEGER"},        {"creater", "INTEGER"}, {"thumb", varchar(256)}, {"count", "INTEGER"},
            {"createrType", "INTEGER"}, {"jid", "TEXT"},        {"classId", "INTEGER"},  {"status", "INTEGER"}};
}

bool GroupTable::upgradeFromVersion(int64_t) {
    // Dropping the table drops its index too, so it has to be built again, and only once the new
    // table is there.
    return recreate(*this, columnTypes()) && createIndexIfMissing(*imp(), {"id", "type"});
}

bool GroupTable::createTableIfNotExist() {
    // Groups are saved and looked up by id and type: the index spares a
    // pass over the table for each.
    return BaseTable::createTableIfNotExist() && createIndexIfMissing(*imp(), {"id", "type"});
}

bool GroupTable::insertGroup(const GroupModel& group) {
    return imp()->insertDataToTable(tableName(), columnValuesOfDictionary(group), {"id"}, true);
}

bool GroupTable::insertGroups(const std::vector<std::shared_ptr<GroupModel>>& groups) {
    return insertGroups(groups, *imp());
}

bool GroupTable::insertGroups(const std::vector<std::shared_ptr<GroupModel>>& groups, DBHelperImp& imp) {
    std::vector<ColumnValues> rows;
    rows.reserve(groups.size());
    for (const auto& group : groups) {
        if (group) rows.push_back(columnValuesOfDictionary(*group));
    }
    // Id and type together name a group: a class and a parents' group with the same id are saved
    // as two rows.
    return imp.batchSaveWithTableName(tableName(), {"id", "type"}, rows, {});
}

bool GroupTable::replaceGroups(const std::vector<std::shared_ptr<GroupModel>>& groups, DBHelperImp& imp) {
    std::vector<const GroupModel*> present = presentContactRows(groups);
    // The fill counts over the present groups only, whereas the fallback gets the full list, since
    // insertGroups() skips the nulls by itself.
    const TableRowFill fill = [&present](size_t i, ColumnValues& row) { columnValuesOfDictionary(*present[i], row); };
    // The key pair is named here because the fallback saves by that pair; rows that repeat it are
    // not a plain one-to-one copy of the list.
    return replaceContactRows(*this, columnTypes(), imp, present.size(), fill, {"id", "type"},
                              [&] { insertGroups(groups, imp); });
}

bool GroupTable::deleteGroup(const std::string& groupId) {
    // Removes the row of this id in each type. The memberships in "groupPerson" are not touched
    // and need GroupPersonTable::removeAllPersonFromGroup().
    return imp()->delectDataFromTable(tableName(), ColumnValues{{"id", groupId}});
}

bool GroupTable::deleteGroupInGroupType(const std::vector<int32_t>& groupTypes, DBHelperImp& imp) {
    // Without types the statement would read "in ()", so nothing is deleted and the answer is
    // false.
    if (groupTypes.empty()) return false;
    SqlArguments arguments;
    std::string marks;
    for (int32_t type : groupTypes) {
        if (!marks.empty()) marks += ", ";
        marks += "?";
        arguments.emplace_back(type);
    }
    // Two types give "in (?, ?)". Top-level groups, those with parent '0', survive even when their
    // type is listed, and so does a row whose parent is NULL, because the comparison is not true
    // for it.
    return imp.delectDataFromTable(
        tableName(), SqlStatement(q("type") + " in (" + marks + ") and " + q("belong") + " <> '0'", arguments));
}

std::shared_ptr<GroupInfo> GroupTable::getGroupByGroupId(const std::string& groupId) {
    // No limit and no type: where several types share the id, the sort by id does not choose
    // between them. The overload with a type names one group.
    return firstOf(imp()->fetchDataFromTable(tableName(), {{"id", groupId}}, "id", kSortAscending, 0,
                                             modelsFromDictionaryRows<GroupInfo>));
}

std::shared_ptr<GroupInfo> GroupTable::getGroupByGroupId(const std::string& groupId, int32_t groupType) {
    return firstOf(imp()->fetchDataFromTable(tableName(), {{"id", groupId}, {"type", groupType}}, "id", kSortAscending,
                                             1, modelsFromDictionaryRows<GroupInfo>));
}

std::vector<std::shared_ptr<GroupInfo>> GroupTable::getAllGroup() {
    return imp()->fetchDataFromTable(tableName(), ColumnValues{}, "", 0, 0, modelsFromDictionaryRows<GroupInfo>);
}

std::vector<std::shared_ptr<GroupInfo>> GroupTable::getAllCustomerGroup() {
    auto groups = imp()->fetchDataFromTableStr(
        tableName(),
        SqlStatement(q("belong") + " != '0' and ( " + q("type") + " = ? OR " + q("type") + " = ? )",
                     {groupType::kClass, groupType::kDiscussion}),
        "type", kSortAscending, 0, modelsFromDictionaryRows<GroupInfo>);
    // Runs after the query's sort by type, so callers get the classes and discussion groups mixed,
    // by name.
    sortGroupsByName(groups);
    return groups;
}

std::vector<std::shared_ptr<GroupInfo>> GroupTable::getTopGroup() {
    // Top-level groups name '0' as their parent. A row whose own id is '0' would be that parent
    // itself and is left out.
    return imp()->fetchDataFromTableStr(tableName(), SqlStatement(q("belong") + " = '0' and " + q("id") + " != '0'"),
                                        "belong", kSortAscending, 0, modelsFromDictionaryRows<GroupInfo>);
}

std::vector<std::shared_ptr<GroupInfo>> GroupTable::getAllChildGroupByParentGroupId(const std::string& parentGroupId) {
    auto groups = imp()->fetchDataFromTableStr(
        tableName(), SqlStatement(q("belong") + " = ? and " + q("id") + " != '0'", {parentGroupId}), "id",
        kSortAscending, 0, modelsFromDictionaryRows<GroupInfo>);
    sortGroupsByName(groups);
    return groups;
}

bool GroupTable::changeGroupName(const std::string& name, const std::string& groupId) {
    // Renames the rows of this id in each type, whereas changeGroupThumb() picks a single type.
    return imp()->updateDataToTable(tableName(), {{"name", name}}, {{"id", groupId}});
}

bool GroupTable::changeGroupThumb(const std::string& thumb, const std::string& groupId, int32_t groupType) {
    return imp()->updateDataToTable(tableName(), {{"thumb", thumb}}, {{"id", groupId}, {"type", groupType}});
}

bool GroupTable::addGroupPersonCount(int64_t count, const std::string& groupId) {
    // A negative count subtracts, and the sum stops at zero: 3 with -5 gives 0, 3 with 2 gives 5.
    // This is the stored number alone; membership rows are changed separately.
    return imp()->excuteSql(SqlStatement("update " + quoteIdentifier(tableName()) + " set " + q("count") +
                                             " = max(0, " + q("count") + " + ?) where " + q("id") + " = ?",
                                         {count, groupId}));
}

std::vector<std::shared_ptr<GroupNRecentMsgModel>> GroupTable::getGroupNRecentMsgByGroupType(int32_t groupType,
                                                                                             uint64_t sendType,
                                                                                             int64_t subSendType) {
    // The same filter on the three uses of the message table (c counts the
    // unread, b finds a newer message, a is the newest one).
    SqlArguments arguments{groupType};
    // Adds the text and its arguments together, so the calls must come in the order in which the
    // pieces stand in the statement: the group type first, then c, b and a. With sendType 5 and
    // subSendType 2 the arguments after the type are 5, 2, 5, 2, 5, 2.
    auto filter = [&](const char* alias) {
        std::string text = std::string(alias) + ".sendType = ?";
        arguments.emplace_back(sendType);
        // A subSendType of -1 leaves the sub type open, in the text and in the arguments alike.
        if (subSendType != -1) {
            text += std::string(" and ") + alias + ".subSendType = ?";
            arguments.emplace_back(subSendType);
        }
        return text;
    };
    // The left join keeps groups that have no message. The constant column between G.* and R.*
    // marks where the message's columns begin, as the same column name may occur on both sides.
    std::string sql = "select G.*, 1 AS quvMessageColumns, R.* from ( select * from " + quoteIdentifier(tableName()) +
                      " where type = ? and belong <> '0') G left join (select a.*, (select count(1) from message c"
                      " where c.chatId = a.chatId and c.isReaded = 0 and ";
    sql += filter("c");
    sql +=
        ") AS unReadCount from message a where (select count(1) from message b where a.chatId = b.chatId and a.dt < "
        "b.dt and ";
    sql += filter("b");
    // Keeps a message when no newer one of its chat passes the filter: of dt 10, 20 and 30, the 30
    // has no newer one and stays, while the 20 has one and goes. Messages that share the newest dt
    // all stay.
    sql += ") < 1 and ";
    sql += filter("a");
    sql += " ) R on G.id = R.chatId order by R.dt desc";
    return imp()->fetchDataWithSql(SqlStatement(sql, arguments), [](sql::ResultSet* rs) {
        std::vector<std::shared_ptr<GroupNRecentMsgModel>> rows;
        // A missing result set gives an empty list.
        while (rs && rs->next()) {
            // The group's columns come before the marker column, the message's after it.
            nlohmann::json group = nlohmann::json::object();
            nlohmann::json message = nlohmann::json::object();
            bool inMessage = false;
            for (int i = 0; i < rs->columnCount(); ++i) {
                std::string name = rs->columnName(i);
                // The name counts as the marker just once; from then on each column belongs to the
                // message. An "id" before it lands in the group and an "id" after it in the
                // message, where one shared object would keep a single value.
                if (!inMessage && name == "quvMessageColumns") {
                    inMessage = true;
                    continue;
                }
                (inMessage ? message : group)[name] = rs->valueForColumnIndex(i);
            }
            // Rows that make no model are dropped, so callers may use the entries without a null
            // test.
            if (auto model = GroupNRecentMsgModel::fromRows(group, message)) rows.push_back(std::move(model));
        }
        return rows;
    });
}

// ---- GroupPersonTable ----

std::shared_ptr<GroupPersonTable> GroupPersonTable::sharedGroupPersonTable() {
    static platform::SharedSlot<GroupPersonTable> slot;
    return slot.get();
}

GroupPersonTable::GroupPersonTable() {
    setTableName("groupPerson");
}

ColumnTypes GroupPersonTable::columnTypes() const {
    return {{"groupId", varchar(32)}, {"personId", "INTEGER"}, {"personType", "INTEGER"}};
}

bool GroupPersonTable::upgradeFromVersion(int64_t) {
    // The memberships are gone afterwards and come back when persons with their "groupIds" are
    // stored again.
    return recreate(*this, columnTypes());
}

bool GroupPersonTable::insertPerson(int64_t personId, int32_t personType, const std::string& groupId) {
    // The three columns together name a membership: the same person in another group, or the same
    // id with another type, is a separate row.
    return imp()->insertDataToTable(tableName(),
                                    {{"groupId", groupId}, {"personId", personId}, {"personType", personType}},
                                    {"personId", "groupId", "personType"}, true);
}

bool GroupPersonTable::insertPersons(const std::vector<std::shared_ptr<PersonModel>>& persons,
                                     const std::string& groupId) {
    std::vector<ColumnValues> rows;
    for (const auto& person : persons) {
        if (person)
            rows.push_back({{"groupId", groupId}, {"personId", person->personId}, {"personType", person->type}});
    }
    return imp()->batchSaveWithTableName(tableName(), {"personId", "groupId", "personType"}, rows, {});
}

bool GroupPersonTable::insertPersons(const std::vector<std::shared_ptr<PersonModel>>& persons) {
    return insertPersons(persons, *imp());
}

bool GroupPersonTable::insertPersons(const std::vector<std::shared_ptr<PersonModel>>& persons, DBHelperImp& imp) {
    // Here the groups come from each person's "groupIds", so one person may give several rows or
    // none. The list is built first because the insert needs the number of rows.
    std::vector<ContactMembership> memberships = contactMembershipsOf(persons);
    return imp.batchInserDataToTable(tableName(), memberships.size(), [&memberships](size_t i, ColumnValues& row) {
        fillContactMembership(memberships[i], row);
    });
}

bool GroupPersonTable::replacePersons(const std::vector<std::shared_ptr<PersonModel>>& persons, DBHelperImp& imp) {
    // Built before the transaction begins, which keeps the splitting of texts out of the time the
    // database is held.
    std::vector<ContactMembership> memberships = contactMembershipsOf(persons);
    const TableRowFill fill = [&memberships](size_t i, ColumnValues& row) {
        fillContactMembership(memberships[i], row);
    };
    return replaceContactRows(*this, columnTypes(), imp, memberships.size(), fill, {},
                              [&] { imp.batchInserDataToTable(tableName(), memberships.size(), fill); });
}

bool GroupPersonTable::removePerson(int64_t personId, const std::string& groupId) {
    return imp()->delectDataFromTable(tableName(), ColumnValues{{"groupId", groupId}, {"personId", personId}});
}

bool GroupPersonTable::removeAllPersonFromGroup(const std::string& groupId) {
    // Empties the group's membership but leaves its row in "groups" and the persons themselves.
    return imp()->delectDataFromTable(tableName(), ColumnValues{{"groupId", groupId}});
}

std::vector<std::shared_ptr<PersonModel>> GroupPersonTable::getPersonsByGroupId(const std::string& groupId,
                                                                                bool excludeSelf) {
    // A member is the person of the same id and the same type: a teacher
    // who shares an id with a parent is not a member of the parents' group.
    std::string sql = "select * from " + quoteIdentifier(tableName()) + " AS T1 LEFT OUTER JOIN " +
                      quoteIdentifier(PersonTable::sharedPersonTable()->tableName()) +
                      " AS T2 ON T1.personId = T2.id AND T1.personType = T2.type where T1.groupId = ?";
    // The group id must be the first argument, as its mark comes before that of the excluded
    // person. The outer join also returns memberships whose person is not stored, with that
    // person's columns empty.
    SqlArguments arguments{groupId};
    if (excludeSelf) {
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        sql += " and T1.personId != ?";
        // With nobody signed in the id 0 is compared, so the statement keeps its shape and just a
        // person with id 0 is left out.
        arguments.emplace_back(role ? role->roleId : int64_t{0});
    }
    sql += " order by T1.personId asc";
    auto persons = imp()->fetchDataWithSql(SqlStatement(sql, arguments), modelsFromDictionaryRows<PersonModel>);
    // The name sort comes last and decides the order callers see, over the order by id in the
    // statement.
    sortPersonsByName(persons);
    return persons;
}

// ---- DisableGroupTable ----

std::shared_ptr<DisableGroupTable> DisableGroupTable::sharedDisableGroupTable() {
    static platform::SharedSlot<DisableGroupTable> slot;
    return slot.get();
}

DisableGroupTable::DisableGroupTable() {
    setTableName("disableGroup");
}

ColumnTypes DisableGroupTable::columnTypes() const {
    return {{"type", "INTEGER"}, {"status", "INTEGER"}};
}

bool DisableGroupTable::insertGroupStatus(const std::vector<std::shared_ptr<GroupStatusModel>>& statuses) {
    return insertGroupStatus(statuses, *imp());
}

bool DisableGroupTable::insertGroupStatus(const std::vector<std::shared_ptr<GroupStatusModel>>& statuses,
                                          DBHelperImp& imp) {
    // An empty list writes nothing and answers false.
    if (statuses.empty()) return false;
    std::vector<ColumnValues> rows;
    for (const auto& status : statuses) {
        if (status) rows.push_back(columnValuesOfDictionary(*status));
    }
    return imp.batchInserDataToTable(tableName(), rows);
}

bool DisableGroupTable::replaceGroupStatus(const std::vector<std::shared_ptr<GroupStatusModel>>& statuses,
                                           DBHelperImp& imp) {
    std::vector<const GroupStatusModel*> present = presentContactRows(statuses);
    const TableRowFill fill = [&present](size_t i, ColumnValues& row) { columnValuesOfDictionary(*present[i], row); };
    // An empty list empties the table here: there are no rows to write, and the false that
    // insertGroupStatus() gives for it is dropped. Use this to clear old statuses, which inserting
    // an empty list doesn't do.
    return replaceContactRows(*this, columnTypes(), imp, present.size(), fill, {},
                              [&] { insertGroupStatus(statuses, imp); });
}

std::shared_ptr<GroupStatusModel> DisableGroupTable::getGroupStatusByType(int32_t groupType) {
    // Null means that no status is stored for the type, which a caller must tell apart from a
    // stored status of 0.
    return firstOf(imp()->fetchDataFromTable(tableName(), {{"type", groupType}}, "", 0, 1,
                                             modelsFromDictionaryRows<GroupStatusModel>));
}

QUV_REGISTER_TABLE(PersonTable, sharedPersonTable)
QUV_REGISTER_TABLE(GroupTable, sharedGroupTable)
QUV_REGISTER_TABLE(GroupPersonTable, sharedGroupPersonTable)
QUV_REGISTER_TABLE(DisableGroupTable, sharedDisableGroupTable)

}  // namespace quv
