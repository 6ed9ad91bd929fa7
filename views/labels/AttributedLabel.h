#pragma once
// Labels in which one part of the text stands out.
//
// `AttributedLabel` colours, sizes and underlines ranges of its text
// (UTF-16 units); a range that does not lie inside the current text is
// ignored, and a new text drops every range. It shows the text through one
// text layer of its own, which every redraw brings up to date.
//
// `AttributedTextLabel` is a stack of centred 40-point lines, each an
// `AttributedTextLabelModel` whose first occurrence of `subStr` is drawn in
// its own font and colour.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

namespace platform::ui {
class TableView;
class TextLayer;
}  // namespace platform::ui

namespace quv {

class AttributedLabel : public platform::ui::Label {
public:
    explicit AttributedLabel(const platform::ui::Rect& frame = {});

    void setText(const std::string& text) override;
    const std::optional<platform::ui::AttributedString>& attString() const { return attString_; }

    using platform::ui::Label::setFont;
    void setColor(const platform::ui::Color& color, long fromIndex, long length);
    void setFont(const platform::ui::Font& font, long fromIndex, long length);
    // The underline style number (1 single, 2 thick, 9 double; 0 none).
    void setStyle(int32_t style, long fromIndex, long length);

    // The layer the text shows in.
    std::shared_ptr<platform::ui::TextLayer> textLayer() const { return textLayer_; }
    void layoutSubviews() override;
    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;

private:
    bool rangeInText(long fromIndex, long length, platform::ui::Range& range) const;
    void updateTextLayer();
    std::optional<platform::ui::AttributedString> attString_;
    std::shared_ptr<platform::ui::TextLayer> textLayer_;
};

class AttributedTextLabelModel {
public:
    std::string text;
    std::optional<std::string> subStr;
    platform::ui::Font font = platform::ui::Font::system(17);
    platform::ui::Font forFont = platform::ui::Font::system(17);
    platform::ui::Color color = platform::ui::Color::black();
    platform::ui::Color forColor = platform::ui::Color::red();
};

class AttributedTextLabel : public platform::ui::View {
public:
    static constexpr double kLineHeight = 40;
    static constexpr int64_t kLineLabelTag = 1000;
    static constexpr const char* kCellIdentifier = "AttributedTextLabelCell";

    explicit AttributedTextLabel(const platform::ui::Rect& frame);
    ~AttributedTextLabel() override;

    const std::vector<std::shared_ptr<AttributedTextLabelModel>>& dataSource() const { return models_; }
    // Centres the lines vertically and reloads them.
    void setDataSource(std::vector<std::shared_ptr<AttributedTextLabelModel>> models);
    std::shared_ptr<platform::ui::TableView> tableView() const { return tableView_; }

    // The line of a model: the whole text in `forFont`, `color` around the
    // first occurrence of `subStr` and `font` in `forColor` on it; the plain
    // text when `subStr` is missing or does not occur.
    static platform::ui::AttributedString getAttributedStringWithViewModel(const AttributedTextLabelModel& model);

private:
    class Lines;
    void initSubViews();
    std::vector<std::shared_ptr<AttributedTextLabelModel>> models_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<Lines> lines_;
};

}  // namespace quv
