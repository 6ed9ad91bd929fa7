#pragma once
// A date panel laid over a screen or the key window: a 44-point bar with
// cancel and confirm over a screen-wide date picker. The plain look has a
// toolbar of "取消" and "确定"; the year look (style 1) has a light-grey bar
// with cancel and confirm buttons and, between them, previous-year, the
// selected year and next-year. The caller reads and configures datePicker();
// the delegate hears of changes, confirmation and cancellation.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class DatePicker;
class Label;
class TextField;
class Toolbar;
}  // namespace platform::ui

namespace quv {

class DatePickerViewControl;

// Every call is optional. The confirm call answers whether this delegate
// handles it; a panel whose delegate does not stays on screen.
class DatePickerViewControlDelegate {
public:
    virtual ~DatePickerViewControlDelegate() = default;
    virtual void dateChangedFromDatePickerViewControl(DatePickerViewControl&) {}
    virtual bool doneSelectDatePickerViewControl(DatePickerViewControl&) { return false; }
    virtual void cancelSelectDatePickerViewControl(DatePickerViewControl&) {}
};

class DatePickerViewControl : public platform::ui::View {
public:
    static constexpr uint64_t kYearStyle = 1;

    // The plain look.
    explicit DatePickerViewControl(const platform::ui::Rect& frame);
    DatePickerViewControl(const platform::ui::Rect& frame, uint64_t datePickerViewToolBarStyle);

    std::weak_ptr<DatePickerViewControlDelegate> delegate;
    // A field the caller keeps with the panel; only stored.
    std::shared_ptr<platform::ui::TextField> textField;
    // Whether dissMissDatePickerView reports a cancellation (YES after creation).
    bool isButtonClick = true;

    std::shared_ptr<platform::ui::DatePicker> datePicker();
    std::shared_ptr<platform::ui::Toolbar> inputToolbar();
    std::shared_ptr<platform::ui::View> inputToobarView();
    std::shared_ptr<platform::ui::Label> yearLabel() const { return yearLabel_; }

    uint64_t style() const { return style_; }
    int64_t currentSelectYear() const { return currentSelectYear_; }
    std::optional<platform::Date> minDate() const { return minDate_; }
    std::optional<platform::Date> maxDate() const { return maxDate_; }
    // Also limit the picker and the year buttons.
    void setMinDate(std::optional<platform::Date> date);
    void setMaxDate(std::optional<platform::Date> date);

    void showDatePicker();
    void dissMissDatePickerView();
    void disToolBarMiss();
    void doneToolbarButtonIsClicked();
    void dateChanged();
    void previousButtonAction();
    void nextButtonAction();
    // 08:00 on the first day of the picker's current month in the year of the text.
    std::optional<platform::Date> dateFromString(const std::string& yearText) const;
    platform::DateComponents currentComps() const;

private:
    void addPicker();
    std::shared_ptr<platform::ui::Button> barButton(const platform::ui::Rect& frame,
                                                    void (DatePickerViewControl::*action)());

    uint64_t style_ = 0;
    int64_t currentSelectYear_ = 0;
    std::optional<platform::Date> minDate_, maxDate_;
    std::shared_ptr<platform::ui::DatePicker> picker_;
    std::shared_ptr<platform::ui::Toolbar> toolbar_;
    std::shared_ptr<platform::ui::View> yearBar_;
    std::shared_ptr<platform::ui::Label> yearLabel_;
};

}  // namespace quv
