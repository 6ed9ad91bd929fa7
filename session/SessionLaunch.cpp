#include "session/SessionLaunch.h"

#include "session/UserManager.h"
#include "session/VersionController.h"

namespace quv::SessionLaunch {

void restoreSession() {
    UserManager::sharedUserManager()->loadGlobalUserFromDisk();
}

void checkVersion() {
    VersionController::requireReloginIfUpdated();
}

}  // namespace quv::SessionLaunch
