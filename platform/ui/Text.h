#pragma once
// Fonts, attributed text and text layout through Pango, with one CJK font
// family so output is the same on every machine. Measuring and drawing go
// through the same TextLayout, so text measured to fit is drawn unclipped.
// Ranges and lengths of attributed text count UTF-16 code units.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

struct _cairo;
typedef struct _cairo cairo_t;

namespace platform::ui {

struct Font {
    // The one family every text uses (regular and bold are both drawn from it).
    static constexpr const char* kFamily = "WenQuanYi Micro Hei";

    double pointSize = 17;
    bool bold = false;
    bool italic = false;

    static Font system(double size) { return {size, false, false}; }
    static Font boldSystem(double size) { return {size, true, false}; }
    static Font italicSystem(double size) { return {size, false, true}; }
    // Any font name: names containing "Bold" or "Medium" give bold, "Italic" or
    // "Oblique" italic; the family is always ours.
    static Font named(const std::string& name, double size);
    Font withSize(double size) const { return {size, bold, italic}; }

    // Metrics of one line of this font, in points (descender is negative).
    double lineHeight() const;
    double ascender() const;
    double descender() const;
    friend bool operator==(const Font&, const Font&) = default;
};

enum class TextAlignment { Left, Center, Right, Justified, Natural };
enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };
enum class UnderlineStyle { None = 0, Single = 1, Thick = 2, Double = 9 };

struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> color;
    std::optional<Color> backgroundColor;
    std::optional<UnderlineStyle> underline;
    std::optional<bool> strikethrough;
    std::optional<double> kern;  // extra space between characters, in points
    // Each character of the range stands for an inline object that the
    // caller draws (a picture): it takes a box of this size, its top at the
    // top of the font's line (the ascent above the baseline), and the text
    // draws nothing there. Measuring needs only the size.
    std::optional<Size> attachment;
    // Fills the unset fields from `other`.
    void merge(const TextAttributes& other);
};

class AttributedString {
public:
    struct Run {
        Range range;
        TextAttributes attributes;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text, const TextAttributes& attributes = {});

    const std::string& string() const { return text_; }
    size_t length() const { return length_; }
    const std::vector<Run>& runs() const { return runs_; }

    // Adds attributes over a range; later ranges win where they overlap.
    // Returns false (and changes nothing) when the range is not inside the text.
    bool addAttributes(const TextAttributes& attributes, Range range);
    bool addFont(const Font& font, Range range);
    bool addColor(const Color& color, Range range);
    bool addUnderline(UnderlineStyle style, Range range);
    // The attributes in force at a UTF-16 index.
    TextAttributes attributesAt(size_t index) const;
    void append(const AttributedString& other);
    // Replaces a range with plain text; runs after it move along.
    bool replace(Range range, const std::string& text);

private:
    std::string text_;
    size_t length_ = 0;
    std::vector<Run> runs_;
};

// Paragraph settings and the attributes of text that has none of its own.
struct TextStyle {
    Font font = Font::system(17);
    Color color = Color::black();
    TextAlignment alignment = TextAlignment::Left;
    LineBreakMode lineBreak = LineBreakMode::WordWrap;
    int numberOfLines = 0;  // 0: as many as fit
    double lineSpacing = 0;
};

constexpr double kUnlimited = std::numeric_limits<double>::infinity();

// One run of a laid-out text: characters of one font and attributes on one
// line (each inline attachment is a run of its own).
struct TextRun {
    Range range;  // UTF-16 units of the text
    Rect frame;   // logical extents, from the layout's top-left
    int line = 0;
    bool attachment = false;
};

// A laid-out text. `width` limits lines (kUnlimited: no wrapping);
// `maxHeight` drops lines that would not fit (at least one line is kept).
// Wrapping never breaks inside an amount with its currency sign or its unit
// ("￥ 9.90", "5.50元/月"): the line breaks before it.
class TextLayout {
public:
    TextLayout(const AttributedString& text, const TextStyle& style, double width = kUnlimited,
               double maxHeight = kUnlimited);
    TextLayout(const std::string& text, const TextStyle& style, double width = kUnlimited,
               double maxHeight = kUnlimited);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Size of the shown lines (fractional points).
    Size size() const;
    int lineCount() const;       // shown lines
    int totalLineCount() const;  // before any limit
    // Whether some text is cut off (ellipsis or dropped lines).
    bool isTruncated() const;
    // Draws the shown lines with their top-left in `rect`, aligned in its width.
    void draw(cairo_t* cr, const Rect& rect) const;
    // The caret before the UTF-16 index, relative to the layout's top-left.
    Rect caretRect(size_t index) const;
    // The UTF-16 index nearest to a point relative to the top-left.
    size_t indexAtPoint(Point p) const;
    // The runs of the shown lines, in order (an ellipsis is a run of the
    // characters it stands for).
    std::vector<TextRun> runs() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Size of text laid out within `maxSize` (wrapping at its width).
Size measureText(const AttributedString& text, const TextStyle& style, Size maxSize = {kUnlimited, kUnlimited});
Size measureText(const std::string& text, const Font& font, Size maxSize = {kUnlimited, kUnlimited},
                 LineBreakMode mode = LineBreakMode::WordWrap);
// Size of the text on one line.
Size singleLineSize(const std::string& text, const Font& font);
// Draws text in a rectangle (top aligned), or on one line at a point.
void drawText(cairo_t* cr, const AttributedString& text, const TextStyle& style, const Rect& rect);
void drawText(cairo_t* cr, const std::string& text, Point point, const Font& font, const Color& color);

}  // namespace platform::ui
