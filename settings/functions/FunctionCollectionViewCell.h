#pragma once
// A cell of the more-functions grid: an icon entry (its title, its icon as a
// picture or loaded from its address into a circle, the theme picture of
// that name standing in meanwhile) or a web function entry (the title of its
// function id and its icon's theme picture, rounded), with a red dot near
// the icon's top right corner and the select button of edit mode. The
// select button changes the entry's selection and tells the delegate.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "settings/functions/FunctionGridCell.h"

namespace quv {

class Model;

class FunctionCollectionCellDelegate {
public:
    virtual ~FunctionCollectionCellDelegate() = default;
    // The entry whose selection the cell's select button changed.
    virtual void editFunctionCollectionCellWithState(const std::shared_ptr<Model>& entry) = 0;
};

class FunctionCollectionViewCell : public FunctionGridCell {
public:
    static constexpr const char* kReuseIdentifier = "FunctionCollectionViewCell";

    explicit FunctionCollectionViewCell(const platform::ui::Rect& frame = {}) : FunctionGridCell(frame) {}

    // The title of a web function entry's id: "功能介绍", "课程查询",
    // "成绩查询", "下载地址" or "教育专区" for 1 to 5, "" otherwise.
    static std::string functionUrlTitle(uint64_t funcId);

    std::weak_ptr<FunctionCollectionCellDelegate> delegate;
    std::shared_ptr<Model> dataModel() const { return dataModel_; }
    std::shared_ptr<platform::ui::ImageView> flagImageView() const { return flagImageView_; }

    // Shows the entry.
    void updateFunctionCellState(const std::shared_ptr<Model>& entry);
    // The select button: toggles it and the entry's selection, then tells the delegate.
    void selectFunctionItemAction();

protected:
    void addParts() override;
    void selectTouched() override { selectFunctionItemAction(); }

private:
    std::shared_ptr<Model> dataModel_;
    std::shared_ptr<platform::ui::ImageView> flagImageView_;
};

}  // namespace quv
