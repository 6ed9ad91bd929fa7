// The store's fixed date text against a formatter of the same pattern: the
// same text for every moment and the same moment (or none) for every text,
// in zones with and without summer time, around every change of their clocks,
// on leap days, in the far past and future and for malformed text.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/TimestampText.h"

namespace {

using platform::Date;
using platform::DateFormatter;
using platform::TimeZone;
namespace TimestampText = platform::TimestampText;

// Zones with fixed offsets, whole-hour and half-hour summer time, summer time
// that starts at midnight, a skipped day and an offset of 45 minutes.
const char* const kTimestampZones[] = {
    "Asia/Shanghai",     "UTC",          "America/New_York", "Europe/London",    "Asia/Kolkata",  "Australia/Lord_Howe",
    "America/Sao_Paulo", "Pacific/Apia", "Asia/Kathmandu",   "America/St_Johns", "Europe/Dublin", "Pacific/Chatham"};

TimeZone timestampZone(const char* id) {
    auto zone = TimeZone::named(id);
    EXPECT_TRUE(zone.has_value()) << id;
    return zone.value_or(TimeZone::utc());
}

DateFormatter timestampReference(const TimeZone& zone) {
    return DateFormatter(TimestampText::kPattern, DateFormatter::kDefaultLocale, zone);
}

int64_t timestampMillisOf(std::chrono::sys_days day) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(day.time_since_epoch()).count();
}

// The moments to compare in one zone: a stride through 1899 to 2101 and
// both sides of every change of the zone's offset in those years.
std::vector<int64_t> timestampMomentsOf(const TimeZone& zone) {
    using namespace std::chrono;
    const int64_t from = timestampMillisOf(sys_days(year(1899) / January / 1));
    const int64_t to = timestampMillisOf(sys_days(year(2101) / December / 31));
    std::vector<int64_t> moments;
    constexpr int64_t kStride = 86'400'000LL * 9 + 7 * 3'600'000LL + 1'234'567;  // every hour and weekday in turn
    for (int64_t t = from; t < to; t += kStride) moments.push_back(t);
    int64_t previous = zone.offsetMillis(Date::fromMillis(from));
    for (int64_t t = from; t < to; t += 3'600'000LL * 6) {
        const int64_t offset = zone.offsetMillis(Date::fromMillis(t));
        if (offset == previous) continue;
        previous = offset;
        // Find the millisecond of the change inside the last six hours.
        int64_t lo = t - 3'600'000LL * 6;
        int64_t hi = t;
        while (hi - lo > 1) {
            const int64_t mid = lo + (hi - lo) / 2;
            (zone.offsetMillis(Date::fromMillis(mid)) == offset ? hi : lo) = mid;
        }
        for (int64_t around : {-7'200'001LL, -3'600'000LL, -1'800'000LL, -1LL, 0LL, 1LL, 1'799'999LL, 3'600'000LL,
                               5'400'000LL, 86'400'000LL}) {
            moments.push_back(hi + around);
        }
    }
    return moments;
}

class TimestampTextTest : public ::testing::Test {
protected:
    void TearDown() override { platform::SharedInstances::resetAll(); }
};

TEST_F(TimestampTextTest, WritesAndReadsEveryMomentAsTheFormatterDoes) {
    for (const char* id : kTimestampZones) {
        const TimeZone zone = timestampZone(id);
        const DateFormatter reference = timestampReference(zone);
        size_t compared = 0;
        for (const int64_t t : timestampMomentsOf(zone)) {
            const Date date = Date::fromMillis(t);
            const std::string text = TimestampText::format(date, zone);
            ASSERT_EQ(text, reference.format(date)) << id << " at " << t;
            const auto back = TimestampText::parse(text, zone);
            ASSERT_EQ(back, reference.parse(text)) << id << " reading " << text;
            // The text names this moment, or the other one of a repeated hour.
            ASSERT_TRUE(back.has_value()) << id << " " << text;
            ASSERT_EQ(TimestampText::format(*back, zone), text) << id;
            ++compared;
        }
        EXPECT_GT(compared, 7'000u) << id;
    }
}

TEST_F(TimestampTextTest, ReadsTextsAsTheFormatterDoes) {
    using namespace std::chrono;
    struct Case {
        const char* zone;
        const char* text;
        // The moment, when the case knows it independently (0 when it leaves
        // the answer to the reference alone).
        int64_t millis = 0;
        bool valid = true;
    };
    const int64_t leapDay2024 = timestampMillisOf(sys_days(year(2024) / February / 29));
    const int64_t leapDay2000 = timestampMillisOf(sys_days(year(2000) / February / 29));
    const Case cases[] = {
        {.zone = "Asia/Shanghai",
         .text = "2024-02-29 23:59:59.999",
         .millis = leapDay2024 + 86'399'999 - 8 * 3'600'000},
        {.zone = "UTC", .text = "2000-02-29 00:00:00.000", .millis = leapDay2000},
        {.zone = "Asia/Kathmandu", .text = "2000-02-29 05:45:00.001", .millis = leapDay2000 + 1},
        {.zone = "Asia/Shanghai", .text = "1988-07-01 12:00:00.000"},  // summer time of those years
        {.zone = "Asia/Shanghai", .text = "1901-01-01 00:00:00.000"},
        {.zone = "Asia/Shanghai", .text = "2099-12-31 23:59:59.999"},
        {.zone = "America/New_York", .text = "2024-03-10 02:30:00.000"},  // skipped by the clocks
        {.zone = "America/New_York", .text = "2024-11-03 01:30:00.000"},  // passed twice
        {.zone = "America/Sao_Paulo", .text = "2018-11-04 00:30:00.000"},
        {.zone = "Australia/Lord_Howe", .text = "2024-04-07 01:45:00.000"},
        {.zone = "Pacific/Apia", .text = "2011-12-30 12:00:00.000"},  // a day the island skipped
        {.zone = "UTC", .text = "0001-01-01 00:00:00.000"},
        {.zone = "Asia/Shanghai", .text = "1582-10-10 08:00:00.000"},
        {.zone = "Asia/Shanghai", .text = "1899-12-31 23:59:59.999"},
        {.zone = "Asia/Shanghai", .text = "2100-03-01 00:00:00.000"},
        {.zone = "Asia/Shanghai", .text = "3999-12-31 23:59:59.999"},
        {.zone = "UTC", .text = "9999-12-31 23:59:59.999"},
        {.zone = "Asia/Shanghai", .text = "1900-02-29 00:00:00.000", .valid = false},
        {.zone = "Asia/Shanghai", .text = "2023-02-29 00:00:00.000", .valid = false},
        {.zone = "Asia/Shanghai", .text = "2024-04-31 10:00:00.000", .valid = false},
        {.zone = "Asia/Shanghai", .text = "2024-13-01 10:00:00.000", .valid = false},
        {.zone = "Asia/Shanghai", .text = "2024-00-10 10:00:00.000", .valid = false},
        {.zone = "Asia/Shanghai", .text = "2024-01-00 10:00:00.000", .valid = false},
        {.zone = "Asia/Shanghai", .text = "2024-01-10 24:00:00.000", .valid = false},
        {.zone = "Asia/Shanghai", .text = "2024-01-10 10:60:00.000", .valid = false},
        {.zone = "Asia/Shanghai", .text = "2024-01-10 10:00:60.000", .valid = false},
        {.zone = "Asia/Shanghai", .text = "", .valid = false},
        {.zone = "Asia/Shanghai", .text = "2024-01-10", .valid = false},
        {.zone = "Asia/Shanghai", .text = "2024-01-10 10:00:00", .valid = false},
        {.zone = "Asia/Shanghai", .text = "2024-01-10T10:00:00.000", .valid = false},
        {.zone = "Asia/Shanghai", .text = "2024/01/10 10:00:00.000", .valid = false},
        {.zone = "Asia/Shanghai", .text = "2024-01-10 10:00:00.000Z", .valid = false},
        {.zone = "Asia/Shanghai", .text = " 2024-01-10 10:00:00.000"},  // the formatter skips the space
        {.zone = "Asia/Shanghai", .text = "2024-01-1a 10:00:00.000", .valid = false},
        {.zone = "Asia/Shanghai", .text = "2024-01-10 10:00:00.00x", .valid = false},
        {.zone = "Asia/Shanghai", .text = "２０２４-01-10 10:00:00.000"},  // and reads wide digits
        {.zone = "Asia/Shanghai", .text = "1710000000000", .valid = false},
    };
    for (const Case& c : cases) {
        const TimeZone zone = timestampZone(c.zone);
        const auto read = TimestampText::parse(c.text, zone);
        EXPECT_EQ(read, timestampReference(zone).parse(c.text)) << c.zone << " \"" << c.text << "\"";
        if (c.millis != 0) {
            EXPECT_EQ(read, Date::fromMillis(c.millis)) << c.text;
        }
        if (!c.valid) {
            EXPECT_FALSE(read.has_value()) << c.text;
        } else if (read) {
            EXPECT_EQ(TimestampText::format(*read, zone), timestampReference(zone).format(*read)) << c.text;
        }
    }
}

TEST_F(TimestampTextTest, WritesTheFarPastAndFutureAndFollowsTheDeviceZone) {
    const Date moments[] = {Date::distantPast(), Date::distantFuture(), Date::fromMillis(-1),
                            Date::fromMillis(-62'000'000'000'000LL), Date::fromMillis(32'503'680'000'000LL)};
    for (const char* id : {"Asia/Shanghai", "America/New_York", "UTC"}) {
        const TimeZone zone = timestampZone(id);
        for (const Date date : moments) {
            EXPECT_EQ(TimestampText::format(date, zone), timestampReference(zone).format(date)) << id;
        }
    }
    const Date moment = Date::fromMillis(1'720'000'000'123LL);
    for (const char* id : {"America/New_York", "Asia/Shanghai"}) {
        TimeZone::setDeviceForTesting(timestampZone(id));
        EXPECT_EQ(TimestampText::format(moment), DateFormatter(TimestampText::kPattern).format(moment)) << id;
        EXPECT_EQ(TimestampText::parse(TimestampText::format(moment)), moment) << id;
    }
}

}  // namespace
