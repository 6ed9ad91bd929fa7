/*
 * Maps a date or a count-down duration to rows of a PickerView and back. Wheels, the data source
 * and delegate, decides which wheels a mode has and what their rows mean, using ranges that
 * prepare() computes from the owner's date, limits and zone. refresh() turns the stored value into
 * selected rows; userChanged() reads the rows, applies the limits and sends ValueChanged. Row
 * numbers count from the prepared bases, so setters that move a base call prepare(), reload the
 * wheels and then refresh, in that order.
 */
#include "platform/ui/DatePicker.h"

#include <algorithm>
#include <cstdio>

#include "platform/foundation/Calendar.h"
#include "platform/ui/PickerView.h"

namespace platform::ui {

namespace {

// The pattern must take exactly one long. Output beyond 31 bytes is cut off.
std::string format(const char* pattern, long value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, pattern, value);
    return buf;
}

const char* kWeekdays[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};

}  // namespace

// The wheels' data source and delegate: what each mode shows.
class DatePicker::Wheels : public PickerViewDataSource, public PickerViewDelegate {
public:
    explicit Wheels(DatePicker* owner) : owner_(owner) {}

    // Built anew on each call, so a changed time zone takes effect without any cached calendar to
    // reset.
    Calendar calendar() const { return Calendar(owner_->zone_.value_or(TimeZone::device())); }

    // Day is a day of the month, while DayOfRange counts days from dayBase. The two Count parts
    // belong to a duration, not to a time of day.
    enum class Part { Year, Month, Day, DayOfRange, Hour, Minute, CountHours, CountMinutes };
    // The position in this list is the component number of the wheel. refresh() and userChanged()
    // both rely on that order.
    std::vector<Part> parts() const {
        switch (owner_->mode_) {
            case DatePickerMode::Date:
                return {Part::Year, Part::Month, Part::Day};
            case DatePickerMode::Time:
                return {Part::Hour, Part::Minute};
            case DatePickerMode::DateAndTime:
                return {Part::DayOfRange, Part::Hour, Part::Minute};
            case DatePickerMode::CountDownTimer:
                return {Part::CountHours, Part::CountMinutes};
        }
        return {};
    }

    // The year range and the day range of the date-and-time mode.
    int firstYear = 1900, lastYear = 2100;
    // Row 0 of the DayOfRange wheel, at the start of its day.
    Date dayBase;
    long dayCount = 0;
    // The year and month the day wheel counts for.
    int shownYear = 2000, shownMonth = 1;

    void prepare() {
        Calendar cal = calendar();
        firstYear = owner_->minimum_ ? cal.components(*owner_->minimum_).year : 1900;
        lastYear = owner_->maximum_ ? cal.components(*owner_->maximum_).year : 2100;
        // Crossed limits would give a negative row count; this leaves a wheel with one year.
        if (lastYear < firstYear) lastYear = firstYear;
        // Without limits the wheel reaches 1000 days to each side of date_, which gives 2001 rows
        // with the current day at row 1000.
        Date start = owner_->minimum_ ? cal.startOfDay(*owner_->minimum_)
                                      : cal.adding(cal.startOfDay(owner_->date_), CalendarUnit::Day, -1000);
        Date end = owner_->maximum_ ? cal.startOfDay(*owner_->maximum_)
                                    : cal.adding(cal.startOfDay(owner_->date_), CalendarUnit::Day, 1000);
        dayBase = start;
        // Both end days count, hence the + 1: from the 3rd to the 5th is a difference of 2 but 3
        // rows. At least one row remains if the end lies before the start.
        dayCount = std::max<int64_t>(1, cal.daysBetween(start, end) + 1);
        auto c = cal.components(owner_->date_);
        shownYear = c.year;
        shownMonth = c.month;
    }

    int daysInMonth(int year, int month) const {
        Calendar cal = calendar();
        // Day 0 of the next month stands for the last day of this one, so February 2024 is asked
        // for as day 0 of March and gives 29. For December this passes month 13, so it relies on
        // Calendar::date rolling over.
        auto last = cal.date(year, month + 1, 0);
        return last ? cal.components(*last).day : 31;
    }

    long numberOfComponentsInPickerView(PickerView&) override { return static_cast<long>(parts().size()); }

    long numberOfRowsInComponent(PickerView&, long component) override {
        auto p = parts();
        if (component < 0 || component >= static_cast<long>(p.size())) return 0;
        switch (p[static_cast<size_t>(component)]) {
            case Part::Year:
                return lastYear - firstYear + 1;
            case Part::Month:
                return 12;
            case Part::Day:
                // Follows the stored year and month, not the rows now selected, so the wheel must
                // be reloaded when those two change.
                return daysInMonth(shownYear, shownMonth);
            case Part::DayOfRange:
                return dayCount;
            case Part::Hour:
            case Part::CountHours:
                return 24;
            case Part::Minute:
            case Part::CountMinutes:
                // Exact because setMinuteInterval accepts only divisors of 60. An interval of 15
                // gives 4 rows: 0, 15, 30 and 45.
                return 60 / owner_->minuteInterval_;
        }
        return 0;
    }

    std::optional<std::string> titleForRow(PickerView&, long row, long component) override {
        auto p = parts();
        if (component < 0 || component >= static_cast<long>(p.size())) return std::nullopt;
        switch (p[static_cast<size_t>(component)]) {
            case Part::Year:
                return format("%ld年", firstYear + row);
            case Part::Month:
                return format("%ld月", row + 1);
            case Part::Day:
                return format("%ld日", row + 1);
            case Part::DayOfRange: {
                Calendar cal = calendar();
                Date day = cal.adding(dayBase, CalendarUnit::Day, row);
                if (cal.isSameDay(day, Date::now())) return std::string("今天");
                auto c = cal.components(day);
                // The shift maps weekday 1 to index 0, Sunday, and weekday 7 to index 6, Saturday.
                return format("%ld月", c.month) + format("%ld日 ", c.day) + kWeekdays[(c.weekday + 6) % 7];
            }
            case Part::Hour:
                return format("%ld", row);
            case Part::Minute:
                return format("%02ld", row * owner_->minuteInterval_);
            case Part::CountHours:
                return format("%ld 小时", row);
            case Part::CountMinutes:
                return format("%ld 分钟", row * owner_->minuteInterval_);
        }
        return std::nullopt;
    }

    std::optional<double> widthForComponent(PickerView& picker, long component) override {
        auto p = parts();
        if (component < 0 || component >= static_cast<long>(p.size())) return std::nullopt;
        if (p[static_cast<size_t>(component)] == Part::DayOfRange) return picker.bounds().width() * 0.45;
        return std::nullopt;
    }

    // The row and component are ignored because userChanged() reads the wheels again; a new month
    // can also change the day.
    void didSelectRow(PickerView&, long, long) override { owner_->userChanged(); }

    // Not owning: the DatePicker holds this object in wheels_, and an owning pointer back would
    // form a cycle.
    DatePicker* owner_;
};

DatePicker::DatePicker() : DatePicker(Rect{0, 0, 320, PickerView::kHeight}) {}

DatePicker::DatePicker(const Rect& frame) : Control(frame) {
    date_ = Date::now();
    picker_ = View::make<PickerView>(bounds());
    picker_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    addSubview(picker_);
}

DatePicker::~DatePicker() = default;

// Runs once, from the first layout or refresh. prepare() comes before the data source is set, so
// the picker finds real ranges when it asks for rows.
void DatePicker::init() {
    if (wheels_) return;
    wheels_ = std::make_shared<Wheels>(this);
    wheels_->prepare();
    picker_->setDataSource(wheels_);
    picker_->setDelegate(wheels_);
}

Size DatePicker::sizeThatFits(Size size) const {
    return {size.width > 0 ? size.width : 320, PickerView::kHeight};
}

void DatePicker::layoutSubviews() {
    init();
    picker_->setFrame(bounds());
}

void DatePicker::setMode(DatePickerMode mode) {
    mode_ = mode;
    // Before init() it is enough to store the mode, since the wheels read it from the owner when
    // they are built.
    if (!wheels_) return;
    wheels_->prepare();
    picker_->reloadAllComponents();
    refresh(false);
}

void DatePicker::setDate(Date date, bool animated) {
    // The maximum is applied last, so it wins if the limits cross. No event is sent for dates set
    // from code.
    if (minimum_ && date < *minimum_) date = *minimum_;
    if (maximum_ && date > *maximum_) date = *maximum_;
    date_ = date;
    refresh(animated);
}

void DatePicker::setMinimumDate(std::optional<Date> date) {
    minimum_ = date;
    // The date is moved into range before prepare(), which reads date_ for the day range and the
    // shown month.
    if (minimum_ && date_ < *minimum_) date_ = *minimum_;
    if (wheels_) {
        wheels_->prepare();
        picker_->reloadAllComponents();
    }
    refresh(false);
}

void DatePicker::setMaximumDate(std::optional<Date> date) {
    maximum_ = date;
    if (maximum_ && date_ > *maximum_) date_ = *maximum_;
    if (wheels_) {
        wheels_->prepare();
        picker_->reloadAllComponents();
    }
    refresh(false);
}

void DatePicker::setMinuteInterval(int interval) {
    // Other values are ignored and the old interval stays: 7 does not divide 60, and 45 is above
    // 30.
    if (interval < 1 || interval > 30 || 60 % interval != 0) return;
    minuteInterval_ = interval;
    if (wheels_) picker_->reloadAllComponents();
    refresh(false);
}

void DatePicker::setTimeZone(std::optional<TimeZone> zone) {
    zone_ = std::move(zone);
    if (wheels_) {
        wheels_->prepare();
        picker_->reloadAllComponents();
    }
    refresh(false);
}

void DatePicker::setCountDownDuration(double seconds) {
    // The upper bound is 23:59, or 86340 seconds, the most that the hour and minute wheels can
    // show.
    countDown_ = std::clamp(seconds, 0.0, 23 * 3600.0 + 59 * 60);
    refresh(false);
}

void DatePicker::refresh(bool animated) {
    init();
    picker_->layoutIfNeeded();
    Calendar cal = wheels_->calendar();
    auto c = cal.components(date_);
    auto parts = wheels_->parts();
    // The day wheel needs its new length before a row is selected. Going from April to 31 May
    // selects row 30, which a wheel of 30 rows does not have.
    if (wheels_->shownYear != c.year || wheels_->shownMonth != c.month) {
        wheels_->shownYear = c.year;
        wheels_->shownMonth = c.month;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (parts[i] == Wheels::Part::Day) picker_->reloadComponent(static_cast<long>(i));
        }
    }
    // Whole minutes; a rest of seconds is not shown. 5400 seconds become 90 minutes: hour row 1
    // and, with an interval of 15, minute row 2.
    long countMinutes = static_cast<long>(countDown_ / 60);
    for (size_t i = 0; i < parts.size(); ++i) {
        long row = 0;
        switch (parts[i]) {
            case Wheels::Part::Year:
                row = c.year - wheels_->firstYear;
                break;
            case Wheels::Part::Month:
                row = c.month - 1;
                break;
            case Wheels::Part::Day:
                row = c.day - 1;
                break;
            case Wheels::Part::DayOfRange:
                row = static_cast<long>(cal.daysBetween(wheels_->dayBase, cal.startOfDay(date_)));
                break;
            case Wheels::Part::Hour:
                row = c.hour;
                break;
            case Wheels::Part::Minute:
                // Rounds down to the interval: minute 44 with an interval of 15 shows row 2, which
                // is 30. date_ itself keeps its minute here.
                row = c.minute / minuteInterval_;
                break;
            case Wheels::Part::CountHours:
                row = countMinutes / 60;
                break;
            case Wheels::Part::CountMinutes:
                row = (countMinutes % 60) / minuteInterval_;
                break;
        }
        picker_->selectRow(row, static_cast<long>(i), animated);
    }
}

void DatePicker::userChanged() {
    // An action run by ValueChanged may drop the last outside reference to this view.
    auto keep = sharedView();
    Calendar cal = wheels_->calendar();
    auto c = cal.components(date_);
    auto parts = wheels_->parts();
    auto row = [&](Wheels::Part part) {
        for (size_t i = 0; i < parts.size(); ++i) {
            if (parts[i] == part) return picker_->selectedRowInComponent(static_cast<long>(i));
        }
        // Reached for a part that the current mode does not show.
        return 0L;
    };
    if (mode_ == DatePickerMode::CountDownTimer) {
        // The count-down has its own value; date_ and its limits play no part. Rows 1 and 2 with
        // an interval of 15 give 3600 + 1800 = 5400 seconds.
        countDown_ = static_cast<double>(row(Wheels::Part::CountHours) * 3600 +
                                         row(Wheels::Part::CountMinutes) * minuteInterval_ * 60);
        sendActionsForControlEvents(ValueChanged);
        return;
    }
    // Starting from the current parts keeps what the mode does not show: the time in Date mode,
    // the day in Time mode, and the seconds in both.
    int year = c.year, month = c.month, day = c.day, hour = c.hour, minute = c.minute;
    switch (mode_) {
        case DatePickerMode::Date: {
            year = wheels_->firstYear + static_cast<int>(row(Wheels::Part::Year));
            month = static_cast<int>(row(Wheels::Part::Month)) + 1;
            // The day wheel still has the length of the month shown before. With day 31 selected,
            // turning the month to April gives min(31, 30), so the 30th.
            day = std::min(static_cast<int>(row(Wheels::Part::Day)) + 1, wheels_->daysInMonth(year, month));
            break;
        }
        case DatePickerMode::Time:
            hour = static_cast<int>(row(Wheels::Part::Hour));
            minute = static_cast<int>(row(Wheels::Part::Minute)) * minuteInterval_;
            break;
        case DatePickerMode::DateAndTime: {
            auto d = cal.components(cal.adding(wheels_->dayBase, CalendarUnit::Day, row(Wheels::Part::DayOfRange)));
            year = d.year, month = d.month, day = d.day;
            hour = static_cast<int>(row(Wheels::Part::Hour));
            minute = static_cast<int>(row(Wheels::Part::Minute)) * minuteInterval_;
            break;
        }
        case DatePickerMode::CountDownTimer:
            break;
    }
    auto picked = cal.date(year, month, day, hour, minute, c.second);
    // If the calendar cannot form the date, the old one stays and no event is sent.
    if (!picked) return;
    Date wanted = *picked;
    Date kept = wanted;
    if (minimum_ && kept < *minimum_) kept = *minimum_;
    if (maximum_ && kept > *maximum_) kept = *maximum_;
    date_ = kept;
    // Out of range, or a day that the month does not have: the wheels turn back.
    refresh(kept != wanted || mode_ == DatePickerMode::Date);
    sendActionsForControlEvents(ValueChanged);
}

}  // namespace platform::ui
