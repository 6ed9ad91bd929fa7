#pragma once
// A button that flips between an unchecked and a checked picture on every
// tap (checked is the button's selected state) and tells its delegate.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"

namespace quv {

class UICheckBox;

class CheckBoxDelegate {
public:
    virtual ~CheckBoxDelegate() = default;
    virtual void selectedEvent(UICheckBox&) {}
};

class UICheckBox : public platform::ui::Button {
public:
    explicit UICheckBox(const platform::ui::Rect& frame);
    UICheckBox(const platform::ui::Rect& frame, bool isChecked);
    // Picture names: the unchecked one first, the checked one second.
    UICheckBox(const platform::ui::Rect& frame, std::vector<std::string> iconArray);

    // PNG files of the application bundle (a path inside it is allowed);
    // "radio" and "radio_over" when none is given.
    std::vector<std::string> iconArray;
    std::shared_ptr<CheckBoxDelegate> delegate;

    void selectedClick();

private:
    void initCheckBox();
    bool hasAction_ = false;
};

}  // namespace quv
