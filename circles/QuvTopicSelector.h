#pragma once
// A small panel "请选择标签" over a dimming layer on the key window: the
// given texts as tag buttons, four to a row, and a close button. A tap on a
// tag reports its index (the tag turns the theme colour) and closes the
// panel; the close button and the dimming layer close it without a report.
// Shown by show (fading in from 1.2 times its size), removed for good when
// its fade-out ends. Main thread only.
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

class NbButton;

class QuvTopicSelector : public platform::ui::View {
public:
    using SelectBlock = std::function<void(uint64_t index)>;
    static constexpr const char* kTitle = "请选择标签";
    static constexpr platform::Duration kShowDuration{350};
    static constexpr platform::Duration kDismissDuration{250};

    QuvTopicSelector(std::vector<std::string> items, SelectBlock selectBlock);

    void show();
    void dismiss();
    // Centres the panel horizontally in its superview.
    void setUIViewCenter();

    const std::vector<std::shared_ptr<platform::ui::Button>>& tagButtons() const { return buttons_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return title_; }
    const std::shared_ptr<NbButton>& closeButton() const { return close_; }
    const std::shared_ptr<platform::ui::Control>& overlay() const { return overlay_; }

private:
    void setupUI();
    void setupContent();
    void tagTapped(platform::ui::Control& button);

    std::vector<std::string> items_;
    SelectBlock selectBlock_;
    std::shared_ptr<platform::ui::Label> title_;
    std::shared_ptr<NbButton> close_;
    std::shared_ptr<platform::ui::Control> overlay_;
    std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
};

}  // namespace quv
