#pragma once
// The month picker of the notification centre: a panel sliding up from the
// bottom of the key window over a dimming layer, with "取消", the title and
// "确定" over a picker of one wheel per column. Turning a wheel tells the
// owner at once; "确定" and "取消" close the panel after telling it. A tap
// on the dimming layer cancels. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/PickerView.h"
#include "platform/ui/View.h"

namespace quv {

class NotifyMonthPicker : public platform::ui::View,
                          public platform::ui::PickerViewDataSource,
                          public platform::ui::PickerViewDelegate {
public:
    using Columns = std::vector<std::vector<std::string>>;
    struct Actions {
        std::function<void(long column, long row)> turned;
        std::function<void()> confirmed;
        std::function<void()> cancelled;
    };

    // Shows the picker on the key window, each wheel at its starting row.
    static std::shared_ptr<NotifyMonthPicker> show(const std::string& title, Columns columns,
                                                   const std::vector<long>& startRows, Actions actions);

    explicit NotifyMonthPicker(const platform::ui::Rect& frame);

    const std::shared_ptr<platform::ui::PickerView>& picker() const { return picker_; }
    const std::string& title() const { return title_; }
    void confirm();
    void cancel();
    // Whether it is on screen.
    bool isShown() const { return superview() != nullptr; }

    long numberOfComponentsInPickerView(platform::ui::PickerView&) override {
        return static_cast<long>(columns_.size());
    }
    long numberOfRowsInComponent(platform::ui::PickerView&, long component) override;
    std::optional<std::string> titleForRow(platform::ui::PickerView&, long row, long component) override;
    void didSelectRow(platform::ui::PickerView&, long row, long component) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

private:
    void build();
    void close();

    std::string title_;
    Columns columns_;
    Actions actions_;
    std::shared_ptr<platform::ui::View> panel_;
    std::shared_ptr<platform::ui::PickerView> picker_;
};

}  // namespace quv
