// Formatting and parsing many dates: the cached formatter against building
// one per call (the baseline, measured in the same run).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchTiming.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/TimestampText.h"

namespace date_format_bench {

using quv::bench::millisFor;

// Times passes over one list of 5,000 dates and prints ratios, where a figure below 1 is faster
// than its baseline. The pass that clears the cache is the baseline for the cached, parsing and
// regex passes, while the store's own formatter is the baseline for TimestampText. Sizes and parse
// results go into sink, whose printed checksum gives the measured calls a visible use.
QUV_BENCHMARK(date_format) {
    using platform::Date;
    using platform::DateFormatter;
    const auto zone = platform::TimeZone::named("Asia/Shanghai");
    const DateFormatter formatter("yyyy-MM-dd HH:mm:ss.SSS EEEE", "zh_CN", zone);
    std::vector<Date> dates;
    // A step is one hour less a millisecond, so the millisecond field varies as well: date 0 ends
    // in .000, date 1 in .999. The LL literals keep the product in 64 bits, since the last offset
    // is about 18 billion.
    for (int i = 0; i < 5000; ++i) dates.push_back(Date::fromMillis(1'700'000'000'000LL + i * 3'599'999LL));

    size_t sink = 0;
    const double uncached = millisFor([&] {
        for (const Date d : dates) {
            DateFormatter::clearCache();
            sink += formatter.format(d).size();
        }
    });
    const double cached = millisFor([&] {
        for (const Date d : dates) sink += formatter.format(d).size();
    });
    const double parsed = millisFor([&] {
        // The text is formatted inside the pass, so this time covers both directions; parsing
        // alone is roughly parsed minus cached.
        for (const Date d : dates) sink += formatter.parse(formatter.format(d)).has_value();
    });
    const DateFormatter store(platform::TimestampText::kPattern, "zh_CN", zone);
    std::vector<std::string> texts;
    // Written before the clock starts, so both parsing passes read the same strings and neither
    // pays for formatting.
    for (const Date d : dates) texts.push_back(store.format(d));
    const double storeFormat = millisFor([&] {
        for (const Date d : dates) sink += store.format(d).size();
    });
    const double storeParse = millisFor([&] {
        for (const auto& text : texts) sink += store.parse(text).has_value();
    });
    const double quickFormat = millisFor([&] {
        for (const Date d : dates) sink += platform::TimestampText::format(d, *zone).size();
    });
    const double quickParse = millisFor([&] {
        for (const auto& text : texts) sink += platform::TimestampText::parse(text, *zone).has_value();
    });
    const platform::Regex digits = platform::Regex::compile("[0-9]{1,20}");
    const double regexCached = millisFor([&] {
        // The time includes std::to_string. These values have 13 digits, within the pattern's 1 to
        // 20.
        for (const Date d : dates) sink += digits.matchesWhole(std::to_string(d.millisSince1970()));
    });

    std::printf("dates: %zu (checksum %zu)\n", dates.size(), sink);
    std::printf("format, new formatter per date (baseline): 1.00\n");
    std::printf("format, cached formatter:                  %.3f\n", cached / uncached);
    std::printf("format and parse back, cached:             %.3f\n", parsed / uncached);
    std::printf("whole-text regex match, compiled once:     %.3f\n", regexCached / uncached);
    std::printf("the store's date text, against its cached formatter (baseline 1.00 each):\n");
    std::printf("  written by hand:                         %.3f\n", quickFormat / storeFormat);
    std::printf("  read by hand:                            %.3f\n", quickParse / storeParse);
    return 0;
}

}  // namespace date_format_bench
