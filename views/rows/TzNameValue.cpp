/*
 * Fills a table row with a name and a value, and lays out two form rows on a shared base. In the
 * cell, the constructor sets fixed frames; the model setter then writes both texts and moves the
 * value's box up to the arrow. For the form rows, the base constructor makes only the name label,
 * and each subclass makes its own value view and hands it to `build`, which adds it with the arrow
 * and the line.
 */
#include "views/rows/TzNameValue.h"

#include "data/ModelFields.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIViewCategory.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_MODEL_FIELDS(TzNameValueModel) {
    m.allOptional();
    m.field("modelId", &TzNameValueModel::modelId).archive("TzNameValueModelForModelIdKey");
    m.field("name", &TzNameValueModel::name).archive("TzNameValueModelForNameKey");
    m.field("val", &TzNameValueModel::val).archive("TzNameValueModelForValKey");
}

std::shared_ptr<TzNameValueModel> TzNameValueModel::createModelWithModelId(const std::optional<std::string>& modelId,
                                                                           const std::optional<std::string>& name,
                                                                           const std::optional<std::string>& value) {
    auto model = std::make_shared<TzNameValueModel>();
    model->modelId = modelId;
    model->name = name;
    model->val = value;
    return model;
}

// ---- TzNameValueCell ----

TzNameValueCell::TzNameValueCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    const double w = platform::ui::Screen::main().bounds.width();
    setFrame({0, 0, w, kHeight});
    left_ = View::make<Label>(Rect{15, 0, 90, kHeight});
    left_->setFont(Font::boldSystem(15));
    left_->setBackgroundColor(Color::clear());
    addSubview(left_);
    right_ = View::make<Label>(Rect{left_->frame().maxX(), 0, w - 135, kHeight});
    right_->setFont(Font::system(14));
    right_->setTextColor(Color::withRGB255(193, 192, 198));
    right_->setBackgroundColor(Color::clear());
    right_->setTextAlignment(platform::ui::TextAlignment::Right);
    addSubview(right_);
    arrow_ = View::make<platform::ui::ImageView>(Rect{w - 25, 0, 15, 15});
    arrow_->setImage(BaseHelperTheme::themeImageWithImageName("arrow_right"));
    addSubview(arrow_);
    UIViewCategory::setUIViewMiddle(*arrow_);
}

void TzNameValueCell::setNameValModel(std::shared_ptr<TzNameValueModel> model) {
    model_ = std::move(model);
    // A missing model or name gives an empty text, so a reused row doesn't keep the text it showed
    // before.
    left_->setText(model_ && model_->name ? *model_->name : "");
    UIViewCategory::setUIViewMiddle(*left_);
    right_->setText(model_ && model_->val ? *model_->val : "");
    UIViewCategory::setUIViewMiddle(*right_);
    // Read after the call above, so the y it leaves is kept and only x changes. On a screen 375
    // wide the arrow starts at 350 and the box is 240 wide, so x becomes 100 and the right edge
    // 340.
    const Rect right = right_->frame();
    right_->setFrame({arrow_->frame().minX() - right.width() - 10, right.y(), right.width(), right.height()});
}

// ---- Form rows ----

TzNameFormRow::TzNameFormRow(const Rect& frame, platform::ui::Size labelSize) : View(frame), labelSize_(labelSize) {
    text_ = View::make<Label>(Rect{0, 0, labelSize.width, labelSize.height});
    text_->setTextAlignment(platform::ui::TextAlignment::Left);
    text_->setFont(Font::system(16));
    addSubview(text_);
}

// Called from the subclass constructors, because the value view doesn't exist yet while the base
// is constructed. `value_` must be set before the arrow, whose setter narrows it.
void TzNameFormRow::build(std::shared_ptr<View> value) {
    const Rect own = frame();
    value_ = std::move(value);
    value_->setFrame({text_->frame().maxX(), 0, own.width() - labelSize_.width, labelSize_.height});
    value_->setBackgroundColor(Color::white());
    addSubview(value_);
    auto arrow =
        View::make<platform::ui::ImageView>(Rect{platform::ui::Screen::main().bounds.width() - 30, 12, 20, 20});
    // The arrow isn't hidden yet, so the setter takes 35 off the value's width and room is kept
    // for showing it later. A row 375 wide with a label of 100 gives a value width of 275, then
    // 240.
    setArrowImageView(arrow);
    arrow->setImage(BaseHelperTheme::themeImageWithImageName("right_arrow"));
    arrow->setHidden(true);
    arrow->setUserInteractionEnabled(true);
    line_ = View::make<View>(Rect{0, own.height() - 1, own.width(), 1});
    line_->setBackgroundColor(Color::withRGB255(228, 228, 229));
    addSubview(line_);
}

void TzNameFormRow::setArrowImageView(std::shared_ptr<platform::ui::ImageView> arrow) {
    // The old arrow is taken out only if it is a different view that still sits in this row.
    if (arrow_ && arrow_ != arrow && arrow_->superview() == this) arrow_->removeFromSuperview();
    arrow_ = std::move(arrow);
    if (!arrow_) return;
    if (arrow_->superview() != this) addSubview(arrow_);
    // The cut comes off the current width, so it adds up over calls with a visible arrow.
    if (!arrow_->isHidden() && value_) UIViewCategory::setFrameWidth(*value_, value_->frame().width() - 35);
}

TzNameValueView::TzNameValueView(const Rect& frame, platform::ui::Size labelSize) : TzNameFormRow(frame, labelSize) {
    field_ = View::make<platform::ui::TextField>();
    field_->setClearButtonMode(platform::ui::ViewMode::WhileEditing);
    field_->setContentVerticalAlignment(platform::ui::ContentVerticalAlignment::Center);
    build(field_);
}

TzNameLabelView::TzNameLabelView(const Rect& frame, platform::ui::Size labelSize) : TzNameFormRow(frame, labelSize) {
    label_ = View::make<Label>();
    // Zero lifts the limit on lines; the height stays that of the given label size.
    label_->setNumberOfLines(0);
    build(label_);
}

}  // namespace quv
