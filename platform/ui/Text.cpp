#include "platform/ui/Text.h"

#include <cairo.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/foundation/Text.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/TextCut.h"

namespace platform::ui {

// --- attributed strings

void TextAttributes::merge(const TextAttributes& o) {
    if (!font) font = o.font;
    if (!color) color = o.color;
    if (!backgroundColor) backgroundColor = o.backgroundColor;
    if (!underline) underline = o.underline;
    if (!strikethrough) strikethrough = o.strikethrough;
    if (!kern) kern = o.kern;
    if (!attachment) attachment = o.attachment;
}

AttributedString::AttributedString(std::string text, const TextAttributes& attributes)
    : text_(std::move(text)), length_(text::utf16Length(text_)) {
    bool any = attributes.font || attributes.color || attributes.backgroundColor || attributes.underline ||
               attributes.strikethrough || attributes.kern || attributes.attachment;
    if (any && length_ > 0) runs_.push_back({{0, length_}, attributes});
}

bool AttributedString::addAttributes(const TextAttributes& attributes, Range range) {
    if (range.location > length_ || range.length > length_ - range.location) return false;
    if (range.length == 0) return true;
    runs_.push_back({range, attributes});
    return true;
}

bool AttributedString::addFont(const Font& font, Range range) {
    TextAttributes a;
    a.font = font;
    return addAttributes(a, range);
}

bool AttributedString::addColor(const Color& color, Range range) {
    TextAttributes a;
    a.color = color;
    return addAttributes(a, range);
}

bool AttributedString::addUnderline(UnderlineStyle style, Range range) {
    TextAttributes a;
    a.underline = style;
    return addAttributes(a, range);
}

TextAttributes AttributedString::attributesAt(size_t index) const {
    TextAttributes out;
    for (auto it = runs_.rbegin(); it != runs_.rend(); ++it) {
        if (index >= it->range.location && index < it->range.end()) out.merge(it->attributes);
    }
    return out;
}

void AttributedString::append(const AttributedString& other) {
    size_t shift = length_;
    text_ += other.text_;
    length_ += other.length_;
    for (auto run : other.runs_) {
        run.range.location += shift;
        runs_.push_back(run);
    }
}

bool AttributedString::replace(Range range, const std::string& replacement) {
    if (range.location > length_ || range.length > length_ - range.location) return false;
    size_t added = text::utf16Length(replacement);
    text_ = text::replaceUtf16(text_, range, replacement);
    length_ = length_ - range.length + added;
    std::vector<Run> kept;
    auto map = [&](size_t p, bool isEnd) {
        if (p <= range.location) return p;
        if (p >= range.end()) return p - range.length + added;
        return isEnd ? range.location + added : range.location;
    };
    for (auto run : runs_) {
        size_t s = map(run.range.location, false), e = map(run.range.end(), true);
        run.range = {s, e > s ? e - s : 0};
        if (run.range.length > 0) kept.push_back(run);
    }
    runs_.swap(kept);
    return true;
}

// --- Pango

namespace {

struct PangoState {
    PangoContext* context = nullptr;
    PangoState() {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        context = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(context, 72);
    }
    ~PangoState() {
        if (context) g_object_unref(context);
    }
};

PangoContext* pangoContext() {
    thread_local PangoState state;
    return state.context;
}

PangoFontDescription* describe(const Font& f) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, Font::kFamily);
    pango_font_description_set_absolute_size(d, std::max(1.0, f.pointSize) * PANGO_SCALE);
    pango_font_description_set_weight(d, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

guint16 channel(double v) {
    return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535));
}

void insert(PangoAttrList* list, PangoAttribute* a, size_t start, size_t end) {
    a->start_index = static_cast<guint>(start);
    a->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, a);
}

double toPoints(int units) {
    return static_cast<double>(units) / PANGO_SCALE;
}


// --- the part of a long text that a bounded layout can show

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

}  // namespace

struct TextLayout::Impl {
    PangoLayout* layout = nullptr;
    std::string text;
    TextStyle style;
    bool widthSet = false;
    int shownLines = 0;
    int totalLines = 0;
    double shownHeight = 0;
    double shownWidth = 0;
    bool truncated = false;
    // Whether only a prefix of the text was laid out; its UTF-16 length, and
    // where the paragraph cut by it ends in the whole text.
    bool cut = false;
    size_t laidOutLength = 0;
    size_t cutParagraphEnd = 0;

    ~Impl() {
        if (layout) g_object_unref(layout);
    }

    void build(const AttributedString& source, const TextStyle& s, double width, double maxHeight) {
        style = s;
        std::string sanitized;
        std::string_view whole = source.string();
        if (!text::isValidUtf8(whole)) {
            sanitized = text::sanitizeUtf8(whole);
            whole = sanitized;
        }
        const size_t kept =
            textLayoutWholeTexts ? whole.size() : shownPrefixBytes(whole, source, s, width, maxHeight);
        text.assign(whole.substr(0, kept));
        if (kept < whole.size()) {
            // The characters an ellipsis at the cut stands for run on to the
            // end of their paragraph.
            size_t paragraphEnd = kept;
            if (!text.ends_with('\n') && !text.ends_with('\r') && !text.ends_with("\xE2\x80\xA9")) {
                paragraphEnd = std::min({whole.find('\n', kept), whole.find('\r', kept),
                                         whole.find("\xE2\x80\xA9", kept), whole.size()});
            }
            // UTF-16 units of well-formed UTF-8: one for each character, two
            // for each past U+FFFF (a four-byte sequence).
            for (size_t at = kept; at < paragraphEnd; ++at) {
                const auto byte = static_cast<unsigned char>(whole[at]);
                cutParagraphEnd += (byte & 0xC0) != 0x80 ? 1 : 0;
                cutParagraphEnd += byte >= 0xF0 ? 1 : 0;
            }
            cut = true;
        }
        laidOutLength = text::utf16Length(text);
        cutParagraphEnd += laidOutLength;
        textLayoutLastLength = laidOutLength;
        size_t largest = textLayoutLargestBytes.load();
        while (text.size() > largest && !textLayoutLargestBytes.compare_exchange_weak(largest, text.size())) {
        }
        layout = pango_layout_new(pangoContext());
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        PangoFontDescription* d = describe(s.font);
        pango_layout_set_font_description(layout, d);
        pango_font_description_free(d);

        PangoAttrList* list = pango_attr_list_new();
        for (const auto& run : source.runs()) {
            if (run.range.location >= laidOutLength) continue;
            size_t a = text::byteOffsetForUtf16(text, run.range.location);
            size_t b = text::byteOffsetForUtf16(text, run.range.end());
            if (b <= a) continue;
            const TextAttributes& at = run.attributes;
            if (at.font) {
                PangoFontDescription* fd = describe(*at.font);
                insert(list, pango_attr_font_desc_new(fd), a, b);
                pango_font_description_free(fd);
            }
            if (at.color) {
                insert(list,
                       pango_attr_foreground_new(channel(at.color->r), channel(at.color->g), channel(at.color->b)), a,
                       b);
                insert(list, pango_attr_foreground_alpha_new(channel(at.color->a)), a, b);
            }
            if (at.backgroundColor) {
                const Color& c = *at.backgroundColor;
                insert(list, pango_attr_background_new(channel(c.r), channel(c.g), channel(c.b)), a, b);
                insert(list, pango_attr_background_alpha_new(channel(c.a)), a, b);
            }
            if (at.underline) {
                PangoUnderline u = *at.underline == UnderlineStyle::None     ? PANGO_UNDERLINE_NONE
                                   : *at.underline == UnderlineStyle::Double ? PANGO_UNDERLINE_DOUBLE
                                                                             : PANGO_UNDERLINE_SINGLE;
                insert(list, pango_attr_underline_new(u), a, b);
            }
            if (at.strikethrough) insert(list, pango_attr_strikethrough_new(*at.strikethrough), a, b);
            if (at.kern) insert(list, pango_attr_letter_spacing_new(static_cast<int>(*at.kern * PANGO_SCALE)), a, b);
            if (at.attachment) {
                // A box from the top of the font's line, as wide and high as asked.
                const Font shown = source.attributesAt(run.range.location).font.value_or(s.font);
                PangoRectangle box{0, -static_cast<int>(std::lround(shown.ascender() * PANGO_SCALE)),
                                   static_cast<int>(std::lround(at.attachment->width * PANGO_SCALE)),
                                   static_cast<int>(std::lround(at.attachment->height * PANGO_SCALE))};
                insert(list, pango_attr_shape_new(&box, &box), a, b);
            }
        }
        pango_layout_set_attributes(layout, list);
        pango_attr_list_unref(list);

        PangoEllipsizeMode ellipsize = PANGO_ELLIPSIZE_NONE;
        switch (s.lineBreak) {
            case LineBreakMode::TruncateHead:
                ellipsize = PANGO_ELLIPSIZE_START;
                break;
            case LineBreakMode::TruncateTail:
                ellipsize = PANGO_ELLIPSIZE_END;
                break;
            case LineBreakMode::TruncateMiddle:
                ellipsize = PANGO_ELLIPSIZE_MIDDLE;
                break;
            default:
                break;
        }
        bool wraps = !(s.lineBreak == LineBreakMode::Clip && s.numberOfLines == 1);
        if (std::isfinite(width) && width > 0 && (wraps || ellipsize != PANGO_ELLIPSIZE_NONE)) {
            // The nearest layout unit: a width worked out from frames (41.999999999999993 for 42)
            // must not cut a text that was measured to fit it.
            pango_layout_set_width(layout, static_cast<int>(std::lround(width * PANGO_SCALE)));
            widthSet = true;
        }
        pango_layout_set_wrap(layout, s.lineBreak == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
        if (widthSet && ellipsize != PANGO_ELLIPSIZE_NONE) {
            pango_layout_set_ellipsize(layout, ellipsize);
            // Ellipsize the last allowed line (a line count limit, or one line).
            int lines = s.numberOfLines > 0 ? s.numberOfLines : -1;
            if (lines > 0) {
                pango_layout_set_height(layout, -lines);
            } else if (std::isfinite(maxHeight)) {
                pango_layout_set_height(layout, static_cast<int>(std::lround(maxHeight * PANGO_SCALE)));
            } else {
                pango_layout_set_height(layout, G_MAXINT / 2);  // no limit (negative heights count lines)
            }
        }
        pango_layout_set_spacing(layout, static_cast<int>(s.lineSpacing * PANGO_SCALE));
        if (widthSet) {
            switch (s.alignment) {
                case TextAlignment::Center:
                    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
                    break;
                case TextAlignment::Right:
                    pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
                    break;
                case TextAlignment::Justified:
                    pango_layout_set_justify(layout, TRUE);
                    break;
                default:
                    pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
                    break;
            }
        }
        truncated = pango_layout_is_ellipsized(layout);

        // Which lines are shown: a line count limit and a height limit.
        totalLines = pango_layout_get_line_count(layout);
        int limit = totalLines;
        if (s.numberOfLines > 0) limit = std::min(limit, s.numberOfLines);
        PangoLayoutIter* it = pango_layout_get_iter(layout);
        int index = 0;
        double bottom = 0, widest = 0;
        do {
            if (index >= limit) break;
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(it, nullptr, &logical);
            double lineBottom = toPoints(logical.y + logical.height);
            if (index > 0 && std::isfinite(maxHeight) && lineBottom > maxHeight + 1e-6) break;
            bottom = lineBottom;
            widest = std::max(widest, toPoints(logical.width));
            ++index;
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        shownLines = index;
        shownHeight = text.empty() ? toPoints(lineHeightUnits()) : bottom;
        shownWidth = text.empty() ? 0 : widest;
        if (shownLines < totalLines) truncated = true;
    }

    int lineHeightUnits() const {
        PangoRectangle logical;
        PangoLayout* probe = pango_layout_new(pangoContext());
        PangoFontDescription* d = describe(style.font);
        pango_layout_set_font_description(probe, d);
        pango_font_description_free(d);
        pango_layout_set_text(probe, " ", 1);
        pango_layout_get_extents(probe, nullptr, &logical);
        g_object_unref(probe);
        return logical.height;
    }
};

TextLayout::TextLayout(const AttributedString& text, const TextStyle& style, double width, double maxHeight)
    : impl_(std::make_unique<Impl>()) {
    impl_->build(text, style, width, maxHeight);
}

TextLayout::TextLayout(const std::string& text, const TextStyle& style, double width, double maxHeight)
    : TextLayout(AttributedString(text), style, width, maxHeight) {}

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

TextLayout::~TextLayout() = default;

Size TextLayout::size() const {
    return {impl_->shownWidth, impl_->shownHeight};
}
int TextLayout::lineCount() const {
    return impl_->shownLines;
}
int TextLayout::totalLineCount() const {
    return impl_->totalLines;
}
bool TextLayout::isTruncated() const {
    return impl_->truncated;
}

void TextLayout::draw(cairo_t* cr, const Rect& rect) const {
    if (impl_->text.empty()) return;
    double x = rect.x();
    if (!impl_->widthSet) {
        double free = rect.width() - impl_->shownWidth;
        if (impl_->style.alignment == TextAlignment::Center) x += free / 2;
        if (impl_->style.alignment == TextAlignment::Right) x += free;
    }
    cairo_save(cr);
    if (impl_->shownLines < impl_->totalLines) {
        // Only the shown lines.
        cairo_rectangle(cr, rect.x() - 1e4, rect.y(), 2e4, impl_->shownHeight);
        cairo_clip(cr);
    }
    cairo_move_to(cr, x, rect.y());
    draw::setSource(cr, impl_->style.color);
    pango_cairo_show_layout(cr, impl_->layout);
    cairo_restore(cr);
}

Rect TextLayout::caretRect(size_t index) const {
    size_t byte = text::byteOffsetForUtf16(impl_->text, index);
    PangoRectangle strong;
    pango_layout_get_cursor_pos(impl_->layout, static_cast<int>(byte), &strong, nullptr);
    double h = toPoints(strong.height);
    if (h <= 0) h = toPoints(impl_->lineHeightUnits());
    double x = toPoints(strong.x);
    if (!impl_->widthSet && impl_->text.empty()) x = 0;
    return {x, toPoints(strong.y), 2, h};
}

size_t TextLayout::indexAtPoint(Point p) const {
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(impl_->layout, static_cast<int>(p.x * PANGO_SCALE), static_cast<int>(p.y * PANGO_SCALE),
                             &index, &trailing);
    const char* base = impl_->text.c_str();
    const char* at = base + index;
    for (int i = 0; i < trailing && *at; ++i) at = g_utf8_next_char(at);
    return text::utf16OffsetForByte(impl_->text, static_cast<size_t>(at - base));
}

namespace {

bool isAttachmentRun(const PangoGlyphItem* run) {
    for (GSList* l = run->item->analysis.extra_attrs; l; l = l->next) {
        if (static_cast<PangoAttribute*>(l->data)->klass->type == PANGO_ATTR_SHAPE) return true;
    }
    return false;
}

}  // namespace

std::vector<TextRun> TextLayout::runs() const {
    std::vector<TextRun> out;
    if (impl_->text.empty()) return out;
    const std::string& text = impl_->text;
    // Offsets are counted on from the nearest earlier one asked for (runs
    // come nearly in order), not from the text's start each time.
    std::vector<std::pair<size_t, size_t>> known{{0, 0}};  // byte, UTF-16 unit; in order
    auto utf16 = [&](int at) {
        const size_t byte = std::min(text.size(), static_cast<size_t>(std::max(0, at)));
        auto after = std::upper_bound(known.begin(), known.end(), byte,
                                      [](size_t b, const std::pair<size_t, size_t>& k) { return b < k.first; });
        const auto& [fromByte, fromUnit] = *(after - 1);
        const size_t unit =
            fromUnit + text::utf16OffsetForByte(std::string_view(text).substr(fromByte), byte - fromByte);
        known.insert(after, {byte, unit});
        return unit;
    };
    PangoLayoutIter* it = pango_layout_get_iter(impl_->layout);
    int line = 0;
    do {
        if (line >= impl_->shownLines) break;
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
        if (run) {
            PangoRectangle logical;
            pango_layout_iter_get_run_extents(it, nullptr, &logical);
            const int offset = run->item->offset;
            if (isAttachmentRun(run)) {
                // One run per object.
                double x = toPoints(logical.x);
                const PangoGlyphString* glyphs = run->glyphs;
                for (int g = 0; g < glyphs->num_glyphs; ++g) {
                    const double w = toPoints(glyphs->glyphs[g].geometry.width);
                    const int start = offset + glyphs->log_clusters[g];
                    const int end =
                        g + 1 < glyphs->num_glyphs ? offset + glyphs->log_clusters[g + 1] : offset + run->item->length;
                    const size_t from = utf16(start);
                    out.push_back(
                        {{from, utf16(end) - from}, {x, toPoints(logical.y), w, toPoints(logical.height)}, line, true});
                    x += w;
                }
            } else {
                const size_t from = utf16(offset);
                size_t to = utf16(offset + run->item->length);
                // An ellipsis at the cut stands for the rest of its paragraph.
                if (impl_->cut && to == impl_->laidOutLength) to = impl_->cutParagraphEnd;
                out.push_back(
                    {{from, to - from},
                     {toPoints(logical.x), toPoints(logical.y), toPoints(logical.width), toPoints(logical.height)},
                     line,
                     false});
            }
        } else {
            ++line;  // the end of a line
        }
    } while (pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
    return out;
}

// --- fonts and helpers

Font Font::named(const std::string& name, double size) {
    auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
    return {size, has("Bold") || has("Medium") || has("Heavy") || has("Semibold"), has("Italic") || has("Oblique")};
}

double Font::lineHeight() const {
    // A metric of the font alone, asked for by every text with faces or
    // spacing: measured once per font and kept for the process.
    static std::mutex mutex;
    static std::vector<std::pair<Font, double>> measured;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& [font, height] : measured) {
            if (font == *this) return height;
        }
    }
    TextStyle s;
    s.font = *this;
    const double height = TextLayout(" ", s).size().height;
    std::lock_guard<std::mutex> lock(mutex);
    if (measured.size() < 64) measured.emplace_back(*this, height);
    return height;
}

double Font::ascender() const {
    // Asked for by every face in a text: measured once per font and kept
    // for the process, as the line height is.
    static std::mutex mutex;
    static std::vector<std::pair<Font, double>> measured;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& [font, baseline] : measured) {
            if (font == *this) return baseline;
        }
    }
    PangoLayout* probe = pango_layout_new(pangoContext());
    PangoFontDescription* d = describe(*this);
    pango_layout_set_font_description(probe, d);
    pango_font_description_free(d);
    pango_layout_set_text(probe, " ", 1);
    const double baseline = toPoints(pango_layout_get_baseline(probe));
    g_object_unref(probe);
    std::lock_guard<std::mutex> lock(mutex);
    if (measured.size() < 64) measured.emplace_back(*this, baseline);
    return baseline;
}

double Font::descender() const {
    return ascender() - lineHeight();
}

Size measureText(const AttributedString& text, const TextStyle& style, Size maxSize) {
    return TextLayout(text, style, maxSize.width, maxSize.height).size();
}

Size measureText(const std::string& text, const Font& font, Size maxSize, LineBreakMode mode) {
    TextStyle s;
    s.font = font;
    s.lineBreak = mode;
    return TextLayout(text, s, maxSize.width, maxSize.height).size();
}

Size singleLineSize(const std::string& text, const Font& font) {
    TextStyle s;
    s.font = font;
    s.numberOfLines = 1;
    s.lineBreak = LineBreakMode::Clip;
    return TextLayout(text, s).size();
}

void drawText(cairo_t* cr, const AttributedString& text, const TextStyle& style, const Rect& rect) {
    TextLayout(text, style, rect.width(), rect.height()).draw(cr, rect);
}

void drawText(cairo_t* cr, const std::string& text, Point point, const Font& font, const Color& color) {
    TextStyle s;
    s.font = font;
    s.color = color;
    s.numberOfLines = 1;
    s.lineBreak = LineBreakMode::Clip;
    TextLayout layout(text, s);
    layout.draw(cr, {point, layout.size()});
}

}  // namespace platform::ui
