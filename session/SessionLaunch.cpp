#include "session/SessionLaunch.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleFence.h"
#include "core-session/RoleModel.h"
#include "data/DBHelper.h"
#include "data/NetworkHelper.h"
#include "data/StoredLists.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/ProcessEnding.h"
#include "session/UserManager.h"
#include "session/UserModuleData.h"
#include "session/VersionController.h"

namespace quv::SessionLaunch {

namespace {
// How long the end waits for background work (a transfer under way) at most.
constexpr std::chrono::seconds kBackgroundWorkDeadline{5};
}  // namespace

void installRoadHooks() {
    NetworkHelper::setSessionExpiredSignOut([] { UserModuleData::logoutLocalAccount(); });
}

void restoreSession() {
    UserManager::sharedUserManager()->loadGlobalUserFromDisk();
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    platform::console::log(role ? "quv: session restored for role " + std::to_string(role->roleId)
                                : std::string("quv: nobody signed in"));
}

void checkVersion() {
    VersionController::requireReloginIfUpdated();
}

void terminate() {
    // Long background work (a reply of many items being read) gives up from
    // here on, so the wait below sees it end.
    platform::ending::begin();
    UserManager::sharedUserManager()->stopMessagePolling();
    // The lists shown last keep their answers, even when the frame that
    // showed them was the client's last.
    StoredLists::writeWaitingNow();
    // The session ends as at a sign-out: a reply still being stored gives up
    // at its next batch and undoes its transaction (or has finished), no
    // later one lands, and the database closes after its last statement.
    RoleFence::change([] { DBHelper::sharedDBHelper()->close(); });
    // What the replies' handling still does in the background (handing its
    // outcome to the main queue, letting go of what it held) ends before the
    // process's statics go.
    if (!platform::dispatch::drainGlobalQueues(kBackgroundWorkDeadline)) {
        platform::console::log("quv: background work still running at the end");
    }
}

}  // namespace quv::SessionLaunch
