// Runs of list items by day and of photos by day or time interval.
#include "helpers/BaseHelperGrouping.h"
#include "helpers/BaseHelperDates.h"

namespace quv {

std::vector<BaseHelperGrouping::DayRun> BaseHelperGrouping::dayRuns(
    const std::vector<std::optional<platform::Date>>& dates) {
    std::vector<DayRun> runs;
    if (dates.empty()) return runs;
    auto dayKey = [](const std::optional<platform::Date>& date) -> std::optional<std::string> {
        if (!date) return std::nullopt;
        return BaseHelperDates::stringFromDate(*date, 2);
    };
    // A missing date never equals a key, as a missing text compares unequal.
    std::optional<std::string> currentKey = dayKey(dates.front());
    DayRun current{dates.front(), {}};
    for (size_t index = 0; index < dates.size(); ++index) {
        std::optional<std::string> key = dayKey(dates[index]);
        if (key && currentKey && *key == *currentKey) {
            current.members.push_back(index);
            continue;
        }
        runs.push_back(std::move(current));
        currentKey = key;
        current = DayRun{dates[index], {index}};
    }
    runs.push_back(std::move(current));
    // The first item always starts the list: when its own key could not be
    // compared, the loop closed an empty leading group; drop it.
    if (!runs.empty() && runs.front().members.empty()) runs.erase(runs.begin());
    return runs;
}

std::optional<std::vector<BaseHelperGrouping::Run>> BaseHelperGrouping::photoRuns(
    const std::vector<std::optional<platform::Date>>& dates, double intervalTime) {
    if (dates.empty()) return std::nullopt;
    std::vector<Run> runs;
    if (intervalTime == 0) {
        for (DayRun& day : dayRuns(dates)) {
            std::string key = day.groupDate ? BaseHelperDates::stringFromDate(*day.groupDate, 2) : std::string();
            runs.push_back(Run{std::move(key), std::move(day.members)});
        }
        return runs;
    }
    auto dateAt = [&dates](size_t index) { return dates[index].value_or(platform::Date::fromMillis(0)); };
    platform::Date key = dateAt(0);
    Run current{key, {}};
    for (size_t index = 0; index < dates.size(); ++index) {
        platform::Date date = dateAt(index);
        if (date.timeIntervalSince(key) <= intervalTime) {
            current.members.push_back(index);
            continue;
        }
        runs.push_back(std::move(current));
        key = date;
        current = Run{key, {index}};
    }
    runs.push_back(std::move(current));
    return runs;
}

}  // namespace quv
