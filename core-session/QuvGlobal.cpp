/*
 * Holds the session's user, its release handler and the device token behind one mutex. A stored
 * user is replaced, not edited: updateUserModel copies it, changes the copy and swaps it in, so a
 * snapshot taken earlier still points to the former object. Role changes go through that same
 * path. The role questions take a snapshot of the current role through withRole and answer from it
 * without holding the lock.
 */
#include "core-session/QuvGlobal.h"

#include <utility>

#include "core-session/UserModel.h"
#include "data/Edition.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {
namespace {

// Reads one field of the current role; a missing role reads as a new one.
template <class F>
auto withRole(const QuvGlobal& global, F read) {
    static const RoleModel kNoRole;
    // The snapshot keeps the role alive while read runs, and the result is returned by value, so
    // nothing refers to the role afterwards.
    auto role = global.currentRole();
    return read(role ? *role : kNoRole);
}

}  // namespace

std::shared_ptr<QuvGlobal> QuvGlobal::sharedQuvGlobal() {
    static platform::SharedSlot<QuvGlobal> slot;
    return slot.get();
}

QuvGlobal::QuvGlobal() = default;

Snapshot<UserModel> QuvGlobal::userModel() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return Snapshot<UserModel>(user_);
}

void QuvGlobal::setUserModel(std::shared_ptr<const UserModel> user) {
    std::shared_ptr<const UserModel> old;
    std::function<void()> released;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Replacing the user by another object or by null counts as a release; storing the first
        // user or the same pointer again doesn't. The handler is copied here and called after the
        // unlock, so it can call into this object, where it finds the new user already in place.
        if (user_ && user_ != user) released = userReleased_;
        old = std::exchange(user_, std::move(user));
    }
    if (released) released();
    // `old` goes here, outside the lock.
}

Snapshot<RoleModel> QuvGlobal::currentRole() const {
    // Only the user is read under the lock; its role is then taken from the snapshot, which a
    // concurrent change doesn't replace.
    auto user = userModel();
    return user ? Snapshot<RoleModel>(user->currentRole) : Snapshot<RoleModel>();
}

// With no user stored the role is dropped. The user's list of roles is left as it is.
void QuvGlobal::setCurrentRole(std::shared_ptr<RoleModel> role) {
    updateUserModel([&role](UserModel& user) { user.currentRole = std::move(role); });
}

// The change runs with the lock held, so it must not call back into this object: one thread can't
// take a std::mutex twice. Without a user it isn't called at all.
void QuvGlobal::updateUserModel(const std::function<void(UserModel&)>& change) {
    // Declared before the lock, so it is destroyed after the unlock and the former user isn't
    // freed under the mutex.
    std::shared_ptr<const UserModel> old;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!user_) return;
    auto copy = std::make_shared<UserModel>(*user_);
    change(*copy);
    // The release handler isn't called for this swap, unlike one made by setUserModel.
    old = std::exchange(user_, std::move(copy));
}

void QuvGlobal::updateCurrentRole(const std::function<void(RoleModel&)>& change) {
    updateUserModel([&change](UserModel& user) {
        if (!user.currentRole) return;
        // The role is copied as well, because copying the user copies only the pointer and earlier
        // snapshots share the role object.
        auto role = std::make_shared<RoleModel>(*user.currentRole);
        change(*role);
        // The current role is also an entry of the user's roles (the same
        // object, or an equal copy once the stored user was read back): it
        // changes there too, or the next role change back would bring the
        // old values.
        for (auto& each : user.roles) {
            if (each && (each == user.currentRole || each->hasSameIdsAs(*user.currentRole))) each = role;
        }
        // This comes last: the loop compares with the former role and needs role itself, which the
        // move leaves null.
        user.currentRole = std::move(role);
    });
}

void QuvGlobal::setUserReleasedHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    userReleased_ = std::move(handler);
}

// A stored user without a current role counts as not logged in.
bool QuvGlobal::getIsLogin() const {
    return currentRole() != nullptr;
}

bool QuvGlobal::getIsJoinClassUser() const {
    return withRole(*this, [](const RoleModel& r) { return r.joinId == 0; });
}

bool QuvGlobal::getIsFreeUser() const {
    return withRole(*this, [](const RoleModel& r) { return r.isFreeUser; });
}

bool QuvGlobal::getIsDelSchoolInfoUser() const {
    return withRole(
        *this, [](const RoleModel& r) { return r.joinId <= 0 && r.roleId <= 0 && r.accountId > 0 && r.level == 0; });
}

bool QuvGlobal::loginIdIsEqualToUserId(int64_t userId) const {
    return withRole(*this, [userId](const RoleModel& r) { return r.roleId == userId; });
}

bool QuvGlobal::isTeacher() const {
    return withRole(*this, [](const RoleModel& r) { return r.roleType == 1; });
}

// In the kKesmar edition a role of type 3 answers true both here and in isStudent, so the two
// don't exclude each other; isOnlyParent accepts type 2 alone.
bool QuvGlobal::isParent() const {
    return withRole(*this, [](const RoleModel& r) {
        return r.roleType == 2 || (r.roleType == 3 && edition::is(edition::kKesmar));
    });
}

bool QuvGlobal::isOnlyParent() const {
    return withRole(*this, [](const RoleModel& r) { return r.roleType == 2; });
}

bool QuvGlobal::isStudent() const {
    return withRole(*this, [](const RoleModel& r) { return r.roleType == 3; });
}

bool QuvGlobal::isHeaderTeacher() const {
    return withRole(*this, [](const RoleModel& r) { return r.subRoleType == 5; });
}

bool QuvGlobal::isSchoolManager() const {
    return withRole(*this, [](const RoleModel& r) { return r.subRoleType == 4; });
}

bool QuvGlobal::isHeaderTeacherOrSchoolManager() const {
    return withRole(*this, [](const RoleModel& r) { return r.subRoleType == 5 || r.subRoleType == 4; });
}

bool QuvGlobal::haveClass() const {
    return withRole(*this, [](const RoleModel& r) { return r.classId > 0; });
}

// Both conditions are tested on one snapshot. Calling isHeaderTeacher and then haveClass could mix
// two roles if the role changed in between.
bool QuvGlobal::isHeaderTeacherAndHaveClassId() const {
    return withRole(*this, [](const RoleModel& r) { return r.subRoleType == 5 && r.classId > 0; });
}

// Depends on the running edition alone, so the answer is the same with or without a user.
bool QuvGlobal::isNeedToUseMQTTIM() const {
    const std::string name = edition::current();
    return name == edition::kWendaro || name == edition::kWendaroProvince || name == edition::kKesmar;
}

std::optional<std::string> QuvGlobal::deviceToken() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return deviceToken_;
}

void QuvGlobal::setDeviceToken(std::optional<std::string> token) {
    std::lock_guard<std::mutex> lock(mutex_);
    deviceToken_ = std::move(token);
}

}  // namespace quv
