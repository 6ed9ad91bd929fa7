#pragma once
// Rows of table views: a content view with a text label, a detail label and
// an image view laid out by the cell's style, an accessory at the right,
// backgrounds for the normal and selected look, and a separator line at the
// bottom. Section headers and footers are header-footer views.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {

class Button;
class ImageView;
class Label;
class TableView;

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
enum class TableViewCellEditingStyle { None, Delete, Insert };

class TableViewCell : public View {
public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = {});
    ~TableViewCell() override;

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    // Put custom content here: it moves aside for the accessory and editing.
    std::shared_ptr<View> contentView() const { return contentView_; }
    std::shared_ptr<Label> textLabel() const { return textLabel_; }
    // nullptr for the default style.
    std::shared_ptr<Label> detailTextLabel() const { return detailTextLabel_; }
    // Shown when it has an image.
    std::shared_ptr<ImageView> imageView() const { return imageView_; }

    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    std::shared_ptr<View> selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);
    // Replaces the accessory type's drawing when set.
    std::shared_ptr<View> accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> view);

    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style) { selectionStyle_ = style; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated = false);
    bool showingDeleteConfirmation() const { return confirming_; }

    // The separator's insets; nullopt: the table's.
    std::optional<EdgeInsets> separatorInset;
    long indentationLevel = 0;
    double indentationWidth = 10;

    // Called before the table hands the cell out again.
    virtual void prepareForReuse();

    // The red button shown by a swipe to delete (for tests and tools).
    std::shared_ptr<Button> deleteConfirmationButton() const { return deleteButton_; }
    // The tappable accessory (detail buttons, or a control as accessory view).
    std::shared_ptr<View> accessoryViewShown() const { return shownAccessory_; }
    std::shared_ptr<View> editingControl() const { return editingControl_; }
    std::shared_ptr<View> separatorView() const { return separator_; }

    void layoutSubviews() override;

private:
    friend class TableView;
    void refreshLook();
    void rebuildAccessory();
    void showDeleteConfirmation(bool show, const std::string& title, bool animated);

    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    std::shared_ptr<View> defaultSelectedBackground_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    std::shared_ptr<View> accessoryView_;
    std::shared_ptr<View> shownAccessory_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
    bool confirming_ = false;
    std::shared_ptr<View> separator_;
    std::shared_ptr<Button> deleteButton_;
    std::shared_ptr<View> editingControl_;
    std::function<void(TableViewCell&)> onAccessoryTapped_;
    EdgeInsets tableSeparatorInset_{0, 15, 0, 0};
};

class TableViewHeaderFooterView : public View {
public:
    explicit TableViewHeaderFooterView(std::string reuseIdentifier = {});
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    std::shared_ptr<View> contentView() const { return contentView_; }
    std::shared_ptr<Label> textLabel() const { return textLabel_; }
    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    virtual void prepareForReuse() {}
    void layoutSubviews() override;

private:
    friend class TableView;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<View> backgroundView_;
    bool grouped_ = false;
    bool footer_ = false;
};

}  // namespace platform::ui
