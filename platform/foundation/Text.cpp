/*
 * Measures, cuts, escapes and parses UTF-8 text, with offsets counted in UTF-16 units. Decoder
 * does the walking for the offset conversions, trimming and validity check, starting at the first
 * byte each time, so their cost grows with the distance walked. Cutting and replacing turn a
 * UTF-16 range into a byte range and then work on the original bytes. Case mapping and composed
 * characters go through ICU strings instead, and the number parsers check the shape by hand before
 * from_chars converts. Only the break iterator, one per thread, is kept between calls.
 */
#include "platform/foundation/Text.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

#include "platform/foundation/IcuSupport.h"

namespace platform::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Walks a UTF-8 text code point by code point; ill-formed sequences come out
// as U+FFFD spanning their maximal subpart.
class Decoder {
public:
    // The text is not copied, so its bytes must outlive the decoder.
    explicit Decoder(std::string_view text)
        : s_(reinterpret_cast<const uint8_t*>(text.data())), length_(static_cast<int32_t>(text.size())) {}
    bool done() const { return next_ >= length_; }
    // Decodes the next code point; start() and end() are then its bytes.
    char32_t next() {
        start_ = next_;
        UChar32 c;
        U8_NEXT(s_, next_, length_, c);
        // U8_NEXT yields a negative value for an ill-formed sequence. valid_ tells that case from
        // a genuine U+FFFD in the text, which next() returns as the same value.
        valid_ = c >= 0;
        return c < 0 ? kReplacement : static_cast<char32_t>(c);
    }
    bool valid() const { return valid_; }
    size_t start() const { return static_cast<size_t>(start_); }
    size_t end() const { return static_cast<size_t>(next_); }

private:
    const uint8_t* s_;
    int32_t length_;
    int32_t start_ = 0;
    int32_t next_ = 0;
    bool valid_ = true;
};

size_t unitsOf(char32_t c) {
    return c > 0xFFFF ? 2 : 1;
}

// Byte offset of a UTF-16 offset. Inside a surrogate pair: the start of the
// code point, or its end when rounding up.
size_t byteOffset(std::string_view text, size_t utf16Offset, bool roundUp) {
    // In "a😀b" the UTF-16 offset 2 falls inside the pair: rounding down gives byte 1, rounding up
    // gives byte 5. An offset past the end gives the size of the text.
    Decoder d(text);
    size_t unit = 0;
    while (!d.done()) {
        // end() is 0 before the first next(), and afterwards it is where the next code point
        // begins.
        const size_t before = d.end();
        if (unit == utf16Offset) return before;
        const size_t width = unitsOf(d.next());
        if (unit + width > utf16Offset) return roundUp ? d.end() : before;
        unit += width;
    }
    return text.size();
}

// UTF-16 offset of a byte offset. Inside a code point: its start, or its end
// when rounding up.
size_t utf16Offset(std::string_view text, size_t byte, bool roundUp) {
    // In "aéb" byte 2 is the second byte of "é": rounding down gives unit 1, rounding up gives
    // unit 2. Byte 1 starts the code point and gives 1 either way. A byte at or past the end gives
    // the full UTF-16 length.
    Decoder d(text);
    size_t unit = 0;
    while (!d.done()) {
        const size_t width = unitsOf(d.next());
        if (byte < d.end()) return (byte == d.start() || !roundUp) ? unit : unit + width;
        unit += width;
    }
    return unit;
}

// One character break iterator per thread: creating one is expensive. It
// keeps its own (shared, copy-on-write) copy of the text it walks, so it
// never refers to a text that is gone.
icu::BreakIterator* characterBreaks(const icu::UnicodeString& text) {
    struct Breaks {
        icu::UnicodeString text;
        std::unique_ptr<icu::BreakIterator> iterator;
    };
    thread_local Breaks breaks;
    if (!breaks.iterator) {
        UErrorCode status = U_ZERO_ERROR;
        breaks.iterator.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        // With no iterator kept, the next call tries to create one again, and the callers fall
        // back to ranges of one unit.
        if (U_FAILURE(status)) breaks.iterator.reset();
    }
    if (!breaks.iterator) return nullptr;
    // Every call on a thread moves the same iterator to new text, so a caller must be done with
    // the pointer before anything calls this again.
    breaks.text = text;
    breaks.iterator->setText(breaks.text);
    return breaks.iterator.get();
}

Range composedAt(const icu::UnicodeString& u, size_t index) {
    const auto length = static_cast<size_t>(u.length());
    // Handled first because following() has no boundary to return beyond the end.
    if (index >= length) return {length, 0};
    icu::BreakIterator* breaks = characterBreaks(u);
    if (!breaks) return {index, 1};
    // following() finds the first boundary after the index and previous() steps back to where that
    // sequence starts, so an index in its middle works too. For "e", U+0301, "x" and index 1 these
    // are 2 and 0, which gives the range {0, 2}. The order matters, since previous() moves from
    // where following() left the iterator.
    const int32_t end = breaks->following(static_cast<int32_t>(index));
    const int32_t start = breaks->previous();
    return {static_cast<size_t>(start), static_cast<size_t>(end - start)};
}

// The text without the leading and trailing code points that `isSpace`
// accepts. Ill-formed bytes are never space.
template <class IsSpace>
std::string_view trimmed(std::string_view text, IsSpace isSpace) {
    Decoder d(text);
    // These start values leave first >= last when everything is space, which gives an empty view.
    // The whole text is walked, since the last non-space is known only at the end.
    size_t first = text.size();
    size_t last = 0;
    while (!d.done()) {
        if (isSpace(d.next())) continue;
        first = std::min(first, d.start());
        last = d.end();
    }
    return first < last ? text.substr(first, last - first) : std::string_view();
}

std::string_view trimmedForNumber(std::string_view text) {
    return trimmed(text, isWhitespaceOrNewline);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    Decoder d(text);
    while (!d.done()) {
        d.next();
        if (!d.valid()) return false;
    }
    return true;
}

std::string sanitizeUtf8(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    // Only ill-formed text pays for the round trip through UTF-16, which puts in the U+FFFD.
    return icu_support::toUtf8(icu_support::toUnicode(text));
}

std::u16string toUtf16(std::string_view text) {
    const icu::UnicodeString u = icu_support::toUnicode(text);
    return std::u16string(u.getBuffer(), static_cast<size_t>(u.length()));
}

std::string fromUtf16(std::u16string_view text) {
    return icu_support::toUtf8(icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())));
}

size_t utf16Length(std::string_view text) {
    Decoder d(text);
    size_t n = 0;
    while (!d.done()) n += unitsOf(d.next());
    return n;
}

std::optional<char16_t> utf16UnitAt(std::string_view text, size_t index) {
    Decoder d(text);
    size_t unit = 0;
    while (!d.done()) {
        const char32_t c = d.next();
        if (c <= 0xFFFF) {
            if (unit == index) return static_cast<char16_t>(c);
            ++unit;
            continue;
        }
        // A code point above U+FFFF fills two indexes: for "😀" index 0 gives 0xD83D and index 1
        // gives 0xDE00.
        if (unit == index) return static_cast<char16_t>(U16_LEAD(c));
        if (unit + 1 == index) return static_cast<char16_t>(U16_TRAIL(c));
        unit += 2;
    }
    return std::nullopt;
}

size_t byteOffsetForUtf16(std::string_view text, size_t offset) {
    return byteOffset(text, offset, false);
}

size_t utf16OffsetForByte(std::string_view text, size_t byte) {
    return utf16Offset(text, byte, false);
}

Range byteRangeForUtf16(std::string_view text, Range r) {
    const size_t start = byteOffset(text, r.location, false);
    // The length is capped so that location + length cannot wrap, which lets SIZE_MAX stand for
    // "to the end". In "a😀b" the range {2, 1} starts inside the pair and becomes the bytes {1, 4}.
    // An empty range inside a pair, {2, 0}, also widens to the whole pair.
    const size_t end = std::max(start, byteOffset(text, r.location + std::min(r.length, SIZE_MAX - r.location), true));
    return {start, end - start};
}

Range utf16RangeForBytes(std::string_view text, Range r) {
    const size_t start = utf16Offset(text, r.location, false);
    // Same capping and widening the other way: the bytes {2, 1} of "aéb", the second half of "é",
    // become the units {1, 1}.
    const size_t end = std::max(start, utf16Offset(text, r.location + std::min(r.length, SIZE_MAX - r.location), true));
    return {start, end - start};
}

std::string substringUtf16(std::string_view text, Range r) {
    const Range bytes = byteRangeForUtf16(text, r);
    return std::string(text.substr(bytes.location, bytes.length));
}

std::string substringUtf16(std::string_view text, size_t from) {
    return std::string(text.substr(byteOffset(text, from, false)));
}

std::string replaceUtf16(std::string_view text, Range r, std::string_view replacement) {
    const Range bytes = byteRangeForUtf16(text, r);
    std::string out;
    // The byte range is already clamped to the text, so the subtraction cannot wrap. A location
    // past the end makes this an append.
    out.reserve(text.size() - bytes.length + replacement.size());
    out.append(text.substr(0, bytes.location)).append(replacement).append(text.substr(bytes.end()));
    return out;
}

std::optional<size_t> findUtf16(std::string_view text, std::string_view needle, size_t from) {
    if (needle.empty()) return std::nullopt;
    // A `from` inside a surrogate pair starts the search at that code point, so a match may be
    // reported one unit before `from`.
    const size_t at = text.find(needle, byteOffset(text, from, false));
    if (at == std::string_view::npos) return std::nullopt;
    return utf16Offset(text, at, false);
}

Range composedCharacterRange(std::string_view text, size_t index) {
    return composedAt(icu_support::toUnicode(text), index);
}

std::vector<Range> composedCharacterRanges(std::string_view text) {
    const icu::UnicodeString u = icu_support::toUnicode(text);
    std::vector<Range> out;
    icu::BreakIterator* breaks = characterBreaks(u);
    if (!breaks) {
        for (int32_t i = 0; i < u.length(); ++i) out.push_back({static_cast<size_t>(i), 1});
        return out;
    }
    int32_t start = breaks->first();
    // Each boundary ends one sequence and starts the next. Empty text has no boundary after 0, so
    // the list stays empty.
    for (int32_t end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next()) {
        out.push_back({static_cast<size_t>(start), static_cast<size_t>(end - start)});
    }
    return out;
}

Range composedCharacterRangeFor(std::string_view text, Range r) {
    const icu::UnicodeString u = icu_support::toUnicode(text);
    const Range first = composedAt(u, r.location);
    // An empty range stays empty, but moves back to the start of the sequence it falls in.
    if (r.length == 0) return {first.location, 0};
    // This is the last unit inside the range, not the one after it; otherwise a range ending
    // exactly on a boundary would take in the next sequence.
    const size_t lastIndex = r.location + std::min(r.length, SIZE_MAX - r.location) - 1;
    const Range last = composedAt(u, lastIndex);
    const size_t end = std::max(first.end(), last.end());
    return {first.location, end - first.location};
}

std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> out;
    Decoder d(text);
    while (!d.done()) out.push_back(d.next());
    return out;
}

void forEachCodePoint(std::string_view text, const std::function<void(char32_t, Range)>& visit) {
    Decoder d(text);
    while (!d.done()) {
        const char32_t c = d.next();
        // For ill-formed input the range covers the bytes actually read, which may be fewer than
        // the three that U+FFFD takes in UTF-8.
        visit(c, {d.start(), d.end() - d.start()});
    }
}

std::optional<std::string> percentDecoded(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must exist, so "%4" at the end is refused, while in "%41" the last index is
        // 2 and passes.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexDigitValue(text[i + 1]), low = hexDigitValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // "%41" gives 4 * 16 + 1 = 65, the letter "A". The result is raw bytes: it may hold NUL
        // and need not be valid UTF-8.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::string toLower(std::string_view text) {
    icu::UnicodeString u = icu_support::toUnicode(text);
    // The root locale keeps the result the same for every user; Turkish rules would turn "I" into
    // a dotless "ı".
    return icu_support::toUtf8(u.toLower(icu::Locale::getRoot()));
}

std::string toUpper(std::string_view text) {
    icu::UnicodeString u = icu_support::toUnicode(text);
    // The length may change: "ß" becomes "SS", so offsets into the old text do not carry over.
    return icu_support::toUtf8(u.toUpper(icu::Locale::getRoot()));
}

// The one space separator of ASCII is the space itself: an ASCII character
// needs no look-up in the character tables (every reply's text is tested).
bool isWhitespace(char32_t c) {
    if (c < 0x80) return c == U'\t' || c == U' ';
    return u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

bool isWhitespaceOrNewline(char32_t c) {
    if (c < 0x80) return c == U'\t' || c == U' ' || (c >= 0x0A && c <= 0x0D);
    // U+0085 is a control character by type, so the separator tests below would miss it.
    if (isWhitespace(c) || c == 0x85) return true;
    const int8_t type = u_charType(static_cast<UChar32>(c));
    return type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

std::string trimWhitespace(std::string_view text) {
    return std::string(trimmed(text, isWhitespace));
}

std::string trimWhitespaceAndNewlines(std::string_view text) {
    return std::string(trimmed(text, isWhitespaceOrNewline));
}

bool isBlank(std::string_view text) {
    // Ends at the first character that is not white space: a reply of
    // megabytes is seldom read further than its first byte.
    Decoder d(text);
    while (!d.done()) {
        if (!isWhitespaceOrNewline(d.next())) return false;
    }
    // Empty text ends up here as well and counts as blank.
    return true;
}

std::string scriptStringLiteral(std::string_view text) {
    // Done first so that the byte tests below meet only complete sequences.
    const std::string valid = sanitizeUtf8(text);
    std::string out = "\"";
    out.reserve(valid.size() + 2);
    auto unicodeEscape = [&out](unsigned code) {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
    };
    for (size_t i = 0; i < valid.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(valid[i]);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '<':
            case '>':
            case '&':
            case '\'':
                unicodeEscape(c);
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    unicodeEscape(c);
                } else if (c == 0xE2 && i + 2 < valid.size() && static_cast<unsigned char>(valid[i + 1]) == 0x80 &&
                           (static_cast<unsigned char>(valid[i + 2]) == 0xA8 ||
                            static_cast<unsigned char>(valid[i + 2]) == 0xA9)) {
                    unicodeEscape(static_cast<unsigned char>(valid[i + 2]) == 0xA8 ? 0x2028 : 0x2029);
                    // U+2028 and U+2029 are the bytes E2 80 A8 and E2 80 A9. This skips the last
                    // two, and the loop's own step skips the first.
                    i += 2;
                } else {
                    // Bytes of other multi-byte characters pass through one at a time, so their
                    // UTF-8 stays intact.
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

namespace {

// Every byte but ASCII letters, digits and the kept characters as "%XX".
std::string percentEncodeKeeping(std::string_view text, std::string_view kept) {
    static const char* const digits = "0123456789ABCDEF";
    std::string out;
    // Room for the longest case, in which each byte becomes three.
    out.reserve(text.size() * 3);
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        const bool alphanumeric =
            (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
        // NUL and bytes from 0x80 up are encoded whatever `kept` holds. "é" is C3 A9 and becomes
        // "%C3%A9".
        if (alphanumeric || (byte != 0 && byte < 0x80 && kept.find(c) != std::string_view::npos)) {
            out += c;
        } else {
            out += '%';
            out += digits[byte >> 4];
            out += digits[byte & 15];
        }
    }
    return out;
}

}  // namespace

std::string percentEncodeAddress(std::string_view text) {
    // "%" is kept, so an address that is already encoded is not encoded twice: "a%20b" stays as it
    // is.
    return percentEncodeKeeping(text, "-._~:/?#[]@!$&'()*+,;=%");
}

std::string percentEncodeUnreserved(std::string_view text) {
    // "%" is encoded here, so percentDecoded gives back the exact input: "a%20b" becomes
    // "a%2520b".
    return percentEncodeKeeping(text, "-._~");
}

std::optional<int64_t> parseInteger(std::string_view text) {
    std::string_view s = trimmedForNumber(text);
    // from_chars takes no leading "+", so it is dropped. "+-5" keeps its plus and fails the digit
    // test; without the check on s[1] it would pass as -5.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    const size_t digitsAt = (!s.empty() && s.front() == '-') ? 1 : 0;
    // The size test refuses "" and a lone "-", for which all_of would have nothing to look at and
    // answer true.
    if (s.size() <= digitsAt || !std::all_of(s.begin() + static_cast<ptrdiff_t>(digitsAt), s.end(), isDigit)) {
        return std::nullopt;
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // With the shape already checked, this catches overflow: 9223372036854775808 is one too large
    // and gives nullopt, while -9223372036854775808 still fits.
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<double> parseDouble(std::string_view text) {
    std::string_view s = trimmedForNumber(text);
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    // Check the shape first: from_chars alone would also take "inf", "nan".
    size_t i = (!s.empty() && s.front() == '-') ? 1 : 0;
    // Digits on both sides of the point count together, so "3." and ".5" pass while "." and "-."
    // do not.
    size_t mantissaDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const size_t exponentAt = i;
        while (i < s.size() && isDigit(s[i])) ++i;
        // An exponent needs at least one digit: "1e" and "1e+" are refused.
        if (i == exponentAt) return std::nullopt;
    }
    // Anything left over is refused, such as the second point of "1.2.3" or the "x" of "0x10".
    if (i != s.size()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The shape is right by now, but "1e999" is too large for a double and ends here.
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Nothing is converted, so the number of digits has no limit, unlike in the parsers above. A
// second point fails the digit test and ends the loop; empty text, a lone sign or a lone point
// leaves `digits` false.
bool isPlainDecimal(std::string_view text) {
    const std::string_view s =
        trimmed(text, [](char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r'; });
    size_t i = (!s.empty() && (s.front() == '-' || s.front() == '+')) ? 1 : 0;
    bool point = false, digits = false;
    for (; i < s.size(); ++i) {
        if (s[i] == '.' && !point) {
            point = true;
        } else if (isDigit(s[i])) {
            digits = true;
        } else {
            return false;
        }
    }
    return digits;
}

}  // namespace platform::text
