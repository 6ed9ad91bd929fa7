#include "platform/ui/TextBreaks.h"

#include <pango/pango.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace platform::ui::textbreaks {

namespace {

// No line break between the bytes from `start` to `end`.
void refuseBreaks(PangoAttrList* list, size_t start, size_t end) {
    PangoAttribute* refused = pango_attr_allow_breaks_new(FALSE);
    refused->start_index = static_cast<guint>(start);
    refused->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, refused);
}

// A punctuation mark or a symbol.
bool isMarkOrSymbol(UChar32 c) {
    return (U_GET_GC_MASK(c) & (U_GC_P_MASK | U_GC_S_MASK)) != 0;
}

// One character of a text: where its bytes are, and what it is.
struct TextChar {
    size_t start, end;
    UChar32 c;
};

std::vector<TextChar> charsOf(const std::string& text) {
    std::vector<TextChar> chars;
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        UChar32 c = 0;
        U8_NEXT(text.data(), at, text.size(), c);
        chars.push_back({start, at, c});
    }
    return chars;
}

bool isAsciiDigit(UChar32 c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void keepMarksWithTheirNeighbours(const std::string& text, PangoAttrList* list) {
    struct Char {
        size_t start, end;
        bool mark;
    };
    std::vector<Char> chars;
    bool anyMark = false;
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        UChar32 c = 0;
        U8_NEXT(text.data(), at, text.size(), c);
        const bool mark = c >= 0 && isMarkOrSymbol(c);
        anyMark = anyMark || mark;
        chars.push_back({start, at, mark});
    }
    if (!anyMark || chars.size() < 2) return;
    // One entry per position between characters, and one at each end.
    std::vector<PangoLogAttr> breaks(chars.size() + 1);
    pango_get_log_attrs(text.data(), static_cast<int>(text.size()), -1, pango_language_from_string("zh-cn"),
                        breaks.data(), static_cast<int>(breaks.size()));
    // Each refused position becomes a range over the two characters beside
    // it; ranges that share a character are joined, because inside one range
    // every position is refused.
    std::optional<std::pair<size_t, size_t>> open;
    auto close = [&] {
        if (open) refuseBreaks(list, open->first, open->second);
        open.reset();
    };
    for (size_t i = 1; i < chars.size(); ++i) {
        const PangoLogAttr& here = breaks[i];
        if (!here.is_char_break || here.is_line_break || here.is_mandatory_break) continue;
        if (!chars[i - 1].mark && !chars[i].mark) continue;
        if (open && chars[i - 1].start < open->second) {
            open->second = chars[i].end;
        } else {
            close();
            open = std::make_pair(chars[i - 1].start, chars[i].end);
        }
    }
    close();
}

void keepAmountsWithTheirUnits(const std::string& text, PangoAttrList* list) {
    if (std::none_of(text.begin(), text.end(), [](char c) { return isAsciiDigit(c); })) return;
    const std::vector<TextChar> chars = charsOf(text);
    const size_t n = chars.size();
    auto is = [&](size_t i, auto test) { return i < n && chars[i].c >= 0 && test(chars[i].c); };
    auto digit = [](UChar32 c) { return isAsciiDigit(c); };
    auto sign = [](UChar32 c) { return u_charType(c) == U_CURRENCY_SYMBOL; };
    auto blank = [](UChar32 c) { return c == ' ' || c == 0x00A0; };
    auto ideograph = [](UChar32 c) { return u_hasBinaryProperty(c, UCHAR_IDEOGRAPHIC) != 0; };
    auto slash = [](UChar32 c) { return c == '/' || c == 0xFF0F; };
    auto separator = [](UChar32 c) { return c == '.' || c == ','; };
    for (size_t i = 0; i < n;) {
        // The number's first digit, and the sign before it.
        if (!is(i, digit) || (i > 0 && is(i - 1, digit))) {
            ++i;
            continue;
        }
        size_t first = i;
        while (first > 0 && is(first - 1, blank)) --first;
        const bool hasSign = first > 0 && is(first - 1, sign);
        first = hasSign ? first - 1 : i;
        // The number: digits, a point or a comma only between digits.
        size_t end = i;
        while (is(end, digit) || (is(end, separator) && is(end + 1, digit))) ++end;
        // Its unit: an ideograph, and a slash and another after it.
        size_t last = end;
        if (is(last, ideograph)) {
            ++last;
            if (is(last, slash) && is(last + 1, ideograph)) last += 2;
        }
        if (hasSign || last > end) refuseBreaks(list, chars[first].start, chars[last - 1].end);
        i = last;
    }
}

}  // namespace platform::ui::textbreaks
