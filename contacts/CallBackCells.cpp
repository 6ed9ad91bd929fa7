/*
 * Builds two kinds of table row from fixed frames and fills them from a model. The constructors
 * create the subviews once and add them to the content view, measuring from the screen width or
 * from the neighbouring view's edge. The update methods then change only texts, pictures and the
 * place of the number label. The record row gets its time text from callTimeText, which compares
 * whole days in the current calendar.
 */
#include "contacts/CallBackCells.h"

#include "contacts/CTDRecordTable.h"
#include "contacts/ContactModels.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/foundation/Calendar.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "utilities/NSStringCategory.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

namespace {

std::shared_ptr<ui::Label> cellLabel(const Rect& frame, double size, ui::TextAlignment alignment) {
    auto made = ui::View::make<ui::Label>(frame);
    made->setFont(ui::Font::system(size));
    made->setTextAlignment(alignment);
    return made;
}

}  // namespace

PhoneRecordCell::PhoneRecordCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    const double w = ui::Screen::main().bounds.width();
    userNameLabel_ = cellLabel(Rect(10, 5, 150, 30), 14, ui::TextAlignment::Left);
    phoneNumLabel_ = cellLabel(Rect(10, 35, 150, 20), 13, ui::TextAlignment::Left);
    // Both right-hand columns are measured from the screen's right edge: the time ends at w - 110
    // and the duration starts at w - 100, which leaves a gap of 10.
    usedTimeLabel_ = cellLabel(Rect(w - 100, 15, 100, 30), 13, ui::TextAlignment::Center);
    callTimeLabel_ = cellLabel(Rect(w - 210, 15, 100, 30), 13, ui::TextAlignment::Center);
    for (const auto& each : {userNameLabel_, phoneNumLabel_, usedTimeLabel_, callTimeLabel_})
        contentView()->addSubview(each);
}

std::string PhoneRecordCell::callTimeText(const CTDRecordModel& record) {
    if (!record.dt) return "";
    const auto& calendar = platform::Calendar::current();
    const auto today = calendar.startOfDay(platform::Date::now());
    const auto day = calendar.startOfDay(*record.dt);
    if (day == today) return BaseHelperDates::stringFromDate(*record.dt, 7);
    // Twelve hours before today's midnight is around noon yesterday, so its start of day is
    // yesterday's midnight even when a clock change makes that day 23 or 25 hours long. With today
    // at 10 May 00:00 it gives 9 May 12:00, hence 9 May 00:00.
    if (calendar.startOfDay(platform::Date::fromMillis(today.millisSince1970() - 12 * 3600 * 1000)) == day)
        return "昨天";
    return BaseHelperDates::stringFromDate(*record.dt, 2);
}

void PhoneRecordCell::updateCTDRecordData(const std::shared_ptr<CTDRecordModel>& record) {
    if (!record) return;
    const bool named = !NSStringCategory::isNullOrEmpty(record->name);
    userNameLabel_->setText(named ? *record->name : "");
    userNameLabel_->setHidden(!named);
    Rect number = phoneNumLabel_->frame();
    // With a name the number goes right below it, at 5 + 30 = 35; without one it is centred, at
    // (60 - 20) / 2 = 20. The position is set in both cases because the cell may have shown the
    // other kind of record before.
    number.origin.y = named ? userNameLabel_->frame().maxY() : (kHeight - number.height()) / 2;
    phoneNumLabel_->setFrame(number);
    phoneNumLabel_->setText(NSStringCategory::isNullOrEmpty(record->phone) ? "" : *record->phone);
    callTimeLabel_->setText(callTimeText(*record));
    // Runs before the text is made, so a duration of -3 reads as 0 minutes.
    if (record->duration < 1) record->duration = 0;
    usedTimeLabel_->setText("用时：" + std::to_string(record->duration) + "分钟");
}

CalledPhoneCell::CalledPhoneCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    statusButton_ = ui::View::make<ui::Button>(Rect(18, (kHeight - 20) / 2, 20, 20));
    statusButton_->setBackgroundImage(BaseHelperTheme::imageFromBundle(std::string("Contacts"), "cell_select_icon"));
    userHeadView_ = ui::View::make<ui::ImageView>(Rect(statusButton_->frame().maxX() + 10, 5, 36, 34));
    userHeadView_->layer().setCornerRadius(5);
    userHeadView_->setClipsToBounds(true);
    userNameLabel_ = cellLabel(Rect(userHeadView_->frame().maxX() + 8, 7, 160, 30), 14, ui::TextAlignment::Left);
    for (const auto& each : std::vector<std::shared_ptr<ui::View>>{statusButton_, userHeadView_, userNameLabel_})
        contentView()->addSubview(each);
}

void CalledPhoneCell::updateCellData(const std::shared_ptr<PersonModel>& person) {
    if (!person) return;
    if (person->avatarThumb) UIImageViewCategory::setImageWithURLStr(userHeadView_, person->avatarThumb);
    if (person->name) userNameLabel_->setText(*person->name);
}

}  // namespace quv
