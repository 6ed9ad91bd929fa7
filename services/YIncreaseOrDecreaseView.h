#pragma once
// The cyclic stepper of the renewal form: a step-down button, the current
// choice and a step-up button, 110 x 25 points. Stepping past the last
// choice returns to the first and back; each step reports the new choice's
// text, its position and whether it went up. An empty list takes no step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class Label;
}  // namespace platform::ui

namespace quv {

class YIncreaseOrDecreaseView : public platform::ui::View {
public:
    static constexpr const char* kDecreaseImage = "decrease";
    static constexpr const char* kIncreaseImage = "increase";
    static constexpr double kWidth = 110;
    static constexpr double kHeight = 25;
    using TappedBlock = std::function<void(const std::string& text, int64_t index, bool increased)>;

    // Keeps the frame's origin; the size is always 110 x 25.
    static std::shared_ptr<YIncreaseOrDecreaseView> make(const platform::ui::Rect& frame);
    explicit YIncreaseOrDecreaseView(const platform::ui::Rect& frame);

    std::shared_ptr<platform::ui::Button> decrease() const { return decrease_; }
    std::shared_ptr<platform::ui::Label> appear() const { return appear_; }
    std::shared_ptr<platform::ui::Button> increase() const { return increase_; }
    const std::vector<std::string>& values() const { return values_; }
    int64_t currentAppearIndex() const { return currentAppearIndex_; }
    TappedBlock tapped;

    // A non-empty list replaces the choices (the position stays when it
    // still fits, else returns to the first); anything else is ignored.
    void setValues(const std::vector<std::string>& values);
    // Moves to a position of the choices without a step (a position
    // outside them is ignored).
    void setCurrentAppearIndex(int64_t index);
    void increaseAction(platform::ui::Control& sender);
    void decreaseAction(platform::ui::Control& sender);

private:
    void step(int64_t by);
    std::shared_ptr<platform::ui::Button> decrease_, increase_;
    std::shared_ptr<platform::ui::Label> appear_;
    std::vector<std::string> values_;
    int64_t currentAppearIndex_ = 0;
};

}  // namespace quv
