#pragma once
// Screens known by their class name: every screen class registers itself
// in the screen registry (made by name, kind test, exact class name), so
// routes, the login gate and the lookups of the base screen can name it.
//
//   namespace quv {
//   QUV_REGISTER_SCREEN(DeskMainViewController)
//   }
#include <string>

#include "platform/foundation/ClassRegistry.h"
#include "platform/ui/ViewController.h"

namespace quv {

using ScreenRegistry = platform::ClassRegistry<platform::ui::ViewController>;

// The registered name of the screen's exact class; "" when unregistered.
inline std::string screenClassName(const platform::ui::ViewController& screen) {
    return ScreenRegistry::classNameOf(screen);
}
// Whether the screen is of the named class or of a class derived from it.
inline bool isScreenOfKind(const platform::ui::ViewController& screen, const std::string& className) {
    return !className.empty() && ScreenRegistry::isKindOf(screen, className);
}

}  // namespace quv

// Registers the screen class (inside namespace quv, in the class's .cpp).
#define QUV_REGISTER_SCREEN(Class)                                                                      \
    namespace {                                                                                         \
    [[maybe_unused]] const bool quvRegisteredScreen##Class = ::quv::ScreenRegistry::add<Class>(#Class); \
    }
