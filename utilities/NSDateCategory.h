#pragma once
// Dates as Chinese display texts: the one shared formatter, numbered
// patterns, labels relative to now, server time stamps, and small date
// arithmetic and predicates. Everything uses the device's time zone and the
// process clock (so tests can move "now").
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"

namespace quv {

// The one process-wide date formatter. Its pattern is whatever was set last;
// formatWith / parseWith set the pattern and use it under one lock, so
// concurrent callers never mix their patterns.
class NbDateFormatte {
public:
    static std::shared_ptr<NbDateFormatte> sharedNbDateFormatte();
    // Makes the instance when none exists yet; nullptr afterwards (there is never a second one).
    static std::shared_ptr<NbDateFormatte> allocWithZone();

    void setPattern(std::string pattern);
    std::string pattern() const;
    std::string format(platform::Date date) const;
    std::optional<platform::Date> parse(std::string_view text) const;
    std::string formatWith(const std::string& pattern, platform::Date date);
    std::optional<platform::Date> parseWith(const std::string& pattern, std::string_view text);

private:
    NbDateFormatte() = default;
    mutable std::mutex mutex_;
    platform::DateFormatter formatter_;
};

namespace NSDateFormatterCategory {
// A new, independent formatter.
platform::DateFormatter dateFormatter();
// The shared formatter with its pattern set.
std::shared_ptr<NbDateFormatte> dateFormatterWithFormat(const std::string& pattern);
std::shared_ptr<NbDateFormatte> defaultDateFormatter();  // "yyyy-MM-dd HH:mm:ss"
}  // namespace NSDateFormatterCategory

namespace NSDateCategory {

using platform::Date;

std::string toString(Date date, const std::string& pattern);
// 0: the year; 1: the month and "月"; 2: the day in two digits; else nullopt.
std::optional<std::string> getYMDWithTzComps(Date date, int code);
std::string NowString();           // "yyyy-MM-dd HH:mm:ss"
std::string NowShortDateString();  // "yyyy-MM-dd"
// nullopt for empty text or text that does not match ("yyyy-MM-dd HH:mm:ss" without a formatter).
std::optional<Date> createDateWithTimeStr(const std::optional<std::string>& text,
                                          const platform::DateFormatter* formatter = nullptr);
// 1, -1 or 0, comparing whole seconds.
int compareDate(Date a, Date b);
// The numbered patterns: 0 "yyyy", 1 "yyyy年MM月", 2 "yyyy-MM", 3 "yyyy-MM-dd",
// 4 "yyyy-MM-dd HH:mm:ss", 5 "yyyy-MM-dd HH:mm", 6 "MM月dd日", 7 "MM-dd HH:mm",
// 8 "MM-dd", 9 "HH:mm", 10 "HH:mm:ss", 11 "MM/dd", any other as 5.
std::string patternForCode(int64_t code);
std::string stringFromDate(Date date, int64_t code);
// "今天", "今天 HH:mm", "昨天 HH:mm" or a numbered pattern; "" without a date.
std::string formatDate(const std::optional<Date>& date, int type, bool isShowCurYear = true);
std::string transformDate(const std::optional<Date>& date, const std::string& curYearFormat,
                          const std::string& notCurYearFormat);
std::string transformDate(const std::optional<Date>& date);
// Labels by whole days before today for "yyyy-MM-dd HH:mm" text; "" for no or unreadable text.
std::string pastDateFormat(const std::optional<std::string>& text);
// "今天" or the date again for "yyyy-MM-dd" text; "" for no or unreadable text.
std::string pastDateFormatYMD(const std::optional<std::string>& text);
// "更早", "%ld天前", "%ld小时前" or "%ld分钟前" (at least 1).
std::string transformDateForSection(const std::optional<Date>& date);

std::string formattedDateDescription(Date date);
std::string displayFormattedDateDescription(Date date);
std::string timeIntervalDescription(Date date);
std::string minuteDescription(Date date);
std::string formattedTime(Date date);

double timeIntervalSince1970InMilliSecond(Date date);
// Above 1.4e11 the value is milliseconds, otherwise seconds since 1970.
Date dateWithTimeIntervalInMilliSecondSince1970(double value);
std::string formattedTimeFromTimeInterval(int64_t value);

Date dateWithDaysFromNow(int64_t days);
Date dateWithDaysBeforeNow(int64_t days);
Date dateTomorrow();
Date dateYesterday();
Date dateWithHoursFromNow(int64_t hours);
Date dateWithHoursBeforeNow(int64_t hours);
Date dateWithMinutesFromNow(int64_t minutes);
Date dateWithMinutesBeforeNow(int64_t minutes);
Date dateByAddingDays(Date date, int64_t days);
Date dateBySubtractingDays(Date date, int64_t days);
Date dateByAddingHours(Date date, int64_t hours);
Date dateBySubtractingHours(Date date, int64_t hours);
Date dateByAddingMinutes(Date date, int64_t minutes);
Date dateBySubtractingMinutes(Date date, int64_t minutes);
Date dateAtStartOfDay(Date date);
platform::DateComponents componentsWithOffsetFromDate(Date date, Date other);
int64_t minutesAfterDate(Date date, Date other);
int64_t hoursAfterDate(Date date, Date other);
int64_t daysAfterDate(Date date, Date other);
int64_t minutesBeforeDate(Date date, Date other);
int64_t hoursBeforeDate(Date date, Date other);
int64_t daysBeforeDate(Date date, Date other);
int64_t distanceInDaysToDate(Date date, Date other);
bool isEqualToDateIgnoringTime(Date date, Date other);
bool isToday(Date date);
bool isTomorrow(Date date);
bool isYesterday(Date date);
bool isSameWeekAsDate(Date date, Date other);
bool isThisWeek(Date date);
bool isNextWeek(Date date);
bool isLastWeek(Date date);
bool isSameMonthAsDate(Date date, Date other);
bool isThisMonth(Date date);
bool isSameYearAsDate(Date date, Date other);
bool isThisYear(Date date);
bool isNextYear(Date date);
bool isLastYear(Date date);
bool isEarlierThanDate(Date date, Date other);
bool isLaterThanDate(Date date, Date other);
bool isInFuture(Date date);
bool isInPast(Date date);
bool isTypicallyWeekend(Date date);
bool isTypicallyWorkday(Date date);

// Components of the date in the current calendar; nearestHour is the hour
// of now plus 30 minutes, whatever the date.
int64_t nearestHour();
int64_t hour(Date date);
int64_t minute(Date date);
int64_t seconds(Date date);
int64_t day(Date date);
int64_t month(Date date);
int64_t week(Date date);
int64_t weekday(Date date);
int64_t nthWeekday(Date date);
int64_t year(Date date);

}  // namespace NSDateCategory

namespace NSDateExtension {
platform::Date addComponentWithMonth(platform::Date date, int64_t months);
platform::Date addComponentWithDays(platform::Date date, int64_t days);
platform::Date addComponentWithHour(platform::Date date, int64_t hours);
int64_t getHour(platform::Date date);
int64_t compareDaysWithDateObject(platform::Date date, platform::Date other);
std::string getDateStringWithFormatter(platform::Date date, const std::string& pattern);
}  // namespace NSDateExtension

}  // namespace quv
