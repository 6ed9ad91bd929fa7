// What the albums do at the session's moments. In the edition whose album
// commands carry the host's user dictionary in place of the common
// parameters, the client is the host: each time the current role changes
// (a sign-in, a role choice, the stored role at start-up, a sign-out) the
// dictionary becomes the common parameters of that role, its session
// included, so the first album command already goes out as the signed-in
// role; with nobody signed in, and in the other editions, it is empty.
#include <nlohmann/json.hpp>

#include "albums/AlbumModuleData.h"
#include "core-session/QuvGlobal.h"
#include "data/Edition.h"
#include "data/NetworkHelper.h"
#include "session/SessionEvents.h"

namespace quv {

namespace {

void albumsInstallEditionUser(const SessionEvent& event) {
    nlohmann::json info = nlohmann::json::object();
    if (edition::is(edition::kPennarollForKm) && event.role && QuvGlobal::sharedQuvGlobal()->getIsLogin()) {
        NetworkHelper::insertUserInfoToDictionary(info, 0);
        info.erase("cmd");
    }
    AlbumModuleData::setEditionUserInfo(info);
}

}  // namespace

QUV_SESSION_HOOK(albumsEditionUser, {.moment = SessionMoment::RoleChanged,
                                     .stage = RoleStage::Switched,
                                     .order = 100,
                                     .name = "albums: install the edition's user dictionary",
                                     .run = albumsInstallEditionUser})

}  // namespace quv
