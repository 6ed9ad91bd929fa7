#pragma once
// Internal to the platform's .cpp files: the bridge between UTF-8 texts and
// ICU. Never include this from a public header.
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/TimeZone.h"

namespace platform {

struct ZoneOffsetTable;

struct TimeZone::Impl {
    std::string id;
    std::unique_ptr<icu::TimeZone> zone;
    // The zone's offsets over the years the store's date text reads quickly,
    // made on first use (TimestampText.cpp).
    mutable std::once_flag offsetsOnce;
    mutable std::shared_ptr<const ZoneOffsetTable> offsets;
};

}  // namespace platform

namespace platform::icu_support {

// UTF-8 to UTF-16. Each ill-formed sequence (its maximal subpart) becomes one
// U+FFFD, the same rule every text helper uses for offsets.
icu::UnicodeString toUnicode(std::string_view utf8);
std::string toUtf8(const icu::UnicodeString& text);

// A UTF-16 copy of a UTF-8 text with the byte offset of every code unit
// (offsets.size() == text.length() + 1; the last is the text's size). The
// second unit of a surrogate pair maps to the start of its code point.
struct Utf16Map {
    icu::UnicodeString text;
    std::vector<uint32_t> offsets;
};
Utf16Map mapUtf16(std::string_view utf8);

inline const icu::TimeZone& icuZone(const TimeZone& zone) {
    return *zone.impl().zone;
}
icu::Locale makeLocale(std::string_view id);
// "U_ILLEGAL_ARGUMENT_ERROR" and the like.
std::string errorName(int status);

}  // namespace platform::icu_support
