#include "platform/foundation/Calendar.h"

#include <unicode/gregocal.h>

#include <algorithm>
#include <limits>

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

}  // namespace

Calendar::Calendar() : impl_(makeImpl(TimeZone::device(), "zh_CN")) {}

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
