/*
 * Formats, parses, compares and shifts dates for display. The helpers shared() and sharedParse()
 * reach one process-wide formatter and set its pattern and use it under one lock; functions that
 * build their own platform::DateFormatter leave that pattern alone. The relative-time texts first
 * measure the distance to now, as elapsed seconds, day numbers or calendar components, and then
 * pick a wording or a pattern from it. The shifts in NSDateCategory add fixed numbers of seconds,
 * while those in NSDateExtension go through the calendar.
 */
#include "utilities/NSDateCategory.h"

#include <cmath>
#include <cstdio>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

using platform::Date;

namespace {

// Guards the slot below, not the formatter in it, which has its own mutex_. Both are
// function-local statics, so each is built on first use, and once even when several threads arrive
// together.
std::mutex& sharedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<NbDateFormatte>& sharedSlot() {
    static std::shared_ptr<NbDateFormatte> instance;
    return instance;
}

}  // namespace

// The first call fills the slot and returns the instance; a later call finds the slot taken and
// returns null. Code that needs the instance in either case goes through sharedNbDateFormatte().
std::shared_ptr<NbDateFormatte> NbDateFormatte::allocWithZone() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    if (sharedSlot()) return nullptr;
    sharedSlot().reset(new NbDateFormatte());
    return sharedSlot();
}

std::shared_ptr<NbDateFormatte> NbDateFormatte::sharedNbDateFormatte() {
    {
        std::lock_guard<std::mutex> lock(sharedMutex());
        if (sharedSlot()) return sharedSlot();
    }
    // The lock above is released first because allocWithZone() takes the same std::mutex, which a
    // thread must not lock twice. If another thread fills the slot in between, `made` is null and
    // the slot is read again below.
    auto made = allocWithZone();
    if (made) return made;
    std::lock_guard<std::mutex> lock(sharedMutex());
    return sharedSlot();
}

// The pattern is state shared by everyone who holds this instance. setPattern() and a later
// format() are two separate locked steps, so another caller can change the pattern between them;
// formatWith() and parseWith() do both in one step.
void NbDateFormatte::setPattern(std::string pattern) {
    std::lock_guard<std::mutex> lock(mutex_);
    formatter_.setPattern(std::move(pattern));
}

std::string NbDateFormatte::pattern() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return formatter_.pattern();
}

std::string NbDateFormatte::format(Date date) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return formatter_.format(date);
}

std::optional<Date> NbDateFormatte::parse(std::string_view text) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return formatter_.parse(text);
}

// Setting and formatting under one lock ties the result to the pattern given here, whatever other
// threads set. The pattern stays in place afterwards, so a following plain format() uses it.
std::string NbDateFormatte::formatWith(const std::string& pattern, Date date) {
    std::lock_guard<std::mutex> lock(mutex_);
    formatter_.setPattern(pattern);
    return formatter_.format(date);
}

std::optional<Date> NbDateFormatte::parseWith(const std::string& pattern, std::string_view text) {
    std::lock_guard<std::mutex> lock(mutex_);
    formatter_.setPattern(pattern);
    return formatter_.parse(text);
}

namespace NSDateFormatterCategory {

platform::DateFormatter dateFormatter() {
    return platform::DateFormatter();
}

// Returns the shared instance itself, not a formatter of the caller's own: the pattern set here
// lasts until the next setPattern(), formatWith() or parseWith(), which includes each shared() and
// sharedParse() call below.
std::shared_ptr<NbDateFormatte> dateFormatterWithFormat(const std::string& pattern) {
    auto shared = NbDateFormatte::sharedNbDateFormatte();
    shared->setPattern(pattern);
    return shared;
}

std::shared_ptr<NbDateFormatte> defaultDateFormatter() {
    return dateFormatterWithFormat("yyyy-MM-dd HH:mm:ss");
}

}  // namespace NSDateFormatterCategory

namespace NSDateCategory {
namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kWeek = 604800;

std::string shared(const std::string& pattern, Date date) {
    return NbDateFormatte::sharedNbDateFormatte()->formatWith(pattern, date);
}

std::optional<Date> sharedParse(const std::string& pattern, std::string_view text) {
    return NbDateFormatte::sharedNbDateFormatte()->parseWith(pattern, text);
}

platform::Calendar calendar() {
    return platform::Calendar::current();
}

// Whole seconds from `from` to `to`, truncated.
int64_t wholeSeconds(Date from, Date to) {
    // The cast cuts toward zero: 59.9 seconds give 59 and -0.5 gives 0. The result is negative
    // when `to` is the earlier date.
    return static_cast<int64_t>(to.timeIntervalSince(from));
}

// Whole 86,400-second days since 1990-01-01 00:00 local time.
int64_t dayNumber(Date date) {
    static const std::string base = "1990-01-01 00:00";
    // Callers subtract two of these numbers, so the base cancels out. For 1990-01-02, 00:00 is
    // 86,400 seconds on and 23:59:59 is 172,799, and both divide to 1.
    auto start = sharedParse("yyyy-MM-dd HH:mm", base);
    return wholeSeconds(start.value_or(Date()), date) / kDay;
}

// A localised text of this family; "" when the table lacks it.
std::string localized(int number) {
    // The number only completes the key: 3 looks up "NSDateCategory.text3". An empty result passes
    // through withNumber() and withText() unchanged, so a lacking entry shows as no text.
    return platform::localizedString(platform::Bundle::main(), "NSDateCategory.text" + std::to_string(number), "",
                                     "Localizable", true);
}

// Fills a localised format that takes one number ("%.0f分钟前"). A format
// with any other conversion is returned as it is, never handed to printf.
std::string withNumber(const std::string& format, double value) {
    static const platform::Regex single = platform::Regex::compile("^[^%]*%(\\.[0-9]{1,2})?f[^%]*$");
    // The whole format must hold exactly one "%f", with at most two precision digits, and no other
    // percent sign, not even "%%". That matches the single double passed below; "%.0f分钟前" with 5.0
    // becomes "5分钟前".
    if (!single.matchesWhole(format)) return format;
    char buffer[256];
    int written = std::snprintf(buffer, sizeof buffer, format.c_str(), value);  // NOLINT: checked above
    if (written < 0) return format;
    // snprintf returns the length the full text needs, which can exceed the buffer, so the copy is
    // capped at the 255 bytes that were really written before the terminating zero.
    return std::string(buffer, std::min(static_cast<size_t>(written), sizeof buffer - 1));
}

// Fills a localised format that takes one text ("昨天 %@").
std::string withText(const std::string& format, const std::string& text) {
    // Only the first "%@" is replaced, by joining strings, so percent signs inside `text` mean
    // nothing. In "昨天 %@" as UTF-8 the mark is at byte 7; the two bytes there give way to the
    // text. Without a mark the format comes back and `text` is dropped.
    size_t at = format.find("%@");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + text + format.substr(at + 2);
}

std::string counted(int64_t n, const char* unit) {
    return std::to_string(n) + unit;
}

// Seconds between the midnights of two dates' day texts ("yyyy-MM-dd").
int64_t midnightGap(Date later, Date earlier) {
    const platform::DateFormatter day("yyyy-MM-dd");
    // Formatting to a day text and parsing it back strips the time of day. If either parse fails
    // the gap is 0, which formattedDateDescription() takes as the same day.
    auto a = day.parse(day.format(later));
    auto b = day.parse(day.format(earlier));
    if (!a || !b) return 0;
    return wholeSeconds(*b, *a);
}

}  // namespace

std::string toString(Date date, const std::string& pattern) {
    return shared(pattern, date);
}

std::optional<std::string> getYMDWithTzComps(Date date, int code) {
    platform::DateComponents c = calendar().components(date);
    // Code 0 is the year, 1 the month without a leading zero ("3月"), 2 the day with one ("05").
    // Any other code gives nullopt. transformDate() relies on code 0 to compare years.
    switch (code) {
        case 0:
            return std::to_string(c.year);
        case 1:
            return std::to_string(c.month) + "月";
        case 2:
            return (c.day < 10 ? "0" : "") + std::to_string(c.day);
        default:
            return std::nullopt;
    }
}

std::string NowString() {
    return shared("yyyy-MM-dd HH:mm:ss", Date::now());
}
std::string NowShortDateString() {
    return shared("yyyy-MM-dd", Date::now());
}

std::optional<Date> createDateWithTimeStr(const std::optional<std::string>& text,
                                          const platform::DateFormatter* formatter) {
    if (!text || text->empty()) return std::nullopt;
    // A formatter passed by the caller is used as it is, with its own pattern, and the shared one
    // is then not touched.
    if (formatter) return formatter->parse(*text);
    return sharedParse("yyyy-MM-dd HH:mm:ss", *text);
}

int compareDate(Date a, Date b) {
    const std::string pattern = "yyyy-MM-dd HH:mm:ss";
    // The trip through text with whole seconds drops fractions, so 10:00:00.2 and 10:00:00.9
    // compare as 0. A text that does not parse back falls to the exact date.
    Date x = sharedParse(pattern, shared(pattern, a)).value_or(a);
    Date y = sharedParse(pattern, shared(pattern, b)).value_or(b);
    return x > y ? 1 : (x < y ? -1 : 0);
}

std::string patternForCode(int64_t code) {
    // Code 5 has no case of its own and takes the default, date with hours and minutes;
    // formatDate() passes 5 for exactly that. Unknown codes end there too.
    switch (code) {
        case 0:
            return "yyyy";
        case 1:
            return "yyyy年MM月";
        case 2:
            return "yyyy-MM";
        case 3:
            return "yyyy-MM-dd";
        case 4:
            return "yyyy-MM-dd HH:mm:ss";
        case 6:
            return "MM月dd日";
        case 7:
            return "MM-dd HH:mm";
        case 8:
            return "MM-dd";
        case 9:
            return "HH:mm";
        case 10:
            return "HH:mm:ss";  // seconds, not fractions of a second
        case 11:
            return "MM/dd";
        default:
            return "yyyy-MM-dd HH:mm";
    }
}

std::string stringFromDate(Date date, int64_t code) {
    return shared(patternForCode(code), date);
}

std::string formatDate(const std::optional<Date>& date, int type, bool isShowCurYear) {
    if (!date) return {};
    // Day numbers, not elapsed hours, decide here: 23:50 seen at 00:10 is one day back and reads
    // "昨天 23:50". Yesterday shows its time for each type, while today shows it only when type is
    // not 0. Later dates fall through to the plain patterns.
    int64_t today = dayNumber(Date::now());
    int64_t that = dayNumber(*date);
    if (today == that) return type == 0 ? "今天" : "今天 " + stringFromDate(*date, 9);
    if (today - that == 1) return "昨天 " + stringFromDate(*date, 9);
    if (type != 0) return stringFromDate(*date, isShowCurYear ? 5 : 7);
    return stringFromDate(*date, isShowCurYear ? 3 : 8);
}

std::string transformDate(const std::optional<Date>& date, const std::string& curYearFormat,
                          const std::string& notCurYearFormat) {
    if (!date) return {};
    // Both years come from the same calendar as texts, so equality of the texts is equality of the
    // years, however near the dates are: 31 December and 1 January differ.
    bool sameYear = getYMDWithTzComps(*date, 0) == getYMDWithTzComps(Date::now(), 0);
    return shared(sameYear ? curYearFormat : notCurYearFormat, *date);
}

std::string transformDate(const std::optional<Date>& date) {
    return transformDate(date, "MM月dd日", "yyyy-MM-dd");
}

std::string pastDateFormat(const std::optional<std::string>& text) {
    if (!text) return {};
    auto date = sharedParse("yyyy-MM-dd HH:mm", *text);
    if (!date) return {};
    // k counts days back from today. The words for 0, 1 and 2 are part of the pattern itself, so
    // one shared() call gives the full text. A future date (k below 0) and one 30 or more days old
    // both keep the initial full date.
    int64_t k = dayNumber(Date::now()) - dayNumber(*date);
    const char* pattern = "yyyy-MM-dd";
    if (k == 0) {
        pattern = "今天 HH:mm";
    } else if (k == 1) {
        pattern = "昨天 HH:mm";
    } else if (k == 2) {
        pattern = "前天 HH:mm";
    } else if (k > 2 && k < 30) {
        pattern = "MM-dd HH:mm";
    }
    return shared(pattern, *date);
}

std::string pastDateFormatYMD(const std::optional<std::string>& text) {
    if (!text) return {};
    auto date = sharedParse("yyyy-MM-dd", *text);
    if (!date) return {};
    // Today goes through the same day pattern as the text, so both dates carry no time of day and
    // compareDate() gives 0 when the days agree.
    auto today = sharedParse("yyyy-MM-dd", NowShortDateString());
    if (today && compareDate(*date, *today) == 0) return "今天";
    return shared("yyyy-MM-dd", *date);
}

std::string transformDateForSection(const std::optional<Date>& date) {
    if (!date) return {};
    using platform::CalendarUnit;
    // With days as the largest unit asked for, the day component holds the entire distance: 400
    // days stay 400 and meet the test for 366, not split into years and months. The components
    // carry a sign, which the absolute values below remove.
    platform::DateComponents c =
        calendar().difference(Date::now(), *date, CalendarUnit::Day | CalendarUnit::Hour | CalendarUnit::Minute);
    int64_t days = std::llabs(c.day);
    int64_t hours = std::llabs(c.hour);
    int64_t minutes = std::llabs(c.minute);
    if (days >= 366) return "更早";
    if (days >= 1) return counted(days, "天前");
    if (hours >= 1) return counted(hours, "小时前");
    // Under a minute the count would be 0, so it is raised to 1 and the nearest text is "1分钟前".
    return counted(minutes == 0 ? 1 : minutes, "分钟前");
}

std::string formattedDateDescription(Date date) {
    const platform::DateFormatter own("HH:mm");
    Date now = Date::now();
    // Seconds passed since the date, so a date still to come is negative and takes the first
    // branch, "刚刚".
    int64_t e = wholeSeconds(date, now);
    if (e < 60) return "刚刚";
    if (e < 3600) return counted(e / 60, "分钟前");
    // Elapsed time goes before the day test up to six hours (21,600 seconds): 21:00 seen at 02:00
    // is 18,000 seconds back and reads "5小时前", although the day has changed.
    if (e < 21600) return counted(e / 3600, "小时前");
    if (midnightGap(now, date) == 0) return "今天 " + own.format(date);
    if (midnightGap(now, date) == kDay) return "昨天 " + own.format(date);
    return platform::DateFormatter("yyyy-MM-dd HH:mm").format(date);
}

std::string displayFormattedDateDescription(Date date) {
    const platform::DateFormatter own("HH:mm");
    Date now = Date::now();
    int64_t e = wholeSeconds(date, now);
    if (e < 60) return "刚刚";
    if (e < 3600) return counted(e / 60, "分钟前");
    // Hours are counted for a full day here, not six hours as in formattedDateDescription(), so
    // there is no wording for today: 20 hours back reads "20小时前". The two midnight tests below
    // then name the last two days.
    if (e < kDay) return counted(e / 3600, "小时前");
    int64_t gap = midnightGap(now, date);
    if (gap == kDay) return "昨天 " + own.format(date);
    if (gap == 2 * kDay) return "前天 " + own.format(date);
    return platform::DateFormatter("yyyy-MM-dd HH:mm").format(date);
}

std::string timeIntervalDescription(Date date) {
    // Negative for the past. The limits run from nearest to furthest and each test relies on the
    // ones before it having failed; a future date is above -60 and takes the first text.
    double t = date.timeIntervalSince(Date::now());
    if (t > -60) return localized(1);
    // The quotient keeps its fraction, and the precision in the format decides the rounding: 200
    // seconds back pass 3.33, which "%.0f" shows as 3.
    if (t > -3600) return withNumber(localized(2), -t / 60);
    if (t > -86400) return withNumber(localized(3), -t / 3600);
    if (t > -2592000) return withNumber(localized(4), -t / 86400);
    // Between 30 and 365 days the localised entry is a date pattern rather than a text to fill, so
    // it goes to the formatter and not to withNumber().
    if (t > -31536000) return shared(localized(5), date);
    return withNumber(localized(6), -t / 31536000);
}

std::string minuteDescription(Date date) {
    Date now = Date::now();
    // Same day is decided on the local day texts, so 00:05 and 23:55 of one date match and show
    // the time alone.
    if (shared("yyyy-MM-dd", date) == shared("yyyy-MM-dd", now)) return shared("ah:mm", date);
    auto today = sharedParse("yyyy-MM-dd", shared("yyyy-MM-dd", now));
    auto that = sharedParse("yyyy-MM-dd", shared("yyyy-MM-dd", date));
    int64_t gap = today && that ? wholeSeconds(*that, *today) : 0;
    if (gap == kDay) return withText(localized(7), shared("ah:mm", date));
    if (gap < kWeek) return shared("EEEE ah:mm", date);
    return shared("yyyy-MM-dd ah:mm", date);
}

std::string formattedTime(Date date) {
    // Today's midnight from the calendar year, month and day of now.
    platform::DateComponents today = calendar().components(Date::now());
    // Date::now() is read separately for the components and for the fallback; startOfDay() is used
    // only when the calendar cannot make a date from the three numbers.
    Date midnight = calendar().date(today.year, today.month, today.day).value_or(calendar().startOfDay(Date::now()));
    int64_t h = hoursAfterDate(date, midnight);
    std::string pattern = "yyyy-MM-dd";
    // h counts hours from today's midnight. With a 24-hour clock one pattern serves the day; with
    // a 12-hour clock the part of the day picks a localised pattern: 15:20 today gives h = 15, in
    // the 12 to 17 range, so entry 11. Hours outside the ranges keep the plain date.
    if (!platform::DateFormatter::uses12HourClock()) {
        if (h >= 0 && h <= 24) {
            pattern = "HH:mm";
        } else if (h >= -24 && h <= -1) {
            pattern = localized(8);
        }
    } else if (h >= 0 && h <= 6) {
        pattern = localized(9);
    } else if (h >= 7 && h <= 11) {
        pattern = localized(10);
    } else if (h >= 12 && h <= 17) {
        pattern = localized(11);
    } else if (h >= 18 && h <= 24) {
        pattern = localized(12);
    } else if (h >= -24 && h <= -1) {
        pattern = localized(13);
    }
    return shared(pattern, date);
}

double timeIntervalSince1970InMilliSecond(Date date) {
    return date.secondsSince1970() * 1000;
}

Date dateWithTimeIntervalInMilliSecondSince1970(double value) {
    // The size of the value tells its unit: 1,700,000,000,000 is above the limit and is divided
    // down to 1,700,000,000 seconds, while 1,700,000,000 is taken as seconds already. Negative
    // values are below the limit and count as seconds.
    return Date::fromSeconds(value > 1.4e11 ? value / 1000 : value);
}

std::string formattedTimeFromTimeInterval(int64_t value) {
    return formattedTime(dateWithTimeIntervalInMilliSecondSince1970(static_cast<double>(value)));
}

namespace {
Date plusSeconds(Date date, int64_t count, int64_t unit) {
    // Both factors become doubles before multiplying, so a huge count loses precision instead of
    // overflowing a 64-bit product.
    return date.addingSeconds(static_cast<double>(count) * static_cast<double>(unit));
}
// The count is negated as a double: every 64-bit count has a negative there.
Date minusSeconds(Date date, int64_t count, int64_t unit) {
    return date.addingSeconds(-static_cast<double>(count) * static_cast<double>(unit));
}
}  // namespace

// A day here is 86,400 elapsed seconds, not a calendar step; dateTomorrow(), dateYesterday() and
// the day shifts below count the same way.
Date dateWithDaysFromNow(int64_t days) {
    return plusSeconds(Date::now(), days, kDay);
}
Date dateWithDaysBeforeNow(int64_t days) {
    return minusSeconds(Date::now(), days, kDay);
}
Date dateTomorrow() {
    return dateWithDaysFromNow(1);
}
Date dateYesterday() {
    return dateWithDaysBeforeNow(1);
}
Date dateWithHoursFromNow(int64_t hours) {
    return plusSeconds(Date::now(), hours, 3600);
}
Date dateWithHoursBeforeNow(int64_t hours) {
    return minusSeconds(Date::now(), hours, 3600);
}
Date dateWithMinutesFromNow(int64_t minutes) {
    return plusSeconds(Date::now(), minutes, 60);
}
Date dateWithMinutesBeforeNow(int64_t minutes) {
    return minusSeconds(Date::now(), minutes, 60);
}
Date dateByAddingDays(Date date, int64_t days) {
    return plusSeconds(date, days, kDay);
}
Date dateBySubtractingDays(Date date, int64_t days) {
    return minusSeconds(date, days, kDay);
}
Date dateByAddingHours(Date date, int64_t hours) {
    return plusSeconds(date, hours, 3600);
}
Date dateBySubtractingHours(Date date, int64_t hours) {
    return minusSeconds(date, hours, 3600);
}
Date dateByAddingMinutes(Date date, int64_t minutes) {
    return plusSeconds(date, minutes, 60);
}
Date dateBySubtractingMinutes(Date date, int64_t minutes) {
    return minusSeconds(date, minutes, 60);
}
Date dateAtStartOfDay(Date date) {
    return calendar().startOfDay(date);
}

platform::DateComponents componentsWithOffsetFromDate(Date date, Date other) {
    using platform::CalendarUnit;
    // `other` goes first and `date` second, the reverse of distanceInDaysToDate(); swapping them
    // would turn the sign of the components.
    return calendar().difference(other, date,
                                 CalendarUnit::Year | CalendarUnit::Month | CalendarUnit::Day | CalendarUnit::Hour |
                                     CalendarUnit::Minute | CalendarUnit::Second | CalendarUnit::WeekOfYear |
                                     CalendarUnit::Weekday | CalendarUnit::WeekdayOrdinal);
}

// Division cuts toward zero once more: 119 seconds later give 1 and 59 seconds earlier give 0. A 0
// therefore means less than one unit apart in either direction, not the same instant.
int64_t minutesAfterDate(Date date, Date other) {
    return wholeSeconds(other, date) / 60;
}
int64_t hoursAfterDate(Date date, Date other) {
    return wholeSeconds(other, date) / 3600;
}
int64_t daysAfterDate(Date date, Date other) {
    return wholeSeconds(other, date) / kDay;
}
// The three "before" functions swap the arguments of the "after" ones, so the result is positive
// when `date` is the earlier one.
int64_t minutesBeforeDate(Date date, Date other) {
    return wholeSeconds(date, other) / 60;
}
int64_t hoursBeforeDate(Date date, Date other) {
    return wholeSeconds(date, other) / 3600;
}
int64_t daysBeforeDate(Date date, Date other) {
    return wholeSeconds(date, other) / kDay;
}

int64_t distanceInDaysToDate(Date date, Date other) {
    // Asks the calendar for the day distance, where daysAfterDate() divides elapsed seconds by
    // 86,400.
    return calendar().difference(date, other, platform::CalendarUnit::Day).day;
}

bool isEqualToDateIgnoringTime(Date date, Date other) {
    return calendar().isSameDay(date, other);
}
bool isToday(Date date) {
    return isEqualToDateIgnoringTime(date, Date::now());
}
bool isTomorrow(Date date) {
    return isEqualToDateIgnoringTime(date, dateTomorrow());
}
bool isYesterday(Date date) {
    return isEqualToDateIgnoringTime(date, dateYesterday());
}

bool isSameWeekAsDate(Date date, Date other) {
    // Week numbers repeat each year, so week 10 of two different years passes this test; the
    // distance of less than seven days below rules that out. Near New Year no year comparison gets
    // in the way of a week that spans both years.
    if (week(date) != week(other)) return false;
    return std::llabs(wholeSeconds(other, date)) < kWeek;
}
bool isThisWeek(Date date) {
    return isSameWeekAsDate(date, Date::now());
}
bool isNextWeek(Date date) {
    // Now is moved by exactly seven days of seconds and its week compared, so the last week of a
    // year needs no case of its own.
    return isSameWeekAsDate(date, plusSeconds(Date::now(), 1, kWeek));
}
bool isLastWeek(Date date) {
    return isSameWeekAsDate(date, minusSeconds(Date::now(), 1, kWeek));
}
bool isSameMonthAsDate(Date date, Date other) {
    // The month number alone would match March of any year, so the year is compared too.
    return month(date) == month(other) && year(date) == year(other);
}
bool isThisMonth(Date date) {
    return isSameMonthAsDate(date, Date::now());
}
bool isSameYearAsDate(Date date, Date other) {
    return year(date) == year(other);
}
bool isThisYear(Date date) {
    return isSameYearAsDate(date, Date::now());
}
bool isNextYear(Date date) {
    // Calendar years are compared, not a distance of twelve months: on 31 December the following
    // day already counts as next year.
    return year(date) == year(Date::now()) + 1;
}
bool isLastYear(Date date) {
    return year(date) == year(Date::now()) - 1;
}
bool isEarlierThanDate(Date date, Date other) {
    return date < other;
}
bool isLaterThanDate(Date date, Date other) {
    return date > other;
}
bool isInFuture(Date date) {
    return date > Date::now();
}
bool isInPast(Date date) {
    return date < Date::now();
}
bool isTypicallyWeekend(Date date) {
    // Tests the weekday numbers 1 and 7 whatever the user's region; isTypicallyWorkday() is the
    // plain opposite and knows no holidays.
    return weekday(date) == 1 || weekday(date) == 7;
}
bool isTypicallyWorkday(Date date) {
    return !isTypicallyWeekend(date);
}

int64_t nearestHour() {
    // Adding 30 minutes and then dropping the minutes rounds to the nearest hour: 10:29 becomes
    // 10:59 and gives 10, 10:30 becomes 11:00 and gives 11. At 23:45 the result is 0.
    return hour(plusSeconds(Date::now(), 30, 60));
}
int64_t hour(Date date) {
    return calendar().components(date).hour;
}
int64_t minute(Date date) {
    return calendar().components(date).minute;
}
int64_t seconds(Date date) {
    return calendar().components(date).second;
}
int64_t day(Date date) {
    return calendar().components(date).day;
}
int64_t month(Date date) {
    return calendar().components(date).month;
}
int64_t week(Date date) {
    return calendar().components(date).weekOfYear;
}
int64_t weekday(Date date) {
    return calendar().components(date).weekday;
}
int64_t nthWeekday(Date date) {
    return calendar().components(date).weekdayOrdinal;
}
int64_t year(Date date) {
    return calendar().components(date).year;
}

}  // namespace NSDateCategory

namespace NSDateExtension {

// Steps by calendar units, unlike dateByAddingDays() and its kin. Months have no fixed number of
// seconds, so this one could not be done by adding seconds.
platform::Date addComponentWithMonth(platform::Date date, int64_t months) {
    return NSDateCategory::calendar().adding(date, platform::CalendarUnit::Month, months);
}
platform::Date addComponentWithDays(platform::Date date, int64_t days) {
    return NSDateCategory::calendar().adding(date, platform::CalendarUnit::Day, days);
}
platform::Date addComponentWithHour(platform::Date date, int64_t hours) {
    return NSDateCategory::calendar().adding(date, platform::CalendarUnit::Hour, hours);
}
int64_t getHour(platform::Date date) {
    return NSDateCategory::hour(date);
}
int64_t compareDaysWithDateObject(platform::Date date, platform::Date other) {
    return NSDateCategory::distanceInDaysToDate(date, other);
}
std::string getDateStringWithFormatter(platform::Date date, const std::string& pattern) {
    // Builds a formatter for this call alone, so the shared instance keeps its pattern and its
    // lock is not taken.
    return platform::DateFormatter(pattern).format(date);
}

}  // namespace NSDateExtension

}  // namespace quv
