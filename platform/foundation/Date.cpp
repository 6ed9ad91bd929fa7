/*
 * Converts seconds to millisecond dates held within fixed limits, and shifts dates through that
 * same conversion.
 */
#include "platform/foundation/Date.h"

#include <cmath>

namespace platform {

Date Date::now() {
    return Date(Clock::nowMillis());
}

Date Date::fromSeconds(double seconds) {
    if (std::isnan(seconds)) return distantPast();
    const double millis = std::round(seconds * 1000.0);
    // The limits are tested on the double, since casting an out-of-range double to int64_t is
    // undefined.
    if (millis <= static_cast<double>(distantPast().millis_)) return distantPast();
    if (millis >= static_cast<double>(distantFuture().millis_)) return distantFuture();
    return Date(static_cast<int64_t>(millis));
}

Date Date::addingSeconds(double seconds) const {
    return *this + (fromSeconds(seconds) - Date());
}

}  // namespace platform
