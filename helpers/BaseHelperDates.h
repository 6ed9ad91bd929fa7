#pragma once
// List dates and their Chinese labels, and day numbers.
//
// Day numbers count whole days since 1990-01-01 00:00 in the device's time
// zone; the day distance of a date is today's day number minus the date's
// (positive for past dates).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"

namespace quv {

struct BaseHelperDates {
    // The date in a numbered pattern: 0 "yyyy年MM月", 1 "yyyy-MM", 2
    // "yyyy-MM-dd", 3 "yyyy-MM-dd HH:mm:ss", 4 "yyyy-MM-dd HH:mm", 5 "MM月dd日",
    // 6 "MM-dd", 7 "HH:mm", 8 "M/d", 9 "MM-dd HH:mm"; any other code gives 4's.
    static std::string stringFromDate(platform::Date date, int64_t format = 4);
    static const char* patternForFormat(int64_t format);
    // "今天 HH:mm", "昨天 HH:mm", "前天 HH:mm", "MM-dd HH:mm" up to 29 days
    // back, else "yyyy-MM-dd" (future dates too); "" for no date.
    static std::string pastDateFormat(std::optional<platform::Date> date);
    // "今天", "昨天" or "以前"; "" for no date.
    static std::string studyFormDate(std::optional<platform::Date> date);
    // "今天的作业", "昨天的作业", else "yyyy-MM-dd 周x"; "" for no date.
    static std::string homeworkFormDate(std::optional<platform::Date> date);
    // From "yyyy-MM-dd a hh:mm" (zh_CN): the marker and the time when `isTime`,
    // else the month and day.
    static std::string studyStringWithDate(platform::Date date, bool isTime);
    // The date read in "Asia/Shanghai" with the pattern (default
    // "yyyy-MM-dd HH:mm:ss"); nullopt for no, empty or unreadable text.
    static std::optional<platform::Date> getDateFromString(const std::optional<std::string>& text,
                                                           const std::optional<std::string>& format = std::nullopt);
    // The weekday in "Asia/Shanghai": "周末" for Sunday, "周一" ... "周六".
    static std::string weekdayStringFromDate(platform::Date date);
    // "一月" ... "十二月", "未知月份" outside 1 to 12.
    static std::string transNumberMothToHanz(int64_t month);

    // Day number and day distance (see the header comment).
    static int64_t dayNumber(platform::Date date);
    static int64_t dayDistance(platform::Date date);
};

}  // namespace quv
