/*
 * Builds the fixed views of an ordered-service row once, then refills them for whichever record
 * the row currently stands for. updateBusinessData stores the record as well as drawing it, and
 * that stored record is what a tap on the button later hands to the delegate. The delegate is held
 * weakly, so a tap does nothing once the screen has gone.
 */
#include "settings/reviews/OrderBusinessCell.h"

#include "helpers/BaseHelperTheme.h"
#include "helpers/TzImageHelper.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "services/BusinessRecords.h"
#include "session/BusinessModels.h"
#include "settings/reviews/MyOrderListLook.h"
#include "settings/reviews/OrderBusinessDelegate.h"
#include "utilities/MoneyText.h"

namespace quv {

namespace ui = platform::ui;

OrderBusinessCell::OrderBusinessCell() : TableViewCell(ui::TableViewCellStyle::Subtitle, kReuseIdentifier) {
    createView();
}

void OrderBusinessCell::createView() {
    const double width = ui::Screen::main().bounds.width();
    headImageView_ = ui::View::make<ui::ImageView>(ui::Rect{{15, 7}, {46, 46}});
    headImageView_->layer().setCornerRadius(5);
    headImageView_->setClipsToBounds(true);
    // Icon spans x 15 to 61, so the text column starts at 71; its labels stack at y 5-25, 25-40
    // and 40-55, inside the 60-point row. Moving the title moves the other two, whose frames
    // derive from it.
    titleLabel_ = ui::View::make<ui::Label>(ui::Rect{{headImageView_->frame().maxX() + 10, 5}, {220, 20}});
    titleLabel_->setFont(ui::Font::boldSystem(16));
    titleLabel_->setTextColor(BaseHelperTheme::currentThemeColor());
    priceLabel_ =
        ui::View::make<ui::Label>(ui::Rect{{titleLabel_->frame().minX(), titleLabel_->frame().maxY()}, {220, 15}});
    priceLabel_->setFont(ui::Font::system(12));
    orderTimeLabel_ =
        ui::View::make<ui::Label>(ui::Rect{{titleLabel_->frame().minX(), priceLabel_->frame().maxY()}, {220, 15}});
    orderTimeLabel_->setFont(ui::Font::system(12));
    cancelButton_ = ui::View::make<ui::Button>(ui::Rect{{width - 76, 14}, {66, 32}});
    cancelButton_->setTitle("退订");
    cancelButton_->setTitleColor(ui::Color::white());
    cancelButton_->titleLabel()->setFont(ui::Font::system(18));
    cancelButton_->setBackgroundColor(ui::Color::withRGBA(0.986, 0, 0.027));
    cancelButton_->layer().setCornerRadius(5);
    cancelButton_->addAction(ui::TouchUpInside, [this](ui::Control&) { cancelButtonAction(); });
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{headImageView_, titleLabel_, priceLabel_,
                                                                             orderTimeLabel_, cancelButton_})
        contentView()->addSubview(part);
}

void OrderBusinessCell::updateBusinessData(const std::shared_ptr<ProjectModel>& record) {
    // Stored ahead of the null check, so a null record also disarms the button.
    orderItem_ = record;
    if (!record) return;
    if (record->icon && !record->icon->empty())
        UIImageViewCategory::setImageWithURLStr(headImageView_, *record->icon,
                                                TzImageHelper::imageWithColor(ui::Color::lightGray()));
    if (record->name && !record->name->empty()) titleLabel_->setText(*record->name);
    // A price that is not known shows no amount (and is not free).
    const bool free = record->price && record->price->count() == 0;
    priceLabel_->setText(free ? std::string("免费") : MoneyText::perMonth(record->price).value_or(""));
    // Set on each update, because a reused row may have had its line hidden by a free record.
    orderTimeLabel_->setHidden(free && MyOrderListLook::current().hidesFreeTimeLine);
    // A trial runs until its expiry; a record without one shows its opening.
    const int64_t shown = free && record->expiredDate != 0 ? record->expiredDate : record->openedDate;
    std::string line;
    // openedDate decides whether there is a line at all, even when the day printed is the expiry:
    // a free record opened at 1000 and expiring at 2000 prints the day of 2000.
    if (record->openedDate != 0) line = (free ? "体验期至：" : "订购时间：") + BusinessRecords::dayOf(shown);
    orderTimeLabel_->setText(line);
}

void OrderBusinessCell::cancelButtonAction() {
    if (!orderItem_) return;
    if (auto d = delegate.lock()) d->cancelBusinessWithCode(orderItem_);
}

}  // namespace quv
