#pragma once
// The two study tables of the role database, each at version 25 (a stored
// version from 25 to 999 stays; any other becomes 25) and created by the data
// core at every opening:
//   "cpBanner" (CPBannerTable): the banners of the last banner reply, one
//   row per banner keyed by "id", its pictures in the columns "largeImage",
//   "mediumImage", "smallImage" and "lessImage";
//   "cpScore" (CPScoreTable): the learning records received, one row per
//   record keyed by "id", the dates as "yyyy-MM-dd HH:mm:ss.SSS" text in the
//   device's time zone, so their text order is their time order.
// Every operation reports the database's result and never throws; values
// are bound, never written into the statement.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/BaseTable.h"
#include "platform/foundation/Date.h"

namespace quv {

class CPBannerModel;
class CPScoreModel;

class CPBannerTable : public BaseTable {
public:
    static std::shared_ptr<CPBannerTable> sharedCPBannerTable();
    CPBannerTable();

    // Writes the banner as one row, replacing the row of the same "id".
    bool insert(const CPBannerModel& banner);
    // Saves the banners in one batch keyed by "id" (new ids inserted, known ones updated).
    bool insertBanners(const std::vector<std::shared_ptr<CPBannerModel>>& banners);
    // Every row in the database's order, each with an `images` object (its
    // sizes absent where the row has none); a row that does not map is left out.
    std::vector<std::shared_ptr<CPBannerModel>> list();

protected:
    ColumnTypes columnTypes() const override;
};

class CPScoreTable : public BaseTable {
public:
    static std::shared_ptr<CPScoreTable> sharedCPScoreTable();
    CPScoreTable();

    // Saves the records in one batch keyed by "id"; a known id is updated
    // with every column but "id".
    bool insert(const std::vector<std::shared_ptr<CPScoreModel>>& records);
    // The records newest first by "dt"; with a date only those whose "dt"
    // lies before it; at most `limit` of them when it is above 0. A row that
    // does not map is left out; empty when the query fails.
    std::vector<std::shared_ptr<CPScoreModel>> getListFromDate(const std::optional<platform::Date>& date,
                                                               int64_t limit);

protected:
    ColumnTypes columnTypes() const override;
};

}  // namespace quv
