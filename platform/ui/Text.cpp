/*
 * Keeps attributed strings and lays them out, measures and draws them with Pango and Cairo. A
 * string stores UTF-8 text beside attribute runs counted in UTF-16 units, and the layout turns
 * these into Pango's byte ranges. All layout work happens when a TextLayout is constructed, which
 * may lay out only a prefix of a long text; drawing, caret, hit-testing and run queries then read
 * that result. Offsets from callers are in UTF-16 units and sizes in points, so each query
 * converts on the way in and out.
 */
#include "platform/ui/Text.h"

#include <cairo.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/foundation/Text.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/TextBreaks.h"
#include "platform/ui/TextCut.h"

namespace platform::ui {

// --- attributed strings

void TextAttributes::merge(const TextAttributes& o) {
    // Fills only the attributes not set yet, so the object merged into wins. attributesAt depends
    // on this by merging the newest run first.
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
    // Text without attributes, or without any characters, gets no run. Lengths count UTF-16 units:
    // a letter followed by an emoji outside the basic plane is 3 units but 5 bytes.
    bool any = attributes.font || attributes.color || attributes.backgroundColor || attributes.underline ||
               attributes.strikethrough || attributes.kern || attributes.attachment;
    if (any && length_ > 0) runs_.push_back({{0, length_}, attributes});
}

bool AttributedString::addAttributes(const TextAttributes& attributes, Range range) {
    // Compares by subtraction so that a huge length can't overflow the sum. In a text of 10 units,
    // location 8 with length 3 is refused; an empty range at 10 is accepted and adds nothing.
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
    // Goes from the newest run to the oldest. With a font over the whole text and a colour added
    // later to units 2 to 5, index 3 yields both; for an attribute set twice the later one counts.
    for (auto it = runs_.rbegin(); it != runs_.rend(); ++it) {
        if (index >= it->range.location && index < it->range.end()) out.merge(it->attributes);
    }
    return out;
}

void AttributedString::append(const AttributedString& other) {
    // Read before length_ grows: it is where the other string's runs begin in the joined text.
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
    // Maps old boundaries to new ones. When units 4 to 6 give way to 3 units, a run from 5 to 8
    // becomes 4 to 9: a start inside the range moves to its beginning, an end inside it to the end
    // of the new text. With an empty range, text put in at a run's start joins the run, text at
    // its end doesn't.
    auto map = [&](size_t p, bool isEnd) {
        if (p <= range.location) return p;
        if (p >= range.end()) return p - range.length + added;
        return isEnd ? range.location + added : range.location;
    };
    for (auto run : runs_) {
        size_t s = map(run.range.location, false), e = map(run.range.end(), true);
        run.range = {s, e > s ? e - s : 0};
        // A run that lay wholly inside deleted text has shrunk to nothing and is dropped.
        if (run.range.length > 0) kept.push_back(run);
    }
    runs_.swap(kept);
    return true;
}

// --- Pango

namespace {

// Holds the Pango context used by the layouts. Hinting is off for shapes and metrics, so widths
// aren't rounded to whole pixels, and a resolution of 72 makes one point one unit.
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
    // One context per thread, since a Pango context mustn't be used by several threads at once. It
    // is released when its thread ends.
    thread_local PangoState state;
    return state.context;
}

// The caller frees the result. Sizes below 1 are raised to 1, and the absolute size isn't scaled
// by the context's resolution.
PangoFontDescription* describe(const Font& f) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, Font::kFamily);
    pango_font_description_set_absolute_size(d, std::max(1.0, f.pointSize) * PANGO_SCALE);
    pango_font_description_set_weight(d, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

guint16 channel(double v) {
    // Maps 0 to 1 onto 16 bits and clamps what lies outside: 0.5 becomes 32768, and 1.2 becomes
    // 65535.
    return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535));
}

// Takes byte offsets, not UTF-16 ones. The list owns the attribute afterwards, so callers mustn't
// free it.
void insert(PangoAttrList* list, PangoAttribute* a, size_t start, size_t end) {
    a->start_index = static_cast<guint>(start);
    a->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, a);
}

double toPoints(int units) {
    // Pango counts 1024 units to the point, so 1536 units are 1.5 points.
    return static_cast<double>(units) / PANGO_SCALE;
}

}  // namespace

// The result of one layout. text holds only what was laid out, perhaps a prefix, and Pango's byte
// indexes refer to it, not to the source string.
struct TextLayout::Impl {
    PangoLayout* layout = nullptr;
    std::string text;
    TextStyle style;
    // False when Pango was given no width; it then can't align the lines, and draw() does it.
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
        // Declared outside the branch because whole may point into it until the layout is done.
        // Pango needs valid UTF-8.
        std::string sanitized;
        std::string_view whole = source.string();
        if (!text::isValidUtf8(whole)) {
            sanitized = text::sanitizeUtf8(whole);
            whole = sanitized;
        }
        // Long texts are costly to lay out, so two ways to shorten them are tried: a prefix for
        // the given width and height, and, only if that one is the whole text, a guess for a
        // single line.
        const textcut::Prefix prefix = textcut::shownPrefix(whole, source, s, width, maxHeight);
        const textcut::OneLineGuess guess =
            prefix.bytes < whole.size() ? textcut::OneLineGuess{} : textcut::oneLinePrefix(whole, source, s, width);
        if (guess.bytes > 0 && guess.bytes < whole.size()) {
            layOut(source, whole, guess.bytes, s, width, maxHeight);
            const auto ellipsis = firstLineEllipsis();
            // The guess has to be checked against the ellipsis Pango really placed. If it doesn't
            // hold, the layout is released, as layOut() overwrites the pointer, and the whole text
            // is laid out.
            if (!ellipsis || !textcut::oneLineCutHolds(whole, guess, s, ellipsis->first, ellipsis->second)) {
                g_object_unref(layout);
                layOut(source, whole, whole.size(), s, width, maxHeight);
            }
        } else {
            layOut(source, whole, prefix.bytes, s, width, maxHeight);
        }
        textcut::recordLaidOut(text.size(), laidOutLength);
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
            // The first line is shown even if it is too high. With lines of 20 and a limit of 50,
            // the bottoms are 20, 40 and 60, so two lines are shown with a height of 40; the small
            // tolerance absorbs rounding.
            if (index > 0 && std::isfinite(maxHeight) && lineBottom > maxHeight + 1e-6) break;
            bottom = lineBottom;
            widest = std::max(widest, toPoints(logical.width));
            ++index;
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        shownLines = index;
        // An empty text is still one line high, though it has no width.
        shownHeight = text.empty() ? toPoints(lineHeightUnits()) : bottom;
        shownWidth = text.empty() ? 0 : widest;
        // Hidden lines count as truncation too, even where Pango drew no ellipsis.
        if (shownLines < totalLines) truncated = true;
    }

    // Where the ellipsis of a single line starts (a byte of the laid-out
    // text) and how wide it is, when it hides the laid-out text's end.
    std::optional<std::pair<size_t, double>> firstLineEllipsis() const {
        if (!pango_layout_is_ellipsized(layout) || pango_layout_get_line_count(layout) != 1) return std::nullopt;
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
        // Starting values that cross, so that finding no ellipsis run ends in the empty result
        // below.
        size_t start = text.size(), end = 0;
        int units = 0;
        for (GSList* l = line ? line->runs : nullptr; l; l = l->next) {
            const auto* run = static_cast<const PangoGlyphItem*>(l->data);
            if (!(run->item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS)) continue;
            // The ellipsis run's item covers the bytes it hides, which is how the start of the
            // hidden text is found. An ellipsis at the head or in the middle doesn't reach the end
            // and is refused.
            start = std::min(start, static_cast<size_t>(run->item->offset));
            end = std::max(end, static_cast<size_t>(run->item->offset + run->item->length));
            units += pango_glyph_string_get_width(run->glyphs);
        }
        if (start >= end || end != text.size()) return std::nullopt;
        return std::make_pair(start, toPoints(units));
    }

    // A Pango layout of the first `bytes` of `whole` (the text of `source`).
    void layOut(const AttributedString& source, std::string_view whole, size_t bytes, const TextStyle& s, double width,
                double maxHeight) {
        // The caller must have released any earlier layout. Everything set here, widthSet
        // included, is reset because a failed guess leads to a second call.
        text.assign(whole.substr(0, bytes));
        cut = bytes < whole.size();
        laidOutLength = text::utf16Length(text);
        cutParagraphEnd = laidOutLength + textcut::paragraphRest(whole, bytes);
        widthSet = false;
        layout = pango_layout_new(pangoContext());
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        PangoFontDescription* d = describe(s.font);
        pango_layout_set_font_description(layout, d);
        pango_font_description_free(d);

        PangoAttrList* list = pango_attr_list_new();
        for (const auto& run : source.runs()) {
            // Runs that begin after the prefix have nothing to cover in it.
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
                // Pango keeps a colour's opacity in an attribute of its own; without it a
                // translucent colour would be drawn opaque. The background below is handled alike.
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
                // Pango measures y downwards from the baseline, hence the minus. With an ascender
                // of 12 and a height of 16, the box reaches from 12 above the baseline to 4 below
                // it.
                PangoRectangle box{0, -static_cast<int>(std::lround(shown.ascender() * PANGO_SCALE)),
                                   static_cast<int>(std::lround(at.attachment->width * PANGO_SCALE)),
                                   static_cast<int>(std::lround(at.attachment->height * PANGO_SCALE))};
                insert(list, pango_attr_shape_new(&box, &box), a, b);
            }
        }
        // Only a single clipped line isn't wrapped: it runs on past the width at its natural
        // length.
        bool wraps = !(s.lineBreak == LineBreakMode::Clip && s.numberOfLines == 1);
        const bool wrapsAtWidth = std::isfinite(width) && width > 0 && wraps;
        if (wrapsAtWidth && s.lineBreak == LineBreakMode::CharWrap)
            textbreaks::keepMarksWithTheirNeighbours(text, list);
        // Adds attributes that affect line breaking, so it has to run before the list is given to
        // the layout.
        if (wrapsAtWidth) textbreaks::keepAmountsWithTheirUnits(text, list);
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
        // A width is set only for wrapping or for an ellipsis. An infinite, zero or negative width
        // leaves the layout unbounded, and widthSet stays false.
        if (wrapsAtWidth || (std::isfinite(width) && width > 0 && ellipsize != PANGO_ELLIPSIZE_NONE)) {
            // The nearest layout unit: a width worked out from frames (41.999999999999993 for 42)
            // must not cut a text that was measured to fit it.
            pango_layout_set_width(layout, static_cast<int>(std::lround(width * PANGO_SCALE)));
            widthSet = true;
        }
        // Word wrapping may still break inside a word that is too long for a line of its own.
        pango_layout_set_wrap(layout, s.lineBreak == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
        if (widthSet && ellipsize != PANGO_ELLIPSIZE_NONE) {
            pango_layout_set_ellipsize(layout, ellipsize);
            // Ellipsize the last allowed line (a line count limit, or one line).
            int lines = s.numberOfLines > 0 ? s.numberOfLines : -1;
            if (lines > 0) {
                // Pango reads a negative height as a number of lines for each paragraph, so a text
                // of several paragraphs can still exceed numberOfLines; build() applies the total
                // limit.
                pango_layout_set_height(layout, -lines);
            } else if (std::isfinite(maxHeight)) {
                pango_layout_set_height(layout, static_cast<int>(std::lround(maxHeight * PANGO_SCALE)));
            } else {
                pango_layout_set_height(layout, G_MAXINT / 2);  // no limit (negative heights count lines)
            }
        }
        pango_layout_set_spacing(layout, static_cast<int>(s.lineSpacing * PANGO_SCALE));
        // Alignment needs a width to align within. Without one it is left to draw().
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
    }

    // The height of a line holding one space in the base font, in Pango units. It stands in where
    // there is no text to measure, as for an empty string or a caret without height.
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
    // Does all the work here; the other methods only read the result, so a changed text or width
    // needs a new object.
    impl_->build(text, style, width, maxHeight);
}

TextLayout::TextLayout(const std::string& text, const TextStyle& style, double width, double maxHeight)
    : TextLayout(AttributedString(text), style, width, maxHeight) {}

TextLayout::~TextLayout() = default;

Size TextLayout::size() const {
    return {impl_->shownWidth, impl_->shownHeight};
}
int TextLayout::lineCount() const {
    return impl_->shownLines;
}
int TextLayout::totalLineCount() const {
    // Counts the lines of what was laid out, so for a text cut to a prefix it is less than or
    // equal to the count for the whole.
    return impl_->totalLines;
}
bool TextLayout::isTruncated() const {
    return impl_->truncated;
}

void TextLayout::draw(cairo_t* cr, const Rect& rect) const {
    if (impl_->text.empty()) return;
    double x = rect.x();
    if (!impl_->widthSet) {
        // Aligns the text as one block when Pango had no width: 60 wide in a rectangle of 100
        // starts 20 in when centred and 40 in when at the right. Text wider than the rectangle
        // gives a negative offset and sticks out at the left.
        double free = rect.width() - impl_->shownWidth;
        if (impl_->style.alignment == TextAlignment::Center) x += free / 2;
        if (impl_->style.alignment == TextAlignment::Right) x += free;
    }
    cairo_save(cr);
    // Pango draws the whole layout, so the hidden lines are clipped away. The clip is very wide so
    // that it cuts only in height, and glyphs reaching past the sides stay whole.
    if (impl_->shownLines < impl_->totalLines) {
        // Only the shown lines.
        cairo_rectangle(cr, rect.x() - 1e4, rect.y(), 2e4, impl_->shownHeight);
        cairo_clip(cr);
    }
    cairo_move_to(cr, x, rect.y());
    // The colour for text without a colour attribute of its own; such attributes override it while
    // Pango draws.
    draw::setSource(cr, impl_->style.color);
    pango_cairo_show_layout(cr, impl_->layout);
    cairo_restore(cr);
}

Rect TextLayout::caretRect(size_t index) const {
    size_t byte = text::byteOffsetForUtf16(impl_->text, index);
    PangoRectangle strong;
    pango_layout_get_cursor_pos(impl_->layout, static_cast<int>(byte), &strong, nullptr);
    double h = toPoints(strong.height);
    // A caret without height would be invisible, so it gets the height of a base font line.
    if (h <= 0) h = toPoints(impl_->lineHeightUnits());
    double x = toPoints(strong.x);
    // Only an empty text without a set width is forced to the left edge; otherwise Pango's
    // position stands.
    if (!impl_->widthSet && impl_->text.empty()) x = 0;
    return {x, toPoints(strong.y), 2, h};
}

size_t TextLayout::indexAtPoint(Point p) const {
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(impl_->layout, static_cast<int>(p.x * PANGO_SCALE), static_cast<int>(p.y * PANGO_SCALE),
                             &index, &trailing);
    const char* base = impl_->text.c_str();
    const char* at = base + index;
    // Pango returns the start of the character hit and how many characters to step over when the
    // point is on its trailing side. Hitting the right half of a leading "é" gives byte 0 and 1
    // step, so byte 2 and UTF-16 index 1. The loop stops at the text's end.
    for (int i = 0; i < trailing && *at; ++i) at = g_utf8_next_char(at);
    return text::utf16OffsetForByte(impl_->text, static_cast<size_t>(at - base));
}

namespace {

bool isAttachmentRun(const PangoGlyphItem* run) {
    // Pango leaves shape attributes in an item's extra_attrs, so finding one there marks the run
    // as an attachment box made in layOut().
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
        // Finds the nearest known offset at or before the byte. The entry for 0 guarantees there
        // is one, so stepping back is valid; inserting at the same place keeps the list sorted.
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
        // The iterator yields a null run at each line's end, and line counts these. Runs of lines
        // that aren't shown are never reported.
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
                // Neighbouring objects can share one item, with a glyph for each. Clusters are
                // byte offsets within the item: for an item at 6 of length 6 with clusters 0 and
                // 3, the objects cover bytes 6 to 9 and 9 to 12.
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
    // Looks for parts of the name, with case mattering. There is a single bold flag, so Medium and
    // Semibold become bold like Heavy: a name ending in "MediumItalic" gives bold and italic.
    auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
    return {size, has("Bold") || has("Medium") || has("Heavy") || has("Semibold"), has("Italic") || has("Oblique")};
}

double Font::lineHeight() const {
    // A metric of the font alone, asked for by every text with faces or
    // spacing: measured once per font and kept for the process.
    static std::mutex mutex;
    static std::vector<std::pair<Font, double>> measured;
    {
        // Held only for the lookup, not while measuring: the mutex isn't recursive, so a nested
        // request for a line height would block. Two threads may therefore measure the same font;
        // the first entry is then the one found.
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& [font, height] : measured) {
            if (font == *this) return height;
        }
    }
    TextStyle s;
    s.font = *this;
    const double height = TextLayout(" ", s).size().height;
    std::lock_guard<std::mutex> lock(mutex);
    // The list stops growing at 64 fonts, which bounds the search; fonts beyond that are measured
    // on each call.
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
    // The distance from the top of the line to its baseline, which is what places attachment boxes
    // in layOut().
    const double baseline = toPoints(pango_layout_get_baseline(probe));
    g_object_unref(probe);
    std::lock_guard<std::mutex> lock(mutex);
    if (measured.size() < 64) measured.emplace_back(*this, baseline);
    return baseline;
}

double Font::descender() const {
    // Zero or negative by this sign: an ascender of 15 in a line of 20 gives -5.
    return ascender() - lineHeight();
}

Size measureText(const AttributedString& text, const TextStyle& style, Size maxSize) {
    // Measures by building a full layout and discarding it. A caller that also draws does the work
    // once if it keeps a TextLayout, as the last drawText below does.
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
    // One clipped line means no wrapping and no ellipsis, so this is the natural width; after a
    // line break in the text only the first line counts.
    s.numberOfLines = 1;
    s.lineBreak = LineBreakMode::Clip;
    return TextLayout(text, s).size();
}

void drawText(cairo_t* cr, const AttributedString& text, const TextStyle& style, const Rect& rect) {
    // The rectangle limits both width and height, so lines that don't fit below are dropped,
    // though the first is drawn even if it is too high.
    TextLayout(text, style, rect.width(), rect.height()).draw(cr, rect);
}

void drawText(cairo_t* cr, const std::string& text, Point point, const Font& font, const Color& color) {
    TextStyle s;
    s.font = font;
    s.color = color;
    s.numberOfLines = 1;
    s.lineBreak = LineBreakMode::Clip;
    TextLayout layout(text, s);
    // The rectangle is exactly the measured size, so no room is left to align in and the text
    // starts at the point, its top left corner.
    layout.draw(cr, {point, layout.size()});
}

}  // namespace platform::ui
