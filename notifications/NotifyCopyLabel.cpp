/*
 * Turns a long press into a one-item edit menu and the chosen item into a pasteboard write; the
 * label asks to be first responder before the menu opens and gives that up once an action comes
 * back.
 */
#include "notifications/NotifyCopyLabel.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Pasteboard.h"

namespace quv {

NotifyCopyLabel::NotifyCopyLabel(const platform::ui::Rect& frame) : Label(frame) {
    setUserInteractionEnabled(true);
}

void NotifyCopyLabel::didMoveToSuperview() {
    Label::didMoveToSuperview();
    // A label can change superviews more than once; the flag keeps it to one recognizer.
    if (wired_) return;
    wired_ = true;
    auto press = std::make_shared<platform::ui::LongPressGestureRecognizer>();
    press->minimumPressDuration = platform::Duration(400);
    press->addTarget(whileShown([this](platform::ui::GestureRecognizer& recognizer) {
        // A long press reports further states as it goes on and ends, so only Began opens the
        // menu.
        if (recognizer.state() == platform::ui::GestureState::Began) showCopyMenu();
    }));
    addGestureRecognizer(press);
}

void NotifyCopyLabel::showCopyMenu() {
    becomeFirstResponder();
    auto menu = platform::ui::MenuController::sharedMenuController();
    menu->menuItems = {{.title = "复制", .action = kCopyAction}};
    menu->setTargetRect(bounds(), this);
    menu->setMenuVisible(true, true);
}

void NotifyCopyLabel::performMenuAction(const std::string& action) {
    if (action == kCopyAction) platform::ui::Pasteboard::general()->setString(text());
    resignFirstResponder();
}

}  // namespace quv
