/*
 * Stores study banners and learning records in the role database and reads them back as models.
 * Writing goes from model to dictionary to column values, reading from result row to dictionary to
 * model, so the column names have to be the models' JSON keys. Banners need a step of their own in
 * both directions, because their nested pictures are spread over flat columns; records are already
 * flat. Batches skip null entries, and rows that give no model are dropped on reading.
 */
#include "study/CPStudyTables.h"

#include <nlohmann/json.hpp>

#include "data/DBHelper.h"
#include "data/ModelDates.h"
#include "platform/foundation/SharedInstances.h"
#include "study/CPStudyModels.h"

namespace quv {

QUV_REGISTER_TABLE(CPBannerTable, sharedCPBannerTable)
QUV_REGISTER_TABLE(CPScoreTable, sharedCPScoreTable)

namespace {

// The picture columns of a banner row and the sizes they hold.
struct BannerPictureColumn {
    const char* column;
    std::optional<std::string> CPBannerImageModel::*size;
};
// Both directions loop over this list, so a further size needs its entry here and its column in
// `columnTypes`, and no other change to the row code.
constexpr BannerPictureColumn kBannerPictureColumns[] = {{"largeImage", &CPBannerImageModel::large},
                                                         {"mediumImage", &CPBannerImageModel::medium},
                                                         {"smallImage", &CPBannerImageModel::small},
                                                         {"lessImage", &CPBannerImageModel::less}};

// A banner's row: its dictionary without "images", and the address of each
// size that is present in its picture column.
ColumnValues bannerRowOf(const CPBannerModel& banner) {
    nlohmann::json dict = banner.toDictionary();
    // "images" is a nested object and the table has no column of that name, so it has to go before
    // the keys become columns.
    dict.erase("images");
    ColumnValues values;
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        // A null field gets no column value at all.
        if (!it.value().is_null()) values.set(it.key(), SqlValue::fromJson(it.value()));
    }
    if (banner.images) {
        for (const auto& picture : kBannerPictureColumns) {
            const auto& address = (*banner.images).*(picture.size);
            // Only sizes that are present are set: a banner with just `large` and `small` gives
            // "largeImage" and "smallImage" and leaves the other two columns out of the row's
            // values.
            if (address) values.set(picture.column, *address);
        }
    }
    return values;
}

// The banner of a row, with an `images` object also when no size is stored.
std::shared_ptr<CPBannerModel> bannerOfRow(const nlohmann::json& row) {
    nlohmann::json dict = nlohmann::json::object();
    // Filled beside the dictionary, since the model reads its pictures from a nested "images" and
    // not from the flat columns. A row with "id" 7, "largeImage" "a" and a NULL "smallImage" gives
    // the dictionary {"id": 7} and an object with only `large` set.
    auto images = std::make_shared<CPBannerImageModel>();
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (it.value().is_null()) continue;
        bool picture = false;
        for (const auto& column : kBannerPictureColumns) {
            if (it.key() != column.column) continue;
            // Marked before the type check, so a picture column holding something other than text
            // is dropped and does not reach the dictionary.
            picture = true;
            if (it.value().is_string()) (*images).*(column.size) = it.value().get<std::string>();
        }
        if (!picture) dict[it.key()] = it.value();
    }
    auto banner = modelFromDictionaryRow<CPBannerModel>(dict);
    // Set after the mapping, because the dictionary carries no "images" key; a row that did not
    // map stays null.
    if (banner) banner->images = std::move(images);
    return banner;
}

// A record of a row; the columns stored as NULL read as absent.
std::shared_ptr<CPScoreModel> recordOfRow(const nlohmann::json& row) {
    nlohmann::json dict = nlohmann::json::object();
    for (auto it = row.begin(); it != row.end(); ++it) {
        // An absent key is fine for the optional "appId"; a record lacking a required one does not
        // map, and the list then leaves it out.
        if (!it.value().is_null()) dict[it.key()] = it.value();
    }
    return modelFromDictionaryRow<CPScoreModel>(dict);
}

}  // namespace

// ---- cpBanner ----------------------------------------------------------------------------------

std::shared_ptr<CPBannerTable> CPBannerTable::sharedCPBannerTable() {
    static platform::SharedSlot<CPBannerTable> slot;
    return slot.get();
}

CPBannerTable::CPBannerTable() {
    setTableName("cpBanner");
}

ColumnTypes CPBannerTable::columnTypes() const {
    // These are the JSON names of the fields, "id" and "description", not the members `bannerId`
    // and `des`; a renamed key in the model has to be renamed here too.
    return {{"id", "INTEGER"},       {"appId", "TEXT"},       {"url", "TEXT"},
            {"title", "TEXT"},       {"description", "TEXT"}, {"largeImage", "TEXT"},
            {"mediumImage", "TEXT"}, {"smallImage", "TEXT"},  {"lessImage", "TEXT"}};
}

bool CPBannerTable::insert(const CPBannerModel& banner) {
    return imp()->insertDataToTable(tableName(), bannerRowOf(banner), {"id"}, true);
}

bool CPBannerTable::insertBanners(const std::vector<std::shared_ptr<CPBannerModel>>& banners) {
    std::vector<ColumnValues> rows;
    rows.reserve(banners.size());
    for (const auto& banner : banners) {
        if (banner) rows.push_back(bannerRowOf(*banner));
    }
    // With no banner left to save this counts as success without asking the database, and the rows
    // already stored stay.
    if (rows.empty()) return true;
    return imp()->batchSaveWithTableName(tableName(), {"id"}, rows, {});
}

std::vector<std::shared_ptr<CPBannerModel>> CPBannerTable::list() {
    return imp()->fetchDataFromTableStr(tableName(), SqlStatement(), "", 0, 0, [](sql::ResultSet* rs) {
        std::vector<std::shared_ptr<CPBannerModel>> banners;
        // A null result set ends the loop at once and gives an empty list.
        while (rs && rs->next()) {
            if (auto banner = bannerOfRow(rs->resultDictionary())) banners.push_back(std::move(banner));
        }
        return banners;
    });
}

// ---- cpScore -----------------------------------------------------------------------------------

std::shared_ptr<CPScoreTable> CPScoreTable::sharedCPScoreTable() {
    static platform::SharedSlot<CPScoreTable> slot;
    return slot.get();
}

CPScoreTable::CPScoreTable() {
    setTableName("cpScore");
}

ColumnTypes CPScoreTable::columnTypes() const {
    return {{"id", "INTEGER"},       {"appId", "TEXT"},    {"thumb", "TEXT"}, {"score", "INTEGER"},
            {"description", "TEXT"}, {"datetime", "TEXT"}, {"dt", "TEXT"}};
}

bool CPScoreTable::insert(const std::vector<std::shared_ptr<CPScoreModel>>& records) {
    std::vector<ColumnValues> rows;
    rows.reserve(records.size());
    for (const auto& record : records) {
        // A record has no nested part, so its dictionary serves as the row unchanged.
        if (record) rows.push_back(columnValuesOfDictionary(*record));
    }
    if (rows.empty()) return true;
    // The first "id" is the key rows are matched by, the last one the column left out when a known
    // row is updated.
    return imp()->batchSaveWithTableName(tableName(), {"id"}, rows, {"id"});
}

std::vector<std::shared_ptr<CPScoreModel>> CPScoreTable::getListFromDate(const std::optional<platform::Date>& date,
                                                                         int64_t limit) {
    SqlStatement where;
    // Strictly before, so passing the `dt` of the oldest record held gives the next page without
    // repeating that record. The comparison is on text and relies on the fixed-width form: within
    // a day "08:05:00.000" sorts before "10:00:00.000", which it would not without the leading
    // zero. The bound value therefore has to come from the same formatter as the stored one.
    if (date) where = SqlStatement(quoteIdentifier("dt") + " < ?", {ModelDates::textFromDate(*date)});
    // A negative limit is turned into 0, which means no limit.
    return imp()->fetchDataFromTableStr(tableName(), where, "dt", kSortDescending, limit > 0 ? limit : 0,
                                        [](sql::ResultSet* rs) {
                                            std::vector<std::shared_ptr<CPScoreModel>> records;
                                            while (rs && rs->next()) {
                                                if (auto record = recordOfRow(rs->resultDictionary()))
                                                    records.push_back(std::move(record));
                                            }
                                            return records;
                                        });
}

}  // namespace quv
