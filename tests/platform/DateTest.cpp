// Dates, time zones, the Gregorian calendar and date patterns. Expected
// moments are computed independently with <chrono> civil-date arithmetic.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/TimeZone.h"

namespace {

using namespace std::chrono;
using platform::Calendar;
using platform::CalendarUnit;
using platform::Date;
using platform::DateFormatter;
using platform::TimeZone;

// The moment of a local wall-clock time in a zone with a fixed UTC offset.
Date local(year_month_day day, int hour, int minute, int second, int millis, minutes utcOffset) {
    // The wall-clock time is first counted as if it were UTC, then the offset is taken off: 04:30
    // on 2026-01-01 at eight hours ahead becomes 20:30 UTC on 2025-12-31.
    const auto t = sys_days(day) + hours(hour) + minutes(minute) + seconds(second) + milliseconds(millis) - utcOffset;
    return Date::fromMillis(duration_cast<milliseconds>(t.time_since_epoch()).count());
}

constexpr minutes kShanghai = hours(8);
constexpr minutes kUtc{0};

// An unknown id records a failure but still returns UTC, so the calling test goes on without
// reading an empty optional.
TimeZone zone(const char* id) {
    auto z = TimeZone::named(id);
    EXPECT_TRUE(z.has_value()) << id;
    return z.value_or(TimeZone::utc());
}

TEST(Date, ValueArithmeticAndClock) {
    const Date a = Date::fromMillis(1'500'000'000'123);
    EXPECT_EQ(a + hours(1) - a, milliseconds(3'600'000));
    EXPECT_DOUBLE_EQ((a + seconds(90)).timeIntervalSince(a), 90.0);
    EXPECT_DOUBLE_EQ(a.timeIntervalSince(a + milliseconds(1500)), -1.5);
    EXPECT_LT(a, a + milliseconds(1));
    // Halves of a millisecond round away from zero: 1000.5 becomes 1001 and, on the next line,
    // -1.5 becomes -2, where plain truncation would give 1000 and -1.
    EXPECT_EQ(Date::fromSeconds(1.0005).millisSince1970(), 1001);
    EXPECT_EQ(Date::fromSeconds(-0.0015).millisSince1970(), -2);
    EXPECT_EQ(a.addingSeconds(-0.123), Date::fromMillis(1'500'000'000'000));
    // Seconds that no date can hold end at the nearest edge of the range. NaN has no nearest edge
    // and is given the distant past.
    EXPECT_EQ(Date::fromSeconds(1e300), Date::distantFuture());
    EXPECT_EQ(Date::fromSeconds(-1e300), Date::distantPast());
    EXPECT_EQ(Date::fromSeconds(std::nan("")), Date::distantPast());

    const auto past = sys_days(year(1) / January / 1).time_since_epoch();
    const auto future = sys_days(year(4001) / January / 1).time_since_epoch();
    EXPECT_EQ(Date::distantPast().millisSince1970(), duration_cast<milliseconds>(past).count());
    EXPECT_EQ(Date::distantFuture().millisSince1970(), duration_cast<milliseconds>(future).count());

    // Time stands still under the virtual clock until advance() is called, so the difference below
    // is exactly ten seconds and not ten seconds and a little.
    platform::ScopedVirtualClock clock;
    const Date before = Date::now();
    EXPECT_EQ(before.millisSince1970(), platform::Clock::nowMillis());
    clock.advance(seconds(10));
    EXPECT_EQ(Date::now() - before, seconds(10));
}

TEST(TimeZone, NamedZonesAndOffsets) {
    EXPECT_FALSE(TimeZone::named("Nowhere/Atlantis").has_value());
    EXPECT_FALSE(TimeZone::named("").has_value());
    const Date winter = local(year(2025) / January / 15, 12, 0, 0, 0, kUtc);
    const Date summer = local(year(2025) / July / 15, 12, 0, 0, 0, kUtc);
    // New York appears in both seasons because its offset depends on the moment asked about, -5
    // hours in winter and -4 in summer. Shanghai must give 8 for both.
    struct Case {
        const char* id;
        Date at;
        minutes offset;
    } cases[] = {
        {"Asia/Shanghai", winter, hours(8)},
        {"Asia/Shanghai", summer, hours(8)},
        {"UTC", summer, minutes(0)},
        {"Asia/Kolkata", winter, hours(5) + minutes(30)},
        {"America/New_York", winter, hours(-5)},
        {"America/New_York", summer, hours(-4)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zone(c.id).offsetMillis(c.at), duration_cast<milliseconds>(c.offset).count()) << c.id;
        EXPECT_EQ(zone(c.id).id(), c.id);
    }
}

TEST(TimeZone, DeviceZoneFollowsOverrideAndEnvironment) {
    const char* saved = std::getenv("TZ");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv. Later
    // the pointer is only tested for null, which tells an unset variable from an empty one.
    const std::string previous = saved ? saved : "";
    struct Case {
        const char* tz;
        const char* expected;
    } cases[] = {{"Asia/Tokyo", "Asia/Tokyo"}, {":Europe/Paris", "Europe/Paris"}, {"", "UTC"}};
    for (const auto& c : cases) {
        ::setenv("TZ", c.tz, 1);
        // The reset stands between the change of TZ and the reading of the zone, so that no zone
        // kept from the previous round can answer.
        platform::SharedInstances::resetAll();
        EXPECT_EQ(TimeZone::device().id(), c.expected) << c.tz;
    }
    TimeZone::setDeviceForTesting(zone("Asia/Shanghai"));
    EXPECT_EQ(TimeZone::device().id(), "Asia/Shanghai");
    platform::SharedInstances::resetAll();  // what runs between test cases
    // TZ still holds the empty string of the last case above, so dropping the override leads back
    // to UTC.
    EXPECT_EQ(TimeZone::device().id(), "UTC");
    if (saved) {
        ::setenv("TZ", previous.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    // Lets the tests that follow start from the restored TZ.
    platform::SharedInstances::resetAll();
}

TEST(Calendar, ComponentsMatchCivilDates) {
    struct Case {
        const char* zoneId;
        minutes offset;
        year_month_day day;
        int hour, minute, second, millis;
    } cases[] = {
        {"Asia/Shanghai", kShanghai, year(2026) / January / 1, 4, 30, 0, 0},
        {"UTC", kUtc, year(2025) / December / 31, 20, 30, 0, 0},
        {"Asia/Shanghai", kShanghai, year(2024) / February / 29, 23, 59, 59, 999},
        {"Asia/Kolkata", hours(5) + minutes(30), year(2025) / March / 9, 0, 0, 0, 1},
        {"UTC", kUtc, year(1969) / December / 31, 23, 59, 59, 999},
    };
    // The first two rows are one moment seen from two zones, which gives different days and years.
    // The last row is one millisecond before 1970, where a division that truncates toward zero
    // would land on the wrong day.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoneId);
        const Calendar calendar(zone(c.zoneId));
        const Date date = local(c.day, c.hour, c.minute, c.second, c.millis, c.offset);
        const auto comps = calendar.components(date);
        EXPECT_EQ(comps.era, 1);
        EXPECT_EQ(comps.year, int(c.day.year()));
        EXPECT_EQ(comps.month, int(unsigned(c.day.month())));
        EXPECT_EQ(comps.day, int(unsigned(c.day.day())));
        EXPECT_EQ(comps.hour, c.hour);
        EXPECT_EQ(comps.minute, c.minute);
        EXPECT_EQ(comps.second, c.second);
        EXPECT_EQ(comps.millisecond, c.millis);
        // c_encoding() counts from Sunday as 0, the calendar from Sunday as 1.
        EXPECT_EQ(comps.weekday, int(weekday(sys_days(c.day)).c_encoding()) + 1);
        // Counts which one of its weekday in the month this is: for the 29th, (29 - 1) / 7 + 1 =
        // 5, the fifth Thursday of February 2024.
        EXPECT_EQ(comps.weekdayOrdinal, (int(unsigned(c.day.day())) - 1) / 7 + 1);
        // January 1 is day 1, so 2024-02-29 is day 31 + 29 = 60.
        EXPECT_EQ(comps.dayOfYear, (sys_days(c.day) - sys_days(c.day.year() / January / 1)).count() + 1);
        // The way back: the components read above must build the same moment, down to the
        // millisecond.
        EXPECT_EQ(calendar.date(comps.year, comps.month, comps.day, comps.hour, comps.minute, comps.second,
                                comps.millisecond),
                  date);
    }
}

TEST(Calendar, WeekOfYearAtTheYearBoundary) {
    // 2026-01-01 is a Thursday: the week holding 2025-12-31 is the first
    // week of 2026 whatever the first weekday, while 2025-12-24 is not.
    const Calendar calendar(zone("Asia/Shanghai"));
    const auto newYearsEve = calendar.components(local(year(2025) / December / 31, 12, 0, 0, 0, kShanghai));
    EXPECT_EQ(newYearsEve.year, 2025);
    EXPECT_EQ(newYearsEve.weekOfYear, 1);
    EXPECT_EQ(newYearsEve.yearForWeekOfYear, 2026);
    const auto weekBefore = calendar.components(local(year(2025) / December / 24, 12, 0, 0, 0, kShanghai));
    EXPECT_EQ(weekBefore.yearForWeekOfYear, 2025);
    EXPECT_GE(weekBefore.weekOfYear, 52);
    // Sunday is 1 and Monday 2. Either is accepted, and the week numbers checked above hold for
    // both.
    EXPECT_TRUE(calendar.firstWeekday() == 1 || calendar.firstWeekday() == 2);
}

TEST(Calendar, BuildingAndArithmetic) {
    const Calendar cal(zone("Asia/Shanghai"));
    // value() throws when no date can be built, so a wrong date in the tables below fails the test
    // instead of passing unnoticed.
    const auto d = [&](int y, int m, int day, int h = 0, int min = 0) { return cal.date(y, m, day, h, min).value(); };
    EXPECT_EQ(d(2025, 1, 2, 3, 4), local(year(2025) / January / 2, 3, 4, 0, 0, kShanghai));
    // Out-of-range components roll over.
    EXPECT_EQ(d(2025, 13, 1), d(2026, 1, 1));
    // Day 0 is the day before the first, here the last of February in a leap year.
    EXPECT_EQ(d(2024, 3, 0), d(2024, 2, 29));
    EXPECT_EQ(d(2025, 1, 1, 24), d(2025, 1, 2));

    // Months and years keep the day of the month if it exists and otherwise take the month's last
    // day: January 31 plus a month is February 28, or 29 in 2024. The huge amounts must not be
    // multiplied out unchecked: 8,000,000,000,000 days are about 6.9e20 milliseconds, while
    // int64_t ends near 9.2e18.
    struct Step {
        Date from;
        CalendarUnit unit;
        int64_t amount;
        Date expected;
    } steps[] = {
        {d(2025, 1, 31), CalendarUnit::Month, 1, d(2025, 2, 28)},
        {d(2024, 1, 31), CalendarUnit::Month, 1, d(2024, 2, 29)},
        {d(2024, 3, 31), CalendarUnit::Month, -1, d(2024, 2, 29)},
        {d(2024, 2, 29), CalendarUnit::Year, 1, d(2025, 2, 28)},
        {d(2025, 12, 31, 23, 30), CalendarUnit::Day, 1, d(2026, 1, 1, 23, 30)},
        {d(2025, 12, 31, 23, 30), CalendarUnit::Hour, 1, d(2026, 1, 1, 0, 30)},
        {d(2025, 3, 1), CalendarUnit::Minute, -1, d(2025, 2, 28, 23, 59)},
        {d(2025, 1, 1), CalendarUnit::WeekOfYear, 2, d(2025, 1, 15)},
        // Amounts that leave the range of dates end at its edge, at once.
        {d(2025, 1, 1), CalendarUnit::Day, std::numeric_limits<int64_t>::max(), Date::distantFuture()},
        {d(2025, 1, 1), CalendarUnit::Millisecond, std::numeric_limits<int64_t>::min(), Date::distantPast()},
        {d(2025, 1, 1), CalendarUnit::Day, 8'000'000'000'000LL, Date::distantFuture()},
        {d(2025, 1, 1), CalendarUnit::Hour, -3'000'000'000'000LL, Date::distantPast()},
        {d(2025, 1, 1), CalendarUnit::Year, 1'000'000, Date::distantFuture()},
    };
    for (const auto& s : steps) EXPECT_EQ(cal.adding(s.from, s.unit, s.amount), s.expected);

    const Date noon = d(2025, 6, 1, 12, 34);
    EXPECT_EQ(cal.startOfDay(noon), d(2025, 6, 1));
    // 12:34 in Shanghai is 04:34 UTC on the same date, so the UTC day begins eight hours after the
    // one in Shanghai.
    EXPECT_EQ(Calendar(TimeZone::utc()).startOfDay(noon), local(year(2025) / June / 1, 0, 0, 0, 0, kUtc));
    EXPECT_TRUE(cal.isSameDay(d(2025, 6, 1), d(2025, 6, 1, 23, 59)));
    // One minute apart but on different dates: the comparison goes by the calendar day, not by the
    // time between.
    EXPECT_FALSE(cal.isSameDay(d(2025, 6, 1, 23, 59), d(2025, 6, 2)));
}

TEST(Calendar, DaylightSavingDays) {
    // New York moved its clocks forward on 2025-03-09: that day is 23 hours long.
    const Calendar cal(zone("America/New_York"));
    const Date noon = cal.date(2025, 3, 9, 12).value();
    const Date start = cal.startOfDay(noon);
    // A calendar day leads to the next local midnight, not 24 hours on, which would be 01:00 here.
    const Date next = cal.adding(start, CalendarUnit::Day, 1);
    EXPECT_EQ(next - start, hours(23));
    EXPECT_EQ(cal.components(next).hour, 0);
    // Only 23 hours have passed, so dividing the elapsed time by 24 hours would give 0.
    EXPECT_EQ(cal.daysBetween(start, next), 1);
}

TEST(Calendar, Differences) {
    const Calendar cal(zone("Asia/Shanghai"));
    const Date now = cal.date(2025, 6, 10, 15, 0).value();
    const auto dhm = CalendarUnit::Day | CalendarUnit::Hour | CalendarUnit::Minute;
    // The sign tells the direction from now to the other date and is carried by each nonzero
    // component. What is smaller than the smallest asked unit is dropped, so 20 seconds ago is all
    // zeros, and 50 hours and 59 seconds is 2 days and 2 hours. Larger units are counted first:
    // from 2025-06-10 to 2026-08-11 is one year, then two months, then one day.
    struct Case {
        Date other;
        CalendarUnit units;
        platform::DateComponents expected;
    } cases[] = {
        {now - hours(3) - minutes(10), dhm, {.day = 0, .hour = -3, .minute = -10}},
        {now + hours(50) + seconds(59), dhm, {.day = 2, .hour = 2, .minute = 0}},
        {now - seconds(20), dhm, {}},
        {cal.date(2024, 5, 1, 9, 0).value(), dhm, {.day = -405, .hour = -6, .minute = 0}},
        {cal.date(2026, 8, 11, 15, 0).value(),
         CalendarUnit::Year | CalendarUnit::Month | CalendarUnit::Day,
         {.year = 1, .month = 2, .day = 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(cal.difference(now, c.other, c.units), c.expected);
    EXPECT_EQ(cal.daysBetween(cal.date(2024, 2, 28).value(), cal.date(2024, 3, 1).value()), 2);
    // From March 1 at 00:00 back to February 28 at 01:00 is 47 hours: one whole day, although two
    // midnights lie on the way. Parts of a day are cut toward zero.
    EXPECT_EQ(cal.daysBetween(cal.date(2024, 3, 1).value(), cal.date(2024, 2, 28, 1).value()), -1);
}

// 2025-12-31 (a Wednesday) 14:05:09.042 in Shanghai.
const Date kNewYearsEve = local(year(2025) / December / 31, 14, 5, 9, 42, kShanghai);

TEST(DateFormatter, PatternsInChinese) {
    const auto shanghai = zone("Asia/Shanghai");
    // YYYY is the year that owns the week, so it already gives 2026 on this date while yyyy gives
    // 2025. SS is a fraction of the second cut to two digits: 42 milliseconds print as 04. Ten
    // hours later it is 00:05 on Thursday in Shanghai but still Wednesday in UTC.
    struct Case {
        const char* pattern;
        Date date;
        const char* zoneId;
        const char* expected;
    } cases[] = {
        {"yyyy-MM-dd HH:mm:ss.SSS", kNewYearsEve, "Asia/Shanghai", "2025-12-31 14:05:09.042"},
        {"yyyy-MM-dd HH:mm", kNewYearsEve, "UTC", "2025-12-31 06:05"},
        {"yyyy", kNewYearsEve, "Asia/Shanghai", "2025"},
        {"YYYY", kNewYearsEve, "Asia/Shanghai", "2026"},
        {"YYYY", local(year(2025) / June / 1, 0, 0, 0, 0, kShanghai), "Asia/Shanghai", "2025"},
        {"a", kNewYearsEve, "Asia/Shanghai", "下午"},
        {"a", kNewYearsEve - hours(5), "Asia/Shanghai", "上午"},
        {"EEEE", kNewYearsEve, "Asia/Shanghai", "星期三"},
        {"EEEE", kNewYearsEve + hours(10), "Asia/Shanghai", "星期四"},
        {"EEEE", kNewYearsEve + hours(10), "UTC", "星期三"},
        {"MM月dd日", kNewYearsEve, "Asia/Shanghai", "12月31日"},
        {"yyyy年MM月", kNewYearsEve + hours(10), "Asia/Shanghai", "2026年01月"},
        {"HH:mm:SS", kNewYearsEve, "Asia/Shanghai", "14:05:04"},
        {"yyyy-MM-dd a hh:mm", kNewYearsEve, "Asia/Shanghai", "2025-12-31 下午 02:05"},
        {"今天 HH:mm", kNewYearsEve, "Asia/Shanghai", "今天 14:05"},
        {"M/d", kNewYearsEve, "Asia/Shanghai", "12/31"},
    };
    for (const auto& c : cases) {
        DateFormatter f(c.pattern, "zh_CN", zone(c.zoneId));
        EXPECT_EQ(f.format(c.date), c.expected) << c.pattern << " in " << c.zoneId;
    }
    // The default locale is zh_CN and the default zone the device's.
    TimeZone::setDeviceForTesting(shanghai);
    EXPECT_EQ(DateFormatter("a EEEE").format(kNewYearsEve), "下午 星期三");
    TimeZone::setDeviceForTesting(TimeZone::utc());
    // The same moment as 14:05 in Shanghai. This formatter is made after the device zone was
    // changed, so it picks up UTC.
    EXPECT_EQ(DateFormatter("HH:mm").format(kNewYearsEve), "06:05");
    EXPECT_EQ(DateFormatter("EEEE", "en_US", shanghai).format(kNewYearsEve), "Wednesday");
}

TEST(DateFormatter, ParseRoundTrip) {
    const Date moments[] = {kNewYearsEve, kNewYearsEve + hours(10), Date::fromMillis(0),
                            local(year(2024) / February / 29, 23, 59, 59, 999, kShanghai),
                            local(year(1990) / January / 1, 0, 0, 0, 0, kShanghai)};
    for (const char* zoneId : {"Asia/Shanghai", "UTC", "America/New_York"}) {
        // The pattern goes down to milliseconds and has the full year, so the text loses nothing
        // and parsing can be expected to give the exact moment back.
        const DateFormatter f("yyyy-MM-dd HH:mm:ss.SSS", "zh_CN", zone(zoneId));
        for (const Date d : moments) EXPECT_EQ(f.parse(f.format(d)), d) << zoneId << " " << f.format(d);
    }
    // Fields that the pattern lacks are read as their lowest value: a date alone is midnight in
    // the formatter's zone. In the last row the afternoon marker turns 02:05 into 14:05, and the
    // seconds and milliseconds absent from the text are taken off the expected moment.
    struct Case {
        const char* pattern;
        const char* text;
        Date expected;
    } cases[] = {
        {"yyyy-MM-dd", "2025-12-31", local(year(2025) / December / 31, 0, 0, 0, 0, kShanghai)},
        {"yyyy-MM-dd HH:mm", "1990-01-01 00:00", local(year(1990) / January / 1, 0, 0, 0, 0, kShanghai)},
        {"yyyy-MM-dd HH:mm:ss", "2026-01-01 08:00:00", local(year(2026) / January / 1, 0, 0, 0, 0, kUtc)},
        {"yyyy年MM月dd日 a hh:mm", "2025年12月31日 下午 02:05", kNewYearsEve - seconds(9) - milliseconds(42)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateFormatter(c.pattern, "zh_CN", zone("Asia/Shanghai")).parse(c.text), c.expected) << c.text;
    }
}

TEST(DateFormatter, BadInputFailsCleanly) {
    const DateFormatter f("yyyy-MM-dd HH:mm:ss", "zh_CN", zone("Asia/Shanghai"));
    // Parsing is strict where building a date from components is not: February 30 is refused and
    // does not roll over into March. The whole pattern must be present and the whole text used up.
    // The last entry ends in the first byte of a longer UTF-8 sequence.
    const char* bad[] = {"",
                         "abc",
                         "2025-13-01 00:00:00",
                         "2025-02-30 00:00:00",
                         "2025-12-31 24:61:00",
                         "2025-12-31",
                         "2025-12-31 10:00:00 tail",
                         "2025/12/31 10:00:00",
                         "\xff\xfe\x80",
                         "2025-12-31 10:00:0\xe4"};
    for (const char* text : bad) EXPECT_FALSE(f.parse(text).has_value()) << text;
    EXPECT_FALSE(DateFormatter("yyyy-MM-dd", "zh_CN", zone("UTC")).parse("2025-12-31 ").has_value());
}

TEST(DateFormatter, PreferredClockOfLocale) {
    EXPECT_FALSE(DateFormatter::uses12HourClock("de_DE"));
    EXPECT_TRUE(DateFormatter::uses12HourClock("en_US"));
    // The pattern for "j", the locale's preferred hour, has an "a" only if that clock needs a
    // morning or afternoon marker. Comparing the two answers avoids fixing which clock the locale
    // data prefers for zh_CN.
    EXPECT_EQ(DateFormatter::uses12HourClock("zh_CN"),
              DateFormatter::bestPattern("j", "zh_CN").find('a') != std::string::npos);
    // "Hm" asks for the 24-hour clock whatever the locale prefers.
    EXPECT_NE(DateFormatter::bestPattern("Hm", "zh_CN").find("HH:mm"), std::string::npos);
}

TEST(DateFormatter, ConcurrentFormattingAgreesWithOneThread) {
    const DateFormatter proto("yyyy-MM-dd EEEE a hh:mm:ss.SSS", "zh_CN", zone("Asia/Shanghai"));
    std::vector<Date> dates;
    std::vector<std::string> expected;
    for (int i = 0; i < 200; ++i) {
        // Steps of seven hours pass through mornings, afternoons, weekdays and the change of year,
        // and the added milliseconds make the last digits differ as well.
        dates.push_back(kNewYearsEve + hours(7 * i) + milliseconds(i));
        expected.push_back(proto.format(dates.back()));
    }
    // One slot for each thread, so counting needs no lock. The failures are reported only after
    // the threads have ended.
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it. The rest is captured by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            // The copies are made inside the threads, so copying one shared formatter at the same
            // time is tested too.
            const DateFormatter mine = proto;
            for (size_t i = 0; i < dates.size(); ++i) {
                // The threads start 37 entries apart, at 0, 37, 74 and 111, so they tend to work
                // on different dates at one time, and state shared between the copies would show
                // up as a wrong text.
                const size_t k = (i + static_cast<size_t>(t) * 37) % dates.size();
                if (mine.format(dates[k]) != expected[k] || mine.parse(expected[k]) != dates[k]) ++mismatches[t];
            }
        });
    }
    // Must come before the counts are read, and before the vector is destroyed: destroying a
    // thread that was not joined ends the program.
    for (auto& th : threads) th.join();
    for (int m : mismatches) EXPECT_EQ(m, 0);
}

}  // namespace
