#pragma once
// The white date bar of the parent's attendance screens: it shows a date
// and, when tapped, opens a date panel (cancel, the year buttons, "确定")
// at the bottom of its screen. The wheel writes into the bar as it turns;
// "确定" also tells the delegate, which reads the date from the panel's
// picker. At most one panel per bar. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/View.h"
#include "views/input/DatePickerViewControl.h"

namespace platform::ui {
class TextField;
class ViewController;
}  // namespace platform::ui

namespace quv {

class SelectDateView;

// Both calls optional.
class SelectDateViewDelegate {
public:
    virtual ~SelectDateViewDelegate() = default;
    virtual void tapSelectDateView(SelectDateView&) {}
    virtual void doneSelectDatePickerViewControl(DatePickerViewControl&) {}
};

class SelectDateView : public platform::ui::View, public DatePickerViewControlDelegate {
public:
    explicit SelectDateView(const platform::ui::Rect& frame);

    std::shared_ptr<platform::ui::TextField> dateLabel() const { return dateLabel_; }
    // The format of a date of the current year; other years get "yyyy-" in front.
    std::string DateFormat = "MM-dd";
    // 0 time, 1 date, 2 date and time, 3 count-down.
    int64_t datePickerMode = 1;
    std::weak_ptr<SelectDateViewDelegate> delegate;
    std::shared_ptr<DatePickerViewControl> datePickerView() const { return datePickerView_; }

    // The date as the bar writes it ("" for none).
    std::string dateText(const std::optional<platform::Date>& date) const;
    void showDate(const std::optional<platform::Date>& date);
    void SingleTap();
    // Removes the open panel and forgets it.
    void hiddenDatePickerView();
    // The nearest screen that holds the bar.
    std::shared_ptr<platform::ui::ViewController> getViewController() const;

    void dateChangedFromDatePickerViewControl(DatePickerViewControl& panel) override;
    bool doneSelectDatePickerViewControl(DatePickerViewControl& panel) override;
    void cancelSelectDatePickerViewControl(DatePickerViewControl& panel) override;

private:
    std::shared_ptr<platform::ui::TextField> dateLabel_;
    std::shared_ptr<DatePickerViewControl> datePickerView_;
};

}  // namespace quv
