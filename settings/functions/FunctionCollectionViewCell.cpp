/*
 * Draws one entry of the grid and carries a touch on its select button back to the entry and the
 * delegate. Showing an entry also remembers it, and the select action later works on that
 * remembered entry, so an entry has to be shown before the button can do anything. Icon entries
 * and web function entries take separate branches throughout; an entry of another kind is
 * remembered but neither drawn nor selectable.
 */
#include "settings/functions/FunctionCollectionViewCell.h"

#include "core-session/RoleModel.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "views/grids/TzCollectionCellModel.h"

namespace quv {

namespace ui = platform::ui;
using Rect = ui::Rect;

std::string FunctionCollectionViewCell::functionUrlTitle(uint64_t funcId) {
    static const char* const titles[] = {"功能介绍", "课程查询", "成绩查询", "下载地址", "教育专区"};
    // The range test keeps the index inside the table: id 2 reads titles[1], "课程查询", while 0 and 6
    // give an empty title.
    return funcId >= 1 && funcId <= 5 ? titles[funcId - 1] : "";
}

void FunctionCollectionViewCell::addParts() {
    // The dot is placed from the icon's frame, so the icon must have its frame by now. An icon
    // ending at x = 60 gets a dot from 54 to 64, overhanging it by 4 points.
    const Rect icon = headImageView()->frame();
    flagImageView_ = ui::View::make<ui::ImageView>(Rect(icon.maxX() - 6, icon.minY() + 4, 10, 10));
    flagImageView_->setImage(BaseHelperImages::getRoundRedColorImg());
    flagImageView_->setHidden(true);
    contentView()->addSubview(flagImageView_);
}

void FunctionCollectionViewCell::updateFunctionCellState(const std::shared_ptr<Model>& entry) {
    dataModel_ = entry;
    if (auto cell = std::dynamic_pointer_cast<TzCollectionCellModel>(entry)) {
        if (cell->titleName && !cell->titleName->empty()) titleLabel()->setText(*cell->titleName);
        // Cells are reused, and one that showed a web function entry still has the rounded icon,
        // so the radius is reset here.
        headImageView()->layer().setCornerRadius(0);
        if (auto picture = cell->iconImage()) {
            headImageView()->setImage(picture);
        } else if (const std::string* name = cell->iconText()) {
            auto standIn = BaseHelperTheme::themeImageWithImageName(*name);
            // Tests for a leading "http", which "https" addresses pass as well; any other text is
            // taken as a theme picture's name.
            if (name->rfind("http", 0) == 0) {
                UIImageViewCategory::setCornerImageWithURLStr(headImageView(), *name, standIn);
            } else {
                headImageView()->setImage(standIn);
            }
        }
    } else if (auto web = std::dynamic_pointer_cast<FunctionUrlModel>(entry)) {
        titleLabel()->setText(functionUrlTitle(web->funcId));
        if (web->icon && !web->icon->empty()) {
            headImageView()->setImage(BaseHelperTheme::themeImageWithImageName(*web->icon));
            headImageView()->layer().setCornerRadius(kIconSide / 2);
            headImageView()->setClipsToBounds(true);
        }
    }
}

void FunctionCollectionViewCell::selectFunctionItemAction() {
    auto cell = std::dynamic_pointer_cast<TzCollectionCellModel>(dataModel_);
    auto web = std::dynamic_pointer_cast<FunctionUrlModel>(dataModel_);
    if (!cell && !web) return;
    // The new state comes from the button, not the entry, so the button must already show the
    // entry's selection; the grid sets it when it builds a cell in edit mode.
    const bool selected = !selectButton()->isSelected();
    selectButton()->setSelected(selected);
    if (cell) cell->isSelected = selected;
    if (web) web->isSelected = selected;
    // Told last, because the listener reads the entry's new selection to decide between adding and
    // removing it.
    if (auto listener = delegate.lock()) listener->editFunctionCollectionCellWithState(dataModel_);
}

}  // namespace quv
