#include "session/UserModuleData.h"

#include <any>

#include "platform/foundation/NotificationCenter.h"
#include "session/QuvGlobal.h"
#include "session/UserModel.h"

namespace quv {

void UserModuleData::logoutLocalAccount() {
    auto global = QuvGlobal::sharedQuvGlobal();
    global->setCurrentRole(nullptr);
    global->setUserModel(nullptr);
    cleanUserFromDisk();
    std::any object;
    if (auto user = global->userModel()) {
        object = std::make_shared<UserModel>(*user);
    } else {
        object = true;
    }
    platform::NotificationCenter::defaultCenter()->postOnMain(notification::kLogout, object);
}

}  // namespace quv
