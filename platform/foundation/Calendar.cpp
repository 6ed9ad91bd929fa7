#include "platform/foundation/Calendar.h"

#include <unicode/gregocal.h>

#include <algorithm>
#include <limits>
#include <mutex>

#include "platform/foundation/IcuSupport.h"

namespace platform {

struct Calendar::Impl {
    TimeZone zone;
    std::string locale;
    std::unique_ptr<icu::Calendar> prototype;  // never used directly: cloned per call

    // ICU calendars keep mutable state; each call works on its own copy.
    std::unique_ptr<icu::Calendar> at(Date date) const {
        std::unique_ptr<icu::Calendar> cal(prototype->clone());
        UErrorCode status = U_ZERO_ERROR;
        cal->setTime(static_cast<UDate>(date.millisSince1970()), status);
        return cal;
    }
};

namespace {

std::shared_ptr<const Calendar::Impl> makeImpl(TimeZone zone, std::string locale) {
    UErrorCode status = U_ZERO_ERROR;
    auto cal =
        std::make_unique<icu::GregorianCalendar>(icu_support::icuZone(zone), icu_support::makeLocale(locale), status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        cal = std::make_unique<icu::GregorianCalendar>(icu_support::icuZone(zone), icu::Locale::getRoot(), status);
    }
    cal->setLenient(true);
    return std::make_shared<Calendar::Impl>(Calendar::Impl{std::move(zone), std::move(locale), std::move(cal)});
}

int get(const icu::Calendar& cal, UCalendarDateFields field) {
    UErrorCode status = U_ZERO_ERROR;
    const int value = cal.get(field, status);
    return U_SUCCESS(status) ? value : 0;
}

Date timeOf(const icu::Calendar& cal) {
    UErrorCode status = U_ZERO_ERROR;
    const UDate t = cal.getTime(status);
    return U_SUCCESS(status) ? Date::fromMillis(static_cast<int64_t>(t)) : Date();
}

std::optional<UCalendarDateFields> fieldFor(CalendarUnit unit) {
    switch (unit) {
        case CalendarUnit::Era:
            return UCAL_ERA;
        case CalendarUnit::Year:
            return UCAL_YEAR;
        case CalendarUnit::Month:
            return UCAL_MONTH;
        case CalendarUnit::WeekOfYear:
        case CalendarUnit::WeekOfMonth:
            return UCAL_WEEK_OF_YEAR;
        case CalendarUnit::Day:
        case CalendarUnit::DayOfYear:
        case CalendarUnit::Weekday:
        case CalendarUnit::WeekdayOrdinal:
            return UCAL_DATE;
        case CalendarUnit::Hour:
            return UCAL_HOUR_OF_DAY;
        case CalendarUnit::Minute:
            return UCAL_MINUTE;
        case CalendarUnit::Second:
            return UCAL_SECOND;
        case CalendarUnit::Millisecond:
            return UCAL_MILLISECOND;
        case CalendarUnit::YearForWeekOfYear:
            return UCAL_YEAR_WOY;
    }
    return std::nullopt;
}

// The device zone's calendar is asked for on hot paths (a list's relative
// times, one per row); it is made once per zone and shared, since a
// calendar is immutable.
std::shared_ptr<const Calendar::Impl> deviceCalendarImpl() {
    static std::mutex mutex;
    static std::shared_ptr<const Calendar::Impl> kept;
    TimeZone zone = TimeZone::device();
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (kept && kept->zone == zone) return kept;
    }
    auto made = makeImpl(std::move(zone), "zh_CN");
    std::lock_guard<std::mutex> lock(mutex);
    kept = made;
    return made;
}

constexpr int64_t kCalendarDayMillis = 86'400'000;
// The quick difference covers dates of these years, where every zone's
// offset is well inside a day and the calendar is purely Gregorian.
constexpr int64_t kCalendarQuickFrom = -2'177'452'800'000;  // 1901-01-01 UTC
constexpr int64_t kCalendarQuickTo = 4'102'444'800'000;     // 2100-01-01 UTC

// The difference counted in days, hours, minutes, seconds and milliseconds
// without a calendar, where it is certainly the one calendar arithmetic
// gives. A day step keeps the wall time, so n days from `from` is exactly
// n * 24 hours whenever the zone's offset at that point equals the offset
// at `from`; the smaller units are fixed lengths of time. The count of days
// is the largest n whose step does not pass `to`, so when the offsets at n
// and n + 1 days both equal the offset at `from`, n is the quotient of the
// span by a day. Otherwise (or with Era, Year, Month or week units, dates
// outside the quick years, counts too large for the calendar's fields)
// nullopt: the calendar decides.
std::optional<DateComponents> quickDifference(const TimeZone& zone, Date from, Date to, CalendarUnit units) {
    if (has(units, CalendarUnit::Era) || has(units, CalendarUnit::Year) || has(units, CalendarUnit::Month) ||
        has(units, CalendarUnit::WeekOfYear)) {
        return std::nullopt;
    }
    const int64_t start = from.millisSince1970();
    const int64_t target = to.millisSince1970();
    const auto inQuickYears = [](int64_t t) { return t >= kCalendarQuickFrom && t < kCalendarQuickTo; };
    if (!inQuickYears(start) || !inQuickYears(target)) return std::nullopt;
    const int64_t sign = target >= start ? 1 : -1;
    int64_t at = start;
    DateComponents c;
    if (has(units, CalendarUnit::Day)) {
        const int64_t days = (target - start) * sign / kCalendarDayMillis;
        const int64_t offset = zone.offsetMillis(from);
        const auto stepOf = [&](int64_t n) { return Date::fromMillis(start + sign * n * kCalendarDayMillis); };
        if (zone.offsetMillis(stepOf(days)) != offset || zone.offsetMillis(stepOf(days + 1)) != offset) {
            return std::nullopt;
        }
        c.day = static_cast<int>(sign * days);
        at = start + sign * days * kCalendarDayMillis;
    }
    const std::pair<CalendarUnit, std::pair<int64_t, int DateComponents::*>> fixed[] = {
        {CalendarUnit::Hour, {3'600'000, &DateComponents::hour}},
        {CalendarUnit::Minute, {60'000, &DateComponents::minute}},
        {CalendarUnit::Second, {1'000, &DateComponents::second}},
        {CalendarUnit::Millisecond, {1, &DateComponents::millisecond}},
    };
    for (const auto& [unit, step] : fixed) {
        if (!has(units, unit)) continue;
        const auto [length, member] = step;
        const int64_t n = (target - at) * sign / length;
        if (n > std::numeric_limits<int32_t>::max() / 2) return std::nullopt;
        c.*member = static_cast<int>(sign * n);
        at += sign * n * length;
    }
    return c;
}

}  // namespace

Calendar::Calendar() : impl_(deviceCalendarImpl()) {}

Calendar::Calendar(TimeZone zone, std::string locale) : impl_(makeImpl(std::move(zone), std::move(locale))) {}

const TimeZone& Calendar::timeZone() const {
    return impl_->zone;
}
const std::string& Calendar::locale() const {
    return impl_->locale;
}
int Calendar::firstWeekday() const {
    return static_cast<int>(impl_->prototype->getFirstDayOfWeek());
}

DateComponents Calendar::components(Date date) const {
    const auto cal = impl_->at(date);
    DateComponents c;
    c.era = get(*cal, UCAL_ERA);
    c.year = get(*cal, UCAL_YEAR);
    c.month = get(*cal, UCAL_MONTH) + 1;
    c.day = get(*cal, UCAL_DATE);
    c.hour = get(*cal, UCAL_HOUR_OF_DAY);
    c.minute = get(*cal, UCAL_MINUTE);
    c.second = get(*cal, UCAL_SECOND);
    c.millisecond = get(*cal, UCAL_MILLISECOND);
    c.weekday = get(*cal, UCAL_DAY_OF_WEEK);
    c.weekdayOrdinal = get(*cal, UCAL_DAY_OF_WEEK_IN_MONTH);
    c.dayOfYear = get(*cal, UCAL_DAY_OF_YEAR);
    c.weekOfYear = get(*cal, UCAL_WEEK_OF_YEAR);
    c.weekOfMonth = get(*cal, UCAL_WEEK_OF_MONTH);
    c.yearForWeekOfYear = get(*cal, UCAL_YEAR_WOY);
    return c;
}

std::optional<Date> Calendar::date(int year, int month, int day, int hour, int minute, int second,
                                   int millisecond) const {
    std::unique_ptr<icu::Calendar> cal(impl_->prototype->clone());
    cal->clear();
    cal->set(year, month - 1, day, hour, minute, second);
    cal->set(UCAL_MILLISECOND, millisecond);
    UErrorCode status = U_ZERO_ERROR;
    const UDate t = cal->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return Date::fromMillis(static_cast<int64_t>(t));
}

Date Calendar::adding(Date date, CalendarUnit unit, int64_t amount) const {
    // The result ends at the edge of the range of dates once it leaves it.
    // No unit is shorter than a millisecond, so an amount beyond the range's
    // length in milliseconds leaves it; any smaller one takes few steps.
    constexpr int64_t kSpan = Date::distantFuture().millisSince1970() - Date::distantPast().millisSince1970();
    if (amount > kSpan) return Date::distantFuture();
    if (amount < -kSpan) return Date::distantPast();
    auto cal = impl_->at(date);
    const UCalendarDateFields field = fieldFor(unit).value_or(UCAL_DATE);
    UErrorCode status = U_ZERO_ERROR;
    constexpr int64_t kStep = std::numeric_limits<int32_t>::max();
    while (amount != 0 && U_SUCCESS(status)) {
        const int64_t step = std::clamp(amount, -kStep, kStep);
        cal->add(field, static_cast<int32_t>(step), status);
        amount -= step;
        const UDate reached = cal->getTime(status);
        if (reached >= static_cast<UDate>(Date::distantFuture().millisSince1970())) return Date::distantFuture();
        if (reached <= static_cast<UDate>(Date::distantPast().millisSince1970())) return Date::distantPast();
    }
    return U_SUCCESS(status) ? timeOf(*cal) : date;
}

Date Calendar::startOfDay(Date date) const {
    auto cal = impl_->at(date);
    cal->set(UCAL_HOUR_OF_DAY, 0);
    cal->set(UCAL_MINUTE, 0);
    cal->set(UCAL_SECOND, 0);
    cal->set(UCAL_MILLISECOND, 0);
    return timeOf(*cal);
}

DateComponents Calendar::difference(Date from, Date to, CalendarUnit units) const {
    if (auto quick = quickDifference(impl_->zone, from, to, units)) return *quick;
    auto cal = impl_->at(from);
    const UDate target = static_cast<UDate>(to.millisSince1970());
    DateComponents c;
    const std::pair<CalendarUnit, int DateComponents::*> order[] = {
        {CalendarUnit::Era, &DateComponents::era},
        {CalendarUnit::Year, &DateComponents::year},
        {CalendarUnit::Month, &DateComponents::month},
        {CalendarUnit::WeekOfYear, &DateComponents::weekOfYear},
        {CalendarUnit::Day, &DateComponents::day},
        {CalendarUnit::Hour, &DateComponents::hour},
        {CalendarUnit::Minute, &DateComponents::minute},
        {CalendarUnit::Second, &DateComponents::second},
        {CalendarUnit::Millisecond, &DateComponents::millisecond},
    };
    for (const auto& [unit, member] : order) {
        if (!has(units, unit)) continue;
        UErrorCode status = U_ZERO_ERROR;
        const int32_t n = cal->fieldDifference(target, *fieldFor(unit), status);
        if (U_FAILURE(status)) break;
        c.*member = n;
    }
    return c;
}

int64_t Calendar::daysBetween(Date from, Date to) const {
    return difference(from, to, CalendarUnit::Day).day;
}

bool Calendar::isSameDay(Date a, Date b) const {
    const auto x = components(a);
    const auto y = components(b);
    return x.era == y.era && x.year == y.year && x.month == y.month && x.day == y.day;
}

}  // namespace platform
