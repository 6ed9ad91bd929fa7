#pragma once
// One target of a grid of icons with their names (the share targets of a
// sheet or a screen, the tools of the chat's more-panel): a button whose icon
// sits at the top centre, on a plate of its own when the caller colours one,
// and whose name sits under the icon. Icon and name are both inside the
// button, so a tap on the name does what a tap on the icon does, and a press
// anywhere shows the icon's pressed picture. The icon follows the button's
// states (setImage per state) and the name is its title (setTitle,
// setTitleColor, titleLabel() for the font). Main thread only.
#include <memory>
#include <string>

#include "platform/ui/Button.h"

namespace platform::ui {
class Image;
}  // namespace platform::ui

namespace quv {

class IconCaptionButton : public platform::ui::Button {
public:
    struct Layout {
        // The plate at the top centre, and the icon centred on it (the plate's size when empty).
        platform::ui::Size plate;
        platform::ui::Size icon;
        // The name's row under the plate.
        double captionGap = 0;
        double captionHeight = 20;
    };

    IconCaptionButton(const platform::ui::Rect& frame, const Layout& layout);

    // The frame of a target whose plate is at `plate` (in the parent's
    // points) with a name row `captionWidth` wide centred under it.
    static platform::ui::Rect frameAround(const platform::ui::Rect& plate, const Layout& layout, double captionWidth);

    // A share target of a sheet or screen: the 45-point icon at `icon` (in
    // the parent's points) with its black name 60 points wide under it, in
    // system font `fontSize`; the pressed picture shows while it is held or
    // selected.
    static std::shared_ptr<IconCaptionButton> shareTarget(const platform::ui::Rect& icon,
                                                          std::shared_ptr<platform::ui::Image> normal,
                                                          const std::shared_ptr<platform::ui::Image>& pressed,
                                                          const std::string& name, double fontSize);

    // The plate behind the icon: clear until the caller gives it a colour or corners.
    std::shared_ptr<platform::ui::View> plate() const { return plate_; }
    const Layout& layout() const { return layout_; }

    void layoutSubviews() override;

private:
    Layout layout_;
    std::shared_ptr<platform::ui::View> plate_;
};

}  // namespace quv
