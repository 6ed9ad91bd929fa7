#pragma once
// The one date conversion of every model: text "yyyy-MM-dd HH:mm:ss.SSS" in
// the device's time zone, or milliseconds since 1970 (a negative number or one
// past the far future is no date, 0 is 1970-01-01 00:00:00 UTC).
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"

namespace quv::ModelDates {

constexpr const char* kDatePattern = "yyyy-MM-dd HH:mm:ss.SSS";

// The date a JSON value gives. `convertible` is false for a value that is
// neither a text nor a number (the model then fails); a text that does not
// match the pattern exactly gives no date.
std::optional<platform::Date> dateFromJson(const nlohmann::json& value, bool* convertible = nullptr);
// The date of a reply's milliseconds since 1970: a finite number from 0 up to
// the far future (platform::Date::distantFuture); any other value (a text, a
// negative or huge number, NaN) gives none. Every millisecond value a reply
// carries is read through here.
std::optional<platform::Date> dateFromMillis(const nlohmann::json& value);
// Text in the pattern; null for no date.
nlohmann::json jsonFromDate(const std::optional<platform::Date>& date);
std::string textFromDate(platform::Date date);
std::optional<platform::Date> dateFromText(std::string_view text);

}  // namespace quv::ModelDates
