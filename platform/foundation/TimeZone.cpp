/*
 * Looks up ICU time zones by identifier, keeps each one it finds, and works out which zone the
 * device is in. named() and utc() go through load(), which shares one Impl per identifier;
 * device() prefers the override, then the remembered detection, and only then asks hostZoneId().
 * The cache, the override and the detected zone share one mutex that is not recursive, so load()
 * must not be called while holding it.
 */
#include "platform/foundation/TimeZone.h"

#include <unicode/timezone.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/foundation/IcuSupport.h"
#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {

struct Zones {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const TimeZone::Impl>, std::less<>> byId;
    std::optional<TimeZone> deviceOverride;
    std::optional<TimeZone> detected;
};

Zones& zones() {
    static Zones* z = [] {
        auto* made = new Zones;  // lives as long as the process
        // Between test cases every shared instance is reset; the device zone
        // override goes with them and the host zone is looked up afresh.
        SharedInstances::registerReset([made] {
            std::lock_guard<std::mutex> lock(made->mutex);
            made->deviceOverride.reset();
            made->detected.reset();
        });
        return made;
    }();
    return *z;
}

std::shared_ptr<const TimeZone::Impl> load(std::string_view id) {
    auto& z = zones();
    std::lock_guard<std::mutex> lock(z.mutex);
    if (auto it = z.byId.find(id); it != z.byId.end()) return it->second;
    if (id.empty()) return nullptr;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
    // ICU answers an unrecognised identifier with its "unknown" zone rather than null, so both are
    // checked. Failures are not cached and are looked up again next time.
    if (!zone || *zone == icu::TimeZone::getUnknown()) return nullptr;
    auto impl = std::make_shared<TimeZone::Impl>();
    // The identifier is kept as asked for, so two aliases of one zone compare unequal.
    impl->id = std::string(id);
    impl->zone = std::move(zone);
    z.byId.emplace(std::string(id), impl);
    return impl;
}

std::string hostZoneId() {
    if (const char* tz = std::getenv("TZ")) {
        std::string_view id(tz);
        // ":Asia/Tokyo" is read as "Asia/Tokyo"; an identifier that load() rejects falls through
        // to the system's zone.
        if (!id.empty() && id.front() == ':') id.remove_prefix(1);
        if (id.empty()) return "UTC";  // POSIX: an empty TZ means UTC
        if (load(id)) return std::string(id);
    }
    std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    if (!host || *host == icu::TimeZone::getUnknown()) return "UTC";
    icu::UnicodeString id;
    host->getID(id);
    return icu_support::toUtf8(id);
}

}  // namespace

std::optional<TimeZone> TimeZone::named(std::string_view id) {
    auto impl = load(id);
    if (!impl) return std::nullopt;
    return TimeZone(std::move(impl));
}

TimeZone TimeZone::utc() {
    static const TimeZone zone = *named("UTC");
    return zone;
}

TimeZone TimeZone::device() {
    auto& z = zones();
    {
        std::lock_guard<std::mutex> lock(z.mutex);
        if (z.deviceOverride) return *z.deviceOverride;
        if (z.detected) return *z.detected;
    }
    // Detection runs unlocked because load() takes the mutex itself. Another thread may detect or
    // set an override meanwhile, so both are checked again below and the first detection stays.
    const TimeZone found = named(hostZoneId()).value_or(utc());
    std::lock_guard<std::mutex> lock(z.mutex);
    if (!z.detected) z.detected = found;
    return z.deviceOverride ? *z.deviceOverride : *z.detected;
}

void TimeZone::setDeviceForTesting(std::optional<TimeZone> zone) {
    auto& z = zones();
    std::lock_guard<std::mutex> lock(z.mutex);
    z.deviceOverride = std::move(zone);
}

const std::string& TimeZone::id() const {
    return impl_->id;
}

int64_t TimeZone::offsetMillis(Date at) const {
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0;
    int32_t dst = 0;
    // false marks the moment as UTC, not wall time. New York in July gives raw -18000000 and dst
    // 3600000, together -14400000.
    impl_->zone->getOffset(static_cast<UDate>(at.millisSince1970()), false, raw, dst, status);
    return U_SUCCESS(status) ? static_cast<int64_t>(raw) + dst : 0;
}

}  // namespace platform
