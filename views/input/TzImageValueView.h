#pragma once
// A bordered form row: a small icon at the left and a text field filling the
// rest, optionally with an eye button that shows or hides a password (its
// tag 100 while the text is hidden, 200 while shown).
#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class ImageView;
class TextField;
}  // namespace platform::ui

namespace quv {

class TzImageValueView : public platform::ui::View {
public:
    static constexpr int64_t kHiddenTag = 100;
    static constexpr int64_t kShownTag = 200;

    TzImageValueView(const platform::ui::Rect& frame, platform::ui::Size imgSize);
    // The field is narrower by twice the start offset.
    TzImageValueView(const platform::ui::Rect& frame, platform::ui::Size imageSize, double startingPositionX);

    std::shared_ptr<platform::ui::ImageView> iconImgView() const { return icon_; }
    std::shared_ptr<platform::ui::TextField> valueTextField() const { return field_; }
    // The eye button while it is shown.
    std::shared_ptr<platform::ui::Button> visibleBtn() const { return visibleBtn_; }
    // Stays false: the button's state is carried by its tag.
    bool passwordVisibility() const { return false; }

    void showValueVisibilityControl(bool show);
    void visibleBtnTapped(platform::ui::Control& button);

private:
    void initUI(const platform::ui::Rect& frame, double fieldWidth);

    platform::ui::Size iconSize_;
    std::shared_ptr<platform::ui::ImageView> icon_;
    std::shared_ptr<platform::ui::TextField> field_;
    std::shared_ptr<platform::ui::Button> visibleBtn_;
};

// A thin dashed line (7 drawn, 5 left out, starting 3 into the pattern) in a
// colour along the very top of the view.
class TzLineView : public platform::ui::View {
public:
    TzLineView(const platform::ui::Rect& frame, const platform::ui::Color& lineColor);
    const platform::ui::Color& lineColor() const { return lineColor_; }
    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;

private:
    platform::ui::Color lineColor_;
};

}  // namespace quv
