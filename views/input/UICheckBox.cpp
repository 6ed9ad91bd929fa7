/*
 * Turns a button into a check box that flips its selected state on a tap and then tells its
 * delegate. The constructors share initCheckBox, which sets the pictures for both states and
 * installs the tap handler. It may run several times on one object, so the pictures are set anew
 * but the handler is added once.
 */
#include "views/input/UICheckBox.h"

#include <algorithm>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"

using platform::ui::Rect;

namespace quv {

namespace {
// The PNG file of the name in the application's bundle, if there is one.
std::shared_ptr<platform::ui::Image> bundlePicture(const std::string& name) {
    auto path = platform::Bundle::main().pathForResource(name, "png");
    return path ? platform::ui::Image::fromFile(*path) : nullptr;
}
}  // namespace

UICheckBox::UICheckBox(const Rect& frame) : Button(frame) {
    initCheckBox();
}

UICheckBox::UICheckBox(const Rect& frame, bool isChecked) : UICheckBox(frame) {
    setSelected(isChecked);
    initCheckBox();
}

UICheckBox::UICheckBox(const Rect& frame, std::vector<std::string> icons) : UICheckBox(frame) {
    iconArray = std::move(icons);
    // The delegated constructor has already run the setup with the default pair, so it is repeated
    // for the new names. An empty list falls back to the defaults.
    initCheckBox();
}

void UICheckBox::initCheckBox() {
    if (iconArray.empty()) iconArray = {"radio", "radio_over"};
    // A list with a single name leaves the pictures as they were.
    if (iconArray.size() >= 2) {
        adjustsImageWhenHighlighted = false;
        setImageEdgeInsets({3, 3, 3, 3});
        setImage(bundlePicture(iconArray[0]));
        setImage(bundlePicture(iconArray[1]), platform::ui::StateSelected);
    }
    // A second handler would flip the state twice per tap, leaving it unchanged.
    if (hasAction_) return;
    hasAction_ = true;
    addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { selectedClick(); });
}

void UICheckBox::selectedClick() {
    auto keep = sharedView();
    // Flipped before the call, so the delegate reads the new state.
    setSelected(!isSelected());
    if (delegate) delegate->selectedEvent(*this);
}

}  // namespace quv
