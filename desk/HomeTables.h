#pragma once
// The home tables of the role database: "ad" (banner advertisements; made
// with every database, nothing writes it yet), "activityBanner" (the last
// activity banners that came), "activitiy" (campus activities), "campusNews"
// (the last fresh first page of news) and "campusNewsComment" (the first
// pages of comments of every news item opened). Rows are the models'
// dictionaries, dates as "yyyy-MM-dd HH:mm:ss.SSS" text, saved under the
// key column "id" (a stored id updates its row). The tables follow the
// version rule of every table: a stored version below 25, or 1000 and
// above, becomes 25 and nothing else changes.
//
// Every table works on the database of the role that is current; values
// reach SQL bound. Writes report failure by their result where they have
// one and never throw; a failed read gives an empty list and rows that do
// not read as models are left out.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "data/BaseTable.h"
#include "platform/foundation/Date.h"

namespace quv {

class ADModel;
class ActivityBannerModel;
class ActivityModel;
class CampusNewsCmtModel;
class CampusNewsModel;

class ADTable : public BaseTable {
public:
    static std::shared_ptr<ADTable> sharedADTable();
    ADTable();

    // Updates the row of the advertisement's id, or inserts it.
    bool insertAd(const ADModel& ad);
    // Inserts every row dictionary as a new row, in one transaction.
    bool batchInserAdList(const std::vector<nlohmann::json>& rows);
    // Deletes the rows of that id.
    bool removeAdWithId(int64_t adId);
    // Every row, in table order.
    std::vector<std::shared_ptr<ADModel>> list();

protected:
    ColumnTypes columnTypes() const override;
};

class ActivityBannerTable : public BaseTable {
public:
    static std::shared_ptr<ActivityBannerTable> sharedActivityBannerTable();
    ActivityBannerTable();

    // Saves the banners in one transaction by their ids.
    void insert(const std::vector<std::shared_ptr<ActivityBannerModel>>& list);
    // Empties the table and saves the banners, in one transaction.
    void replaceAll(const std::vector<std::shared_ptr<ActivityBannerModel>>& list);
    // Every banner, in table order.
    std::vector<std::shared_ptr<ActivityBannerModel>> list();

protected:
    ColumnTypes columnTypes() const override;
};

class ActivitiyTable : public BaseTable {
public:
    static std::shared_ptr<ActivitiyTable> sharedActivitiyTable();
    ActivitiyTable();

    // Saves the activities in one transaction by their ids.
    void insert(const std::vector<std::shared_ptr<ActivityModel>>& list);
    // The published activities (isPublish 1), in table order.
    std::vector<std::shared_ptr<ActivityModel>> list();
    // The published activities changed before the date (all without one),
    // latest change first, at most `limit` (all for 0 or less).
    std::vector<std::shared_ptr<ActivityModel>> getListFromDate(const std::optional<platform::Date>& date,
                                                                int64_t limit);

protected:
    ColumnTypes columnTypes() const override;
};

class CampusNewsTable : public BaseTable {
public:
    static std::shared_ptr<CampusNewsTable> sharedCampusNewsTable();
    CampusNewsTable();

    // Saves the news in one transaction by their ids.
    void insert(const std::vector<std::shared_ptr<CampusNewsModel>>& list);
    // Empties the table and saves the news, in one transaction.
    void replaceAll(const std::vector<std::shared_ptr<CampusNewsModel>>& list);
    // Every item, newest first.
    std::vector<std::shared_ptr<CampusNewsModel>> list();

    // The table, and an index of its ids.
    bool createTableIfNotExist() override;

protected:
    ColumnTypes columnTypes() const override;
};

class CampusNewsCmtTable : public BaseTable {
public:
    static constexpr int64_t kListLimit = 10;

    static std::shared_ptr<CampusNewsCmtTable> sharedCampusNewsCmtTable();
    CampusNewsCmtTable();

    // Saves the comments of the news item in one transaction by their ids.
    void insert(const std::vector<std::shared_ptr<CampusNewsCmtModel>>& list, int64_t newsId);
    // The news item's newest comments, at most 10.
    std::vector<std::shared_ptr<CampusNewsCmtModel>> listById(int64_t newsId);

protected:
    ColumnTypes columnTypes() const override;
};

}  // namespace quv
