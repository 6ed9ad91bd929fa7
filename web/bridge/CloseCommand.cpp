// close: the page closes the screen that shows it: a pop when the screen's
// stack has more than one screen, else the dismissal of the stack (or of the
// screen itself when it is in none).
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::QuvJSBridge {

namespace {

void closeCommand(const Invocation& call) {
    auto screen = call.presenter();
    if (!screen) return;
    auto* navigation = screen->navigationController();
    if (navigation && navigation->viewControllers().size() >= 2) {
        navigation->popViewController(true);
    } else if (navigation) {
        if (auto top = navigation->topViewController()) top->dismissViewController(true);
    } else {
        screen->dismissViewController(true);
    }
}

}  // namespace

QUV_BRIDGE_COMMAND(kClose, closeCommand)

}  // namespace quv::QuvJSBridge
