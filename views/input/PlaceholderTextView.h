#pragma once
// A multi-line text view that draws a grey placeholder while it is empty.
// It follows its own change notifications, so typing the first character
// hides the placeholder and deleting the last one brings it back.
#include <optional>
#include <string>

#include "platform/ui/Text.h"
#include "views/base/BaseTextView.h"

namespace quv {

class PlaceholderTextView : public BaseTextView {
public:
    // The placeholder's colour when made from a plain text.
    static constexpr double kPlaceholderWhite = 0.702;

    PlaceholderTextView() : PlaceholderTextView(platform::ui::Rect{}) {}
    explicit PlaceholderTextView(const platform::ui::Rect& frame);
    ~PlaceholderTextView() override;

    // The plain text of the placeholder ("" when none is set).
    std::string placeholder() const;
    // The same text as now changes nothing (the first attributes stay). A new
    // text takes the view's font and the placeholder grey, and the view's
    // alignment when that is not left. An empty text clears the placeholder.
    void setPlaceholder(const std::string& text);
    const std::optional<platform::ui::AttributedString>& attributedPlaceholder() const { return attributed_; }
    void setAttributedPlaceholder(std::optional<platform::ui::AttributedString> placeholder);
    // The placeholder's paragraph alignment; none for a left-aligned one.
    std::optional<platform::ui::TextAlignment> placeholderAlignment() const { return alignment_; }

    // Where the placeholder is drawn: inside the text-container inset and the
    // line padding, as the text itself.
    platform::ui::Rect placeholderRectForBounds(const platform::ui::Rect& bounds) const;
    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;

private:
    std::optional<platform::ui::AttributedString> attributed_;
    std::optional<platform::ui::TextAlignment> alignment_;
};

}  // namespace quv
