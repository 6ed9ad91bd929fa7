#pragma once
// List items grouped by day (titled as homework days) and photos grouped by
// day or by runs of a time interval.
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "helpers/BaseHelperDates.h"
#include "platform/foundation/Date.h"

namespace quv {

// One day of a grouped list: its title and its items in input order.
template <class Item>
struct DayGroup {
    std::string groupTitle;
    std::vector<Item> groupList;
};

// One group of photos: the day ("yyyy-MM-dd" text) in day mode, the first
// photo's date in run mode.
template <class Item>
struct PhotoGroup {
    std::variant<std::string, platform::Date> datetime;
    std::vector<Item> groupPhoto;
};

struct BaseHelperGrouping {
    // Adjacent items of one day (by `dt`) form a group titled with
    // homeworkFormDate; nullopt for no items.
    template <class Item>
    static std::optional<std::vector<DayGroup<Item>>> homeworkListGroupBy(const std::vector<Item>& items) {
        return groupByDay(items, [](const Item& item) { return dateOf(item->dt); });
    }
    // The same by `lastDt`.
    template <class Item>
    static std::optional<std::vector<DayGroup<Item>>> homeworkDraftListGroupBy(const std::vector<Item>& items) {
        return groupByDay(items, [](const Item& item) { return dateOf(item->lastDt); });
    }
    // Photos by creation date (`creationDate`): with interval 0 one group per
    // day, otherwise runs in which each photo is at most `intervalTime`
    // seconds after the run's first photo; nullopt for no photos.
    template <class Item>
    static std::optional<std::vector<PhotoGroup<Item>>> photoAlbumGroupBy(const std::vector<Item>& assets,
                                                                          double intervalTime) {
        std::vector<std::optional<platform::Date>> dates;
        dates.reserve(assets.size());
        for (const Item& asset : assets) dates.push_back(dateOf(asset->creationDate));
        auto runs = photoRuns(dates, intervalTime);
        if (!runs) return std::nullopt;
        std::vector<PhotoGroup<Item>> groups;
        for (auto& run : *runs) {
            PhotoGroup<Item> group{std::move(run.key), {}};
            for (size_t index : run.members) group.groupPhoto.push_back(assets[index]);
            groups.push_back(std::move(group));
        }
        return groups;
    }

private:
    struct Run {
        std::variant<std::string, platform::Date> key;
        std::vector<size_t> members;
    };
    struct DayRun {
        std::optional<platform::Date> groupDate;
        std::vector<size_t> members;
    };

    static std::optional<platform::Date> dateOf(const platform::Date& date) { return date; }
    static std::optional<platform::Date> dateOf(const std::optional<platform::Date>& date) { return date; }

    // Runs of adjacent dates of the same day ("yyyy-MM-dd").
    static std::vector<DayRun> dayRuns(const std::vector<std::optional<platform::Date>>& dates);
    static std::optional<std::vector<Run>> photoRuns(const std::vector<std::optional<platform::Date>>& dates,
                                                     double intervalTime);

    template <class Item, class DateOf>
    static std::optional<std::vector<DayGroup<Item>>> groupByDay(const std::vector<Item>& items, DateOf date) {
        if (items.empty()) return std::nullopt;
        std::vector<std::optional<platform::Date>> dates;
        dates.reserve(items.size());
        for (const Item& item : items) dates.push_back(date(item));
        std::vector<DayGroup<Item>> groups;
        for (const DayRun& run : dayRuns(dates)) {
            DayGroup<Item> group{BaseHelperDates::homeworkFormDate(run.groupDate), {}};
            for (size_t index : run.members) group.groupList.push_back(items[index]);
            groups.push_back(std::move(group));
        }
        return groups;
    }
};

}  // namespace quv
