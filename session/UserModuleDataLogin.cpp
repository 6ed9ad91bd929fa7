// Sign-in, role change and local sign-out: the only places where the
// session changes hands.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleFence.h"
#include "core-session/UserModel.h"
#include "data/DataConfig.h"
#include "data/Edition.h"
#include "data/ModuleRequest.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "session/BasicModuleData.h"
#include "session/SessionEvents.h"
#include "session/UserManager.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "session/UserModuleRequest.h"

namespace quv {

namespace {

std::shared_ptr<platform::NotificationCenter> center() {
    return platform::NotificationCenter::defaultCenter();
}

void postLoginLater(std::any object) {
    platform::dispatch::main().async([object = std::move(object)] { center()->post(notification::kLogin, object); });
}

// A sign-in or a chosen role made a role current.
void announceSignedIn() {
    SessionEvents::run({.moment = SessionMoment::SignedIn, .role = QuvGlobal::sharedQuvGlobal()->currentRole()});
}

// The session's own part of settling into a role: a teacher's classes and
// subjects, and the subjects in three editions, reloaded in the background
// (after the address book, before the message services).
void sessionReloadBaseData(const SessionEvent& event) {
    auto basic = BasicModuleData::sharedBasicModuleData();
    auto ignore = [](const std::string&, int64_t) {};
    if (event.role && event.role->isTeacher()) {
        basic->requestReloadClassList(nullptr, nullptr, ignore);
        basic->requestReloadSubjectList(nullptr, nullptr, ignore);
    } else if (edition::isOneOf({edition::kSorvik, edition::kTarsel, edition::kPomra})) {
        basic->requestReloadSubjectList(nullptr, nullptr, ignore);
    }
}

// Switches the session to the login's user; answers whether the login must
// be announced and the success block called (always, here).
void loginSucceeded(const std::shared_ptr<UserModel>& user, const std::any& notifyObject, bool isAutoLogin,
                    const ModelBlock<UserModel>& success) {
    bool notify = false;
    if (user->roles.size() == 1) {
        auto role = user->roles.front();
        // Marked before the user is published: published models are not changed.
        role->isChecking = true;
        role->isLogined = true;
        RoleFence::change([&] {
            QuvGlobal::sharedQuvGlobal()->setUserModel(user);
            UserModuleData::handleUserRoleAndGetContacts(role);
        });
        announceSignedIn();
        notify = true;
    } else {
        bool roleMatched = false;
        RoleFence::change([&] {
            notify = isAutoLogin && UserModuleData::checkIsSendNotifyWithLoginUserModel(*user);
            std::shared_ptr<const RoleModel> old = QuvGlobal::sharedQuvGlobal()->currentRole();
            QuvGlobal::sharedQuvGlobal()->setUserModel(user);
            if (!isAutoLogin) return;
            for (const auto& role : user->roles) {
                if (!role || !UserModuleData::isFindCurrentRoleWithCurrentRole(old.get(), *role)) continue;
                if (!(old && old->isFreeUser) || role->isFreeUser) {
                    QuvGlobal::sharedQuvGlobal()->setCurrentRole(role);
                    UserManager::sharedUserManager()->changeUserRole();
                } else {
                    UserModuleData::handleUserRoleAndGetContacts(role);
                }
                roleMatched = true;
                break;
            }
        });
        if (roleMatched) announceSignedIn();
    }
    // Observers hear the login after the caller's success block returned.
    if (notify) postLoginLater(notifyObject);
    if (success) success(user);
}

}  // namespace

QUV_SESSION_HOOK(sessionReloadBaseData, {.moment = SessionMoment::RoleChanged,
                                         .stage = RoleStage::Settling,
                                         .order = 200,
                                         .name = "session: reload the class and subject lists",
                                         .run = sessionReloadBaseData})

Snapshot<RoleModel> UserModuleData::currentRole() {
    return QuvGlobal::sharedQuvGlobal()->currentRole();
}

void UserModuleData::requestLogin(const std::shared_ptr<LoginParams>& params, bool isAutoLogin, StartBlock start,
                                  ModelBlock<UserModel> success, FailureBlock failure) {
    // The caller's parameters keep what the user typed; only the copy that
    // is sent carries the encrypted texts, so a retry never encrypts twice.
    auto sent = std::make_shared<LoginParams>(params ? *params : LoginParams());
    if (usermodule::encryptsCredentials()) {
        sent->account = usermodule::encryptCredential(sent->account);
        sent->password = usermodule::encryptCredential(sent->password);
    }
    std::any notifyObject = params ? params->data : std::any();
    request::send<std::shared_ptr<UserModel>>(
        {.module = DataConfig::GET_USER_MODULE(), .cmd = kLoginCmd, .before = sent->toDictionary()}, start,
        request::envelope<UserModel>(),
        [notifyObject, isAutoLogin, success = std::move(success)](const std::shared_ptr<UserModel>& user) {
            if (user) loginSucceeded(user, notifyObject, isAutoLogin, success);
        },
        std::move(failure));
}

void UserModuleData::requestLogin(const std::shared_ptr<LoginParams>& params, StartBlock start,
                                  ModelBlock<UserModel> success, FailureBlock failure) {
    requestLogin(params, false, std::move(start), std::move(success), std::move(failure));
}

void UserModuleData::autoRequestLoginWithNotifyObj(std::any notifyObject, ModelBlock<UserModel> success,
                                                   FailureBlock failure) {
    platform::dispatch::global().async(
        [notifyObject = std::move(notifyObject), success = std::move(success), failure = std::move(failure)] {
            auto account = getAccountNo();
            auto password = getPassword();
            if (!account || account->empty() || !password || password->empty()) return;
            auto params = LoginParams::initWithAccount(*account, *password);
            params->data = notifyObject;
            requestLogin(params, true, nullptr, success, failure);
        });
}

void UserModuleData::autoRequestLoginWithSuccess(ModelBlock<UserModel> success, FailureBlock failure) {
    autoRequestLoginWithNotifyObj(std::any(), std::move(success), std::move(failure));
}

bool UserModuleData::isFindCurrentRoleWithCurrentRole(const RoleModel* currentRole, const RoleModel& newRole) {
    // No current role reads as a role whose every id is 0.
    int64_t joinId = currentRole ? currentRole->joinId : 0;
    int64_t roleId = currentRole ? currentRole->roleId : 0;
    if (joinId == 0) return roleId == newRole.roleId;
    if (joinId >= 1) return joinId == newRole.joinId;
    return false;
}

bool UserModuleData::checkIsSendNotifyWithLoginUserModel(const UserModel& user) {
    auto current = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!current) return false;
    for (const auto& role : user.roles) {
        if (!role || !isFindCurrentRoleWithCurrentRole(current.get(), *role)) continue;
        if (current->isFreeUser && !role->isFreeUser) {
            saveBusinessCheckStatus(2, role->joinId);
            return true;
        }
        if (!current->isFreeUser && role->isFreeUser) {
            saveBusinessCheckStatus(0, role->joinId);
            return true;
        }
        return false;
    }
    return false;
}

void UserModuleData::handleUserRoleAndGetContacts(const std::shared_ptr<RoleModel>& role) {
    SessionEvents::run({.moment = SessionMoment::RoleChanged, .stage = RoleStage::Leaving, .role = role});
    if (!role) return;
    RoleFence fence = RoleFence::current();
    RoleFence::change([&] {
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(role);
        saveLoginUserToDisk(QuvGlobal::sharedQuvGlobal()->userModel());
        UserManager::sharedUserManager()->changeUserRole();
        fence = RoleFence::current();
    });
    std::shared_ptr<const RoleModel> current = role;
    platform::dispatch::global().async([current, fence] {
        SessionEvents::run(
            {.moment = SessionMoment::RoleChanged, .stage = RoleStage::Settling, .role = current, .fence = fence});
    });
}

void UserModuleData::changeRoleWithSelectedRole(const std::shared_ptr<RoleModel>& role, StartBlock startBlock) {
    if (!role) return;
    auto current = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (current && current->isSelfWithRole(*role)) return;
    if (startBlock) startBlock();
    // The chosen role, marked on a copy: the published roles are not changed.
    auto chosen = std::make_shared<RoleModel>(*role);
    chosen->isChecking = true;
    QuvGlobal::sharedQuvGlobal()->updateUserModel([&](UserModel& user) {
        for (auto& each : user.roles) {
            if (!each) continue;
            if (each == role || each->hasSameIdsAs(*role)) {
                each = chosen;
                continue;
            }
            auto unchecked = std::make_shared<RoleModel>(*each);
            unchecked->isChecking = false;
            each = std::move(unchecked);
        }
    });
    center()->post(notification::kLogout);
    bool bareAccount = chosen->isOnlyAccountId();
    handleUserRoleAndGetContacts(chosen);
    announceSignedIn();
    center()->post(notification::kLogin,
                   bareAccount ? std::any(std::string(notification::kLoginSuccessByNewUser)) : std::any());
}

bool UserModuleData::roleIsExist(const RoleModel& role) {
    auto user = QuvGlobal::sharedQuvGlobal()->userModel();
    if (!user) return false;
    for (const auto& each : user->roles) {
        if (each && each->roleId == role.roleId && each->roleType == role.roleType) return true;
    }
    return false;
}

void UserModuleData::logoutLocalAccount() {
    usermodule::signOut(false);
}

void usermodule::signOut(bool requested) {
    auto global = QuvGlobal::sharedQuvGlobal();
    SessionEvent event{.moment = SessionMoment::SignedOut, .role = global->currentRole(), .requested = requested};
    if (event.role) event.roles.push_back(event.role);
    if (auto user = global->userModel()) {
        for (const auto& role : user->roles) {
            if (role && std::none_of(event.roles.begin(), event.roles.end(),
                                     [&](const auto& each) { return each->hasSameIdsAs(*role); }))
                event.roles.push_back(role);
        }
    }
    SessionEvents::run(event);
    RoleFence::change([] {
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        UserModuleData::cleanUserFromDisk();
        UserManager::sharedUserManager()->changeUserRole();
    });
    platform::dispatch::main().async([] {
        std::any object;
        if (auto user = QuvGlobal::sharedQuvGlobal()->userModel()) {
            object = std::make_shared<UserModel>(*user);
        } else {
            object = true;
        }
        center()->post(notification::kLogout, object);
    });
}

}  // namespace quv
