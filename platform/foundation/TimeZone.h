#pragma once
// Time zones by their identifiers ("Asia/Shanghai", "UTC", ...) and the
// device's zone. A TimeZone is a cheap, immutable, thread-safe value.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Date.h"

namespace platform {

class TimeZone {
public:
    // The zone with this identifier; nullopt when the identifier is unknown.
    static std::optional<TimeZone> named(std::string_view id);
    static TimeZone utc();
    // The zone of this device: the override set for tests, else the TZ
    // environment variable, else the system's zone; UTC when none is known.
    static TimeZone device();
    // Overrides the device zone (nullopt restores it). Reset between tests.
    static void setDeviceForTesting(std::optional<TimeZone> zone);

    const std::string& id() const;
    // Offset from UTC at the given moment, daylight saving included.
    int64_t offsetMillis(Date at) const;
    int64_t offsetSeconds(Date at) const { return offsetMillis(at) / 1000; }

    friend bool operator==(const TimeZone& a, const TimeZone& b) { return a.id() == b.id(); }

    struct Impl;
    const Impl& impl() const { return *impl_; }

private:
    explicit TimeZone(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<const Impl> impl_;
};

}  // namespace platform
