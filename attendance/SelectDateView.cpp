/*
 * Shows a date in a bar and runs the date panel that edits it. A tap builds the panel, adds it to
 * the nearest view controller's view and makes the bar its delegate; the panel's calls then come
 * back here to update the text and pass the confirmation on. `datePickerView_` is the shared
 * state: it names the open panel and is cleared when the panel is confirmed, cancelled or hidden.
 */
#include "attendance/SelectDateView.h"

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "utilities/NSDateCategory.h"

using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {

platform::ui::DatePickerMode pickerModeOf(int64_t mode) {
    switch (mode) {
        case 0:
            return platform::ui::DatePickerMode::Time;
        case 2:
            return platform::ui::DatePickerMode::DateAndTime;
        case 3:
            return platform::ui::DatePickerMode::CountDownTimer;
        // Covers 1 and also any number outside 0 to 3.
        default:
            return platform::ui::DatePickerMode::Date;
    }
}

}  // namespace

SelectDateView::SelectDateView(const Rect& frame) : View(frame) {
    setBackgroundColor(platform::ui::Color::white());
    const double w = frame.width();
    dateLabel_ = View::make<platform::ui::TextField>(Rect(20, 0, w - 95, 45));
    dateLabel_->setFont(platform::ui::Font::system(15));
    // The field serves as a label only; disabled, it takes no typing.
    dateLabel_->setEnabled(false);
    addSubview(dateLabel_);
    auto picture = View::make<platform::ui::ImageView>(Rect(w - 75, 0, 75, 45));
    picture->setContentMode(platform::ui::ContentMode::Center);
    picture->setImage(BaseHelperTheme::imageFromBundle(std::string("Attendance"), "select_date"));
    addSubview(picture);
    // No shared pointer to the bar can be had inside its constructor, so the handler captures the
    // plain `this`.
    addGestureRecognizer(std::make_shared<platform::ui::TapGestureRecognizer>(
        [this](platform::ui::GestureRecognizer&) { SingleTap(); }));
}

std::string SelectDateView::dateText(const std::optional<platform::Date>& date) const {
    if (!date) return "";
    return NSDateCategory::transformDate(date, DateFormat, "yyyy-" + DateFormat);
}

void SelectDateView::showDate(const std::optional<platform::Date>& date) {
    dateLabel_->setText(dateText(date));
}

void SelectDateView::SingleTap() {
    // The delegate hears of the tap first, even when a panel is already open or no screen is
    // found. If it calls hiddenDatePickerView here, the check below passes and a new panel opens.
    if (auto receiver = delegate.lock()) receiver->tapSelectDateView(*this);
    // The superview is checked as well as the pointer, so a panel that was taken off the screen by
    // other means does not block the next one.
    if (datePickerView_ && datePickerView_->superview()) return;
    auto screen = getViewController();
    if (!screen) return;
    const Rect bounds = screen->view()->bounds();
    datePickerView_ = View::make<DatePickerViewControl>(Rect(0, bounds.height() - 300, bounds.width(), 300),
                                                        DatePickerViewControl::kYearStyle);
    datePickerView_->datePicker()->setMode(pickerModeOf(datePickerMode));
    // The delegate interface is a separate base of the bar, so a dynamic cast is needed to reach
    // it from the view pointer; the result shares ownership with that pointer.
    datePickerView_->delegate = std::dynamic_pointer_cast<DatePickerViewControlDelegate>(sharedView());
    screen->view()->addSubview(datePickerView_);
    // Ends any text entry on the screen, as a keyboard would take the same place at the bottom.
    screen->view()->endEditing(true);
}

// Does nothing harmful when no panel is open, so callers need not check first.
void SelectDateView::hiddenDatePickerView() {
    if (datePickerView_) datePickerView_->removeFromSuperview();
    datePickerView_ = nullptr;
}

std::shared_ptr<platform::ui::ViewController> SelectDateView::getViewController() const {
    // Climbs the responder chain from the bar's next responder and stops at the first view
    // controller. A bar that is in no screen yields null, and SingleTap then opens nothing.
    for (platform::ui::Responder* next = nextResponder(); next; next = next->nextResponder()) {
        if (dynamic_cast<platform::ui::ViewController*>(next)) {
            return std::dynamic_pointer_cast<platform::ui::ViewController>(next->shared_from_this());
        }
    }
    return nullptr;
}

void SelectDateView::dateChangedFromDatePickerViewControl(DatePickerViewControl& panel) {
    showDate(panel.datePicker()->date());
}

bool SelectDateView::doneSelectDatePickerViewControl(DatePickerViewControl& panel) {
    showDate(panel.datePicker()->date());
    // Kept while the delegate runs: the panel removes itself after reporting.
    auto keep = datePickerView_;
    // The bar already shows the date, and datePickerView() still returns the panel during this
    // call. The delegate may call hiddenDatePickerView, which clears the member; `keep` then still
    // holds the panel until this method returns.
    if (auto receiver = delegate.lock()) receiver->doneSelectDatePickerViewControl(panel);
    datePickerView_ = nullptr;
    return true;
}

// Only forgets the panel; the text last written by the wheel stays in the bar.
void SelectDateView::cancelSelectDatePickerViewControl(DatePickerViewControl&) {
    datePickerView_ = nullptr;
}

}  // namespace quv
