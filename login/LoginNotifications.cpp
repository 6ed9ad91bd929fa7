#include "login/LoginNotifications.h"

#include "platform/foundation/NotificationCenter.h"
#include "session/QuvGlobal.h"

namespace quv::notification {

void postThirdPartyLoginSuccessIfWaiting() {
    if (QuvGlobal::sharedQuvGlobal()->isThirdPartyNotLogin())
        platform::NotificationCenter::defaultCenter()->post(kThirdPartyLoginSuccess);
}

}  // namespace quv::notification
