#pragma once
// A form text field with a thin border (border type 0) or a line along its
// bottom (any other type), an optional left title or icon and an optional
// right button that runs the caller's block.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TextField.h"

namespace quv {

class NbButton;

class NbTextField : public platform::ui::TextField {
public:
    // The grey of the border and of the bottom line.
    static constexpr double kLineWhite = 0.922;

    NbTextField(const platform::ui::Rect& frame, const std::string& textFieldHolderText, uint64_t borderType,
                const std::optional<std::string>& leftTitle, int64_t leftIconType, int64_t rightIconType,
                std::function<void()> rightActionBlock);

    bool hasBottomLine() const { return hasBottomLine_; }
    // The right view's button, when the field has one.
    std::shared_ptr<NbButton> rightButton() const { return rightButton_; }

    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;

private:
    bool hasBottomLine_ = false;
    std::shared_ptr<NbButton> rightButton_;
};

}  // namespace quv
