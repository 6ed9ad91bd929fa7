#pragma once
// Name-value building blocks for forms and settings lists: the model (kept
// in the user defaults by the term-date screens, a stored format under its
// three keys), a table row that shows it, and two form rows with a name on
// the left and a text field or a read-only label on the right, each with a
// bottom line and a hidden arrow that callers may show.
#include <memory>
#include <optional>
#include <string>

#include "data/Model.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

namespace platform::ui {
class ImageView;
class Label;
class TextField;
}  // namespace platform::ui

namespace quv {

class TzNameValueModel : public Model {
public:
    std::optional<std::string> modelId;
    std::optional<std::string> name;
    std::optional<std::string> val;

    static std::shared_ptr<TzNameValueModel> createModelWithModelId(const std::optional<std::string>& modelId,
                                                                    const std::optional<std::string>& name,
                                                                    const std::optional<std::string>& value);

    QUV_MODEL(TzNameValueModel, Model)
};

class TzNameValueCell : public platform::ui::TableViewCell {
public:
    static constexpr double kHeight = 44;

    TzNameValueCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<TzNameValueModel> nameValModel() const { return model_; }
    // Shows the name at the left and the value 10 points left of the arrow.
    void setNameValModel(std::shared_ptr<TzNameValueModel> model);

    std::shared_ptr<platform::ui::Label> leftLabel() const { return left_; }
    std::shared_ptr<platform::ui::Label> rightLabel() const { return right_; }
    std::shared_ptr<platform::ui::ImageView> arrowImgView() const { return arrow_; }

private:
    std::shared_ptr<TzNameValueModel> model_;
    std::shared_ptr<platform::ui::Label> left_;
    std::shared_ptr<platform::ui::Label> right_;
    std::shared_ptr<platform::ui::ImageView> arrow_;
};

// The shared frame of the two form rows: the name label, the value part
// at its right, the arrow and the bottom line.
class TzNameFormRow : public platform::ui::View {
public:
    std::shared_ptr<platform::ui::Label> textLabel() const { return text_; }
    std::shared_ptr<platform::ui::View> lineView() const { return line_; }
    std::shared_ptr<platform::ui::ImageView> arrowImageView() const { return arrow_; }
    // Takes the arrow's place; a visible one makes the value part 35 narrower.
    void setArrowImageView(std::shared_ptr<platform::ui::ImageView> arrow);

protected:
    TzNameFormRow(const platform::ui::Rect& frame, platform::ui::Size labelSize);
    // Adds the value part, the arrow and the line.
    void build(std::shared_ptr<platform::ui::View> value);
    platform::ui::Size labelSize_;
    std::shared_ptr<platform::ui::Label> text_;
    std::shared_ptr<platform::ui::View> value_;
    std::shared_ptr<platform::ui::ImageView> arrow_;
    std::shared_ptr<platform::ui::View> line_;
};

class TzNameValueView : public TzNameFormRow {
public:
    TzNameValueView(const platform::ui::Rect& frame, platform::ui::Size labelSize);
    std::shared_ptr<platform::ui::TextField> valueTextField() const { return field_; }

private:
    std::shared_ptr<platform::ui::TextField> field_;
};

class TzNameLabelView : public TzNameFormRow {
public:
    TzNameLabelView(const platform::ui::Rect& frame, platform::ui::Size labelSize);
    std::shared_ptr<platform::ui::Label> valueLabel() const { return label_; }

private:
    std::shared_ptr<platform::ui::Label> label_;
};

}  // namespace quv
