/*
 * Measures and draws the text of labels and text layers. Each label setter stores its value and
 * calls changed(), which drops two caches: the layout kept for drawing and the fitted size kept in
 * a table outside the label. Drawing runs from drawRect through drawTextInRect to layoutFor, with
 * content() and style() turning the fields into what TextLayout takes. sizeThatFits measures with
 * the full font, while drawing uses effectiveFont, which may be smaller.
 */
#include "platform/ui/Label.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

namespace platform::ui {

namespace {

// The last size each label fitted, for the width it was worked out in (a
// button or a bar asks for its title's size at every layout). A label's
// entry goes when anything it shows changes and when the label goes.
struct LabelFittedSize {
    double width = 0;
    Size size;
};

// Keyed by address, so a label must erase its entry when destroyed; a later label at the same
// address would otherwise be given the old size.
struct LabelFittedSizes {
    std::mutex mutex;
    std::unordered_map<const Label*, LabelFittedSize> sizes;
};

LabelFittedSizes& labelFittedSizes() {
    // Never deleted, so a label destroyed during program exit still finds the table and its mutex.
    static auto* table = new LabelFittedSizes();
    return *table;
}

void forgetFittedSize(const Label* label) {
    auto& table = labelFittedSizes();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.sizes.erase(label);
}

}  // namespace

Label::Label() : Label(Rect{}) {}

Label::Label(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

Label::~Label() {
    forgetFittedSize(this);
}

// A new setter that affects the text or its look has to end here, or the old layout and size stay
// in use.
void Label::changed() {
    layout_.reset();
    forgetFittedSize(this);
    setNeedsDisplay();
}

void Label::setText(const std::string& text) {
    text_ = text;
    attributedText_.reset();
    changed();
}

void Label::setAttributedText(std::optional<AttributedString> text) {
    attributedText_ = std::move(text);
    // text_ mirrors the attributed string, so the checks for empty text hold for both kinds;
    // nullopt leaves the label empty.
    text_ = attributedText_ ? attributedText_->string() : std::string();
    changed();
}

void Label::setFont(const Font& font) {
    font_ = font;
    changed();
}
void Label::setTextColor(const Color& color) {
    textColor_ = color;
    changed();
}
void Label::setHighlightedTextColor(std::optional<Color> color) {
    highlightedTextColor_ = std::move(color);
    changed();
}
void Label::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    changed();
}
void Label::setNumberOfLines(int lines) {
    numberOfLines_ = std::max(0, lines);
    changed();
}
void Label::setLineBreakMode(LineBreakMode mode) {
    lineBreakMode_ = mode;
    changed();
}
void Label::setLineSpacing(double spacing) {
    lineSpacing_ = spacing;
    changed();
}
void Label::setAdjustsFontSizeToFitWidth(bool on) {
    adjustsFontSize_ = on;
    changed();
}
void Label::setMinimumScaleFactor(double factor) {
    minimumScaleFactor_ = std::clamp(factor, 0.0, 1.0);
    changed();
}
void Label::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    changed();
}
void Label::setEnabled(bool enabled) {
    enabled_ = enabled;
    changed();
}

AttributedString Label::content() const {
    return attributedText_ ? *attributedText_ : AttributedString(text_);
}

TextStyle Label::style(const Font& font) const {
    TextStyle s;
    s.font = font;
    s.color = textColor_;
    if (highlighted_ && highlightedTextColor_) s.color = *highlightedTextColor_;
    // Dims whichever colour was chosen above: an alpha of 0.5 becomes 0.22.
    if (!enabled_) s.color = s.color.withAlpha(s.color.a * 0.44);
    s.alignment = alignment_;
    s.lineBreak = lineBreakMode_;
    s.numberOfLines = numberOfLines_;
    s.lineSpacing = lineSpacing_;
    return s;
}

Font Label::effectiveFont() const {
    if (!adjustsFontSize_ || numberOfLines_ != 1 || text_.empty()) return font_;
    double width = bounds().width();
    TextStyle s = style(font_);
    s.lineBreak = LineBreakMode::Clip;
    double natural = TextLayout(content(), s).size().width;
    if (natural <= width || natural <= 0) return font_;
    // With no scale factor set, the text may shrink down to 1 point.
    double minimum = minimumScaleFactor_ > 0 ? font_.pointSize * minimumScaleFactor_ : 1;
    double size = font_.pointSize;
    // Shrink until it fits (text width is close to proportional to the size).
    for (int i = 0; i < 6 && natural > width && size > minimum; ++i) {
        // Text 200 wide at 17 points in a width of 150 gives 17 * 150 / 200 - 0.05 = 12.7. The
        // small extra cut helps where width does not follow size exactly. After six rounds, or at
        // the minimum, the text may still be too wide.
        size = std::max(minimum, size * width / natural - 0.05);
        s.font = font_.withSize(size);
        natural = TextLayout(content(), s).size().width;
    }
    return font_.withSize(size);
}

Rect Label::textRectForBounds(const Rect& b, int lines) const {
    TextStyle s = style(effectiveFont());
    // Zero or less keeps the label's own line limit.
    if (lines > 0) s.numberOfLines = lines;
    TextLayout layout(content(), s, b.width(), b.height());
    Size size = layout.size();
    // Only the height is fitted; the width stays that of b. Text 20 high in a box 50 high starts
    // 15 below its top.
    return {b.x(), b.y() + (b.height() - size.height) / 2, b.width(), size.height};
}

Size Label::sizeThatFits(Size limit) const {
    // A one-line label ignores the offered width, so its cached size serves whatever limit is
    // asked for.
    const double width = numberOfLines_ == 1 || limit.width <= 0 ? kUnlimited : limit.width;
    auto& table = labelFittedSizes();
    {
        // The lock is released before the text is laid out, so measuring one label does not hold
        // up others.
        std::lock_guard<std::mutex> lock(table.mutex);
        if (auto it = table.sizes.find(this); it != table.sizes.end() && it->second.width == width) {
            return it->second.size;
        }
    }
    TextStyle s = style(font_);
    if (numberOfLines_ == 1) s.lineBreak = LineBreakMode::Clip;
    TextLayout layout(content(), s, width);
    Size size = layout.size();
    // Rounds up to whole points so the text is not cut short: 40.2 becomes 41. The tiny
    // subtraction keeps floating-point noise just above 40 from becoming 41.
    const Size fitted{std::ceil(size.width - 1e-9), std::ceil(size.height - 1e-9)};
    std::lock_guard<std::mutex> lock(table.mutex);
    table.sizes[this] = {width, fitted};
    return fitted;
}

const TextLayout& Label::layoutFor(const Rect& b) const {
    // The layout depends on the size of b, not its origin, so moving the rectangle keeps it. The
    // initial size of -1 by -1 matches no ordinary rectangle.
    if (!layout_ || layoutFor_ != b.size) {
        layout_ = std::make_unique<TextLayout>(content(), style(effectiveFont()), b.width(), b.height());
        layoutFor_ = b.size;
    }
    return *layout_;
}

void Label::drawRect(cairo_t* cr, const Rect&) {
    drawTextInRect(cr, bounds());
}

void Label::drawTextInRect(cairo_t* cr, const Rect& rect) {
    if (text_.empty()) return;
    const TextLayout& layout = layoutFor(rect);
    double h = layout.size().height;
    // Text taller than the rectangle overflows equally above and below: 30 in 20 starts 5 above
    // the top.
    layout.draw(cr, {rect.x(), rect.y() + (rect.height() - h) / 2, rect.width(), h});
}

// --- TextLayer

std::shared_ptr<Layer> TextLayer::clone() const {
    // make_shared cannot reach the protected copy constructor, hence the plain new.
    return std::shared_ptr<Layer>(new TextLayer(*this));
}

void TextLayer::drawInContext(cairo_t* cr) const {
    Rect b = bounds();
    // Changes go to a copy, so the layer's own style survives for when wrapped is turned on.
    // Without wrapping, the wrapping modes become Clip, while other line break modes are kept.
    TextStyle s = style;
    if (!wrapped) {
        s.numberOfLines = 1;
        if (s.lineBreak == LineBreakMode::WordWrap || s.lineBreak == LineBreakMode::CharWrap) {
            s.lineBreak = LineBreakMode::Clip;
        }
    }
    TextLayout layout(string, s, b.width(), b.height());
    layout.draw(cr, {b.origin, {b.width(), layout.size().height}});
}

}  // namespace platform::ui
