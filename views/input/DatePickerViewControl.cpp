/*
 * Lays a bar over a date picker and routes the bar's buttons and the picker's changes to the
 * delegate. The constructor chooses the toolbar or the year bar; bars and picker are made on first
 * request and kept, so later calls return the same object. Cancel and confirm may take the panel
 * off screen, while the year buttons move currentSelectYear_, the label and the picker. The date
 * limits are stored here as well as in the picker, because the year buttons check them.
 */
#include "views/input/DatePickerViewControl.h"

#include <cstdio>

#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;

namespace quv {

namespace {
double screenWidth() {
    return platform::ui::Screen::main().bounds.width();
}
const Color kBarTextBlue = Color::withRGBA(0.298, 0.576, 0.961);
}  // namespace

DatePickerViewControl::DatePickerViewControl(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::clear());
    addSubview(inputToolbar());
    addPicker();
}

// Any style other than kYearStyle gives the plain look, which makes no year label and leaves
// currentSelectYear_ at 0.
DatePickerViewControl::DatePickerViewControl(const Rect& frame, uint64_t style) : View(frame), style_(style) {
    if (style == kYearStyle) {
        setBackgroundColor(Color::white());
        addSubview(inputToobarView());
        addPicker();
        // Read after addPicker, so the year comes from the picker's date; the label, made before
        // the picker, took its year from the present date.
        currentSelectYear_ = currentComps().year;
    } else {
        setBackgroundColor(Color::clear());
        addSubview(inputToolbar());
        addPicker();
    }
}

void DatePickerViewControl::addPicker() {
    addSubview(datePicker());
}

std::shared_ptr<platform::ui::DatePicker> DatePickerViewControl::datePicker() {
    if (!picker_) {
        picker_ = View::make<platform::ui::DatePicker>(Rect{0, 44, screenWidth(), 216});
        picker_->setBackgroundColor(Color::white());
        picker_->addAction(platform::ui::ValueChanged, [this](platform::ui::Control&) { dateChanged(); });
    }
    return picker_;
}

std::shared_ptr<platform::ui::Toolbar> DatePickerViewControl::inputToolbar() {
    if (!toolbar_) {
        toolbar_ = View::make<platform::ui::Toolbar>(Rect{0, 0, screenWidth(), 44});
        using Item = platform::ui::BarButtonItem;
        // The items belong to the bar, which the panel holds: they may call it directly.
        toolbar_->setItems(
            {Item::withTitle("取消", platform::ui::BarButtonItemStyle::Plain, [this](Item&) { disToolBarMiss(); }),
             Item::flexibleSpace(), Item::withTitle("确定", platform::ui::BarButtonItemStyle::Plain, [this](Item&) {
                 doneToolbarButtonIsClicked();
             })});
    }
    return toolbar_;
}

// Needs yearBar_ to be set already, since the button is added to it. The member pointer lets one
// lambda serve whichever action is passed.
std::shared_ptr<platform::ui::Button> DatePickerViewControl::barButton(const Rect& frame,
                                                                       void (DatePickerViewControl::*action)()) {
    auto button = View::make<platform::ui::Button>(frame);
    button->setBackgroundColor(Color::clear());
    button->addAction(platform::ui::TouchUpInside, [this, action](platform::ui::Control&) { (this->*action)(); });
    yearBar_->addSubview(button);
    return button;
}

std::shared_ptr<platform::ui::View> DatePickerViewControl::inputToobarView() {
    if (yearBar_) return yearBar_;
    const double W = screenWidth();
    yearBar_ = View::make<View>(Rect{0, 0, W, 44});
    yearBar_->setBackgroundColor(Color::withRGBA(0.949, 0.957, 0.961));
    auto cancel = barButton({10, 9, 30, 25}, &DatePickerViewControl::disToolBarMiss);
    cancel->setTitle("取消");
    cancel->titleLabel()->setFont(Font::system(15));
    cancel->setTitleColor(kBarTextBlue);
    // Cancel ends at 40, so this button spans 65 to 90; the next button mirrors it from W - 90 to
    // W - 65.
    auto previous = barButton({cancel->frame().maxX() + 25, 9, 25, 25}, &DatePickerViewControl::previousButtonAction);
    previous->setImage(BaseHelperTheme::themeImageWithImageName("previous_button"));
    auto next = barButton({W - 90, 9, 25, 25}, &DatePickerViewControl::nextButtonAction);
    next->setImage(BaseHelperTheme::themeImageWithImageName("next_button"));
    yearLabel_ = View::make<platform::ui::Label>(Rect{(W - 50) / 2, 9, 50, 25});
    yearLabel_->setBackgroundColor(Color::clear());
    yearLabel_->setFont(Font::system(17));
    yearLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    yearLabel_->setText(std::to_string(currentComps().year));
    yearBar_->addSubview(yearLabel_);
    auto confirm = barButton({W - 40, 9, 30, 25}, &DatePickerViewControl::doneToolbarButtonIsClicked);
    confirm->setTitle("确定");
    confirm->titleLabel()->setFont(Font::system(15));
    confirm->setTitleColor(kBarTextBlue);
    return yearBar_;
}

void DatePickerViewControl::setMinDate(std::optional<platform::Date> date) {
    minDate_ = date;
    datePicker()->setMinimumDate(date);
}

void DatePickerViewControl::setMaxDate(std::optional<platform::Date> date) {
    maxDate_ = date;
    datePicker()->setMaximumDate(date);
}

void DatePickerViewControl::showDatePicker() {
    if (auto key = platform::ui::Window::keyWindow()) key->addSubview(sharedView());
}

void DatePickerViewControl::dissMissDatePickerView() {
    // Holds a reference to the panel for the whole call, as the delegate or the removal from the
    // superview may drop the last other one.
    auto keep = sharedView();
    // A caller that clears isButtonClick first closes the panel without a cancel report.
    if (isButtonClick) {
        if (auto d = delegate.lock()) d->cancelSelectDatePickerViewControl(*this);
    }
    removeFromSuperview();
}

void DatePickerViewControl::disToolBarMiss() {
    // Set again so that the cancel button reports even after a caller has cleared the flag.
    isButtonClick = true;
    dissMissDatePickerView();
}

void DatePickerViewControl::doneToolbarButtonIsClicked() {
    auto keep = sharedView();
    auto d = delegate.lock();
    // A missing delegate, or one that answers false as the default does, leaves the panel up.
    if (d && d->doneSelectDatePickerViewControl(*this)) removeFromSuperview();
}

void DatePickerViewControl::dateChanged() {
    if (auto d = delegate.lock()) d->dateChangedFromDatePickerViewControl(*this);
}

void DatePickerViewControl::previousButtonAction() {
    // Only years are compared: with a minimum in 2020 the step from 2021 to 2020 is allowed, and a
    // further press does nothing.
    if (minDate_ && platform::Calendar::current().components(*minDate_).year >= currentSelectYear_) return;
    --currentSelectYear_;
    yearLabel_->setText(std::to_string(currentSelectYear_));
    // Worked out while the picker still has its old date, whose month is kept: stepping back from
    // 17 May 2024 gives 1 May 2023, 08:00.
    auto target = dateFromString(yearLabel_->text());
    yearLabel_->sizeToFit();
    // sizeToFit may change the width, so the centre is put back at half the screen.
    yearLabel_->setCenter({screenWidth() / 2, yearLabel_->center().y});
    if (target) datePicker()->setDate(*target, true);
}

void DatePickerViewControl::nextButtonAction() {
    if (maxDate_ && currentSelectYear_ >= platform::Calendar::current().components(*maxDate_).year) return;
    ++currentSelectYear_;
    yearLabel_->setText(std::to_string(currentSelectYear_));
    if (auto target = dateFromString(yearLabel_->text())) datePicker()->setDate(*target, true);
}

// Day 1 exists in each month, so a picker date such as the 31st or 29 February cannot lead to an
// invalid day. The month is padded to two digits for the MM pattern: 5 becomes 05. When parsing
// gives no date, the year buttons leave the picker where it is.
std::optional<platform::Date> DatePickerViewControl::dateFromString(const std::string& yearText) const {
    char month[8];
    std::snprintf(month, sizeof month, "%02d", currentComps().month);
    platform::DateFormatter formatter("yyyy-MM-dd HH:mm");
    return formatter.parse(yearText + "-" + month + "-01 08:00");
}

// Until picker_ exists the present moment stands in, which lets inputToobarView fill its label
// before addPicker has run.
platform::DateComponents DatePickerViewControl::currentComps() const {
    return platform::Calendar::current().components(picker_ ? picker_->date() : platform::Date::now());
}

}  // namespace quv
