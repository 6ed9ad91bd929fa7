#pragma once
// The one fixed date text of the store, "yyyy-MM-dd HH:mm:ss.SSS" in a time
// zone, written and read without building a formatter: the zone's offsets
// from 1900 to 2100 are looked up once per zone and kept, and the digits are
// written and read by hand. The results are those of a DateFormatter with the
// same pattern and zone (default locale); whatever the quick path does not
// cover exactly (dates outside those years, a wall time that a change of the
// clocks skips or repeats, text that is not 23 well-formed characters, fields
// out of range) is handed to that formatter, so it decides those cases.
// Thread-safe.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"

namespace platform::TimestampText {

constexpr const char* kPattern = "yyyy-MM-dd HH:mm:ss.SSS";

std::string format(Date date, const TimeZone& zone);
// Strict, as DateFormatter::parse: the whole text, every field valid.
std::optional<Date> parse(std::string_view text, const TimeZone& zone);

// The same in the device's zone.
inline std::string format(Date date) {
    return format(date, TimeZone::device());
}
inline std::optional<Date> parse(std::string_view text) {
    return parse(text, TimeZone::device());
}

}  // namespace platform::TimestampText
