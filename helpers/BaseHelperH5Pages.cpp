// The local page launcher: opens the HTML5 pages that ship in the
// application's resources ("H5/<folder>/index.html") by page type, in the
// page screen named for the type, pushed or presented in its own stack.
#include <optional>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperH5Pages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/H5TempPage.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Console.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace quv {

namespace {

// className is the key looked up in the class registry, and directory is the resource folder
// without "/index.html", which is added when the page is looked up.
struct LocalPage {
    const char* className;
    std::string directory;
    const char* title;
};

// The role matters for type 4 alone, where teachers and others get different folders. A type
// outside 0 to 5 gives nullopt, which ends in the coming-soon alert.
std::optional<LocalPage> localPage(int64_t type, bool teacher) {
    switch (type) {
        case 0:
            return LocalPage{"HomeWorkViewController", "H5/homework", "作业"};
        case 1:
            return LocalPage{"BaseH5TempViewController", "H5/olwords", "在线客服--"};
        case 2:
            return LocalPage{"BaseH5TempViewController", "H5/notice", "班级公告"};
        case 3:
            return LocalPage{"BaseH5TempViewController", "H5/notice_school", "学校公告"};
        case 4:
            return LocalPage{"BaseH5TempViewController", teacher ? "H5/attendance" : "H5/stuAttend", "考勤"};
        case 5:
            return LocalPage{"H5AlbumViewController", "H5/photoAlbum", "相册"};
        default:
            return std::nullopt;
    }
}

void showComingSoon() {
    BaseHelperPrompts::showAlertViewWithTitle(std::nullopt, std::string(BaseHelperH5Pages::kComingSoonText))->show();
}

}  // namespace

void BaseHelperH5Pages::pushH5TempPage(int64_t type,
                                       const std::shared_ptr<platform::ui::ViewController>& viewController,
                                       bool isPush) {
    using platform::ui::ViewController;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // With no current role the flag is false, so attendance opens "H5/stuAttend".
    const auto page = localPage(type, role && role->roleType == 1);

    std::shared_ptr<ViewController> screen;
    // page is tested first because the later conditions dereference it. The screen is created only
    // when its class is registered and its index.html is in the bundle.
    if (page && platform::ClassRegistry<ViewController>::has(page->className) &&
        platform::Bundle::main().pathForResource(page->directory + "/index", "html")) {
        screen = platform::ClassRegistry<ViewController>::create(page->className);
    }
    // The cast of a null screen is null, so an unknown type, an unregistered class, an absent page
    // and a class that is no H5TempPage all meet in the one check below.
    auto* pageScreen = dynamic_cast<H5TempPage*>(screen.get());
    if (!pageScreen || !viewController) {
        showComingSoon();
        return;
    }
    // Filled in before the screen is pushed or presented, so type and folder are in place when it
    // appears.
    pageScreen->h5TempPageType = type;
    pageScreen->directory = page->directory;
    screen->setTitle(page->title);
    if (isPush) {
        // Pushing needs the opener's own stack. Without one the call only logs, and the new screen
        // is released on return.
        if (auto* navigation = viewController->navigationController()) {
            navigation->pushViewController(screen, true);
        } else {
            platform::console::log("local page " + page->directory + ": the opening screen has no navigation stack");
        }
        return;
    }
    // The product's navigation stack, made by its class name.
    auto stack = std::dynamic_pointer_cast<platform::ui::NavigationController>(
        platform::ClassRegistry<ViewController>::create(kNavigationStackName));
    // The cast also gives null when the registered class is no navigation controller; a plain
    // stack then takes its place, so the page can still be presented.
    if (!stack) stack = std::make_shared<platform::ui::NavigationController>();
    // The page becomes the root of the new stack without animation, since presenting the stack is
    // already animated.
    stack->setViewControllers({screen}, false);
    viewController->presentViewController(stack, true);
}

}  // namespace quv
