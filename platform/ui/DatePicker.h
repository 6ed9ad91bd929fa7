#pragma once
// A date picker: wheels for the parts of a date or time (in the picker's
// time zone, Chinese labels), kept between the minimum and maximum dates.
// Turning a wheel sends ValueChanged.
#include <memory>
#include <optional>

#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/Control.h"

namespace platform::ui {

class PickerView;

enum class DatePickerMode { Time, Date, DateAndTime, CountDownTimer };

class DatePicker : public Control {
public:
    DatePicker();
    explicit DatePicker(const Rect& frame);
    ~DatePicker() override;

    DatePickerMode mode() const { return mode_; }
    void setMode(DatePickerMode mode);
    Date date() const { return date_; }
    // Kept between the minimum and maximum dates.
    void setDate(Date date, bool animated = false);
    std::optional<Date> minimumDate() const { return minimum_; }
    void setMinimumDate(std::optional<Date> date);
    std::optional<Date> maximumDate() const { return maximum_; }
    void setMaximumDate(std::optional<Date> date);
    // 1..30, a divisor of 60.
    int minuteInterval() const { return minuteInterval_; }
    void setMinuteInterval(int interval);
    // nullopt: the device's zone.
    std::optional<TimeZone> timeZone() const { return zone_; }
    void setTimeZone(std::optional<TimeZone> zone);
    // Seconds, for the count-down mode.
    double countDownDuration() const { return countDown_; }
    void setCountDownDuration(double seconds);

    // The wheels (for tests and tools).
    std::shared_ptr<PickerView> pickerView() const { return picker_; }

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;

private:
    class Wheels;
    void init();
    void refresh(bool animated);
    void userChanged();

    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    Date date_;
    std::optional<Date> minimum_, maximum_;
    int minuteInterval_ = 1;
    std::optional<TimeZone> zone_;
    double countDown_ = 0;
    std::shared_ptr<PickerView> picker_;
    std::shared_ptr<Wheels> wheels_;
};

}  // namespace platform::ui
