#pragma once
// The process-wide session object: who is signed in and as which role.
//
// It is read from the main thread, the polling thread and background
// blocks at once. The user and the current role are handed out as
// shared_ptr snapshots taken under a lock, so a reader never sees half a
// change and a model never goes away while someone holds it. Published
// models are treated as immutable: change the user or the current role
// through setUserModel / setCurrentRole / updateUserModel /
// updateCurrentRole, which install a new object.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "utilities/Snapshot.h"

namespace quv {

class UserModel;
class RoleModel;

class QuvGlobal {
public:
    static std::shared_ptr<QuvGlobal> sharedQuvGlobal();

    QuvGlobal();
    QuvGlobal(const QuvGlobal&) = delete;
    QuvGlobal& operator=(const QuvGlobal&) = delete;

    // The signed-in account; nullptr when nobody is signed in.
    Snapshot<UserModel> userModel() const;
    // Installs a user (nullptr signs out). When a different user (or none)
    // replaces the one held, the user-released handler runs first.
    void setUserModel(std::shared_ptr<const UserModel> user);
    // The user's current role; nullptr without user or role.
    Snapshot<RoleModel> currentRole() const;
    // Installs a current role on the user (nothing without a user). The
    // role must not be changed afterwards: use updateCurrentRole.
    void setCurrentRole(std::shared_ptr<RoleModel> role);
    // Copy, change, install: the change is seen whole or not at all. The
    // change runs under the session's lock and must not call back into it.
    void updateUserModel(const std::function<void(UserModel&)>& change);
    // The changed role replaces the current role and its entry in the
    // user's roles in the same snapshot.
    void updateCurrentRole(const std::function<void(RoleModel&)>& change);
    // Runs when the session lets go of a user (the user manager stops
    // message polling there).
    void setUserReleasedHandler(std::function<void()> handler);

    // Predicates of the current role (all answer as for no role when there is none).
    bool getIsLogin() const;
    bool getIsJoinClassUser() const;
    bool getIsFreeUser() const;
    bool getIsDelSchoolInfoUser() const;
    bool loginIdIsEqualToUserId(int64_t userId) const;
    bool isTeacher() const;
    bool isParent() const;
    bool isOnlyParent() const;
    bool isStudent() const;
    bool isHeaderTeacher() const;
    bool isSchoolManager() const;
    bool isHeaderTeacherOrSchoolManager() const;
    bool haveClass() const;
    bool isHeaderTeacherAndHaveClassId() const;
    bool isNeedToUseMQTTIM() const;

    // The push device token; sent as "token" only when set (nothing sets it).
    std::optional<std::string> deviceToken() const;
    void setDeviceToken(std::optional<std::string> token);

    // Guards rewriting the contact tables and the contacts cache. Not
    // recursive: pair every begin with one end.
    std::mutex& contactLock() { return contactLock_; }
    void beginContactWrite() { contactLock_.lock(); }
    void endContactWrite() { contactLock_.unlock(); }

    bool isThirdPartyNotLogin() const { return isThirdPartyNotLogin_; }
    void setIsThirdPartyNotLogin(bool value) { isThirdPartyNotLogin_ = value; }
    bool isRedDotForResearch() const { return isRedDotForResearch_; }
    void setIsRedDotForResearch(bool value) { isRedDotForResearch_ = value; }
    bool teacherHaveClasses() const { return teacherHaveClasses_; }
    void setTeacherHaveClasses(bool value) { teacherHaveClasses_ = value; }

private:
    mutable std::mutex mutex_;  // guards user_, deviceToken_ and userReleased_
    std::shared_ptr<const UserModel> user_;
    std::optional<std::string> deviceToken_;
    std::function<void()> userReleased_;
    std::mutex contactLock_;
    std::atomic<bool> isThirdPartyNotLogin_{false};
    std::atomic<bool> isRedDotForResearch_{false};
    std::atomic<bool> teacherHaveClasses_{false};
};

}  // namespace quv
