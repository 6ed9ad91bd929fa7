/*
 * Lets observers finish a sign-in that another app waits for; the session's flag is read afresh on
 * each call.
 */
#include "login/LoginNotifications.h"

#include "core-session/QuvGlobal.h"
#include "platform/foundation/NotificationCenter.h"

namespace quv::notification {

void postThirdPartyLoginSuccessIfWaiting() {
    if (QuvGlobal::sharedQuvGlobal()->isThirdPartyNotLogin())
        platform::NotificationCenter::defaultCenter()->post(kThirdPartyLoginSuccess);
}

}  // namespace quv::notification
