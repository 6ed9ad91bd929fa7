#pragma once
// The cells of the teaching-tools and learning-tools chooser: a grid cell
// with the icon in a circle (a web address, "http:" or "https:", is loaded
// with the entry's placeholder; any other name is a theme picture), the
// title and the select button of edit mode; and the section header
// (WdHeaderCollectionView) with its one left-aligned title. Main thread only.
#include <memory>
#include <string>

#include "settings/functions/FunctionGridCell.h"

namespace quv {

class Model;
class TzCollectionCellModel;

class WdSettingCollectionDelegate {
public:
    virtual ~WdSettingCollectionDelegate() = default;
    // The entry whose select button changed.
    virtual void doEditFunctionCellWithModel(const std::shared_ptr<TzCollectionCellModel>& entry) = 0;
};

class WdSettingCollectionViewCell : public FunctionGridCell {
public:
    static constexpr const char* kReuseIdentifier = "WdSettingCollectionViewCell";

    explicit WdSettingCollectionViewCell(const platform::ui::Rect& frame = {}) : FunctionGridCell(frame) {}

    // Whether the icon text is loaded from the web rather than named in the theme.
    static bool iconIsWebAddress(const std::string& iconName);

    std::weak_ptr<WdSettingCollectionDelegate> delegate;
    std::shared_ptr<TzCollectionCellModel> dataModel() const { return dataModel_; }

    void updateFunctionCellState(const std::shared_ptr<Model>& entry);
    // Toggles the button and the entry's selection, then tells the delegate (icon entries only).
    void selectFunctionItemAction();

protected:
    std::shared_ptr<platform::ui::ImageView> makeIconView(const platform::ui::Rect& frame) override;
    void selectTouched() override { selectFunctionItemAction(); }

private:
    std::shared_ptr<TzCollectionCellModel> dataModel_;
};

class WdHeaderCollectionView : public platform::ui::CollectionReusableView {
public:
    static constexpr const char* kReuseIdentifier = "WdHeaderCollectionView";

    explicit WdHeaderCollectionView(const platform::ui::Rect& frame = {});
    std::shared_ptr<platform::ui::Label> titleLabel() const { return titleLabel_; }
    void setTitleLabelText(const std::string& text);
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::Label> titleLabel_;
};

}  // namespace quv
