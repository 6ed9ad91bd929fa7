/*
 * Converts between moments and fixed-width timestamp text with integer arithmetic and a per-zone
 * table of offsets. offsetTableOf() builds the table on first use and keeps it in the zone's Impl;
 * format() finds the stretch holding the moment and adds its offset, while parse() tries the
 * offsets of nearby stretches and accepts a moment only when exactly one fits. Both hand over to
 * timestampFormatter() when the table is empty or the input is outside what the arithmetic covers.
 */
#include "platform/foundation/TimestampText.h"

#include <unicode/basictz.h>
#include <unicode/tztrans.h>

#include <algorithm>
#include <vector>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/IcuSupport.h"

namespace platform {

// The total offset of a zone on consecutive stretches of time: stretch i
// runs from starts[i] up to starts[i + 1] (the last up to `end`), all in
// milliseconds since 1970 UTC. Empty when the zone cannot list its changes.
struct ZoneOffsetTable {
    // Ascending and as long as offsets; neighbouring offsets differ.
    std::vector<int64_t> starts;
    std::vector<int64_t> offsets;
    int64_t end = 0;
};

namespace {

constexpr int64_t kTimestampDayMillis = 86'400'000;
// The years the quick path writes and reads; the table reaches a little
// beyond them so that every local time of those years finds its stretch.
constexpr int kTimestampFirstYear = 1901;
constexpr int kTimestampLastYear = 2099;
// Larger than any offset a zone has had (they stay within a day).
constexpr int64_t kTimestampOffsetReach = 30 * 3'600'000LL;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
constexpr int64_t timestampDaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so a leap day falls at the end of the year and one formula
    // gives the days before each month. 1970-01-01 becomes year 1969 with era 4, yoe 369, doy 306
    // and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct TimestampCivil {
    int64_t year;
    int month;
    int day;
};

// The inverse of timestampDaysFromCivil. Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp
// 10, which is January 1; the year then goes up by one to 1970, because January and February close
// the March-based year.
constexpr TimestampCivil timestampCivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2), month, day};
}

// The month must be 1 to 12, as it indexes the array; parse() checks that first in the same
// condition.
constexpr int timestampDaysInMonth(int64_t year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month != 2) return kDays[month - 1];
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 29 : 28;
}

// The margins exceed kTimestampOffsetReach: 1901-01-01 00:00 less 30 hours is 1900-12-30 18:00,
// and the last moment of 2099 plus 30 hours is still before 2100-01-03.
constexpr int64_t kTimestampTableStart = timestampDaysFromCivil(kTimestampFirstYear - 1, 12, 30) * kTimestampDayMillis;
constexpr int64_t kTimestampTableEnd = timestampDaysFromCivil(kTimestampLastYear + 1, 1, 3) * kTimestampDayMillis;

int64_t timestampOffsetAt(const icu::TimeZone& zone, int64_t millis) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0;
    int32_t dst = 0;
    zone.getOffset(static_cast<UDate>(millis), false, raw, dst, status);
    return U_SUCCESS(status) ? static_cast<int64_t>(raw) + dst : 0;
}

std::shared_ptr<const ZoneOffsetTable> makeOffsetTable(const icu::TimeZone& zone) {
    auto table = std::make_shared<ZoneOffsetTable>();
    const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(&zone);
    // Only a BasicTimeZone can list its transitions; the empty table sends callers to the
    // formatter.
    if (!basic) return table;
    table->end = kTimestampTableEnd;
    table->starts.push_back(kTimestampTableStart);
    table->offsets.push_back(timestampOffsetAt(zone, kTimestampTableStart));
    icu::TimeZoneTransition transition;
    UDate base = static_cast<UDate>(kTimestampTableStart);
    while (basic->getNextTransition(base, false, transition)) {
        const UDate when = transition.getTime();
        // A transition that does not move forward would loop forever, so it ends the list too.
        if (!(when > base) || when >= static_cast<UDate>(kTimestampTableEnd)) break;
        // Must come before the continue below, or a skipped transition would be found again
        // without end.
        base = when;
        const auto at = static_cast<int64_t>(when);
        const int64_t offset = timestampOffsetAt(zone, at);
        // A change of the zone's name or kind alone keeps the offset.
        if (offset == table->offsets.back()) continue;
        table->starts.push_back(at);
        table->offsets.push_back(offset);
    }
    return table;
}

const ZoneOffsetTable& offsetTableOf(const TimeZone& zone) {
    const TimeZone::Impl& impl = zone.impl();
    // Runs once per Impl even with several threads. TimeZones of the same identifier share their
    // Impl, so they share the table, and the reference returned lives as long as that Impl.
    std::call_once(impl.offsetsOnce, [&impl] { impl.offsets = makeOffsetTable(*impl.zone); });
    return *impl.offsets;
}

DateFormatter timestampFormatter(const TimeZone& zone) {
    return DateFormatter(TimestampText::kPattern, DateFormatter::kDefaultLocale, zone);
}

// Fills from the right with leading zeros: 7 in width 3 gives "007". The value must not be
// negative, and digits beyond the width are dropped.
void putTimestampDigits(char* out, int64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// The value of `width` ASCII digits, or -1 when one of them is not a digit.
int64_t readTimestampDigits(std::string_view text, size_t at, int width) {
    int64_t value = 0;
    for (int i = 0; i < width; ++i) {
        // The caller has already checked that the text reaches at + width.
        const char c = text[at + static_cast<size_t>(i)];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

namespace TimestampText {

std::string format(Date date, const TimeZone& zone) {
    const int64_t millis = date.millisSince1970();
    const ZoneOffsetTable& table = offsetTableOf(zone);
    if (table.starts.empty() || millis < table.starts.front() || millis >= table.end) {
        return timestampFormatter(zone).format(date);
    }
    // upper_bound finds the first start after millis, so the stretch is the one before it. The
    // range check above keeps this from being -1.
    const auto stretch = std::upper_bound(table.starts.begin(), table.starts.end(), millis) - table.starts.begin() - 1;
    const int64_t local = millis + table.offsets[static_cast<size_t>(stretch)];
    // Rounds down for moments before 1970: local -1 gives day -1 and inDay 86399999, which is
    // 1969-12-31 23:59:59.999.
    const int64_t days = (local >= 0 ? local : local - (kTimestampDayMillis - 1)) / kTimestampDayMillis;
    int64_t inDay = local - days * kTimestampDayMillis;
    const TimestampCivil civil = timestampCivilFromDays(days);
    if (civil.year < kTimestampFirstYear - 1 || civil.year > kTimestampLastYear + 1) {
        return timestampFormatter(zone).format(date);
    }
    std::string text = "0000-00-00 00:00:00.000";
    putTimestampDigits(&text[0], civil.year, 4);
    putTimestampDigits(&text[5], civil.month, 2);
    putTimestampDigits(&text[8], civil.day, 2);
    // Fields are peeled off from the smallest up, so the order matters: 45296789 gives 789, then
    // 45296 gives second 56, then 754 gives minute 34 and hour 12.
    putTimestampDigits(&text[20], inDay % 1000, 3);
    inDay /= 1000;
    putTimestampDigits(&text[17], inDay % 60, 2);
    inDay /= 60;
    putTimestampDigits(&text[14], inDay % 60, 2);
    putTimestampDigits(&text[11], inDay / 60, 2);
    return text;
}

std::optional<Date> parse(std::string_view text, const TimeZone& zone) {
    const auto slow = [&] { return timestampFormatter(zone).parse(text); };
    // The length is tested first, which makes the indexing here and in the digit reads valid.
    if (text.size() != 23 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':' || text[19] != '.') {
        return slow();
    }
    const int64_t year = readTimestampDigits(text, 0, 4);
    const int64_t month = readTimestampDigits(text, 5, 2);
    const int64_t day = readTimestampDigits(text, 8, 2);
    const int64_t hour = readTimestampDigits(text, 11, 2);
    const int64_t minute = readTimestampDigits(text, 14, 2);
    const int64_t second = readTimestampDigits(text, 17, 2);
    const int64_t millis = readTimestampDigits(text, 20, 3);
    // A field with a non-digit was read as -1 and fails its lower bound here.
    if (year < kTimestampFirstYear || year > kTimestampLastYear || month < 1 || month > 12 || day < 1 ||
        day > timestampDaysInMonth(year, static_cast<int>(month)) || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59 || millis < 0) {
        return slow();
    }
    const ZoneOffsetTable& table = offsetTableOf(zone);
    if (table.starts.empty()) return slow();
    const int64_t local = timestampDaysFromCivil(year, month, day) * kTimestampDayMillis +
                          ((hour * 60 + minute) * 60 + second) * 1000 + millis;
    // Every stretch that could hold the moment; the wall time names exactly
    // one moment unless the clocks skip it or pass it twice.
    auto first = std::upper_bound(table.starts.begin(), table.starts.end(), local - kTimestampOffsetReach);
    // Steps back to the stretch already running 30 hours before the wall time, the earliest that
    // could hold the moment.
    if (first != table.starts.begin()) --first;
    int found = 0;
    int64_t moment = 0;
    for (auto i = static_cast<size_t>(first - table.starts.begin());
         i < table.starts.size() && table.starts[i] <= local + kTimestampOffsetReach; ++i) {
        // Each offset proposes a moment, which counts only inside its own stretch. In New York on
        // 2024-11-03 the clocks change at 06:00 UTC: 01:30 gives 05:30 with -4 hours and 06:30
        // with -5 hours, both valid, so found is 2. On 2024-03-10 at 02:30 neither fits the change
        // at 07:00 UTC, so found is 0.
        const int64_t candidate = local - table.offsets[i];
        const int64_t stretchEnd = i + 1 < table.starts.size() ? table.starts[i + 1] : table.end;
        if (candidate >= table.starts[i] && candidate < stretchEnd) {
            ++found;
            moment = candidate;
        }
    }
    if (found != 1) return slow();
    return Date::fromMillis(moment);
}

}  // namespace TimestampText

}  // namespace platform
