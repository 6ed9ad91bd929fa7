#pragma once
// A moment in time with millisecond precision: milliseconds since
// 1970-01-01 00:00:00 UTC. A plain value; calendars and zones interpret it
// (Calendar.h), formatters turn it into text (DateFormatter.h).
#include <chrono>
#include <compare>
#include <cstdint>

#include "platform/foundation/Clock.h"

namespace platform {

class Date {
public:
    // The reference moment, 1970-01-01 00:00:00 UTC.
    constexpr Date() = default;

    // Now by the process clock (a virtual clock in tests).
    static Date now();
    static constexpr Date fromMillis(int64_t millis) { return Date(millis); }
    // Seconds since 1970, rounded to the nearest millisecond. Values beyond
    // the representable range (and NaN) end at distantPast / distantFuture.
    static Date fromSeconds(double seconds);
    static constexpr Date fromTimePoint(TimePoint t) { return Date(t.time_since_epoch().count()); }

    // 0001-01-01 and 4001-01-01, 00:00 UTC: earlier / later than any real date.
    static constexpr Date distantPast() { return Date(-62135596800000LL); }
    static constexpr Date distantFuture() { return Date(64092211200000LL); }

    constexpr int64_t millisSince1970() const { return millis_; }
    constexpr double secondsSince1970() const { return static_cast<double>(millis_) / 1000.0; }
    constexpr TimePoint timePoint() const { return TimePoint(Duration(millis_)); }

    // Seconds from `other` to this date (negative when this one is earlier).
    constexpr double timeIntervalSince(Date other) const {
        return static_cast<double>(millis_ - other.millis_) / 1000.0;
    }
    // This date moved by a number of seconds (rounded to milliseconds).
    Date addingSeconds(double seconds) const;

    constexpr Date& operator+=(Duration d) {
        millis_ += d.count();
        return *this;
    }
    constexpr Date& operator-=(Duration d) {
        millis_ -= d.count();
        return *this;
    }
    friend constexpr Date operator+(Date a, Duration d) { return a += d; }
    friend constexpr Date operator+(Duration d, Date a) { return a += d; }
    friend constexpr Date operator-(Date a, Duration d) { return a -= d; }
    friend constexpr Duration operator-(Date a, Date b) { return Duration(a.millis_ - b.millis_); }

    friend constexpr bool operator==(Date, Date) = default;
    friend constexpr std::strong_ordering operator<=>(Date, Date) = default;

private:
    constexpr explicit Date(int64_t millis) : millis_(millis) {}
    int64_t millis_ = 0;
};

}  // namespace platform
