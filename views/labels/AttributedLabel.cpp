/*
 * Shows text in which some ranges carry their own font, colour or underline. In the single label,
 * a new text starts a fresh attributed string, the range setters edit that string, and the result
 * is copied with the label's own font, colour and alignment into one text layer. Layout and
 * drawing refresh the same layer. The stacked label turns a list of models into rows of a table
 * that does not scroll, building the styled string whenever the table asks for a cell. A text has
 * to be set before its ranges can be styled.
 */
#include "views/labels/AttributedLabel.h"

#include "platform/foundation/Text.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"

using platform::ui::AttributedString;
using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Range;
using platform::ui::Rect;

namespace quv {

// ---- AttributedLabel ----

AttributedLabel::AttributedLabel(const Rect& frame) : Label(frame) {
    // updateTextLayer() uses this layer without a null check, so it has to exist before any
    // setter, layout or drawing call runs.
    textLayer_ = platform::ui::TextLayer::make();
    layer().addSublayer(textLayer_);
}

void AttributedLabel::setText(const std::string& text) {
    Label::setText(text);
    attString_ = AttributedString(text);
    updateTextLayer();
}

// Guards the styling calls, which dereference attString_ without a check of their own. It fails
// while no text has been set. In a text of 5 units (3, 2) passes, (3, 3) fails because 6 > 5, and
// (5, 0) fails because the start must lie inside the text, so an empty text accepts no range. The
// arguments are signed so that negative values are caught before the cast.
bool AttributedLabel::rangeInText(long fromIndex, long length, Range& range) const {
    if (!attString_) return false;
    const long size = static_cast<long>(attString_->length());
    if (fromIndex < 0 || length < 0 || fromIndex >= size || fromIndex + length > size) return false;
    range = Range{static_cast<size_t>(fromIndex), static_cast<size_t>(length)};
    return true;
}

void AttributedLabel::setColor(const Color& color, long fromIndex, long length) {
    Range range;
    if (!rangeInText(fromIndex, length, range)) return;
    attString_->addColor(color, range);
    updateTextLayer();
}

void AttributedLabel::setFont(const Font& font, long fromIndex, long length) {
    Range range;
    if (!rangeInText(fromIndex, length, range)) return;
    attString_->addFont(font, range);
    updateTextLayer();
}

void AttributedLabel::setStyle(int32_t style, long fromIndex, long length) {
    Range range;
    if (!rangeInText(fromIndex, length, range)) return;
    platform::ui::UnderlineStyle underline = platform::ui::UnderlineStyle::Single;
    // Only the low byte picks the line: 0x102 gives 2, a thick one. Numbers without a case, 1
    // among them, keep the single line set above.
    switch (style & 0xFF) {
        case 0:
            underline = platform::ui::UnderlineStyle::None;
            break;
        case 2:
            underline = platform::ui::UnderlineStyle::Thick;
            break;
        case 9:
            underline = platform::ui::UnderlineStyle::Double;
            break;
        default:
            break;
    }
    attString_->addUnderline(underline, range);
    updateTextLayer();
}

// One text layer over the label's bounds shows the current text; the text
// the label itself would draw is not drawn.
void AttributedLabel::updateTextLayer() {
    // The frame is in the label's own coordinates, so its origin is 0, 0 wherever the label sits.
    textLayer_->setFrame({0, 0, frame().width(), frame().height()});
    textLayer_->string = attString_.value_or(AttributedString());
    textLayer_->style.font = font();
    textLayer_->style.color = textColor();
    textLayer_->style.alignment = textAlignment();
    textLayer_->setNeedsDisplay();
}

void AttributedLabel::layoutSubviews() {
    // The layer's frame is set by hand, so a new label size reaches it through this call.
    Label::layoutSubviews();
    updateTextLayer();
}

void AttributedLabel::drawRect(cairo_t*, const Rect&) {
    updateTextLayer();
}

// ---- AttributedTextLabel ----

class AttributedTextLabel::Lines : public platform::ui::TableViewDataSource, public platform::ui::TableViewDelegate {
public:
    // Reads the owner's models_ on every call instead of keeping a copy, so a reload is enough
    // after the list changes.
    explicit Lines(AttributedTextLabel& owner) : owner_(owner) {}
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override {
        return static_cast<long>(owner_.models_.size());
    }
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kLineHeight;
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& ip) override {
        auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
        // The line label is built once per cell and found again by its tag on reuse; after that
        // only its text changes.
        if (!cell) {
            cell = View::make<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Default, kCellIdentifier);
            cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
            auto label = View::make<platform::ui::Label>(Rect{0, 0, owner_.frame().width(), 44});
            label->setTag(kLineLabelTag);
            label->setTextAlignment(platform::ui::TextAlignment::Center);
            cell->contentView()->addSubview(label);
        }
        auto label = std::dynamic_pointer_cast<platform::ui::Label>(cell->viewWithTag(kLineLabelTag));
        const size_t row = static_cast<size_t>(ip.row);
        if (label && row < owner_.models_.size() && owner_.models_[row]) {
            label->setAttributedText(getAttributedStringWithViewModel(*owner_.models_[row]));
        }
        return cell;
    }

private:
    AttributedTextLabel& owner_;
};

AttributedTextLabel::AttributedTextLabel(const Rect& frame) : View(frame) {
    initSubViews();
}

AttributedTextLabel::~AttributedTextLabel() = default;

void AttributedTextLabel::initSubViews() {
    const Rect own = frame();
    // A provisional frame: setDataSource() replaces it with one fitted to the number of lines.
    tableView_ = View::make<platform::ui::TableView>(Rect{0, 10, own.width(), own.height() - 20},
                                                     platform::ui::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    tableView_->setScrollEnabled(false);
    lines_ = std::make_shared<Lines>(*this);
    tableView_->setDataSource(lines_);
    tableView_->setDelegate(lines_);
    addSubview(tableView_);
}

void AttributedTextLabel::setDataSource(std::vector<std::shared_ptr<AttributedTextLabelModel>> models) {
    models_ = std::move(models);
    const Rect own = frame();
    const double height = static_cast<double>(models_.size()) * kLineHeight;
    // The table does not scroll, so it is made exactly as tall as its rows. In a view 200 high, 3
    // lines take 120 and start at 40; 6 lines take 240 and start at -20, running over equally at
    // top and bottom.
    tableView_->setFrame({0, (own.height() - height) / 2, own.width(), height});
    tableView_->reloadData();
}

AttributedString AttributedTextLabel::getAttributedStringWithViewModel(const AttributedTextLabelModel& model) {
    AttributedString line(model.text);
    if (!model.subStr || model.subStr->empty()) return line;
    auto found = platform::text::findUtf16(model.text, *model.subStr);
    if (!found) return line;
    const size_t p = *found;
    const size_t q = platform::text::utf16Length(*model.subStr);
    const size_t total = line.length();
    // The field names cross over: forFont and color style the rest of the line, font and forColor
    // the match. For "Pay 30 now" and "30", p is 4, q is 2 and total is 10, so units 4 and 5 stand
    // out. The font for the whole line must be added first, or it would replace the match's font.
    line.addFont(model.forFont, {0, total});
    line.addColor(model.color, {0, p});
    line.addFont(model.font, {p, q});
    line.addColor(model.forColor, {p, q});
    line.addColor(model.color, {p + q, total - p - q});
    return line;
}

}  // namespace quv
