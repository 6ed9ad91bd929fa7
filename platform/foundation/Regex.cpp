/*
 * Compiles regular expressions with ICU and runs them over UTF-8 text. Compiling first looks in a
 * process-wide cache guarded by a mutex, so that equal pattern and option pairs normally share one
 * compiled object. A match call builds a short-lived matcher over its own UTF-16 copy of the text,
 * which is why concurrent calls share no matching state. Results are translated back into UTF-8
 * byte ranges through an offset table made together with that copy.
 */
#include "platform/foundation/Regex.h"

#include <unicode/regex.h>

#include <mutex>
#include <unordered_map>

#include "platform/foundation/IcuSupport.h"

namespace platform {

// Defined here so that the header needs no ICU types.
struct Regex::Pattern {
    std::unique_ptr<icu::RegexPattern> compiled;
};

namespace {

// Bits outside the four options are dropped here, yet they still count in the cache key.
uint32_t icuFlags(unsigned options) {
    uint32_t flags = 0;
    if (options & Regex::CaseInsensitive) flags |= UREGEX_CASE_INSENSITIVE;
    if (options & Regex::Multiline) flags |= UREGEX_MULTILINE;
    if (options & Regex::DotAll) flags |= UREGEX_DOTALL;
    if (options & Regex::Comments) flags |= UREGEX_COMMENTS;
    return flags;
}

// Compiled patterns are immutable and shareable; the same pattern is
// compiled once per process (patterns come from code, so the set is small).
class PatternCache {
public:
    std::shared_ptr<const Regex::Pattern> find(const std::string& key) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : it->second;
    }
    void add(std::string key, std::shared_ptr<const Regex::Pattern> pattern) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Emptying the cache at 512 entries bounds its memory. A live Regex is unaffected, since
        // it shares ownership of its pattern.
        if (entries_.size() >= 512) entries_.clear();
        // If two threads compiled the same key at once, emplace keeps the first entry; the second
        // thread goes on using its own equal copy.
        entries_.emplace(std::move(key), std::move(pattern));
    }

private:
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const Regex::Pattern>> entries_;
};

PatternCache& patternCache() {
    static PatternCache cache;
    return cache;
}

// A matcher over one input; owns the UTF-16 copy it matches against.
struct Search {
    // Must stay declared before the matcher: ICU's matcher refers to this text without copying it,
    // so the text has to be built first and destroyed last. Moving a Search would break that
    // reference.
    icu_support::Utf16Map map;
    std::unique_ptr<icu::RegexMatcher> matcher;

    Search(const Regex::Pattern& pattern, std::string_view text) : map(icu_support::mapUtf16(text)) {
        UErrorCode status = U_ZERO_ERROR;
        matcher.reset(pattern.compiled->matcher(map.text, status));
        if (U_FAILURE(status)) matcher.reset();
    }

    // Call only after a successful find(). A group that took no part has start -1 and keeps its
    // default entry, so group numbers still match their indexes.
    RegexMatch current(std::string_view text) const {
        RegexMatch match;
        UErrorCode status = U_ZERO_ERROR;
        const int32_t groups = matcher->groupCount();
        match.groups.resize(static_cast<size_t>(groups) + 1);
        for (int32_t g = 0; g <= groups; ++g) {
            const int32_t start = matcher->start(g, status);
            const int32_t end = matcher->end(g, status);
            if (U_FAILURE(status) || start < 0 || end < start) continue;
            RegexGroup& group = match.groups[static_cast<size_t>(g)];
            group.matched = true;
            group.utf16 = {static_cast<size_t>(start), static_cast<size_t>(end - start)};
            const uint32_t byteStart = map.offsets[static_cast<size_t>(start)];
            // A match may end between the halves of a pair only if the pattern
            // asked for a lone surrogate; the byte range then covers the pair.
            uint32_t byteEnd = map.offsets[static_cast<size_t>(end)];
            // Both halves of a pair carry the same byte offset. For one 4-byte character the
            // offsets are 0, 0, 4: a match of units 0 to 1 first gets byteEnd 0, then 4 from the
            // next entry.
            if (end > start && end < map.text.length() && byteEnd == map.offsets[static_cast<size_t>(end) - 1]) {
                byteEnd = map.offsets[static_cast<size_t>(end) + 1];
            }
            group.bytes = {byteStart, byteEnd - byteStart};
            group.text = std::string(text.substr(byteStart, byteEnd - byteStart));
        }
        return match;
    }
};

}  // namespace

Regex Regex::compile(std::string_view pattern, unsigned options) {
    Regex regex;
    regex.source_ = std::string(pattern);
    // The number ends at the first colon, so options 3 with pattern "a:b" gives "3:a:b" and cannot
    // collide with another pair.
    std::string key = std::to_string(options);
    key.push_back(':');
    key.append(pattern);
    if (auto cached = patternCache().find(key)) {
        regex.pattern_ = std::move(cached);
        return regex;
    }
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(icu_support::toUnicode(pattern), icuFlags(options), where, status));
    if (U_FAILURE(status) || !compiled) {
        // Failures are not cached; a bad pattern is compiled again on each call.
        regex.error_ = icu_support::errorName(status) + " at offset " + std::to_string(where.offset);
        return regex;
    }
    auto made = std::make_shared<Pattern>(Pattern{std::move(compiled)});
    patternCache().add(std::move(key), made);
    regex.pattern_ = std::move(made);
    return regex;
}

bool Regex::matchesWhole(std::string_view text) const {
    if (!ok()) return false;
    Search search(*pattern_, text);
    UErrorCode status = U_ZERO_ERROR;
    return search.matcher && search.matcher->matches(status) && U_SUCCESS(status);
}

bool Regex::contains(std::string_view text) const {
    return firstMatch(text).has_value();
}

std::optional<RegexMatch> Regex::firstMatch(std::string_view text) const {
    if (!ok()) return std::nullopt;
    Search search(*pattern_, text);
    if (!search.matcher || !search.matcher->find()) return std::nullopt;
    return search.current(text);
}

// Empty matches count too, and ICU steps past them, so the loop ends: "a*" on "baa" gives an empty
// match at 0, "aa" at 1 and an empty match at 3.
std::vector<RegexMatch> Regex::findAll(std::string_view text) const {
    std::vector<RegexMatch> out;
    if (!ok()) return out;
    Search search(*pattern_, text);
    if (!search.matcher) return out;
    while (search.matcher->find()) out.push_back(search.current(text));
    return out;
}

std::string Regex::replaceAll(std::string_view text, std::string_view replacement) const {
    if (!ok()) return std::string(text);
    Search search(*pattern_, text);
    // Looking for a match first returns text without one byte for byte, with no round trip through
    // UTF-16.
    if (!search.matcher || !search.matcher->find()) return std::string(text);
    search.matcher->reset();
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString replaced = search.matcher->replaceAll(icu_support::toUnicode(replacement), status);
    // A template naming a group the pattern lacks, such as $2 with one group, ends up here.
    if (U_FAILURE(status)) return std::string(text);
    return icu_support::toUtf8(replaced);
}

bool Regex::fullMatch(std::string_view pattern, std::string_view text, unsigned options) {
    return compile(pattern, options).matchesWhole(text);
}

}  // namespace platform
