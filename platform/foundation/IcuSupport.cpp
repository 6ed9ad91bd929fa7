/*
 * Converts between UTF-8 and ICU strings and wraps locale and error-name lookups; decoding goes
 * through one loop that replaces ill-formed sequences and reports where each code point began.
 */
#include "platform/foundation/IcuSupport.h"

#include <unicode/utf8.h>
#include <unicode/utypes.h>

namespace platform::icu_support {

namespace {
constexpr UChar32 kReplacement = 0xFFFD;

// Calls emit(codePoint, byteStart) for every code point, ill-formed
// sequences as U+FFFD.
template <class Emit>
void decode(std::string_view utf8, Emit&& emit) {
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    // U8_NEXT works with int32_t indices here, so the input must be shorter than 2 GiB.
    const int32_t length = static_cast<int32_t>(utf8.size());
    int32_t i = 0;
    while (i < length) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        emit(c < 0 ? kReplacement : c, start);
    }
}
}  // namespace

icu::UnicodeString toUnicode(std::string_view utf8) {
    icu::UnicodeString out;
    decode(utf8, [&](UChar32 c, int32_t) { out.append(c); });
    return out;
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    // toUTF8String writes U+FFFD for unpaired surrogates.
    text.toUTF8String(out);
    return out;
}

// For "a" followed by a four-byte emoji the offsets are 0, 1, 1, 5: a surrogate pair repeats its
// start, and the last entry is the byte size, so an end index maps too.
Utf16Map mapUtf16(std::string_view utf8) {
    Utf16Map map;
    map.offsets.reserve(utf8.size() + 1);
    decode(utf8, [&](UChar32 c, int32_t start) {
        map.text.append(c);
        map.offsets.push_back(static_cast<uint32_t>(start));
        if (c > 0xFFFF) map.offsets.push_back(static_cast<uint32_t>(start));
    });
    map.offsets.push_back(static_cast<uint32_t>(utf8.size()));
    return map;
}

icu::Locale makeLocale(std::string_view id) {
    // Copied first because a string_view need not end in the null byte that the constructor relies
    // on.
    return icu::Locale(std::string(id).c_str());
}

std::string errorName(int status) {
    return u_errorName(static_cast<UErrorCode>(status));
}

}  // namespace platform::icu_support
