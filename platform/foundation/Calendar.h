#pragma once
// The Gregorian calendar in a time zone: date components, dates built from
// components, calendar arithmetic and differences. Week numbering (first
// weekday, minimal days of the first week) follows the calendar's locale.
// Thread-safe; copies share their immutable state.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"

namespace platform {

enum class CalendarUnit : uint32_t {
    Era = 1u << 0,
    Year = 1u << 1,
    Month = 1u << 2,
    Day = 1u << 3,
    Hour = 1u << 4,
    Minute = 1u << 5,
    Second = 1u << 6,
    Millisecond = 1u << 7,
    Weekday = 1u << 8,         // 1 = Sunday .. 7 = Saturday
    WeekdayOrdinal = 1u << 9,  // the n-th such weekday in its month
    DayOfYear = 1u << 10,
    WeekOfYear = 1u << 11,
    WeekOfMonth = 1u << 12,
    YearForWeekOfYear = 1u << 13,
};
constexpr CalendarUnit operator|(CalendarUnit a, CalendarUnit b) {
    return static_cast<CalendarUnit>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool has(CalendarUnit set, CalendarUnit unit) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(unit)) != 0;
}

// Components of a date. In a difference (Calendar::difference) only the
// requested units are filled in and the others stay 0.
struct DateComponents {
    int era = 0;  // 1 = AD
    int year = 0;
    int month = 0;  // 1 .. 12
    int day = 0;    // 1 .. 31
    int hour = 0;   // 0 .. 23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int weekday = 0;  // 1 = Sunday .. 7 = Saturday
    int weekdayOrdinal = 0;
    int dayOfYear = 0;
    int weekOfYear = 0;
    int weekOfMonth = 0;
    int yearForWeekOfYear = 0;

    friend bool operator==(const DateComponents&, const DateComponents&) = default;
};

class Calendar {
public:
    // The Gregorian calendar in the device zone and the default locale.
    Calendar();
    explicit Calendar(TimeZone zone, std::string locale = "zh_CN");
    // A calendar in the device zone as it is now.
    static Calendar current() { return Calendar(); }

    const TimeZone& timeZone() const;
    const std::string& locale() const;
    // 1 = Sunday .. 7 = Saturday, from the locale.
    int firstWeekday() const;

    DateComponents components(Date date) const;
    // The date of these local components. Out-of-range values roll over
    // (month 13 is January of the next year, day 0 the last day of the
    // previous month), as calendar arithmetic does.
    // nullopt only when the values are far outside any calendar.
    std::optional<Date> date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                             int millisecond = 0) const;
    // Adds an amount of one unit (Era, Year, Month, Day, Hour, Minute, Second,
    // Millisecond, WeekOfYear; others are treated as Day); a month step keeps
    // the day where it can and ends on the last day of a shorter month.
    Date adding(Date date, CalendarUnit unit, int64_t amount) const;
    // The date at 00:00:00.000 of its day.
    Date startOfDay(Date date) const;
    // The components from one date to another, largest unit first, each the
    // whole number of its unit that fits (negative when `to` is earlier).
    // Era, Year, Month, WeekOfYear (whole weeks), Day, Hour, Minute, Second
    // and Millisecond are counted; other units stay 0.
    DateComponents difference(Date from, Date to, CalendarUnit units) const;
    // Whole days from one date to the other (the Day difference).
    int64_t daysBetween(Date from, Date to) const;
    bool isSameDay(Date a, Date b) const;

    struct Impl;

private:
    std::shared_ptr<const Impl> impl_;
};

}  // namespace platform
