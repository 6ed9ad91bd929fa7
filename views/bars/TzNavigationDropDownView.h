#pragma once
// A navigation-bar title with a small arrow at its right that reports taps,
// so that a screen can open and close a drop-down below its title. The arrow
// starts selected (its down picture); every tap flips it and tells the
// delegate the new flag.
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Image;
class Label;
}  // namespace platform::ui

namespace quv {

class TzNavigationDropDownView;

class TzNavigationDropDownViewDelegate {
public:
    virtual ~TzNavigationDropDownViewDelegate() = default;
    virtual void TzNavigationDropDownViewClicked(TzNavigationDropDownView& view, bool isUp) = 0;
};

class TzNavigationDropDownView : public platform::ui::View {
public:
    // Room the title leaves beside it on the screen's width.
    static constexpr double kTitleMargin = 110;

    TzNavigationDropDownView(const platform::ui::Rect& frame, const std::string& title,
                             std::shared_ptr<platform::ui::Image> upIcon,
                             std::shared_ptr<platform::ui::Image> downIcon);

    std::weak_ptr<TzNavigationDropDownViewDelegate> delegate;

    // Sets the arrow without telling the delegate.
    void setIconUp(bool up);
    void tapGesture();

    std::shared_ptr<platform::ui::Label> titleLabel() const { return titleLabel_; }
    std::shared_ptr<platform::ui::Button> iconButton() const { return iconButton_; }

private:
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Button> iconButton_;
};

}  // namespace quv
