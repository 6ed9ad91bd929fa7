/*
 * Fills the chooser's grid cells and lays out its section headers. updateFunctionCellState stores
 * the entry and shows its title and icon, and selectFunctionItemAction later works on that stored
 * entry, so a cell must be filled before its select button has any effect. The selected flag lives
 * in both the button and the shared entry, and the delegate hears of a change once both agree.
 */
#include "settings/functions/WdSettingCollectionViewCell.h"

#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "views/grids/TzCollectionCellModel.h"
#include "views/shapes/CellImageView.h"

namespace quv {

namespace ui = platform::ui;
using Rect = ui::Rect;

bool WdSettingCollectionViewCell::iconIsWebAddress(const std::string& iconName) {
    const std::string lower = platform::text::toLower(iconName);
    return lower.rfind("http:", 0) == 0 || lower.rfind("https:", 0) == 0;
}

std::shared_ptr<ui::ImageView> WdSettingCollectionViewCell::makeIconView(const Rect& frame) {
    auto icon = ui::View::make<CellImageView>(frame);
    // Half the side as radius turns the square mask into a circle.
    icon->setMaskCornerRadius(kIconSide / 2);
    icon->setFillColor(ui::Color::withRGB255(250, 250, 250));
    return icon;
}

void WdSettingCollectionViewCell::updateFunctionCellState(const std::shared_ptr<Model>& entry) {
    // An entry of another kind leaves dataModel_ null, which also drops the previous entry, so a
    // later touch on the select button does nothing.
    dataModel_ = std::dynamic_pointer_cast<TzCollectionCellModel>(entry);
    if (!dataModel_) return;
    if (dataModel_->titleName && !dataModel_->titleName->empty()) titleLabel()->setText(*dataModel_->titleName);
    const std::string* name = dataModel_->iconText();
    const std::string icon = name ? *name : std::string();
    // An empty icon takes this branch too, because only this call passes on the entry's
    // placeholder picture.
    if (icon.empty() || iconIsWebAddress(icon)) {
        UIImageViewCategory::setImageWithURLStr(headImageView(), icon, dataModel_->placeImg);
    } else {
        headImageView()->setImage(BaseHelperTheme::themeImageWithImageName(icon));
    }
}

void WdSettingCollectionViewCell::selectFunctionItemAction() {
    if (!dataModel_) return;
    const bool selected = !selectButton()->isSelected();
    selectButton()->setSelected(selected);
    // Written before the delegate is called, so the listener already finds the new state in the
    // entry.
    dataModel_->isSelected = selected;
    if (auto listener = delegate.lock()) listener->doEditFunctionCellWithModel(dataModel_);
}

WdHeaderCollectionView::WdHeaderCollectionView(const Rect& frame) : ui::CollectionReusableView(frame) {
    titleLabel_ = ui::View::make<ui::Label>(Rect(5, 0, frame.width() - 10, frame.height()));
    titleLabel_->setBackgroundColor(ui::Color::clear());
    titleLabel_->setTextAlignment(ui::TextAlignment::Left);
    titleLabel_->setFont(ui::Font::system(16));
    addSubview(titleLabel_);
}

void WdHeaderCollectionView::setTitleLabelText(const std::string& text) {
    titleLabel_->setText(text);
}

void WdHeaderCollectionView::layoutSubviews() {
    ui::CollectionReusableView::layoutSubviews();
    // Set again on each layout, since the bounds may differ from the frame given at construction;
    // a 320 wide header gives a 310 wide title.
    titleLabel_->setFrame(Rect(5, 0, bounds().width() - 10, bounds().height()));
}

}  // namespace quv
