#pragma once
// Formats and parses dates with Unicode date patterns ("yyyy-MM-dd HH:mm:ss.SSS",
// "YYYY", "a", "EEEE", "MM月dd日", ...) in a locale (default "zh_CN") and a time
// zone (default: the device zone at the moment of use). The underlying
// formatters are cached per pattern, locale and zone, so creating many
// DateFormatter values and formatting many dates is cheap. A DateFormatter
// value may be used from one thread at a time; distinct values may be used
// concurrently.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"

namespace platform {

class DateFormatter {
public:
    static constexpr const char* kDefaultLocale = "zh_CN";

    DateFormatter() = default;
    explicit DateFormatter(std::string pattern, std::string locale = kDefaultLocale,
                           std::optional<TimeZone> zone = std::nullopt)
        : pattern_(std::move(pattern)), locale_(std::move(locale)), zone_(std::move(zone)) {}

    const std::string& pattern() const { return pattern_; }
    void setPattern(std::string pattern) { pattern_ = std::move(pattern); }
    const std::string& locale() const { return locale_; }
    void setLocale(std::string locale) { locale_ = std::move(locale); }
    // nullopt: the device zone, looked up each time.
    const std::optional<TimeZone>& timeZone() const { return zone_; }
    void setTimeZone(std::optional<TimeZone> zone) { zone_ = std::move(zone); }
    TimeZone effectiveTimeZone() const { return zone_ ? *zone_ : TimeZone::device(); }

    std::string format(Date date) const;
    // Strict parse: the whole text must match the pattern and every field
    // must be valid (no "2024-02-30"). Fields missing from the pattern take
    // their values from 1970-01-01 00:00:00.000 in the zone.
    std::optional<Date> parse(std::string_view text) const;

    // The locale's best pattern for a skeleton ("j" gives the preferred hour
    // field, e.g. "H时" or "ah时"); empty for a bad skeleton.
    static std::string bestPattern(std::string_view skeleton, std::string_view locale = kDefaultLocale);
    // Whether the locale's preferred clock is the 12-hour one.
    static bool uses12HourClock(std::string_view locale = kDefaultLocale);

    // Forgets the cached formatters (they are rebuilt on demand).
    static void clearCache();

private:
    std::string pattern_;
    std::string locale_ = kDefaultLocale;
    std::optional<TimeZone> zone_;
};

}  // namespace platform
