// List dates, their labels and day numbers.
#include "helpers/BaseHelperDates.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/TimestampText.h"

namespace quv {

namespace {

// The zone for reading text dates and for weekdayStringFromDate; the list labels and day numbers
// use the device zone instead.
constexpr const char* kChinaZone = "Asia/Shanghai";

platform::TimeZone chinaZone() {
    // A zone name that cannot be resolved falls back to UTC, so callers get a usable zone and need
    // no error path.
    return platform::TimeZone::named(kChinaZone).value_or(platform::TimeZone::utc());
}

std::string format(platform::Date date, const char* pattern) {
    return platform::DateFormatter(pattern).format(date);
}

}  // namespace

// Code 4 has no case of its own: it shares the default with unknown codes such as -1 or 10. The
// results are string literals, so callers never free them.
const char* BaseHelperDates::patternForFormat(int64_t code) {
    switch (code) {
        case 0:
            return "yyyy年MM月";
        case 1:
            return "yyyy-MM";
        case 2:
            return "yyyy-MM-dd";
        case 3:
            return "yyyy-MM-dd HH:mm:ss";
        case 5:
            return "MM月dd日";
        case 6:
            return "MM-dd";
        case 7:
            return "HH:mm";
        case 8:
            return "M/d";
        case 9:
            return "MM-dd HH:mm";
        default:
            return "yyyy-MM-dd HH:mm";
    }
}

std::string BaseHelperDates::stringFromDate(platform::Date date, int64_t code) {
    return format(date, patternForFormat(code));
}

int64_t BaseHelperDates::dayNumber(platform::Date date) {
    // Local midnight of 1990-01-01 in the device zone at the moment of use
    // (read as the store's dates are, without building a formatter).
    auto reference = platform::TimestampText::parse("1990-01-01 00:00:00.000");
    if (!reference) return 0;
    // Both integer divisions drop the remainder: 1990-01-03 12:00 is 216000 seconds after the
    // reference, and 216000 / 86400 gives day 2.
    int64_t seconds = (date.millisSince1970() - reference->millisSince1970()) / 1000;
    return seconds / 86400;
}

// Compares calendar days, not elapsed time: at 00:05 a date from 23:55 the evening before is
// already at distance 1. The clock is read on each call, so callers take the distance once and
// test that value.
int64_t BaseHelperDates::dayDistance(platform::Date date) {
    return dayNumber(platform::Date::now()) - dayNumber(date);
}

std::string BaseHelperDates::pastDateFormat(std::optional<platform::Date> date) {
    if (!date) return std::string();
    const int64_t distance = dayDistance(*date);
    // Every label is a piece of the store's date text in the device zone
    // ("yyyy-MM-dd HH:mm:ss.SSS", its fields at fixed places), which is
    // written without building a formatter; a text of another length (a
    // year of more than four digits) goes through the formatter.
    const std::string stored = platform::TimestampText::format(*date);
    // The cuts below rely on this length. In "2024-05-06 07:08:09.123", substr(11, 5) is "07:08",
    // substr(5, 11) is "05-06 07:08" and substr(0, 10) is "2024-05-06".
    const bool fixed = stored.size() == 23;
    if (distance == 0) return fixed ? "今天 " + stored.substr(11, 5) : format(*date, "今天 HH:mm");
    if (distance == 2) return fixed ? "前天 " + stored.substr(11, 5) : format(*date, "前天 HH:mm");
    if (distance == 1) return fixed ? "昨天 " + stored.substr(11, 5) : format(*date, "昨天 HH:mm");
    if (distance >= 3 && distance <= 29) return fixed ? stored.substr(5, 11) : format(*date, "MM-dd HH:mm");
    return fixed ? stored.substr(0, 10) : format(*date, "yyyy-MM-dd");
}

std::string BaseHelperDates::studyFormDate(std::optional<platform::Date> date) {
    if (!date) return std::string();
    switch (dayDistance(*date)) {
        case 0:
            return "今天";
        case 1:
            return "昨天";
        default:
            return "以前";
    }
}

std::string BaseHelperDates::homeworkFormDate(std::optional<platform::Date> date) {
    if (!date) return std::string();
    const int64_t distance = dayDistance(*date);
    if (distance == 0) return "今天的作业";
    if (distance == 1) return "昨天的作业";
    static const char* const kNames[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
    // The calendar counts weekdays from 1 for Sunday, hence kNames starts with "周日" and is indexed
    // by weekday - 1. 2024-05-06 is a Monday, weekday 2, giving "2024-05-06 周一".
    int weekday = platform::Calendar::current().components(*date).weekday;
    const char* name = (weekday >= 1 && weekday <= 7) ? kNames[weekday - 1] : "";
    return stringFromDate(*date, 2) + " " + name;
}

std::string BaseHelperDates::studyStringWithDate(platform::Date date, bool isTime) {
    std::string text = platform::DateFormatter("yyyy-MM-dd a hh:mm", "zh_CN").format(date);
    // With a four-digit year the date and its space fill units 0 to 10, so the marker starts at
    // 11. In "2024-05-06 上午 07:08" that leaves "上午 07:08", while five units from 5 give "05-06".
    if (isTime) return platform::text::substringUtf16(text, 11);
    return platform::text::substringUtf16(text, platform::text::Range{5, 5});
}

std::optional<platform::Date> BaseHelperDates::getDateFromString(const std::optional<std::string>& text,
                                                                 const std::optional<std::string>& pattern) {
    if (!text || text->empty()) return std::nullopt;
    // The fixed locale keeps parsing independent of the device language. Only a missing pattern
    // gets the default; an empty one is passed on as it is.
    platform::DateFormatter formatter(pattern.value_or("yyyy-MM-dd HH:mm:ss"), "en_US_POSIX", chinaZone());
    return formatter.parse(*text);
}

std::string BaseHelperDates::weekdayStringFromDate(platform::Date date) {
    static const char* const kNames[] = {"周末", "周一", "周二", "周三", "周四", "周五", "周六"};
    // Uses the China zone, so one instant has the same weekday on every device, whereas
    // homeworkFormDate follows the device calendar.
    int weekday = platform::Calendar(chinaZone()).components(date).weekday;
    return (weekday >= 1 && weekday <= 7) ? kNames[weekday - 1] : std::string();
}

std::string BaseHelperDates::transNumberMothToHanz(int64_t month) {
    static const char* const kMonths[] = {"一月", "二月", "三月", "四月", "五月",   "六月",
                                          "七月", "八月", "九月", "十月", "十一月", "十二月"};
    // Must come before the lookup, which has no bounds check of its own; month 12 reads
    // kMonths[11].
    if (month < 1 || month > 12) return "未知月份";
    return kMonths[month - 1];
}

}  // namespace quv
