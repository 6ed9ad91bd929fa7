/*
 * Turns directory replies into account models and keeps categories and accounts in two cache
 * tables. The field registrations name the keys for the server's JSON and for stored rows, so one
 * model reads both. A list reply goes through Mapping, which stamps the category on each account.
 * Categories are deleted outright, while accounts are only marked withdrawn, and both the insert
 * and the list query handle that mark. getListFromDate lets the database choose the rows and then
 * reorders them by name.
 */
#include "public-accounts/PublicAccountData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "contacts/ContactModels.h"
#include "data/DBHelper.h"
#include "data/ModelDates.h"
#include "data/ModelFields.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"
#include "utilities/NSStringCategory.h"

namespace quv {

// The key is "id" in replies and in the table column alike, so list() can rebuild rows with this
// same mapping.
QUV_MODEL_FIELDS(PublicAccountCategoryRow) {
    m.field("categoryId", &PublicAccountCategoryRow::categoryId).json("id");
    m.field("name", &PublicAccountCategoryRow::name);
}

QUV_MODEL_FIELDS(PublicAccountCategoryModel) {
    m.field("isDel", &PublicAccountCategoryModel::isDel).optional();
}

QUV_MODEL_FIELDS(PublicAccountRow) {
    m.field("accountId", &PublicAccountRow::accountId).json("id");
    // This key keeps the member's name, and Mapping relies on that when it writes "categoryId"
    // into an item before the model is read.
    m.field("categoryId", &PublicAccountRow::categoryId).optional();
    m.field("name", &PublicAccountRow::name).optional();
    m.field("thumb", &PublicAccountRow::thumb).optional();
    m.field("introImg", &PublicAccountRow::introImg).optional();
    m.field("remarks", &PublicAccountRow::remarks).optional();
    m.field("following", &PublicAccountRow::following).optional();
    m.field("follows", &PublicAccountRow::follows).optional();
    m.field("official", &PublicAccountRow::official).optional();
    m.field("dt", &PublicAccountRow::dt).optional();
}

// The category, `official`, `introImg` and `dt` are not carried over, so a caller that needs them
// has to keep the row.
std::shared_ptr<PersonModel> PublicAccountRow::MappingToPersonModel() const {
    auto person = std::make_shared<PersonModel>();
    person->personId = accountId;
    person->name = name;
    person->avatar = thumb;
    person->avatarThumb = thumb;
    person->type = personType::kPublicAccount;
    person->remarks = remarks;
    person->signature = std::string();
    person->following = following;
    person->follows = follows;
    return person;
}

QUV_MODEL_FIELDS(PublicAccountModel) {
    m.field("status", &PublicAccountModel::status).optional();
}

QUV_MODEL_FIELDS(PublicAccountListParams) {
    m.field("categoryId", &PublicAccountListParams::categoryId);
}

nlohmann::json PublicAccountListParams::toDictionary() const {
    nlohmann::json dict = Model::toDictionary();
    // Set after the base class has built its dictionary, so this number is the "dt" that is sent.
    // A date one second after 1970 gives 1000.
    dict["dt"] = dt ? static_cast<int64_t>(dt->millisSince1970()) : int64_t{0};
    return dict;
}

QUV_MODEL_FIELDS(PublicAccountSearchRsltModel) {
    m.field("items", &PublicAccountSearchRsltModel::items);
}

QUV_MODEL_FIELDS(PublicAccountRowList) {
    m.field("list", &PublicAccountRowList::list).optional();
}

// Appends without clearing `list`, so mapping two replies into one object gathers the accounts of
// both.
void PublicAccountModelList::Mapping(const nlohmann::json& reply, int64_t categoryId) {
    // A reply that is not an object yields end() as well, so it leaves by the same return as one
    // without "items".
    auto items = reply.is_object() ? reply.find("items") : reply.end();
    if (items == reply.end() || !items->is_array()) return;
    // Each item is a copy, because the category is written into it and the reply is const.
    for (nlohmann::json item : *items) {
        if (!item.is_object()) continue;
        // Replaces any category the item itself carried; the category asked for decides where the
        // account is listed.
        item["categoryId"] = categoryId;
        // An item that cannot be read as a model is skipped, and the rest are still appended.
        if (auto model = modelFromDictionary<PublicAccountModel>(item)) list.push_back(std::move(model));
    }
}

// ---- PublicAccountCategoryTable ----

std::shared_ptr<PublicAccountCategoryTable> PublicAccountCategoryTable::sharedPublicAccountCategoryTable() {
    static platform::SharedSlot<PublicAccountCategoryTable> slot;
    return slot.get();
}

PublicAccountCategoryTable::PublicAccountCategoryTable() {
    setTableName("publicAccountCategory");
}

ColumnTypes PublicAccountCategoryTable::columnTypes() const {
    return {{"id", "INTEGER"}, {"name", "TEXT"}};
}

bool PublicAccountCategoryTable::insertRow(const PublicAccountCategoryRow& row) {
    return imp()->insertDataToTable(tableName(), {{"id", row.categoryId}, {"name", row.name}}, {"id"}, true);
}

bool PublicAccountCategoryTable::removeRowWithCategoryId(int64_t categoryId) {
    // The row really goes, unlike an account's, which deleteRowWithId only marks.
    return imp()->delectDataFromTable(tableName(), ColumnValues{{"id", categoryId}});
}

std::vector<std::shared_ptr<PublicAccountCategoryRow>> PublicAccountCategoryTable::list() {
    return imp()->fetchDataFromTable(tableName(), ColumnValues{}, "", 0, 0,
                                     modelsFromDictionaryRows<PublicAccountCategoryRow>);
}

// ---- PublicAccountTable ----

namespace {

// The name's pinyin initial at every UTF-16 position (all ASCII), so that
// comparing two of them as texts is the pinyin comparison of the names.
std::string pinyinInitials(const std::string& name) {
    // Works on UTF-16 units rather than UTF-8 bytes, so a name of two common Chinese characters
    // gives a key of two letters, not six.
    const std::u16string units = platform::text::toUtf16(name);
    std::string initials;
    initials.reserve(units.size());
    for (char16_t unit : units)
        initials.push_back(NSStringPinyin::firstLetter(platform::text::fromUtf16(std::u16string_view(&unit, 1))));
    return initials;
}

}  // namespace

std::shared_ptr<PublicAccountTable> PublicAccountTable::sharedPublicAccountTable() {
    static platform::SharedSlot<PublicAccountTable> slot;
    return slot.get();
}

PublicAccountTable::PublicAccountTable() {
    setTableName("publicAccount");
}

ColumnTypes PublicAccountTable::columnTypes() const {
    return {{"id", "INTEGER"},   {"categoryId", "INTEGER"},         {"name", "TEXT"},         {"thumb", "TEXT"},
            {"remarks", "TEXT"}, {"official", "INTEGER"},           {"following", "INTEGER"}, {"follows", "INTEGER"},
            {"dt", "TEXT"},      {"isDelete", "INTEGER DEFAULT(0)"}};
}

// `introImg` is a registered field of the row but is not in columnTypes, so this step is what
// provides its column. Any other stored version needs no change and reports success.
bool PublicAccountTable::upgradeFromVersion(int64_t storedVersion) {
    // The introduction picture came with version 2.
    if (storedVersion == 0 || storedVersion == 1) return addColumnIfMissing(*imp(), "introImg", "TEXT");
    return true;
}

bool PublicAccountTable::insertRow(const PublicAccountRow& row) {
    // The copy cuts a PublicAccountModel down to a plain row, so its `status`, which has no column
    // here, is not among the values.
    ColumnValues values = columnValuesOfDictionary(PublicAccountRow(row));
    // Lists an account again if deleteRowWithId had marked it before.
    values.set("isDelete", int64_t{0});
    return imp()->insertDataToTable(tableName(), values, {"id"}, true);
}

bool PublicAccountTable::deleteRowWithId(int64_t accountId) {
    // Only the mark is written; getListFromDate leaves such rows out through its "isDelete = 0"
    // condition.
    return imp()->updateDataToTable(tableName(), {{"isDelete", int64_t{1}}}, {{"id", accountId}});
}

std::vector<std::shared_ptr<PublicAccountRow>> PublicAccountTable::getListFromDate(
    const std::optional<platform::Date>& date, bool isUp, int64_t limit, int64_t categoryId) {
    // Arguments must be added in the order of their question marks. With a date, `isUp` true and
    // category 7 the text is "dt > ? and isDelete = 0 and categoryId = ?", with the date's text
    // first and 7 second. Without a date `isUp` has no effect.
    SqlStatement where;
    if (date) {
        where.sql = std::string("dt ") + (isUp ? ">" : "<") + " ? and ";
        where.arguments.emplace_back(ModelDates::textFromDate(*date));
    }
    where.sql += "isDelete = 0 and categoryId = ?";
    where.arguments.emplace_back(categoryId);
    // The limit applies to the newest-first order, so it picks the latest accounts; the name sort
    // must stay after it, or it would no longer decide only their order.
    auto rows = imp()->fetchDataFromTableStr(tableName(), where, "dt", kSortDescending, limit,
                                             modelsFromDictionaryRows<PublicAccountRow>);
    // The pinyin order: initials position by position, then the shorter name
    // first; each name's initials are read once rather than at every comparison.
    std::vector<std::pair<std::string, std::shared_ptr<PublicAccountRow>>> keyed;
    keyed.reserve(rows.size());
    // std::move is only a cast here; the pointer is taken when the pair is built, after the
    // initials have been read through `row`.
    for (auto& row : rows) keyed.emplace_back(pinyinInitials(row->name.value_or("")), std::move(row));
    // Being stable, the sort keeps accounts with equal initials newest first.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) rows[i] = std::move(keyed[i].second);
    return rows;
}

QUV_REGISTER_TABLE(PublicAccountCategoryTable, sharedPublicAccountCategoryTable)
QUV_REGISTER_TABLE(PublicAccountTable, sharedPublicAccountTable)

}  // namespace quv
