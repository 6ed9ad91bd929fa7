/*
 * Formats and parses dates through ICU formatters kept in one process-wide cache. Both format and
 * parse fetch the entry for their pattern, locale and zone, then hold that entry's lock while ICU
 * works. The cache's own lock covers only its map and is released before an entry is locked, so a
 * slow format never blocks lookups. Pattern generators for skeletons sit in a separate map under a
 * separate lock.
 */
#include "platform/foundation/DateFormatter.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>

#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/foundation/IcuSupport.h"

namespace platform {
namespace {

// One ICU formatter per (pattern, locale, zone). ICU formatters are not safe
// to share between threads, so each carries its own lock.
struct CachedFormat {
    std::mutex mutex;
    std::unique_ptr<icu::SimpleDateFormat> format;  // null when the pattern or locale is unusable
};

class FormatCache {
public:
    std::shared_ptr<CachedFormat> get(const std::string& pattern, const std::string& locale, const TimeZone& zone) {
        // The separator keeps neighbouring parts apart: without it, pattern "a" with locale "bc"
        // and pattern "ab" with locale "c" would share a key.
        std::string key;
        key.reserve(pattern.size() + locale.size() + zone.id().size() + 2);
        key.append(pattern).push_back('\x1f');
        key.append(locale).push_back('\x1f');
        key.append(zone.id());
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (auto it = entries_.find(key); it != entries_.end()) return it->second;
        }
        // Built without the lock, so two threads missing the same key may both build an entry.
        auto made = make(pattern, locale, zone);
        std::lock_guard<std::mutex> lock(mutex_);
        // Patterns come from code, so the set is small; a runaway caller
        // only costs a rebuild.
        if (entries_.size() >= kMaxEntries) entries_.clear();
        // If another thread has added the key meanwhile, emplace keeps that entry and this one is
        // dropped, so both callers share one formatter and its lock.
        return entries_.emplace(std::move(key), std::move(made)).first->second;
    }

    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.clear();
    }

private:
    static constexpr size_t kMaxEntries = 512;

    static std::shared_ptr<CachedFormat> make(const std::string& pattern, const std::string& locale,
                                              const TimeZone& zone) {
        auto entry = std::make_shared<CachedFormat>();
        UErrorCode status = U_ZERO_ERROR;
        auto format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern),
                                                              icu_support::makeLocale(locale), status);
        // A failed build still returns an entry, with a null format. It is cached too, so a bad
        // pattern is not retried at each call.
        if (U_FAILURE(status)) return entry;
        format->setTimeZone(icu_support::icuZone(zone));
        format->setLenient(false);
        entry->format = std::move(format);
        return entry;
    }

    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<CachedFormat>> entries_;
};

FormatCache& formatCache() {
    static FormatCache cache;
    return cache;
}

}  // namespace

std::string DateFormatter::format(Date date) const {
    auto entry = formatCache().get(pattern_, locale_, effectiveTimeZone());
    std::lock_guard<std::mutex> lock(entry->mutex);
    if (!entry->format) return {};
    icu::UnicodeString out;
    entry->format->format(static_cast<UDate>(date.millisSince1970()), out);
    return icu_support::toUtf8(out);
}

std::optional<Date> DateFormatter::parse(std::string_view text) const {
    if (text.empty()) return std::nullopt;
    const icu::UnicodeString input = icu_support::toUnicode(text);
    auto entry = formatCache().get(pattern_, locale_, effectiveTimeZone());
    std::lock_guard<std::mutex> lock(entry->mutex);
    if (!entry->format) return std::nullopt;
    icu::ParsePosition position(0);
    const UDate parsed = entry->format->parse(input, position);
    // ICU stops quietly at text the pattern does not cover, so the end position is checked as
    // well: "2024-01-02x" against "yyyy-MM-dd" stops at 10 of 11 and is refused.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    return Date::fromMillis(static_cast<int64_t>(parsed));
}

std::string DateFormatter::bestPattern(std::string_view skeleton, std::string_view locale) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<icu::DateTimePatternGenerator>, std::less<>> generators;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = generators.find(locale);
    if (it == generators.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> made(
            icu::DateTimePatternGenerator::createInstance(icu_support::makeLocale(locale), status));
        // A null generator is stored for a locale that failed, and later calls return an empty
        // pattern at once.
        if (U_FAILURE(status)) made.reset();
        it = generators.emplace(std::string(locale), std::move(made)).first;
    }
    if (!it->second) return {};
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString pattern = it->second->getBestPattern(icu_support::toUnicode(skeleton), status);
    return U_SUCCESS(status) ? icu_support::toUtf8(pattern) : std::string();
}

bool DateFormatter::uses12HourClock(std::string_view locale) {
    // In a pattern "a" is the AM/PM field: "ah时" means a 12-hour clock, "H时" does not.
    return bestPattern("j", locale).find('a') != std::string::npos;
}

void DateFormatter::clearCache() {
    // Calls already under way hold their entry by shared_ptr and finish normally. The generators
    // of bestPattern stay.
    formatCache().clear();
}

}  // namespace platform
