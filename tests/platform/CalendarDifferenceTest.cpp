// Differences of the calendar against the library's own calendar arithmetic:
// the same days, hours, minutes, seconds and milliseconds for every pair of
// moments, in zones with and without summer time, across and beside every
// change of their clocks, over spans from a millisecond to decades, in both
// directions, with the units a list's relative times ask for and others.
#include <gtest/gtest.h>
#include <unicode/gregocal.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/TimeZone.h"

namespace {

using platform::Calendar;
using platform::CalendarUnit;
using platform::Date;
using platform::DateComponents;
using platform::TimeZone;

constexpr int64_t kDifferenceHour = 3'600'000;
constexpr int64_t kDifferenceDay = 24 * kDifferenceHour;

// Zones with fixed offsets, whole-hour and half-hour summer time, summer time
// that starts at midnight, a skipped day and an offset of 45 minutes.
const char* const kDifferenceZones[] = {"Asia/Shanghai",     "UTC",
                                        "America/New_York",  "Europe/London",
                                        "Asia/Kolkata",      "Australia/Lord_Howe",
                                        "America/Sao_Paulo", "Pacific/Apia",
                                        "Asia/Kathmandu",    "America/St_Johns",
                                        "Pacific/Chatham"};

// The library's calendar of a zone: lenient, Gregorian, in the Chinese locale.
std::unique_ptr<icu::Calendar> differenceLibraryCalendar(const TimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    auto cal = std::make_unique<icu::GregorianCalendar>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.id())), icu::Locale("zh_CN"), status);
    EXPECT_TRUE(U_SUCCESS(status)) << zone.id();
    cal->setLenient(true);
    return cal;
}

// The library's answer: its calendar placed at `from`, counting each asked
// unit in turn from where the previous one left it.
DateComponents differenceReference(icu::Calendar& cal, Date from, Date to, CalendarUnit units) {
    UErrorCode status = U_ZERO_ERROR;
    cal.setTime(static_cast<UDate>(from.millisSince1970()), status);
    const std::pair<CalendarUnit, std::pair<UCalendarDateFields, int DateComponents::*>> order[] = {
        {CalendarUnit::Year, {UCAL_YEAR, &DateComponents::year}},
        {CalendarUnit::Month, {UCAL_MONTH, &DateComponents::month}},
        {CalendarUnit::Day, {UCAL_DATE, &DateComponents::day}},
        {CalendarUnit::Hour, {UCAL_HOUR_OF_DAY, &DateComponents::hour}},
        {CalendarUnit::Minute, {UCAL_MINUTE, &DateComponents::minute}},
        {CalendarUnit::Second, {UCAL_SECOND, &DateComponents::second}},
        {CalendarUnit::Millisecond, {UCAL_MILLISECOND, &DateComponents::millisecond}},
    };
    DateComponents c;
    for (const auto& [unit, field] : order) {
        if (!platform::has(units, unit)) continue;
        status = U_ZERO_ERROR;
        const int32_t n = cal.fieldDifference(static_cast<UDate>(to.millisSince1970()), field.first, status);
        if (U_FAILURE(status)) break;
        c.*field.second = n;
    }
    return c;
}

int64_t differenceMillisOf(std::chrono::sys_days day) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(day.time_since_epoch()).count();
}

// The starting moments in one zone: a stride through the years around the
// calendar's quick range and both sides of every change of the zone's
// offset from 2016 to 2030.
std::vector<int64_t> differenceStartsOf(const TimeZone& zone) {
    using namespace std::chrono;
    std::vector<int64_t> starts;
    constexpr int64_t kStride = kDifferenceDay * 397 + 5 * kDifferenceHour + 1'234'567;
    for (int64_t t = differenceMillisOf(sys_days(year(1899) / June / 1));
         t < differenceMillisOf(sys_days(year(2101) / June / 1)); t += kStride) {
        starts.push_back(t);
    }
    const int64_t from = differenceMillisOf(sys_days(year(2016) / January / 1));
    const int64_t to = differenceMillisOf(sys_days(year(2030) / December / 31));
    int64_t previous = zone.offsetMillis(Date::fromMillis(from));
    for (int64_t t = from; t < to; t += 6 * kDifferenceHour) {
        const int64_t offset = zone.offsetMillis(Date::fromMillis(t));
        if (offset == previous) continue;
        previous = offset;
        int64_t lo = t - 6 * kDifferenceHour;
        int64_t hi = t;
        while (hi - lo > 1) {
            const int64_t mid = lo + (hi - lo) / 2;
            (zone.offsetMillis(Date::fromMillis(mid)) == offset ? hi : lo) = mid;
        }
        for (const int64_t around : std::initializer_list<int64_t>{-kDifferenceDay - 1, -1, 0, 1'800'000}) {
            starts.push_back(hi + around);
        }
    }
    return starts;
}

class CalendarDifference : public ::testing::Test {
protected:
    void TearDown() override { platform::SharedInstances::resetAll(); }
};

TEST_F(CalendarDifference, CountsAsTheLibrarysCalendarArithmetic) {
    const CalendarUnit dhm = CalendarUnit::Day | CalendarUnit::Hour | CalendarUnit::Minute;
    const CalendarUnit unitSets[] = {
        dhm,
        CalendarUnit::Day,
        CalendarUnit::Hour | CalendarUnit::Minute | CalendarUnit::Second,
        CalendarUnit::Day | CalendarUnit::Second | CalendarUnit::Millisecond,
        CalendarUnit::Millisecond,  // beyond about 24 days it no longer fits the field
    };
    // Spans on both sides of a whole day, an hour lost or gained by the
    // clocks, the year a list calls "earlier", and decades.
    const int64_t spans[] = {0,
                             1,
                             59'999,
                             23 * kDifferenceHour,
                             23 * kDifferenceHour + 1'800'000,
                             kDifferenceDay,
                             kDifferenceDay + kDifferenceHour,
                             3 * kDifferenceDay + 7 * kDifferenceHour + 61'001,
                             300 * kDifferenceDay + 1'000,
                             366 * kDifferenceDay + 1,
                             40LL * 365 * kDifferenceDay};
    for (const char* id : kDifferenceZones) {
        const auto zone = TimeZone::named(id);
        ASSERT_TRUE(zone.has_value()) << id;
        const Calendar cal(*zone);
        const auto library = differenceLibraryCalendar(*zone);
        size_t compared = 0;
        for (const int64_t start : differenceStartsOf(*zone)) {
            for (const int64_t span : spans) {
                for (const int64_t direction : std::initializer_list<int64_t>{1, -1}) {
                    const Date from = Date::fromMillis(start);
                    const Date to = Date::fromMillis(start + direction * span);
                    for (const CalendarUnit units : unitSets) {
                        ASSERT_EQ(cal.difference(from, to, units), differenceReference(*library, from, to, units))
                            << id << " from " << start << " by " << direction * span << " units "
                            << static_cast<uint32_t>(units);
                        ++compared;
                    }
                }
            }
        }
        EXPECT_GT(compared, 15'000u) << id;
    }
}

TEST_F(CalendarDifference, TheDeviceCalendarFollowsTheDeviceZone) {
    // 2025-03-09 12:00 UTC, New York's first morning of summer time, and a
    // moment 35 hours earlier: one calendar day (23 hours on New York's
    // clocks) and 12 hours there; one day and 11 hours in Shanghai.
    const Date now = Date::fromMillis(1'741'521'600'000);
    const Date earlier = Date::fromMillis(1'741'521'600'000 - 35 * kDifferenceHour);
    const CalendarUnit dh = CalendarUnit::Day | CalendarUnit::Hour;
    const struct {
        const char* zone;
        DateComponents expected;
    } cases[] = {
        {.zone = "America/New_York", .expected = {.day = -1, .hour = -12}},
        {.zone = "Asia/Shanghai", .expected = {.day = -1, .hour = -11}},
        {.zone = "America/New_York", .expected = {.day = -1, .hour = -12}},
    };
    for (const auto& c : cases) {
        TimeZone::setDeviceForTesting(TimeZone::named(c.zone));
        EXPECT_EQ(Calendar::current().timeZone().id(), c.zone);
        EXPECT_EQ(Calendar::current().difference(now, earlier, dh), c.expected) << c.zone;
        EXPECT_EQ(Calendar::current().difference(now, earlier, dh),
                  differenceReference(*differenceLibraryCalendar(*TimeZone::named(c.zone)), now, earlier, dh))
            << c.zone;
    }
}

}  // namespace
