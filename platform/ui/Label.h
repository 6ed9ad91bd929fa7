#pragma once
// Labels: one or more lines of plain or attributed text, vertically centred
// in the label's bounds.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Text.h"
#include "platform/ui/View.h"

namespace platform::ui {

class Label : public View {
public:
    Label();
    explicit Label(const Rect& frame);
    ~Label() override;

    const std::string& text() const { return text_; }
    // Setting the text drops attributed text.
    virtual void setText(const std::string& text);
    const std::optional<AttributedString>& attributedText() const { return attributedText_; }
    virtual void setAttributedText(std::optional<AttributedString> text);

    Font font() const { return font_; }
    void setFont(const Font& font);
    Color textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    std::optional<Color> highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<Color> color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    // 0: as many lines as the text needs. 1 by default.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);
    double lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(double spacing);
    // Shrinks a one-line text down to minimumScaleFactor of its font to fit the width.
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool on);
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double factor);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // The font actually drawn (after shrinking to fit).
    Font effectiveFont() const;
    // Where the text goes inside `bounds` for at most `lines` lines (0: any).
    Rect textRectForBounds(const Rect& bounds, int lines) const;
    Size sizeThatFits(Size size) const override;
    void drawRect(cairo_t* cr, const Rect& rect) override;
    // Draws the text in a rectangle (the label draws its text here).
    virtual void drawTextInRect(cairo_t* cr, const Rect& rect);

private:
    AttributedString content() const;
    TextStyle style(const Font& font) const;
    void changed();
    const TextLayout& layoutFor(const Rect& bounds) const;

    std::string text_;
    std::optional<AttributedString> attributedText_;
    Font font_ = Font::system(17);
    Color textColor_ = Color::black();
    std::optional<Color> highlightedTextColor_;
    TextAlignment alignment_ = TextAlignment::Left;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
    double lineSpacing_ = 0;
    bool adjustsFontSize_ = false;
    double minimumScaleFactor_ = 0;
    bool highlighted_ = false;
    bool enabled_ = true;

    mutable std::unique_ptr<TextLayout> layout_;
    mutable Size layoutFor_{-1, -1};
};

// A layer that draws attributed text over its bounds, top aligned.
class TextLayer : public Layer {
public:
    TextLayer() = default;
    static std::shared_ptr<TextLayer> make() { return std::make_shared<TextLayer>(); }
    AttributedString string;
    TextStyle style;
    bool wrapped = false;
    void drawInContext(cairo_t* cr) const override;

protected:
    TextLayer(const TextLayer&) = default;
    std::shared_ptr<Layer> clone() const override;
};

}  // namespace platform::ui
