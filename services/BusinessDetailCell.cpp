/*
 * Lays out and fills a service row in one of two fixed forms. The status given at construction
 * picks the form: createUI makes the labels and the button of that form alone and leaves the
 * pointers of the other form null, which is why later code tests them. make builds the cell and
 * binds its button, updateOpenBusinessData writes a record into the views, and layoutSubviews then
 * places the package mark. A tap hands the record last filled in to the delegate, which is held
 * weakly.
 */
#include "services/BusinessDetailCell.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageCategory.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "services/BusinessRecords.h"
#include "services/OpenBusinessCellDelegate.h"
#include "session/BusinessModels.h"
#include "utilities/MoneyText.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {

std::shared_ptr<platform::ui::Label> rowLabel(const Rect& frame, const Font& font, const Color& colour) {
    auto label = View::make<platform::ui::Label>(frame);
    label->setFont(font);
    label->setTextColor(colour);
    label->setBackgroundColor(Color::clear());
    return label;
}

}  // namespace

BusinessDetailCell::BusinessDetailCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier,
                                       uint64_t businessStatus, double paddingLeft, double cellHeight)
    : ExpandableTableViewCell(style, reuseIdentifier),
      type_(businessStatus),
      paddingLeft_(paddingLeft),
      cellHeight_(cellHeight) {
    setBackgroundColor(Color::white());
    // Runs last because it reads type_, paddingLeft_ and cellHeight_, which the initialiser list
    // has set by now.
    createUI();
}

std::shared_ptr<BusinessDetailCell> BusinessDetailCell::make(const std::string& reuseIdentifier,
                                                             uint64_t businessStatus, double paddingLeft,
                                                             double cellHeight) {
    auto cell = View::make<BusinessDetailCell>(platform::ui::TableViewCellStyle::Default, reuseIdentifier,
                                               businessStatus, paddingLeft, cellHeight);
    // Actions are bound here and not in the constructor, where no shared_ptr owns the cell yet.
    // Only the button of the cell's own form exists, hence the two tests.
    if (cell->detail_)
        cell->detail_->addAction(platform::ui::TouchUpInside, cell->weakly(&BusinessDetailCell::detailButtonAction));
    if (cell->open_)
        cell->open_->addAction(platform::ui::TouchUpInside, cell->weakly(&BusinessDetailCell::openButtonAction));
    return cell;
}

void BusinessDetailCell::createUI() {
    const double w = platform::ui::Screen::main().bounds.width();
    // The right edge of the picture: a 10 point margin plus its 44 points. With no padding p is 54
    // and the name starts at 60; a padding of 20 moves them to 74 and 80. Items placed from w keep
    // their place at the right whatever the padding.
    const double p = paddingLeft_ + 10 + 44;
    Rect own = frame();
    own.size = {w, cellHeight_};
    setFrame(own);
    contentView()->setFrame(Rect(0, 0, w, cellHeight_));
    auto content = contentView();

    picture_ = View::make<platform::ui::ImageView>(Rect(paddingLeft_ + 10, 15, 44, 44));
    picture_->layer().setCornerRadius(5);
    picture_->layer().setMasksToBounds(true);
    name_ = rowLabel(Rect(p + 6, 5, w - p - 140, 25), Font::boldSystem(14), Color::black());
    flag_ = rowLabel(Rect(p + 10, 5, 50, 25), Font::boldSystem(14), BaseHelperTheme::currentThemeColor());
    price_ = rowLabel(Rect(w - 137, 5, 60, 25), Font::system(15), BaseHelperTheme::currentThemeColor());
    toggle_ =
        rowLabel(Rect(w - 55, (cellHeight_ - 25) / 2, 50, 25), Font::system(14), BaseHelperTheme::currentThemeColor());
    for (const auto& view : std::vector<std::shared_ptr<View>>{picture_, name_, flag_, price_, toggle_})
        content->addSubview(view);
    const Color grey = Color::gray();
    // Any status other than kOpened gets the form with the open button. The form cannot change
    // afterwards, so a cell may be reused only for rows of the same status.
    if (type_ == kOpened) {
        used_ = rowLabel(Rect(p + 6, 28, 160, 20), Font::system(12), grey);
        date_ = rowLabel(Rect(p + 6, 46, 160, 20), Font::system(12), grey);
        detail_ = View::make<platform::ui::Button>(Rect(w - 40, 24, 20, 20), platform::ui::ButtonType::Custom);
        detail_->setImage(BaseHelperTheme::imageFromBundle(std::string("Settings"), "arrow_right"));
        for (const auto& view : std::vector<std::shared_ptr<View>>{used_, date_, detail_}) content->addSubview(view);
    } else {
        desc_ = rowLabel(Rect(p + 6, 35, w - p - 80, 25), Font::system(12), grey);
        open_ = View::make<platform::ui::Button>(Rect(w - 70, 20, 60, 25), platform::ui::ButtonType::Custom);
        open_->layer().setCornerRadius(3);
        open_->layer().setMasksToBounds(true);
        open_->titleLabel()->setFont(Font::system(13));
        open_->setTitleColor(Color::white());
        open_->setBackgroundImage(UIImageCategory::imageWithColor(Color::withRGBA(0.09, 0.676, 0.341)));
        open_->setTitle("协办开通");
        content->addSubview(desc_);
        content->addSubview(open_);
    }
    // The line starts under the name, not under the picture, and runs to the right edge: with p at
    // 54 and a width of 320 it covers 60 to 320.
    line_ = View::make<View>(Rect(p + 6, cellHeight_ - 1, w - p - 6, 1));
    line_->setBackgroundColor(Color::withRGB255(242, 242, 241));
    content->addSubview(line_);
    expandIndicator()->setImage(BaseHelperTheme::themeImageWithImageName(kIndicatorPicture));
    expandIndicator()->setHighlightedImage(BaseHelperTheme::themeImageWithImageName(kIndicatorOpenPicture));
}

Rect BusinessDetailCell::indicatorFrame(const Rect& bounds) const {
    return Rect(bounds.width() - kIndicatorRightMargin - kIndicatorSize, bounds.height() - kIndicatorSize - 6,
                kIndicatorSize, kIndicatorSize);
}

void BusinessDetailCell::layoutSubviews() {
    ExpandableTableViewCell::layoutSubviews();
    // The package mark follows the name's text.
    const double nameWidth = std::min(name_->frame().width(), name_->sizeThatFits({name_->frame().width(), 25}).width);
    Rect flag = flag_->frame();
    flag.origin.x = name_->frame().x() + nameWidth + 4;
    flag_->setFrame(flag);
}

void BusinessDetailCell::updateOpenBusinessData(const std::shared_ptr<BusinessDetailModel>& record) {
    if (!record) return;
    dataItem_ = record;
    name_->setText(record->name);
    UIImageViewCategory::setImageWithURLStr(picture_, record->icon);
    // Undoes what the previous record may have hidden or written. The steps below only hide the
    // price and the button, so this must come before them.
    if (open_) open_->setHidden(false);
    price_->setHidden(false);
    toggle_->setText("");
    if (record->isPackage) {
        flag_->setText(kPackageFlag);
    } else {
        flag_->setText("");
        setGroupExpandText();
    }
    // No amount, and no opening, at a price that is not known.
    const auto price = MoneyText::perMonth(record->price);
    price_->setText(price.value_or(""));
    // Hides but never shows, so that a group's button, hidden above by setGroupExpandText, stays
    // hidden even when the group has a price.
    if (open_ && !price) open_->setHidden(true);
    // Goes by the cell's form and not by the record's status, because date_ and used_ exist in one
    // form and desc_ in the other.
    if (type_ == kOpened) {
        date_->setText("开通时间：" + BusinessRecords::dayOf(record->openedDate));
        used_->setText("已使用：" + std::to_string(record->usedMonth) + "个月");
    } else {
        desc_->setText(record->desc);
    }
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    if (open_) open_->setTitle(role && role->roleType == 1 ? "协办开通" : "马上开通");
    // Comes after the steps that show the price: without a login and a joined class it stays
    // hidden, whatever the record says.
    if (!(global->getIsLogin() && global->getIsJoinClassUser())) price_->setHidden(true);
    // The name's text may have a new width, and the mark's place is worked out from it in
    // layoutSubviews.
    setNeedsLayout();
}

// Works on the record of the last fill and the present isExpanded(), so it can be called again
// when a group opens or closes, without a new fill. An open group shows "收起", a closed one "展开".
void BusinessDetailCell::setGroupExpandText() {
    if (!dataItem_ || !dataItem_->isGroupBusiness) return;
    if (open_) open_->setHidden(true);
    price_->setHidden(true);
    toggle_->setText(isExpanded() ? kCollapseText : kExpandText);
}

void BusinessDetailCell::detailButtonAction() {
    if (auto answer = delegate.lock()) answer->gotoDetailBusinessWithData(dataItem_);
}

void BusinessDetailCell::openButtonAction() {
    if (auto answer = delegate.lock()) answer->didSelectOpenButtonWithData(dataItem_);
}

}  // namespace quv
