#include "platform/ui/TextCut.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/ui/Text.h"

namespace platform::ui {

namespace {

// The most bytes one layout has handed to Pango since the last reset.
std::atomic<size_t> textLayoutLargestBytes{0};
thread_local bool textLayoutWholeTexts = false;
thread_local size_t textLayoutLastLength = 0;

// A character that takes room on a line: a letter, digit, punctuation mark or
// symbol that starts what a reader sees as a character. Marks, joiners,
// ignorables, spaces (which may hang past a line's end) and the parts that
// join a previous character (the vowels and finals of a Hangul syllable, a
// skin tone, what follows a zero-width joiner, the second flag letter) take
// none that can be counted on.
struct TextCutScan {
    bool afterJoiner = false;
    bool openFlag = false;

    bool takesRoom(UChar32 c) {
        const bool joined = afterJoiner;
        afterJoiner = c == 0x200D;
        const bool flag = u_hasBinaryProperty(c, UCHAR_REGIONAL_INDICATOR);
        const bool secondFlag = flag && openFlag;
        openFlag = flag && !openFlag;
        if (joined || secondFlag) return false;
        if (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
            u_hasBinaryProperty(c, UCHAR_GRAPHEME_EXTEND) || u_hasBinaryProperty(c, UCHAR_EMOJI_MODIFIER)) {
            return false;
        }
        const int gcb = u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK);
        if (gcb == U_GCB_V || gcb == U_GCB_T || gcb == U_GCB_SPACING_MARK || gcb == U_GCB_PREPEND) return false;
        const int32_t category = U_GET_GC_MASK(c);
        return (category & (U_GC_L_MASK | U_GC_N_MASK | U_GC_P_MASK | U_GC_S_MASK)) != 0;
    }
};

// The strong direction of a character: 1 left to right, 2 right to left, 0 none.
int textCutDirection(UChar32 c) {
    const UCharDirection d = u_charDirection(c);
    if (d == U_LEFT_TO_RIGHT) return 1;
    if (d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC) return 2;
    return 0;
}

// A letter of a script whose direction is its paragraph's: every
// bidirectional rule that looks ahead and the script given to neutral
// characters stop at it, and an ellipsis over it takes the paragraph's own
// level (Pango gives an ellipsis the lowest level of what it hides).
bool textCutSettles(UChar32 c, int direction, int paragraphDirection) {
    if (direction == 0 || direction != paragraphDirection) return false;
    UErrorCode error = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &error);
    return U_SUCCESS(error) && script != USCRIPT_COMMON && script != USCRIPT_INHERITED && script != USCRIPT_UNKNOWN;
}

// Explicit embeddings and isolates reach arbitrarily far: a text with any is
// laid out whole.
bool textCutEmbeds(UChar32 c) {
    switch (u_charDirection(c)) {
        case U_LEFT_TO_RIGHT_EMBEDDING:
        case U_LEFT_TO_RIGHT_OVERRIDE:
        case U_RIGHT_TO_LEFT_EMBEDDING:
        case U_RIGHT_TO_LEFT_OVERRIDE:
        case U_POP_DIRECTIONAL_FORMAT:
        case U_LEFT_TO_RIGHT_ISOLATE:
        case U_RIGHT_TO_LEFT_ISOLATE:
        case U_FIRST_STRONG_ISOLATE:
        case U_POP_DIRECTIONAL_ISOLATE:
            return true;
        default:
            return false;
    }
}

// Where a laid-out prefix of `text` may end so that the layout shows exactly
// what the whole text would: text.size() when the whole is needed.
//
// A layout that keeps the text's start (wrapping, clipping or an ellipsis at
// the end) and shows a bounded number of lines of a finite width can show at
// most lines x (width / the narrowest advance a counted character can have)
// counted characters. A prefix with more than that (and a margin) can never
// all fit, so the layout still ends in the same ellipsis or dropped lines.
// The prefix then runs on to a letter of a script (or the end of a
// paragraph), so that what the shown characters' direction, script and
// shaping depend on lies inside it. Past that point the text is not read.
size_t shownPrefixBytes(std::string_view text, const AttributedString& source, const TextStyle& s, double width,
                        double maxHeight) {
    const size_t whole = text.size();
    const bool keepsStart = s.lineBreak == LineBreakMode::WordWrap || s.lineBreak == LineBreakMode::CharWrap ||
                            s.lineBreak == LineBreakMode::Clip || s.lineBreak == LineBreakMode::TruncateTail;
    // One clipped line is laid out unwrapped: its size is the whole line's.
    const bool wrapsAtWidth = !(s.lineBreak == LineBreakMode::Clip && s.numberOfLines == 1);
    if (!keepsStart || !wrapsAtWidth || !std::isfinite(width) || width <= 0) return whole;
    if (s.numberOfLines <= 0 && !std::isfinite(maxHeight)) return whole;

    // The smallest font and the tightest letter spacing the text uses.
    double smallest = std::max(1.0, s.font.pointSize), kern = 0;
    double narrowestObject = kUnlimited, lowestObject = kUnlimited;
    for (const auto& run : source.runs()) {
        const TextAttributes& at = run.attributes;
        if (at.font) smallest = std::min(smallest, std::max(1.0, at.font->pointSize));
        if (at.kern) kern = std::min(kern, *at.kern);
        if (at.attachment) {
            narrowestObject = std::min(narrowestObject, at.attachment->width);
            lowestObject = std::min(lowestObject, at.attachment->height);
        }
    }
    // No glyph that takes room is narrower than a tenth of its font's size,
    // and no line lower than half of it.
    const double advance = 0.1 * smallest + kern;
    const double pitch = 0.5 * smallest + s.lineSpacing;
    if (advance < 0.01 * smallest || narrowestObject < advance) return whole;
    // Pango sizes an ellipsis that starts at an inline object by the number
    // of characters it hides: such a line needs them all.
    if (std::isfinite(narrowestObject) && s.lineBreak == LineBreakMode::TruncateTail) return whole;

    double lines = s.numberOfLines > 0 ? s.numberOfLines : kUnlimited;
    if (std::isfinite(maxHeight)) {
        if (pitch < 0.05 * smallest || lowestObject < 0.5 * smallest) {
            if (s.numberOfLines <= 0) return whole;
        } else {
            lines = std::min(lines, std::floor(std::max(0.0, maxHeight) / pitch) + 1);
        }
    }
    const double perLine = std::max(1.0, std::floor(width / advance));
    const double budget = lines * perLine + 64;
    // A text of fewer bytes than the budget has fewer counted characters.
    if (budget >= static_cast<double>(whole)) return whole;
    const auto counted = static_cast<size_t>(budget);

    TextCutScan scan;
    size_t seen = 0;
    int32_t at = 0;
    const auto length = static_cast<int32_t>(whole);
    const char* bytes = text.data();
    int paragraphDirection = 0;  // its first strong character's
    while (at < length) {
        UChar32 c;
        U8_NEXT(bytes, at, length, c);
        if (textCutEmbeds(c)) return whole;
        const bool paragraphEnds = c == '\n' || c == '\r' || c == 0x2029;
        if (c == '\r' && at < length && bytes[at] == '\n') ++at;
        const int direction = textCutDirection(c);
        if (paragraphDirection == 0) paragraphDirection = direction;
        if (seen <= counted) {
            if (scan.takesRoom(c)) ++seen;
            if (paragraphEnds) paragraphDirection = 0;
            continue;
        }
        // Past the budget: stop after the next letter of the paragraph's
        // direction, or at the end of the paragraph.
        if (paragraphEnds || textCutSettles(c, direction, paragraphDirection)) return static_cast<size_t>(at);
    }
    return whole;
}

// --- one line ended by an ellipsis

// A wide character (East Asian width wide or full) sits in a full-width
// cell: never narrower than half an em and about one em wide. Any other
// counted character is never narrower than a tenth of an em (as above) and
// about half an em wide; an inline object is guessed at about one em and
// counted as taking no room.
bool textCutWide(UChar32 c) {
    const int width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH;
}

double textCutLeastEms(UChar32 c) {
    if (c == 0xFFFC) return 0;
    return textCutWide(c) ? 0.5 : 0.1;
}

double textCutGuessedEms(UChar32 c) {
    if (c == 0xFFFC) return 1;
    return textCutWide(c) ? 0.95 : 0.45;
}

// A character after which a new line must start: the line is laid out whole.
bool textCutBreaksLine(UChar32 c) {
    const int lineBreak = u_getIntPropertyValue(c, UCHAR_LINE_BREAK);
    return lineBreak == U_LB_MANDATORY_BREAK || lineBreak == U_LB_CARRIAGE_RETURN || lineBreak == U_LB_LINE_FEED ||
           lineBreak == U_LB_NEXT_LINE;
}

}  // namespace

textcut::OneLineGuess textcut::oneLinePrefix(std::string_view text, const AttributedString& source, const TextStyle& s,
                                             double width) {
    const OneLineGuess whole;
    if (textLayoutWholeTexts || s.numberOfLines != 1 || s.lineBreak != LineBreakMode::TruncateTail ||
        !std::isfinite(width) || width <= 0) {
        return whole;
    }
    // One font and its own letter spacing: the ellipsis is one width wherever it starts.
    for (const auto& run : source.runs()) {
        if ((run.attributes.font && !(*run.attributes.font == s.font)) || run.attributes.kern) return whole;
    }
    const double em = std::max(1.0, s.font.pointSize);
    // The guessed advances reach the width; then come two more counted
    // characters and at least an em and a half of their least advances
    // (what follows the ellipsis's start must be wider than the ellipsis);
    // then the prefix runs on to a letter that settles what came before.
    enum class Stage { Reach, Margin, Settle } stage = Stage::Reach;
    TextCutScan scan;
    double guessed = 0, least = 0;
    int passed = 0;
    size_t settled = 0;
    int paragraphDirection = 0;
    int32_t at = 0;
    const auto length = static_cast<int32_t>(text.size());
    const char* bytes = text.data();
    while (at < length) {
        UChar32 c;
        U8_NEXT(bytes, at, length, c);
        if (c < 0 || textCutEmbeds(c) || textCutBreaksLine(c)) return whole;
        const int direction = textCutDirection(c);
        if (paragraphDirection == 0) paragraphDirection = direction;
        const bool counted = scan.takesRoom(c);
        switch (stage) {
            case Stage::Reach:
                if (counted) guessed += textCutGuessedEms(c) * em;
                if (guessed >= width) stage = Stage::Margin;
                break;
            case Stage::Margin:
                if (counted && passed < 2) {
                    ++passed;
                } else if (counted) {
                    least += textCutLeastEms(c) * em;
                }
                if (passed == 2 && least >= 1.5 * em) {
                    settled = static_cast<size_t>(at);
                    stage = Stage::Settle;
                }
                break;
            case Stage::Settle:
                if (textCutSettles(c, direction, paragraphDirection)) {
                    return {static_cast<size_t>(at), settled};
                }
                break;
        }
    }
    return whole;
}

bool textcut::oneLineCutHolds(std::string_view text, const OneLineGuess& guess, const TextStyle& s, size_t gapStart,
                              double ellipsisWidth) {
    if (gapStart >= guess.settled || guess.settled > text.size()) return false;
    const double em = std::max(1.0, s.font.pointSize);
    TextCutScan scan;
    int passed = 0;
    double least = 0;
    auto at = static_cast<int32_t>(gapStart);
    const auto settled = static_cast<int32_t>(guess.settled);
    const char* bytes = text.data();
    while (at < settled) {
        UChar32 c;
        U8_NEXT(bytes, at, settled, c);
        // An ellipsis that starts at an inline object is sized by what it hides.
        if (c == 0xFFFC && passed == 0) return false;
        if (!scan.takesRoom(c)) continue;
        // The character the gap starts at and the next counted one may be
        // one cluster (a conjunct): only what follows them counts.
        if (passed < 2) {
            ++passed;
            continue;
        }
        least += textCutLeastEms(c) * em;
        if (least >= ellipsisWidth) return true;
    }
    return false;
}

size_t textcut::paragraphRest(std::string_view whole, size_t kept) {
    if (kept >= whole.size()) return 0;
    const std::string_view shown = whole.substr(0, kept);
    size_t paragraphEnd = kept;
    if (!shown.ends_with('\n') && !shown.ends_with('\r') && !shown.ends_with("\xE2\x80\xA9")) {
        paragraphEnd =
            std::min({whole.find('\n', kept), whole.find('\r', kept), whole.find("\xE2\x80\xA9", kept), whole.size()});
    }
    // UTF-16 units of well-formed UTF-8: one for each character, two for
    // each past U+FFFF (a four-byte sequence).
    size_t units = 0;
    for (size_t at = kept; at < paragraphEnd; ++at) {
        const auto byte = static_cast<unsigned char>(whole[at]);
        units += (byte & 0xC0) != 0x80 ? 1 : 0;
        units += byte >= 0xF0 ? 1 : 0;
    }
    return units;
}

textcut::Prefix textcut::shownPrefix(std::string_view whole, const AttributedString& source, const TextStyle& style,
                                     double width, double maxHeight) {
    Prefix prefix;
    prefix.bytes = textLayoutWholeTexts ? whole.size() : shownPrefixBytes(whole, source, style, width, maxHeight);
    // The characters an ellipsis at the cut stands for run on to the end
    // of their paragraph.
    prefix.paragraphRest = paragraphRest(whole, prefix.bytes);
    return prefix;
}

void textcut::recordLaidOut(size_t bytes, size_t utf16Length) {
    textLayoutLastLength = utf16Length;
    size_t largest = textLayoutLargestBytes.load();
    while (bytes > largest && !textLayoutLargestBytes.compare_exchange_weak(largest, bytes)) {
    }
}

textcut::WholeTexts::WholeTexts() : before_(textLayoutWholeTexts) {
    textLayoutWholeTexts = true;
}

textcut::WholeTexts::~WholeTexts() {
    textLayoutWholeTexts = before_;
}

size_t textcut::lastLaidOutLength() {
    return textLayoutLastLength;
}

size_t textcut::largestLaidOutBytes() {
    return textLayoutLargestBytes.load();
}

void textcut::resetLargestLaidOutBytes() {
    textLayoutLargestBytes.store(0);
}

}  // namespace platform::ui
