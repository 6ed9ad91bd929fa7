/*
 * Pins the device time zone and a virtual clock, then checks date formatting, parsing, comparison
 * and arithmetic against fixed expected values. The fixture sets the zone and the current time
 * before each test, and its helpers build dates either from local calendar parts or as an offset
 * from that current time. Labels such as 今天 or 5分钟前 therefore depend on the fixture's clock, and
 * changing its date breaks the tables. The last test covers a formatter object that is shared and
 * keeps the pattern last set on it.
 */
#include "utilities/NSDateCategory.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/foundation/Clock.h"
#include "platform/foundation/TimeZone.h"
#include "utilities/NSStringCategory.h"

using namespace quv;
using platform::Date;

namespace {

// GoogleTest builds a new fixture object for each test, so a test that moves the clock does not
// change the starting time of the next. The clock member exists before SetUp runs and outlives
// TearDown.
class DateTest : public ::testing::Test {
protected:
    // The zone goes in first because setNow turns 15:30 into an instant through local(), and the
    // expected labels read that instant back as wall-clock time.
    void SetUp() override {
        platform::TimeZone::setDeviceForTesting(platform::TimeZone::named("Asia/Shanghai"));
        setNow(2026, 3, 18, 15, 30);  // a Wednesday afternoon
    }
    // The zone override is not held by the fixture object, so it has to be undone here or it would
    // stay set for later tests in the same process.
    void TearDown() override { platform::TimeZone::setDeviceForTesting(std::nullopt); }

    // Dereferences the calendar's result without a check, so the parts passed in must form a real
    // date. Omitted time parts mean midnight.
    static Date local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
        return *platform::Calendar().date(y, mo, d, h, mi, s, ms);
    }
    // Seconds and milliseconds stay zero, which is why NowString() can be expected to end in
    // ":00".
    void setNow(int y, int mo, int d, int h, int mi) { clock_.clock().set(local(y, mo, d, h, mi).timePoint()); }
    Date now() const { return Date::now(); }
    // A negative argument gives a future date: ago(-600) is ten minutes after now.
    Date ago(int64_t seconds) const { return now().addingSeconds(-static_cast<double>(seconds)); }

    platform::ScopedVirtualClock clock_;
};

}  // namespace

TEST_F(DateTest, NumberedPatterns) {
    // Single-digit month, day, hour and minute make zero padding visible. The 450 ms tell seconds
    // from hundredths: the two would print as 42 and 45.
    const Date d = local(2026, 3, 5, 9, 7, 42, 450);
    EXPECT_EQ(NSDateCategory::stringFromDate(d, 0), "2026");
    EXPECT_EQ(NSDateCategory::stringFromDate(d, 1), "2026年03月");
    EXPECT_EQ(NSDateCategory::stringFromDate(d, 6), "03月05日");
    EXPECT_EQ(NSDateCategory::stringFromDate(d, 11), "03/05");
    // 5, an unknown code and a negative one are the same pattern.
    EXPECT_EQ(NSDateCategory::stringFromDate(d, 5), "2026-03-05 09:07");
    EXPECT_EQ(NSDateCategory::stringFromDate(d, 12), "2026-03-05 09:07");
    EXPECT_EQ(NSDateCategory::stringFromDate(d, -1), "2026-03-05 09:07");
    // Code 10 shows seconds (not hundredths of a second).
    EXPECT_EQ(NSDateCategory::stringFromDate(d, 10), "09:07:42");

    EXPECT_EQ(NSDateCategory::getYMDWithTzComps(d, 0), "2026");
    // The month comes without padding but with its 月 suffix, while the day for code 2 is padded to
    // two digits and has no suffix.
    EXPECT_EQ(NSDateCategory::getYMDWithTzComps(d, 1), "3月");
    EXPECT_EQ(NSDateCategory::getYMDWithTzComps(d, 2), "05");
    EXPECT_EQ(NSDateCategory::getYMDWithTzComps(local(2026, 3, 15), 2), "15");
    // An unknown code gives no value here, unlike stringFromDate, which falls back to its default
    // pattern.
    EXPECT_EQ(NSDateCategory::getYMDWithTzComps(d, 3), std::nullopt);
}

// Now is 18 March 15:30, and the day names follow calendar days, not 24-hour spans: 17 March 09:05
// is over 30 hours back and 23:59 under 16, yet both read 昨天. For older dates, type 1 adds the
// time and showYear adds the year. Type 0 drops the time for today but keeps it for yesterday. A
// future day gets a plain date, and no date gives an empty label.
TEST_F(DateTest, DayRelativeLabels) {
    struct Case {
        std::optional<Date> date;
        int type;
        bool showYear;
        const char* label;
    } cases[] = {
        {local(2026, 3, 18, 9, 5), 0, true, "今天"},
        {local(2026, 3, 18, 9, 5), 1, true, "今天 09:05"},
        {local(2026, 3, 17, 9, 5), 0, true, "昨天 09:05"},
        {local(2026, 3, 17, 23, 59), 1, false, "昨天 23:59"},
        {local(2026, 3, 8, 9, 5), 0, false, "03-08"},
        {local(2026, 3, 8, 9, 5), 0, true, "2026-03-08"},
        {local(2026, 3, 8, 9, 5), 1, false, "03-08 09:05"},
        {local(2026, 3, 8, 9, 5), 1, true, "2026-03-08 09:05"},
        {local(2026, 3, 19, 9, 5), 1, true, "2026-03-19 09:05"},
        {std::nullopt, 0, true, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NSDateCategory::formatDate(c.date, c.type, c.showYear), c.label) << c.label;

    // The input needs both date and time, so "2026-03-18" alone yields an empty label, as garbage
    // does. Eight days back still shows month, day and time; 6 February, 40 days back, shows just
    // the full date, as does tomorrow.
    struct Past {
        std::optional<std::string> text;
        const char* label;
    } past[] = {
        {"2026-03-18 08:00", "今天 08:00"},
        {"2026-03-17 08:00", "昨天 08:00"},
        {"2026-03-16 08:00", "前天 08:00"},
        {"2026-03-10 08:00", "03-10 08:00"},
        {"2026-02-06 08:00", "2026-02-06"},
        {"2026-03-19 08:00", "2026-03-19"},
        {std::nullopt, ""},
        {"garbage", ""},
        {"2026-03-18", ""},
    };
    for (const auto& p : past) EXPECT_EQ(NSDateCategory::pastDateFormat(p.text), p.label) << p.label;

    // This variant takes text with a date and no time, the form that pastDateFormat turns into an
    // empty label.
    EXPECT_EQ(NSDateCategory::pastDateFormatYMD(std::string("2026-03-18")), "今天");
    EXPECT_EQ(NSDateCategory::pastDateFormatYMD(std::string("2026-03-01")), "2026-03-01");
    EXPECT_EQ(NSDateCategory::pastDateFormatYMD(std::string("x")), "");
    EXPECT_EQ(NSDateCategory::pastDateFormatYMD(std::nullopt), "");

    // The year is left out when it equals the current one, 2026 here.
    EXPECT_EQ(NSDateCategory::transformDate(local(2026, 1, 2)), "01月02日");
    EXPECT_EQ(NSDateCategory::transformDate(local(2025, 1, 2)), "2025-01-02");
    EXPECT_EQ(NSDateCategory::transformDate(std::nullopt), "");
}

// Runs the same offset through three functions whose labels part ways at different ages. At 7
// hours the description already switches to 今天 08:30 while the display form still counts hours,
// and does so at 20 hours even though that instant, 19:30, was yesterday. The section label has a
// minimum of one minute, so 20 seconds reads 1分钟前, and it uses the size of the offset, so ten
// minutes ahead reads 10分钟前. Part units are dropped: 3 h 10 min counts as 3 hours.
TEST_F(DateTest, RelativeDescriptions) {
    struct Case {
        int64_t secondsAgo;
        const char* section;
        const char* description;
        const char* display;
    } cases[] = {
        {-600, "10分钟前", "刚刚", "刚刚"},
        {20, "1分钟前", "刚刚", "刚刚"},
        {5 * 60, "5分钟前", "5分钟前", "5分钟前"},
        {3 * 3600 + 600, "3小时前", "3小时前", "3小时前"},
        {5 * 3600, "5小时前", "5小时前", "5小时前"},
        {7 * 3600, "7小时前", "今天 08:30", "7小时前"},
        {20 * 3600, "20小时前", "昨天 19:30", "20小时前"},
        {2 * 86400, "2天前", "2026-03-16 15:30", "前天 15:30"},
        {400 * 86400, "更早", "2025-02-11 15:30", "2025-02-11 15:30"},
    };
    for (const auto& c : cases) {
        // Names the offset in a failure message, since several rows share the same labels.
        SCOPED_TRACE(c.secondsAgo);
        EXPECT_EQ(NSDateCategory::transformDateForSection(ago(c.secondsAgo)), c.section);
        EXPECT_EQ(NSDateCategory::formattedDateDescription(ago(c.secondsAgo)), c.description);
        EXPECT_EQ(NSDateCategory::displayFormattedDateDescription(ago(c.secondsAgo)), c.display);
    }
    EXPECT_EQ(NSDateCategory::transformDateForSection(std::nullopt), "");

    // The localised labels come from the application's text table.
    EXPECT_EQ(NSDateCategory::timeIntervalDescription(ago(30)), "刚刚");
    EXPECT_EQ(NSDateCategory::timeIntervalDescription(ago(300)), "5分钟前");
    EXPECT_EQ(NSDateCategory::timeIntervalDescription(ago(2 * 3600)), "2小时前");
    EXPECT_EQ(NSDateCategory::timeIntervalDescription(ago(3 * 86400)), "3天前");
    // 31536000 is 365 days in seconds, so this is two years of 365 days.
    EXPECT_EQ(NSDateCategory::timeIntervalDescription(ago(2 * 31536000)), "2年前");
    // Times use a 12-hour clock with an unpadded hour: 14:05 becomes 下午2:05. The prefix depends on
    // age: none for today, 昨天 for yesterday, the weekday name three days back and the full date
    // for January.
    EXPECT_EQ(NSDateCategory::minuteDescription(local(2026, 3, 17, 9, 5)), "昨天 上午9:05");
    EXPECT_EQ(NSDateCategory::minuteDescription(local(2026, 3, 18, 14, 5)), "下午2:05");
    EXPECT_EQ(NSDateCategory::minuteDescription(local(2026, 3, 15, 9, 5)), "星期日 上午9:05");
    EXPECT_EQ(NSDateCategory::minuteDescription(local(2026, 1, 15, 9, 5)), "2026-01-15 上午9:05");

    // The time disappears once the date is older than yesterday, leaving just the day.
    EXPECT_EQ(NSDateCategory::formattedTime(local(2026, 3, 18, 9, 5)), "09:05");
    EXPECT_EQ(NSDateCategory::formattedTime(local(2026, 3, 17, 9, 5)), "昨天 09:05");
    EXPECT_EQ(NSDateCategory::formattedTime(local(2026, 3, 1, 9, 5)), "2026-03-01");
}

// 31 December 2026 is a Thursday in the same week as 1 January 2027. A year counted by weeks from
// the one holding 1 January would print 2027 here, so a formatter pattern with the week-based year
// fails this test.
TEST_F(DateTest, YearLabelsUseTheCalendarYear) {
    // The last days of December belong to the next week-based year.
    setNow(2026, 12, 31, 10, 0);
    const Date morning = local(2026, 12, 31, 9, 0);
    EXPECT_EQ(NSDateCategory::formattedTime(morning), "09:00");
    EXPECT_EQ(NSDateCategory::getYMDWithTzComps(morning, 0), "2026");
    EXPECT_EQ(NSDateCategory::stringFromDate(morning, 0), "2026");
    EXPECT_TRUE(NSDateCategory::isThisYear(morning));
    EXPECT_EQ(NSDateCategory::transformDate(morning), "12月31日");
}

TEST_F(DateTest, ServerTimeStampsAndParsing) {
    // The size of the number picks the unit: 1.4e11 is still read as seconds, while 1.5e12 is read
    // as milliseconds. The next two checks therefore reach the same instant from 1500000000000 and
    // 1500000000.
    EXPECT_EQ(NSDateCategory::dateWithTimeIntervalInMilliSecondSince1970(1.4e11), Date::fromSeconds(1.4e11));
    EXPECT_EQ(NSDateCategory::dateWithTimeIntervalInMilliSecondSince1970(1500000000000.0),
              Date::fromMillis(1500000000000));
    EXPECT_EQ(NSDateCategory::dateWithTimeIntervalInMilliSecondSince1970(1500000000.0),
              Date::fromMillis(1500000000000));
    // The way back has no such choice and gives milliseconds even for a small value.
    EXPECT_DOUBLE_EQ(NSDateCategory::timeIntervalSince1970InMilliSecond(Date::fromMillis(1234)), 1234.0);
    EXPECT_EQ(NSDateCategory::formattedTimeFromTimeInterval(now().millisSince1970()), "15:30");

    EXPECT_EQ(NSDateCategory::createDateWithTimeStr(std::string("2026-03-18 15:30:00")), local(2026, 3, 18, 15, 30));
    EXPECT_EQ(NSDateCategory::createDateWithTimeStr(std::string("")), std::nullopt);
    EXPECT_EQ(NSDateCategory::createDateWithTimeStr(std::nullopt), std::nullopt);
    // A day that does not exist is refused, not rolled over into March.
    EXPECT_EQ(NSDateCategory::createDateWithTimeStr(std::string("2026-02-30 00:00:00")), std::nullopt);
    // A formatter passed by pointer replaces the default pattern; with no time in the text, the
    // result is midnight.
    const platform::DateFormatter slash("yyyy/MM/dd");
    EXPECT_EQ(NSDateCategory::createDateWithTimeStr(std::string("2026/03/18"), &slash), local(2026, 3, 18));

    // Differences below a second count as equal: 800 ms apart gives 0, one full second gives 1.
    // The sign is positive when the first date is later.
    EXPECT_EQ(NSDateCategory::compareDate(local(2026, 1, 1, 0, 0, 0, 100), local(2026, 1, 1, 0, 0, 0, 900)), 0);
    EXPECT_EQ(NSDateCategory::compareDate(local(2026, 1, 1, 0, 0, 1), local(2026, 1, 1)), 1);
    EXPECT_EQ(NSDateCategory::compareDate(local(2025, 1, 1), local(2026, 1, 1)), -1);
    EXPECT_EQ(NSDateCategory::NowString(), "2026-03-18 15:30:00");
    EXPECT_EQ(NSDateCategory::NowShortDateString(), "2026-03-18");
}

// The T and the space are interchangeable, but the seconds are required and a thirteenth month is
// refused.
TEST_F(DateTest, TextWithTReadsAsLocalDateAndTime) {
    struct Case {
        const char* text;
        std::optional<Date> date;
    } cases[] = {
        {"2014-12-12T08:05:09", local(2014, 12, 12, 8, 5, 9)},
        {"2014-12-12 08:05:09", local(2014, 12, 12, 8, 5, 9)},
        {"2014-12-12T08:05", std::nullopt},
        {"2014-12-12", std::nullopt},
        {"2014-13-12T08:05:09", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(NSStringCategory::toDateWithTdate(c.text), c.date) << c.text;
}

TEST_F(DateTest, ArithmeticAndPredicates) {
    const Date d = local(2026, 3, 18, 10, 0);
    EXPECT_EQ(NSDateCategory::dateByAddingDays(d, 2), local(2026, 3, 20, 10, 0));
    // Eleven hours back from 10:00 crosses midnight into the previous day.
    EXPECT_EQ(NSDateCategory::dateBySubtractingHours(d, 11), local(2026, 3, 17, 23, 0));
    EXPECT_EQ(NSDateCategory::dateByAddingMinutes(d, 90), local(2026, 3, 18, 11, 30));
    // The smallest count goes back as far as it says (forward, since it is negative).
    constexpr int64_t kSmallest = std::numeric_limits<int64_t>::min();
    // The minimum int64_t has no positive counterpart in that type, so subtracting by plain
    // negation would overflow. The first three calls start from d and the last three from the
    // clock's now.
    for (Date later :
         {NSDateCategory::dateBySubtractingDays(d, kSmallest), NSDateCategory::dateBySubtractingHours(d, kSmallest),
          NSDateCategory::dateBySubtractingMinutes(d, kSmallest), NSDateCategory::dateWithDaysBeforeNow(kSmallest),
          NSDateCategory::dateWithHoursBeforeNow(kSmallest), NSDateCategory::dateWithMinutesBeforeNow(kSmallest)}) {
        EXPECT_GT(later, d);
    }
    EXPECT_EQ(NSDateCategory::dateAtStartOfDay(d), local(2026, 3, 18));
    // Differences are cut to whole units: 2 h 1 min gives 2, 59 min 59 s gives 59, and 7 days 23
    // hours gives 7.
    EXPECT_EQ(NSDateCategory::hoursAfterDate(d, local(2026, 3, 18, 7, 59)), 2);
    EXPECT_EQ(NSDateCategory::minutesBeforeDate(d, local(2026, 3, 18, 10, 59, 59)), 59);
    EXPECT_EQ(NSDateCategory::daysAfterDate(d, local(2026, 3, 10, 11, 0)), 7);
    EXPECT_EQ(NSDateCategory::distanceInDaysToDate(d, local(2026, 3, 28, 10, 0)), 10);
    // February 2026 has no 31st, so the day is clamped to the month's last.
    EXPECT_EQ(NSDateExtension::addComponentWithMonth(local(2026, 1, 31), 1), local(2026, 2, 28));
    // The sign is that of the second date minus the first: 15 − 18 = −3.
    EXPECT_EQ(NSDateExtension::compareDaysWithDateObject(d, local(2026, 3, 15, 10, 0)), -3);
    // 15:30 is exactly halfway and rounds up.
    EXPECT_EQ(NSDateCategory::nearestHour(), 16);
    // Weekdays count from Sunday as 1, so Wednesday is 4. The 18th is the third Wednesday of the
    // month, after the 4th and the 11th.
    EXPECT_EQ(NSDateCategory::weekday(d), 4);
    EXPECT_EQ(NSDateCategory::nthWeekday(d), 3);

    // Saturday the 21st is in the current week and Monday the 23rd is not. March 2027 is not "this
    // month", because the year has to match too. Today at 01:00 is not in the future, since now is
    // 15:30.
    struct Case {
        Date date;
        bool today, tomorrow, yesterday, thisWeek, thisMonth, nextYear, lastYear, weekend, future;
    } cases[] = {
        {local(2026, 3, 18, 1, 0), true, false, false, true, true, false, false, false, false},
        {local(2026, 3, 19, 1, 0), false, true, false, true, true, false, false, false, true},
        {local(2026, 3, 17, 23, 0), false, false, true, true, true, false, false, false, false},
        {local(2026, 3, 21, 9, 0), false, false, false, true, true, false, false, true, true},
        {local(2026, 3, 23, 9, 0), false, false, false, false, true, false, false, false, true},
        {local(2027, 3, 18, 9, 0), false, false, false, false, false, true, false, false, true},
        {local(2025, 3, 18, 9, 0), false, false, false, false, false, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NSDateCategory::NowString() + " vs " + NSDateCategory::toString(c.date, "yyyy-MM-dd HH:mm"));
        EXPECT_EQ(NSDateCategory::isToday(c.date), c.today);
        EXPECT_EQ(NSDateCategory::isTomorrow(c.date), c.tomorrow);
        EXPECT_EQ(NSDateCategory::isYesterday(c.date), c.yesterday);
        EXPECT_EQ(NSDateCategory::isThisWeek(c.date), c.thisWeek);
        EXPECT_EQ(NSDateCategory::isThisMonth(c.date), c.thisMonth);
        EXPECT_EQ(NSDateCategory::isNextYear(c.date), c.nextYear);
        EXPECT_EQ(NSDateCategory::isLastYear(c.date), c.lastYear);
        EXPECT_EQ(NSDateCategory::isTypicallyWeekend(c.date), c.weekend);
        EXPECT_EQ(NSDateCategory::isInFuture(c.date), c.future);
    }
}

TEST_F(DateTest, OneSharedFormatter) {
    auto shared = NbDateFormatte::sharedNbDateFormatte();
    EXPECT_EQ(NbDateFormatte::allocWithZone(), nullptr);
    EXPECT_EQ(NbDateFormatte::sharedNbDateFormatte(), shared);
    EXPECT_EQ(NSDateFormatterCategory::defaultDateFormatter(), shared);
    // This must come before the next call, which puts the pattern for code 3 on this same object.
    EXPECT_EQ(shared->pattern(), "yyyy-MM-dd HH:mm:ss");
    NSDateCategory::stringFromDate(now(), 3);
    EXPECT_EQ(shared->pattern(), "yyyy-MM-dd");  // the last pattern set stays
}
